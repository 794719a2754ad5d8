/*
 * Runs the WLAN screen. It asks the WiFiConfig link to scan and shows the results as pages of five
 * painted rows in a stacked widget. On a tap it asks for a password when the network needs one,
 * then starts the connection in the link. A wait overlay and a single-shot watchdog cover each
 * scan, and stopScan() ends the scan whether the results arrive, the watchdog fires or the screen
 * is hidden. Rows are rebuilt whole on every result, so row pointers such as connectingButton are
 * dropped at that point.
 */
#include "wificonfiguredialog.h"

#include "wificonfiguredialog_p.h"
#include "wifipassworddialog.h"

#include "Client/qmqttinstance.h"
#include "data/globalvariable.h"
#include "logger.h"
#include "network/wifipasswd.h"
#include "network/wlanpasswordrule.h"
#include "platform/clock.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/tvxwifibutton.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QSignalMapper>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Scan watchdog, passed through Clock::replyTimeoutReal() before the timer is started.
constexpr int kScanWatchdogMs = 10000;
constexpr int kPerPage = 5;
} // namespace

WiFiConfigureDialog::WiFiConfigureDialog(QWidget *parent, WiFiConfig *wlan)
    : BaseStyleDialog(parent)
    , ui(new Ui::WiFiConfigureDialog)
    , buttonGroup(new QButtonGroup(this))
    , signalMapper(new QSignalMapper(this))
    , scanTimer(new QTimer(this))
    , m_wlan(wlan ? wlan : WiFiConfig::Instance())
{
    // Queued connections copy their arguments through the meta-type system, so the scan result
    // vector must be registered before its signal can arrive.
    qRegisterMetaType<QVector<WifiMessage>>("QVector<WifiMessage>");
    ui->setupUi(this);
    // The link and the cloud live in threads of their own: their signals arrive queued.
    connect(m_wlan, &WiFiConfig::Signals_WiFiTimeout, this, &WiFiConfigureDialog::Slots_WiFitimeout,
            Qt::QueuedConnection);
    connect(m_wlan, &WiFiConfig::Signals_WiFiDHCP, this, &WiFiConfigureDialog::Slots_WiFiDHCP,
            Qt::QueuedConnection);
    // A setting the supplicant cannot take whole (a name or password too
    // long) is said at once: the same words as the cellular screen's failure.
    connect(
            m_wlan, &WiFiConfig::Signals_WiFiRefused, this,
            [this] {
                // Only the row being connected is reset. The other rows were already set to not
                // connected when the connection started.
                if (connectingButton)
                    connectingButton->setConnectFlag(TVXWiFiButton::NotConnected);
                clearCloudState();
                myMessageBox box(
                        QCoreApplication::translate("Net3GConfigureDialog", "网络连接失败"), 1,
                        QString(), this);
                box.exec();
            },
            Qt::QueuedConnection);
    connect(m_wlan, &WiFiConfig::Signals_UpdateState, this, &WiFiConfigureDialog::UpdateState,
            Qt::QueuedConnection);
    // Each row's click is mapped to its index in wifiList, and ButtonClicked() receives that
    // index.
    connect(signalMapper, &QSignalMapper::mappedInt, this, &WiFiConfigureDialog::ButtonClicked);
    QMqttInstance *cloud = QMqttInstance::Instance();
    connect(cloud, &QMqttInstance::Signals_MQTT_Connected, this,
            &WiFiConfigureDialog::Slots_MQTT_Connected, Qt::QueuedConnection);
    connect(cloud, &QMqttInstance::Signals_MQTT_wifiDisconnected, this,
            &WiFiConfigureDialog::Slots_MQTT_Disconnected, Qt::QueuedConnection);
    scanTimer->setSingleShot(true);
    connect(scanTimer, &QTimer::timeout, this, &WiFiConfigureDialog::Timeout);
    connect(ui->pushButton_back, &TVXPushButton::clicked, this, &QDialog::reject);
    connect(ui->pushButton_scan, &TVXPushButton::clicked, this, &WiFiConfigureDialog::resetscan);
    connect(ui->pushButton_left, &TVXPushButton::clicked, this, &WiFiConfigureDialog::pageup);
    connect(ui->pushButton_right, &TVXPushButton::clicked, this, &WiFiConfigureDialog::pagedown);
    // The header behind the status is light: the text takes the dark blue of its top band.
    QPalette palette = ui->cloundconnect_label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x2B, 0x5C, 0x8A));
    ui->cloundconnect_label->setPalette(palette);
    InitDialog();
}

WiFiConfigureDialog::~WiFiConfigureDialog()
{
    // stopScan() first drops the overlay and the result connection. The password dialog was made
    // without a parent, so it is freed here.
    stopScan();
    delete passwordDialog;
    delete ui;
}

void WiFiConfigureDialog::InitDialog()
{
    ui->pushButton_scan->setPicName(QStringLiteral(":/images/bubutton"));
    ui->pushButton_back->setPicName(QStringLiteral(":/images/bubutton"));
    ui->pushButton_scan->setText(tr("扫    描"));
    ui->pushButton_back->setText(tr("返    回"));
    ui->pushButton_left->setPicName(QStringLiteral(":/images/leftbutton"));
    ui->pushButton_right->setPicName(QStringLiteral(":/images/rightbutton"));
    const bool chinese = GlobalVariable::slanguage == GlobalVariable::Chinese;
    const QString family = chinese ? QStringLiteral("方正兰亭,Roboto") : QStringLiteral("Roboto");
    QFont font(family, chinese ? 16 : 14);
    font.setBold(false);
    ui->pushButton_scan->setFont(font, false);
    ui->pushButton_back->setFont(font, false);
    ui->cloundconnect_label->setFont(QFont(family, 9));

    // The cloud status shows only while the global net type is 0 and the session is up. Otherwise
    // the line says there is no network.
    if (GlobalVariable::gs_nettype == 0 && cloudUp()) {
        showCloudState();
    } else {
        ui->cloundconnect_label->setText(tr("没有连接网络"));
        ui->cloundicon_label->clear();
    }
    // An empty result builds one empty page and hides the arrows, so the screen has a valid list
    // before the first scan returns.
    Slots_WiFiscanResults({});
    // The first scan starts from a zero-delay Clock callback instead of inside the constructor.
    Clock::singleShot(0, this, [this] { resetscan(); });
}

bool WiFiConfigureDialog::cloudUp() const
{
    return QMqttInstance::Instance()->isSessionUp();
}

void WiFiConfigureDialog::showCloudState()
{
    const QPixmap cloud(QStringLiteral(":/images/cloud"));
    ui->cloundicon_label->setPixmap(cloud);
    ui->cloundicon_label->setFixedSize(cloud.size());
    ui->cloundconnect_label->setText(tr("成功连接至服务器"));
}

void WiFiConfigureDialog::clearCloudState()
{
    ui->cloundconnect_label->clear();
    ui->cloundicon_label->clear();
}

QList<TVXWiFiButton *> WiFiConfigureDialog::listButtons() const
{
    QList<TVXWiFiButton *> out;
    // The cast holds because the only buttons ever added to the group are TVXWiFiButton rows.
    for (QAbstractButton *b : buttonGroup->buttons())
        out << static_cast<TVXWiFiButton *>(b);
    return out;
}

void WiFiConfigureDialog::resetscan()
{
    // Pressing scan while a scan is running reuses the existing overlay and restarts the watchdog.
    if (!waitWidget)
        waitWidget = new PleaseWaitWidget(tr("请等待"), 0);
    waitWidget->show();
    // One result connection however often the scan is pressed.
    if (!m_scanConnection)
        m_scanConnection = connect(
                m_wlan, QOverload<QVector<WifiMessage>>::of(&WiFiConfig::Signals_WiFi_scanResults),
                this, &WiFiConfigureDialog::Slots_WiFiscanResults, Qt::QueuedConnection);
    m_wlan->setScanCount(0);
    m_wlan->Scan();
    // The daemon's answer: on a sped-up clock it still has its real-time floor.
    scanTimer->start(Clock::replyTimeoutReal(kScanWatchdogMs));
}

void WiFiConfigureDialog::stopScan()
{
    // Ends a scan however it finishes. The results are disconnected so that a late answer, after
    // the watchdog or after hiding, cannot rebuild the list. The overlay is then closed and
    // forgotten.
    scanTimer->stop();
    if (m_scanConnection) {
        disconnect(m_scanConnection);
        m_scanConnection = QMetaObject::Connection();
    }
    if (waitWidget)
        waitWidget->close();
    waitWidget.clear();
}

void WiFiConfigureDialog::Timeout()
{
    qCInfo(lcNet) << "WLAN scan gave no results in time; list kept";
    stopScan();
}

void WiFiConfigureDialog::Slots_WiFiscanResults(QVector<WifiMessage> list)
{
    stopScan();
    const QString connected = GlobalVariable::gs_wificonnectname.value();
    int first = -1;
    // Finds the connected network, keeping the last match. With [A, B, C] and C connected, index 2
    // moves to the front, giving [C, A, B]. A match already at 0, or no match at all, leaves the
    // order unchanged.
    if (!connected.isEmpty()) {
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i).ssid == connected)
                first = i;
        }
    }
    if (first > 0)
        list.move(first, 0);
    wifiList = list;

    for (QAbstractButton *b : buttonGroup->buttons()) {
        // Old rows leave the group at once, so their ids are free for the new rows. The widgets
        // themselves are deleted on a later event loop turn.
        buttonGroup->removeButton(b);
        b->deleteLater();
    }
    while (QWidget *page = ui->stackedWidget->widget(0)) {
        ui->stackedWidget->removeWidget(page);
        page->deleteLater();
    }

    // Integer division always yields at least one page. Zero rows give (0 - 1) / 5 + 1 = 1 empty
    // page, 5 rows give 1 page and 7 rows give 2.
    const int pages = (wifiList.size() - 1) / kPerPage + 1;
    for (int p = 0; p < pages; ++p) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("page"));
        ui->stackedWidget->addWidget(page);
        ui->stackedWidget->setCurrentWidget(page);
        auto *layout = new QVBoxLayout(page);
        layout->setSpacing(5);
        layout->addStretch();
        for (int k = p * kPerPage; k < qMin(wifiList.size(), (p + 1) * kPerPage); ++k) {
            const WifiMessage &e = wifiList.at(k);
            // A network is secured unless its flags start with [ESS]. Flags of "[ESS]" give index
            // 0 and an open row, "[WPA2-PSK-CCMP][ESS]" gives 15 and a secured row, and flags
            // without [ESS] give -1, which is also secured.
            const bool secured = e.flags.indexOf(QLatin1String("[ESS]")) != 0;
            bool ok = false;
            // A level that is not a decimal number becomes 0, which still selects the lowest bars
            // picture.
            int level = e.level.toInt(&ok, 10);
            if (!ok)
                level = 0;
            auto *button = new TVXWiFiButton(e.ssid, secured, level, page);
            if (!e.ssid.isEmpty() && e.ssid == connected)
                button->setConnectFlag(TVXWiFiButton::Connected);
            connect(button, &QPushButton::clicked, signalMapper,
                    QOverload<>::of(&QSignalMapper::map));
            // Both the mapping and the group id are the row's global index k, not its place on the
            // page.
            signalMapper->setMapping(button, k);
            buttonGroup->addButton(button, k);
            layout->addWidget(button, 0, Qt::AlignHCenter | Qt::AlignVCenter);
        }
        layout->addStretch();
    }
    ui->stackedWidget->setCurrentIndex(0);
    // The connecting row was deleted with the old rows, so the pointer is dropped.
    connectingButton = nullptr;
    updateArrows();
    update();
}

void WiFiConfigureDialog::pageup()
{
    const int i = ui->stackedWidget->currentIndex();
    if (i > 0)
        ui->stackedWidget->setCurrentIndex(i - 1);
    updateArrows();
    update();
}

void WiFiConfigureDialog::pagedown()
{
    const int i = ui->stackedWidget->currentIndex();
    if (i < ui->stackedWidget->count() - 1)
        ui->stackedWidget->setCurrentIndex(i + 1);
    updateArrows();
    update();
}

void WiFiConfigureDialog::updateArrows()
{
    TVXPushButton *left = ui->pushButton_left;
    TVXPushButton *right = ui->pushButton_right;
    if (wifiList.size() <= kPerPage) {
        left->hide();
        right->hide();
        return;
    }
    left->show();
    right->show();
    const int i = ui->stackedWidget->currentIndex();
    // setPageArrows() is told whether the current page is the first and whether it is the last.
    setPageArrows(left, right, i == 0, i == ui->stackedWidget->count() - 1);
}

void WiFiConfigureDialog::closeEvent(QCloseEvent *event)
{
    event->accept();
}

// However the screen goes, its scan's overlay and wait go with it.
void WiFiConfigureDialog::hideEvent(QHideEvent *event)
{
    stopScan();
    BaseStyleDialog::hideEvent(event);
}

WiFiPasswordDialog *WiFiConfigureDialog::prompt(const QString &ssid, const QString &saved)
{
    // A single password dialog serves every tap. It is created on first use without a parent at a
    // fixed position, then given the tapped name and saved password each time.
    if (!passwordDialog) {
        passwordDialog = new WiFiPasswordDialog(ssid, saved, true, nullptr);
        passwordDialog->setWlanLink(m_wlan);
        passwordDialog->move(100, 207);
    }
    passwordDialog->setSSID(ssid);
    passwordDialog->setPassword(saved);
    return passwordDialog;
}

void WiFiConfigureDialog::ButtonClicked(int id)
{
    if (id < 0 || id >= wifiList.size())
        return;
    const WifiMessage entry = wifiList.at(id);
    auto *pressed = static_cast<TVXWiFiButton *>(buttonGroup->button(id));
    // A key mode of 0 skips the prompt, and the connection starts with an empty password.
    const int keyMode = m_wlan->paramsFromScanResults(entry);
    selectedSsid = entry.ssid;
    password.clear();
    hasSavedPassword = isWifiPasswdExist(selectedSsid);

    if (keyMode != 0) {
        WiFiPasswordDialog *dialog
                = prompt(selectedSsid, hasSavedPassword ? getWifiPasswd(selectedSsid) : QString());
        dialog->setKeyMode(keyMode);
        if (dialog->exec() != QDialog::Accepted) {
            // On cancel, the row is reset only when no password was saved either before the prompt
            // or since. With a saved password, the row keeps its state.
            if (!hasSavedPassword && !isWifiPasswdExist(selectedSsid) && pressed)
                pressed->setConnectFlag(TVXWiFiButton::NotConnected);
            return;
        }
        password = dialog->GetPassword();
        // Checked by the network's own rule before the link is given it.
        if (!wlanPasswordFits(keyMode, password)) {
            myMessageBox box(tr("密码错误!请重新连接!"), 1, QString(), this);
            box.exec();
            return;
        }
    }

    clearCloudState();
    // All rows are reset first, so at most one row shows connecting.
    for (TVXWiFiButton *b : listButtons())
        b->setConnectFlag(TVXWiFiButton::NotConnected);
    GlobalVariable::gs_netstate = 5;
    connectingButton = pressed;
    if (connectingButton)
        connectingButton->setConnectFlag(TVXWiFiButton::Connecting);
    m_wlan->setconnect(entry, password, false);
    WiFiConfig *link = m_wlan;
    // The entry and password are handed over here. The connect itself runs from a one-millisecond
    // Clock callback with the link as context, not from this slot.
    Clock::singleShot(1, link, [link] { link->ConnectToWifi(); });
}

void WiFiConfigureDialog::Slots_WiFiDHCP()
{
    if (connectingButton)
        connectingButton->setConnectFlag(TVXWiFiButton::Connected);
    // Rebuilding from a copy of the list moves the connected name to the top and marks the new row
    // by that name. The row marked just above is among those the rebuild deletes, and the rebuild
    // also ends any running scan.
    Slots_WiFiscanResults(QVector<WifiMessage>(wifiList));
}

void WiFiConfigureDialog::Slots_WiFitimeout()
{
    if (connectingButton)
        connectingButton->setConnectFlag(TVXWiFiButton::NotConnected);
    clearCloudState();
}

void WiFiConfigureDialog::Slots_MQTT_Connected()
{
    // Unlike UpdateState(), this checks the net type and the session before showing the cloud
    // state.
    if (GlobalVariable::gs_nettype == 0 && cloudUp())
        showCloudState();
}

void WiFiConfigureDialog::UpdateState()
{
    showCloudState();
}

void WiFiConfigureDialog::Slots_MQTT_Disconnected()
{
    ui->cloundicon_label->setPixmap(QPixmap());
    ui->cloundconnect_label->setText(tr("已断开网络连接"));
    const QString connected = GlobalVariable::gs_wificonnectname.value();
    // Only rows whose name matches the connected one are reset; each row's group id is its index
    // into wifiList.
    for (TVXWiFiButton *b : listButtons()) {
        const int id = buttonGroup->id(b);
        if (id >= 0 && id < wifiList.size() && wifiList.at(id).ssid == connected)
            b->setConnectFlag(TVXWiFiButton::NotConnected);
    }
}
