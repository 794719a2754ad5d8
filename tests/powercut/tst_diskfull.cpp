#include "data/databasefile.h"
#include "data/sqliteinterface.h"
#include "diskfull.h"
#include "platform/platformroot.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "settings/durablefile.h"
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

// The child: a folder's sync, a durable write and a copy of the database on
// a disk failing as the argument names it.
int writeUnderFault(const QStringList &arguments)
{
    if (!enterRootDir())
        return 3;
    const QString folder = QFileInfo(Platform::appDir()).canonicalFilePath();
    fillDisk(folder, arguments.value(0));
    const bool synced = DurableFile::syncFolder(folder);
    std::printf("folder sync: %s\n", synced ? "ok" : "failed");
    QString why;
    const bool saved = DurableFile::replace(QDir(folder).filePath(QStringLiteral("probe.txt")),
                                            "new\n", DurableFile::Reader(), &why);
    const bool copied = DatabaseFile::copyTo(QDir(folder).filePath(QStringLiteral("copy.db3")));
    fillDisk(QString());
    std::printf("%s\n", saved ? "saved" : qPrintable(QStringLiteral("refused: ") + why));
    std::printf("database copy: %s\n", copied ? "made" : "refused");
    return 0;
}

const int kFaultChildRegistered = TestRegistry::addChild("writeUnderFault", writeUnderFault);

// The child: an optical file with one working value out of range, the
// engineer's save of the working set refused on the full disk, then with
// room a read of the factory values and the engineer's save again.
int opticsOverDamage(const QStringList &)
{
    if (!enterRootDir())
        return 3;
    CfgSettingIni optics;
    const McuCfg read = optics.getMcucfg();
    McuCfg engineer = read;
    engineer.wl405 = 60;
    fillDisk(QFileInfo(Platform::appDir()).canonicalFilePath());
    const bool refused
            = !optics.setMcucfg(engineer, optics.getMcucfg(), CfgSettingIni::ReplaceDamaged);
    fillDisk(QString());
    const McuCfg held = optics.getMcucfg();
    std::printf("refused on the full disk: %s\n", refused ? "yes" : "no");
    std::printf("held: wl340 %d ir %d cuv_t %d xdelay %d\n", held.wl340, held.ir, held.cuv_t,
                held.xdelay);
    const FacInf factory = optics.getFacInf();
    std::printf("factory: ir %d p12V %d\n", factory.ir, factory.p12V_threshold);
    QFile file(QStringLiteral("CfgSetting.ini"));
    const QByteArray afterRead = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    std::printf("after the reads: %s\n",
                afterRead.contains("wl405=300\n") ? "as found" : "written");
    std::printf("saved with room: %s\n",
                optics.setMcucfg(engineer, optics.getMcucfg(), CfgSettingIni::ReplaceDamaged)
                        ? "yes"
                        : "no");
    return 0;
}

const int kOpticsChildRegistered = TestRegistry::addChild("opticsOverDamage", opticsOverDamage);

// The child: a save whose folder's sync fails after the file is in place.
int saveWithoutFolderSync(const QStringList &)
{
    if (!enterRootDir())
        return 3;
    DeviceSettingIni settings;
    fillDisk(QFileInfo(Platform::appDir()).canonicalFilePath(), QStringLiteral("foldersync"));
    const bool saved = settings.setLanguage(5);
    QString why;
    const bool taken = settings.adoptReceived("[report]\nreporttitle=Sent\n", &why);
    fillDisk(QString());
    std::printf("saved: %s, received: %s\n", saved ? "yes" : "no", taken ? "yes" : "no");
    std::printf("held: language %d title %s\n", settings.getLanguage(),
                qPrintable(settings.getHosptialinfo().reporttitle));
    return 0;
}

const int kFolderSyncChildRegistered
        = TestRegistry::addChild("saveWithoutFolderSync", saveWithoutFolderSync);

// The child: a settings file another writer cut behind the program, then a
// save refused on the full disk.
int refusedOverCutSettings(const QStringList &)
{
    if (!enterRootDir())
        return 3;
    DeviceSettingIni settings;
    QFile file(QStringLiteral("Setting.ini"));
    if (!file.open(QIODevice::ReadWrite) || !file.resize(file.size() / 2))
        return 4;
    file.close();
    fillDisk(QFileInfo(Platform::appDir()).canonicalFilePath());
    const bool saved = settings.setVolume({0, 1}, settings.getVolume());
    fillDisk(QString());
    std::printf("saved: %s, held: volume %d\n", saved ? "yes" : "no", settings.getVolume().volume);
    return 0;
}

const int kCutChildRegistered
        = TestRegistry::addChild("refusedOverCutSettings", refusedOverCutSettings);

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
            own.setNet({QStringLiteral("127.0.0.1"), QStringLiteral("5100"), 1, 1}, own.getNet());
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

    // A refused engineer's save over optical data another writer left out
    // of range: the running store keeps answering the instrument's values,
    // a read writes nothing, the save with room keeps the damaged bytes
    // beside and the next start reads every value.
    void refusedSaveOverDamagedOpticsKeepsThem()
    {
        Q_UNUSED(kOpticsChildRegistered);
        TempRoot root;
        QVERIFY(root.isValid());
        {
            CfgSettingIni first;
            McuCfg c = first.getMcucfg();
            c.wl340 = 41;
            c.ir = 140;
            QVERIFY(first.setMcucfg(c, first.getMcucfg()));
            FacInf f = first.getFacInf();
            f.p12V_threshold = 1200;
            QVERIFY(first.setFacInf(f, {CfgSettingIni::factoryKey("p12V_threshold")}));
        }
        const QString file = QDir(root.appDir()).filePath(QStringLiteral("CfgSetting.ini"));
        QByteArray damaged = root.readFile(file);
        QVERIFY(damaged.contains("wl405=32\n"));
        damaged.replace("wl405=32\n", "wl405=300\n");
        QVERIFY(root.writeFile(file, damaged));

        QByteArray output;
        QCOMPARE(runOnFullDisk("opticsOverDamage", QString(), {}, &output), 0);
        for (const char *said :
             {"refused on the full disk: yes\n", "held: wl340 41 ir 140 cuv_t 60 xdelay 510\n",
              "factory: ir 128 p12V 1200\n", "after the reads: as found\n",
              "saved with room: yes\n"})
            QVERIFY2(output.contains(said), output.constData());
        QCOMPARE(root.readFile(file + QStringLiteral(".damaged")), damaged);
        CfgSettingIni next;
        QVERIFY(next.unreadableOpticalKeys().isEmpty());
        QCOMPARE(int(next.getMcucfg().wl405), 60);
        QCOMPARE(int(next.getMcucfg().ir), 140);
        QCOMPARE(int(next.getFacInf().p12V_threshold), 1200);
    }

    // A save whose file is in place but whose folder's sync failed is told
    // as such: the program holds it, its copy follows it, and no line says
    // the settings stayed as they were.
    void saveInPlaceWithoutFolderSyncIsSaidSo()
    {
        Q_UNUSED(kFolderSyncChildRegistered);
        TempRoot root;
        QVERIFY(root.isValid());
        {
            DeviceSettingIni own;
            QVERIFY(own.setLanguage(2));
        }
        QByteArray output;
        QCOMPARE(runOnFullDisk("saveWithoutFolderSync", QString(), {}, &output), 0);
        QVERIFY2(output.contains("saved: no, received: no\nheld: language 5 title Sent\n"),
                 output.constData());
        QVERIFY2(output.contains("a power cut may undo it"), output.constData());
        QVERIFY2(!output.contains("stays as it was") && !output.contains("stay as they were"),
                 output.constData());
        const QString file = QDir(root.appDir()).filePath(QStringLiteral("Setting.ini"));
        QCOMPARE(root.readFile(file + QStringLiteral(".bak")), root.readFile(file));
        DeviceSettingIni next;
        QCOMPARE(next.getLanguage(), 5);
        QCOMPARE(next.getHosptialinfo().reporttitle, QStringLiteral("Sent"));
    }

    // A save refused over a file another writer cut says once that the file
    // is not taken, and the program goes on holding its own values.
    void refusedSaveOverACutFileSaysSoOnce()
    {
        Q_UNUSED(kCutChildRegistered);
        TempRoot root;
        QVERIFY(root.isValid());
        {
            DeviceSettingIni own;
            QVERIFY(own.setVolume({1, 0}, own.getVolume()));
        }
        QByteArray output;
        QCOMPARE(runOnFullDisk("refusedOverCutSettings", QString(), {}, &output), 0);
        QVERIFY2(output.contains("saved: no, held: volume 1\n"), output.constData());
        QCOMPARE(output.count("as another writer left it"), 1);
    }

    // Each fault by its exact name, and a folder's sync failing with it where
    // the name says so: a rename not known to be on the disk is no save, and
    // a database copy not synced whole is none either. A name the preload
    // does not know stops the run.
    void faultsFailAsNamed_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("said");
        QTest::addColumn<QByteArray>("left"); // the file afterwards
        QTest::addColumn<bool>("copied");
        const QByteArray io = "Input/output error\n";
        QTest::newRow("nospace") << "nospace" << 0
                                 << QByteArray("folder sync: ok\nrefused: cannot be written: "
                                               "no space left on the disk\n")
                                 << QByteArray("old\n") << false;
        QTest::newRow("sync") << "sync" << 0
                              << "folder sync: failed\nrefused: cannot be written: " + io
                              << QByteArray("old\n") << false;
        QTest::newRow("foldersync")
                << "foldersync" << 0
                << "folder sync: failed\nrefused: put in place but not known to be on the disk: "
                        + io
                << QByteArray("new\n") << false;
        QTest::newRow("rename") << "rename" << 0
                                << "folder sync: ok\nrefused: cannot be put in place: " + io
                                << QByteArray("old\n") << true;
        QTest::newRow("Sync") << "Sync" << 121 << QByteArray("unknown fault \"Sync\"")
                              << QByteArray("old\n") << false;
        QTest::newRow("rename ") << "rename " << 121 << QByteArray("unknown fault \"rename \"")
                                 << QByteArray("old\n") << false;
    }
    void faultsFailAsNamed()
    {
        Q_UNUSED(kFaultChildRegistered);
        QFETCH(QString, fault);
        QFETCH(int, code);
        QFETCH(QByteArray, said);
        QFETCH(QByteArray, left);
        QFETCH(bool, copied);
        TempRoot root;
        QVERIFY(root.isValid());
        const QString probe = QDir(root.appDir()).filePath(QStringLiteral("probe.txt"));
        QVERIFY(root.writeFile(probe, "old\n"));
        QVERIFY(SqliteInterface::Instance()->ensureSchema());

        QByteArray output;
        QCOMPARE(runOnFullDisk("writeUnderFault", QString(), {fault}, &output), code);
        QVERIFY2(output.contains(said), output.constData());
        QCOMPARE(root.readFile(probe), left);
        if (code == 0)
            QVERIFY2(output.contains(copied ? "database copy: made\n" : "database copy: refused\n"),
                     output.constData());
        // A copy that failed is not left to be taken for a whole one.
        QCOMPARE(QFile::exists(QDir(root.appDir()).filePath(QStringLiteral("copy.db3"))), copied);
        for (const QString &temporary : DurableFile::leftovers(probe))
            QVERIFY2(!QFile::exists(temporary), qPrintable(temporary));
    }
};

VK7_TEST(tst_DiskFull)
#include "tst_diskfull.moc"
