#ifndef AUTOUPDATEINSTANCE_H
#define AUTOUPDATEINSTANCE_H

#include "updatetype.h"

#include <QObject>

class checkVersion;

// Joins the update steps: each time the cloud session comes up it fetches
// the update list, downloads the first newer kind and announces it when it is
// complete; it downloads what the cloud names and runs the install asked for.
class autoUpdateInstance : public QObject
{
    Q_OBJECT
public:
    // Made in the GUI thread (the main window's constructor).
    static autoUpdateInstance *Instance();
    // The driver if it was made, else null; from any thread.
    static autoUpdateInstance *existing();

    void extractAndCheMd5File(updateType kind);
    static bool compareSoftVersion(const QString &a, const QString &b);
    checkVersion *checker() const { return m_checker; }

public slots:
    void Slots_chkUpdate();
    void startDownload(updateType kind, const QString &version);
    void startDownload(const QString &path);

signals:
    void Signals_findNewVersion(updateType kind);
    void Signals_updateSuccessed(updateType kind);
    void Signals_updateFailed(updateType kind);

private slots:
    void Slots_compareXMLVersion();
    void Slots_fileDownloadFinished(updateType kind);

private:
    autoUpdateInstance();
    checkVersion *m_checker;
};

#endif // AUTOUPDATEINSTANCE_H
