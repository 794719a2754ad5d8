#include "simsample.h"

#include "data/panelcatalog.h"
#include "data/testinfo.h"
#include "simdisc.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int kReferenceHole = SimPanelAbsorbance::kReferenceHole;
constexpr int kWavelengths = 9;
constexpr double kSettleMs = 2000.0;
constexpr double kMinuteMs = 60000.0;
constexpr double kDark = 4.0; // nothing gets through
constexpr double kRateStartRising = 0.02; // rates that raise the absorbance start low
constexpr double kRateStartFalling = 1.2; // and those that lower it start high

constexpr double kBubbleStep = 0.1; // each clouded flash of a bubble

// A rate is read over the run's forty measuring cycles (39 cycles of 4 s from
// the first to the last, and the table's entries within a cycle), which
// begin about this long after the sample arrives; the photometer tells when
// they really do. Over that stretch a rate stays on its side of its flex
// range (the absorbance limit of the rate method) and its readings as clear
// of the dark as its climb allows.
constexpr double kMeasuringSpanMs = 170000.0;
constexpr double kMeasuringLeadMs = 40000.0;
constexpr double kFlexMargin = 0.02;
constexpr double kHalvingMargin = 0.02; // DBIL's C above the run's halving limit
// A bilirubin comes back as asked when the run reports it this close.
constexpr double kMadeTolerance = kHalvingMargin / 2.0 + 1e-9;

// The sample hole holds serum: it absorbs at 340 nm and less and less
// towards 800 nm, as the volume check expects of a filled hole.
constexpr int kSampleHole = 1;
const double kSerum[kWavelengths] = {0.40, 0.16, 0.12, 0.07, 0.06, 0.05, 0.04, 0.03, 0.03};

// A blank item that is measured as an absorbance (its factors are 1 and 0).
constexpr double kBlankAbsorbance = 0.1;

QVector<int> holes(const QJsonValue &value)
{
    QVector<int> out;
    for (const QJsonValue &v : value.toArray())
        out << v.toInt();
    return out;
}

// One level for every wavelength, or one per wavelength.
QVector<double> levels(const QJsonValue &value)
{
    if (value.isDouble())
        return QVector<double>(kWavelengths, value.toDouble());
    QVector<double> out(kWavelengths, 0.0);
    const QJsonArray array = value.toArray();
    for (int i = 0; i < kWavelengths && i < array.size(); ++i)
        out[i] = array.at(i).toDouble();
    return out;
}
} // namespace

SimSampleAbsorbance::SimSampleAbsorbance(const QJsonObject &sample)
    : m_disc(sample.value(QStringLiteral("disc")).toDouble(0.04))
    , m_startMs(qint64(sample.value(QStringLiteral("startMs")).toDouble(-1)))
    , m_dryMs(qint64(sample.value(QStringLiteral("dryMs")).toDouble(double(kDryMs))))
    , m_noise(sample.value(QStringLiteral("noise")).toDouble(0))
    , m_drift(sample.value(QStringLiteral("drift")).toDouble(0))
    , m_lamp(sample.value(QStringLiteral("lamp")).toDouble(0))
    , m_leakHoles(
              holes(sample.value(QStringLiteral("leak")).toObject().value(QStringLiteral("holes"))))
    , m_leakAtMs(qint64(sample.value(QStringLiteral("leak"))
                                .toObject()
                                .value(QStringLiteral("atMs"))
                                .toDouble(0)))
    , m_outOfRange(holes(sample.value(QStringLiteral("outOfRange"))))
    , m_random(uint(sample.value(QStringLiteral("seed")).toInt(1)))
    , m_discTurns(SimDisc::turns())
{
    const QString project = sample.value(QStringLiteral("project")).toString();
    m_items = projectItems(project, sample.value(QStringLiteral("wholeBlood")).toBool(false));
    if (m_items.isEmpty())
        m_error = QStringLiteral("sample: no built-in project \"%1\"").arg(project);
    const QJsonObject reagent = sample.value(QStringLiteral("reagent")).toObject();
    for (auto it = reagent.constBegin(); it != reagent.constEnd(); ++it)
        m_reagent.insert(it.key().toInt(), it.value().toDouble());
    const QJsonObject own = sample.value(QStringLiteral("holes")).toObject();
    for (auto it = own.constBegin(); it != own.constEnd(); ++it)
        m_own.insert(it.key().toInt(), levels(it.value()));
    const QJsonObject bubbles = sample.value(QStringLiteral("bubbles")).toObject();
    for (auto it = bubbles.constBegin(); it != bubbles.constEnd(); ++it)
        m_bubbles.insert(it.key().toInt(), it.value().toInt());
    const QJsonObject items = sample.value(QStringLiteral("items")).toObject();
    for (auto it = items.constBegin(); it != items.constEnd(); ++it) {
        const QJsonObject o = it.value().toObject();
        if (o.contains(QStringLiteral("cont"))) {
            for (Item &item : m_items) {
                if (item.name == it.key())
                    item.contHole = o.value(QStringLiteral("cont")).toInt();
            }
        }
        const Factors f {o.value(QStringLiteral("c")).toDouble(),
                         o.value(QStringLiteral("k")).toDouble(),
                         o.value(QStringLiteral("b")).toDouble()};
        // A factor item is never measured: it may carry no factors at all.
        const bool factorOnly = std::any_of(m_items.cbegin(), m_items.cend(), [&](const Item &i) {
            return i.name == it.key() && i.factorOnly;
        });
        if (f.k == 0 && !factorOnly)
            m_error = QStringLiteral("sample: item %1 needs a k other than 0").arg(it.key());
        m_factors.insert(it.key(), f);
    }
    if (!m_own.contains(kSampleHole))
        m_own.insert(kSampleHole, QVector<double>(kSerum, kSerum + kWavelengths));
    // Factors that leave a gap at a bilirubin's threshold cannot give every
    // concentration back: say which one the run will report otherwise.
    for (const QString &name : {QStringLiteral("TBIL"), QStringLiteral("DBIL")}) {
        const Item *item = find(name);
        double k = 0, b = 0;
        if (!item || item->factorOnly || !factors(name, &k, &b))
            continue;
        const double asked = m_factors.value(name).c;
        const double reported = bilirubinReported(name, bilirubin(name));
        if (qAbs(reported - asked) > kMadeTolerance)
            qWarning("sample: %s %g cannot be made with its factors, the run reports %g",
                     qPrintable(name), asked, reported);
    }
}

// The layout fields of the project lines: name, method, hole, contrast hole
// and the two wavelength indexes lead every "&" line, then the linear range
// and the factors.
QVector<SimSampleAbsorbance::Item> SimSampleAbsorbance::projectItems(const QString &project,
                                                                     bool wholeBlood)
{
    QVector<Item> out;
    if (project.isEmpty())
        return out;
    QFile file(PanelCatalog::projectPath(project, wholeBlood));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.startsWith(QLatin1Char('&')))
            continue;
        const QStringList f = line.mid(1).split(QLatin1Char('*'));
        if (f.size() < 6)
            continue;
        TestInfo named;
        named.setName(f.at(0));
        Item item {f.at(0),         f.at(1).toInt(), f.at(2).toInt(),     f.at(3).toInt(),
                   f.at(4).toInt(), f.at(5).toInt(), named.isFactorItem()};
        if (f.size() >= 10) {
            item.low = f.at(6).toDouble();
            item.high = f.at(7).toDouble();
            item.k = f.at(8).toDouble();
            item.b = f.at(9).toDouble();
        }
        if (f.size() >= 15)
            item.flex = f.at(14).toDouble();
        out.append(item);
    }
    return out;
}

const SimSampleAbsorbance::Item *SimSampleAbsorbance::find(const QString &name) const
{
    for (const Item &item : m_items) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

bool SimSampleAbsorbance::factors(const QString &name, double *k, double *b) const
{
    const auto f = m_factors.constFind(name);
    if (f == m_factors.cend())
        return false;
    *k = f->k;
    *b = f->b;
    return f->k != 0;
}

double SimSampleAbsorbance::plain(const QString &name) const
{
    const auto f = m_factors.constFind(name);
    if (f == m_factors.cend() || f->k == 0)
        return 0.0;
    return (f->c - f->b) / f->k;
}

// What the run reports for a bilirubin whose derived absorbance is a: the
// factors of its low item below a threshold (the k of its second factor
// item over 100), and half a high direct one (C of 6 and more, from an
// absorbance above -0.014).
double SimSampleAbsorbance::bilirubinReported(const QString &name, double a) const
{
    double k = 0, b = 0, k1 = 0, b1 = 0, k2 = 0, b2 = 0;
    factors(name, &k, &b);
    if (!factors(name + QLatin1Char('1'), &k1, &b1) || !factors(name + QLatin1Char('2'), &k2, &b2))
        return a * k + b;
    if (a < k2 / 100.0)
        return a * k1 + b1;
    const double c = a * k + b;
    return name == QLatin1String("DBIL") && a > -0.014 && c >= 6.0 ? c / 2.0 : c;
}

// The absorbance that the run turns back into the concentration asked for:
// through the main factors, the halving or the low item's factors, whichever
// comes back as asked. None may (factors that leave a gap at the threshold):
// the main factors' then, which the constructor has logged.
double SimSampleAbsorbance::bilirubin(const QString &name) const
{
    const Factors f = m_factors.value(name);
    const double direct = (f.c - f.b) / f.k;
    QVector<double> ways {direct};
    if (name == QLatin1String("DBIL")) {
        // An asked 3 reads a hair above 6, so that the photometer's rounding
        // keeps it in the halving (3.01, printed 3.0). Between 3 and 6 both
        // come back as asked: the one whose C lies farther from 6 first.
        const double halved = (qMax(2.0 * f.c, 6.0 + kHalvingMargin) - f.b) / f.k;
        if (6.0 - f.c > 2.0 * f.c - 6.0)
            ways.append(halved);
        else
            ways.prepend(halved);
    }
    double k1 = 0, b1 = 0;
    if (factors(name + QLatin1Char('1'), &k1, &b1))
        ways.append((f.c - b1) / k1);
    for (const double a : ways) {
        if (qAbs(bilirubinReported(name, a) - f.c) <= kMadeTolerance)
            return a;
    }
    return direct;
}

// What the item's hole must read for the run to report the concentration
// asked for, the combinations the run derives included: CRE less the blank
// CM, and Ca2+ from the second reading less a mix of the first and third.
double SimSampleAbsorbance::signal(const Item &item) const
{
    const auto f = m_factors.constFind(item.name);
    if (f == m_factors.cend() || f->k == 0)
        return 0.0;
    if (item.name == QLatin1String("TBIL") || item.name == QLatin1String("DBIL"))
        return bilirubin(item.name);
    const QString cm = QStringLiteral("CM");
    if (item.name == QLatin1String("CRE") && find(cm) && m_factors.contains(cm))
        return plain(item.name) + plain(cm);
    const QString ca = QStringLiteral("Ca2+");
    const QString ca3 = QStringLiteral("Ca2+(3)");
    if (item.name == QLatin1String("Ca2+(2)") && m_factors.contains(ca) && m_factors.contains(ca3)
        && find(ca) && find(ca3))
        return plain(ca) + (150.0 * plain(ca) + 45.0 * plain(ca3)) / 195.0;
    return plain(item.name);
}

double SimSampleAbsorbance::net(const Item &item, qint64 atMs) const
{
    if (!m_factors.contains(item.name))
        return 0.0;
    const double a = signal(item);
    const double since = double(qMax<qint64>(0, atMs - wetAt(atMs)));
    if (item.method == 0)
        return a * (1.0 - std::exp(-since / kSettleMs));
    return rateStart(item, a) + a * (double(atMs) - measuringAt(atMs)) / kMinuteMs;
}

// The net absorbance of a rate at its first measuring cycle. Three readings
// beyond the flex range cut the rate's fit. One whose factor is positive
// climbs through the cycles around no net absorbance (its two wavelengths
// alike half-way), lower only when its flex range asks for it. One whose
// factor is negative starts just high enough to stay above its flex range,
// but no higher than kRateStartFalling: a faster one passes it late in the
// run, as its reagent runs out, and the run fits the cycles before.
double SimSampleAbsorbance::rateStart(const Item &item, double perMinute) const
{
    const double k = m_factors.value(item.name).k;
    const double climb = perMinute * kMeasuringSpanMs / kMinuteMs;
    if (item.flex <= 0)
        return k > 0 ? kRateStartRising : kRateStartFalling;
    if (k > 0)
        return qMin(-climb / 2.0, item.flex - kFlexMargin - qMax(0.0, climb));
    return qMin(qMax(kRateStartFalling, item.flex + kFlexMargin),
                item.flex + kFlexMargin - qMin(0.0, climb));
}

qint64 SimSampleAbsorbance::measuringAt(qint64 atMs) const
{
    if (m_measuringAt >= 0)
        return m_measuringAt;
    const qint64 wet = wetAt(atMs);
    if (wet == std::numeric_limits<qint64>::max())
        return wet;
    return wet + qint64(kMeasuringLeadMs);
}

void SimSampleAbsorbance::measuringStarts(qint64 atMs)
{
    // The run's measuring, not a later one (a second HDL-C phase) nor one
    // before the sample arrived.
    if (m_measuringAt < 0 && atMs >= wetAt(atMs))
        m_measuringAt = atMs;
}

QJsonObject SimSampleAbsorbance::panelSample(const QString &project, bool wholeBlood,
                                             const QHash<QString, double> &given,
                                             const std::function<double(double)> &carried)
{
    const QVector<Item> layout = projectItems(project, wholeBlood);
    const auto concentration = [&](const Item &item, double k, double b) {
        return given.value(item.name, defaultConcentration(item, k, b));
    };
    QJsonObject items;
    for (const Item &item : layout) {
        const double k = carried(item.k);
        const double b = carried(item.b);
        if (k == 0 && !item.factorOnly)
            continue;
        QJsonObject o {{QStringLiteral("k"), k}, {QStringLiteral("b"), b}};
        if (!item.factorOnly) {
            double c = concentration(item, k, b);
            // A second reading of an analyte (Na+(2), ALB1) reads the same sample.
            static const QRegularExpression second(QStringLiteral("^(.+)(\\(\\d\\)|(?<=ALB)\\d)$"));
            const QRegularExpressionMatch m = second.match(item.name);
            if (!given.contains(item.name) && m.hasMatch()) {
                for (const Item &first : layout) {
                    if (first.name == m.captured(1) && !first.factorOnly)
                        c = concentration(first, carried(first.k), carried(first.b));
                }
            }
            o.insert(QStringLiteral("c"), c);
        }
        items.insert(item.name, o);
    }
    return QJsonObject {{QStringLiteral("project"), project},
                        {QStringLiteral("wholeBlood"), wholeBlood},
                        {QStringLiteral("items"), items}};
}

// End points read the middle of their linear range, rates a tenth into it;
// a blank measured as an absorbance reads a light one.
double SimSampleAbsorbance::defaultConcentration(const Item &item, double k, double b)
{
    if (item.name == QLatin1String("CM"))
        return kBlankAbsorbance * k + b;
    const double fraction = item.method == 0 ? 0.5 : 0.1;
    return item.low + (item.high - item.low) * fraction;
}

qint64 SimSampleAbsorbance::wetAt(qint64 atMs) const
{
    if (m_startMs >= 0)
        return m_startMs;
    // The mixing began before the lamp's first flash; the sample reaches
    // every hole at once, so no hole is still settling when it is measured.
    // Readings of a disc that has not turned since it went in (the loading
    // screen's checks) are not the mixing's.
    if (m_firstReading < 0 && (m_dryMs == 0 || SimDisc::turnedSince(m_discTurns)))
        m_firstReading = atMs;
    if (m_firstReading < 0)
        return std::numeric_limits<qint64>::max();
    return m_firstReading + m_dryMs;
}

QVector<double> SimSampleAbsorbance::ownLevels(int hole) const
{
    return m_own.value(hole, QVector<double>(kWavelengths, 0.0));
}

// A flash asks once for each of its two light channels, at one instrument
// time; a channel asked again (or a later time) is the next flash.
double SimSampleAbsorbance::bubble(int hole, int channel, qint64 atMs) const
{
    const int count = m_bubbles.value(hole, 0);
    if (count <= 0)
        return 0.0;
    Flashes &seen = m_flashes[hole];
    const uint bit = 1u << channel;
    if (seen.count == 0 || seen.atMs != atMs || (seen.channels & bit)) {
        seen.atMs = atMs;
        seen.channels = 0;
        ++seen.count;
    }
    seen.channels |= bit;
    return seen.count <= count ? kBubbleStep * seen.count : 0.0;
}

// Each item on the hole fixes the difference of its two wavelengths; a
// wavelength shared with an earlier item follows from that one. The items'
// wavelengths are then lifted so that none is negative (differences
// unchanged); the others, 800 nm among them, stay as clear as the wet reagent.
QVector<double> SimSampleAbsorbance::holeLevels(int hole, qint64 atMs) const
{
    QVector<double> level(kWavelengths, 0.0);
    QVector<bool> set(kWavelengths, false);
    const double since = double(atMs - wetAt(atMs));
    for (const Item &item : m_items) {
        if (item.hole != hole || item.factorOnly || item.wl1 >= kWavelengths
            || item.wl2 >= kWavelengths || item.wl1 == item.wl2)
            continue;
        // The record subtracts the contrast hole's difference: add it here.
        const QVector<double> contrast = ownLevels(item.contHole);
        const double target = net(item, atMs) + m_drift * since / kMinuteMs + contrast.at(item.wl1)
                - contrast.at(item.wl2);
        if (!set[item.wl1] && !set[item.wl2]) {
            // A rate that climbs through no net absorbance shares its climb
            // between its wavelengths, so that both change on every cycle:
            // a reading held still at one wavelength and then at the other
            // would step the rate's fit by their rounding.
            const double below = item.method != 0 && m_factors.contains(item.name)
                    ? -rateStart(item, signal(item))
                    : 0.0;
            if (below > 0) {
                level[item.wl1] = (target + below) / 2.0;
                level[item.wl2] = (below - target) / 2.0;
            } else {
                level[item.wl1] = target;
            }
        } else if (!set[item.wl1]) {
            level[item.wl1] = level[item.wl2] + target;
        } else if (!set[item.wl2]) {
            level[item.wl2] = level[item.wl1] - target;
        }
        set[item.wl1] = set[item.wl2] = true;
    }
    double lowest = 0.0;
    for (int wl = 0; wl < kWavelengths; ++wl) {
        if (set[wl])
            lowest = qMin(lowest, level[wl]);
    }
    for (int wl = 0; wl < kWavelengths; ++wl) {
        if (set[wl])
            level[wl] -= lowest;
    }
    return level;
}

double SimSampleAbsorbance::absorbance(int hole, int channel, qint64 atMs) const
{
    if (channel == 10 || channel == 11)
        return 0.6 + m_lamp;
    if (channel >= kWavelengths)
        return m_disc + m_lamp;
    if (m_outOfRange.contains(hole))
        return kDark;
    double a = m_disc + m_lamp;
    if (hole == kReferenceHole)
        return a;
    a += ownLevels(hole).at(channel) + bubble(hole, channel, atMs);
    const bool reagentHole = std::any_of(m_items.cbegin(), m_items.cend(), [hole](const Item &i) {
        return i.hole == hole && !i.factorOnly;
    });
    if (reagentHole && atMs < wetAt(atMs))
        a += m_reagent.value(hole, kDryReagent);
    else if (!(m_leakHoles.contains(hole) && atMs >= m_leakAtMs))
        a += holeLevels(hole, atMs).at(channel);
    if (m_noise > 0) {
        std::normal_distribution<double> noise(0.0, m_noise);
        a += noise(m_random);
    }
    return a;
}
