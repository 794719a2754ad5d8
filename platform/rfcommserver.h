#ifndef RFCOMMSERVER_H
#define RFCOMMSERVER_H

#include <QByteArray>
#include <QString>

#include <mutex>

// A Bluetooth RFCOMM server that serves one client at a time. The device
// build listens on an RFCOMM channel of any local adapter; the host build
// listens on a Unix stream socket at /run/rfcomm<channel> under the root,
// where a simulated phone connects.
// listen, waitForClient, read, closeClient and close belong to one thread
// (the server's); write may come from any thread and never overlaps a close.
// The client's socket does not block: a write waits for a client that does
// not read only as long as it is told.
class RfcommServer
{
public:
    enum ListenResult { Listening, CreateFailed, BindFailed, ListenFailed };
    enum WaitResult {
        Ready, // a client was accepted / bytes were read
        Timeout, // nothing happened within the time
        WaitFailed, // waiting on the socket failed
        Failed // accepting failed / the client left or its read failed (it is closed)
    };

    RfcommServer() = default;
    ~RfcommServer();
    RfcommServer(const RfcommServer &) = delete;
    RfcommServer &operator=(const RfcommServer &) = delete;

    // Listens with a backlog of one: a second client waits until the first leaves.
    ListenResult listen(int channel);
    bool isListening() const { return m_server >= 0; }

    // Times are instrument milliseconds; 0 only looks.
    WaitResult waitForClient(int timeoutMs);
    // wakeFd: readable when the caller has more to do (the wait then ends
    // as a Timeout; the caller empties it).
    WaitResult read(QByteArray *chunk, int maxSize, int timeoutMs, int wakeFd = -1);

    // All bytes to the client, waiting at most timeoutMs (instrument time)
    // while it takes none; the bytes written, or -1 when no client is
    // connected or the write failed.
    qint64 write(const QByteArray &data, int timeoutMs);

    bool hasClient() const;
    // The client's address, "XX:XX:XX:XX:XX:XX" most significant first.
    QString peerAddress() const;

    void closeClient();

#ifndef VK7_DEVICE
    // Simulation only: accepting fails with errnoValue (0: works again), and
    // how many accepts were tried, so that a kernel refusing clients can be shown.
    static void failAccepts(int errnoValue);
    static int acceptsTried();
#endif
    void close(); // the client and the server

private:
    WaitResult waitReadable(int fd, int timeoutMs) const;

    int m_server = -1;
    QString m_serverPath; // host: the socket file to remove again
    mutable std::mutex m_clientMutex; // guards m_client and m_peer
    int m_client = -1;
    QString m_peer;
};

#endif // RFCOMMSERVER_H
