/*
 * Drives the WLAN list, the password prompt, the network choice and the cellular dial screens
 * against a simulated WLAN daemon and a fake cellular link. WlanRig builds a temporary root,
 * starts the daemon model on a SimThread and opens a WiFiConfig control connection; the rig
 * answers that link's cloud-connect request at once. Global network state is reset before each
 * test and around each rig, because the screens read and write it. Message boxes that open inside
 * a click are read by polling the active modal widget from a 10 ms timer. Pictures are taken in
 * both languages, with NetEnglish installed for English.
 */
#include "testmain.h"

#include "Client/qmqttinstance.h"
#include "data/globalvariable.h"
#include "idlepaints.h"
#include "languagescope.h"
#include "netscreenrig.h"
#include "network/wificonfig.h"
#include "network/wifipasswd.h"
#include "network/wlanpasswordrule.h"
#include "platform/commandrunner.h"
#include "screenshot.h"
#include "simthread.h"
#include "temproot.h"
#include "timescalefloor.h"
#include "ui/network/cellularlink.h"
#include "ui/network/net3gconfiguredialog.h"
#include "ui/network/net3gconfiguredialog_p.h"
#include "ui/network/networksetdialog.h"
#include "ui/network/networksetdialog_p.h"
#include "ui/network/wificonfiguredialog.h"
#include "ui/network/wificonfiguredialog_p.h"
#include "ui/network/wifipassworddialog.h"
#include "ui/network/wifipassworddialog_p.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxwifibutton.h"
#include "wlanmodel.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QStackedWidget>

#include <memory>

// Stand-in for the cellular link with the names the screens use.
class FakeCellular : public QObject
{
    Q_OBJECT
public:
    // An empty peer name leaves the network choice's cellular tile disabled; "quectel" enables it,
    // as networkChoiceTiles checks.
    QString peer;
    // Counts calls to ConnectTo3G. Tests wait for it to reach 1 before emitting an outcome.
    int dials = 0;
    QString peerName() const { return peer; }
    // The fixed value that the cellular screen's diagnostic corner shows as "-3".
    int signalValue() const { return -3; }
    // The fixed value that the diagnostic corner shows as "0".
    int resultCode() const { return 0; }
public slots:
    // Only counts the dial. No outcome follows unless a test emits one of the signals below.
    void ConnectTo3G() { ++dials; }
signals:
    // Emitted by hand from tests to play a successful dial.
    void Signals_3gConnected();
    // Emitted by hand to play a refused dial, including one that arrives late after a time-out.
    void Signals_3gNotConnected();
    // Emitted by hand to play a dial that timed out.
    void Signals_3gTimeout();
};

namespace {

// WPA2 flags as a scan line lists them. They are the default for both simulated networks and fed
// entries, so such rows count as secured.
const QString kWpa2 = QStringLiteral("[WPA2-PSK-CCMP][ESS]");

// Builds one simulated network with a fixed level of 40 and a frequency of 2437. A false lease is
// used for the "Dead" network that gets no address, so joining it fails.
QJsonObject net(const QString &ssid, const QString &flags = kWpa2, const QString &password = {},
                bool lease = true)
{
    return {{"ssid", ssid},      {"flags", flags},       {"level", 40},
            {"frequency", 2437}, {"password", password}, {"lease", lease}};
}

// Every log line written while it lives, passed on to the handler before it.
class LogCapture
{
public:
    // Keeps the handler that was installed before, so lines are chained to it and it is restored
    // on destruction.
    LogCapture() { s_previous = qInstallMessageHandler(&LogCapture::handle); }
    // Reinstalls the previous handler, which ends the capture when the object goes out of scope.
    ~LogCapture() { qInstallMessageHandler(s_previous); }
    // Returns every line captured so far, across all LogCapture lifetimes, joined by newlines.
    static QString all() { return s_lines.join(QLatin1Char('\n')); }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        // Lines are appended before chaining, so they are recorded even if the previous handler
        // aborts on a fatal message.
        s_lines << text;
        // Without this chaining, test output would go silent while a capture lives.
        if (s_previous)
            s_previous(type, context, text);
    }
    // Inline statics (C++17) let the free-function handler reach this state without an instance.
    static inline QtMessageHandler s_previous = nullptr;
    // Never cleared, so lines accumulate for the whole process. Tests either count occurrences
    // against a baseline taken earlier or check for absence.
    static inline QStringList s_lines;
};

// Levels are strings. orderAndSecurity passes "x" to show that a non-number counts as 0.
WifiMessage entry(const QString &ssid, const QString &level = QStringLiteral("60"),
                  const QString &flags = kWpa2)
{
    return {ssid, QStringLiteral("2437"), level, flags, {}};
}

// Yields Net-1…Net-n with levels 0, 20, 40, … For n = 6 that is 0 to 100, so Net-6 is the
// strongest.
QVector<WifiMessage> entries(int n)
{
    QVector<WifiMessage> list;
    for (int i = 0; i < n; ++i)
        list << entry(QStringLiteral("Net-%1").arg(i + 1), QString::number(20 * i));
    return list;
}

// Puts the globals the screens read back to the values every test starts from. It is called from
// init and by WlanRig on both construction and destruction.
void resetNetworkState()
{
    GlobalVariable::gs_nettype = 2;
    GlobalVariable::gs_netstate = 5;
    GlobalVariable::gs_wificonnectname = QString();
    GlobalVariable::gs_starupType = 0;
}

// A root with k7sim's WLAN daemon, and the WLAN link the screens drive.
struct WlanRig
{
    // Members are built in this order and destroyed in reverse after the destructor body. The
    // SimThread therefore goes before the TempRoot it runs in.
    TempRoot root;
    SimThread sim;
    WlanModel *model = new WlanModel;
    // True only when the model was added to the simulator and the control connection opened with
    // 0.
    bool started = false;
    WiFiConfig *wifi = nullptr;

    // The "networks" key is inserted into the extra options, replacing any given there. Other
    // keys, such as scanAnswers, pass through.
    explicit WlanRig(const QJsonArray &networks, QJsonObject more = QJsonObject())
    {
        resetNetworkState();
        more.insert("networks", networks);
        started = sim.add(model, more);
        // Created even when the simulator failed, so the destructor can delete it unconditionally.
        // Tests check started before using it.
        wifi = new WiFiConfig;
        // Stand-in for the cloud link: its session comes up when asked.
        QObject::connect(wifi, &WiFiConfig::Signals_CloudConnect, wifi,
                         [w = wifi] { w->cloudSessionUp(); });
        // The control connection is only tried when the simulator started.
        if (started)
            started = wifi->openCtrlConnection() == 0;
    }
    ~WlanRig()
    {
        // Deleted before the simulator member is destroyed, so the link goes while the daemon it
        // talks to still exists.
        delete wifi;
        resetNetworkState();
    }
    QStringList setLines()
    {
        // Reads the lines the daemon recorded for network settings on the model's thread and
        // returns them here.
        return SimThread::onModel(model, [this] { return model->setNetworkLines(); });
    }
    int scans()
    {
        // The number of scans the daemon has been asked for. lateScanWithinTheReplyFloorIsListed
        // uses it to know the screen's wait has started.
        return SimThread::onModel(model, [this] { return model->scanRequests(); });
    }
};

void feed(WiFiConfigureDialog *d, const QVector<WifiMessage> &list)
{
    // Calls the private slot by name, synchronously, as if the link had delivered results. If the
    // name or argument type doesn't match, QVERIFY fails the test but returns only from this
    // helper.
    QVERIFY(QMetaObject::invokeMethod(d, "Slots_WiFiscanResults", Qt::DirectConnection,
                                      Q_ARG(QVector<WifiMessage>, list)));
}

TVXWiFiButton *buttonOf(WiFiConfigureDialog *d, const QString &ssid)
{
    // Returns the first row whose SSID text matches, or null. Callers dereference the result
    // directly.
    for (TVXWiFiButton *b : d->listButtons()) {
        if (b->ssidText() == ssid)
            return b;
    }
    return nullptr;
}

// Types into the prompt and presses connect, or cancel when text is null.
void answerPrompt(QWidget *below, const QString &text)
{
    // Registered before the click that opens the prompt, because the click blocks in the modal's
    // own event loop.
    answerNextModal(below, [text](QWidget *w) {
        auto *prompt = qobject_cast<WiFiPasswordDialog *>(w);
        // Any other modal that appears is closed, so the click returns instead of hanging.
        if (!prompt) {
            w->close();
            return;
        }
        // Only a null string cancels. An empty but non-null string would be typed and connected.
        if (text.isNull()) {
            prompt->form()->pushButton_cancel->click();
            return;
        }
        prompt->form()->password_lienedit->setText(text);
        // Enabled directly, so the click goes through whether or not setText enabled it.
        // promptWithSavedPassword shows that typing enables it.
        prompt->form()->pushButton_connect->setEnabled(true);
        prompt->form()->pushButton_connect->click();
    });
}

// The scan the screen starts on opening has come back.
bool scanned(WiFiConfigureDialog *d, int n)
{
    // Both parts are needed. With n = 0 the list is already empty before the opening scan ends, so
    // only the scanning flag tells the scan is over.
    return !d->scanning() && d->shownList().size() == n;
}

} // namespace

class tst_NetScreens : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so no test inherits another's global
    // state.
    void init() { resetNetworkState(); }

    // The rows trace the rule: 8 to 63 characters fit, and 64 only when hex. For mode 1, 5 or 13
    // characters of any kind fit, and 10, 26 or 32 only as hex.
    void passwordRule_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("fits");
        // 'a' is a hex digit, so this string exercises the 64-character hex case.
        const QString hex64 = QString(64, QLatin1Char('a'));
        QTest::newRow("wpa 7") << 6 << QString(7, 'x') << false;
        QTest::newRow("wpa 8") << 6 << QString(8, 'x') << true;
        QTest::newRow("wpa 63") << 6 << QString(63, 'x') << true;
        QTest::newRow("wpa 64 hex") << 4 << hex64 << true;
        // The same length as hex64, but 'x' is not hex, so it is refused.
        QTest::newRow("wpa 64 not hex") << 6 << QString(64, 'x') << false;
        QTest::newRow("wpa 65") << 6 << QString(65, 'a') << false;
        // The '#' shows that 5-character keys are not limited to hex.
        QTest::newRow("wep 5") << 1 << QStringLiteral("ab#de") << true;
        QTest::newRow("wep 13") << 1 << QString(13, 'z') << true;
        QTest::newRow("wep 6") << 1 << QString(6, 'a') << false;
        QTest::newRow("wep 10 hex") << 1 << QStringLiteral("0123456789") << true;
        QTest::newRow("wep 10 not hex") << 1 << QStringLiteral("012345678g") << false;
        QTest::newRow("wep 26 hex") << 1 << QString(26, 'F') << true;
        QTest::newRow("wep 32 hex") << 1 << QString(32, '0') << true;
        // 8 is none of the accepted lengths 5, 10, 13, 26 and 32.
        QTest::newRow("wep 8") << 1 << QString(8, 'a') << false;
        // Mode 0 accepts even a null password.
        QTest::newRow("open") << 0 << QString() << true;
    }
    void passwordRule()
    {
        QFETCH(int, mode);
        QFETCH(QString, password);
        QFETCH(bool, fits);
        QCOMPARE(wlanPasswordFits(mode, password), fits);
    }

    // The rows pin the boundaries: 24 gives the lowest bars, 25 starts the next picture, 74 is
    // still the third and 100 the top. Values outside 0 to 100 give no picture.
    void listButtonPictures_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("picture");
        QTest::newRow("24") << 24 << QStringLiteral(":/images/wifi_25signal");
        QTest::newRow("25") << 25 << QStringLiteral(":/images/wifi_50signal");
        QTest::newRow("74") << 74 << QStringLiteral(":/images/wifi_75signal");
        QTest::newRow("100") << 100 << QStringLiteral(":/images/wifi_100signal");
        QTest::newRow("101") << 101 << QString();
        QTest::newRow("-1") << -1 << QString();
    }
    void listButtonPictures()
    {
        QFETCH(int, level);
        QFETCH(QString, picture);
        QCOMPARE(TVXWiFiButton::signalPictureFor(level), picture);
        // The same level through a real row, which must agree with the static mapping.
        TVXWiFiButton b(QStringLiteral("Lab"), true, level);
        QCOMPARE(b.hasSignalPicture(), !picture.isEmpty());
        // Loading from the resource path proves the picture named by the mapping exists.
        if (!picture.isEmpty())
            QVERIFY(!QImage(picture).isNull());
        // Every row has the fixed 480×44 size, whatever its level.
        QCOMPARE(b.size(), QSize(480, 44));
    }

    // The connected row is painted blue, a waiting one in its cyan, the rest black.
    void listButtonStates()
    {
        const auto blue
                = [](const QColor &c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; };
        TVXWiFiButton b(QStringLiteral("Lab"), false, 60);
        QCOMPARE(b.stateText(), QStringLiteral("开放"));
        QImage picture = grabPicture(&b, QStringLiteral("netscreens_row_open"));
        // An open, unconnected row has no strong-blue pixel anywhere.
        QCOMPARE(countPixels(picture, picture.rect(), blue), 0);
        b.setConnectFlag(TVXWiFiButton::Connected);
        picture = grabPicture(&b, QStringLiteral("netscreens_row_connected"));
        // More than 20 strong-blue pixels in the checked region show the connected state drawn in
        // blue.
        QVERIFY(countPixels(picture, QRect(360, 10, 60, 34), blue) > 20);
        // The exact colour is checked as well as the pixels.
        QCOMPARE(b.textColorValue(), QColor(0, 0, 255));
        b.setConnectFlag(TVXWiFiButton::Connecting);
        grabPicture(&b, QStringLiteral("netscreens_row_waiting"));
        QCOMPARE(b.textColorValue(), QColor(QStringLiteral("#05B8CC")));
        // The second constructor argument is the secured flag, which selects the state text.
        TVXWiFiButton locked(QStringLiteral("Lab"), true, 60);
        QCOMPARE(locked.stateText(), QStringLiteral("安全"));
    }

    // Pages of five from k7sim's scan, and the arrows' states.
    void pagesFromTheScan_data()
    {
        QTest::addColumn<int>("networks");
        QTest::addColumn<int>("pages");
        // No networks still give one page.
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("5") << 5 << 1;
        // Six networks give a second page holding just the sixth.
        QTest::newRow("6") << 6 << 2;
    }
    void pagesFromTheScan()
    {
        QFETCH(int, networks);
        QFETCH(int, pages);
        QJsonArray air;
        for (int i = 0; i < networks; ++i)
            air << net(QStringLiteral("Net-%1").arg(i + 1));
        WlanRig rig(air);
        QVERIFY(rig.started);
        WiFiConfigureDialog d(nullptr, rig.wifi);
        d.show();
        // The scan the screen starts on show goes through the simulated daemon, so the wait is
        // long.
        QTRY_VERIFY_WITH_TIMEOUT(scanned(&d, networks), 30000);
        auto *ui = d.form();
        QCOMPARE(ui->stackedWidget->count(), pages);
        QCOMPARE(d.listButtons().size(), networks);
        // Arrows appear only when there is more than one page, that is, more than five networks.
        const bool arrows = networks > 5;
        QCOMPARE(ui->pushButton_left->isHidden(), !arrows);
        QCOMPARE(ui->pushButton_right->isHidden(), !arrows);
        if (!arrows)
            return;
        QCOMPARE(ui->stackedWidget->widget(1)->findChildren<TVXWiFiButton *>().size(), 1);
        // On the first page the left arrow is disabled and shows its "_x" picture.
        QVERIFY(!ui->pushButton_left->isEnabled());
        QCOMPARE(ui->pushButton_left->getPicName(), QStringLiteral(":/images/leftbutton_x"));
        QVERIFY(ui->pushButton_right->isEnabled());
        ui->pushButton_right->click();
        QCOMPARE(ui->stackedWidget->currentIndex(), 1);
        // On the last page the right arrow is disabled in the same way.
        QVERIFY(!ui->pushButton_right->isEnabled());
        QCOMPARE(ui->pushButton_right->getPicName(), QStringLiteral(":/images/rightbutton_x"));
        QVERIFY(ui->pushButton_left->isEnabled());
        ui->pushButton_left->click();
        QCOMPARE(ui->stackedWidget->currentIndex(), 0);
    }

    // The connected network first in blue; "[ESS]" first means open.
    void orderAndSecurity()
    {
        WlanRig rig({});
        QVERIFY(rig.started);
        WiFiConfigureDialog d(nullptr, rig.wifi);
        d.show();
        // The fed list is only given after the opening scan ends, so the list checked is the fed
        // one.
        QTRY_VERIFY_WITH_TIMEOUT(scanned(&d, 0), 30000);
        // Set before feeding, because the order and the Connected flag are decided from it when
        // results arrive.
        GlobalVariable::gs_wificonnectname = QStringLiteral("Net-4");
        feed(&d, entries(6));
        QCOMPARE(d.shownList().at(0).ssid, QStringLiteral("Net-4"));
        // Net-1 follows, not Net-6 with level 100: apart from the connected network, the order is
        // not by signal.
        QCOMPARE(d.shownList().at(1).ssid, QStringLiteral("Net-1"));
        QCOMPARE(buttonOf(&d, QStringLiteral("Net-4"))->connectFlagValue(),
                 TVXWiFiButton::Connected);

        // An empty SSID is never the connected one; "[ESS]" first means open.
        GlobalVariable::gs_wificonnectname = QString();
        // The row with an empty SSID is first, while the connected name is also empty.
        QVector<WifiMessage> list {entry(QString()), entry(QStringLiteral("Guest"), "x", "[ESS]"),
                                   entry(QStringLiteral("Old"), "50", "[WEP][ESS]"),
                                   entry(QStringLiteral("Odd"), "50", "[WPS]")};
        feed(&d, list);
        // The empty SSID is not matched against the empty connected name.
        QCOMPARE(d.listButtons().at(0)->connectFlagValue(), TVXWiFiButton::NotConnected);
        QVERIFY(!buttonOf(&d, QStringLiteral("Guest"))->isSecured());
        // A level that is not a number counts as 0: the lowest bars.
        QVERIFY(buttonOf(&d, QStringLiteral("Guest"))->hasSignalPicture());
        QVERIFY(buttonOf(&d, QStringLiteral("Old"))->isSecured());
        // "[WPS]" does not start with "[ESS]", so it counts as secured.
        QVERIFY(buttonOf(&d, QStringLiteral("Odd"))->isSecured());
    }

    // A scan on k7sim, an open network joined without prompt and listed first.
    void openNetworkJoinsWithoutPrompt()
    {
        // Lab is secured with a password, Guest is open, and Dead is open but gives no address.
        WlanRig rig({net(QStringLiteral("Lab"), kWpa2, QStringLiteral("labpass1")),
                     net(QStringLiteral("Guest"), QStringLiteral("[ESS]")),
                     net(QStringLiteral("Dead"), QStringLiteral("[ESS]"), QString(), false)});
        QVERIFY(rig.started);
        WiFiConfigureDialog d(nullptr, rig.wifi);
        d.show();
        QTRY_VERIFY_WITH_TIMEOUT(scanned(&d, 3), 30000);
        // Pressing the scan button again keeps one result connection.
        d.form()->pushButton_scan->click();
        // Two presses in a row must not add rows: the count below stays three.
        d.form()->pushButton_scan->click();
        QTRY_VERIFY_WITH_TIMEOUT(scanned(&d, 3), 30000);
        QCOMPARE(d.listButtons().size(), 3);

        // No address: the link gives up and the row returns to its resting state.
        buttonOf(&d, QStringLiteral("Dead"))->click();
        // The row shows the waiting state at once, before the link's outcome.
        QCOMPARE(buttonOf(&d, QStringLiteral("Dead"))->connectFlagValue(),
                 TVXWiFiButton::Connecting);
        QTRY_COMPARE_WITH_TIMEOUT(buttonOf(&d, QStringLiteral("Dead"))->connectFlagValue(),
                                  TVXWiFiButton::NotConnected, 60000);
        // A failed join leaves no connected name.
        QVERIFY(GlobalVariable::gs_wificonnectname.value().isEmpty());

        buttonOf(&d, QStringLiteral("Guest"))->click();
        // An open network is joined without creating a prompt.
        QVERIFY(!d.passwordPrompt());
        QCOMPARE(buttonOf(&d, QStringLiteral("Guest"))->connectFlagValue(),
                 TVXWiFiButton::Connecting);
        QTRY_COMPARE_WITH_TIMEOUT(GlobalVariable::gs_wificonnectname.value(),
                                  QStringLiteral("Guest"), 30000);
        // After joining, the list is rebuilt with the connected network first.
        QTRY_COMPARE_WITH_TIMEOUT(d.shownList().at(0).ssid, QStringLiteral("Guest"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(d.listButtons().size(), 3, 30000);
        QCOMPARE(buttonOf(&d, QStringLiteral("Guest"))->connectFlagValue(),
                 TVXWiFiButton::Connected);
        // The rig answers the link's cloud-connect request, so the server label follows the join.
        QTRY_COMPARE_WITH_TIMEOUT(d.form()->cloundconnect_label->text(),
                                  QStringLiteral("成功连接至服务器"), 30000);

        // The cloud link dropped the WLAN.
        emit QMqttInstance::Instance()->Signals_MQTT_wifiDisconnected();
        QTRY_COMPARE_WITH_TIMEOUT(d.form()->cloundconnect_label->text(),
                                  QStringLiteral("已断开网络连接"), 30000);
        // The drop also resets the row.
        QCOMPARE(buttonOf(&d, QStringLiteral("Guest"))->connectFlagValue(),
                 TVXWiFiButton::NotConnected);
    }

    // No results within the watchdog: the overlay closes and the list stays.
    // Closing the screen ends its scan's wait and overlay at once.
    void unansweredScanKeepsTheList()
    {
        // scanAnswers false makes the daemon take scan requests without sending results.
        WlanRig rig({net(QStringLiteral("Lab"))}, {{"scanAnswers", false}});
        QVERIFY(rig.started);
        WiFiConfigureDialog d(nullptr, rig.wifi);
        d.show();
        // Waits for the opening scan's overlay to appear, then for the watchdog to end it.
        QTRY_VERIFY_WITH_TIMEOUT(d.scanning(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!d.scanning(), 30000);
        // The fed list stands for earlier results that an unanswered scan must not wipe.
        feed(&d, entries(2));
        d.form()->pushButton_scan->click();
        // Pressing scan raises the overlay synchronously.
        QVERIFY(d.scanning());
        QTRY_VERIFY_WITH_TIMEOUT(!d.scanning(), 30000);
        QCOMPARE(d.shownList().size(), 2);
        QCOMPARE(d.listButtons().size(), 2);
        d.form()->pushButton_scan->click();
        QVERIFY(d.scanning());
        // Checked right after reject, with no wait: closing ends the scan at once.
        d.reject();
        QVERIFY(!d.scanning());
    }

    // The daemon's scan results are waited for as every peer's answer is: on
    // a clock so fast that the screen's 10 s are 10 real milliseconds, results
    // that come twice as late, well within the real-time floor, make the list.
    // The answer is held until a timer of twice the scaled wait, started
    // after the screen's, has fired in the screen's own event loop: the
    // scaled time alone has then run out in a pass before the answer.
    void lateScanWithinTheReplyFloorIsListed()
    {
        // The screen's scan watchdog in scaled milliseconds. At a scale of 0.001 it is 10 real ms.
        constexpr int kWatchdogMs = 10000;
        const ScopedTimeScale fast(0.001);
        // The real-time floor under which replies are still taken, per this test's own comment.
        const ReplyFloor roomy(5000); // a loaded machine's delivery fits in it
        WlanRig rig({net(QStringLiteral("Lab"))}, {{"scanAnswers", false}});
        QVERIFY(rig.started);
        LogCapture log;
        const QString lost = QStringLiteral("WLAN scan gave no results in time");
        // A baseline, because LogCapture keeps lines from earlier tests.
        const int lostBefore = LogCapture::all().count(lost);
        QTimer answer;
        answer.setSingleShot(true);
        // A precise timer keeps the scaled 20 ms answer from being rounded earlier than the
        // screen's watchdog.
        answer.setTimerType(Qt::PreciseTimer);
        connect(&answer, &QTimer::timeout, [&rig] {
            // Runs in this thread when the timer fires, telling the daemon model to send its
            // results.
            SimThread::event(rig.model, {{"event", "scan-results"}});
        });
        WiFiConfigureDialog d(nullptr, rig.wifi);
        d.show();
        // The screen's link is in this thread: the scan asked, its wait runs.
        QTRY_VERIFY_WITH_TIMEOUT(rig.scans() > 0, 30000);
        // 2 × 10000 scaled ms, which is 20 real ms at this scale, twice the watchdog.
        Clock::startTimer(&answer, 2 * kWatchdogMs);
        // Ends on either outcome, so a lost scan fails quickly instead of waiting out the 30 s.
        QTRY_VERIFY_WITH_TIMEOUT(scanned(&d, 1) || LogCapture::all().count(lost) > lostBefore,
                                 30000);
        // Only the listed outcome passes.
        QVERIFY(scanned(&d, 1));
    }

    // Passwords are checked by the network's rule before the link gets them.
    void promptedPasswordsByRule_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("used");
        QTest::newRow("wpa 7 refused") << kWpa2 << QString(7, 'p') << false;
        QTest::newRow("wpa 8") << kWpa2 << QString(8, 'p') << true;
        QTest::newRow("wpa 63") << kWpa2 << QString(63, 'p') << true;
        QTest::newRow("wpa 64 hex") << kWpa2 << QString(64, 'c') << true;
        QTest::newRow("wpa 64 not hex refused") << kWpa2 << QString(64, 'p') << false;
        QTest::newRow("wpa 65 refused") << kWpa2 << QString(65, 'c') << false;
        QTest::newRow("wep 5") << QStringLiteral("[WEP][ESS]") << QStringLiteral("k3y!5") << true;
        QTest::newRow("wep 6 refused") << QStringLiteral("[WEP][ESS]") << QString(6, 'k') << false;
    }
    void promptedPasswordsByRule()
    {
        QFETCH(QString, flags);
        QFETCH(QString, password);
        QFETCH(bool, used);
        // The network's real password differs from every tested one. A typed password in the set
        // lines therefore proves the prompt's text reached the link, not that it joined.
        WlanRig rig({net(QStringLiteral("Lab"), flags, QStringLiteral("other-pass"))});
        QVERIFY(rig.started);
        LogCapture log;
        WiFiConfigureDialog d(nullptr, rig.wifi);
        d.show();
        QTRY_VERIFY_WITH_TIMEOUT(scanned(&d, 1), 30000);
        QString message;
        // Registered before the click, because the prompt opens inside it.
        answerPrompt(&d, password);
        if (!used) {
            // After the prompt, the refusal's message box.
            auto *poll = new QTimer(&d);
            // Polled because the refusal box is modal and the row click does not return until the
            // box is closed.
            connect(poll, &QTimer::timeout, [&message, poll] {
                auto *box = qobject_cast<myMessageBox *>(QApplication::activeModalWidget());
                if (!box)
                    return;
                poll->stop();
                message = labelTexts(box);
                box->close();
            });
            poll->start(10);
        }
        d.listButtons().at(0)->click();
        if (used) {
            QCOMPARE(d.listButtons().at(0)->connectFlagValue(), TVXWiFiButton::Connecting);
            QTRY_VERIFY_WITH_TIMEOUT(rig.setLines().join('\n').contains(password), 30000);
        } else {
            // The message was captured during the click, so it is already set here.
            QVERIFY2(message.contains(QStringLiteral("密码错误!请重新连接!")), qPrintable(message));
            QCOMPARE(d.listButtons().at(0)->connectFlagValue(), TVXWiFiButton::NotConnected);
            // Gives any queued write time to reach the daemon before checking that none came.
            QTest::qWait(50);
            QVERIFY(!rig.setLines().join('\n').contains(password));
        }
        // Nothing was saved by the screen for a network without a saved password.
        QVERIFY(!isWifiPasswdExist(QStringLiteral("Lab")));
        // The password must not appear in any log line, including lines from earlier tests.
        QVERIFY(!LogCapture::all().contains(password));
    }

    // A network whose name the supplicant cannot take whole: the screen
    // says the connection failed at once, and nothing cut short is configured.
    void tooLongSettingIsRefusedOnScreen()
    {
        // 140 characters are more than the supplicant takes whole, per the test's comment.
        const QString name = QStringLiteral("n").repeated(140);
        WlanRig rig({net(name, QStringLiteral("[ESS]"))});
        QVERIFY(rig.started);
        WiFiConfigureDialog d(nullptr, rig.wifi);
        d.show();
        QTRY_VERIFY_WITH_TIMEOUT(scanned(&d, 1), 30000);
        QString message;
        auto *poll = new QTimer(&d);
        connect(poll, &QTimer::timeout, [&message, poll] {
            auto *box = qobject_cast<myMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll->stop();
            message = labelTexts(box);
            box->close();
        });
        poll->start(10);
        d.listButtons().at(0)->click();
        QTRY_VERIFY_WITH_TIMEOUT(message.contains(QStringLiteral("网络连接失败")), 30000);
        QCOMPARE(d.listButtons().at(0)->connectFlagValue(), TVXWiFiButton::NotConnected);
        // No line carrying an SSID reached the daemon.
        QVERIFY(rig.setLines().filter(QStringLiteral("ssid")).isEmpty());
    }

    void cancellingThePromptResetsTheButton()
    {
        WlanRig rig({net(QStringLiteral("Lab"), kWpa2, QStringLiteral("labpass1"))});
        QVERIFY(rig.started);
        WiFiConfigureDialog d(nullptr, rig.wifi);
        d.show();
        QTRY_VERIFY_WITH_TIMEOUT(scanned(&d, 1), 30000);
        TVXWiFiButton *b = d.listButtons().at(0);
        // Set beforehand so the check below shows that cancelling the prompt resets it.
        b->setConnectFlag(TVXWiFiButton::Connecting);
        answerPrompt(&d, QString());
        b->click();
        QCOMPARE(b->connectFlagValue(), TVXWiFiButton::NotConnected);
        // The prompt object stays after the cancel.
        QVERIFY(d.passwordPrompt());
        QTest::qWait(50);
        // Cancelling sends nothing to the daemon.
        QVERIFY(rig.setLines().isEmpty());
    }

    // A saved password shows masked and locked; a refused edit keeps it.
    void promptWithSavedPassword()
    {
        // Saved passwords go into this temporary root.
        TempRoot root;
        saveWifiPasswd(QStringLiteral("Lab"), QStringLiteral("labpass1"));
        WiFiPasswordDialog p(QStringLiteral("Lab"), QStringLiteral("labpass1"), true);
        // Mode 6 is the rule under which "short" (5 characters) is refused and "labpass22" fits,
        // as the passwordRule rows show.
        p.setKeyMode(6);
        auto *ui = p.form();
        QCOMPARE(ui->password_lienedit->echoMode(), QLineEdit::Password);
        QVERIFY(!ui->password_lienedit->isEnabled());
        QVERIFY(!ui->pushButton_modify->isHidden() && !ui->pushButton_delete->isHidden());
        ui->pushButton_modify->click();
        QVERIFY(ui->password_lienedit->isEnabled());
        QCOMPARE(ui->password_lienedit->echoMode(), QLineEdit::Password);

        ui->password_lienedit->setText(QStringLiteral("short"));
        // The refused edit still accepts the dialog, but the saved password is not replaced.
        p.Connect();
        QCOMPARE(p.result(), int(QDialog::Accepted));
        QCOMPARE(getWifiPasswd(QStringLiteral("Lab")), QStringLiteral("labpass1"));
        ui->password_lienedit->setText(QStringLiteral("labpass22"));
        // A password that fits replaces the saved one.
        p.Connect();
        QCOMPARE(getWifiPasswd(QStringLiteral("Lab")), QStringLiteral("labpass22"));

        // Reused for a network without a saved password: empty, editable, nothing saved.
        p.setSSID(QStringLiteral("Ward"));
        p.setPassword(QString());
        QVERIFY(ui->password_lienedit->text().isEmpty());
        QVERIFY(ui->password_lienedit->isEnabled());
        QVERIFY(ui->pushButton_modify->isHidden() && ui->pushButton_delete->isHidden());
        p.show();
        // With an empty field, connect stays disabled until text is typed.
        QVERIFY(!ui->pushButton_connect->isEnabled());
        ui->password_lienedit->setFocus();
        QTest::keyClicks(ui->password_lienedit, QStringLiteral("wardpass"));
        QVERIFY(ui->pushButton_connect->isEnabled());
        p.Connect();
        // Connecting is not saving here, since Ward had no saved password.
        QVERIFY(!isWifiPasswdExist(QStringLiteral("Ward")));
        QCOMPARE(p.GetPassword(), QStringLiteral("wardpass"));
    }

    void deletingNetworks()
    {
        WlanRig rig({net(QStringLiteral("Lab"), kWpa2, QStringLiteral("labpass1"))});
        QVERIFY(rig.started);
        saveWifiPasswd(QStringLiteral("Lab"), QStringLiteral("labpass1"));
        saveWifiPasswd(QStringLiteral("Ward"), QStringLiteral("wardpass"));
        // Lab is the connected network, so deleting it must tear the route down.
        GlobalVariable::gs_wificonnectname = QStringLiteral("Lab");
        GlobalVariable::gs_nettype = 0;

        WiFiPasswordDialog other(QStringLiteral("Ward"), QStringLiteral("wardpass"), true);
        other.setWlanLink(rig.wifi);
        QSignalSpy otherCloud(&other, &WiFiPasswordDialog::Signals_CloudDisconnect);
        // Deleting a network that is not connected removes its password, rejects the dialog and
        // runs no route command.
        other.Delete();
        QCOMPARE(other.result(), int(QDialog::Rejected));
        QVERIFY(!isWifiPasswdExist(QStringLiteral("Ward")));
        QVERIFY(CommandRunner::journal().filter(QStringLiteral("route del default")).isEmpty());

        WiFiPasswordDialog inUse(QStringLiteral("Lab"), QStringLiteral("labpass1"), true);
        inUse.setWlanLink(rig.wifi);
        QSignalSpy cloud(&inUse, &WiFiPasswordDialog::Signals_CloudDisconnect);
        inUse.Delete();
        QVERIFY(!isWifiPasswdExist(QStringLiteral("Lab")));
        // Exactly one "route del default" after deleting the connected network.
        QCOMPARE(CommandRunner::journal().filter(QStringLiteral("route del default")).size(), 1);
        // Waited for, since the disconnect request may come later than Delete returns.
        QTRY_COMPARE_WITH_TIMEOUT(cloud.count(), 1, 30000);
        // The dialog for the unconnected network never asked.
        QCOMPARE(otherCloud.count(), 0);
    }

    void networkChoiceTiles()
    {
        TempRoot root;
        FakeCellular none;
        // Wraps the fake so the screens see it as a cellular link.
        CellularLinkOf<FakeCellular> noModem(&none);
        NetworkSetDialog grey(nullptr, &noModem);
        QVERIFY(!grey.form()->pushButton_3G->isEnabled());
        // The wireless tile stays enabled without a modem.
        QVERIFY(grey.form()->pushButton_wireless->isEnabled());
        // Without a link handed in, no modem is known either.
        NetworkSetDialog unwired;
        QVERIFY(!unwired.form()->pushButton_3G->isEnabled());
        FakeCellular modem;
        modem.peer = QStringLiteral("quectel");
        CellularLinkOf<FakeCellular> withModem(&modem);
        NetworkSetDialog ready(nullptr, &withModem);
        // A named peer is enough to enable the cellular tile.
        QVERIFY(ready.form()->pushButton_3G->isEnabled());
    }

    // Every outcome of a dial leaves the way back; failures offer the button again.
    void dialOutcomes()
    {
        TempRoot root;
        FakeCellular link;
        link.peer = QStringLiteral("quectel");
        CellularLinkOf<FakeCellular> view(&link);
        Net3GConfigureDialog d(nullptr, &view);
        d.show();
        auto *ui = d.form();
        // The resting label before any dial.
        QCOMPARE(ui->cloundconnect_label->text(), QStringLiteral("没有连接网络"));

        ui->pushbutton_connect->click();
        QVERIFY(d.dialling());
        // Back is hidden while a dial is under way.
        QVERIFY(ui->pushButton_back->isHidden());
        // The dial reaches the link later than the click, so the count is waited for.
        QTRY_COMPARE_WITH_TIMEOUT(link.dials, 1, 30000);
        emit link.Signals_3gTimeout();
        QTRY_VERIFY_WITH_TIMEOUT(!d.dialling(), 30000);
        QCOMPARE(ui->cloundconnect_label->text(), QStringLiteral("网络连接失败"));
        // After a time-out both connect and Back are shown again.
        QVERIFY(!ui->pushbutton_connect->isHidden() && !ui->pushButton_back->isHidden());
        // A late failure report after the time-out shows the failure again.
        emit link.Signals_3gNotConnected();
        QTest::qWait(20);
        // The late report keeps the failure text and brings no other state.
        QCOMPARE(ui->cloundconnect_label->text(), QStringLiteral("网络连接失败"));

        // pppd up but the cloud session not: the overlay closes and Back comes back.
        GlobalVariable::gs_nettype = 1;
        ui->pushbutton_connect->click();
        QVERIFY(ui->pushButton_back->isHidden());
        // The dial succeeds, but no cloud session is brought up in this test.
        emit link.Signals_3gConnected();
        QTRY_VERIFY_WITH_TIMEOUT(!d.dialling(), 30000);
        QVERIFY(!ui->pushButton_back->isHidden());

        // The cloud session over the cellular link dropped.
        emit QMqttInstance::Instance()->Signals_MQTT_3gDisconnected();
        QTRY_COMPARE_WITH_TIMEOUT(ui->cloundconnect_label->text(), QStringLiteral("已断开网络连接"),
                                  30000);
        // The connect button is offered again after the drop.
        QVERIFY(!ui->pushbutton_connect->isHidden());
    }

    void diagnosticCorner_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("shown");
        // Only this point shows the values. Moving 40 px right or 30 px up does not.
        QTest::newRow("10,580") << QPoint(10, 580) << true;
        QTest::newRow("50,580") << QPoint(50, 580) << false;
        QTest::newRow("10,550") << QPoint(10, 550) << false;
    }
    void diagnosticCorner()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, shown);
        TempRoot root;
        FakeCellular link;
        CellularLinkOf<FakeCellular> view(&link);
        Net3GConfigureDialog d(nullptr, &view);
        d.show();
        QTest::mouseClick(&d, Qt::LeftButton, {}, at);
        // The shown values come straight from FakeCellular's fixed signalValue and resultCode.
        QCOMPARE(d.form()->label_signal->text(), shown ? QStringLiteral("-3") : QString());
        QCOMPARE(d.form()->label_state->text(), shown ? QStringLiteral("0") : QString());
    }

    // The password prompt and the cellular screen rest as they are opened
    // (modal, over the list or the network choice) and after a failed dial.
    void restingScreensPaintNothing_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("password prompt, new network") << "new";
        QTest::newRow("password prompt, saved password") << "saved";
        QTest::newRow("cellular, not connected") << "cellular";
        QTest::newRow("cellular, dial failed") << "failed";
    }
    void restingScreensPaintNothing()
    {
        QFETCH(QString, screen);
        TempRoot root;
        // Fixes the language for the whole row, so captions are the Chinese ones.
        LanguageScope scope(GlobalVariable::Chinese);
        FakeCellular link;
        link.peer = QStringLiteral("quectel");
        CellularLinkOf<FakeCellular> view(&link);
        std::unique_ptr<QDialog> d;
        if (screen == QLatin1String("new") || screen == QLatin1String("saved")) {
            auto *p = new WiFiPasswordDialog(
                    QStringLiteral("Lab"),
                    screen == QLatin1String("saved") ? QStringLiteral("labpass1") : QString(), true,
                    nullptr);
            p->setKeyMode(6);
            // The position the prompt is opened at over the list.
            p->move(100, 207);
            d.reset(p);
        } else {
            d.reset(new Net3GConfigureDialog(nullptr, &view));
        }
        d->setWindowModality(Qt::ApplicationModal);
        d->show();
        // Waits until the window is exposed, so its first paints are over before idle paints are
        // counted.
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        if (screen == QLatin1String("failed")) {
            auto *cellular = static_cast<Net3GConfigureDialog *>(d.get());
            cellular->form()->pushbutton_connect->click();
            QTRY_COMPARE_WITH_TIMEOUT(link.dials, 1, 30000);
            emit link.Signals_3gNotConnected();
            // Waits for the failure to settle before counting.
            QTRY_VERIFY_WITH_TIMEOUT(!cellular->dialling(), 30000);
            QCOMPARE(cellular->form()->cloundconnect_label->text(), QStringLiteral("网络连接失败"));
        }
        // Any paint while the screen rests, such as one from a timer, fails the row.
        QCOMPARE(idlePaints(d.get()), 0);
    }

    void pictures_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("zh") << int(GlobalVariable::Chinese);
        QTest::newRow("en") << int(GlobalVariable::English);
    }
    void pictures()
    {
        QFETCH(int, language);
        LanguageScope scope(language);
        // Lives across the whole function. It is installed only for English and removed at the
        // end.
        NetEnglish english;
        if (language == GlobalVariable::English)
            QCoreApplication::installTranslator(&english);
        const QString tag = language == GlobalVariable::Chinese ? "zh" : "en";

        WlanRig rig({});
        QVERIFY(rig.started);
        FakeCellular link;
        link.peer = QStringLiteral("quectel");
        CellularLinkOf<FakeCellular> view(&link);
        {
            NetworkSetDialog d(nullptr, &view);
            // Captures the choice screen with the cellular tile enabled.
            VK7_LOOK(&d, "netscreens_choice_" + tag);
        }
        {
            FakeCellular none;
            CellularLinkOf<FakeCellular> noModem(&none);
            NetworkSetDialog d(nullptr, &noModem);
            VK7_LOOK(&d, "netscreens_choice_nomodem_" + tag);
        }
        {
            Net3GConfigureDialog d(nullptr, &view);
            d.show();
            // A click in the diagnostic corner, so the picture includes the signal and state
            // values.
            QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(10, 580));
            emit link.Signals_3gNotConnected();
            QTest::qWait(20);
            VK7_LOOK(&d, "netscreens_cellular_" + tag);
        }
        {
            WiFiConfigureDialog d(nullptr, rig.wifi);
            d.show();
            QTRY_VERIFY_WITH_TIMEOUT(scanned(&d, 0), 30000);
            // Set before feeding so Net-3 is listed first and painted connected.
            GlobalVariable::gs_wificonnectname = QStringLiteral("Net-3");
            QVector<WifiMessage> list = entries(6);
            // Makes Net-2 open, so the picture shows both states.
            list[1].flags = QStringLiteral("[ESS]");
            feed(&d, list);
            // A waiting row as well, so all three row states appear in one picture.
            d.listButtons().at(2)->setConnectFlag(TVXWiFiButton::Connecting);
            QImage picture;
            VK7_LOOK(&d, "netscreens_wlanlist_" + tag, &picture);
            // The connected network's state in blue on the first row.
            const QRect firstRow(150 + 10, 117, 480, 200);
            QVERIFY(countPixels(picture, firstRow,
                                [](const QColor &c) {
                                    return c.blue() > 200 && c.red() < 60 && c.green() < 60;
                                })
                    > 20);
        }
        {
            WiFiPasswordDialog p(QStringLiteral("Lab"), QStringLiteral("labpass1"), true);
            QImage picture;
            VK7_LOOK(&p, "netscreens_password_" + tag, &picture);
            // The saved password shows masked, so none of its text is displayed.
            QVERIFY(!p.form()->password_lienedit->displayText().contains(QStringLiteral("lab")));
        }
        if (language == GlobalVariable::English)
            QCoreApplication::removeTranslator(&english);
    }
};

VK7_TEST(tst_NetScreens)
#include "tst_netscreens.moc"
