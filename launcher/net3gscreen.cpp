/*
 * Shows the cellular connection screen of the recovery shell. Pressing connect puts up a busy
 * overlay, asks the shared link to dial and starts a 30-second timer. The wait ends with the
 * cloud's connected signal, the link's not-connected signal or the timer, each of which switches
 * the keys and the status text. Once the cloud is reached, the recovery key starts a
 * DownloadRestore, whose failures show a one-key message box. Opening the screen while the WLAN is
 * up drops the WLAN first.
 */
#include "net3gscreen.h"

#include "cloudlink.h"
#include "launcherglobals.h"
#include "launcherwidgets.h"
#include "net3glink.h"
#include "updatesoft.h"
#include "wifilink.h"

#include "platform/clock.h"
#include "platform/commandrunner.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

namespace Launcher {

namespace {

// How long the screen waits for any outcome after connect is pressed.
constexpr int kTimeoutMs = 30000;

TVXPushButton *makeKey(QWidget *parent, const char *name, const QPoint &at, const QString &picture,
                       const QString &text)
{
    auto *key = new TVXPushButton(parent);
    key->setObjectName(QLatin1String(name));
    key->setPicName(picture);
    // The geometry comes from the picture's size; the keys use the key font of the current
    // language.
    key->setGeometry(QRect(at, QImage(picture).size()));
    key->setText(text);
    key->setFont(screenFont(16, true));
    return key;
}

} // namespace

Net3GConfigureDialog::Net3GConfigureDialog(QWidget *parent)
    : QDialog(parent)
{
    ensureResources();
    setObjectName(QStringLiteral("Net3GConfigureDialog"));
    setGeometry(0, 0, 800, 600);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    setStyleSheet(QStringLiteral(
            "QDialog#Net3GConfigureDialog{background-image: url(:/images/background.png);}"));
    const QString button = QStringLiteral(":/images/button");
    const QString menu = QStringLiteral(":/images/menu");
    // Connect and disconnect share one place; the code keeps only one of them visible.
    pushbutton_connect
            = makeKey(this, "pushbutton_connect", QPoint(287, 300), button, tr("连    接"));
    pushbutton_disconnect
            = makeKey(this, "pushbutton_disconnect", QPoint(287, 300), button, tr("断    开"));
    pushButton_back = makeKey(this, "pushButton_back", QPoint(4, 8), menu, tr("返    回"));
    pushButton_recovery
            = makeKey(this, "pushButton_recovery", QPoint(601, 8), menu, tr("恢    复"));
    cloundicon_label = new QLabel(this);
    cloundicon_label->setObjectName(QStringLiteral("cloundicon_label"));
    cloundicon_label->setGeometry(544, 95, 41, 20);
    cloundconnect_label = new QLabel(this);
    cloundconnect_label->setObjectName(QStringLiteral("cloundconnect_label"));
    cloundconnect_label->setGeometry(585, 95, 205, 20);
    cloundconnect_label->setFont(QFont(QStringLiteral("宋体"), 9));
    QFont small(QStringLiteral("Calibri"), 12);
    small.setBold(true);
    label_signal = new QLabel(this);
    label_signal->setObjectName(QStringLiteral("label_signal"));
    label_signal->setGeometry(20, 560, 40, 40); // inside the screen
    label_signal->setFont(small);
    label_state = new QLabel(this);
    label_state->setObjectName(QStringLiteral("label_state"));
    label_state->setGeometry(760, 560, 40, 40);
    label_state->setFont(small);
    connect(pushbutton_connect, &TVXPushButton::clicked, this,
            &Net3GConfigureDialog::net3G_connect);
    connect(pushbutton_disconnect, &TVXPushButton::clicked, this,
            &Net3GConfigureDialog::net3G_disconnect);
    connect(pushButton_back, &TVXPushButton::clicked, this, &QDialog::accept);
    connect(pushButton_recovery, &TVXPushButton::clicked, this, &Net3GConfigureDialog::recovery);
    setBlankCursor(this);

    QMqttInstance *cloud = QMqttInstance::Instance();
    // With cellular up and the cloud logged in, the screen opens connected, showing disconnect and
    // recovery; otherwise it shows only connect.
    if (GlobalVariable::gs_netstate == 2 && cloud->isLoggedIn()) {
        pushbutton_connect->hide();
        showCloud(true);
    } else {
        pushbutton_disconnect->hide();
        pushButton_recovery->hide();
        cloundconnect_label->setText(tr("没有连接网络"));
    }
    m_restore = new DownloadRestore(this);
    connect(m_restore, &DownloadRestore::downloadFailed, this,
            &Net3GConfigureDialog::DownloadError);
    connect(m_restore, &DownloadRestore::restoreFailed, this, &Net3GConfigureDialog::RestoreError);
    // Queued: the cloud object lives in the link's thread, and the slot touches widgets.
    connect(cloud, &QMqttInstance::Signals_MQTT_Connected, this,
            &Net3GConfigureDialog::Slots_MQTT_Connected, Qt::QueuedConnection);
    connect(Net3GConfigThread::Instance(), &Net3GConfigThread::Signals_3gNotConnected, this,
            &Net3GConfigureDialog::Slots_net3GNotConnected);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, &Net3GConfigureDialog::Slots_Timeout);
    if (GlobalVariable::gs_netstate == 1) {
        // The WLAN gives way: its networks and its default route go.
        WiFiConfig::Instance()->removeNetwork(QStringLiteral("all"));
        GlobalVariable::gs_netstate = 0;
        // Blocks for up to 30 s while route runs.
        CommandRunner::run(QStringLiteral("route"),
                           {QStringLiteral("del"), QStringLiteral("default")}, 30000);
    }
}

Net3GConfigureDialog::~Net3GConfigureDialog()
{
    // The cloud and link singletons outlive the dialog, so their connections to it are cut here.
    QMqttInstance::Instance()->disconnect(this);
    Net3GConfigThread::Instance()->disconnect(this);
    closeBusy();
}

void Net3GConfigureDialog::showCloud(bool reached)
{
    if (reached) {
        const QPixmap picture(QStringLiteral(":/images/cloud"));
        cloundicon_label->setPixmap(picture);
        cloundicon_label->resize(picture.size());
        cloundconnect_label->setText(tr("成功连接至服务器"));
        pushButton_recovery->show();
    } else {
        cloundicon_label->clear();
    }
}

void Net3GConfigureDialog::closeBusy()
{
    if (m_busy) {
        m_busy->close();
        delete m_busy;
    }
}

void Net3GConfigureDialog::net3G_connect()
{
    m_busy = new PleaseWaitWidget(tr("请等待"), this);
    m_busy->show();
    cloundconnect_label->clear();
    cloundicon_label->clear();
    // Back and recovery stay hidden until an outcome, so the screen cannot be left in the middle
    // of a connect.
    pushButton_back->hide();
    pushButton_recovery->hide();
    // Lets the overlay paint before ConnectTo3G, which may block for up to 30 s while an earlier
    // pppd is ended.
    QCoreApplication::processEvents();
    Net3GConfigThread::Instance()->ConnectTo3G();
    // Started after ConnectTo3G; a failure reported later stops it.
    Clock::startTimer(&m_timeout, kTimeoutMs);
}

void Net3GConfigureDialog::net3G_disconnect()
{
    Net3GConfigThread::Instance()->DisconnectTo3G();
    pushbutton_connect->show();
    pushbutton_disconnect->hide();
    showCloud(false);
    pushButton_back->show();
    cloundconnect_label->setText(tr("已断开网络连接"));
    pushButton_recovery->hide();
    // Set here because the link's DisconnectTo3G leaves gs_netstate as it is.
    GlobalVariable::gs_netstate = 0;
}

void Net3GConfigureDialog::Slots_MQTT_Connected()
{
    // Success here is the cloud connecting, not pppd reporting a link.
    closeBusy();
    pushbutton_connect->hide();
    pushbutton_disconnect->show();
    showCloud(true);
    pushButton_back->show();
    m_timeout.stop();
}

void Net3GConfigureDialog::Slots_net3GNotConnected()
{
    closeBusy();
    pushbutton_connect->show();
    pushbutton_disconnect->hide();
    showCloud(false);
    pushButton_back->show();
    cloundconnect_label->setText(tr("网络连接失败"));
    pushButton_recovery->hide();
    m_timeout.stop();
}

void Net3GConfigureDialog::Slots_Timeout()
{
    // Shows the same screen as a failed dial and also records no network.
    Slots_net3GNotConnected();
    GlobalVariable::gs_netstate = 0;
}

void Net3GConfigureDialog::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->pos();
    // Hidden corner: a tap with x from 1 to 49 and y from 551 to 599 shows the link's signal level
    // (-3 until a "+CSQ" report) and its state code (0 until an outcome).
    if (p.x() > 0 && p.x() < 50 && p.y() > 550 && p.y() < 600) {
        Net3GConfigThread *link = Net3GConfigThread::Instance();
        label_signal->setText(QString::number(link->signalLevel()));
        label_state->setText(QString::number(link->stateCode()));
    }
}

void Net3GConfigureDialog::recovery()
{
    m_restore->start();
}

void Net3GConfigureDialog::DownloadError()
{
    // A failed download also clears the cloud text and icon, while a failed restore leaves them;
    // exec() blocks until the one key is pressed.
    cloundconnect_label->clear();
    cloundicon_label->clear();
    myMessageBox box(tr("恢复失败!"), 1, QString());
    box.exec();
}

void Net3GConfigureDialog::RestoreError()
{
    myMessageBox box(tr("恢复失败!"), 1, QString());
    box.exec();
}

} // namespace Launcher
