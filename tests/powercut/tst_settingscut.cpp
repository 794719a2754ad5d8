#include "childcut.h"
#include "platform/platformroot.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <cstdio>

// A Setting.ini received from afar and killed (a power cut) at each step of
// its adoption: the next start reads the old settings or the received ones,
// each whole, and never the older copy over a received file.
namespace {

const QByteArray
        kReceived("[device]\ndeviceID=K7-000777\n[sound]\nvolume=3\n[remote]\nnote=sent\n");

// The child: an adoption that stops for good after `step`.
int adoptCutAfter(const QStringList &args)
{
    QString error;
    if (args.isEmpty() || !Platform::initRoot(&error) || !QDir::setCurrent(Platform::appDir()))
        return 3;
    const QByteArray cutAfter = args.first().toLatin1();
    DeviceSettingIni::setAdoptStepHook([cutAfter](const char *step) {
        if (cutAfter != step)
            return;
        std::printf("cut\n");
        std::fflush(stdout);
        QThread::sleep(3600); // killed here
    });
    DeviceSettingIni::Instance()->adoptReceived(kReceived);
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}

const int kAdoptChildRegistered = TestRegistry::addChild("adoptCutAfter", adoptCutAfter);

} // namespace

class tst_SettingsCut : public QObject
{
    Q_OBJECT

private slots:
    void receivedSettingsAreOldOrNewWhole_data()
    {
        QTest::addColumn<QString>("cutAfter");
        QTest::addColumn<bool>("received"); // the next start reads the received settings
        QTest::newRow("merged, nothing replaced") << "merged" << false;
        QTest::newRow("the copy written, the file not yet") << "copy" << true;
        QTest::newRow("the file in place") << "placed" << true;
    }
    void receivedSettingsAreOldOrNewWhole()
    {
        Q_UNUSED(kAdoptChildRegistered);
        QFETCH(QString, cutAfter);
        QFETCH(bool, received);
        TempRoot root;
        QVERIFY(root.isValid());
        {
            DeviceSettingIni before; // a first start and a save: the copy knows every key
            before.setDeviceID(QStringLiteral("K7-000123"));
            before.setVolume(Sound {2, 1});
            before.setUpdate_soft(QString());
        }
        QVERIFY(QFile::exists(QStringLiteral("Setting.ini.bak")));

        QVERIFY(killChildAtCut("adoptCutAfter", cutAfter)); // between two steps

        DeviceSettingIni next; // the next start
        if (received) {
            QCOMPARE(next.getDeviceID(), QStringLiteral("K7-000777"));
            QCOMPARE(next.getVolume().volume, 3);
            QCOMPARE(next.getTimeState(), 1); // left out: its first-start value
        } else {
            QCOMPARE(next.getDeviceID(), QStringLiteral("K7-000123"));
            QCOMPARE(next.getVolume().volume, 2);
        }
        // The start's check found nothing to replace, or put the received copy in place.
        QVERIFY(!next.startNotice().restored || received);
        QCOMPARE(root.readFile(QStringLiteral("Setting.ini.bak")).isEmpty(), false);
    }
};

VK7_TEST(tst_SettingsCut)
#include "tst_settingscut.moc"
