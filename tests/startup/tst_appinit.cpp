/*
 * Runs the start-up routine AppInit against a temporary root and checks its effects: the
 * first-start language question, the background picture, which source supplies the device
 * identity, and that security values restored from /sdcard take no effect. Each test writes store
 * files into a TempRoot, calls startOnce, then reads the DeviceSettingIni and CfgSettingIni
 * singletons, GlobalVariable statics and files left in the root. The singletons and statics
 * outlive a test, so startOnce reloads the stores first and resets gs_fastboot. The language test
 * puts slanguage back to Chinese when it ends.
 */
#include "appinit.h"
#include "data/globalvariable.h"
#include "modalscript.h"
#include "screenshot.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "settings/settingdefaults.h"
#include "temproot.h"
#include "testmain.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QWidget>

namespace {
// The device id is the literal "unset" and the language is 1; the identity rows show that such a
// store gets its id from another source, and a stored language means no question is asked.
const QByteArray kUnset = "[device]\ndeviceID=unset\n\n[Language]\nlanguagetype=1\n";

// The ir value 140 appears in no other source, so reading ir == 140 afterwards shows that
// config.bin's factory values were imported.
QByteArray factoryData(const char *id)
{
    return QJsonDocument(QJsonObject {{"machineid", id}, {"ir", 140}}).toJson();
}

QByteArray identityFile(const char *id)
{
    return QJsonDocument(QJsonObject {{"machineid", id}}).toJson();
}

// AppInit as the start-up runs it, on the stores of the current root. The
// log handler it installs is handed back to the test framework afterwards.
// Without a stored language the first-start screen takes Chinese unless the
// test answers the screen itself.
void startOnce(bool answerLanguage = true)
{
    // Reading the current handler means installing another one, so the test's handler is put
    // straight back and logging during the reloads still reaches the test framework.
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(testHandler);
    // The singletons may still hold a previous test's root, so they reread this root's files
    // before AppInit runs.
    DeviceSettingIni::Instance()->reloadIni();
    if (!QFile::exists(QStringLiteral("CfgSetting.ini"))) {
        CfgSettingIni fresh; // what a new process's store writes on a fresh root
    }
    // This reload comes after the throwaway store, so the singleton reads the file that store has
    // just written.
    CfgSettingIni::Instance()->reloadIni();
    // A value left by an earlier start would otherwise carry over;
    // restoredSecurityOverridesChangeNothing asserts it stays false.
    GlobalVariable::gs_fastboot = false;
    if (answerLanguage)
        qputenv("VK7_FIRST_LANGUAGE", "1");
    AppInit();
    qunsetenv("VK7_FIRST_LANGUAGE");
    // AppInit installs its own log handler, so the test's handler is restored after it.
    qInstallMessageHandler(testHandler);
}
} // namespace

class tst_AppInit : public QObject
{
    Q_OBJECT

private slots:
    // Code 0: the first-start screen comes up, a touch on "Deutsch" stores 5,
    // German comes up and the report header starts empty; a restart with the
    // code stored asks nothing and keeps the header typed since.
    void firstStartAsksTheLanguageOnce()
    {
        TempRoot root;
        // This header is written beside language code 0; after the first start it must read back
        // empty.
        const QByteArray header = "[report]\nreporttitle=City Hospital\nphone=555\ndealer=Acme\n";
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"),
                               "[device]\ndeviceID=K7A0000001\n\n[Language]\nlanguagetype=0\n\n"
                                       + header));
        QStringList captions;
        // The script's single step records every button caption, takes a screenshot and taps
        // Deutsch; script.seen lists each dialog that came up.
        ModalScript script({[&captions](QWidget *screen) {
            for (auto *b : screen->findChildren<TVXPushButton *>())
                captions << b->text();
            VK7_LOOK(screen, QStringLiteral("firstlanguage"));
            ModalScript::tapButton(screen, "pushButton_deutsch");
        }});
        startOnce(false);
        QVERIFY(script.done());
        QCOMPARE(script.seen.size(), 1);
        QVERIFY(script.seen.first().startsWith(QStringLiteral("SelectLanguageDialog")));
        QCOMPARE(captions,
                 QStringList({"English", "中文", "Русский", "Italiano", "Deutsch", "Português",
                              "Spanish"}));
        // A tap on Deutsch stores 5, which is the fifth caption in the order checked above.
        QCOMPARE(DeviceSettingIni::Instance()->getLanguage(), 5);
        QCOMPARE(GlobalVariable::slanguage, int(GlobalVariable::German));
        QCOMPARE(QCoreApplication::translate("MainWindow", "系统设置"),
                 QStringLiteral("Einstellungen"));
        HosptialInfo typed = DeviceSettingIni::Instance()->getHosptialinfo();
        QVERIFY(typed.reporttitle.isEmpty() && typed.phone.isEmpty() && typed.dealer.isEmpty());

        typed.reporttitle = QStringLiteral("City Hospital");
        DeviceSettingIni::Instance()->setHosptialinfo(typed);
        // A script with no steps: an empty seen list proves the second start opened no dialog at
        // all.
        ModalScript none({});
        startOnce(false);
        QVERIFY(none.seen.isEmpty());
        QCOMPARE(DeviceSettingIni::Instance()->getLanguage(), 5);
        QCOMPARE(DeviceSettingIni::Instance()->getHosptialinfo().reporttitle,
                 QStringLiteral("City Hospital"));
        // Later tests would otherwise start in German.
        GlobalVariable::slanguage = GlobalVariable::Chinese;
    }

    void displayShowsTheBackgroundPicture()
    {
        TempRoot root;
        startOnce();
        QWidget *background = nullptr;
        // The background is found by object name among the top-level widgets; it must cover the
        // whole primary screen and paint with a picture brush.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("displayBackground"))
                background = w;
        QVERIFY(background);
        QVERIFY(background->isVisible());
        QCOMPARE(background->geometry(), QGuiApplication::primaryScreen()->geometry());
        QVERIFY(!background->palette().brush(QPalette::Window).texture().isNull());
    }

    // Identity sources, as the rows show: a root id other than "unset" wins; otherwise
    // /sdcard/Setting.ini is restored; otherwise machineid.json is used if present; config.bin is
    // used, and its values imported, only when neither of those exists.
    void identityComesFromTheFirstSourceThatHasIt_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QByteArray>("sdSettings");
        QTest::addColumn<QByteArray>("sdOptics");
        QTest::addColumn<QByteArray>("configBin");
        QTest::addColumn<QByteArray>("identity");
        QTest::addColumn<QString>("deviceId");
        QTest::addColumn<QString>("identityAfter");
        QTest::addColumn<bool>("imported"); // config.bin's factory values taken

        const QByteArray sd = "[device]\ndeviceID=K7SD000001\n\n[Language]\nlanguagetype=2\n";
        QTest::newRow("restored from /sdcard")
                << kUnset << sd << QByteArray("[mcucfg]\nir=99\n") << factoryData("K7CFG00001")
                << QByteArray() << "K7SD000001"
                << "K7SD000001" << false;
        QTest::newRow("/sdcard lacks Setting.ini: config.bin")
                << kUnset << QByteArray() << QByteArray("[mcucfg]\nir=99\n")
                << factoryData("K7CFG00001") << QByteArray() << "K7CFG00001"
                << "K7CFG00001" << true;
        QTest::newRow("nothing to restore: machineid.json")
                << kUnset << QByteArray() << QByteArray() << QByteArray()
                << identityFile("K7JSON0001") << "K7JSON0001"
                << "K7JSON0001" << false;
        // A config.bin planted beside the kept identity names no one.
        QTest::newRow("machineid.json and config.bin: the kept identity, nothing imported")
                << kUnset << QByteArray() << QByteArray() << factoryData("K7EVIL0042")
                << identityFile("K7JSON0001") << "K7JSON0001"
                << "K7JSON0001" << false;
        // The /sdcard store and config.bin are present but ignored, and machineid.json keeps its
        // own id even though it differs from the device id.
        QTest::newRow("id set: nothing restored, identity file kept")
                << QByteArray("[device]\ndeviceID=K7SET00001\n") << sd
                << QByteArray("[mcucfg]\nir=99\n") << factoryData("K7CFG00001")
                << identityFile("K7JSON0001") << "K7SET00001"
                << "K7JSON0001" << false;
    }
    void identityComesFromTheFirstSourceThatHasIt()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, sdSettings);
        QFETCH(QByteArray, sdOptics);
        QFETCH(QByteArray, configBin);
        QFETCH(QByteArray, identity);
        QFETCH(QString, deviceId);
        QFETCH(QString, identityAfter);
        QFETCH(bool, imported);
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"), settings));
        // Empty content means the file is not written at all, rather than written empty.
        const auto put = [&root](const char *path, const QByteArray &content) {
            if (!content.isEmpty())
                QVERIFY(root.writeFile(QLatin1String(path), content));
        };
        put("/sdcard/Setting.ini", sdSettings);
        put("/sdcard/CfgSetting.ini", sdOptics);
        put("config.bin", configBin);
        put("machineid.json", identity);

        startOnce();
        QCOMPARE(DeviceSettingIni::Instance()->getDeviceID(), deviceId);
        const QJsonObject kept
                = QJsonDocument::fromJson(root.readFile(QStringLiteral("machineid.json"))).object();
        QCOMPARE(kept.value(QStringLiteral("machineid")).toString(), identityAfter);
        // Row one's /sdcard optics store sets ir to 99, so only an import from config.bin yields
        // 140.
        QCOMPARE(CfgSettingIni::Instance()->getMcucfg().ir == 140, imported);
    }

    void restoredSecurityOverridesChangeNothing()
    {
        TempRoot root;
        const QByteArray marker = "any content";
        // The hex MD5 of the marker goes into the restored [security] section, and the marker
        // itself into fastboot.user. If the digest were honoured, fast boot would switch on.
        const QByteArray digest = QCryptographicHash::hash(marker, QCryptographicHash::Md5).toHex();
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"), kUnset));
        QVERIFY(root.writeFile(QStringLiteral("/sdcard/CfgSetting.ini"), "[mcucfg]\nir=99\n"));
        QVERIFY(root.writeFile(QStringLiteral("/sdcard/Setting.ini"),
                               "[device]\ndeviceID=K7SD000001\n\n[security]\nmarkerdigest=" + digest
                                       + "\nrootpassword=guessme\n"));
        QVERIFY(root.writeFile(QStringLiteral("fastboot.user"), marker));
        startOnce();
        startOnce(); // the markers are read before the restore: the next start
        // Still false after the second start, which reads the markers from the restored store; the
        // restored digest and password give way to the defaults.
        QVERIFY(!GlobalVariable::gs_fastboot);
        QCOMPARE(DeviceSettingIni::Instance()->getRootPassword(), SettingDefaults::rootPassword());
        QCOMPARE(DeviceSettingIni::Instance()->getMarkerDigest(), SettingDefaults::markerDigest());
    }
};

VK7_TEST(tst_AppInit)
#include "tst_appinit.moc"
