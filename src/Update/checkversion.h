#ifndef CHECKVERSION_H
#define CHECKVERSION_H

#include "updatetype.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches the update list from the update server into "version.xml" and
// tells whether one kind it offers is newer than what runs. The list is held
// until it has come whole, then saved through the durable write.
class checkVersion : public QObject
{
    Q_OBJECT
public:
    explicit checkVersion(QObject *parent);
    ~checkVersion() override;

    // False while a fetch runs or when the list file cannot be made.
    bool startDownload();
    bool compareXMLVersion(updateType kind);
    static bool compareSoftVersion(const QString &a, const QString &b);
    bool isBusy() const { return m_busy; }
    QUrl listUrl() const { return m_listUrl; }

signals:
    void Signals_downloadFinished();
    void Signals_findNewVersion(updateType kind, QString version);
    void Signals_AlreadyLatest();
    // The server answered the list request with an error (HTTP status):
    // it offers no list, though the network is up.
    void Signals_listRefused(int status);

private slots:
    void Slots_httpReadyRead();
    void Slots_httpFinished();

private:
    void stalled();

    QUrl m_listUrl;
    QNetworkAccessManager *m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_list; // what has come of the list being fetched
    QTimer m_silence;
    bool m_busy = false;
    bool m_stalled = false;
};

#endif // CHECKVERSION_H
