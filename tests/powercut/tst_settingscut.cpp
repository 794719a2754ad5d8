#include "childcut.h"
#include "platform/platformroot.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdio>
#include <sys/stat.h>

// A Setting.ini received from afar and killed (a power cut) at each step of
// its adoption: the next start reads the old settings with a copy of them,
// or the received ones with a copy of them, never a file called damaged.
namespace {

// The received file holds a key the instrument's lacks, and leaves out one it has.
const QByteArray
        kReceived("[device]\ndeviceID=K7-000777\n[sound]\nvolume=0\n[remote]\nnote=sent\n");

bool enterRoot(const QStringList &args)
{
    QString error;
    return !args.isEmpty() && Platform::initRoot(&error) && QDir::setCurrent(Platform::appDir());
}

// The child: an adoption that stops for good after `step`.
int adoptCutAfter(const QStringList &args)
{
    if (!enterRoot(args))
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

// The child: a whole adoption whose syncs and renames the preloaded
// recorder writes to the file named by the argument.
int adoptRecorded(const QStringList &args)
{
    if (!enterRoot(args))
        return 3;
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    qputenv("VK7_SYNC_RECORD", QFile::encodeName(args.first()));
    return settings->adoptReceived(kReceived) ? 0 : 1;
}

const int kAdoptChildRegistered = TestRegistry::addChild("adoptCutAfter", adoptCutAfter);
const int kRecordChildRegistered = TestRegistry::addChild("adoptRecorded", adoptRecorded);

void saveOwnSettings()
{
    DeviceSettingIni before; // a first start and a save: the copy knows every key
    before.setDeviceID(QStringLiteral("K7-000123"));
    before.setVolume(Sound {1, 1}, before.getVolume());
    before.setTimeState(0);
}

struct Event
{
    bool rename = false;
    quint64 inode = 0;
    QString what; // "file" or "dir" for a sync, the target for a rename
};

QList<Event> readRecord(const QString &file)
{
    QList<Event> events;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return events;
    for (const QByteArray &line : in.readAll().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 3)
            events.append({f[0] == "rename", f[1].toULongLong(), QString::fromLocal8Bit(f[2])});
    }
    return events;
}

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
        QTest::newRow("the file in place, its copy not yet") << "placed" << true;
        QTest::newRow("the copy written too") << "copy" << true;
    }
    void receivedSettingsAreOldOrNewWhole()
    {
        Q_UNUSED(kAdoptChildRegistered);
        QFETCH(QString, cutAfter);
        QFETCH(bool, received);
        TempRoot root;
        QVERIFY(root.isValid());
        saveOwnSettings();
        QVERIFY(QFile::exists(QStringLiteral("Setting.ini.bak")));

        QVERIFY(killChildAtCut("adoptCutAfter", cutAfter)); // between two steps

        DeviceSettingIni next; // the next start
        QCOMPARE(next.getVolume().volume, received ? 0 : 1);
        QCOMPARE(next.getDeviceID(), QStringLiteral("K7-000123")); // never the sender's
        QCOMPARE(next.getTimeState(), 0); // left out: the instrument's own
        QCOMPARE(next.startNotice().restored, false);
        QVERIFY(!QFile::exists(QStringLiteral("Setting.ini.damaged")));
        QVERIFY(!QFile::exists(QStringLiteral("Setting.ini.received")));
        // The copy holds the settings in effect, not ones that never took effect.
        QCOMPARE(root.readFile(QStringLiteral("Setting.ini.bak")),
                 root.readFile(QStringLiteral("Setting.ini")));
    }

    // A kill does not lose what the kernel holds; a power cut does. Each step
    // of the adoption is on disk before the next: the data of a file is synced
    // before the rename that puts it in place, and the folder after it, and
    // the file is in place before its copy. The received file is merged in
    // the settings' own map: the file and its copy are the only writes.
    void receivedSettingsReachTheDiskStepByStep()
    {
        Q_UNUSED(kRecordChildRegistered);
        TempRoot root;
        QVERIFY(root.isValid());
        saveOwnSettings();
        const QString record = root.path(QStringLiteral("/sync-record.txt"));
        QCOMPARE(runChildRecorded("adoptRecorded", {record}), 0);

        struct stat folder;
        QCOMPARE(::stat(QFile::encodeName(root.appDir()).constData(), &folder), 0);
        const QList<Event> events = readRecord(record);
        QStringList placed;
        int since = 0; // the events after the last file put in place
        for (int i = 0; i < events.size(); ++i) {
            const QString name = QFileInfo(events[i].what).fileName();
            if (!events[i].rename)
                continue;
            placed << name;
            bool dataSynced = false;
            for (int j = since; j < i; ++j)
                dataSynced |= !events[j].rename && events[j].inode == events[i].inode;
            QVERIFY2(dataSynced,
                     qPrintable(name + QStringLiteral(" renamed before its data synced")));
            bool folderSynced = false;
            for (int j = i + 1; j < events.size() && !events[j].rename && !folderSynced; ++j)
                folderSynced = events[j].inode == quint64(folder.st_ino);
            QVERIFY2(folderSynced,
                     qPrintable(name
                                + QStringLiteral(": the folder not synced before the next step")));
            since = i + 1;
        }
        QCOMPARE(placed, QStringList({"Setting.ini", "Setting.ini.bak"}));
    }
};

VK7_TEST(tst_SettingsCut)
#include "tst_settingscut.moc"
