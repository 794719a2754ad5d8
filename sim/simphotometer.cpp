/*
 * Turns scenario JSON into simulated AD readings for the disc photometer. An absorbance source,
 * either the plain panel or a sample of known concentrations, gives each hole's absorbance per
 * light channel. SimPhotometer combines that with per-channel gain, dark levels and fixed
 * reference levels into 16-bit counts. configure() replaces every setting that the scenario gives
 * and keeps the rest.
 */
#include "simphotometer.h"

#include "simsample.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace {
// A single number fills all size entries; an array of exactly size entries is taken as is;
// anything else, including a missing key, yields fallback.
QVector<double> doubles(const QJsonValue &value, int size, const QVector<double> &fallback)
{
    if (value.isDouble())
        return QVector<double>(size, value.toDouble());
    const QJsonArray array = value.toArray();
    if (array.size() != size)
        return fallback;
    QVector<double> out;
    for (const QJsonValue &v : array)
        out << v.toDouble();
    return out;
}

// Values are truncated toward zero by the int conversion.
QVector<int> ints(const QJsonValue &value, int size, const QVector<int> &fallback)
{
    QVector<int> out;
    for (double d : doubles(value, size, QVector<double>(fallback.cbegin(), fallback.cend())))
        out << int(d);
    return out;
}
} // namespace

SimPanelAbsorbance::SimPanelAbsorbance(const QJsonObject &panel)
    : m_loaded(panel.value(QStringLiteral("loaded")).toBool(false))
    , m_disc(panel.value(QStringLiteral("disc")).toDouble(0.04))
    , m_ir(panel.value(QStringLiteral("ir")).toDouble(0.6))
{
    const QJsonObject holes = panel.value(QStringLiteral("holes")).toObject();
    for (auto it = holes.constBegin(); it != holes.constEnd(); ++it)
        m_holes.insert(it.key().toInt(), doubles(it.value(), 9, QVector<double>(9, 0.0)));
}

double SimPanelAbsorbance::absorbance(int hole, int channel, qint64 atMs) const
{
    Q_UNUSED(atMs)
    if (!m_loaded)
        return 0.0;
    // IR and CUV_T read the rim's value on every hole.
    if (channel == 10 || channel == 11)
        return m_ir;
    double a = m_disc;
    // White light (9) and the reference hole see only the disc.
    if (hole != kReferenceHole && channel < 9 && m_holes.contains(hole))
        a += m_holes.value(hole).at(channel);
    return a;
}

SimPhotometer::SimPhotometer()
    : m_source(new SimPanelAbsorbance)
    , m_gain({180, 230, 260, 270, 280, 270, 260, 250, 240, 250, 20, 20, 0, 0, 0})
    , m_reference({52000, 12000, 300})
{
    m_dark[0] = QVector<int>(9, 150);
    m_dark[1] = QVector<int>(9, 160);
}

void SimPhotometer::configure(const QJsonObject &section)
{
    m_gain = doubles(section.value(QStringLiteral("gain")), kChannels, m_gain);
    m_dark[0] = ints(section.value(QStringLiteral("dark1")), 9, m_dark[0]);
    m_dark[1] = ints(section.value(QStringLiteral("dark2")), 9, m_dark[1]);
    m_reference = ints(section.value(QStringLiteral("reference")), 3, m_reference);
    // A sample of known concentrations, when the scenario gives one, takes
    // the place of the plain panel.
    const QJsonObject sample = section.value(QStringLiteral("sample")).toObject();
    // Built before the check so that its error text can be logged when the sample is rejected.
    auto source = std::make_unique<SimSampleAbsorbance>(sample);
    if (!sample.isEmpty() && source->isValid()) {
        setSource(std::move(source));
        return;
    }
    if (!sample.isEmpty())
        qWarning("%s", qPrintable(source->error()));
    setSource(std::make_unique<SimPanelAbsorbance>(
            section.value(QStringLiteral("panel")).toObject()));
}

void SimPhotometer::setSource(std::unique_ptr<SimAbsorbanceSource> source)
{
    // A null source is ignored, so m_source is never null.
    if (source)
        m_source = std::move(source);
}

quint16 SimPhotometer::dark(int adChannel, int light) const
{
    if (light >= 12 && light < kChannels) // a reference is a steady level, not a flash
        return quint16(m_reference.at(light - 12));
    // The low bit of adChannel picks the dark table; lights 9 to 11 and out-of-range lights fall
    // through to m_otherDark.
    if (light >= 0 && light < 9)
        return quint16(m_dark[adChannel & 1].at(light));
    return quint16(m_otherDark);
}

quint16 SimPhotometer::peak(int adChannel, int hole, int light, quint16 daLevel, qint64 atMs) const
{
    if (light >= 12 && light < kChannels)
        return quint16(m_reference.at(light - 12));
    if (light < 0 || light >= kChannels)
        return dark(adChannel, light);
    return peakThrough(adChannel, light, daLevel, m_source->absorbance(hole, light, atMs));
}

quint16 SimPhotometer::peakThrough(int adChannel, int light, quint16 daLevel,
                                   double absorbance) const
{
    if (light < 0 || light >= kChannels)
        return dark(adChannel, light);
    // Example: light 0 on an even AD channel, dark 150, gain 180, DA level 100, absorbance 1 gives
    // 150 + 180 × 100 × 0.1 = 1950.
    const double transmitted = std::pow(10.0, -absorbance);
    const double value = dark(adChannel, light) + m_gain.at(light) * daLevel * transmitted;
    // Rounded and clamped so that a high gain or a negative absorbance cannot wrap the 16-bit
    // value.
    return quint16(std::clamp(std::lround(value), 0L, 65535L));
}
