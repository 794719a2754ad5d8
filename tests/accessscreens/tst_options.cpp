/*
 * Tests the option screens for sample types, unit system, test-name language, test mode, sound and
 * baud rate, plus their pictures in two languages. Each screen runs through runAnswered with
 * tapThenBack, which notes the marked options, taps the given ones, then Back. Results are read
 * back from DeviceSettingIni, from the reference-range file, from the FPGA model's beep count, or
 * from the line settings a PC peer sees. An option counts as marked when its button shows the
 * kChosen picture.
 */
#include "accessrig.h"
#include "instrumentrig.h"
#include "pcpeermodel.h"
#include "screenshot.h"
#include "testmain.h"

#include "links/pcconnect.h"
#include "refrange/referencerangeinterface.h"
#include "refrange/unitconversion.h"
#include "ui/settings/optionscreens.h"
#include "widgets/tvxpushbutton.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kChosen = QStringLiteral(":/images/pushbuttonoption_ok");

bool chosen(QWidget *screen, const char *option)
{
    // True when the named button currently shows the chosen picture.
    return screen->findChild<TVXPushButton *>(QLatin1String(option))->getPicName() == kChosen;
}

// Taps the options in order, then Back; what the screen showed before the
// taps is noted (chosen options, in object-name order).
Step tapThenBack(const QStringList &options, QStringList *shown = nullptr)
{
    return [options, shown](QWidget *w) {
        if (shown) {
            // The marked names are collected before any tap, so they show what the screen opened
            // with.
            for (TVXPushButton *b : w->findChildren<TVXPushButton *>()) {
                if (b->getPicName() == kChosen)
                    *shown << b->objectName();
            }
        }
        for (const QString &o : options)
            windowTap(w->findChild<TVXPushButton *>(o));
        ModalScript::tapButton(w, "pushButton_Back");
    };
}

QVariantMap rangeFile()
{
    // Gives an empty map when the file cannot be opened, for example when a directory stands in
    // its place.
    QFile f(QStringLiteral("referencerange.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object().toVariantMap();
}

int beeps(InstrumentRig &rig)
{
    // The beep count is read inside the FPGA model's own context through onModel.
    return rig.fpga.onModel([&] { return rig.fpga.model->state().value("beeps").toInt(); });
}

} // namespace

class tst_OptionScreens : public QObject
{
    Q_OBJECT

private slots:
    // Sample types: whole blood always offered, serum and plasma toggled,
    // the record written at every close.
    void sampleTypes_data()
    {
        // Three '0'/'1' digits, one per type; each is turned into a number by subtracting '0'.
        QTest::addColumn<QByteArray>("stored"); // whole blood, serum, plasma
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QByteArray>("written");
        // Whole blood is stored as 0 yet written as 1, because the close always writes whole blood
        // on.
        QTest::newRow("no touch, whole blood stored 0")
                << QByteArray("010") << QStringList() << QByteArray("110");
        QTest::newRow("serum twice")
                << QByteArray("110") << QStringList({"serum", "serum"}) << QByteArray("110");
        // Tapping whole blood does not clear it, while plasma turns on: "100" becomes "101".
        QTest::newRow("whole blood cannot go")
                << QByteArray("100") << QStringList({"wholeblood", "plasma"}) << QByteArray("101");
        QTest::newRow("both off") << QByteArray("111") << QStringList({"serum", "plasma"})
                                  << QByteArray("100");
    }
    void sampleTypes()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, taps);
        QFETCH(QByteArray, written);
        AccessRig rig;
        SampleTypeSelect s;
        s.WholeBlood = stored.at(0) - '0';
        s.Serum = stored.at(1) - '0';
        s.Plasma = stored.at(2) - '0';
        // The previous stored value is passed as the second argument.
        DeviceSettingIni::Instance()->setSampleTypeSelect(
                s, DeviceSettingIni::Instance()->getSampleTypeSelect());
        SampleTypeSelectDialog d;
        QVERIFY(chosen(&d, "wholeblood"));
        runAnswered(&d, {tapThenBack(taps)});
        const SampleTypeSelect after = DeviceSettingIni::Instance()->getSampleTypeSelect();
        QCOMPARE(QByteArray::number(after.WholeBlood) + QByteArray::number(after.Serum)
                         + QByteArray::number(after.Plasma),
                 written);
    }

    // The unit system: written and converted only on a real change, once; a
    // refused conversion keeps the unit and says so.
    void unitSystem_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("converted");
        QTest::newRow("no touch") << 1 << QStringList() << true << 1 << false;
        QTest::newRow("there and back")
                << 1 << QStringList({"english", "international"}) << true << 1 << false;
        QTest::newRow("to conventional") << 1 << QStringList({"english"}) << true << 0 << true;
        // The second tap on the same unit converts nothing more; the file matches a single
        // conversion.
        QTest::newRow("twice the same choice")
                << 1 << QStringList({"english", "english"}) << true << 0 << true;
        // Any stored value other than 1 shows the conventional option marked, and with no tap it
        // is kept as 2.
        QTest::newRow("stored 2, no touch") << 2 << QStringList() << true << 2 << false;
        QTest::newRow("conversion refused") << 1 << QStringList({"english"}) << false << 1 << false;
    }
    void unitSystem()
    {
        QFETCH(int, stored);
        QFETCH(QStringList, taps);
        QFETCH(bool, writable);
        QFETCH(int, after);
        QFETCH(bool, converted);
        AccessRig rig;
        DeviceSettingIni::Instance()->setUnittype(stored);
        ReferenceRangeInterface *ranges = ReferenceRangeInterface::Instance();
        // Generating the file first gives a baseline to compare against after the close.
        QVERIFY(ranges->GenerateRRfile());
        const QVariantMap before = rangeFile();
        QVERIFY(!before.isEmpty());
        if (!writable) {
            // A directory where the file must be replaced: the write fails.
            QVERIFY(QFile::remove(QStringLiteral("referencerange.json")));
            // A directory named like the file makes the rewrite fail, which the screen reports in
            // a box.
            QVERIFY(QDir().mkdir(QStringLiteral("referencerange.json")));
        }
        UnitSetDialog d;
        QCOMPARE(chosen(&d, "international"), stored == 1);
        QCOMPARE(chosen(&d, "english"), stored != 1);
        QStringList seen;
        // tap(0) confirms the failure box when it appears. A clean run records only the screen
        // itself, hence one entry.
        runAnswered(&d, {tapThenBack(taps), tap(0)}, &seen);
        QCOMPARE(DeviceSettingIni::Instance()->getUnittype(), after);
        QCOMPARE(seen.size(), writable ? 1 : 2);
        if (!writable) {
            QVERIFY2(seen.last().contains(QStringLiteral("单位转换失败")),
                     qPrintable(seen.join('\n')));
            // The directory is removed again before returning, because the refused case has no
            // file to compare.
            QVERIFY(QDir().rmdir(QStringLiteral("referencerange.json")));
            return;
        }
        QVariantMap expected = before;
        if (converted)
            QVERIFY(UnitConversion::convertRoot(expected, 0));
        QCOMPARE(rangeFile(), expected);
    }

    // Test-name language and test mode: written at every close, values
    // outside the options kept.
    void reportLanguageAndMode()
    {
        AccessRig rig;
        // 5 is outside both options, so neither is marked, and a close without taps keeps 5.
        DeviceSettingIni::Instance()->setPrinttype(5);
        {
            testLanguageCustomDialog d;
            QVERIFY(!chosen(&d, "etpye") && !chosen(&d, "ctype"));
            runAnswered(&d, {tapThenBack({})});
            QCOMPARE(DeviceSettingIni::Instance()->getPrinttype(), 5);
        }
        {
            testLanguageCustomDialog d;
            // After tapping both options the close stores 0.
            runAnswered(&d, {tapThenBack({"etpye", "ctype"})});
            QCOMPARE(DeviceSettingIni::Instance()->getPrinttype(), 0);
        }
        {
            TestModeSetDialog d;
            QVERIFY(chosen(&d, "pe"));
            runAnswered(&d, {tapThenBack({"pe"})});
            QCOMPARE(rig.root.readFile(QStringLiteral("Setting.ini")).contains("testmode=0"), true);
            QCOMPARE(DeviceSettingIni::Instance()->getTestmode(), 1);
        }
    }

    // The sample beep: 300 ms on the FPGA's buzzer where a tone is switched
    // on, nothing where one is switched off; key tones stay as stored while
    // the screen is open.
    void soundBeeps()
    {
        // An instrument rig with empty configurations supplies the FPGA model whose buzzer is
        // counted. The language and settings are then set up by hand.
        InstrumentRig rig {QJsonObject(), QJsonObject()};
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        LanguageScope scope(GlobalVariable::Chinese);
        DeviceSettingIni::Instance()->reloadIni();
        Sound stored;
        stored.volume = 2;
        stored.button = 0;
        DeviceSettingIni::Instance()->setVolume(stored, DeviceSettingIni::Instance()->getVolume());
        {
            SoundSetDialog d;
            QVERIFY(!chosen(&d, "sound_quiet") && !chosen(&d, "sound_volume"));
            runAnswered(&d, {tapThenBack({})});
            QCOMPARE(DeviceSettingIni::Instance()->getVolume().volume, 2); // written back
            QCOMPARE(beeps(rig), 0);
        }
        // Each step opens a fresh screen, taps one option and Back, then waits for the running
        // total. The totals go 1, 2, 2, 3 and finally 5, where the last step adds 2.
        const struct
        {
            const char *option;
            int beeps;
        } steps[] = {{"sound_volume", 1},
                     {"sound_volume", 1},
                     {"sound_quiet", 0},
                     {"sound_buttonvolume", 1},
                     // Off makes no sample beep; the two presses (option and
                     // Back) still beep as key tones were stored on.
                     {"sound_buttonvolume", 2}};
        int expected = 0;
        for (const auto &s : steps) {
            SoundSetDialog d;
            runAnswered(&d, {tapThenBack({QLatin1String(s.option)})});
            expected += s.beeps;
            QTRY_COMPARE(beeps(rig), expected);
        }
        // Quiet was the last volume choice, and key tones were toggled twice, so they are back
        // off.
        const Sound after = DeviceSettingIni::Instance()->getVolume();
        QCOMPARE(after.volume, 0);
        QCOMPARE(after.button, 0);
    }

    // 9600 chosen: stored as 4, and the PC on the cable sees the line at
    // 9600 with the link answering it.
    void baudRateReopensTheLink()
    {
        AccessRig rig;
        // A PC model on the cable records the line settings and the replies the instrument sends.
        ModelThread<PcPeerModel> pc;
        QVERIFY2(pc.started, qPrintable(pc.error));
        pcconnect *link = pcconnect::Instance();
        QVERIFY(link->isOpen());
        link->Start();
        {
            BaudrateDialog d;
            QVERIFY(chosen(&d, "pushButton_115200"));
            runAnswered(&d, {tapThenBack({"pushButton_9600"})});
        }
        // 9600 is stored as index 4.
        QCOMPARE(DeviceSettingIni::Instance()->getRate(), 4);
        QTRY_COMPARE(pc.onModel([&] { return pc.model->lineSettings().value("baud").toInt(); }),
                     9600);
        pc.event(QJsonObject {{"event", "send"}, {"text", "MSG_CONNECT"}});
        // A connect message from the PC must get a reply within 30 s, which shows the link answers
        // at the new rate.
        QTRY_VERIFY_WITH_TIMEOUT(!pc.onModel([&] { return pc.model->replies(); }).isEmpty(), 30000);

        // An unknown stored index shows and stores 115200.
        DeviceSettingIni::Instance()->setRate(7);
        {
            BaudrateDialog d;
            QVERIFY(chosen(&d, "pushButton_115200"));
            runAnswered(&d, {tapThenBack({})});
        }
        QCOMPARE(DeviceSettingIni::Instance()->getRate(), 0);
        QTRY_COMPARE(pc.onModel([&] { return pc.model->lineSettings().value("baud").toInt(); }),
                     115200);

        // The cable's port gone: the failed reopen is said.
        QVERIFY(QFile::remove(rig.root.path(QStringLiteral("/dev/ttymxc0"))));
        {
            BaudrateDialog d;
            QStringList seen;
            runAnswered(&d, {tapThenBack({"pushButton_19200"}), tap(0)}, &seen);
            QVERIFY2(seen.value(1).contains(QStringLiteral("串口打开失败")),
                     qPrintable(seen.join('\n')));
        }
        // The link thread is stopped and joined before the port is closed.
        link->Stop();
        link->wait();
        link->stopCom();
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
        AccessRig rig(language);
        // The data tag names the language, giving picture names such as "units_zh".
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        SampleTypeSelectDialog samples;
        VK7_LOOK(&samples, QStringLiteral("sampletypes_") + tag);
        UnitSetDialog units;
        VK7_LOOK(&units, QStringLiteral("units_") + tag);
        testLanguageCustomDialog names;
        VK7_LOOK(&names, QStringLiteral("testnames_") + tag);
        TestModeSetDialog mode;
        VK7_LOOK(&mode, QStringLiteral("testmode_") + tag);
        SoundSetDialog sound;
        VK7_LOOK(&sound, QStringLiteral("sound_") + tag);
        BaudrateDialog baud;
        VK7_LOOK(&baud, QStringLiteral("baudrate_") + tag);
    }
};

VK7_TEST(tst_OptionScreens)
#include "tst_options.moc"
