#ifndef MOSQUITTOBROKER_H
#define MOSQUITTOBROKER_H

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A mosquitto on 127.0.0.1 with a password file, and a mosquitto_sub on the
// server topic whose lines ("topic hexpayload") the tests read.
class MosquittoBroker
{
public:
    static const char *const kUser;
    static const char *const kPassword;

    ~MosquittoBroker();
    bool start();
    quint16 port() const { return m_port; }

    // Payloads seen on the server topic since the last take, oldest first.
    QList<QByteArray> takeServerMessages();
    // Waits until a server message satisfies `match`; the ones before it are kept in *before.
    bool waitForServerMessage(const std::function<bool(const QByteArray &)> &match,
                              QList<QByteArray> *before = nullptr, int timeoutMs = 20000);
    bool publish(const QString &topic, const QByteArray &payload);
    // Gives the instrument's user a new password and reloads the file; true
    // once the broker takes the new password.
    bool setInstrumentPassword(const QString &password);
    // The broker's log so far.
    QString log();

private:
    bool writePasswords(const QString &instrumentPassword);
    QStringList clientArgs() const;

    QTemporaryDir m_dir;
    quint16 m_port = 0;
    QProcess m_broker;
    QProcess m_sub;
    QByteArray m_subOut;
    QString m_log;
    QList<QByteArray> m_pending;
};

#endif // MOSQUITTOBROKER_H
