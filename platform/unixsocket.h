#ifndef UNIXSOCKET_H
#define UNIXSOCKET_H

#include <QString>

#include <mutex>

struct sockaddr_un;

// The host builds' side of the simulator's device sockets: Unix sockets whose
// files lie at a device path under the root.
namespace UnixSocket {

// The address of a socket file at a mapped path; false when the path does not fit.
bool address(const QString &mappedPath, sockaddr_un *addr);

} // namespace UnixSocket

// A stream connection to the simulator at a device path, opened on demand and
// opened again when the simulator was restarted (or the root moved). One
// exchange at a time.
class UnixStreamClient
{
public:
    explicit UnixStreamClient(const QString &devicePath);
    ~UnixStreamClient();

    // Sends out whole, then reads exactly inSize bytes (none when inSize is 0).
    // False when the simulator is not there, left, or does not answer in time;
    // the connection is then dropped and the next exchange connects afresh.
    bool exchange(const char *out, int outSize, char *in, int inSize);
    // Connects now if not connected; false when the simulator is not there.
    bool connect();
    // Drops the connection; the next exchange connects afresh.
    void close();

private:
    bool ensureConnected();
    void disconnect();

    const QString m_devicePath;
    std::mutex m_mutex;
    QString m_connectedRoot; // the root the connection was made under
    int m_fd = -1;
};

#endif // UNIXSOCKET_H
