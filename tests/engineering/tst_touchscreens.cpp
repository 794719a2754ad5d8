#include "data/globalvariable.h"
#include "device/qdevicewatcher.h"
#include "device/tsreadrawthread.h"
#include "idlepaints.h"
#include "languagescope.h"
#include "mainwindow.h"
#include "modalscript.h"
#include "screenshot.h"
#include "settings/devicesettingini.h"
#include "testmain.h"
#include "touchrig.h"
#include "ui/console/netsetdialog.h"
#include "ui/engineering/touchscreentestdialog.h"
#include "ui/engineering/tscalibratedialog.h"
#include "ui/settings/systemsettingdialog.h"
#include "widgets/tvxpushbutton.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>

#include <memory>

namespace {

// Steps run one after another from the event loops the screens open: each
// waits until its condition holds, then acts.
class Steps
{
public:
    struct Step
    {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    explicit Steps(QList<Step> steps)
        : m_steps(std::move(steps))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (m_next < m_steps.size() && m_steps[m_next].ready())
                m_steps[m_next++].act();
        });
        m_poll.start(5);
    }
    bool done() const { return m_next >= m_steps.size(); }
    int reached() const { return m_next; }

private:
    QList<Step> m_steps;
    int m_next = 0;
    QTimer m_poll;
};

// The touch panel on a fresh root, read by the program's one reader.
struct TouchPanel
{
    explicit TouchPanel(const QJsonObject &section = QJsonObject())
        : touch(section)
    { }
    ~TouchPanel()
    {
        TsReadRawThread *reader = TsReadRawThread::Instance();
        reader->Stop();
        reader->wait();
        reader->currentPoint = 0;
    }

    TempRoot root;
    TouchRig touch;
};

TsCalibrateDialog *calibrationScreen()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *screen = qobject_cast<TsCalibrateDialog *>(w); screen && screen->isVisible())
            return screen;
    }
    return nullptr;
}

// A long press on a raw point: down at `from`, up 2000 ms later.
QList<Steps::Step> longPress(TouchPanel &t, QPoint raw, qint64 from,
                             const std::function<bool()> &judged)
{
    return {
            {[] { return calibrationScreen() && calibrationScreen()->promptState() == 0; },
             [&t, raw, from] {
                 TouchRig::setClock(from);
                 t.touch.line(QStringLiteral("touch press %1 %2").arg(raw.x()).arg(raw.y()));
             }},
            {[] { return calibrationScreen() && calibrationScreen()->promptState() >= 1; },
             [&t, from] {
                 TouchRig::setClock(from + 2000);
                 t.touch.line(QStringLiteral("touch release"));
             }},
            {judged, [] {}},
    };
}

} // namespace

class tst_TouchScreens : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        delete GlobalVariable::gs_watcher;
        GlobalVariable::gs_watcher = nullptr;
    }

    // From the settings tile: a short press never advances, the release prompt
    // shows after 1500 ms, a press outside the window keeps the target, and the
    // fifth accepted target writes the file and ends the event loop with 651.
    void calibrationFromTheSettingsTile()
    {
        TimeScaleFloor slow(0.5); // the wait prompt must stay long enough to be seen
        TouchPanel t;
        QVERIFY2(t.touch.panel.started, qPrintable(t.touch.panel.error));
        // Reading already: the tile's start goes on with this run, which throws
        // away nothing the steps press.
        QVERIFY(t.touch.startReading(*TsReadRawThread::Instance()));
        LanguageScope lang(GlobalVariable::Chinese);
        SystemSettingDialog menu(nullptr);
        menu.setPasswordStep([] { return true; });
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QStringList asked;
        QList<int> prompts;
        auto prompt = [] { return calibrationScreen() ? calibrationScreen()->promptState() : -1; };
        auto point = [] { return TsReadRawThread::Instance()->currentPoint.load(); };
        QList<Steps::Step> steps {
                // The question before the screen.
                {[] { return QApplication::activeModalWidget() && !calibrationScreen(); },
                 [&] {
                     asked << ModalScript::labelTexts(QApplication::activeModalWidget());
                     ModalScript::tapButton(QApplication::activeModalWidget(), 0);
                 }},
                // A short press: tap prompt, wait prompt, tap prompt, same target.
                {[&] { return prompt() == 0; },
                 [&] {
                     prompts << prompt();
                     t.touch.line(QStringLiteral("touch press 50 50"));
                 }},
                {[&] { return prompt() == 1; },
                 [&] {
                     prompts << prompt();
                     TouchRig::setClock(1000);
                     t.touch.line(QStringLiteral("touch release"));
                 }},
                {[&] { return prompt() == 0; }, [&] { prompts << prompt(); }},
                // Held past 1500 ms outside the window: release prompt, rejected.
                {[] { return true; },
                 [&] {
                     TouchRig::setClock(2000);
                     t.touch.line(QStringLiteral("touch press 200 200"));
                 }},
                {[&] { return prompt() == 2; },
                 [&] {
                     prompts << prompt();
                     TouchRig::setClock(4000);
                     t.touch.line(QStringLiteral("touch release"));
                 }},
                {[&] { return prompt() == 0; }, [&] { prompts << prompt(); }},
        };
        for (int i = 0; i < 5; ++i) {
            const int next = i + 1;
            steps << longPress(t, TouchRig::kIdealRaw[i], 10000 * (i + 1),
                               [&, next] { return next == 5 || point() == next; });
        }
        Steps script(steps);
        // The hidden corner shows tile 19, reached on whichever page holds it.
        QTest::mouseClick(menu.windowHandle(), Qt::LeftButton, {}, QPoint(20, 580));
        QTimer::singleShot(0, &menu, [&] {
            const auto tiles = menu.tiles();
            for (int i = 0; i < tiles.size(); ++i) {
                if (tiles[i].type != 19)
                    continue;
                while (menu.page() < i / 9)
                    menu.pagenext();
                windowTap(menu.tileButton(i % 9));
            }
        });
        QTimer stuck; // a step that never comes must not hold the test for ever
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        stuck.start(120000);
        QCOMPARE(QCoreApplication::exec(), TsCalibrateDialog::kExitCalibrated);
        QVERIFY(asked.value(0).contains(QStringLiteral("开始进行屏幕校准？")));
        QCOMPARE(prompts, QList<int>({0, 1, 0, 2, 0}));
        QCOMPARE(point(), 0);
        QVERIFY(!calibrationScreen());
        QCOMPARE(t.root.readFile(QStringLiteral("/etc/pointercal")),
                 QByteArray("0 65535 8 65535 0 4 65536"));
        QTRY_VERIFY(!TsReadRawThread::Instance()->isRunning());
    }

    // With the flag, 10 s without a touch close the screen and write nothing.
    void idleClosesTheScreen()
    {
        TouchPanel t;
        QVERIFY2(t.touch.panel.started, qPrintable(t.touch.panel.error));
        QVERIFY(t.root.writeFile(QStringLiteral("/etc/pointercal"), "old"));
        TsReadRawThread *reader = TsReadRawThread::Instance();
        QVERIFY(reader->Start(false));
        reader->currentPoint = 3;
        TsCalibrateDialog screen(true, nullptr);
        QCOMPARE(screen.currentPoint(), 3);
        screen.exec();
        QCOMPARE(screen.currentPoint(), 0);
        QCOMPARE(reader->currentPoint.load(), 0);
        QCOMPARE(t.root.readFile(QStringLiteral("/etc/pointercal")), QByteArray("old"));
        QTRY_VERIFY(!reader->isRunning());
    }

    // A calibration that cannot be written keeps the old file, says so and
    // starts again at the first target: no 651.
    void unwritableCalibrationStartsAgain()
    {
        TouchPanel t;
        QVERIFY2(t.touch.panel.started, qPrintable(t.touch.panel.error));
        QVERIFY(QDir().mkpath(t.root.path(QStringLiteral("/etc/pointercal"))));
        TsReadRawThread *reader = TsReadRawThread::Instance();
        QVERIFY(t.touch.startReading(*reader));
        QList<Steps::Step> steps;
        for (int i = 0; i < 5; ++i) {
            const int next = i + 1;
            steps << longPress(t, TouchRig::kIdealRaw[i], 10000 * (i + 1), [next] {
                return next == 5 || TsReadRawThread::Instance()->currentPoint == next;
            });
        }
        Steps script(steps);
        QStringList told;
        ModalScript boxes({[&](QWidget *box) {
            told << ModalScript::labelTexts(box);
            ModalScript::tapButton(box, 0);
        }});
        TsCalibrateDialog screen(false, nullptr);
        QSignalSpy exits(qApp, &QCoreApplication::aboutToQuit);
        screen.show(); // not modal: the message box is the only modal window
        QTRY_VERIFY_WITH_TIMEOUT(boxes.done(), 30000);
        QVERIFY(told.value(0).contains(QStringLiteral("屏幕校准失败，请重新校准")));
        QVERIFY(screen.isVisible());
        QCOMPARE(screen.currentPoint(), 0);
        QCOMPARE(reader->currentPoint.load(), 0);
        QVERIFY(QFileInfo(t.root.path(QStringLiteral("/etc/pointercal"))).isDir());
        screen.close();
    }

    void withoutPanelTheScreenSaysSo()
    {
        TouchPanel t({{"present", false}});
        QVERIFY2(t.touch.panel.started, qPrintable(t.touch.panel.error));
        LanguageScope lang(GlobalVariable::Chinese);
        QStringList told;
        ModalScript boxes({[&](QWidget *box) {
            told << ModalScript::labelTexts(box);
            ModalScript::tapButton(box, 0);
        }});
        TsCalibrateDialog::recalibrate(nullptr); // returns once the message is answered
        QVERIFY(boxes.done());
        QVERIFY(told.value(0).contains(QStringLiteral("未检测到触摸屏，无法校准")));
        QVERIFY(!TsReadRawThread::Instance()->isRunning());
    }

    // From the main window's network tile: a pass of 1 to 34 unlocks the console.
    void touchTestFromTheNetworkTile_data()
    {
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<int>("offsetMessages");
        QTest::addColumn<int>("debug");
        QList<int> pass;
        for (int n = 1; n <= 34; ++n)
            pass << n;
        QTest::newRow("1 to 34") << pass << 0 << 1;
        QTest::newRow("1, 2, 2 then a pass") << (QList<int>({1, 2, 2}) + pass) << 1 << 1;
        QTest::newRow("34 first") << QList<int>({34}) << 1 << 0;
        QTest::newRow("1 to 33, then 1") << (pass.mid(0, 33) + QList<int>({1})) << 1 << 0;
        // -1 is the calibration button, declined.
        QTest::newRow("calibration declined mid-pass")
                << (pass.mid(0, 33) + QList<int>({-1, 34})) << 0 << 1;
    }
    void touchTestFromTheNetworkTile()
    {
        QFETCH(QList<int>, taps);
        QFETCH(int, offsetMessages);
        QFETCH(int, debug);
        TempRoot root;
        DeviceSettingIni::Instance()->reloadIni();
        DeviceSettingIni::Instance()->setdebug(0);
        LanguageScope lang(GlobalVariable::Chinese);
        GlobalVariable::gs_starupType = 1; // the engineering tiles
        auto restore = qScopeGuard([] { GlobalVariable::gs_starupType = 0; });
        MainWindow window;
        window.translateLanguage();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        windowTap(window.findChild<TVXPushButton *>(QStringLiteral("pushButton_Net")));
        QPointer<TouchScreenTestDialog> test;
        QTRY_VERIFY((test = window.findChild<TouchScreenTestDialog *>()));
        QVERIFY(test->isVisible());
        QVERIFY(!test->isModal());
        QVERIFY(QTest::qWaitForWindowExposed(test));
        QStringList told;
        // Every message is answered "no": an offset message, or the calibration question.
        QList<ModalScript::Step> answers;
        for (int i = 0; i < offsetMessages + taps.count(-1); ++i)
            answers << [&](QWidget *box) {
                told << ModalScript::labelTexts(box);
                ModalScript::tapButton(box, 1);
            };
        // A pass opens the console over the test; its back key closes both.
        bool consoleSeen = false;
        if (debug)
            answers << [&](QWidget *console) {
                consoleSeen = qobject_cast<netsetDialog *>(console) != nullptr;
                windowTap(console->findChild<QPushButton *>(QStringLiteral("pushButton_Back")));
            };
        ModalScript boxes(answers);
        for (int n : taps)
            windowTap(n < 0 ? test->findChild<TVXPushButton *>("pushButton_touchscreen")
                            : static_cast<QWidget *>(test->button(n)));
        QTRY_VERIFY(boxes.done());
        QCOMPARE(told.filter(QStringLiteral("触摸存在偏移，请重新校准！")).size(), offsetMessages);
        QCOMPARE(DeviceSettingIni::Instance()->getdebug(), debug);
        QVERIFY(root.readFile(QStringLiteral("Setting.ini"))
                        .contains(debug ? "touch=1" : "touch=0"));
        QCOMPARE(consoleSeen, bool(debug));
        if (!debug) {
            QCOMPARE(test->expectedButton(), 1);
            windowTap(test->findChild<TVXPushButton *>("pushButton_back"));
        }
        QTRY_VERIFY(test.isNull());
    }

    // Untouched, neither the touch test nor the calibration target paints:
    // the target moves and its prompt changes on a touch only.
    void restingScreensPaintNothing_data()
    {
        QTest::addColumn<bool>("calibration");
        QTest::newRow("touch test") << false;
        QTest::newRow("calibration target") << true;
    }
    void restingScreensPaintNothing()
    {
        QFETCH(bool, calibration);
        TouchPanel t;
        QVERIFY2(t.touch.panel.started, qPrintable(t.touch.panel.error));
        LanguageScope lang(GlobalVariable::Chinese);
        std::unique_ptr<QDialog> screen;
        if (calibration) {
            QVERIFY(TsReadRawThread::Instance()->Start(false));
            // The start-up's form: no closing after a stretch without a touch.
            screen = std::make_unique<TsCalibrateDialog>(false, nullptr);
            screen->setWindowModality(Qt::ApplicationModal); // as its exec() shows it
        } else {
            screen = std::make_unique<TouchScreenTestDialog>(nullptr);
            screen->setAttribute(Qt::WA_DeleteOnClose, false);
        }
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        QCOMPARE(idlePaints(screen.get()), 0);
        QVERIFY(screen->isVisible());
    }

    void screensAreLookedAt()
    {
        TouchPanel t;
        QVERIFY2(t.touch.panel.started, qPrintable(t.touch.panel.error));
        LanguageScope lang(GlobalVariable::Chinese);
        TouchScreenTestDialog test(nullptr);
        test.setAttribute(Qt::WA_DeleteOnClose, false);
        QImage picture;
        VK7_LOOK(&test, QStringLiteral("touch_test"), &picture);
        grabToPng(&test, QStringLiteral("touch_test"));
        // The ring of 34 buttons lies along the edges, the two picture buttons in the middle.
        QCOMPARE(test.button(1)->geometry(), QRect(0, 0, 80, 40));
        QCOMPARE(test.button(11)->geometry(), QRect(760, 55, 40, 70));
        QCOMPARE(test.button(27)->geometry(), QRect(0, 560, 80, 40));
        QCOMPARE(test.button(34)->geometry(), QRect(0, 55, 40, 70));

        TsReadRawThread::Instance()->currentPoint = 1;
        QVERIFY(TsReadRawThread::Instance()->Start(false));
        TsCalibrateDialog screen(false, nullptr);
        const QImage shot = grabPicture(&screen, QStringLiteral("touch_calibration"));
        grabToPng(&screen, QStringLiteral("touch_calibration"));
        // Target 1 at (750, 50): the red square on it, the blue circle around it.
        auto red = [](const QColor &c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
        auto blue
                = [](const QColor &c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; };
        QCOMPARE(countPixels(shot, QRect(748, 48, 4, 4), red), 16);
        QVERIFY(countPixels(shot, QRect(730, 30, 40, 40), blue) > 60);
        QCOMPARE(countPixels(shot, QRect(30, 30, 40, 40), red), 0);
        QVERIFY(countPixels(shot, QRect(0, 310, 800, 50),
                            [](const QColor &c) { return c.lightness() < 80; })
                > 50); // the tap prompt
    }
};

VK7_TEST(tst_TouchScreens)
#include "tst_touchscreens.moc"
