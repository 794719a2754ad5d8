// The lamp stability check that the mixing script starts: the reference
// hole's absorbance spread, the DA re-tuning, the settled first readings of
// holes 5 to 28 and the judgement of reagent and spare holes.
#include "lampcheck.h"

#include "MiQC/miqc.h"
#include "data/projectinfo.h"
#include "device/cls_readspithread.h"
#include "device/mcuctl.h"
#include "device/xenonflashctl.h"
#include "platform/clock.h"
#include "runconstants_p.h"
#include "runstate.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {
// A reference-hole wavelength pair whose absorbances (over both passes) spread by more than this,
// max minus min, is reported as unstable under 0112.
constexpr double kSpreadLimit = 0.003;
// A settled level inside 12500..13500 keeps its DA level; outside that window the DA is rescaled
// towards kLevelTarget.
constexpr int kLevelLow = 12500;
constexpr int kLevelHigh = 13500;
constexpr double kLevelTarget = 13000.0;
// Each row is {w1, w2}, two wavelength indices flashed together through the reference hole.
// Indices 0 and 8 appear in one row each, and stage 2 reads i340 and i800 from them.
const int kPairs[8][2] = {{0, 1}, {1, 3}, {2, 4}, {4, 7}, {3, 5}, {6, 7}, {5, 7}, {4, 8}};

QString g6(double v)
{
    return QString::number(v, 'g', 6);
}

// Gives "index:" followed by every value and a space, so a pair's raw readings fit in one saved
// line.
QString listLine(int index, const QVector<double> &values)
{
    QString line = QStringLiteral("%1:").arg(index);
    for (double v : values)
        line += QStringLiteral("%1 ").arg(v);
    return line;
}

// The settled level of one list: gaps of at most kConsistent; 0 when none.
int daLevel(QVector<double> v)
{
    // Sorting makes neighbour gaps meaningful. The result is the mean of the first run of sorted
    // values that each lie within kConsistent of the one before. For sorted {a, b, c}, if b-a is
    // too wide and c-b is not, the level is (b+c)/2. A list of fewer than two values gives 0.
    std::sort(v.begin(), v.end());
    for (int i = 0; i + 1 < v.size(); ++i) {
        if (v.at(i + 1) - v.at(i) > kConsistent)
            continue;
        double sum = v.at(i);
        int count = 1;
        for (int j = i + 1; j < v.size() && v.at(j) - v.at(j - 1) <= kConsistent; ++j) {
            sum += v.at(j);
            ++count;
        }
        // The sum is truncated to an integer before the division, so the mean is rounded down for
        // positive readings.
        return int(qint64(sum) / count);
    }
    return 0;
}

// Each hole is followed by '&'; for example {7, 12} gives "7&12&".
QString holeList(const QVector<int> &holes)
{
    QString text;
    for (int h : holes)
        text += QStringLiteral("%1&").arg(h);
    return text;
}
} // namespace

void LampCheck::HoleStatusInfo(const QVector<QPair<adgain, adgain>> &res)
{
    // Takes the lamp lock so this replacement cannot interleave with stage 3 below, which clears
    // and refills m_2sres.
    std::lock_guard<std::recursive_mutex> lock(m_lampMutex);
    m_2sres = res;
    qDebug() << "m_2sres size:" << m_2sres.size();
}

// Each slot holds kSamples samples. As the sample counter grows, only newly complete slots go to
// the reader. Example: n = 3 and a count of 2*kSamples+1 asks for (0, 2); a later count of
// 3*kSamples asks for (2, 1).
LampCheck::Measured LampCheck::measureSlots(int n, int polls, int gapMs, QVector<double> &ad1,
                                            QVector<double> &ad2)
{
    CLS_ReadSpiThread *reader = m_run.dev.reader;
    m_run.dev.flash->XENONFlash_Start();
    reader->SetTotalCount(n);
    // The completion flag is cleared before any slot is requested, so the wait below cannot see
    // the previous measurement's flag.
    reader->over = false;
    int requested = 0;
    bool filled = false;
    for (int i = 0; i < polls && !filled; ++i) {
        const int count = m_run.dev.collect->ReadRAM_CurrCount(n * kSamples);
        // Clamped to n so that samples beyond this sequence never ask the reader for slots it was
        // not told to expect.
        const int complete = qMin(n, count / kSamples);
        if (complete > requested) {
            m_askReader(requested, complete - requested);
            requested = complete;
        }
        filled = requested == n;
        if (!filled)
            Clock::sleepMs(gapMs);
    }
    // The counter was polled about polls*gapMs without reaching n slots, for example 200*5 ms for
    // the reference-hole passes.
    if (!filled)
        return CounterShort;
    // Gives up after 2.5 s without a slot read, not 2.5 s in all: the slots
    // are read over the wire, on the machine's time.
    int seen = reader->progress();
    for (int idle = 0; idle < 500 && !reader->over; ++idle) {
        Clock::sleepMs(5);
        const int now = reader->progress();
        if (now != seen) {
            seen = now;
            idle = 0;
        }
    }
    if (!reader->over)
        return ReadFailed;
    reader->GetAd(ad1, ad2);
    return MeasuredOk;
}

void LampCheck::XENONFlash_ChkStable()
{
    // The lock is held for the whole check, so the run thread's lamp start waits until all four
    // stages finish or return.
    std::lock_guard<std::recursive_mutex> lock(m_lampMutex);
    if (scriptCheckTooLate("stability check"))
        return;
    Clock::ElapsedTimer took;
    took.start();
    // fresh is edited in stage 2. asRead keeps the values as read and is handed to setMcucfg
    // together with the edited copy.
    McuCfg fresh = m_run.dev.optics->getMcucfg();
    const McuCfg asRead = fresh;

    // Stage 1: the reference hole's absorbance at eight wavelength pairs.
    QMap<int, QVector<double>> levels;
    QStringList unstable;
    for (const auto &pair : kPairs) {
        const int w1 = pair[0];
        const int w2 = pair[1];
        m_run.dev.flash->XENONFlash_Delay(fresh.xdelay);
        m_run.dev.flash->XENONFlash_Core(kReferenceHole, uchar(w1), uchar(w2), 10);
        QVector<double> absorbances;
        QStringList lines;
        // Two passes of three slots each. A pass whose counter fell short is skipped, but a failed
        // read ends the whole check before any DA level is changed.
        for (int pass = 0; pass < 2; ++pass) {
            QVector<double> ad1;
            QVector<double> ad2;
            const Measured m = measureSlots(3, 200, 5, ad1, ad2);
            if (m == CounterShort) {
                qDebug("%d/%d collect over time", w1, w2);
                continue;
            }
            if (m == ReadFailed) {
                qDebug() << "readad failed";
                return;
            }
            lines << listLine(w1, ad1) << listLine(w2, ad2);
            // Only the first readings seen for an index are kept. Index 4 appears in three pairs,
            // yet stage 2 settles it from pair {2, 4} alone.
            if (!levels.contains(w1))
                levels.insert(w1, ad1);
            if (!levels.contains(w2))
                levels.insert(w2, ad2);
            // A DA level of 0 gives no channel scaling, so this pass adds no absorbances. Its
            // readings still went into levels above.
            const int da1 = MiQC::level(fresh, w1);
            const int da2 = MiQC::level(fresh, w2);
            if (da1 == 0 || da2 == 0)
                continue;
            for (int i = 0; i < qMin(ad1.size(), ad2.size()); ++i) {
                // The dark levels are subtracted, and channel 2 is scaled by da1/da2 so both
                // channels compare at one drive level. Example: light1 = 5000 and light2 = 10000
                // give an absorbance of 0.301.
                const double light1 = ad1.at(i) - fresh.wl1id.value(w1);
                const double light2 = (ad2.at(i) - fresh.wl2id.value(w2)) * da1 / da2;
                // No light above the dark level has no absorbance to compare.
                if (light1 > 0 && light2 > 0)
                    absorbances << -std::log10(light1 / light2);
            }
        }
        // With no absorbance from either pass, the check ends here. Stages 2 to 4 and the 0112
        // summary for earlier pairs are skipped.
        if (absorbances.isEmpty()) {
            qDebug() << "Stabvec size 0";
            m_run.qc.savetoDevData(lines);
            return;
        }
        // Example: a high of 0.1025 and a low of 0.1000 give a spread of 0.0025, which stays under
        // kSpreadLimit.
        const auto [low, high] = std::minmax_element(absorbances.cbegin(), absorbances.cend());
        const QString spread
                = QStringLiteral("wl1:%1 wl2:%2 deltA:%3").arg(w1).arg(w2).arg(g6(*high - *low));
        qDebug() << spread;
        lines << spread;
        if (*high - *low > kSpreadLimit) {
            unstable << QStringLiteral("%1/%2 max:%3,min%4")
                                .arg(w1)
                                .arg(w2)
                                .arg(g6(*high), g6(*low));
            lines << QStringLiteral("[Err] channel1:%1 channel2:%2 max:%3 min = %4")
                             .arg(w1)
                             .arg(w2)
                             .arg(g6(*high), g6(*low));
        }
        m_run.qc.savetoDevData(lines);
    }
    if (!unstable.isEmpty())
        m_run.qc.AddiQCSummary1(QStringLiteral("0112"),
                                unstable.join(QLatin1Char(' ')) + QLatin1Char(' '));
    qDebug() << "stabchk cost time1:" << took.elapsed();

    // Stage 2: bring every drifted level back towards the target.
    int i340 = 0;
    int i800 = 0;
    QStringList retuneLines;
    QStringList absurd;
    for (auto it = levels.constBegin(); it != levels.constEnd(); ++it) {
        const int w = it.key();
        const int level = daLevel(it.value());
        if (level == 0)
            continue;
        if (w == 0)
            i340 = level;
        if (w == 8)
            i800 = level;
        if (level >= kLevelLow && level <= kLevelHigh)
            continue;
        quint8 &da = MiQC::level(fresh, w);
        const int old = da;
        // The drive is scaled by target/level, plus 1, kept to two decimals. Example: level 11000
        // and old 100 give 119.18, which is stored as 119. Level 14000 gives 93.86, which is
        // stored as 93.
        const double wanted = QString::number(kLevelTarget / level * old + 1.0, 'f', 2).toDouble();
        // Example: level 6000 and old 100 give 217.67, which is above 200, so the level is kept.
        // An old level of 0 always lands here, since wanted is at least 1.
        if (wanted > 2.0 * old) {
            // More than doubling the drive is a failing lamp, not drift: keep
            // the stored level and report it.
            const QString text
                    = QStringLiteral("channel:%1 da = %2 da0 = %3").arg(w).arg(g6(wanted)).arg(old);
            absurd << text;
            retuneLines << QStringLiteral("[err] 0107 ") + text;
            continue;
        }
        // The int cast drops the decimals, and qBound keeps the stored byte within 1..255.
        da = quint8(qBound(1, int(wanted), 255));
    }
    m_run.dev.optics->setMcucfg(fresh, asRead);
    McuCfg loaded;
    m_run.dev.mcu->Load_Parameter(loaded);
    if (!retuneLines.isEmpty())
        m_run.qc.savetoDevData(retuneLines);
    if (!absurd.isEmpty())
        m_run.qc.AddiQCSummary1(QStringLiteral("0107B"),
                                absurd.join(QLatin1Char(' ')) + QLatin1Char(' '));

    // Stage 3: two agreeing readings of every hole from 5 to 28.
    m_flashTable.clear();
    for (int hole = kFirstHole; hole <= kLastHole; ++hole)
        m_flashTable.append(HoleWaveInfo {uchar(hole), 0, 8});
    // m_2sres is cleared before measuring, so a failed pass below leaves it empty rather than
    // holding the previous check's readings.
    m_2sres.clear();
    const int holes = m_flashTable.size();
    QVector<double> pass1[2];
    QVector<double> pass2[2];
    // The two passes are the same. programSequence does not start the table because measureSlots
    // starts it.
    for (QVector<double> *pass : {pass1, pass2}) {
        programSequence(m_flashTable, 1, false);
        const Measured m = measureSlots(holes, 500, 5, pass[0], pass[1]);
        if (m != MeasuredOk) {
            qDebug() << (m == CounterShort ? "collect failed,maybe 0214" : "readad failed");
            return;
        }
    }
    const int g340 = m_run.mcucfg.wl340;
    const int g800 = m_run.mcucfg.wl800;
    QMap<int, QPair<adgain, adgain>> readings;
    QMap<int, QPair<QVector<double>, QVector<double>>> redo;
    for (int i = 0; i < holes; ++i) {
        const double a1 = pass1[0].value(i);
        const double a2 = pass2[0].value(i);
        const double b1 = pass1[1].value(i);
        const double b2 = pass2[1].value(i);
        // Both channels must agree between the passes within kConsistent. The averages are then
        // truncated to integers; otherwise the hole goes to redo with its two readings.
        if (qAbs(a1 - a2) <= kConsistent && qAbs(b1 - b2) <= kConsistent)
            readings.insert(i + kFirstHole,
                            adPair(int((a1 + a2) * 0.5), g340, int((b1 + b2) * 0.5), g800));
        else
            redo.insert(i + kFirstHole,
                        qMakePair(QVector<double> {a1, a2}, QVector<double> {b1, b2}));
    }
    // Up to three re-reads of the holes still in redo. Each re-read settles the hole's two first
    // readings together with the newest one; re-reads do not add up.
    for (int pass = 0; pass < 3 && !redo.isEmpty(); ++pass) {
        QVector<HoleWaveInfo> table;
        // QMap keys come in ascending order, and slot i of the new table is that order's i-th
        // hole.
        for (int hole : redo.keys())
            table.append(HoleWaveInfo {uchar(hole), 0, 8});
        programSequence(table, 1, false);
        QVector<double> ad1;
        QVector<double> ad2;
        const Measured m = measureSlots(table.size(), 250, 10, ad1, ad2);
        if (m != MeasuredOk) {
            qDebug() << (m == CounterShort ? "collect failed:" : "readad failed");
            return;
        }
        for (int slot = 0; slot < table.size(); ++slot) {
            const int hole = table.at(slot).hole;
            const auto &first = redo.value(hole);
            int la = 0;
            int lb = 0;
            if (settledLevel(first.first.mid(0, 2) << ad1.value(slot),
                             first.second.mid(0, 2) << ad2.value(slot), &la, &lb)) {
                readings.insert(hole, adPair(la, g340, lb, g800));
                redo.remove(hole);
            }
        }
    }
    if (!redo.isEmpty()) {
        QStringList lost;
        for (int hole : redo.keys())
            lost << QStringLiteral("[Err]hole:%1 can not find ad").arg(hole);
        m_run.qc.savetoDevData(lost);
    }
    // m_2sres is indexed by hole minus kFirstHole. A hole with no settled reading gets AD 0, which
    // stage 4 skips.
    for (int hole = kFirstHole; hole <= kLastHole; ++hole)
        m_2sres.append(readings.value(hole, adPair(0, g340, 0, g800)));

    // Stage 4: reagent holes by their 800 nm absorbance, spare holes by 340 nm.
    QMap<int, QString> used;
    QVector<int> contrast;
    const QVector<TestInfo> items = m_run.activeProject->tests;
    {
        std::lock_guard<std::mutex> results(m_run.resultsMutex);
        for (const TestInfo &item : items) {
            qDebug() << item.Name() << item.hole() << item.conthole();
            TestRes &res = m_run.results[item.Name()];
            res.getk_b();
            // Items whose k and b are both 0 take no part in the hole judgements, with CM kept as
            // the exception.
            if (res.k == 0 && res.b == 0 && item.Name() != QLatin1String("CM"))
                continue;
            // used maps each reagent hole to the first item naming it. contrast collects the
            // control holes of items other than bilirubin.
            if (!used.contains(item.hole()))
                used.insert(item.hole(), item.Name());
            const bool bilirubin = item.Name().contains(QLatin1String("TBIL"))
                    || item.Name().contains(QLatin1String("DBIL"));
            if (!bilirubin && !contrast.contains(item.conthole()))
                contrast << item.conthole();
        }
    }
    // Only the first TBIL item and the first DBIL item are looked at. Their control hole is judged
    // as a reagent hole unless another item uses it as a control or reagent hole.
    for (const char *kind : {"TBIL", "DBIL"}) {
        for (const TestInfo &item : items) {
            if (!item.Name().contains(QLatin1String(kind)))
                continue;
            if (!contrast.contains(item.conthole()) && !used.contains(item.conthole()))
                used.insert(item.conthole(), item.Name());
            break;
        }
    }
    QVector<int> lowReagent;
    QVector<int> lostReagent;
    QVector<int> contaminated;
    if (i800 == 0 || i340 == 0)
        qDebug() << "stabchk: no reference level, holes judged only where it exists";
    // Reagent holes are judged by 800 nm absorbance against i800. Example: with i800 = 13000, x =
    // 1000 gives 1.11 (low, 0242), x = 500 gives 1.41 (lost, 0243), and x = 300 gives 1.64 (fine).
    for (auto it = used.constBegin(); it != used.constEnd() && i800 != 0; ++it) {
        const int h = it.key();
        const int index = h - kFirstHole;
        // Hole kFirstHole is skipped, and the index check covers an m_2sres shorter than the hole
        // range.
        if (h <= kFirstHole || index >= m_2sres.size())
            continue;
        const double x = m_2sres.at(index).second.ad;
        if (x == 0)
            continue;
        const double a = -std::log10(x / i800);
        if (a < 1.2) {
            m_run.qc.savetoDevData(
                    {QStringLiteral("[Err]HoleStatusERR:%1, Hole %2").arg(g6(a)).arg(h)});
            lowReagent << h;
        } else if (a <= 1.5) {
            m_run.qc.savetoDevData({QStringLiteral("[Err]HoleStatusERR:%1, Hole %2 Lost reagent")
                                            .arg(g6(a))
                                            .arg(h)});
            lostReagent << h;
        }
    }
    // Spare holes are those that are neither kFirstHole nor a reagent hole. They are judged by the
    // fall of their 340 nm reading below i340. Example: i340 = 13000 and y = 10000 give 0.23,
    // which is above 0.2 and so flagged.
    for (int i = 0; i < m_2sres.size() && i340 != 0; ++i) {
        const int h = i + kFirstHole;
        if (h == kFirstHole || used.contains(h))
            continue;
        const double y = m_2sres.at(i).first.ad;
        if (y == 0)
            continue;
        const double r = (i340 - y) / i340;
        if (r > 0.2) {
            m_run.qc.savetoDevData(
                    {QStringLiteral("[Err]HoleContaminated:%1, Hole %2").arg(g6(r)).arg(h)});
            contaminated << h;
        }
    }
    // One summary per kind, each listing its holes joined by '&'.
    if (!lowReagent.isEmpty())
        m_run.qc.AddiQCSummary1(QStringLiteral("0242"), holeList(lowReagent));
    if (!lostReagent.isEmpty())
        m_run.qc.AddiQCSummary1(QStringLiteral("0243"), holeList(lostReagent));
    if (!contaminated.isEmpty())
        m_run.qc.AddiQCSummary1(QStringLiteral("0241A"), holeList(contaminated));
    qDebug() << "stabchk cost time:" << took.elapsed();
}
