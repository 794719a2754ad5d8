#include "diskfull.h"
#include "platform/platformroot.h"
#include "settings/devicesettingini.h"
#include "settings/secretstore.h"
#include "temproot.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

// The settings saved on a full disk: every write fails, and the settings,
// their copy and the secret store stay as they were, whole, for the next
// start; what could not be saved says why.
namespace {

bool enterRootDir()
{
    QString error;
    return Platform::initRoot(&error) && QDir::setCurrent(Platform::appDir());
}

// The child: a start's own saves, a received file and a new password, all
// on the full disk.
int saveOnFullDisk(const QStringList &)
{
    if (!enterRootDir())
        return 3;
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    settings->setLastCalibrateSuccess(QStringLiteral("2026-12-15 10:00:00"));
    settings->setLanguage(3);
    QString why;
    const bool taken = settings->adoptReceived("[report]\nreporttitle=Sent\n", &why);
    std::printf("received %s: %s\n", taken ? "taken" : "refused", qPrintable(why));
    std::printf("password %s\n",
                SecretStore::setValue("calibratepassword", QStringLiteral("999999")) ? "saved"
                                                                                     : "refused");
    return 0;
}

const int kFullDiskChildRegistered = TestRegistry::addChild("saveOnFullDisk", saveOnFullDisk);

} // namespace

class tst_DiskFull : public QObject
{
    Q_OBJECT

private slots:
    void settingsStayWholeOnAFullDisk()
    {
        Q_UNUSED(kFullDiskChildRegistered);
        TempRoot root;
        QVERIFY(root.isValid());
        {
            DeviceSettingIni own;
            own.setLanguage(2);
            own.setNet({QStringLiteral("127.0.0.1"), QStringLiteral("5100"), 1, 1});
            own.setHosptialinfo({QStringLiteral("Ward 3"), QString(), QString()});
            QVERIFY(SecretStore::setValue("calibratepassword", QStringLiteral("111111")));
        }
        const QStringList files {QStringLiteral("Setting.ini"), QStringLiteral("Setting.ini.bak"),
                                 QStringLiteral("secrets.ini")};
        QMap<QString, QByteArray> before;
        for (const QString &file : files) {
            before.insert(file, root.readFile(QDir(root.appDir()).filePath(file)));
            QVERIFY2(!before.value(file).isEmpty(), qPrintable(file));
        }

        QByteArray output;
        QCOMPARE(runOnFullDisk("saveOnFullDisk", QFileInfo(root.appDir()).canonicalFilePath(), {},
                               &output),
                 0);
        QVERIFY2(output.contains("received refused: cannot be put in place: cannot be "
                                 "written: no space left on the disk"),
                 output.constData());
        QVERIFY2(output.contains("password refused"), output.constData());
        QVERIFY2(output.contains("settings: cannot write"), output.constData());

        for (const QString &file : files)
            QVERIFY2(root.readFile(QDir(root.appDir()).filePath(file)) == before.value(file),
                     qPrintable(file + QStringLiteral(" changed on the full disk")));
        // Nothing half-written is left beside them.
        const QStringList left = QDir(root.appDir()).entryList(QDir::Files | QDir::Hidden);
        for (const QString &name : left)
            QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));

        DeviceSettingIni next; // the start after space was freed
        QCOMPARE(next.getLanguage(), 2);
        QCOMPARE(next.getNet().ip, QStringLiteral("127.0.0.1"));
        QCOMPARE(next.getHosptialinfo().reporttitle, QStringLiteral("Ward 3"));
        QCOMPARE(next.startNotice().restored, false);
        QCOMPARE(next.getcalibratepassword(), QStringLiteral("111111"));
    }
};

VK7_TEST(tst_DiskFull)
#include "tst_diskfull.moc"
