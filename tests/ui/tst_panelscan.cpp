#include "idlepaints.h"
#include "screenshot.h"
#include "testmain.h"
#include "timescalefloor.h"

#include "acmreadermodel.h"
#include "data/globalvariable.h"
#include "data/projectinfo.h"
#include "device/barcodectl.h"
#include "device/qrctrl.h"
#include "device/scanenginectl.h"
#include "fpgamodel.h"
#include "instrumentrig.h"
#include "languagescope.h"
#include "modalscript.h"
#include "panelcodes.h"
#include "platform/clock.h"
#include "qrcameramodel.h"
#include "readersclosed.h"
#include "settings/devicesettingini.h"
#include "simthread.h"
#include "temproot.h"
#include "ui/check/panelscandialogs.h"
#include "widgets/tvxpushbutton.h"
#include "windowtap.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {

const QString kConfirm = QStringLiteral("确定检测：\"肾功能检测盘\"?");
const QString kDemo = QStringLiteral("演示二维码无法使用，请重新扫描");

QJsonObject simEvent(const char *name, const QJsonObject &more = QJsonObject())
{
    QJsonObject e = more;
    e.insert("event", name);
    return e;
}

QString frame(int panelId, int serial)
{
    return QString::fromLatin1(Codes::newFrame(panelId, serial));
}

QString demoFrame()
{
    PanelCodeEncoder::Fields f = Codes::fields(2, 5);
    f.year = 88;
    f.month = 8;
    f.lotNN = 8;
    return QString::fromLatin1(Codes::newFrame(f));
}

// A readable panel code written digit by digit from the code's format (each
// character is 32 + its digit), lot 2023-06-15 number 51, serial 66, with
// records of hole 5, contrast hole 29, the wavelength pair 1/4 and k, b 74.
// The old layout: 174 characters between HEAD and END, the panel id one
// digit; the new: a 19-digit header and one record, enciphered between
// START and LAST as the label printer writes it.
QByteArray handMadeFrame(int panelId, bool newLayout)
{
    const auto digits = [](std::initializer_list<int> list) {
        QByteArray out;
        for (int d : list)
            out.append(char(32 + d));
        return out;
    };
    const QByteArray record = digits({5, 29, 14, 1, 10, 1, 10, 9});
    if (!newLayout) {
        QByteArray code = digits({23, 6, 15, panelId, 51, 1});
        for (int i = 0; i < 20; ++i)
            code += record;
        code += digits({0, 1, 2, 1, 1, 1, 1, 1});
        return "HEAD" + code + "END";
    }
    const QByteArray code = digits({panelId >> 6, panelId & 63, 51, 0, 1, 2, 23, 6, 15, 0, 1, 0, 0,
                                    1, 0, 0, 0, 0, 1})
            + record;
    return "START" + Codes::encipher(code) + "LAST";
}

// The settings of a check a month after the test codes' lot date.
void setUpCheck(int volume)
{
    DeviceSettingIni::Instance()->reloadIni();
    Sound sound;
    sound.volume = volume;
    DeviceSettingIni::Instance()->setVolume(sound, DeviceSettingIni::Instance()->getVolume());
    DeviceSettingIni::Instance()->setVersion(0);
    Clock::setCurrentDateTime(QDateTime(QDate(2023, 7, 15), QTime(10, 0)));
    GlobalVariable::g_mapCriticalItems.clear();
    GlobalVariable::spanellotindex = PanelLotIndex();
    GlobalVariable::ssampletype = 0;
    GlobalVariable::spatient = PatientInfo();
    GlobalVariable::isIDwidget = false;
}

struct Outputs
{
    int first = 0;
    int lot = 0;
    ProjectInfo project;
    QVector<CorrectInfo> corrections;
};

} // namespace

class tst_PanelScan : public QObject
{
    Q_OBJECT

private slots:
    // A reader left open by a step that failed half-way reads nothing here.
    void init() { ReadersClosed::closeAll(); }
    void cleanup() { GlobalVariable::g_mapCriticalItems.clear(); }

    // Triggered, answered with a wrong code (re-triggered, nothing cleared),
    // then a demonstration code (yes re-arms), then the panel.
    void scanEngine()
    {
        TempRoot root;
        setUpCheck(0);
        LanguageScope lang(GlobalVariable::Chinese);
        SimThread sim;
        auto *engine = new AcmReaderModel(AcmReaderModel::ScanEngine);
        // The engine reads the wrong code from the screen's first trigger on
        // (each wrong code triggers again), so no trigger goes unanswered;
        // the codes that lead on come only once exec() runs, so that the
        // picture's event processing cannot accept the screen before it.
        QVERIFY(sim.add(engine, {{"present", true}, {"type", 1}, {"text", "HEADnothingEND"}}));
        ScanEngineCtl *reader = ScanEngineCtl::Instance();
        QVERIFY(reader->CommCanOpend());
        bool running = false;
        bool sawWrong = false;
        QMetaObject::Connection wrong = connect(
                reader, &ScanEngineCtl::getwrongcode, this,
                [&] {
                    if (running && !sawWrong) {
                        SimThread::event(engine, simEvent("reads", {{"text", demoFrame()}}));
                        sawWrong = true;
                    }
                },
                Qt::QueuedConnection);

        Outputs out;
        QPointer<EnginecodeDialog> d
                = new EnginecodeDialog(out.first, out.lot, out.project, out.corrections);
        QStringList shown;
        d->acceptance().setAsk([&](const PanelAcceptance::Box &box) {
            shown << box.text;
            if (box.text == kDemo)
                SimThread::event(engine, simEvent("reads", {{"text", frame(2, 7)}}));
            return true;
        });
        VK7_LOOK(d, QStringLiteral("enginecode_zh"));
        QTimer::singleShot(0, this, [&] { running = true; });
        QCOMPARE(d->exec(), 1);
        disconnect(wrong);
        QVERIFY(sawWrong);
        // A trigger still in flight may read the demonstration code once more.
        QCOMPARE(shown.last(), kConfirm);
        QVERIFY(shown.size() >= 2);
        QCOMPARE(shown.count(kDemo), shown.size() - 1);
        QCOMPARE(GlobalVariable::spanellotindex.panelindex, 7);
        QCOMPARE(out.lot, 230651);
        QCOMPARE(out.project.panelid, 2);
        QTRY_VERIFY(d.isNull());
        QVERIFY(SimThread::onModel(engine, [engine] { return engine->triggers(); }) >= 2);
        reader->CloseComm();
    }

    // The patient screen's last trigger for a record number was answered
    // after it let go of the engine (the previous panel still before it): the
    // next scan screen takes only what its own trigger reads.
    void readLeftByAnEarlierTriggerIsNotTaken()
    {
        TempRoot root;
        setUpCheck(0);
        LanguageScope lang(GlobalVariable::Chinese);
        SimThread sim;
        auto *engine = new AcmReaderModel(AcmReaderModel::ScanEngine);
        QVERIFY(sim.add(engine, {{"present", true}, {"type", 1}, {"text", frame(2, 5)}}));
        ScanEngineCtl *reader = ScanEngineCtl::Instance();
        QVERIFY(reader->CommCanOpend());
        GlobalVariable::isIDwidget = true;
        reader->StopThread();
        reader->SetScan();
        QTRY_COMPARE(SimThread::onModel(engine, [engine] { return engine->triggers(); }), 1);
        GlobalVariable::isIDwidget = false;
        SimThread::event(engine, simEvent("reads", {{"text", frame(2, 7)}}));

        Outputs out;
        QPointer<EnginecodeDialog> d
                = new EnginecodeDialog(out.first, out.lot, out.project, out.corrections);
        QStringList shown;
        d->acceptance().setAsk([&](const PanelAcceptance::Box &box) {
            shown << box.text;
            return true;
        });
        QCOMPARE(d->exec(), 1);
        QCOMPARE(shown, QStringList {kConfirm});
        QCOMPARE(GlobalVariable::spanellotindex.panelindex, 7);
        QTRY_VERIFY(d.isNull());
        reader->CloseComm();
    }

    // A panel code decoded right after a wrong one: the wrong code's re-trigger
    // must not clear it before its own signal arrives.
    void wrongCodeKeepsALaterPanelCode()
    {
        TempRoot root;
        setUpCheck(0);
        LanguageScope lang(GlobalVariable::Chinese);
        Outputs out;
        QPointer<EnginecodeDialog> d
                = new EnginecodeDialog(out.first, out.lot, out.project, out.corrections);
        QStringList shown;
        d->acceptance().setAsk([&](const PanelAcceptance::Box &box) {
            shown << box.text;
            if (box.text != kConfirm) // a refusal: the code was lost; end here
                QTimer::singleShot(0, d.data(), &QDialog::close);
            return true;
        });
        QByteArray code = PanelCodeEncoder::encodeNew(Codes::fields(2, 11));
        QTimer::singleShot(0, [&] {
            // As the reader thread leaves them: the code decoded, both signals queued.
            QVERIFY(VorikaCode::Instance()->setNewCodes_QR(code));
            emit ScanEngineCtl::Instance()->getwrongcode();
            emit ScanEngineCtl::Instance()->getcode();
        });
        QCOMPARE(d->exec(), 1);
        QCOMPARE(shown, QStringList {kConfirm});
        QCOMPARE(GlobalVariable::spanellotindex.panelindex, 11);
        QTRY_VERIFY(d.isNull());
    }

    // The handheld reader; in a retest Back asks, "否" keeps scanning, and the
    // port is closed when the screen ends.
    void handheldReaderInRetest()
    {
        TempRoot root;
        setUpCheck(0);
        LanguageScope lang(GlobalVariable::English);
        GlobalVariable::g_mapCriticalItems.insert(QStringLiteral("K"), 1);
        GlobalVariable::spanellotindex.panelid = 2;
        SimThread sim;
        auto *handheld = new AcmReaderModel(AcmReaderModel::BarcodeReader);
        QVERIFY(sim.add(handheld, {{"present", true}}));
        QVERIFY(BarCodeCtl::Instance()->CommCanOpend());

        Outputs out;
        QPointer<ScanBarcodeDialog> d
                = new ScanBarcodeDialog(out.first, out.lot, out.project, out.corrections);
        QCOMPARE(d->prompt(),
                 QStringLiteral("Retest: %1\nScan QR code").arg(PanelAcceptance::displayName(2)));
        VK7_LOOK(d, QStringLiteral("scanbarcode_retest_en"));
        QStringList shown;
        std::atomic<bool> decoded {false};
        QObject watch;
        connect(
                BarCodeCtl::Instance(), &BarCodeCtl::getcode, &watch, [&] { decoded = true; },
                Qt::DirectConnection);
        d->acceptance().setAsk([&](const PanelAcceptance::Box &box) {
            shown << box.text;
            if (box.yesNo && box.text.startsWith(QStringLiteral("If the retest is canceled"))) {
                // The operator scans while the box is still open: the code
                // is decoded before the answer and must survive it.
                SimThread::event(handheld, simEvent("scan", {{"text", frame(2, 8)}}));
                QElapsedTimer waited;
                waited.start();
                while (!decoded && waited.elapsed() < 60000)
                    QThread::msleep(1);
                return false;
            }
            return true;
        });
        QTimer::singleShot(0, d->backButton(), &QPushButton::click);
        QTimer::singleShot(120000, d, [&] { d->done(0); }); // a lost code fails, not hangs
        QCOMPARE(d->exec(), 1);
        QVERIFY(decoded);
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown.at(0).startsWith(QStringLiteral("If the retest is canceled")));
        QVERIFY(shown.at(1).startsWith(QStringLiteral("Confirm retest:")));
        QCOMPARE(GlobalVariable::g_mapCriticalItems.size(), 1); // accepted: the retest stays
        QTRY_VERIFY(d.isNull());
        QVERIFY(!BarCodeCtl::Instance()->isOpen());
    }

    // The camera: a decoded panel code beeps once on the FPGA's buzzer, which
    // is off again once the screen is gone.
    void qrCameraBeeps()
    {
        InstrumentRig rig {QJsonObject(), QJsonObject()};
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        setUpCheck(1);
        LanguageScope lang(GlobalVariable::Chinese);
        SimThread sim;
        auto *camera = new QrCameraModel;
        QVERIFY(sim.add(camera, {{"present", true}}));
        QCOMPARE(QRCtrl::InitQRCtrl(), 1);

        // Two screens in a row: the second beep counts only when the first
        // screen left the buzzer off.
        for (int serial : {9, 10}) {
            // The camera sees no code until the screen is up: the picture's
            // event processing must not let a decoded code accept the screen
            // before it runs.
            SimThread::event(camera, simEvent("reads"));
            Outputs out;
            QPointer<CaScanBarcodeDialog> d
                    = new CaScanBarcodeDialog(out.first, out.lot, out.project, out.corrections);
            QStringList shown;
            d->acceptance().setAsk([&](const PanelAcceptance::Box &box) {
                shown << box.text;
                return true;
            });
            if (serial == 9)
                VK7_LOOK(d, QStringLiteral("cascanbarcode_zh"));
            SimThread::event(camera, simEvent("reads", {{"text", frame(2, serial)}}));
            QCOMPARE(d->exec(), 1);
            QCOMPARE(shown, QStringList {kConfirm});
            QCOMPARE(GlobalVariable::spanellotindex.panelindex, serial);
            QTRY_VERIFY(d.isNull());
        }
        QTRY_COMPARE(
                rig.fpga.onModel([&] { return rig.fpga.model->state().value("beeps").toInt(); }),
                2);
        qDeleteAll(QRCtrl::GQRCtrlMap);
        QRCtrl::GQRCtrlMap.clear();
    }

    // The camera unplugged while a retest's scan screen is open: Back, then
    // "否" to leaving the retest, touches no camera that is gone (run it
    // under AddressSanitizer to see the old fault).
    void cameraUnpluggedDuringRetest()
    {
        InstrumentRig rig {QJsonObject(), QJsonObject()};
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        setUpCheck(0);
        LanguageScope lang(GlobalVariable::Chinese);
        GlobalVariable::g_mapCriticalItems.insert(QStringLiteral("CRE"), 2);
        GlobalVariable::spanellotindex.panelid = 2;
        SimThread sim;
        auto *camera = new QrCameraModel;
        QVERIFY(sim.add(camera, {{"present", true}}));
        QCOMPARE(QRCtrl::InitQRCtrl(), 1);
        Outputs out;
        QPointer<CaScanBarcodeDialog> d
                = new CaScanBarcodeDialog(out.first, out.lot, out.project, out.corrections);
        QStringList shown;
        d->acceptance().setAsk([&](const PanelAcceptance::Box &box) {
            shown << box.text;
            return shown.size() > 1; // "否" first, then leave the retest
        });
        QTimer::singleShot(0, d, [&] {
            // Unplugged as the main window handles it.
            delete QRCtrl::GQRCtrlMap.first();
            QRCtrl::GQRCtrlMap.clear();
            QTest::mouseClick(d->backButton(), Qt::LeftButton);
            QVERIFY(d && d->isVisible()); // "否": the retest goes on
            QTest::mouseClick(d->backButton(), Qt::LeftButton);
        });
        QCOMPARE(d->exec(), 0);
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown.at(0).startsWith(QStringLiteral("取消复测")));
        QVERIFY(GlobalVariable::g_mapCriticalItems.isEmpty());
        QTRY_VERIFY(d.isNull());
    }

    // A readable code of a panel the catalogue does not know, from the handheld
    // reader: the operator is told "二维码信息有误,请重新扫描" and the screen
    // scans again; the same code read twice is told twice. Boxes are answered
    // and Back pressed through the window system.
    void unknownPanelIsTold_data()
    {
        QTest::addColumn<int>("panelId");
        QTest::addColumn<bool>("newLayout");
        QTest::newRow("11, old layout") << 11 << false;
        QTest::newRow("12, old layout") << 12 << false;
        QTest::newRow("29, old layout") << 29 << false;
        QTest::newRow("31, new layout") << 31 << true;
        QTest::newRow("500, new layout") << 500 << true;
    }
    void unknownPanelIsTold()
    {
        QFETCH(int, panelId);
        QFETCH(bool, newLayout);
        TempRoot root;
        setUpCheck(0);
        LanguageScope lang(GlobalVariable::Chinese);
        SimThread sim;
        auto *handheld = new AcmReaderModel(AcmReaderModel::BarcodeReader);
        QVERIFY(sim.add(handheld, {{"present", true}}));
        QVERIFY(BarCodeCtl::Instance()->CommCanOpend());
        const QString code = QString::fromLatin1(handMadeFrame(panelId, newLayout));

        Outputs out;
        QPointer<ScanBarcodeDialog> d
                = new ScanBarcodeDialog(out.first, out.lot, out.project, out.corrections);
        QStringList told;
        int scans = 0;
        QPointer<QWidget> answered;
        // The screen on top and armed: scan (twice), then leave by Back; a
        // box on top: note it and tap its one button.
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!d || !modal || !modal->isVisible())
                return;
            if (modal != d) {
                if (modal == answered)
                    return; // closing
                answered = modal;
                told << ModalScript::labelTexts(modal);
                ModalScript::tapButton(modal, 0);
                return;
            }
            if (told.size() < scans)
                return; // the code is on its way
            if (scans < 2) {
                ++scans;
                SimThread::event(handheld, simEvent("scan", {{"text", code}}));
            } else {
                poll.stop();
                windowTap(d->backButton());
            }
        });
        poll.start(20);
        QTimer::singleShot(30000, d, [&] { d->done(2); }); // a lost code fails, not hangs
        QCOMPARE(d->exec(), 0);
        QCOMPARE(told.size(), 2);
        for (const QString &box : qAsConst(told)) // the text, then the button's caption
            QCOMPARE(box.section(QLatin1Char('|'), 0, 0),
                     QStringLiteral("二维码信息有误,请重新扫描"));
        QTRY_VERIFY(d.isNull());
    }

    // Each scan screen, shown and waiting for a code with its reader armed,
    // rests.
    void waitingScreensRest_data()
    {
        QTest::addColumn<int>("reader"); // the scanner setting: 1 handheld, 2 camera, 3 engine
        QTest::newRow("scan engine") << 3;
        QTest::newRow("handheld reader") << 1;
        QTest::newRow("QR camera") << 2;
        QTest::newRow("phone") << 0;
    }
    void waitingScreensRest()
    {
        QFETCH(int, reader);
        // The readers' polls and re-triggers as often as the instrument's.
        TimeScaleFloor realTime(1.0);
        InstrumentRig rig {QJsonObject(), QJsonObject()};
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        setUpCheck(0);
        LanguageScope lang(GlobalVariable::Chinese);
        SimThread sim;
        ReadersClosed readers;
        Outputs out;
        QPointer<PanelScanDialog> d;
        if (reader == 3) {
            auto *engine = new AcmReaderModel(AcmReaderModel::ScanEngine);
            QVERIFY(sim.add(engine, {{"present", true}, {"type", 1}}));
            QVERIFY(ScanEngineCtl::Instance()->CommCanOpend());
            d = new EnginecodeDialog(out.first, out.lot, out.project, out.corrections);
        } else if (reader == 1) {
            auto *handheld = new AcmReaderModel(AcmReaderModel::BarcodeReader);
            QVERIFY(sim.add(handheld, {{"present", true}}));
            QVERIFY(BarCodeCtl::Instance()->CommCanOpend());
            d = new ScanBarcodeDialog(out.first, out.lot, out.project, out.corrections);
        } else if (reader == 2) {
            auto *camera = new QrCameraModel;
            QVERIFY(sim.add(camera, {{"present", true}}));
            QCOMPARE(QRCtrl::InitQRCtrl(), 1);
            d = new CaScanBarcodeDialog(out.first, out.lot, out.project, out.corrections);
        } else {
            d = new BlueScanBarcodeDialog(out.first, out.lot, out.project, out.corrections);
        }
        d->setWindowModality(Qt::ApplicationModal);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        const int paints = idlePaints(d, 1500);
        windowTap(d->backButton());
        QTRY_VERIFY(d.isNull());
        QCOMPARE(paints, 0);
    }

    // The phone's screen: refusals ask yes/no; Back outside a retest ends it.
    void phoneScreen()
    {
        TempRoot root;
        setUpCheck(0);
        LanguageScope lang(GlobalVariable::Chinese);
        Outputs out;
        QPointer<BlueScanBarcodeDialog> d
                = new BlueScanBarcodeDialog(out.first, out.lot, out.project, out.corrections);
        VK7_LOOK(d, QStringLiteral("bluescanbarcode_zh"));
        QTimer::singleShot(0, d->backButton(), &QPushButton::click);
        QCOMPARE(d->exec(), 0);
        QTRY_VERIFY(d.isNull());
    }
};

VK7_TEST(tst_PanelScan)
#include "tst_panelscan.moc"
