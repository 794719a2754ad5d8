#ifndef PANELCATALOG_H
#define PANELCATALOG_H

#include <QString>
#include <QVector>

// The instrument's catalogue of reagent panels: which panel id names which
// project file, how the operator sees it, and the few panels handled apart.
// The database defaults, the panel scan and the project chooser all read it.
class PanelCatalog
{
public:
    struct Entry
    {
        int id;
        const char *projectName; // base name of the .pob files and key of calibration data
        const char *displayName; // Chinese source text, translated by the screens
        bool serumAdvice; // whole blood is better run as plasma or serum
        bool heparinAdvice; // whole blood only in a heparin tube
    };

    static constexpr int kDemoKit = 4; // never expires, its results are marked
    static constexpr int kInternalCheck = 999; // fixed project name, name not translated
    static constexpr int kBloodAmmonia = 27;

    static const QVector<Entry> &entries();
    static const Entry *find(int panelId);
    static QString projectName(int panelId); // empty for an unknown id
    static QString displayName(int panelId); // source text; empty for an unknown id
    // ":/VORIKA_Project/<name>[_wholeblood].pob"
    static QString projectPath(const QString &projectName, bool wholeBlood);
    // Makes the built-in project files readable; safe to call often.
    static void initResources();
};

#endif // PANELCATALOG_H
