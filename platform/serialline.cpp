/*
 * Opens a serial device through Platform::path and drives it without blocking. open() sets raw
 * mode at one of the supported rates, and each other call loads the descriptor once and works on
 * that copy. The descriptor is atomic so that close() can swap it to -1 while other threads ask
 * isOpen(). close() closes only a descriptor it took out itself, so two closes never close the
 * same one.
 */
#include "serialline.h"

#include "fdio.h"
#include "platformroot.h"

#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Maps a numeric rate to its termios constant. Any other rate, such as 14400, gives false, and
// open() then fails before touching the device.
bool speedFor(int baudRate, speed_t *speed)
{
    switch (baudRate) {
    case 1200:
        *speed = B1200;
        return true;
    case 2400:
        *speed = B2400;
        return true;
    case 4800:
        *speed = B4800;
        return true;
    case 9600:
        *speed = B9600;
        return true;
    case 19200:
        *speed = B19200;
        return true;
    case 38400:
        *speed = B38400;
        return true;
    case 57600:
        *speed = B57600;
        return true;
    case 115200:
        *speed = B115200;
        return true;
    case 230400:
        *speed = B230400;
        return true;
    case 460800:
        *speed = B460800;
        return true;
    case 921600:
        *speed = B921600;
        return true;
    default:
        return false;
    }
}

} // namespace

SerialLine::SerialLine(const QString &devicePath)
    : m_devicePath(devicePath)
{ }

SerialLine::~SerialLine()
{
    close();
}

bool SerialLine::open(int baudRate)
{
    // Closing first means a failed reopen leaves the line closed rather than still at the old
    // rate.
    close();
    speed_t speed;
    if (!speedFor(baudRate, &speed))
        return false;
    const QByteArray path = QFile::encodeName(Platform::path(m_devicePath));
    // O_NOCTTY keeps the device from becoming the process's controlling terminal. O_NONBLOCK makes
    // reads and writes return at once, leaving the waiting to FdIo's poll.
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    termios tio;
    // tcgetattr fails on anything that is not a terminal, which is how a wrong device is refused
    // here.
    if (::tcgetattr(fd, &tio) != 0) {
        ::close(fd);
        return false;
    }
    cfmakeraw(&tio);
    // CLOCAL ignores the modem status lines, so the line works without carrier detect. CREAD
    // enables the receiver.
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~(CSTOPB | CRTSCTS);
    tio.c_iflag &= ~(IXOFF | IXANY);
    // With VMIN and VTIME both 0, a read returns at once with whatever is there, possibly nothing.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        ::close(fd);
        return false;
    }
    // Stored only once fully configured, so isOpen() never reports a half-set line.
    m_fd = fd;
    return true;
}

void SerialLine::close()
{
    const int fd = m_fd.exchange(-1);
    if (fd >= 0)
        ::close(fd);
}

void SerialLine::discardInput()
{
    const int fd = m_fd.load();
    if (fd >= 0)
        ::tcflush(fd, TCIFLUSH);
}

bool SerialLine::raiseModemLines()
{
    const int fd = m_fd.load();
    const int lines = TIOCM_DTR | TIOCM_RTS;
    return fd >= 0 && ::ioctl(fd, TIOCMBIS, &lines) == 0;
}

qint64 SerialLine::read(char *data, qint64 maxSize)
{
    const int fd = m_fd.load();
    if (fd < 0)
        return -1;
    // With VMIN 0 an empty line reads 0; EAGAIN says the same.
    const ssize_t n = FdIo::readRetrying(fd, data, size_t(maxSize));
    if (n >= 0)
        return n;
    return errno == EAGAIN ? 0 : -1;
}

qint64 SerialLine::write(const char *data, qint64 size, int timeoutMs)
{
    const int fd = m_fd.load();
    return fd < 0 ? -1 : FdIo::writeAll(fd, data, size, timeoutMs);
}

bool SerialLine::waitForReadable(int timeoutMs)
{
    const int fd = m_fd.load();
    return fd >= 0 && FdIo::waitFor(fd, POLLIN, timeoutMs) > 0;
}
