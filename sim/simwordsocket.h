#ifndef SIMWORDSOCKET_H
#define SIMWORDSOCKET_H

#include <QByteArray>
#include <QString>
#include <QSysInfo>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/fdio.h"

#include <poll.h>

// The instrument's side of a word device (SPI, GPIO): a Unix stream socket at
// the device path under the root where every transfer is one 4-byte word.
// SPI words go most significant byte first and are answered with 4 bytes;
// GPIO arguments are little-endian and get no answer. A SimWordServer serves
// the descriptors; the socket itself takes no lock: every call but open()
// runs under the server's lock (or after the server stopped).
class SimWordSocket
{
public:
    // Returns the answer word, or nothing when the transfer has no answer.
    using Handler = std::function<std::optional<quint32>(quint32 word)>;

    SimWordSocket(const QString &devicePath, QSysInfo::Endian byteOrder);
    ~SimWordSocket();
    SimWordSocket(const SimWordSocket &) = delete;
    SimWordSocket &operator=(const SimWordSocket &) = delete;

    void setHandler(Handler handler) { m_handler = std::move(handler); }

    bool open(QString *error = nullptr);
    void close();
    bool isOpen() const { return m_listenFd >= 0; }
    QString linkPath() const; // the mapped socket path
    // Acts now on every word that has arrived: a model whose devices share
    // state takes one socket's words before it answers on another.
    void takeArrived();

private:
    friend class SimWordServer;
    struct Connection
    {
        QByteArray partial; // the start of a word that has not fully arrived
    };

    void accept();
    // Acts on what has arrived on fd, starting with taken (bytes the server
    // already received from it); true when it answered.
    bool readWords(int fd, const char *taken = nullptr, int takenSize = 0);
    void drop(int fd);

    QString m_devicePath;
    QSysInfo::Endian m_byteOrder;
    Handler m_handler;
    int m_listenFd = -1;
    std::map<int, Connection> m_connections; // by descriptor
    quint64 m_connectionsChanged = 0; // counts accepts and drops
    quint64 m_words = 0; // transfers since open, logged at close
    quint64 m_takenAt = 0; // the read during which takeArrived() last looked
};

// Serves open word sockets from a thread of its own, outside any event loop: a
// self-check makes over a hundred thousand transfers, each answered as soon as
// it arrives. Accepting, reading and every handler call run under lock, which
// the model's other entry points take too.
class SimWordServer
{
public:
    explicit SimWordServer(std::mutex &lock);
    ~SimWordServer();
    SimWordServer(const SimWordServer &) = delete;
    SimWordServer &operator=(const SimWordServer &) = delete;

    // Starts serving sockets (already open); false when the thread could not start.
    bool start(std::vector<SimWordSocket *> sockets, QString *error = nullptr);
    // Returns once the thread has ended; the caller must not hold the lock.
    void stop();

private:
    void run();
    void collect(); // the descriptors to wait on, rebuilt when connections change

    std::mutex &m_lock;
    std::vector<SimWordSocket *> m_sockets;
    std::thread m_thread;
    int m_wake = -1; // an eventfd written to stop the thread
    std::vector<pollfd> m_polled; // [0] is m_wake
    FdIo::Look m_look; // used by the server thread only
    // The connection that was answered last: its client's next word usually
    // follows within microseconds, and is received by the look that sees it.
    SimWordSocket *m_hot = nullptr;
    int m_hotFd = -1;
    FdIo::Look m_hotLook;
    std::vector<SimWordSocket *> m_owners; // the socket of each polled descriptor
    quint64 m_collectedAt = ~quint64(0); // the sum of the sockets' change counts
};

#endif // SIMWORDSOCKET_H
