#include "simsample.h"

#include "data/panelcatalog.h"
#include "data/testinfo.h"

#include <QFile>
#include <QJsonArray>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kReferenceHole = SimPanelAbsorbance::kReferenceHole;
constexpr int kWavelengths = 9;
constexpr double kSettleMs = 2000.0;
constexpr double kMinuteMs = 60000.0;
constexpr double kDark = 4.0; // nothing gets through
constexpr double kRateStartRising = 0.02; // rates that raise the absorbance start low
constexpr double kRateStartFalling = 1.2; // and those that lower it start high

constexpr double kBubbleStep = 0.1; // each clouded flash of a bubble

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
        if (f.k == 0)
            m_error = QStringLiteral("sample: item %1 needs a k other than 0").arg(it.key());
        m_factors.insert(it.key(), f);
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
        Item item {f.at(0), f.at(1).toInt(), f.at(2).toInt(), f.at(3).toInt(),
                   f.at(4).toInt(), f.at(5).toInt(), named.isFactorItem()};
        if (f.size() >= 10) {
            item.low = f.at(6).toDouble();
            item.high = f.at(7).toDouble();
            item.k = f.at(8).toDouble();
            item.b = f.at(9).toDouble();
        }
        out.append(item);
    }
    return out;
}

double SimSampleAbsorbance::net(const Item &item, qint64 sinceStartMs) const
{
    const auto f = m_factors.constFind(item.name);
    if (f == m_factors.cend())
        return 0.0;
    const double a = (f->c - f->b) / f->k;
    const double t = double(qMax<qint64>(0, sinceStartMs));
    if (item.method == 0)
        return a * (1.0 - std::exp(-t / kSettleMs));
    return (a >= 0 ? kRateStartRising : kRateStartFalling) + a * t / kMinuteMs;
}

qint64 SimSampleAbsorbance::wetAt(qint64 atMs) const
{
    if (m_startMs >= 0)
        return m_startMs;
    // The mixing began before the lamp's first flash; the sample reaches
    // every hole at once, so no hole is still settling when it is measured.
    if (m_firstReading < 0)
        m_firstReading = atMs;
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
// wavelength shared with an earlier item follows from that one. The levels
// are then lifted so that none is negative (differences unchanged).
QVector<double> SimSampleAbsorbance::holeLevels(int hole, qint64 atMs) const
{
    QVector<double> level(kWavelengths, 0.0);
    QVector<bool> set(kWavelengths, false);
    const qint64 since = atMs - wetAt(atMs);
    for (const Item &item : m_items) {
        if (item.hole != hole || item.factorOnly || item.wl1 >= kWavelengths
            || item.wl2 >= kWavelengths || item.wl1 == item.wl2)
            continue;
        // The record subtracts the contrast hole's difference: add it here.
        const QVector<double> contrast = ownLevels(item.contHole);
        const double target = net(item, since) + m_drift * double(since) / kMinuteMs
                + contrast.at(item.wl1) - contrast.at(item.wl2);
        if (!set[item.wl1] && !set[item.wl2]) {
            level[item.wl1] = target;
        } else if (!set[item.wl1]) {
            level[item.wl1] = level[item.wl2] + target;
        } else if (!set[item.wl2]) {
            level[item.wl2] = level[item.wl1] - target;
        }
        set[item.wl1] = set[item.wl2] = true;
    }
    const double lowest = *std::min_element(level.cbegin(), level.cend());
    if (lowest < 0)
        for (double &v : level)
            v -= lowest;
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
