/*
 * Tests which files the remote file commands may read, write and delete, and how each write is
 * taken. Rig builds an instrument rig and a ConsoleRemote whose replies are collected in a list.
 * The console link is driven through send with request or upload frames, and the cloud link
 * through CloudFiles fetch, put and remove. Each test then checks what is left on disk under the
 * rig's root, and what the live settings, optics and calibrations return. The disk-space cases run
 * remotePut as a registered child process and read back the lines it prints. LogLines captures log
 * text for the checks on refusal reasons.
 */
#include "Client/cloudfiles.h"
#include "Client/pathconfine.h"
#include "console/consoleremote.h"
#include "data/calibrateinfo.h"
#include "device/cls_comcyclethread.h"
#include "device/cls_readspithread.h"
#include "diskfull.h"
#include "instrumentrig.h"
#include "platform/clock.h"
#include "remoteproject.h"
#include "rigdevices.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "testmain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include <cstdio>
#include <memory>

// What the remote file commands may reach, over both links: the console's
// codes 65 and 66 and the cloud's fetch, put and delete. They read any data
// file but the secrets, and write and delete only what the permission list
// names as data.
namespace {
using namespace RemoteProject;

// prepare writes kOld into each present file, and most rows send kNew. A write counts only when
// the file afterwards equals what was sent, so the two must differ.
const QByteArray kOld("old contents\n");
const QByteArray kNew("new contents\n");

// Optical data that reads whole, with 33 for the first wavelength.
QByteArray optics()
{
    // Nine wavelength keys: wl340 gets 33 and the rest 32. The 33 is how a taken optical file is
    // told apart from the instrument's own one, which has 32.
    QByteArray text("[mcucfg]\n");
    for (const char *wl :
         {"wl340", "wl405", "wl450", "wl505", "wl546", "wl600", "wl630", "wl700", "wl800"})
        text += QByteArray(wl) + (qstrcmp(wl, "wl340") == 0 ? "=33\n" : "=32\n");
    // The lamp, IR, delay and zero values that the refusal rows later remove or corrupt (cuv_t,
    // ir, xdelay), so each of those rows breaks exactly one key of an otherwise whole file.
    text += "wht=32\nir=128\ncuv_t=60\nxdelay=510\nxdelay_600=1000\nxdelay_150=3000\n"
            "zero_150=3000\nzero_600=1000\nzero_1200=550\n"
            "wl1id=\"0##0#0#0#0#0#0#0#0#0#\"\nwl2id=\"1##0#0#0#0#0#0#0#0#0#\"\n[facinf]\n";
    // Every factory key is 0 here, so a received file carries only zeros in [facinf]. The tests
    // check that these zeros never replace the instrument's own readings.
    for (const char *key : {"wl340", "wl405", "wl450", "wl505", "wl546", "wl600", "wl630", "wl700",
                            "wl800", "p12V_threshold", "n12V_threshold", "IR_threshold"})
        text += QByteArray(key) + "=0\n";
    return text;
}

// The instrument's own optical data: whole, 32 for the first wavelength, with
// the factory readings measured on it.
QByteArray ownOptics()
{
    // Starts from optics() and changes only wl340 back to 32 and the three thresholds. Any
    // wl340=33 seen later must therefore have come from a received file, and 52000, 12000 and 1350
    // are the values that must survive it.
    return optics()
            .replace("wl340=33", "wl340=32")
            .replace("p12V_threshold=0", "p12V_threshold=52000")
            .replace("n12V_threshold=0", "n12V_threshold=12000")
            .replace("IR_threshold=0", "IR_threshold=1350");
}

// Every message logged while it lives, passed on to the test's handler.
class LogLines
{
public:
    // Clears the shared list first, so text() holds only the messages logged while this object is
    // alive. It also saves the handler it replaces.
    LogLines()
    {
        lines().clear();
        previous() = qInstallMessageHandler(&LogLines::take);
    }
    // Puts the saved handler back, so messages after this scope are no longer collected.
    ~LogLines() { qInstallMessageHandler(previous()); }
    QString text() const { return lines().join(QLatin1Char('\n')); }

private:
    // The list and the saved handler are function-local statics because take must be a plain
    // function pointer with no object to reach.
    static QStringList &lines()
    {
        static QStringList taken;
        return taken;
    }
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    // Records the message, then hands it on to the saved handler, so the test framework still sees
    // it, including for QTest::ignoreMessage.
    static void take(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        lines() << message;
        previous()(type, context, message);
    }
};

// Reference ranges with the three sexes, each with adult and children. There is one entry, K+ with
// a unit and the limits 3.5 and 5.3. The nan row replaces the 3.5, and the row without a sex keeps
// only male.
QByteArray ranges()
{
    return "{\"male\":{\"adult\":{\"K+\":[\"mmol/L\",3.5,5.3]},\"children\":{}},"
           "\"female\":{\"adult\":{},\"children\":{}},\"other\":{\"adult\":{},\"children\":{}}}";
}

// An instrument rig with a chamber temperature of 37 and a ConsoleRemote wired to it. Every
// console reply goes into replies, so a test counts replies to see whether a read was answered.
struct Rig
{
    Rig()
        : rig(QJsonObject {{"chamberTemp", 37.0}}, sample())
        , channel(rig.link.get(), rig.motor.get())
        , reader(rig.collect.get())
        , remote([this](const QByteArray &r) { replies << r; }, rigDevices(rig, &channel, &reader))
    { }
    // Stops the remote before any member is destroyed, so no reply arrives while the rig is being
    // taken apart.
    ~Rig() { remote.stop(); }
    // The first byte of the frame is the command code. A false return from handle is recorded as a
    // failure.
    void send(const QByteArray &r) { QVERIFY(remote.handle(quint8(r.at(0)), r)); }
    QString file(const QString &name) const { return rig.root.appDir() + QLatin1Char('/') + name; }
    // Writes the file, then makes it read, write and execute for the owner only. prepare uses this
    // so the rows about programs meet a real executable.
    bool executable(const QString &name, const QByteArray &content)
    {
        return rig.root.writeFile(name, content)
                && QFile::setPermissions(file(name),
                                         QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Members are built in declaration order: channel and reader use rig's devices, and remote
    // uses channel, reader and replies. The order must stay as it is.
    InstrumentRig rig;
    CLS_ComCycleThread channel;
    CLS_ReadSpiThread reader;
    QList<QByteArray> replies;
    ConsoleRemote remote;
};

// What a put of each file sends: a file its reader takes.
QByteArray sentFor(const QString &name)
{
    if (name == QLatin1String("Setting.ini"))
        return "[sound]\nvolume=0\n";
    if (name == QLatin1String("CfgSetting.ini"))
        return optics();
    if (name == QLatin1String("office.json"))
        return "[\"Ward A\"]";
    if (name.endsWith(QLatin1String(".pob")))
        return kPlainProject;
    return QByteArray(4096, 'r');
}

// A child: one remote put of a file over a link ("console" or "cloud") on a
// disk that leaves exactly the reserve after it ("room"), one byte less
// ("short"), or fails every write ("full": the parent preloads the full
// disk, whose folder is named here, once this root exists). Prints what
// became of the file and every temporary left beside the data.
int remotePut(const QStringList &args)
{
    // Missing arguments come back empty, which falls to the cloud link and to a probe without the
    // one-byte cut.
    const QString link = args.value(0);
    const QString name = args.value(1);
    const QString disk = args.value(2);
    Rig r;
    // Exit code 3 tells setup failure apart from a run that printed its result, which exits with
    // 0.
    if (!r.rig.ok() || !QDir().mkpath(QStringLiteral("TmpData"))
        || !QDir().mkpath(QStringLiteral("VORIKA_Project")))
        return 3;
    DeviceSettingIni::Instance()->reloadIni(); // the cloud's store, in this root
    const QString file = r.file(name);
    // The contents before the put, used to tell "as it was" from "changed" below.
    const QByteArray before = r.rig.root.readFile(name);
    const QByteArray sent = sentFor(name);
    // For "full", the variable names this root's canonical folder, so the full-disk preload acts
    // on this root only.
    if (disk == QLatin1String("full")) {
        qputenv("VK7_DISKFULL",
                QFile::encodeName(QFileInfo(r.rig.root.appDir()).canonicalFilePath()));
    } else {
        // For a 4096-byte run.dat, "room" reports the reserve plus 4096, so exactly the reserve is
        // left after the write. "short" reports one byte less, leaving kReserveBytes - 1, the
        // number the expected reason states.
        const qint64 free = PathConfine::kReserveBytes + sent.size()
                - (disk == QLatin1String("short") ? 1 : 0);
        PathConfine::setFreeSpaceProbe([free](const QString &) { return free; });
    }
    if (link == QLatin1String("console")) {
        // The console sends a project by its bare name: "VORIKA_Project/p.pob" becomes "p.pob".
        // Every other name keeps its whole path.
        const QByteArray sentName
                = name.section(QLatin1Char('/'), name.endsWith(QLatin1String(".pob")) ? 1 : 0)
                          .toUtf8();
        // Calls handle directly rather than send, so a refused upload does not fail the child; the
        // result is judged from what it prints.
        r.remote.handle(66, upload(sentName, sent));
    } else {
        CloudFiles::put(QStringLiteral("/usr/local/VantorialK7/") + name, sent);
    }
    // Both overrides are cleared before the file is read back.
    qunsetenv("VK7_DISKFULL");
    PathConfine::setFreeSpaceProbe(nullptr);
    const QByteArray after = r.rig.root.readFile(name);
    // Checked in this order: existence first, then equality with what was sent, then with what was
    // there before. A file that equals both sent and before is reported as written.
    std::printf("file %s\n",
                !QFileInfo::exists(file)  ? "absent"
                        : after == sent   ? "written"
                        : after == before ? "as it was"
                                          : "changed");
    // Walks the whole root, hidden files included. Any file whose name starts with a dot is
    // printed as a temporary, and the parent fails on any such line.
    QDirIterator left(r.rig.root.appDir(), QDir::Files | QDir::Hidden,
                      QDirIterator::Subdirectories);
    while (left.hasNext()) {
        const QString path = left.next();
        if (left.fileName().startsWith(QLatin1Char('.')))
            std::printf("temporary %s\n", qPrintable(path));
    }
    return 0;
}

// Registering during static initialisation makes remotePut runnable as a child under the name
// "remotePut". The test names this constant, so it counts as used.
const int kRemotePutRegistered = TestRegistry::addChild("remotePut", remotePut);

} // namespace

class tst_FileReach : public QObject
{
    Q_OBJECT

private slots:
    // The permission table: each place a remote write or delete may reach,
    // beside a neighbour that is refused. A file marked absent is not there
    // before the commands, and must not be made by them.
    void permissions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("deletable");
        // The lambda takes present last, so it can default to true, but pushes it before readable
        // to match the column order above.
        const auto row = [](const char *tag, const char *name, const QByteArray &sent,
                            bool readable, bool writable, bool deletable, bool present = true) {
            QTest::newRow(tag) << QString::fromUtf8(name) << sent << present << readable << writable
                               << deletable;
        };
        // Data folders, each beside a top-level neighbour.
        row("run data", "TmpData/run.dat", kNew, true, true, true);
        row("run archive", "TmpData/7z/P1773450000.7z", kNew, true, true, true);
        // A top-level file beside the data folders can be read but not written or deleted, though
        // TmpData/7z above takes an archive.
        row("package beside it", "VantorialK7_arm.7z", kNew, true, false, false);
        row("day log", "Log/2026-12-01_log.html", kNew, true, true, true);
        // These two can be removed but never written.
        row("old log: deleted only", "debugmsg.log", kNew, true, false, true);
        row("raw data of the remote run: deleted only", "localtmpdata.dat", kNew, true, false,
            true);
        row("aging data", "AgingTmpData/p/data.txt", kNew, true, true, true);
        row("results", "Result/r.txt", kNew, true, true, true);
        row("notes beside them", "notes.txt", kNew, true, false, false);
        // The same file name is writable inside a data folder but not at the top level, so the
        // place decides, not the name.
        row("update list's namesake in a data folder", "TmpData/version.xml", kNew, true, true,
            true);
        row("update list", "version.xml", kNew, true, false, false);
        row("panel project", "VORIKA_Project/p.pob", kPlainProject, true, true, true);
        // Same path as the panel project: a project that does not load, or whose script sets 90
        // instead of 37, is refused as a write, yet the file can still be deleted.
        row("project that does not load", "VORIKA_Project/p.pob", kNew, true, false, true);
        row("project whose script leaves the run's bounds", "VORIKA_Project/p.pob",
            QByteArray(kPlainProject).replace("SETTEMP:37", "SETTEMP:90"), true, false, true);
        row("other file in the project folder", "VORIKA_Project/notes.txt", kNew, true, false,
            true);
        // Named top-level files, taken once they read back whole.
        row("optical data with factory zeros", "CfgSetting.ini", optics(), true, true, false);
        row("empty optical data", "CfgSetting.ini", QByteArray(), true, false, false);
        row("optical data without a lamp value", "CfgSetting.ini",
            optics().replace("cuv_t=60\n", ""), true, false, false);
        row("optical data with a delay that is no number", "CfgSetting.ini",
            optics().replace("xdelay=510\n", "xdelay=abc\n"), true, false, false);
        row("optical data with the IR LED off", "CfgSetting.ini",
            optics().replace("\nir=128\n", "\nir=0\n"), true, false, false);
        row("offices", "office.json", "[\"Ward A\"]", true, true, false);
        row("offices that are no list", "office.json", "{\"Ward A\": 1}", true, false, false);
        row("reference ranges", "referencerange.json", ranges(), true, true, false);
        row("reference ranges without a sex", "referencerange.json",
            "{\"male\":{\"adult\":{},\"children\":{}}}", true, false, false);
        row("calibration data", "calibration_curve.json", "{\"P1\":{\"ALT\":{\"2601\":[1.1,0.2]}}}",
            true, true, false);
        row("calibration data with a lot of no numbers", "calibration_curve.json",
            "{\"P1\":{\"ALT\":{\"2601\":[\"x\"]}}}", true, false, false);
        row("calibration data with factors that are no finite numbers", "calibration_curve.json",
            "{\"P1\":{\"ALT\":{\"2601\":[\"nan\",\"inf\"]}}}", true, false, false);
        row("reference ranges with a low limit nan", "referencerange.json",
            ranges().replace("3.5", "\"nan\""), true, false, false);
        // A name that differs only in case from the settings file is refused.
        row("settings by another case", "setting.ini", kNew, true, false, false);
        // What the start, an update or the launcher reads, and every program.
        row("Qt's configuration", "qt.conf", "[Paths]\nPlugins=/nonexistent\n", true, false, false,
            false);
        row("factory data", "config.bin", "{\"machineid\": \"K7EVIL0042\"}", true, false, false);
        row("kept identity", "machineid.json", kNew, true, false, false);
        row("settings' last-good copy", "Setting.ini.bak", kNew, true, false, false);
        row("FPGA image", "Vantorial_FPGA.rbf", kNew, true, false, false);
        row("FPGA image of the other type", "Vantorial_FPGA.bit", kNew, true, false, false);
        row("747 firmware", "Vantorial_747.hex", kNew, true, false, false);
        row("kept 747 firmware", "Vantorial_747_old.hex", kNew, true, false, false);
        // Absent, so not even readable; present=false also makes prepare remove it.
        row("missing 747 firmware", "Vantorial_747.hex", kNew, false, false, false, false);
        row("program", "VantorialK7", kNew, true, false, false);
        row("kept program", "VantorialK7_old", kNew, true, false, false);
        row("launcher", "Tollwick", kNew, true, false, false);
        row("link to the program", "prog", kNew, true, false, false);
        // A symbolic link to the program is refused even in a data folder, where plain files are
        // writable.
        row("link into a data folder to the program", "TmpData/prog", kNew, true, false, false);
        row("executable file in a data folder", "TmpData/tool.bin", kNew, true, false, false);
        row("script in a data folder", "TmpData/run.sh", kNew, true, false, false);
        row("open database", "database.db3", kNew, true, false, false);
        row("service marker", "fastboot.user", kNew, true, false, false);
        row("factory restore mark", "factoryrestore.mark", kNew, true, false, false);
        row("staging folder", ".update-staging/notes.txt", kNew, true, false, false);
        row("plug-in the program loads", "plugins/platforms/libq.so", kNew, true, false, false);
        row("font the start installs", "NotoSans-Regular.ttf", kNew, true, false, false);
        // The secret stores cannot even be read, unlike every other present file in this table.
        row("secret store", "secrets.ini", kNew, false, false, false);
        row("saved networks", "wifipasswd.ini", kNew, false, false, false);
        row("saved networks' damaged copy", "wifipasswd.ini.damaged", kNew, false, false, false);
        row("secret store's write in progress", ".secrets.ini.keys", kNew, false, false, false);
    }
    void permissions()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, sent);
        QFETCH(bool, present);
        QFETCH(bool, readable);
        QFETCH(bool, writable);
        QFETCH(bool, deletable);
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        // The cloud reaches the same file through the absolute install path.
        const QString cloudPath = QStringLiteral("/usr/local/VantorialK7/") + name;
        const bool optical = name == QLatin1String("CfgSetting.ini");
        // Rebuilds the scene before each phase, because an earlier phase may have written or
        // deleted the file. Programs get script content and owner execute rights, links are made
        // again, and the file under test is removed or reset.
        const auto prepare = [&] {
            QVERIFY(QDir().mkpath(QStringLiteral(".update-staging")));
            QVERIFY(QDir().mkpath(QStringLiteral("TmpData")));
            QVERIFY(QDir().mkpath(QStringLiteral("VORIKA_Project")));
            for (const char *program :
                 {"VantorialK7", "VantorialK7_old", "Tollwick", "TmpData/tool.bin"})
                QVERIFY(r.executable(QLatin1String(program), "#!/bin/sh\nexit 0\n"));
            for (const char *link : {"prog", "TmpData/prog"}) {
                // The old link is removed first, because QFile::link does not replace an existing
                // file.
                QFile::remove(r.file(QLatin1String(link)));
                QVERIFY(QFile::link(r.file(QStringLiteral("VantorialK7")),
                                    r.file(QLatin1String(link))));
            }
            // Executable rows such as TmpData/tool.bin keep their script content rather than being
            // overwritten with kOld.
            if (!present)
                QFile::remove(r.file(name));
            else if (!QFileInfo(r.file(name)).isExecutable())
                QVERIFY(r.rig.root.writeFile(name, optical ? ownOptics() : kOld));
        };
        // Optical data is taken with the instrument's own factory section
        // (below): its working values are the sender's.
        const auto written = [&] {
            // A taken optical file is merged with the instrument's own factory section, so its
            // bytes never equal what was sent. wl340 being 33 is the sign that it was written.
            if (optical)
                return QSettings(r.file(name), QSettings::IniFormat).value("mcucfg/wl340") == "33";
            QFile f(r.file(name));
            return f.open(QIODevice::ReadOnly) && f.readAll() == sent;
        };

        // Reading: console, then cloud.
        prepare();
        r.send(request(65, name.toUtf8()));
        // A console read answers with exactly one reply, and only when the file is both readable
        // and present.
        QCOMPARE(r.replies.size(), readable && present ? 1 : 0);
        QString fetchedName;
        QByteArray fetched;
        QCOMPARE(CloudFiles::fetch(cloudPath, &fetchedName, &fetched), readable && present);

        // Writing: the console's upload (which files a project among the
        // projects itself), then the cloud's put.
        const bool project = name.startsWith(QLatin1String("VORIKA_Project/"))
                && name.endsWith(QLatin1String(".pob"));
        r.send(upload(project ? name.section('/', 1).toUtf8() : name.toUtf8(), sent));
        QCOMPARE(written(), writable);
        // Resets before the cloud put, so the cloud's result does not depend on what the console's
        // upload did.
        prepare();
        CloudFiles::put(cloudPath, sent);
        QCOMPARE(written(), writable);
        // A refused write to an absent file must not create it.
        QCOMPARE(QFileInfo::exists(r.file(name)), present || writable);
        // Whatever the row, the program stays executable, so no write through a link or name may
        // replace it.
        QVERIFY(QFileInfo(r.file(QStringLiteral("VantorialK7"))).isExecutable());

        // Deleting: the cloud's.
        prepare();
        CloudFiles::remove(cloudPath);
        // After the cloud's delete, the file is gone exactly when the row allows deletion, or when
        // it was never there.
        QCOMPARE(!QFileInfo::exists(r.file(name)), deletable || !present);
    }

    // A program or script is refused by its contents in a data folder too.
    void programsRefusedByContents()
    {
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        // A plain text name in a data folder, where kNew would be taken. Only the content differs
        // between these sends.
        QVERIFY(r.rig.root.writeFile(QStringLiteral("TmpData/notes.txt"), kOld));
        // A shell script and seven bytes of an executable header, each sent over both links. After
        // each pair of sends, the file must still hold kOld.
        for (const QByteArray &content :
             {QByteArray("#!/bin/sh\nreboot\n"), QByteArray("\177ELF\2\1\1", 7)}) {
            r.send(upload("TmpData/notes.txt", content));
            CloudFiles::put(QStringLiteral("/usr/local/VantorialK7/TmpData/notes.txt"), content);
            QCOMPARE(r.rig.root.readFile(QStringLiteral("TmpData/notes.txt")), kOld);
        }
    }

    // Code 66 reloads the optics only from a file that passed: a refused one
    // leaves the file and the values in use as they were, and the log says
    // why it was refused.
    void refusedOpticsNotReloaded()
    {
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        const QByteArray own = r.rig.root.readFile(QStringLiteral("CfgSetting.ini"));
        QVERIFY(!own.isEmpty());
        {
            // Scoped, so the handler is removed before the good upload below.
            LogLines log;
            r.send(upload("CfgSetting.ini", optics().replace("xdelay=510\n", "xdelay=abc\n")));
            // The reason must name the refused file and the exact key, mcucfg/xdelay.
            QVERIFY2(log.text().contains(QRegularExpression(
                             "refused.*CfgSetting.ini.*out of range: mcucfg/xdelay\"")),
                     qPrintable(log.text()));
        }
        QCOMPARE(r.rig.root.readFile(QStringLiteral("CfgSetting.ini")), own);
        // After the refusal, the values in use still have no unreadable key, so nothing was
        // reloaded from the bad file.
        QVERIFY(r.rig.optics->unreadableOpticalKeys().isEmpty());
        r.send(upload("CfgSetting.ini", optics()));
        // A file that passes is reloaded at once: wl340 becomes 33.
        QCOMPARE(r.rig.optics->getMcucfg().wl340, quint8(33));
    }

    // A received file never brings another instrument's factory readings, nor
    // zeros: the instrument's own [facinf] is what the next self-check reads,
    // over both links.
    void receivedOpticsKeepTheOwnFactoryData_data()
    {
        QTest::addColumn<bool>("console");
        QTest::newRow("console") << true;
        QTest::newRow("cloud") << false;
    }
    void receivedOpticsKeepTheOwnFactoryData()
    {
        QFETCH(bool, console);
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        // The own thresholds are written and loaded first, so there is something to keep.
        QVERIFY(r.rig.root.writeFile(QStringLiteral("CfgSetting.ini"), ownOptics()));
        r.rig.optics->reloadIni();
        const FacInf own = r.rig.optics->getFacInf();
        QCOMPARE(int(own.p12V_threshold), 52000);
        // The info line lists each kept factory key with the zero that was sent, in the order IR,
        // n12V, p12V.
        QTest::ignoreMessage(QtInfoMsg,
                             QRegularExpression("taken with the instrument's own factory data: "
                                                "facinf/IR_threshold=1350 \\(sent 0\\), .*"
                                                "facinf/n12V_threshold=12000 \\(sent 0\\), "
                                                "facinf/p12V_threshold=52000 \\(sent 0\\)"));
        if (console)
            r.send(upload("CfgSetting.ini", optics()));
        else
            CloudFiles::put(QStringLiteral("/usr/local/VantorialK7/CfgSetting.ini"), optics());
        // A fresh reader takes the file from disk, so this checks what was stored, not the values
        // in memory.
        CfgSettingIni next; // what the next start reads
        QVERIFY(next.unreadableOpticalKeys().isEmpty());
        QCOMPARE(int(next.getMcucfg().wl340), 33);
        const FacInf f = next.getFacInf();
        QCOMPARE(QVector<int>({f.p12V_threshold, f.n12V_threshold, f.IR_threshold}),
                 QVector<int>({52000, 12000, 1350}));
        // No file named CfgSetting.ini followed by a dot, hidden ones included, may be left
        // behind.
        QVERIFY(!QDir().entryList({"CfgSetting.ini.*"}, QDir::Files | QDir::Hidden).size());
    }

    // A refused office list is said as refused: nothing of the instrument's
    // list was replaced by defaults.
    void refusedOfficesAreNotSaidAsDefaults()
    {
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        QVERIFY(r.rig.root.writeFile(QStringLiteral("office.json"), "[\"Ward A\"]"));
        LogLines log;
        // Two bad lists over two links make four refusals: two are logged as uploads by the
        // console and two as puts by the cloud.
        for (const QByteArray &sent : {QByteArray("{\"Ward A\": 1}"), QByteArray("[1, 2]")}) {
            r.send(upload("office.json", sent));
            CloudFiles::put(QStringLiteral("/usr/local/VantorialK7/office.json"), sent);
        }
        QCOMPARE(r.rig.root.readFile(QStringLiteral("office.json")), QByteArray("[\"Ward A\"]"));
        QVERIFY2(!log.text().contains("defaults"), qPrintable(log.text()));
        QCOMPARE(log.text().count("file upload refused"), 2);
        QCOMPARE(log.text().count("file put refused"), 2);
    }

    // Setting.ini is taken through the settings (below), never deleted.
    void settingsNeverDeleted()
    {
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        {
            // Constructing the settings in a scope makes the start write Setting.ini, which the
            // next line checks.
            DeviceSettingIni written;
        }
        QVERIFY(QFile::exists(QStringLiteral("Setting.ini")));
        // Tries both the absolute install path and a bare name; the file must survive both.
        CloudFiles::remove(QStringLiteral("/usr/local/VantorialK7/Setting.ini"));
        CloudFiles::remove(QStringLiteral("Setting.ini"));
        QVERIFY(QFile::exists(QStringLiteral("Setting.ini")));
    }

    // A Setting.ini received whole is the settings from then on: the next
    // start keeps it (no ".damaged"); the device id and the keys it left out
    // keep the instrument's values.
    void receivedSettingsStay_data()
    {
        QTest::addColumn<bool>("console");
        QTest::newRow("console") << true;
        QTest::newRow("cloud") << false;
    }
    void receivedSettingsStay()
    {
        QFETCH(bool, console);
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        {
            // Sets an own device id and time state that the received file leaves out or differs
            // on.
            DeviceSettingIni before; // a start and a save: the copy knows every key
            before.setDeviceID(QStringLiteral("K7-000123"));
            before.setTimeState(0);
        }
        DeviceSettingIni::Instance()->reloadIni(); // the cloud's store, in this root
        // The start and save left a last-good copy, which must still equal the file after the
        // received one is taken.
        QVERIFY(QFile::exists(QStringLiteral("Setting.ini.bak")));
        // Sends another device id and a volume of 0. Only the volume may be taken.
        const QByteArray sent("[device]\ndeviceID=K7-000777\n[sound]\nvolume=0\n");
        if (console)
            r.send(upload("Setting.ini", sent));
        else
            CloudFiles::put(QStringLiteral("/usr/local/VantorialK7/Setting.ini"), sent);
        // The running settings use the new volume at once, with no restart.
        QCOMPARE(DeviceSettingIni::Instance()->getVolume().volume, 0);
        QCOMPARE(r.rig.root.readFile(QStringLiteral("Setting.ini.bak")),
                 r.rig.root.readFile(QStringLiteral("Setting.ini")));

        DeviceSettingIni next; // the next start
        QVERIFY(!QFile::exists(QStringLiteral("Setting.ini.damaged")));
        // The next start restores nothing, so the received file is kept as the settings.
        QVERIFY(!next.startNotice().restored);
        QCOMPARE(next.getVolume().volume, 0);
        // The sent device id is not taken; the instrument's own one stays.
        QCOMPARE(next.getDeviceID(), QStringLiteral("K7-000123"));
        QCOMPARE(next.getTimeState(), 0); // left out: the instrument's value
    }

    // A received Setting.ini is taken with the instrument's own values kept
    // for what is installed, from where, and how the launcher starts.
    void receivedSettingsKeepWhatDecidesInstalls_data()
    {
        QTest::addColumn<bool>("console");
        QTest::newRow("console") << true;
        QTest::newRow("cloud") << false;
    }
    void receivedSettingsKeepWhatDecidesInstalls()
    {
        QFETCH(bool, console);
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        {
            DeviceSettingIni before;
            before.setDeviceID(QStringLiteral("K7-000123"));
            before.setFPGA(1);
        }
        {
            // Written straight into the file, for keys that the settings object has no setter for
            // here. The scope flushes them before the reload.
            QSettings own(QStringLiteral("Setting.ini"), QSettings::IniFormat);
            own.setValue(QStringLiteral("server/main"), QStringLiteral("update.orbexa.test"));
            own.setValue(QStringLiteral("launcher/watch"), 90);
        }
        DeviceSettingIni::Instance()->reloadIni();
        // Besides the data key volume, this sends an update version and size, a launcher start
        // window, two server addresses and another FPGA type. None of these may replace the
        // instrument's values.
        const QByteArray sent("[sound]\nvolume=0\n"
                              "[Update]\nsoft=9.9.9.9\nsoftsize=1\n"
                              "[launcher]\nstartwindow=1\n"
                              "[server]\nmain=203.0.113.9:80\nsecond=203.0.113.9\n"
                              "[Hardware]\nFPGA=2\n");
        // The warning lists the kept keys in this order: Hardware/FPGA, Update/soft,
        // launcher/startwindow, server/main.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("own values kept for.*Hardware/FPGA.*Update/soft.*"
                                                "launcher/startwindow.*server/main"));
        if (console)
            r.send(upload("Setting.ini", sent));
        else
            CloudFiles::put(QStringLiteral("/usr/local/VantorialK7/Setting.ini"), sent);

        DeviceSettingIni *now = DeviceSettingIni::Instance();
        QCOMPARE(now->getVolume().volume, 0); // the data keys are taken
        // The instrument had no update set, so these stay empty and 0 rather than taking the sent
        // values.
        QCOMPARE(now->getUpdate_soft(), QString());
        QCOMPARE(now->getUpdate_softsize(), 0);
        QCOMPARE(now->getMainServer(), QStringLiteral("update.orbexa.test"));
        QCOMPARE(now->getFPGA(), 1);
        // The file and its last-good copy must agree key by key after the take.
        for (const QString &file :
             {QStringLiteral("Setting.ini"), QStringLiteral("Setting.ini.bak")}) {
            const QSettings stored(file, QSettings::IniFormat);
            QCOMPARE(stored.value(QStringLiteral("Update/soft")).toString(), QString());
            // launcher/watch was not sent, yet it is kept at 90. The sent launcher and server keys
            // that the instrument lacked do not appear at all.
            QCOMPARE(stored.value(QStringLiteral("launcher/watch")).toInt(), 90);
            QVERIFY(!stored.contains(QStringLiteral("launcher/startwindow")));
            QCOMPARE(stored.value(QStringLiteral("server/main")).toString(),
                     QStringLiteral("update.orbexa.test"));
            QVERIFY(!stored.contains(QStringLiteral("server/second")));
            QCOMPARE(stored.value(QStringLiteral("Hardware/FPGA")).toInt(), 1);
            QCOMPARE(stored.value(QStringLiteral("sound/volume")).toInt(), 0);
        }
        // The received copy is not left beside the settings.
        QVERIFY(!QFile::exists(QStringLiteral("Setting.ini.received")));
    }

    // Remote data leaves the instrument room for its own saves and a day of
    // results: a put that would leave less than the reserve free is refused
    // with its reason, and a put on a full disk says so, over both links;
    // neither leaves anything written.
    void remotePutsKeepTheReserve_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("disk");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        // Matches the "short" probe in remotePut: a 4096-byte put leaves kReserveBytes - 1 bytes.
        // The text expects the reserve to be shown as 16 MiB.
        const QString reserve = QStringLiteral("not enough free space: 4096 bytes would leave %1 "
                                               "bytes free, less than the reserve of 16 MiB")
                                        .arg(PathConfine::kReserveBytes - 1);
        const QString full = QStringLiteral("no space left on the disk");
        const auto row = [](const char *tag, const char *link, const char *name, const char *disk,
                            const char *file, const QString &reason) {
            QTest::newRow(tag) << QString::fromLatin1(link) << QString::fromLatin1(name)
                               << QString::fromLatin1(disk) << QString::fromLatin1(file) << reason;
        };
        // Exactly the reserve left is allowed, with no reason printed.
        row("console, leaves the reserve", "console", "TmpData/run.dat", "room", "written", {});
        row("cloud, leaves the reserve", "cloud", "TmpData/run.dat", "room", "written", {});
        row("console, a byte into the reserve", "console", "TmpData/run.dat", "short", "absent",
            reserve);
        row("cloud, a byte into the reserve", "cloud", "TmpData/run.dat", "short", "absent",
            reserve);
        row("console, run data on a full disk", "console", "TmpData/run.dat", "full", "absent",
            full);
        row("cloud, run data on a full disk", "cloud", "TmpData/run.dat", "full", "absent", full);
        // A file that was present stays as it was when the disk is full. A file that was not there
        // stays absent.
        row("console, optical data on a full disk", "console", "CfgSetting.ini", "full",
            "as it was", full);
        row("console, panel project on a full disk", "console", "VORIKA_Project/p.pob", "full",
            "absent", full);
        row("cloud, settings on a full disk", "cloud", "Setting.ini", "full", "as it was", full);
        row("cloud, offices on a full disk", "cloud", "office.json", "full", "absent", full);
    }
    void remotePutsKeepTheReserve()
    {
        Q_UNUSED(kRemotePutRegistered);
        QFETCH(QString, link);
        QFETCH(QString, name);
        QFETCH(QString, disk);
        QFETCH(QString, file);
        QFETCH(QString, reason);
        QByteArray output;
        // The child names the full disk's folder itself, once its root exists.
        QCOMPARE(runOnFullDisk("remotePut", QString(), {link, name, disk}, &output), 0);
        // The child's "file ..." line must show the expected outcome.
        QVERIFY2(output.contains("file " + file.toLatin1() + '\n'), output.constData());
        // A put that passes must print no refusal and no open error.
        if (reason.isEmpty())
            QVERIFY2(!output.contains("refused") && !output.contains("Cannot"), output.constData());
        else
            QVERIFY2(output.contains(reason.toUtf8()), output.constData());
        // A failed write must give a real reason, never an unknown error.
        QVERIFY2(!output.contains("Unknown error"), output.constData());
        // A refused or failed write leaves no temporary beside the data.
        QVERIFY2(!output.contains("temporary "), output.constData());
    }

    // A remote read sends a file up to the bound and refuses one past it,
    // over both links.
    void readsAreBounded_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("sent");
        // The bound itself is sent; one byte more is refused over both links.
        QTest::newRow("at the bound") << PathConfine::kMaxReadBytes << true;
        QTest::newRow("one byte past it") << PathConfine::kMaxReadBytes + 1 << false;
    }
    void readsAreBounded()
    {
        QFETCH(qint64, size);
        QFETCH(bool, sent);
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        QFile big(r.file(QStringLiteral("big.bin")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // Resizing the empty file gives it the row's size without writing the data out.
        QVERIFY(big.resize(size));
        big.close();
        r.send(request(65, "big.bin"));
        QCOMPARE(r.replies.size(), sent ? 1 : 0);
        if (sent)
            QCOMPARE(r.replies.first().size(), 2 + 7 + size);
        QString name;
        QByteArray contents;
        QCOMPARE(CloudFiles::fetch(QStringLiteral("/usr/local/VantorialK7/big.bin"), &name,
                                   &contents),
                 sent);
        // A refused fetch leaves the contents empty.
        QCOMPARE(contents.size(), sent ? size : 0);
    }

    // A remote read of the settings, or of any copy of them, never carries a
    // key that names a secret, whatever the start made of the file (a
    // password a failed move left in it); the rest goes byte for byte, over
    // both links. Other files go as they are.
    void readsOfTheSettingsCarryNoSecret_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("sent");
        // Only the key's line is dropped; the section header and the other sections stay byte for
        // byte.
        const QByteArray settings("[calibrate]\npassword=246813\n[sound]\nvolume=1\n");
        const QByteArray without("[calibrate]\n[sound]\nvolume=1\n");
        QTest::newRow("password a failed move left") << "Setting.ini" << settings << without;
        QTest::newRow("last-good copy") << "Setting.ini.bak" << settings << without;
        // The file ends in a second [calibrate] with a cut password. That line is dropped too, and
        // the trailing header stays.
        QTest::newRow("damaged copy, cut short")
                << "Setting.ini.damaged.2" << settings + "[calibrate]\npassword=2468"
                << without + "[calibrate]\n";
        // A hidden temporary from a cut write is filtered like the settings themselves.
        QTest::newRow("cut write's temporary")
                << ".Setting.ini.received.4242-1" << settings << without;
        QTest::newRow("other case") << "setting.ini" << settings << without;
        // A key written with a percent escape is still dropped. The CR LF line ends and the
        // following key stay as they were.
        QTest::newRow("escaped name, CR LF and a comment after the value")
                << "Setting.ini" << QByteArray("[calibrate]\r\npass%77ord=246813;13\r\nid=1\r\n")
                << QByteArray("[calibrate]\r\nid=1\r\n");
        // A general-section key that names its section with a backslash is dropped whole, and the
        // [sound] section remains.
        QTest::newRow("key of the general section named with a backslash")
                << "Setting.ini" << QByteArray("calibrate\\password=246813\n[sound]\nvolume=1\n")
                << QByteArray("[sound]\nvolume=1\n");
        // A quoted value that runs across two lines is dropped with both lines.
        QTest::newRow("quoted value across lines")
                << "Setting.ini" << QByteArray("[calibrate]\npassword=\"2468\n13\"\nid=1\n")
                << QByteArray("[calibrate]\nid=1\n");
        // In the secret store's section, a key named token is dropped as well.
        QTest::newRow("the secret store's section")
                << "Setting.ini" << QByteArray("[security]\ntoken=246813\n[sound]\nvolume=1\n")
                << QByteArray("[security]\n[sound]\nvolume=1\n");
        // A file other than the settings goes exactly as stored.
        QTest::newRow("optical data") << "CfgSetting.ini" << optics() << optics();
    }
    void readsOfTheSettingsCarryNoSecret()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, sent);
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        QVERIFY(r.rig.root.writeFile(name, file));
        r.send(request(65, name.toUtf8()));
        QCOMPARE(r.replies.size(), 1);
        // Skips the 2-byte head and the name, leaving only the contents that were sent.
        QCOMPARE(r.replies.first().mid(2 + name.toUtf8().size()), sent);
        QString fetchedName;
        QByteArray fetched;
        QVERIFY(CloudFiles::fetch(QStringLiteral("/usr/local/VantorialK7/") + name, &fetchedName,
                                  &fetched));
        QCOMPARE(fetched, sent);
        // The filtering acts only on what is sent: the file on disk keeps the secret.
        QCOMPARE(r.rig.root.readFile(name), file); // the file itself as it was
    }

    // Calibration data put from afar is what the running calibrations answer
    // at once, over both links, as received settings are.
    void receivedCalibrationsInUseAtOnce_data()
    {
        QTest::addColumn<bool>("console");
        QTest::newRow("console") << true;
        QTest::newRow("cloud") << false;
    }
    void receivedCalibrationsInUseAtOnce()
    {
        QFETCH(bool, console);
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        // The lot is the current time's year and month as four digits plus "01".
        const QString lot = Clock::currentDateTime().toString(QStringLiteral("yyMM")) + "01";
        CalibrateInfo *running = CalibrateInfo::Instance();
        // Installs 1.0 and 0.0 first, so reading 2.5 and 0.25 afterwards proves the running
        // instance took the received file.
        QVERIFY(running->setCalibtrate(
                {{"P1", QVariantMap {{"ALT", QVariantMap {{lot, QVariantList {1.0, 0.0}}}}}}}));
        const QByteArray sent
                = QStringLiteral("{\"P1\":{\"ALT\":{\"%1\":[2.5,0.25]}}}").arg(lot).toUtf8();
        if (console)
            r.send(upload("calibration_curve.json", sent));
        else
            CloudFiles::put(QStringLiteral("/usr/local/VantorialK7/calibration_curve.json"), sent);
        // The calibration file is stored byte for byte as sent.
        QCOMPARE(r.rig.root.readFile(QStringLiteral("calibration_curve.json")), sent);
        double k = 0;
        double b = 0;
        // IsTestCalibrated fills k and b for the sample, test and lot. These must be the received
        // factors with no restart.
        QVERIFY(running->IsTestCalibrated(QStringLiteral("P1"), QStringLiteral("ALT"), lot, k, b));
        QCOMPARE(k, 2.5);
        QCOMPARE(b, 0.25);
    }
};

VK7_TEST(tst_FileReach)
#include "tst_filereach.moc"
