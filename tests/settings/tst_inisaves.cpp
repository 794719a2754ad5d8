#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "settings/durablefile.h"
#include "settings/settingdefaults.h"
#include "settings/settingsfile.h"
#include "temproot.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QThread>

#include <atomic>
#include <vector>

namespace {

// A key QSettings lists under another name than the one it reads it by.
QString oddName(const QString &file)
{
    for (const QString &key : QSettings(file, QSettings::IniFormat).allKeys()) {
        if (key.isEmpty() || key.startsWith('/') || key.endsWith('/') || key.contains("//"))
            return key;
    }
    return QString();
}

QStringList litter()
{
    QStringList found;
    for (const QString &name :
         QDir().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (name.startsWith(QLatin1Char('.')) || name.endsWith(QLatin1String(".lock"))
            || name.endsWith(QLatin1String(".rmlock")))
            found << name;
    }
    return found;
}

} // namespace

class tst_IniSaves : public QObject
{
    Q_OBJECT

private slots:
    // A file listing a key under another name than the one it is written by
    // (an older version's, a restored or a hand-edited file): the program
    // reads it, and every save after holds, reads back and leaves no such name.
    void oddNamesDoNotRefuseTheNextSave_data()
    {
        QTest::addColumn<QByteArray>("odd");
        QTest::newRow("slash-led key") << QByteArray("[Update]\n\\soft=9.9.9.9\n");
        QTest::newRow("doubled slash") << QByteArray("[General]\nserver//main=203.0.113.7\n");
        QTest::newRow("slash-ended key") << QByteArray("[report]\nreporttitle/=Ward 9\n");
        QTest::newRow("slash-ended section") << QByteArray("[report/]\nphone=123\n");
        QTest::newRow("slash-led section") << QByteArray("[/report]\nphone=456\n");
        QTest::newRow("empty key") << QByteArray("[report]\n=789\n");
        QTest::newRow("empty section") << QByteArray("[]\nnote=1\n");
    }
    void oddNamesDoNotRefuseTheNextSave()
    {
        QFETCH(QByteArray, odd);
        TempRoot root;
        {
            DeviceSettingIni first;
            first.setLanguage(2);
            CfgSettingIni optics;
        }
        for (const char *file : {"Setting.ini", "CfgSetting.ini"})
            QVERIFY(root.writeFile(QLatin1String(file), root.readFile(QLatin1String(file)) + odd));

        DeviceSettingIni settings; // the next start
        QCOMPARE(settings.getLanguage(), 2);
        settings.setLanguage(5);
        QCOMPARE(QSettings("Setting.ini", QSettings::IniFormat).value("Language/languagetype"),
                 QVariant("5"));
        QCOMPARE(oddName("Setting.ini"), QString());
        QCOMPARE(root.readFile("Setting.ini.bak"), root.readFile("Setting.ini"));
        // What names the instrument's servers keeps its own value.
        QCOMPARE(settings.getUpdate_soft(), QString());
        QCOMPARE(settings.getMainServer(), SettingDefaults::mainServer());

        CfgSettingIni optics;
        McuCfg cfg = optics.getMcucfg();
        cfg.wl405 = 77;
        QVERIFY(optics.setMcucfg(cfg));
        QCOMPARE(QSettings("CfgSetting.ini", QSettings::IniFormat).value("mcucfg/wl405"),
                 QVariant("77"));
        QCOMPARE(oddName("CfgSetting.ini"), QString());
        QCOMPARE(litter(), QStringList());
    }

    // Several writers of one file at once, each with its own view of it (as
    // the launcher beside the program): every save said done is in the file
    // afterwards, and none is refused for the others.
    void concurrentWritersLoseNoSave()
    {
        TempRoot root;
        constexpr int kWriters = 4;
        constexpr int kSaves = 15;
        std::atomic<int> refused {0};
        std::vector<QThread *> threads;
        for (int w = 0; w < kWriters; ++w) {
            threads.push_back(QThread::create([w, &refused] {
                SettingsFile file(QStringLiteral("shared.ini"));
                std::lock_guard<std::mutex> locker(file.mutex());
                file.reload();
                for (int i = 0; i < kSaves; ++i) {
                    file.setValue(QStringLiteral("writer%1/save%2").arg(w).arg(i), i);
                    if (!file.flush())
                        ++refused;
                }
            }));
        }
        DeviceSettingIni settings;
        threads.push_back(QThread::create([&settings] {
            for (int i = 0; i < kSaves; ++i)
                settings.setLastTemptime(i);
        }));
        threads.push_back(QThread::create([&settings] {
            for (int i = 0; i < kSaves; ++i)
                settings.setReboottime(i);
        }));
        for (QThread *t : threads)
            t->start();
        for (QThread *t : threads) {
            QVERIFY(t->wait(120000));
            delete t;
        }
        QCOMPARE(refused.load(), 0);
        const QSettings shared("shared.ini", QSettings::IniFormat);
        QStringList missing;
        for (int w = 0; w < kWriters; ++w) {
            for (int i = 0; i < kSaves; ++i) {
                const QString key = QStringLiteral("writer%1/save%2").arg(w).arg(i);
                if (shared.value(key).toInt() != i || !shared.contains(key))
                    missing << key;
            }
        }
        QCOMPARE(missing, QStringList());
        const QSettings own("Setting.ini", QSettings::IniFormat);
        QCOMPARE(own.value("lasttemp/lasttime").toInt(), kSaves - 1);
        QCOMPARE(own.value("lastreboot/lasttime").toInt(), kSaves - 1);
        QCOMPARE(litter(), QStringList());
    }
};

VK7_TEST(tst_IniSaves)
#include "tst_inisaves.moc"
