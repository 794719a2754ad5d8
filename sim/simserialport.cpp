#include "simserialport.h"

#include "platformroot.h"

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
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        if (error)
            *error = QStringLiteral("pty: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        if (master >= 0)
            ::close(master);
        return false;
    }
    const QString slave = QString::fromLocal8Bit(ptsname(master));
    // Raw on both sides: the link carries binary frames.
    const int keeper = ::open(slave.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (keeper >= 0) {
        termios t;
        if (tcgetattr(keeper, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(keeper, TCSANOW, &t);
        }
    }
    const QString link = linkPath();
    QDir().mkpath(QFileInfo(link).absolutePath());
    QFile::remove(link);
    if (!QFile::link(slave, link)) {
        if (error)
            *error = QStringLiteral("cannot link %1 to %2").arg(link, slave);
        if (keeper >= 0)
            ::close(keeper);
        ::close(master);
        return false;
    }
    m_master = master;
    m_slaveKeeper = keeper;
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SimSerialPort::readMaster);
    return true;
}

void SimSerialPort::close()
{
    if (!isOpen())
        return;
    delete m_notifier;
    m_notifier = nullptr;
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
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(m_master, data.constData() + done, size_t(data.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN) {
                usleep(1000);
                continue;
            }
            return done > 0 ? done : -1;
        }
        done += n;
    }
    return done;
}

void SimSerialPort::readMaster()
{
    char buf[4096];
    QByteArray got;
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n > 0) {
            got.append(buf, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    if (!got.isEmpty())
        emit received(got);
}
