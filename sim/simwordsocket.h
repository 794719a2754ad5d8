#ifndef SIMWORDSOCKET_H
#define SIMWORDSOCKET_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QSysInfo>

#include <functional>
#include <map>
#include <optional>

class QSocketNotifier;

// The instrument's side of a word device (SPI, GPIO): a Unix stream socket at
// the device path under the root where every transfer is one 4-byte word.
// SPI words go most significant byte first and are answered with 4 bytes;
// GPIO arguments are little-endian and get no answer. The descriptors are
// served directly from the owner's event loop (one read and one write per
// batch of words): a self-check makes over a hundred thousand transfers.
class SimWordSocket : public QObject
{
    Q_OBJECT
public:
    // Returns the answer word, or nothing when the transfer has no answer.
    using Handler = std::function<std::optional<quint32>(quint32 word)>;

    SimWordSocket(const QString &devicePath, QSysInfo::Endian byteOrder, QObject *parent = nullptr);
    ~SimWordSocket() override;

    void setHandler(Handler handler) { m_handler = std::move(handler); }

    bool open(QString *error = nullptr);
    void close();
    bool isOpen() const { return m_listenFd >= 0; }
    QString linkPath() const; // the mapped socket path
    // Acts now on every word that has arrived: a model whose devices share
    // state takes one socket's words before it answers on another.
    void takeArrived();

private:
    struct Connection
    {
        QSocketNotifier *notifier = nullptr;
        QByteArray partial; // the start of a word that has not fully arrived
    };

    void accept();
    void readWords(int fd);
    void drop(int fd);

    QString m_devicePath;
    QSysInfo::Endian m_byteOrder;
    Handler m_handler;
    int m_listenFd = -1;
    QSocketNotifier *m_listenNotifier = nullptr;
    std::map<int, Connection> m_connections; // by descriptor
    quint64 m_words = 0; // transfers since open, logged at close
};

#endif // SIMWORDSOCKET_H
