#ifndef SIMSAMPLE_H
#define SIMSAMPLE_H

#include "simphotometer.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QVector>

#include <random>

// A sample of known concentrations in a loaded panel. For every item of the
// panel's project file the measuring hole gets absorbances whose difference
// at the item's two wavelengths, less the contrast hole's, is what the run's
// record turns back into the concentration with the same k and b:
//   end point (method 0): A = (C - b) / k, reached with a 2 s settling;
//   rate (method 1): A climbs (C - b) / k per minute from the reaction start.
// Contrast holes and hole 29 read as the bare disc. Factor items (TBIL1 ..
// DBIL2) have no hole of their own; combined items (CRE with CM, Ca2+) are
// not inverted: each record reads its own concentration.
//   { "project": "GanGong", "wholeBlood": false, "disc": 0.04,
//     "items": { "TP": { "c": 65.0, "k": 146.31, "b": 12.523 } },
//     "startMs": 0, "noise": 0.0, "drift": 0.0, "seed": 1,
//     "lamp": 0.0, "leak": { "holes": [5], "atMs": 60000 }, "outOfRange": [8] }
// startMs: instrument time of the reaction start (default: the photometer's
// first reading of any hole). noise: standard deviation of each reading's absorbance;
// drift: absorbance per minute added to every measuring hole; lamp: extra
// absorbance on every path (a weak lamp); leak: the holes lose their liquid
// (read as the bare disc) from atMs on; outOfRange: holes read near-dark.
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
    };

    explicit SimSampleAbsorbance(const QJsonObject &sample);

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QVector<Item> items() const { return m_items; }

    bool discPresent() const override { return true; }
    double absorbance(int hole, int channel, qint64 atMs) const override;

    // The net absorbance the run should see for an item at a time after the start.
    double net(const Item &item, qint64 sinceStartMs) const;
    // The measuring layout of a built-in project file; empty when unknown.
    static QVector<Item> projectItems(const QString &project, bool wholeBlood);

private:
    struct Factors
    {
        double c = 0;
        double k = 0;
        double b = 0;
    };
    QVector<double> holeLevels(int hole, qint64 atMs) const;
    qint64 startOf(int hole, qint64 atMs) const;

    QVector<Item> m_items;
    QHash<QString, Factors> m_factors;
    double m_disc = 0.04;
    qint64 m_startMs = -1;
    double m_noise = 0;
    double m_drift = 0;
    double m_lamp = 0;
    QVector<int> m_leakHoles;
    qint64 m_leakAtMs = 0;
    QVector<int> m_outOfRange;
    QString m_error;
    // The model's thread alone asks; the first reading anchors the reaction.
    mutable qint64 m_runStart = -1;
    mutable std::mt19937 m_random;
};

#endif // SIMSAMPLE_H
