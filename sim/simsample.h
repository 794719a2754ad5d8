#ifndef SIMSAMPLE_H
#define SIMSAMPLE_H

#include "simphotometer.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QVector>

#include <functional>
#include <random>

// A sample of known concentrations in a loaded panel. For every item of the
// panel's project file the measuring hole gets absorbances whose difference
// at the item's two wavelengths, less the contrast hole's, is what the run's
// record turns back into the concentration with the same k and b:
//   end point (method 0): A = (C - b) / k, reached with a 2 s settling;
//   rate (method 1): A climbs (C - b) / k per minute from the reaction start,
//   placed so that the run's forty measuring cycles read it clear of the
//   dark and on its side of its flex range.
// Until the sample reaches them the items' holes hold dry reagent, which
// lets almost no light through; the reaction starts when it does. Contrast
// holes read as the bare disc plus their own levels, if the scenario gives
// them; hole 29 always as the bare disc. Factor items (TBIL1 .. DBIL2) have
// no hole of their own; their factors choose the bilirubins' and halve a
// high direct one, which the model undoes (a bilirubin that no absorbance
// gives back through them is logged). The combined items are inverted
// too: CRE's hole adds the blank CM, and Ca2+(2)'s the mix of Ca2+ and
// Ca2+(3) that the run takes off, so that CRE and Ca2+ come back as asked.
// A rate stays on the near side of its flex range over the measuring cycles
// (a fast falling one passes it late, as its reagent runs out). Only the
// wavelengths an item uses carry its levels: a wet hole is clear at 800 nm.
// The sample hole (1) reads as serum unless "holes" says otherwise.
//   { "project": "GanGong", "wholeBlood": false, "disc": 0.04,
//     "items": { "TP": { "c": 65.0, "k": 146.31, "b": 12.523, "cont": 15 } },
//     "dryMs": 20000, "reagent": { "8": 0.0 }, "holes": { "15": [a340, .., a800] },
//     "bubbles": { "20": 1 }, "startMs": 0, "noise": 0.0, "drift": 0.0, "seed": 1,
//     "lamp": 0.0, "leak": { "holes": [5], "atMs": 60000 }, "outOfRange": [8] }
// dryMs: the sample reaches the holes this long after the photometer's first
// reading of a hole other than 29 at a wavelength once the disc has turned
// (mixing; readings of a panel that stood still, such as the loading
// screen's checks, do not count; 0: a panel that comes in mixed); startMs,
// when given, is that instrument time instead.
// reagent: a hole's dry reagent absorbance (0: missing) in place of
// kDryReagent. holes: a hole's own absorbance at every time (a contrast
// hole's blank, a dirty spare hole); an item's "cont" moves its contrast
// hole, as a panel code's correction does.
// bubbles: the first n flashes of the hole pass an air bubble, each a
// little more clouded than the one before. noise: standard deviation of each
// reading's absorbance; drift: absorbance per minute added to every
// measuring hole; lamp: extra absorbance on every path (a weak lamp); leak:
// the holes lose their liquid (read as the bare disc) from atMs on;
// outOfRange: holes read near-dark.
class SimSampleAbsorbance : public SimAbsorbanceSource
{
public:
    struct Item
    {
        QString name;
        int method = 0;
        int hole = 0;
        int contHole = 29;
        int wl1 = 0;
        int wl2 = 0;
        bool factorOnly = false; // carries factors for TBIL or DBIL, never measured
        double low = 0; // linear range and the project's own factors
        double high = 0;
        double k = 0;
        double b = 0;
        double flex = 0; // absorbance limit of a rate
    };
    static constexpr double kDryReagent = 2.5;
    static constexpr qint64 kDryMs = 20000;

    explicit SimSampleAbsorbance(const QJsonObject &sample);

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QVector<Item> items() const { return m_items; }

    bool discPresent() const override { return true; }
    double absorbance(int hole, int channel, qint64 atMs) const override;

    // The net absorbance the run should see for an item at an instrument time.
    double net(const Item &item, qint64 atMs) const;
    void measuringStarts(qint64 atMs) override;
    // The measuring layout of a built-in project file; empty when unknown.
    static QVector<Item> projectItems(const QString &project, bool wholeBlood);
    // The "sample" object of a built-in project with the factors a panel code
    // carries (carried() of the file's), the concentrations given and the
    // defaults for the rest; factor items carry their factors alone.
    static QJsonObject panelSample(const QString &project, bool wholeBlood,
                                   const QHash<QString, double> &given,
                                   const std::function<double(double)> &carried);
    static double defaultConcentration(const Item &item, double k, double b);

private:
    struct Factors
    {
        double c = 0;
        double k = 0;
        double b = 0;
    };
    const Item *find(const QString &name) const;
    // The factors given for an item; false without them or with k 0.
    bool factors(const QString &name, double *k, double *b) const;
    // (c - b) / k of an item as given, 0 without factors.
    double plain(const QString &name) const;
    double bilirubin(const QString &name) const;
    // The concentration the run reports for a bilirubin's derived absorbance.
    double bilirubinReported(const QString &name, double a) const;
    // The absorbance (per minute for a rate) that comes back as the item's
    // concentration once the run has derived what it derives.
    double signal(const Item &item) const;
    QVector<double> holeLevels(int hole, qint64 atMs) const;
    // A rate's net absorbance at the first measuring cycle, and that cycle's time.
    double rateStart(const Item &item, double perMinute) const;
    qint64 measuringAt(qint64 atMs) const;
    // The instrument time at which the sample reaches the holes.
    qint64 wetAt(qint64 atMs) const;
    // The hole's own levels (zero when the scenario gives none).
    QVector<double> ownLevels(int hole) const;
    // The extra absorbance of an air bubble in this flash of the hole.
    double bubble(int hole, int channel, qint64 atMs) const;

    QVector<Item> m_items;
    QHash<QString, Factors> m_factors;
    double m_disc = 0.04;
    qint64 m_startMs = -1;
    qint64 m_dryMs = kDryMs;
    QHash<int, double> m_reagent; // dry reagent absorbance by hole
    QHash<int, QVector<double>> m_own; // a hole's own levels, 9 wavelengths
    QHash<int, int> m_bubbles; // flashes left with a bubble, by hole
    double m_noise = 0;
    double m_drift = 0;
    double m_lamp = 0;
    QVector<int> m_leakHoles;
    qint64 m_leakAtMs = 0;
    QVector<int> m_outOfRange;
    QString m_error;
    // The model's thread alone asks; the first reading anchors the mixing.
    mutable qint64 m_firstReading = -1;
    struct Flashes
    {
        qint64 atMs = 0; // of the last flash
        uint channels = 0; // light channels it asked for
        int count = 0; // flashes seen
    };
    mutable QHash<int, Flashes> m_flashes; // by hole
    mutable std::mt19937 m_random;
    quint64 m_discTurns = 0; // the disc's starts before the sample went in
    qint64 m_measuringAt = -1; // the run's first measuring flash, once seen
};

#endif // SIMSAMPLE_H
