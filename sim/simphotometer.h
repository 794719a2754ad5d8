#ifndef SIMPHOTOMETER_H
#define SIMPHOTOMETER_H

#include <QHash>
#include <QJsonObject>
#include <QVector>

#include <memory>

// What is in the light path of a hole: the absorbance per light channel
// (0..8 the wavelengths 340..800 nm, 9 white, 10 IR, 11 CUV_T) at an
// instrument time (ms since the model started). Pluggable, so that a sample
// of known concentrations can be computed backwards into absorbances.
class SimAbsorbanceSource
{
public:
    virtual ~SimAbsorbanceSource() = default;
    virtual bool discPresent() const = 0;
    virtual double absorbance(int hole, int channel, qint64 atMs) const = 0;
    // The first flash of a measuring run (the run's forty cycles): a sample's
    // rates keep their readings clear of the dark over those cycles.
    virtual void measuringStarts(qint64 atMs) { Q_UNUSED(atMs) }
};

// The scenario's panel: no disc (an empty drawer: nothing in the path), an
// empty disc (every hole the disc's own absorbance), or a panel whose holes
// add the absorbances the scenario gives. Hole 29 is the reference hole and
// always reads as the bare disc.
//   { "loaded": true, "disc": 0.04, "ir": 0.6,
//     "holes": { "12": [a340, a405, ..., a800], "13": 0.5 } }
class SimPanelAbsorbance : public SimAbsorbanceSource
{
public:
    static constexpr int kReferenceHole = 29;

    explicit SimPanelAbsorbance(const QJsonObject &panel = QJsonObject());
    bool discPresent() const override { return m_loaded; }
    double absorbance(int hole, int channel, qint64 atMs) const override;

private:
    bool m_loaded = false;
    double m_disc = 0.04;
    double m_ir = 0.6; // the disc rim in the IR path
    QHash<int, QVector<double>> m_holes; // 9 wavelengths each
};

// The two AD channels behind the disc: for a flash of a hole with a main and
// a secondary light channel, channel 1 sees the main and channel 2 the
// secondary light: dark level + gain x DA level x 10^-absorbance, clipped to
// 16 bits. The reference paths (12 P12V, 13 N12V, 14 AGND) read fixed levels
// over every sample.
class SimPhotometer
{
public:
    static constexpr int kChannels = 15;

    SimPhotometer();
    void configure(const QJsonObject &section);
    void setSource(std::unique_ptr<SimAbsorbanceSource> source);
    const SimAbsorbanceSource &source() const { return *m_source; }
    void measuringStarts(qint64 atMs) { m_source->measuringStarts(atMs); }

    quint16 dark(int adChannel, int light) const;
    quint16 peak(int adChannel, int hole, int light, quint16 daLevel, qint64 atMs) const;
    // The peak of a light path of the given absorbance.
    quint16 peakThrough(int adChannel, int light, quint16 daLevel, double absorbance) const;

private:
    std::unique_ptr<SimAbsorbanceSource> m_source;
    QVector<double> m_gain; // AD counts per DA step, per light channel
    QVector<int> m_dark[2]; // per wavelength 0..8
    int m_otherDark = 150;
    QVector<int> m_reference; // P12V, N12V, AGND
};

#endif // SIMPHOTOMETER_H
