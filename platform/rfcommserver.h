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
    WaitResult read(QByteArray *chunk, int maxSize, int timeoutMs);

    // All bytes to the client; -1 without writing when no client is connected.
    qint64 write(const QByteArray &data);

    bool hasClient() const;
    // The client's address, "XX:XX:XX:XX:XX:XX" most significant first.
    QString peerAddress() const;

    void closeClient();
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
