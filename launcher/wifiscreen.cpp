/*
 * Runs the launcher's WLAN restore screen. Construction drops a cellular link, starts the link's
 * poll thread and queues a scan; each scan result rebuilds the list as pages of five row buttons.
 * A row press removes configured networks, takes a stored or prompted password, checks it, adds
 * the network and arms an 80-second timeout. The link's connected signal starts udhcpc; a zero
 * exit saves the password, marks the row connected and keeps retrying the cloud link for thirty
 * seconds. The cloud's connected signal shows the restore key, which hands the download and
 * restart to DownloadRestore.
 */
#include "wifiscreen.h"

#include "cloudlink.h"
#include "keyboards.h"
#include "launcherglobals.h"
#include "launcherwidgets.h"
#include "net3glink.h"
#include "updatesoft.h"

#include "logger.h"
#include "network/wifipasswd.h"
#include "network/wlanpasswordrule.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalMapper>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Launcher {

namespace {

// Rows per stacked page; eleven networks give (11 - 1) / 5 + 1 = 3 pages.
constexpr int kPerPage = 5;
// Spans association, DHCP and the cloud link; it is stopped when the cloud connects or DHCP fails.
constexpr int kConnectTimeoutMs = 80000;
// Delay before each cloud attempt, the first one included.
constexpr int kCloudRetryMs = 5000;
// While this window lasts, each failed cloud attempt schedules another; after it, failures end the
// retries.
constexpr int kCloudWindowMs = 30000;
// How long an earlier udhcpc is given to end after being terminated before a new one is started.
constexpr int kDhcpEndWaitMs = 30000;

TVXWiFiButton::Style launcherRowStyle()
{
    TVXWiFiButton::Style s;
    // The launcher's own row: five of them and their spacing fit a page.
    s.rowPicture = QStringLiteral(":/images/wifi_row");
    s.pressedRowPicture = QStringLiteral(":/images/wifi_row_pressed");
    // Language 0 takes the Chinese face for the state text; other languages the light font.
    s.stateFont = GlobalVariable::slanguage == 0 ? chineseFont(15) : lightFont(15);
    s.ssidFont = lightFont(16);
    s.stateBaseline = 47;
    s.ssidAt = QPoint(55, 47);
    // Captured by value: a row keeps the language in force when its style was built.
    const int language = GlobalVariable::slanguage;
    s.stateTextX = [language](TVXWiFiButton::ConnectState state) {
        return TVXWiFiButton::stateTextXFor(language, state);
    };
    s.pressedTextColour = Qt::white;
    s.signalAt = QPoint(709, 27);
    s.lockRect = QRect(738, 39, 0, 0);
    return s;
}

TVXPushButton *makeKey(QWidget *parent, const char *name, const QPoint &at, const QString &picture,
                       const QString &text)
{
    auto *key = new TVXPushButton(parent);
    key->setObjectName(QLatin1String(name));
    key->setPicName(picture);
    // The key is sized to its picture, so the picture sets the key's press area.
    key->setGeometry(QRect(at, QImage(picture).size()));
    key->setText(text);
    key->setFont(screenFont(16, true));
    return key;
}

void showMessage(const QString &text)
{
    // Modal: returns only after the box is dismissed.
    myMessageBox box(text, 1, QString());
    box.exec();
}

} // namespace

// ---------------------------------------------------------------------------

TVXWiFiButton::TVXWiFiButton(QString ssid, bool secured, int level, QWidget *parent)
    : ::TVXWiFiButton(std::move(ssid), secured, level, launcherRowStyle(), parent)
{ }

int TVXWiFiButton::stateTextXFor(int language, ConnectState state)
{
    // Worked: language 0 gives 635 when connecting or connected and 660 otherwise; language 1
    // gives 635 connecting, 600 connected, 660 not connected; any other language gives 590 in
    // every state.
    const int x = language == 0 || language == 1 ? 660 : 590;
    if (language == 0 && state != NotConnected)
        return x - 25;
    if (language == 1)
        return x - (state == Connecting ? 25 : state == Connected ? 60 : 0);
    return x;
}

QString TVXWiFiButton::stateText() const
{
    switch (connectFlagValue()) {
    case Connected:
        return tr("已连接");
    case Connecting:
        return tr("请等待");
    case NotConnected:
        break;
    }
    // NotConnected falls through to the security label.
    return isSecured() ? tr("安全") : tr("开放");
}

// ---------------------------------------------------------------------------

WiFiPasswordDialog::WiFiPasswordDialog(QString ssid, bool secured, QDialog *parent)
    : QDialog(parent)
    , m_ssid(std::move(ssid))
    , m_secured(secured)
{
    ensureResources();
    setObjectName(QStringLiteral("WiFiPasswordDialog"));
    resize(800, 600);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    setStyleSheet(QStringLiteral(
            "QDialog#WiFiPasswordDialog{background-image: url(:/images/background.png);}"));
    const QString menu = QStringLiteral(":/images/menu");
    pushButton_cancel = makeKey(this, "pushButton_cancel", QPoint(4, 8), menu, tr("取    消"));
    pushButton_connect = makeKey(this, "pushButton_connect", QPoint(601, 8), menu, tr("连    接"));
    const QFont font = screenFont(16, false);
    pushButton_cancel->setFont(font);
    pushButton_connect->setFont(font);
    connect(pushButton_cancel, &TVXPushButton::clicked, this, [this] { done(0); });
    connect(pushButton_connect, &TVXPushButton::clicked, this, [this] { done(1); });
    password_lienedit = new QLineEdit(this);
    password_lienedit->setObjectName(QStringLiteral("password_lienedit"));
    password_lienedit->setGeometry(48, 314, 302, 44);
    password_lienedit->setFont(font);
    password_lienedit->hide();
    // Only a secured prompt shows the field and gets the input method; the method's commits
    // replace the field's whole text.
    if (m_secured) {
        auto *im = new TavrinIM;
        im->setParent(this);
        if (GlobalVariable::slanguage == 0)
            im->changeInputMethod();
        InputContext::setInputContext(password_lienedit, im);
        connect(im, &TavrinIM::setCommitString, password_lienedit, &QLineEdit::setText);
        // The filter on the field refreshes the connect key on every event the field gets, typing
        // included.
        password_lienedit->installEventFilter(this);
        password_lienedit->show();
        setFocusProxy(password_lienedit);
        setFocus();
    }
    installEventFilter(this);
    setBlankCursor(this);
    // Sets the connect key's first state before the dialog is shown.
    updateKeys();
}

QString WiFiPasswordDialog::GetPassword() const
{
    return password_lienedit->text();
}

void WiFiPasswordDialog::setSSID(const QString &ssid)
{
    m_ssid = ssid;
    update();
}

void WiFiPasswordDialog::setSecurity(const bool &secured)
{
    m_secured = secured;
    update();
}

void WiFiPasswordDialog::clearPassword()
{
    password_lienedit->clear();
    updateKeys();
}

void WiFiPasswordDialog::updateKeys()
{
    // Secured: connect is enabled only with a non-empty, visible password; open: always enabled,
    // with the field kept hidden.
    if (m_secured) {
        pushButton_connect->setEnabled(!password_lienedit->text().isEmpty()
                                       && password_lienedit->isVisible());
    } else {
        pushButton_connect->setEnabled(true);
        password_lienedit->hide();
    }
}

bool WiFiPasswordDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == password_lienedit) {
        updateKeys();
    } else if (watched == this && event->type() == QEvent::Paint) {
        QPainter painter(this);
        painter.setPen(Qt::white);
        painter.setFont(lightFont(10));
        painter.drawText(20, 23, m_ssid);
        if (m_secured) {
            painter.setPen(Qt::black);
            painter.setFont(screenFont(16, false));
            painter.drawText(48, 300, tr("请输入密码"));
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

WiFiConfigureDialog::WiFiConfigureDialog(QWidget *parent)
    : QDialog(parent)
{
    ensureResources();
    setObjectName(QStringLiteral("WiFiConfigureDialog"));
    setGeometry(0, 0, 800, 600);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    setStyleSheet(QStringLiteral(
            "QDialog#WiFiConfigureDialog{background-image: url(:/images/background.png);}"));
    const QString menu = QStringLiteral(":/images/menu");
    pushButton_back = makeKey(this, "pushButton_back", QPoint(4, 8), menu, tr("返    回"));
    pushButton_left = makeKey(this, "pushButton_left", QPoint(203, 8), menu, tr("上 一 页"));
    pushButton_right = makeKey(this, "pushButton_right", QPoint(402, 8), menu, tr("下 一 页"));
    pushButton_scan = makeKey(this, "pushButton_scan", QPoint(601, 8), menu, tr("扫    描"));
    // The restore key sits where the scan key is; showCloud and ButtonClicked swap which of the
    // two is visible.
    pushButton_recovery
            = makeKey(this, "pushButton_recovery", QPoint(601, 8), menu, tr("恢    复"));
    pushButton_recovery->hide();
    cloundicon_label = new QLabel(this);
    cloundicon_label->setObjectName(QStringLiteral("cloundicon_label"));
    cloundicon_label->setGeometry(544, 95, 41, 20);
    cloundconnect_label = new QLabel(this);
    cloundconnect_label->setObjectName(QStringLiteral("cloundconnect_label"));
    cloundconnect_label->setGeometry(585, 95, 205, 20);
    cloundconnect_label->setFont(screenFont(9, true));
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setGeometry(0, 134, 800, 415);
    connect(pushButton_back, &TVXPushButton::clicked, this, &QDialog::reject);
    connect(pushButton_left, &TVXPushButton::clicked, this, &WiFiConfigureDialog::pageup);
    connect(pushButton_right, &TVXPushButton::clicked, this, &WiFiConfigureDialog::pagedown);
    connect(pushButton_scan, &TVXPushButton::clicked, this, &WiFiConfigureDialog::resetscan);
    connect(pushButton_recovery, &TVXPushButton::clicked, this, &WiFiConfigureDialog::recovery);
    setBlankCursor(this);

    m_restore = new DownloadRestore(this);
    connect(m_restore, &DownloadRestore::downloadFailed, this, &WiFiConfigureDialog::DownloadError);
    connect(m_restore, &DownloadRestore::restoreFailed, this, &WiFiConfigureDialog::RestoreError);

    // State 2 is dropped through the 3G link before WLAN use; state 0 then means no network.
    if (GlobalVariable::gs_netstate == 2) {
        Net3GConfigThread::Instance()->DisconnectTo3G();
        GlobalVariable::gs_netstate = 0;
    }
    // Queued: the slot runs from this screen's event loop whichever thread emits.
    connect(QMqttInstance::Instance(), &QMqttInstance::Signals_MQTT_Connected, this,
            &WiFiConfigureDialog::Slots_MQTT_Connected, Qt::QueuedConnection);
    m_group = new QButtonGroup(this);
    m_mapper = new QSignalMapper(this);
    connect(m_mapper, &QSignalMapper::mappedInt, this, &WiFiConfigureDialog::ButtonClicked);

    // State 1, set after a DHCP lease, means already online, so the cloud status and restore key
    // show at once.
    if (GlobalVariable::gs_netstate == 1)
        showCloud();
    else
        cloundconnect_label->setText(tr("没有连接网络"));

    m_connectTimeout.setSingleShot(true);
    connect(&m_connectTimeout, &QTimer::timeout, this, &WiFiConfigureDialog::Slots_WiFitimeout);
    WiFiConfig::Instance()->Start();
    // A zero delay starts the first scan once the event loop runs, after construction has
    // finished.
    QTimer::singleShot(0, this, &WiFiConfigureDialog::resetscan);
    updatePageKeys();
}

WiFiConfigureDialog::~WiFiConfigureDialog()
{
    // The link and the cloud outlive the screen: nothing of theirs may call back.
    WiFiConfig::Instance()->disconnect(this);
    QMqttInstance::Instance()->disconnect(this);
    if (m_dhcp)
        m_dhcp->disconnect(this);
}

QList<TVXWiFiButton *> WiFiConfigureDialog::listButtons() const
{
    QList<TVXWiFiButton *> out;
    for (QAbstractButton *b : m_group->buttons())
        out << static_cast<TVXWiFiButton *>(b);
    return out;
}

void WiFiConfigureDialog::updatePageKeys()
{
    // The page keys show only with two or more pages; checked on every paint as well as after each
    // rebuild.
    const bool pages = stackedWidget->count() >= 2;
    pushButton_left->setVisible(pages);
    pushButton_right->setVisible(pages);
}

void WiFiConfigureDialog::paintEvent(QPaintEvent *event)
{
    updatePageKeys();
    QDialog::paintEvent(event);
}

void WiFiConfigureDialog::closeEvent(QCloseEvent *event)
{
    event->accept();
}

void WiFiConfigureDialog::pageup()
{
    const int page = stackedWidget->currentIndex();
    if (page > 0)
        stackedWidget->setCurrentIndex(page - 1);
}

void WiFiConfigureDialog::pagedown()
{
    const int page = stackedWidget->currentIndex();
    if (page + 1 < stackedWidget->count())
        stackedWidget->setCurrentIndex(page + 1);
}

void WiFiConfigureDialog::resetscan()
{
    WiFiConfig *wifi = WiFiConfig::Instance();
    wifi->openCtrlConnection();
    // UniqueConnection keeps repeated scans from stacking connections; the slot disconnects
    // itself, so only the first result event after a SCAN rebuilds the list.
    connect(wifi, &WiFiConfig::Signals_WiFi_scanResults, this,
            &WiFiConfigureDialog::Slots_WiFiscanResults, Qt::UniqueConnection);
    char buf[16];
    size_t len = sizeof(buf) - 1;
    // The reply is not looked at; the results arrive later as an event.
    wifi->ctrlRequest("SCAN", buf, &len);
}

void WiFiConfigureDialog::Slots_WiFiscanResults()
{
    WiFiConfig *wifi = WiFiConfig::Instance();
    disconnect(wifi, &WiFiConfig::Signals_WiFi_scanResults, this,
               &WiFiConfigureDialog::Slots_WiFiscanResults);
    // Old rows and pages are deleted later, since a row's click may still be on the call stack.
    for (QAbstractButton *b : m_group->buttons()) {
        m_group->removeButton(b);
        b->deleteLater();
    }
    while (stackedWidget->count() > 0) {
        QWidget *page = stackedWidget->widget(0);
        stackedWidget->removeWidget(page);
        page->deleteLater();
    }
    // The connecting row is forgotten because its button is going away.
    m_current = nullptr;
    m_list.clear();
    // Entries are asked for by index from 0 until a failed request, an empty or FAIL reply, or
    // 1000 entries.
    for (int n = 0; n < 1000; ++n) {
        char buf[2048];
        size_t len = sizeof(buf) - 1;
        const QByteArray cmd = "BSS " + QByteArray::number(n);
        if (wifi->ctrlRequest(cmd.constData(), buf, &len) < 0 || len == 0)
            break;
        const QByteArray reply(buf, int(len));
        if (reply.startsWith("FAIL"))
            break;
        const WifiMessage entry = WiFiConfig::parseBss(reply);
        // A hidden network cannot be picked by name: left out, the list goes on.
        if (entry.ssid.isEmpty())
            continue;
        // The first entry of each SSID is kept; later entries with the same name are dropped, so a
        // row stands for one BSSID only.
        if (std::none_of(m_list.begin(), m_list.end(),
                         [&entry](const WifiMessage &m) { return m.ssid == entry.ssid; }))
            m_list.append(entry);
    }
    // Worked: an empty list gives 0 pages, five entries 1, six entries 2.
    const int pages = m_list.isEmpty() ? 0 : (m_list.size() - 1) / kPerPage + 1;
    for (int k = 0; k < pages; ++k) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("page"));
        auto *layout = new QVBoxLayout(page);
        layout->setSpacing(10);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch();
        for (int i = k * kPerPage; i < qMin(m_list.size(), (k + 1) * kPerPage); ++i) {
            const WifiMessage &m = m_list.at(i);
            // Only flags starting with "[ESS]" count as open; every other flag string shows as
            // secured.
            const bool secured = !m.flags.startsWith(QLatin1String("[ESS]"));
            auto *button = new TVXWiFiButton(m.ssid, secured, m.level.toInt(), page);
            layout->addWidget(button, 0, Qt::AlignCenter);
            connect(button, &QAbstractButton::clicked, m_mapper,
                    QOverload<>::of(&QSignalMapper::map));
            // Mapper value and group id are both the index into m_list, which ButtonClicked reads.
            m_mapper->setMapping(button, i);
            m_group->addButton(button, i);
        }
        layout->addStretch();
        stackedWidget->addWidget(page);
        stackedWidget->setCurrentWidget(page);
    }
    // Adding each page made it current, so the first page is brought back.
    if (pages > 0)
        stackedWidget->setCurrentIndex(0);
    updatePageKeys();
    update();
}

void WiFiConfigureDialog::ButtonClicked(int id)
{
    // An id outside the current list is ignored.
    if (id < 0 || id >= m_list.size())
        return;
    WiFiConfig *wifi = WiFiConfig::Instance();
    // Networks configured before are removed first, even if the pick is later cancelled.
    wifi->removeNetwork(QStringLiteral("all"));
    const WifiMessage entry = m_list.at(id);
    const int type = wifi->paramsFromScanResults(entry);
    m_ssid = entry.ssid;
    m_bssid = entry.bssid;
    m_password.clear();
    // A stored password is looked up by SSID and BSSID together.
    m_saved = isWifiPasswdExist(m_ssid, m_bssid);
    auto *button = static_cast<TVXWiFiButton *>(m_group->button(id));
    // Only a type other than 0 asks for a password; type 0 goes straight to adding the network.
    if (type != 0) {
        QString password;
        if (m_saved) {
            password = getWifiPasswd(m_ssid, m_bssid);
        } else {
            // The prompt is built once and reused, cleared before each use.
            if (!m_prompt)
                m_prompt = new WiFiPasswordDialog(m_ssid, true, this);
            m_prompt->move(0, 0);
            m_prompt->setSSID(m_ssid);
            m_prompt->clearPassword();
            // Cancel returns with the row and cloud state unchanged.
            if (m_prompt->exec() != 1)
                return;
            password = m_prompt->GetPassword();
        }
        m_password = password;
        wifi->setpid(password);
        // The password reaches the link before the check; a failing password adds nothing and arms
        // no timer.
        if (!wlanPasswordFits(type, password) || hasControlCharacter(password)) {
            showMessage(tr("密码错误!请重新连接!"));
            return;
        }
    }
    clearCloud();
    for (TVXWiFiButton *b : listButtons())
        b->setConnectFlag(TVXWiFiButton::NotConnected);
    pushButton_recovery->hide();
    pushButton_scan->show();
    // Stays 0 until a DHCP lease; the timeout reads it to decide whether the pick failed.
    GlobalVariable::gs_netstate = 0;
    // Unique so repeated picks connect once; the slot disconnects after the first connected event.
    connect(wifi, &WiFiConfig::Signals_WiFiConnected, this,
            &WiFiConfigureDialog::Slots_WiFiconnected, Qt::UniqueConnection);
    m_current = button;
    if (button)
        button->setConnectFlag(TVXWiFiButton::Connecting);
    qCInfo(lcNet) << "launcher WLAN connect to" << m_ssid << m_bssid;
    wifi->addNetwork(entry);
    // Arms the 80-second timeout for this pick.
    Clock::startTimer(&m_connectTimeout, kConnectTimeoutMs);
}

void WiFiConfigureDialog::Slots_WiFiconnected()
{
    // An earlier udhcpc is disconnected first so its end cannot report on this connection, then
    // ended and deleted.
    if (m_dhcp) {
        m_dhcp->disconnect(this);
        if (m_dhcp->isRunning()) {
            m_dhcp->terminate();
            m_dhcp->waitForFinished(kDhcpEndWaitMs);
        }
        m_dhcp->deleteLater();
        m_dhcp = nullptr;
    }
    Command c;
    c.program = QStringLiteral("udhcpc");
    c.arguments = QStringList {QStringLiteral("-i"), QStringLiteral("wlan0")};
    m_dhcp = CommandRunner::start(c, this);
    connect(m_dhcp, &ProcessHandle::finished, this, &WiFiConfigureDialog::Slots_WiFiDHCP);
    // Only the first connected event starts DHCP; a later one from the daemon does not.
    disconnect(WiFiConfig::Instance(), &WiFiConfig::Signals_WiFiConnected, this,
               &WiFiConfigureDialog::Slots_WiFiconnected);
}

void WiFiConfigureDialog::Slots_WiFiDHCP(int exitCode)
{
    // The finished connection is dropped so the handle reports once.
    if (m_dhcp)
        m_dhcp->disconnect(this);
    if (exitCode != 0) {
        // No lease, no network: nothing is saved and the pick has failed.
        qCWarning(lcNet) << "DHCP on" << m_ssid << "ended with exit code" << exitCode;
        m_connectTimeout.stop();
        clearCloud();
        if (m_current)
            m_current->setConnectFlag(TVXWiFiButton::NotConnected);
        return;
    }
    // State 1 makes a later timeout leave the row as it is and makes the next screen show the
    // cloud at once.
    GlobalVariable::gs_netstate = 1;
    saveWifiPasswd(m_ssid, m_bssid, m_password);
    if (m_current)
        m_current->setConnectFlag(TVXWiFiButton::Connected);
    // Each cloud failure schedules another attempt until Slots_MQTT_timeout removes this
    // connection thirty seconds later.
    connect(QMqttInstance::Instance(), &QMqttInstance::Signals_MQTT_connectFailed, this,
            &WiFiConfigureDialog::Slots_MQTT_AttemptToConnect, Qt::UniqueConnection);
    Slots_MQTT_AttemptToConnect();
    Clock::singleShot(kCloudWindowMs, this, [this] { Slots_MQTT_timeout(); });
}

void WiFiConfigureDialog::Slots_MQTT_AttemptToConnect()
{
    QMqttInstance *cloud = QMqttInstance::Instance();
    Clock::singleShot(kCloudRetryMs, cloud, [cloud] { cloud->Slots_MQTT_Connect(); });
}

void WiFiConfigureDialog::Slots_MQTT_timeout()
{
    // After this, a failed cloud attempt is not retried.
    disconnect(QMqttInstance::Instance(), &QMqttInstance::Signals_MQTT_connectFailed, this,
               &WiFiConfigureDialog::Slots_MQTT_AttemptToConnect);
}

void WiFiConfigureDialog::showCloud()
{
    const QPixmap cloud(QStringLiteral(":/images/cloud"));
    cloundicon_label->setPixmap(cloud);
    cloundicon_label->resize(cloud.size());
    cloundconnect_label->setText(tr("成功连接至服务器"));
    // Restore is offered only with a cloud link, in place of the scan key.
    pushButton_recovery->show();
    pushButton_scan->hide();
}

void WiFiConfigureDialog::clearCloud()
{
    cloundicon_label->clear();
    cloundconnect_label->clear();
}

void WiFiConfigureDialog::Slots_MQTT_Connected()
{
    showCloud();
    m_connectTimeout.stop();
}

// The pick stops waiting: a later connected event or DHCP result is ignored; rows are reset only
// if no lease was got.
void WiFiConfigureDialog::Slots_WiFitimeout()
{
    disconnect(WiFiConfig::Instance(), &WiFiConfig::Signals_WiFiConnected, this,
               &WiFiConfigureDialog::Slots_WiFiconnected);
    if (m_dhcp)
        m_dhcp->disconnect(this);
    if (GlobalVariable::gs_netstate == 1)
        return;
    clearCloud();
    if (m_current)
        m_current->setConnectFlag(TVXWiFiButton::NotConnected);
}

void WiFiConfigureDialog::recovery()
{
    // A press while a download runs does nothing.
    m_restore->start();
}

void WiFiConfigureDialog::DownloadError()
{
    // The rows are reset and a fresh scan rebuilds the list.
    clearCloud();
    for (TVXWiFiButton *b : listButtons())
        b->setConnectFlag(TVXWiFiButton::NotConnected);
    showMessage(tr("恢复失败!"));
    resetscan();
}

void WiFiConfigureDialog::RestoreError()
{
    // Only the message: rows and cloud status stay as they were.
    showMessage(tr("恢复失败!"));
}

} // namespace Launcher
