#include "simwordsocket.h"

#include "platform/fdio.h"
#include "platform/platformroot.h"
#include "platform/unixsocket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QtDebug>
#include <QtEndian>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
constexpr int kReadChunk = 4096; // a multiple of the word size
constexpr int kWriteTimeoutMs = 1000;
} // namespace

SimWordSocket::SimWordSocket(const QString &devicePath, QSysInfo::Endian byteOrder, QObject *parent)
    : QObject(parent)
    , m_devicePath(devicePath)
    , m_byteOrder(byteOrder)
{ }

SimWordSocket::~SimWordSocket()
{
    close();
}

QString SimWordSocket::linkPath() const
{
    return Platform::path(m_devicePath);
}

bool SimWordSocket::open(QString *error)
{
    if (isOpen())
        return true;
    const QString path = linkPath();
    const auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, why);
        if (m_listenFd >= 0)
            ::close(m_listenFd);
        m_listenFd = -1;
        return false;
    };
    QDir().mkpath(QFileInfo(path).absolutePath());
    sockaddr_un addr;
    if (!UnixSocket::address(path, &addr))
        return fail(QStringLiteral("path too long for a socket"));
    QFile::remove(path); // a stale socket from a run that died
    m_listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_listenFd < 0)
        return fail(QString::fromLocal8Bit(strerror(errno)));
    if (::bind(m_listenFd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0
        || ::listen(m_listenFd, 16) != 0)
        return fail(QString::fromLocal8Bit(strerror(errno)));
    m_listenNotifier = new QSocketNotifier(m_listenFd, QSocketNotifier::Read, this);
    connect(m_listenNotifier, &QSocketNotifier::activated, this, &SimWordSocket::accept);
    return true;
}

void SimWordSocket::close()
{
    if (!isOpen())
        return;
    while (!m_connections.empty())
        drop(m_connections.begin()->first);
    // Deleted later: close() may run inside the notifier's own signal.
    m_listenNotifier->setEnabled(false);
    m_listenNotifier->deleteLater();
    m_listenNotifier = nullptr;
    ::close(m_listenFd);
    m_listenFd = -1;
    QFile::remove(linkPath());
    if (m_words > 0)
        qInfo("%s: %llu words", qPrintable(m_devicePath), static_cast<unsigned long long>(m_words));
    m_words = 0;
}

void SimWordSocket::accept()
{
    for (;;) {
        const int fd = FdIo::retry([&] {
            return ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        });
        if (fd < 0)
            return;
        Connection &c = m_connections[fd];
        c.notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(c.notifier, &QSocketNotifier::activated, this, [this, fd] { readWords(fd); });
    }
}

void SimWordSocket::drop(int fd)
{
    const auto it = m_connections.find(fd);
    if (it == m_connections.end())
        return;
    it->second.notifier->setEnabled(false);
    it->second.notifier->deleteLater();
    ::close(fd);
    m_connections.erase(it);
}

void SimWordSocket::takeArrived()
{
    std::vector<int> fds;
    for (const auto &c : m_connections)
        fds.push_back(c.first);
    for (int fd : fds)
        readWords(fd);
}

void SimWordSocket::readWords(int fd)
{
    // Everything sent so far is taken now, as a device would have.
    for (;;) {
        auto it = m_connections.find(fd);
        if (it == m_connections.end())
            return;
        char in[kReadChunk + 4];
        const int carried = it->second.partial.size();
        memcpy(in, it->second.partial.constData(), size_t(carried));
        it->second.partial.clear();
        const ssize_t n = FdIo::readRetrying(fd, in + carried, kReadChunk);
        if (n == 0 || (n < 0 && errno != EAGAIN)) {
            drop(fd); // the program closed its end
            return;
        }
        const int size = carried + int(n > 0 ? n : 0);
        char out[kReadChunk + 4];
        int answered = 0;
        int at = 0;
        for (; size - at >= 4; at += 4) {
            ++m_words;
            const uchar *p = reinterpret_cast<const uchar *>(in + at);
            const quint32 word = m_byteOrder == QSysInfo::BigEndian ? qFromBigEndian<quint32>(p)
                                                                    : qFromLittleEndian<quint32>(p);
            const std::optional<quint32> answer = m_handler ? m_handler(word) : std::nullopt;
            if (m_connections.find(fd) == m_connections.end())
                return; // the handler closed the device
            if (!answer.has_value())
                continue;
            const quint32 value = answer.value_or(0);
            uchar *o = reinterpret_cast<uchar *>(out + answered);
            if (m_byteOrder == QSysInfo::BigEndian)
                qToBigEndian(value, o);
            else
                qToLittleEndian(value, o);
            answered += 4;
        }
        if (at < size)
            m_connections[fd].partial = QByteArray(in + at, size - at);
        if (answered > 0 && FdIo::writeAll(fd, out, answered, kWriteTimeoutMs) != answered) {
            drop(fd);
            return;
        }
        if (n < kReadChunk)
            return; // drained
    }
}
