#include "devicelinks.h"

#include "launcherglobals.h"

#include "CmdComm/comdata.h"
#include "CmdComm/spidatathread.h"
#include "device/tempctl.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/gpioport.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPainter>

namespace Launcher {

namespace {

constexpr uchar kAskVersion = 0xA0;
constexpr uchar kFpgaVersionReg = 0x0E;
constexpr int kPowerPin = 9;
constexpr int kPowerOffPauseMs = 3000;

} // namespace

TempCtl *TempCtl::Instance()
{
    static TempCtl *const instance = new TempCtl;
    return instance;
}

TempCtl::TempCtl()
    : m_link(Comdata::Instance())
{
    Get747VersionCMD();
}

void TempCtl::Get747VersionCMD()
{
    m_link->writeCommand(kAskVersion, 0, 0);
}

QString TempCtl::versionText(const QByteArray &bytes)
{
    return ::TempCtl::versionText(bytes);
}

QString TempCtl::Get747Version() const
{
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
    SPIdataThread::ulong2array(SPIdataThread::readWord(kFpgaVersionReg), word);
    QVector<unsigned char> reply;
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
    if (!GpioPort::instance()->setPin(kPowerPin, false)) {
        qDebug() << "cannot open /dev/gpio";
        return;
    }
    repaint();
    QCoreApplication::processEvents();
    Clock::sleepMs(kPowerOffPauseMs);
    QByteArray payload;
    payload.append(char(0xB0)).append(char(0x0B)).append(char(0xBB));
    Comdata::Instance()->writeMyCom(payload);
    Command kill;
    kill.program = QStringLiteral("./Vantorial_kill.sh");
    kill.timeoutMs = -1;
    CommandRunner::run(kill);
}

void ShutDownDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap picture(m_picture);
    painter.drawPixmap(QRect(QPoint(0, 0), picture.size()), picture);
}

} // namespace Launcher
