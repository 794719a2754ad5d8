/*
 * Plays the instrument's end of a serial link on a pseudo-terminal. open() creates the master,
 * holds the slave open in raw mode and links the slave's name at the mapped device path, where the
 * program opens it like hardware. Bytes the program writes arrive on the master and leave through
 * received(). write() queues bytes that flushPending() pushes into the master as the pty takes
 * them. close() undoes this and drops what is still queued.
 */
#include "simserialport.h"

#include "platform/fdio.h"
#include "platform/platformroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

SimSerialPort::SimSerialPort(const QString &devicePath, QObject *parent)
    : QObject(parent)
    , m_devicePath(devicePath)
{ }

SimSerialPort::~SimSerialPort()
{
    close();
}

QString SimSerialPort::linkPath() const
{
    return Platform::path(m_devicePath);
}

bool SimSerialPort::open(QString *error)
{
    if (isOpen())
        return true;
    // Builds the message from errno, so it has to run before any close() below can change errno;
    // it always returns false.
    auto fail = [error](const QString &what) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(strerror(errno)));
        return false;
    };
    // Non-blocking, so the read and write loops stop when the pty is empty or full instead of
    // blocking the event loop.
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    char name[128];
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0
        || ptsname_r(master, name, sizeof name) != 0) {
        const bool ok = fail(QStringLiteral("pty"));
        if (master >= 0)
            ::close(master);
        return ok;
    }
    const QString slave = QString::fromLocal8Bit(name);
    // Without a slave held open the master reads EIO each time the program
    // closes the port, and the notifier would spin.
    const int keeper = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (keeper < 0) {
        const bool ok = fail(slave);
        ::close(master);
        return ok;
    }
    // Raw on both sides: the link carries binary frames.
    termios t;
    if (tcgetattr(keeper, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(keeper, TCSANOW, &t);
    }
    const QString link = linkPath();
    QDir().mkpath(QFileInfo(link).absolutePath());
    // QFile::link fails when the link name already exists, so a leftover link is removed first.
    QFile::remove(link);
    if (!QFile::link(slave, link)) {
        if (error)
            *error = QStringLiteral("cannot link %1 to %2").arg(link, slave);
        ::close(keeper);
        ::close(master);
        return false;
    }
    m_master = master;
    m_slaveKeeper = keeper;
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SimSerialPort::readMaster);
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    // Enabled only while bytes are queued; on a writable master it would otherwise fire
    // continuously.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &SimSerialPort::flushPending);
    return true;
}

void SimSerialPort::close()
{
    if (!isOpen())
        return;
    // The notifiers go before the descriptor they watch is closed.
    delete m_notifier;
    m_notifier = nullptr;
    delete m_writeNotifier;
    m_writeNotifier = nullptr;
    m_pending.clear();
    QFile::remove(linkPath());
    ::close(m_master);
    if (m_slaveKeeper >= 0)
        ::close(m_slaveKeeper);
    m_master = -1;
    m_slaveKeeper = -1;
}

qint64 SimSerialPort::write(const QByteArray &data)
{
    if (!isOpen())
        return -1;
    m_pending.append(data);
    flushPending();
    // Reports the whole size even when part of it is still queued.
    return data.size();
}

void SimSerialPort::flushPending()
{
    // The pty holds only a few kilobytes; what the program has not read yet
    // waits here instead of stalling the whole instrument.
    while (!m_pending.isEmpty()) {
        const ssize_t n = FdIo::retry(
                [&] { return ::write(m_master, m_pending.constData(), size_t(m_pending.size())); });
        // A zero or failed write, a full pty included, ends this pass; the write notifier resumes
        // it.
        if (n <= 0)
            break;
        m_pending.remove(0, int(n));
    }
    m_writeNotifier->setEnabled(!m_pending.isEmpty());
}

void SimSerialPort::readMaster()
{
    char buf[4096];
    QByteArray got;
    for (;;) {
        // Drains everything available in one activation, until the read has nothing more or fails.
        const ssize_t n = FdIo::readRetrying(m_master, buf, sizeof buf);
        if (n <= 0)
            break;
        got.append(buf, int(n));
    }
    if (!got.isEmpty())
        emit received(got);
}
