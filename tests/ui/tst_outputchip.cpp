#include "idlepaints.h"
#include "screenshot.h"
#include "testmain.h"
#include "timescalefloor.h"

#include "CmdComm/boardcommands.h"
#include "CmdComm/comdata.h"
#include "MiQC/miqc.h"
#include "data/globalvariable.h"
#include "data/panelcodeencoder.h"
#include "data/vorikacode.h"
#include "drawerfaultlog.h"
#include "instrumentrig.h"
#include "languagescope.h"
#include "panelcodes.h"
#include "platform/commandrunner.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "ui/check/outputchipdialog.h"
#include "ui/check/paneltypehelpdialog.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QTimer>

namespace {

QJsonArray nine(int v)
{
    QJsonArray a;
    for (int i = 0; i < 9; ++i)
        a << v;
    return a;
}

QList<quint8> levels(int v, int n = 9)
{
    return QList<quint8>(QVector<quint8>(n, quint8(v)).toList());
}

// The instrument with its drawer in, the screen's devices and a fault box
// answered with its button.
struct Loading
{
    explicit Loading(const QJsonObject &board, const QJsonObject &fpga = QJsonObject())
        : rig(board, fpga)
    {
        DeviceSettingIni::Instance()->reloadIni();
        CfgSettingIni::Instance()->reloadIni();
        GlobalVariable::gs_bDarkCollect = false;
        MiQC::setDevices({rig.temp.get(), rig.motor.get(), rig.mcu.get(), rig.flash.get(),
                          rig.collect.get()});
        MiQC::setProgramEnd([this] { ++ended; });
        OutputChipDialog::setModalRunner([this](QDialog &box) {
            if (auto *help = qobject_cast<PanelTypeHelpDialog *>(&box)) {
                helps << help->kind();
                return helpAnswers.isEmpty() ? int(QDialog::Accepted) : helpAnswers.takeFirst();
            }
            boxes << box.findChildren<QLabel *>().size();
            for (QLabel *l : box.findChildren<QLabel *>())
                if (l->text().startsWith(QStringLiteral("故障码")))
                    codes << l->text();
            return int(QDialog::Accepted);
        });
    }
    ~Loading()
    {
        OutputChipDialog::setModalRunner(nullptr);
        MiQC::setDevices({});
    }
    void references(const QList<quint8> &fac1, const QList<quint8> &fac2,
                    const QList<quint8> &work1, const QList<quint8> &work2)
    {
        FacInf f = CfgSettingIni::Instance()->getFacInf();
        f.wl1id = fac1;
        f.wl2id = fac2;
        QVERIFY(CfgSettingIni::Instance()->setFacInf(
                f, {CfgSettingIni::factoryKey("wl1id"), CfgSettingIni::factoryKey("wl2id")}));
        McuCfg m = CfgSettingIni::Instance()->getMcucfg();
        m.wl1id = work1;
        m.wl2id = work2;
        QVERIFY(CfgSettingIni::Instance()->setMcucfg(m, CfgSettingIni::Instance()->getMcucfg()));
    }

    // The frames with that command the board has received, once it has all
    // that the link sent before: a frame of our own, sent last, tells when.
    int boardReceived(uchar command)
    {
        const QByteArray fence = Comdata::makeFrame(BoardCommand::kAskVersion, 0xA5, 0x5A);
        rig.link->writeCommand(BoardCommand::kAskVersion, 0xA5, 0x5A);
        int count = -1;
        QTest::qWaitFor(
                [&] {
                    count = rig.board.onModel([&] {
                        int n = 0;
                        for (const Board747Model::Received &r : rig.board.model->received()) {
                            if (r.frame == fence)
                                return n;
                            n += uchar(r.frame.at(1)) == command ? 1 : 0;
                        }
                        return -1;
                    });
                    return count >= 0;
                },
                30000);
        return count;
    }

    InstrumentRig rig;
    int ended = 0;
    QList<int> boxes;
    QList<int> helps;
    QList<int> helpAnswers; // the film question's answers in turn; then "是"
    QStringList codes;
};

} // namespace

class tst_OutputChip : public QObject
{
    Q_OBJECT

private slots:
    // Open, pre-checks, close: accepted, with the dark levels confirmed.
    void loadsThePanel()
    {
        Loading l(QJsonObject {{"drawerMs", 600}});
        QVERIFY2(l.rig.ok(), qPrintable(l.rig.error()));
        LanguageScope lang(GlobalVariable::Chinese);
        VorikaCode::Instance()->clearInfo();
        l.references(levels(150), levels(160), levels(150), levels(160));
        l.rig.mcu->Chamber_Out();
        QPointer<OutputChipDialog> d = new OutputChipDialog(GlobalVariable::PatientSample);
        QTimer driver;
        bool looked = false;
        connect(&driver, &QTimer::timeout, [&] {
            if (d && d->nextButton()->isVisible() && !looked) {
                looked = true;
                QCOMPARE(d->phaseText(), QStringLiteral("请将盘片放入机器"));
                QCOMPARE(d->nextButton()->text(), QStringLiteral("关闭舱门"));
                lookAt(d, QStringLiteral("outputchip_zh"));
                QTimer::singleShot(0, d->nextButton(), &QPushButton::click);
            }
        });
        driver.start(5);
        QCOMPARE(d->exec(), 1);
        QVERIFY(looked);
        QVERIFY(!GlobalVariable::gs_bDarkCollect);
        QCOMPARE(l.rig.board.onModel([&] { return l.rig.board.model->drawerState(); }), 0);
        QVERIFY(l.boxes.isEmpty());
    }

    // The screen rests while the drawer goes out and while it waits for the
    // panel: the drawer's polls change nothing on it.
    void restsWhileTheDrawerMovesAndWaits()
    {
        // The drawer's polls as often as the instrument makes them.
        TimeScaleFloor realTime(1.0);
        Loading l(QJsonObject {{"drawerMs", 6000}});
        QVERIFY2(l.rig.ok(), qPrintable(l.rig.error()));
        LanguageScope lang(GlobalVariable::Chinese);
        l.references(levels(150), levels(160), levels(150), levels(160));
        l.rig.mcu->Chamber_Out();
        QPointer<OutputChipDialog> d = new OutputChipDialog(GlobalVariable::PatientSample);
        d->setWindowModality(Qt::ApplicationModal);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QCOMPARE(idlePaints(d, 1500), 0);
        QVERIFY2(d->phase() == 1, "at rest only once the drawer was out");
        QTRY_COMPARE_WITH_TIMEOUT(d->phase(), 2, 30000);
        QCOMPARE(idlePaints(d, 1500), 0);
        delete d;
    }

    // Closing the drawer asks about the blue film, or shows the film-free
    // note in Chinese, as the panel code and the switch say.
    void filmPromptOnClosing_data()
    {
        QTest::addColumn<int>("silenced");
        QTest::addColumn<int>("filmFree");
        QTest::addColumn<int>("helpFlag");
        QTest::addColumn<int>("language");
        QTest::addColumn<QList<int>>("kinds");
        QTest::newRow("film") << 0 << 0 << 1 << 1 << QList<int> {0};
        QTest::newRow("film, English") << 0 << 0 << 0 << 2 << QList<int> {0};
        QTest::newRow("film-free") << 0 << 1 << 0 << 1 << QList<int> {3};
        QTest::newRow("film-free after the help pages") << 0 << 1 << 1 << 1 << QList<int>();
        QTest::newRow("film-free, English") << 0 << 1 << 0 << 2 << QList<int>();
        QTest::newRow("silenced") << 1 << 0 << 0 << 1 << QList<int>();
    }
    void filmPromptOnClosing()
    {
        QFETCH(int, silenced);
        QFETCH(int, filmFree);
        QFETCH(int, helpFlag);
        QFETCH(int, language);
        QFETCH(QList<int>, kinds);
        Loading l(QJsonObject {{"drawerMs", 200}});
        QVERIFY2(l.rig.ok(), qPrintable(l.rig.error()));
        LanguageScope lang(language);
        l.references(levels(150), levels(160), levels(150), levels(160));
        DeviceSettingIni::Instance()->setBluefilmPrompt(silenced);
        PanelCodeEncoder::Fields f = Codes::fields(2, 5);
        f.helpVariant = filmFree;
        f.diluentFlag = helpFlag;
        QVERIFY(VorikaCode::Instance()->setNewCodes_QR(PanelCodeEncoder::encodeNew(f)));
        l.rig.mcu->Chamber_Out();
        QPointer<OutputChipDialog> d = new OutputChipDialog(GlobalVariable::PatientSample);
        QTimer driver;
        connect(&driver, &QTimer::timeout, [&] {
            if (d && d->nextButton()->isVisible()) {
                driver.stop();
                d->nextButton()->click();
            }
        });
        driver.start(5);
        QCOMPARE(d->exec(), 1);
        QCOMPARE(l.helps, kinds);
        VorikaCode::Instance()->clearInfo();
    }

    // "否" to the film question leaves the drawer out with the panel in it
    // and asks again on the next close; "是" closes it.
    void filmStillOnKeepsTheDrawerOut()
    {
        Loading l(QJsonObject {{"drawerMs", 200}});
        QVERIFY2(l.rig.ok(), qPrintable(l.rig.error()));
        LanguageScope lang(GlobalVariable::Chinese);
        l.references(levels(150), levels(160), levels(150), levels(160));
        DeviceSettingIni::Instance()->setBluefilmPrompt(0);
        PanelCodeEncoder::Fields f = Codes::fields(2, 5);
        f.helpVariant = 0; // a panel with the blue film
        f.diluentFlag = 1;
        QVERIFY(VorikaCode::Instance()->setNewCodes_QR(PanelCodeEncoder::encodeNew(f)));
        l.helpAnswers = {int(QDialog::Rejected)};
        l.rig.mcu->Chamber_Out();
        QPointer<OutputChipDialog> d = new OutputChipDialog(GlobalVariable::PatientSample);
        int presses = 0;
        QTimer driver;
        connect(&driver, &QTimer::timeout, [&] {
            if (!d || !d->nextButton()->isVisible() || presses >= 2)
                return;
            ++presses;
            QTimer::singleShot(0, d->nextButton(), &QPushButton::click);
        });
        driver.start(5);
        QCOMPARE(d->exec(), 1);
        QCOMPARE(l.helps, (QList<int> {0, 0}));
        // The one close is the one after "是".
        QCOMPARE(l.boardReceived(BoardCommand::kDrawerIn), 1);
        QCOMPARE(l.rig.board.onModel([&] { return l.rig.board.model->drawerState(); }), 0);
        VorikaCode::Instance()->clearInfo();
    }

    // A drawer already open is seen on the first poll; the loading screen in
    // every translated language.
    void openOnTheFirstPoll_data()
    {
        QTest::addColumn<int>("language");
        const char *tags[] = {"", "zh", "en", "ru", "it", "de", "pt", "es", "ko"};
        for (int language = 2; language <= 8; ++language)
            QTest::newRow(tags[language]) << language;
    }
    void openOnTheFirstPoll()
    {
        QFETCH(int, language);
        Loading l(QJsonObject {{"drawer", 1}});
        QVERIFY(l.rig.ok());
        LanguageScope lang(language);
        l.references(levels(150), levels(160), levels(150), levels(160));
        QTRY_COMPARE(int(l.rig.mcu->GetChamberState()), 1); // the board has reported
        QPointer<OutputChipDialog> d = new OutputChipDialog(GlobalVariable::PatientSample);
        QTRY_COMPARE(d->phase(), 2);
        QCOMPARE(d->polls(), 1);
        lookAt(d, QStringLiteral("outputchip_") + QLatin1String(QTest::currentDataTag()));
        delete d;
    }

    // No report fails the move out once the drawer's wait is over (60 polls
    // and its time with the reply floor on top); a failed close fails the
    // move in. The box shows the code the move's log line gives; its button
    // powers off through the one power-off path.
    void drawerFaults_data()
    {
        QTest::addColumn<QJsonObject>("board");
        QTest::addColumn<bool>("closing");
        QTest::newRow("never opens") << QJsonObject {{"drawerMs", 100000000}} << false;
        QTest::newRow("fails closing") << QJsonObject {{"drawer", 1}, {"drawerMs", 300}} << true;
    }
    void drawerFaults()
    {
        QFETCH(QJsonObject, board);
        QFETCH(bool, closing);
        DrawerFaultLog log;
        Loading l(board);
        QVERIFY(l.rig.ok());
        LanguageScope lang(GlobalVariable::Chinese);
        l.references(levels(150), levels(160), levels(150), levels(160));
        Clock::ElapsedTimer waited;
        waited.start();
        QPointer<OutputChipDialog> d = new OutputChipDialog(GlobalVariable::PatientSample);
        if (closing) {
            QTRY_COMPARE(d->phase(), 2);
            l.rig.board.event(QJsonObject {{"event", "drawer-fail"}});
            d->nextButton()->click();
        } else {
            l.rig.mcu->Chamber_Out();
        }
        QTRY_COMPARE_WITH_TIMEOUT(l.ended, 1, 60000);
        const QString code = log.code(!closing);
        QVERIFY2(!code.isEmpty(), qPrintable(log.lines().join('|')));
        QCOMPARE(l.codes, QStringList {QStringLiteral("故障码：") + code});
        if (!closing) {
            QVERIFY(d->polls() >= 60);
            QVERIFY2(waited.elapsed() >= DrawerWatch::limitMs(),
                     qPrintable(QStringLiteral("after %1 ms").arg(waited.elapsed())));
        }
        QVERIFY(CommandRunner::journal().join('\n').contains(QStringLiteral("poweroff")));
        delete d;
    }

    // The drawer's wait is the threads' one: the reply floor comes on top of
    // its sixty polls, so with a floor of three seconds a drawer that takes
    // thirty seconds to open is still taken.
    void slowDrawerWithinTheReplyFloor()
    {
        Loading l(QJsonObject {{"drawerMs", 30000}});
        QVERIFY(l.rig.ok());
        l.references(levels(150), levels(160), levels(150), levels(160));
        const ReplyFloor floor(3000); // a minute of the instrument's here
        l.rig.mcu->Chamber_Out();
        QPointer<OutputChipDialog> d = new OutputChipDialog(GlobalVariable::PatientSample);
        QTRY_VERIFY_WITH_TIMEOUT(d->phase() == 2 || l.ended > 0, 60000);
        QVERIFY2(l.codes.isEmpty(), qPrintable(l.codes.join(';')));
        delete d;
    }

    // Dark averages against the references; the factory lists are used only
    // when both hold nine values.
    void darkCheck_data()
    {
        QTest::addColumn<int>("offset"); // reference below the reading
        QTest::addColumn<int>("factoryCount");
        QTest::addColumn<int>("result");
        QTest::newRow("within 7") << 7 << 9 << 1;
        QTest::newRow("8 off") << 8 << 9 << 0;
        QTest::newRow("8 factory values: working lists") << 0 << 8 << 1;
    }
    void darkCheck()
    {
        QFETCH(int, offset);
        QFETCH(int, factoryCount);
        QFETCH(int, result);
        Loading l(QJsonObject {{"drawer", 1}});
        QVERIFY(l.rig.ok());
        LanguageScope lang(GlobalVariable::Chinese);
        if (factoryCount == 9)
            l.references(levels(150 - offset), levels(160 - offset), levels(1), levels(1));
        else {
            // The setter refuses a short list: write it as an older program left it.
            l.references({}, {}, levels(150), levels(160));
            QSettings file(QStringLiteral("./CfgSetting.ini"), QSettings::IniFormat);
            file.setValue(QStringLiteral("facinf/wl1id"),
                          CfgSettingIni::listToText(0, levels(150, factoryCount)));
            file.setValue(QStringLiteral("facinf/wl2id"),
                          CfgSettingIni::listToText(1, levels(160, factoryCount)));
            file.sync();
            CfgSettingIni::Instance()->reloadIni();
            QCOMPARE(CfgSettingIni::Instance()->getFacInf().wl1id.size(), 0);
            QCOMPARE(CfgSettingIni::Instance()->getMcucfg().wl1id.size(), 10);
        }
        OutputChipDialog *d = new OutputChipDialog(GlobalVariable::PatientSample);
        QCOMPARE(d->DarkCurrent(), result);
        delete d;
    }

    // A lamp peak of 15000 keeps the working levels; 15001 restores the
    // factory ones, applied and saved.
    void lampPeak_data()
    {
        QTest::addColumn<int>("dark");
        QTest::addColumn<bool>("restored");
        QTest::newRow("15000 keeps") << 150 << false;
        QTest::newRow("15001 restores") << 151 << true;
    }
    void lampPeak()
    {
        QFETCH(int, dark);
        QFETCH(bool, restored);
        // dark + 297 x 50 on every channel.
        Loading l(QJsonObject {{"drawer", 1}},
                  QJsonObject {{"gain", 297}, {"dark1", nine(dark)}, {"dark2", nine(150)}});
        QVERIFY(l.rig.ok());
        LanguageScope lang(GlobalVariable::Chinese);
        FacInf f = CfgSettingIni::Instance()->getFacInf();
        f.wl340 = f.wl405 = f.wl450 = f.wl505 = f.wl546 = f.wl600 = f.wl630 = f.wl700 = f.wl800
                = 77;
        QStringList levels;
        for (int w = 0; w < 9; ++w)
            levels << CfgSettingIni::factoryKey(CfgSettingIni::wavelengthField(w));
        QVERIFY(CfgSettingIni::Instance()->setFacInf(f, levels));
        McuCfg m = CfgSettingIni::Instance()->getMcucfg();
        m.wl340 = m.wl405 = m.wl450 = m.wl505 = m.wl546 = m.wl600 = m.wl630 = m.wl700 = m.wl800
                = 50;
        QVERIFY(CfgSettingIni::Instance()->setMcucfg(m, CfgSettingIni::Instance()->getMcucfg()));
        for (int c = 0; c < 9; ++c)
            l.rig.mcu->DA_SetValue(uchar(c), 50);
        OutputChipDialog *d = new OutputChipDialog(GlobalVariable::PatientSample);
        d->XENONFlash_Force();
        CfgSettingIni::Instance()->reloadIni();
        const McuCfg after = CfgSettingIni::Instance()->getMcucfg();
        QCOMPARE(int(after.wl340), restored ? 77 : 50);
        QCOMPARE(int(after.wl800), restored ? 77 : 50);
        const QJsonArray da = l.rig.fpga.onModel([&] { return l.rig.fpga.model->state(); })
                                      .value("da")
                                      .toArray();
        QCOMPARE(da.at(0).toInt(), restored ? 77 : 50);
        QVERIFY(d->nextButton()->isVisibleTo(d));
        delete d;
    }
};

VK7_TEST(tst_OutputChip)
#include "tst_outputchip.moc"
