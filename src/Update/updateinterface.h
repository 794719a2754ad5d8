#ifndef UPDATEINTERFACE_H
#define UPDATEINTERFACE_H

#include "updatepackages.h"
#include "updatetype.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;
class UpdateSoftConfiguration;

// The one update engine: downloads packages from the update server into the
// working directory (resuming a partial file), records a complete one in
// Setting.ini, and installs it with rollback.
class updateInterface : public QObject
{
    Q_OBJECT
public:
    static updateInterface *Instance();
    ~updateInterface() override;

    // A listed package of that kind; true when a request went out or the
    // package was already complete.
    bool downloadServerFile(updateType kind, const QString &recordValue);
    // A package the cloud named, by its path under the server's "updates/".
    bool downloadServerFile(const QString &path);
    void freeLocalValue();

    // The install steps for the package m_packageName of the working directory.
    void extractAndChkMd5File_Soft();
    void extractAndChkMd5File_H747();
    void extractAndChkMd5File_FPGA();
    // A fixed-name package brought on a USB disk carries the only list there
    // is: m_expectedMd5 is set from the version.xml inside m_packageName.
    // False when the package holds no digest for the kind.
    bool expectDigestFromPackageList(updateType kind);

    static UpdatesFile AnaylzeFileName(const QString &name);
    static UpdatesFile FindUpdateFile(const QString &dir, const QString &kind, const QString &maker,
                                      const QString &language);
    static void Clear7zFiles();
    // The notes of the waiting program package of the interface language.
    static bool SetChangelog(QString &text);
    static bool ReadChangelog(const QString &language, QString &version, QString &text);
    // The same over a changelog's text.
    static bool changelogFromText(const QByteArray &json, const QString &language, QString &version,
                                  QString &text);

    // A cloud path that may be fetched: relative, no "..", names of letters,
    // digits, ".", "_" and "-", ending in ".7z".
    static bool isSafeCloudPath(const QString &path);
    static QString listedPackageName(updateType kind);
    static QString listBaseUrl();
    static QString cloudBaseUrl();

    struct Step; // one install step's files: target, kept copy, staging

    // Set by the screens before an install of a package already on disk.
    QString m_expectedMd5;
    QString m_packageName;
    int m_updateType = 0; // kind of the download or install in progress

signals:
    void Signals_fileDownloadFinished(updateType kind);
    void Signals_updateFailed(updateType kind);
    void Signals_updateSuccessed(updateType kind);

public slots:
    void Slots_updateH747Success();

private slots:
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void Slots_httpReadyRead();
    void Slots_httpFinished();

private:
    updateInterface();
    bool openPackage(const QString &name);
    bool startRequest(const QUrl &url, updateType kind, bool recordWhenComplete);
    void downloadEnded(bool complete, updateType kind);
    void stalled();
    void boardSilent();

    bool unpackAndVerify(Step &step);
    void finishFailed(Step &step, bool putBack);

    QNetworkAccessManager *m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QFile *m_file = nullptr;
    UpdateSoftConfiguration *m_config = nullptr;
    QString m_recordValue;
    qint64 m_startSize = 0; // local size when the running request was sent
    qint64 m_total = -1; // the whole file's size as the server gave it; -1 unknown
    bool m_headerSeen = false;
    bool m_failed = false; // the running transfer was refused or broke off
    QTimer m_silence;
    QTimer m_boardWait; // the 747 board's first report after a flash
};

#endif // UPDATEINTERFACE_H
