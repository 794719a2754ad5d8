/*
 * Gives the launcher access to the 747 board's line, the FPGA version register over SPI, and the
 * power-off screen. boardLink() creates and opens the shared Comdata link under g_boardMutex.
 * releaseDevices() bars the line and stops its reader so a starting copy of the program has the
 * board to itself; devicesBack() lifts the bar. TempCtl asks the board for its version when it is
 * made and later reads the last report, while McuCtl reads the FPGA register when made and on
 * request. ShutDownDialog shows a picture for the current language and runs the power-off
 * sequence.
 */
#include "devicelinks.h"

#include "launcherglobals.h"

#include "CmdComm/comdata.h"
#include "CmdComm/spidatathread.h"
#include "device/tempctl.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/gpioport.h"
#include "platform/spibus.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPainter>

#include <mutex>

namespace Launcher {

namespace {

constexpr uchar kAskVersion = 0xA0;
constexpr uchar kFpgaVersionReg = 0x0E;
constexpr int kPowerPin = 9;
constexpr int kPowerOffPauseMs = 3000;
// The reader looks at the stop between two polls of 50 ms.
constexpr int kReaderStopMs = 5000;

std::mutex g_boardMutex;
bool g_boardMade = false; // Comdata::Instance() exists (under g_boardMutex)
bool g_boardBarred = false; // a copy of the program is starting (under g_boardMutex)

// The board link, opened again after a release unless a copy is starting.
Comdata *boardLink()
{
    std::lock_guard<std::mutex> lock(g_boardMutex);
    // Returns null only when the bar was set before any link was made, so a release keeps Comdata
    // from being created at all.
    if (!g_boardMade && g_boardBarred)
        return nullptr;
    g_boardMade = true;
    Comdata *link = Comdata::Instance();
    // A link made earlier is still returned while the line is barred, but it is not reopened.
    if (!link->isOpen() && !g_boardBarred)
        link->startCom();
    return link;
}

} // namespace

void releaseDevices()
{
    // The FPGA version was read once; the program owns the bus from here.
    SpiBus::instance()->close();
    std::lock_guard<std::mutex> lock(g_boardMutex);
    // The bar is set even when no link exists, so a later boardLink() returns null.
    g_boardBarred = true;
    if (!g_boardMade)
        return;
    Comdata *link = Comdata::Instance();
    link->requestInterruption();
    // Waits up to kReaderStopMs for the reader thread to finish.
    if (!link->wait(kReaderStopMs)) {
        // Closing under a running reader would pull the line from under its read.
        qWarning() << "the board line's reader did not stop: the line stays open";
        return;
    }
    link->close();
    qDebug() << "board line released";
}

void devicesBack()
{
    std::lock_guard<std::mutex> lock(g_boardMutex);
    // The next boardLink() reopens the line if it is closed.
    g_boardBarred = false;
}

TempCtl *TempCtl::Instance()
{
    static TempCtl *const instance = new TempCtl;
    return instance;
}

TempCtl::TempCtl()
    : m_link(boardLink())
{
    // The answer arrives later through the link's reader thread; Get747Version returns whatever
    // versionBytes holds at the time it is called.
    Get747VersionCMD();
}

void TempCtl::Get747VersionCMD()
{
    // Without a link (barred before first use), no request is sent.
    if (m_link)
        m_link->writeCommand(kAskVersion, 0, 0);
}

QString TempCtl::versionText(const QByteArray &bytes)
{
    // Forwards to versionText of the global-namespace TempCtl.
    return ::TempCtl::versionText(bytes);
}

QString TempCtl::Get747Version() const
{
    // Without a link the version is empty.
    if (!m_link)
        return QString();
    // A copy under the link's own lock: the reader thread rewrites it.
    const QByteArray bytes = m_link->versionBytes;
    return versionText(bytes);
}

McuCtl *McuCtl::Instance()
{
    static McuCtl *const instance = new McuCtl;
    return instance;
}

McuCtl::McuCtl()
    : m_spi(SPIdataThread::Instance())
{
    GetLastFPGAVersion();
}

QString McuCtl::GetLastFPGAVersion()
{
    unsigned char word[4];
    // Builds the read word for kFpgaVersionReg and splits it into four bytes for the transfer.
    SPIdataThread::ulong2array(SPIdataThread::readWord(kFpgaVersionReg), word);
    QVector<unsigned char> reply;
    // str is cleared first, so a failed read leaves it empty rather than keeping an older version.
    str.clear();
    if (m_spi->readMySPI(word, reply))
        str = TempCtl::versionText(
                QByteArray(reinterpret_cast<const char *>(reply.constData()), reply.size()));
    return str;
}

ShutDownDialog::ShutDownDialog(QWidget *parent)
    : QWidget(parent)
{
    ensureResources();
    setObjectName(QStringLiteral("ShutDownDialog"));
    setWindowTitle(tr("Form"));
    setWindowFlags(Qt::FramelessWindowHint);
    setGeometry(0, 0, 800, 600);
    // Language 1 gets the English picture, 2 the Russian one, and every other value the default.
    switch (GlobalVariable::slanguage) {
    case 1:
        m_picture = QStringLiteral(":/images/shutdown_english.png");
        break;
    case 2:
        m_picture = QStringLiteral(":/images/shutdown_russian.png");
        break;
    default:
        m_picture = QStringLiteral(":/images/shutdown.png");
        break;
    }
}

void ShutDownDialog::shutdown()
{
    qDebug() << "Analyzer close";
    // Driving the power pin comes first; if it fails, nothing else in the sequence runs.
    if (!GpioPort::instance()->setPin(kPowerPin, false)) {
        qDebug() << "cannot open /dev/gpio";
        return;
    }
    // The repaint and event processing put the picture on screen before the blocking sleep holds
    // the event loop.
    repaint();
    QCoreApplication::processEvents();
    Clock::sleepMs(kPowerOffPauseMs);
    QByteArray payload;
    payload.append(char(0xB0)).append(char(0x0B)).append(char(0xBB));
    // boardLink() may return null while the line is barred; then no frame is sent.
    if (Comdata *link = boardLink())
        link->writeMyCom(payload);
    Command kill;
    kill.program = QStringLiteral("./Vantorial_kill.sh");
    kill.timeoutMs = -1;
    CommandRunner::run(kill);
}

void ShutDownDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap picture(m_picture);
    // The picture is drawn unscaled at its own size from the top-left corner.
    painter.drawPixmap(QRect(QPoint(0, 0), picture.size()), picture);
}

} // namespace Launcher
