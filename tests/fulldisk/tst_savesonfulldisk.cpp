/*
 * Runs each of the program's file saves in a child process on a disk made to fail, then checks
 * from the parent what the save reported and what the files hold. Each `Row` names the files
 * written first, the files that must come out byte for byte unchanged, and the files that must be
 * gone. It also gives a save lambda, which calls `fill` at the exact point the disk should start
 * failing. `oldFilesStay` snapshots the kept files inside a `TempRoot` and starts the
 * `saveOnFullDisk` child through `runOnFullDisk` with the row name and fault. It expects
 * "refused", then compares the files and checks `DurableFile::leftovers`.
 * `placedSaveIsHeldAndSaidSo` does the same with `PlacedRow` and the fault "foldersync", and also
 * checks the value the program holds, the log text and the new file content. Both children are
 * registered by name during static initialisation, so the runner can start them.
 */
#include "Update/checkversion.h"
#include "appinit.h"
#include "data/calibrateinfo.h"
#include "data/globalvariable.h"
#include "device/tsreadrawthread.h"
#include "diskfull.h"
#include "network/wifipasswd.h"
#include "platform/platformroot.h"
#include "refrange/referencerangeinterface.h"
#include "settings/cfgfile.h"
#include "settings/devicesettingini.h"
#include "settings/durablefile.h"
#include "settings/officeinterface.h"
#include "temproot.h"
#include "testmain.h"
#include "timescalefloor.h"
#include "touchrig.h"
#include "ui/update/logcollector.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>

// Every file the program keeps, saved on a disk that fails (full, a write cut
// short or lost, a sync or a rename refused): the save says it failed and the
// file (with what belongs to it) stays byte for byte as it was, with nothing
// half-written beside it. Qt's own save classes report success there and
// leave an empty file in place. A file put in place whose folder's sync
// failed is held as the file holds it, and its save still told as refused.
namespace {

using Fill = std::function<void()>;

// One save case: the child finds it by `name`, and the parent also builds the test row's tag from
// `name`.
struct Row
{
    // Must be unique in the table, because `rowNamed` returns the first row with a matching name.
    const char *name;
    // Written before the save, device paths or paths in the installation directory.
    QList<QPair<QString, QByteArray>> written;
    // Byte for byte afterwards as before the save (absent stays absent).
    QStringList kept;
    // Absent afterwards: a list the save removes before it fetches a new one.
    QStringList gone;
    // In the child: makes what the save needs, fills the disk, saves; true when saved.
    std::function<bool(const Fill &fill)> save;
};

// Produces the JSON text written as a file's old content; `QJsonDocument::toJson()` uses the
// indented format by default.
QByteArray json(const QJsonDocument &doc)
{
    return doc.toJson();
}

// The update server's list, served once over loopback.
class ListServer : public QTcpServer
{
public:
    // Each accepted connection gets a handler that answers one HTTP request with `list` as the
    // body, then closes.
    explicit ListServer(const QByteArray &list)
    {
        // The socket is taken from the pending queue here, so each new connection is handled as it
        // arrives.
        connect(this, &QTcpServer::newConnection, this, [this, list] {
            QTcpSocket *s = nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [this, s, list] {
                // The request can arrive over several reads, so the bytes are collected in a
                // property on the socket itself.
                s->setProperty("data", s->property("data").toByteArray() + s->readAll());
                // Nothing is sent until the blank line that ends the request headers has arrived.
                if (!s->property("data").toByteArray().contains("\r\n\r\n"))
                    return;
                // `Content-Length` is the list's size in bytes, and "Connection: close" tells the
                // client to expect the socket to close after the body.
                s->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: "
                         + QByteArray::number(list.size()) + "\r\n\r\n" + list);
                s->disconnectFromHost();
                // Counts answered requests; the update-list row reads this to tell "never fetched"
                // apart from "fetched but refused".
                ++served;
            });
        });
        // Listens on loopback on a free port chosen by the system; `serverPort()` reports which
        // one.
        listen(QHostAddress::LocalHost);
    }
    int served = 0;
};

// Built once on first use. The parent indexes it by position for the data rows, while the child
// looks rows up by name.
const QList<Row> &rows()
{
    static const QList<Row> table {
            {"saved WLAN networks",
             {{"wifipasswd.ini", "[Global]\nwifiCount=1\n\n[Wifi-1]\nssid=Lab\npasswd=labpass1\n"}},
             {"wifipasswd.ini"},
             {},
             [](const Fill &fill) {
                 // The disk fails before the WLAN save starts, so every write in the save meets
                 // the fault.
                 fill();
                 return saveWifiPasswd(QStringLiteral("Ward"), QStringLiteral("wardpass1"));
             }},
            {"offices",
             {{"office.json", json(QJsonDocument(QJsonArray {"Ward 1", "Ward 2"}))}},
             {"office.json"},
             {},
             [](const Fill &fill) {
                 // The instance is fetched before the disk is filled, so only `addoffice` runs on
                 // the failing disk.
                 OfficeInterface *offices = OfficeInterface::Instance();
                 fill();
                 return offices->addoffice(QStringLiteral("Ward 3"));
             }},
            {"reference ranges",
             {{"referencerange.json",
               json(QJsonDocument(
                       QJsonObject::fromVariantMap(ReferenceRangeInterface::defaultRoot())))}},
             {"referencerange.json"},
             {},
             [](const Fill &fill) {
                 // Settings exist before the fill, while the ranges object is built and read only
                 // after it.
                 DeviceSettingIni settings;
                 fill();
                 ReferenceRangeInterface ranges(&settings);
                 QMap<QString, QVariant> table;
                 // If the ranges cannot be read, the lambda returns true. The child then prints
                 // "saved" next to this message, and the parent's check for "refused" fails,
                 // showing both.
                 if (!ranges.getReferenceRange(QStringLiteral("male"), QStringLiteral("adult"),
                                               table)) {
                     std::printf("the ranges were not read\n");
                     return true;
                 }
                 // Adds an ALT entry as unit, low and high, so the save has a change to write.
                 table.insert(QStringLiteral("ALT"), QVariantList {QStringLiteral("U/L"), 10, 45});
                 return ranges.setReferenceRange(QStringLiteral("male"), QStringLiteral("adult"),
                                                 table);
             }},
            {"calibration data",
             {{"calibration_curve.json",
               json(QJsonDocument(QJsonObject {
                       {"PanelA",
                        QJsonObject {{"ALT", QJsonObject {{"9912", QJsonArray {1, 0.5}}}}}}}))}},
             {"calibration_curve.json"},
             {},
             [](const Fill &fill) {
                 fill();
                 // The file holds only ALT for PanelA; this save adds AST with lot 9912 and values
                 // 2.0 and 0.1.
                 const QVariantMap lot {{QStringLiteral("9912"), QVariantList {2.0, 0.1}}};
                 return CalibrateInfo::Instance()->setCalibtrate(
                         {{QStringLiteral("PanelA"), QVariantMap {{QStringLiteral("AST"), lot}}}});
             }},
            {"machine identity",
             {},
             {"machineid.json"},
             {},
             [](const Fill &fill) {
                 fill();
                 // `keepDeviceIdentity` runs on the failing disk, with the device ID stored by the
                 // parent before the child started.
                 return keepDeviceIdentity();
             }},
            {"update list",
             {{"version.xml", "<Vantorial2/>"}},
             {},
             {"version.xml"},
             [](const Fill &fill) {
                 // A web server's silences are the machine's, not the instrument's.
                 const PeerTimeScale peer;
                 // Served list with a higher version, so the checker has something new to fetch.
                 ListServer server("<Vantorial2><K7soft><a key=\"version_en\" value=\"9.0.0.0\"/>"
                                   "</K7soft></Vantorial2>");
                 GlobalVariable::gs_downloadserver
                         = QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
                 // Filled after the server is up and before the checker starts, so only the fetch
                 // and its save meet the fault.
                 fill();
                 checkVersion checker(nullptr);
                 // Records each `Signals_downloadFinished` emission for the check after the wait.
                 QSignalSpy fetched(&checker, &checkVersion::Signals_downloadFinished);
                 // A download that does not start counts as refused.
                 if (!checker.startDownload())
                     return false;
                 // Waits at most 300 × 100 ms, i.e. 30 seconds, and stops as soon as the checker
                 // is no longer busy.
                 for (int i = 0; i < 300 && checker.isBusy(); ++i)
                     QTest::qWait(100);
                 // No request reached the server, so this row proves nothing; returning true makes
                 // the parent test fail and show the message.
                 if (server.served == 0) {
                     std::printf("the list was not fetched\n");
                     return true;
                 }
                 // Counts as saved only when the finished signal came exactly once.
                 return fetched.count() == 1;
             }},
            {"touch calibration",
             {{"/etc/pointercal", "old"}},
             {"/etc/pointercal"},
             {},
             [](const Fill &fill) {
                 // Reading starts and the targets are pressed before the fill, so only
                 // `performCalibration` writes on the failing disk.
                 TouchRig touch;
                 TsReadRawThread reader;
                 // Either step failing prints the message and returns true, which makes the parent
                 // test fail visibly.
                 if (!touch.startReading(reader) || !touch.pressTargets(reader)) {
                     std::printf("touch targets not taken\n");
                     return true;
                 }
                 fill();
                 return reader.performCalibration();
             }},
            {"panel project",
             {{"VORIKA_Project/9999.pob", "old project\n"}},
             {"VORIKA_Project/9999.pob"},
             {},
             [](const Fill &fill) {
                 fill();
                 QStringList lines {QStringLiteral("new project")};
                 // `CfgFile::Save` is read as saved only when it returns 1; any other value counts
                 // as refused.
                 return CfgFile::Save(lines, QStringLiteral("VORIKA_Project/9999.pob"), false) == 1;
             }},
            {"settings restored from the card",
             {{"/sdcard/Setting.ini", "[report]\nreporttitle=Card\n"}},
             {"Setting.ini"},
             {},
             [](const Fill &fill) {
                 fill();
                 // Copies the card's settings file over the installation's `Setting.ini` via
                 // `Platform::path`; the copy must fail without touching the old file.
                 return copyReplacing(Platform::path(QStringLiteral("/sdcard/Setting.ini")),
                                      QStringLiteral("Setting.ini"));
             }},
            {"collected log",
             {{"msgbakup.log", "old log\r\n"},
              {"msgbakup.mark", "[General]\nsent=3\n"},
              {"Log/2099-01-01_log.html", "<div class=\"d\">new line</div>\r\n"}},
             {"msgbakup.log", "msgbakup.mark"},
             {},
             [](const Fill &fill) {
                 fill();
                 // Collection would append the day's log line to `msgbakup.log` and update the
                 // mark; both must stay as they were.
                 return LogCollector::collect();
             }},
    };
    return table;
}

// In a child: the instrument's root entered; the disk it lies on, empty
// where it cannot be entered.
QString enterRoot()
{
    // Any failure to set up the root or to enter its app directory gives an empty string, which
    // the callers treat as exit code 3.
    QString error;
    // The current directory becomes the app directory, so the relative paths in the rows, such as
    // "wifipasswd.ini", resolve there.
    if (!Platform::initRoot(&error) || !QDir::setCurrent(Platform::appDir()))
        return QString();
    // The canonical path of the platform root is what `fillDisk` is given to fill.
    return QFileInfo(Platform::path(QStringLiteral("/"))).canonicalFilePath();
}

// Linear search by name; returns a pointer into the static table, or null when no row matches.
template<typename R>
const R *rowNamed(const QList<R> &table, const QString &name)
{
    for (const R &row : table) {
        if (QLatin1String(row.name) == name)
            return &row;
    }
    return nullptr;
}

// The child: one row's save on the disk it fills, failing as the second
// argument says.
int saveOnFullDisk(const QStringList &arguments)
{
    // Child entry: the first argument is the row name, the second is the fault that `fillDisk`
    // should produce.
    const QString full = enterRoot();
    const Row *row = rowNamed(rows(), arguments.value(0));
    // Exit code 3 means the child could not set up; the parent expects 0.
    if (full.isEmpty() || !row)
        return 3;
    const QString fault = arguments.value(1);
    // The row decides when to call this lambda, so anything it prepares before the call runs on a
    // working disk.
    const bool saved = row->save([full, fault] { fillDisk(full, fault); });
    // An empty path undoes the fill before the result line is printed.
    fillDisk(QString());
    // The parent looks for the exact line "refused\n" in this output.
    std::printf("%s\n", saved ? "saved" : "refused");
    return 0;
}

// The constant exists only so that the registration runs during static initialisation; the test
// refers to it with `Q_UNUSED`.
const int kChildRegistered = TestRegistry::addChild("saveOnFullDisk", saveOnFullDisk);

// A save whose file is put in place while the folder's sync fails.
struct PlacedRow
{
    // Used both as the test row's tag and as the name the child searches for.
    const char *name;
    // The single file written before the save: its path and old content.
    QPair<QString, QByteArray> written;
    // A fragment that must appear in the file afterwards, showing the new content was put in
    // place.
    QByteArray inFile; // in the file afterwards
    // The exact text the child prints after "held: ".
    QString held; // what the program answers afterwards
    // In the child: fills the disk and saves; true when told saved.
    std::function<bool(const Fill &fill, QString *held)> save;
};

// The same PanelA/ALT content as the calibration row in the first table, shared by both placed
// calibration rows.
QByteArray calibrationFile()
{
    return json(QJsonDocument(QJsonObject {
            {"PanelA", QJsonObject {{"ALT", QJsonObject {{"9912", QJsonArray {1, 0.5}}}}}}}));
}

// Formats k and b with `arg`, so 2.5 and 0.125 give "2.5 0.125"; if the call leaves them untouched
// the text is "0 0".
QString calibrationHeld(const char *project, const char *item)
{
    double k = 0, b = 0;
    CalibrateInfo::Instance()->IsTestCalibrated(QLatin1String(project), QLatin1String(item),
                                                QStringLiteral("9912"), k, b);
    return QStringLiteral("%1 %2").arg(k).arg(b);
}

const QList<PlacedRow> &placedRows()
{
    // Each row's expected held value is read back in the child after a save whose folder sync
    // failed.
    static const QList<PlacedRow> table {
            {"saved WLAN networks",
             {"wifipasswd.ini", "[Global]\nwifiCount=1\n\n[Wifi-1]\nssid=Lab\npasswd=labpass1\n"},
             "ssid=Ward",
             "wardpass1",
             [](const Fill &fill, QString *held) {
                 fill();
                 const bool saved
                         = saveWifiPasswd(QStringLiteral("Ward"), QStringLiteral("wardpass1"));
                 *held = getWifiPasswd(QStringLiteral("Ward"));
                 return saved;
             }},
            {"offices",
             {"office.json", json(QJsonDocument(QJsonArray {"Ward 1", "Ward 2"}))},
             "Ward 3",
             "Ward 3, Ward 1, Ward 2",
             [](const Fill &fill, QString *held) {
                 OfficeInterface *offices = OfficeInterface::Instance();
                 fill();
                 const bool saved = offices->addoffice(QStringLiteral("Ward 3"));
                 QStringList names;
                 // Lists the offices in the instance's own order; the expected "Ward 3, Ward 1,
                 // Ward 2" puts the new office first.
                 for (const QVariant &name : qAsConst(offices->m_officeList))
                     names << name.toString();
                 *held = names.join(QLatin1String(", "));
                 return saved;
             }},
            {"reference ranges",
             {"referencerange.json",
              json(QJsonDocument(
                      QJsonObject::fromVariantMap(ReferenceRangeInterface::defaultRoot())))},
             "47.75",
             "U/L 11.25 47.75",
             [](const Fill &fill, QString *held) {
                 DeviceSettingIni settings;
                 ReferenceRangeInterface ranges(&settings);
                 const QString male = QStringLiteral("male"), adult = QStringLiteral("adult");
                 QMap<QString, QVariant> table;
                 // Read before the fill, so the table carries every other item, and the save
                 // changes only ALT.
                 ranges.getReferenceRange(male, adult, table);
                 table.insert(QStringLiteral("ALT"),
                              QVariantList {QStringLiteral("U/L"), 11.25, 47.75});
                 fill();
                 const bool saved = ranges.setReferenceRange(male, adult, table);
                 // Read again after the save; the ALT entry's three values are joined with spaces,
                 // giving "U/L 11.25 47.75".
                 ranges.getReferenceRange(male, adult, table);
                 *held = table.value(QStringLiteral("ALT")).toStringList().join(QLatin1Char(' '));
                 return saved;
             }},
            {"calibration data",
             {"calibration_curve.json", calibrationFile()},
             "\"AST\"",
             "2.5 0.125",
             [](const Fill &fill, QString *held) {
                 CalibrateInfo *calibrations = CalibrateInfo::Instance();
                 fill();
                 const QVariantMap lot {{QStringLiteral("9912"), QVariantList {2.5, 0.125}}};
                 const bool saved = calibrations->setCalibtrate(
                         {{QStringLiteral("PanelA"), QVariantMap {{QStringLiteral("AST"), lot}}}});
                 *held = calibrationHeld("PanelA", "AST");
                 return saved;
             }},
            {"calibration data received",
             {"calibration_curve.json", calibrationFile()},
             "PanelB",
             "3.5 0.25",
             [](const Fill &fill, QString *held) {
                 CalibrateInfo *calibrations = CalibrateInfo::Instance();
                 fill();
                 // The received calibration arrives as JSON bytes for PanelB; the file must come
                 // to contain "PanelB".
                 const bool saved = calibrations->adoptReceived(json(QJsonDocument(QJsonObject {
                         {"PanelB",
                          QJsonObject {
                                  {"CRE", QJsonObject {{"9912", QJsonArray {3.5, 0.25}}}}}}})));
                 *held = calibrationHeld("PanelB", "CRE");
                 return saved;
             }},
    };
    return table;
}

// The child: one row's save on a disk whose folders' syncs fail.
int placedSave(const QStringList &arguments)
{
    // Same setup as `saveOnFullDisk`, but the fault is always "foldersync" and the output adds the
    // held value.
    const QString disk = enterRoot();
    const PlacedRow *row = rowNamed(placedRows(), arguments.value(0));
    if (disk.isEmpty() || !row)
        return 3;
    QString held;
    // The row fills the disk itself and writes what the program answers into `held`.
    const bool saved = row->save([disk] { fillDisk(disk, QStringLiteral("foldersync")); }, &held);
    fillDisk(QString());
    // Two lines, e.g. "refused" and "held: wardpass1", which the parent matches as one sequence.
    std::printf("%s\nheld: %s\n", saved ? "saved" : "refused", qPrintable(held));
    return 0;
}

// Registers the placed child by name; referred to through `Q_UNUSED` in its test.
const int kPlacedChildRegistered = TestRegistry::addChild("placedSave", placedSave);

} // namespace

// Parent side of both checks. Each test function sets up a fresh `TempRoot` and runs one child per
// data row.
class tst_SavesOnFullDisk : public QObject
{
    Q_OBJECT

private slots:
    // One data row per save and disk fault, tagged like "offices, <fault>".
    void oldFilesStay_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("fault");
        for (int i = 0; i < rows().size(); ++i) {
            for (const QString &fault : diskFaults())
                QTest::addRow("%s, %s", rows().at(i).name, qPrintable(fault)) << i << fault;
        }
    }
    void oldFilesStay()
    {
        // Keeps the registration constant referenced from the test.
        Q_UNUSED(kChildRegistered);
        QFETCH(int, row);
        QFETCH(QString, fault);
        const Row &r = rows().at(row);
        // Each data row gets its own root, so no files carry over from one fault to the next.
        TempRoot root;
        QVERIFY(root.isValid());
        {
            // The braces end this settings object before the row's files are written, so its
            // writes happen first.
            DeviceSettingIni settings; // the instrument's own, with its identity
            settings.setDeviceID(QStringLiteral("K7-0001"));
        }
        for (const auto &file : r.written)
            QVERIFY(root.writeFile(file.first, file.second));
        // Only files that exist are recorded. A kept file missing here must still be missing
        // afterwards.
        QMap<QString, QByteArray> before;
        for (const QString &file : r.kept) {
            if (QFile::exists(root.path(file)))
                before.insert(file, root.readFile(file));
        }

        QByteArray output;
        // The child gets the row's name and the fault; exit code 0 means it found its row and ran
        // the save.
        QCOMPARE(
                runOnFullDisk("saveOnFullDisk", QString(), {QLatin1String(r.name), fault}, &output),
                0);
        // The failure message is the child's full output, which includes any note the row printed.
        QVERIFY2(output.contains("refused\n"), output.constData());

        for (const QString &file : r.kept) {
            // Existence must match the snapshot: a file absent before, such as `machineid.json`,
            // must not appear.
            QCOMPARE(QFile::exists(root.path(file)), before.contains(file));
            QVERIFY2(root.readFile(file) == before.value(file),
                     qPrintable(file + QStringLiteral(" changed on the full disk")));
        }
        for (const QString &file : r.gone)
            QVERIFY2(!QFile::exists(root.path(file)), qPrintable(file));
        // Neither kept nor removed files may leave any of the `DurableFile` side files behind.
        for (const QString &file : r.kept + r.gone) {
            for (const QString &left : DurableFile::leftovers(root.path(file)))
                QVERIFY2(!QFile::exists(left), qPrintable(left));
        }
    }

    // A file put in place whose folder's sync failed is what the program
    // holds, as the file does, while the save is still told as refused and
    // the log says a power cut may undo it.
    void placedSaveIsHeldAndSaidSo_data()
    {
        // One data row per placed save, tagged by its name.
        QTest::addColumn<int>("row");
        for (int i = 0; i < placedRows().size(); ++i)
            QTest::addRow("%s", placedRows().at(i).name) << i;
    }
    void placedSaveIsHeldAndSaidSo()
    {
        Q_UNUSED(kPlacedChildRegistered);
        QFETCH(int, row);
        const PlacedRow &r = placedRows().at(row);
        TempRoot root;
        QVERIFY(root.isValid());
        // Writes the old content the save will replace.
        QVERIFY(root.writeFile(r.written.first, r.written.second));

        QByteArray output;
        QCOMPARE(runOnFullDisk("placedSave", QString(), {QLatin1String(r.name)}, &output), 0);
        // The save is reported refused while the program already answers with the new value.
        QVERIFY2(output.contains("refused\nheld: " + r.held.toUtf8() + "\n"), output.constData());
        // The log must state that the file was written but may be undone by a power cut.
        QVERIFY2(output.contains("written but") && output.contains("a power cut may undo it"),
                 output.constData());
        // And it must not claim the old file stayed as it was.
        QVERIFY2(!output.contains("stays as it was") && !output.contains("stay as they were"),
                 output.constData());
        const QByteArray file = root.readFile(r.written.first);
        // The new content is in the file, e.g. "ssid=Ward" for the WLAN networks.
        QVERIFY2(file.contains(r.inFile), file.constData());
        for (const QString &left : DurableFile::leftovers(root.path(r.written.first)))
            QVERIFY2(!QFile::exists(left), qPrintable(left));
    }
};

VK7_TEST(tst_SavesOnFullDisk)
#include "tst_savesonfulldisk.moc"
