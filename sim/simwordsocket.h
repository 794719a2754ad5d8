#ifndef SIMWORDSOCKET_H
#define SIMWORDSOCKET_H

#include <QHash>
#include <QObject>
#include <QString>
#include <QSysInfo>

#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

// The instrument's side of a word device (SPI, GPIO): a Unix stream socket at
// the device path under the root where every transfer is one 4-byte word.
// SPI words go most significant byte first and are answered with 4 bytes;
// GPIO arguments are little-endian and get no answer.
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
    bool isOpen() const;
    QString linkPath() const; // the mapped socket path

private:
    void accept();
    void readWords(QLocalSocket *socket);

    QString m_devicePath;
    QSysInfo::Endian m_byteOrder;
    Handler m_handler;
    QLocalServer *m_server = nullptr;
    QHash<QLocalSocket *, QByteArray> m_pending; // partial words per connection
};

#endif // SIMWORDSOCKET_H
