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
// leave an empty file in place.
namespace {

using Fill = std::function<void()>;

struct Row
{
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

QByteArray json(const QJsonDocument &doc)
{
    return doc.toJson();
}

// The update server's list, served once over loopback.
class ListServer : public QTcpServer
{
public:
    explicit ListServer(const QByteArray &list)
    {
        connect(this, &QTcpServer::newConnection, this, [this, list] {
            QTcpSocket *s = nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [this, s, list] {
                s->setProperty("data", s->property("data").toByteArray() + s->readAll());
                if (!s->property("data").toByteArray().contains("\r\n\r\n"))
                    return;
                s->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: "
                         + QByteArray::number(list.size()) + "\r\n\r\n" + list);
                s->disconnectFromHost();
                ++served;
            });
        });
        listen(QHostAddress::LocalHost);
    }
    int served = 0;
};

const QList<Row> &rows()
{
    static const QList<Row> table {
            {"saved WLAN networks",
             {{"wifipasswd.ini", "[Global]\nwifiCount=1\n\n[Wifi-1]\nssid=Lab\npasswd=labpass1\n"}},
             {"wifipasswd.ini"},
             {},
             [](const Fill &fill) {
                 fill();
                 return saveWifiPasswd(QStringLiteral("Ward"), QStringLiteral("wardpass1"));
             }},
            {"offices",
             {{"office.json", json(QJsonDocument(QJsonArray {"Ward 1", "Ward 2"}))}},
             {"office.json"},
             {},
             [](const Fill &fill) {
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
                 DeviceSettingIni settings;
                 fill();
                 ReferenceRangeInterface ranges(&settings);
                 QMap<QString, QVariant> table;
                 if (!ranges.getReferenceRange(QStringLiteral("male"), QStringLiteral("adult"),
                                               table)) {
                     std::printf("the ranges were not read\n");
                     return true;
                 }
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
                 return keepDeviceIdentity();
             }},
            {"update list",
             {{"version.xml", "<Vantorial2/>"}},
             {},
             {"version.xml"},
             [](const Fill &fill) {
                 // A web server's silences are the machine's, not the instrument's.
                 const PeerTimeScale peer;
                 ListServer server("<Vantorial2><K7soft><a key=\"version_en\" value=\"9.0.0.0\"/>"
                                   "</K7soft></Vantorial2>");
                 GlobalVariable::gs_downloadserver
                         = QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
                 fill();
                 checkVersion checker(nullptr);
                 QSignalSpy fetched(&checker, &checkVersion::Signals_downloadFinished);
                 if (!checker.startDownload())
                     return false;
                 for (int i = 0; i < 300 && checker.isBusy(); ++i)
                     QTest::qWait(100);
                 if (server.served == 0) {
                     std::printf("the list was not fetched\n");
                     return true;
                 }
                 return fetched.count() == 1;
             }},
            {"touch calibration",
             {{"/etc/pointercal", "old"}},
             {"/etc/pointercal"},
             {},
             [](const Fill &fill) {
                 TouchRig touch;
                 TsReadRawThread reader;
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
                 return CfgFile::Save(lines, QStringLiteral("VORIKA_Project/9999.pob"), false) == 1;
             }},
            {"settings restored from the card",
             {{"/sdcard/Setting.ini", "[report]\nreporttitle=Card\n"}},
             {"Setting.ini"},
             {},
             [](const Fill &fill) {
                 fill();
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
                 return LogCollector::collect();
             }},
    };
    return table;
}

// The child: one row's save on the disk it fills, failing as the second
// argument says.
int saveOnFullDisk(const QStringList &arguments)
{
    QString error;
    if (!Platform::initRoot(&error) || !QDir::setCurrent(Platform::appDir()))
        return 3;
    const QString full = QFileInfo(Platform::path(QStringLiteral("/"))).canonicalFilePath();
    for (const Row &row : rows()) {
        if (QLatin1String(row.name) != arguments.value(0))
            continue;
        const QString fault = arguments.value(1);
        const bool saved = row.save([full, fault] { fillDisk(full, fault); });
        fillDisk(QString());
        std::printf("%s\n", saved ? "saved" : "refused");
        return 0;
    }
    return 2;
}

const int kChildRegistered = TestRegistry::addChild("saveOnFullDisk", saveOnFullDisk);

} // namespace

class tst_SavesOnFullDisk : public QObject
{
    Q_OBJECT

private slots:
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
        Q_UNUSED(kChildRegistered);
        QFETCH(int, row);
        QFETCH(QString, fault);
        const Row &r = rows().at(row);
        TempRoot root;
        QVERIFY(root.isValid());
        {
            DeviceSettingIni settings; // the instrument's own, with its identity
            settings.setDeviceID(QStringLiteral("K7-0001"));
        }
        for (const auto &file : r.written)
            QVERIFY(root.writeFile(file.first, file.second));
        QMap<QString, QByteArray> before;
        for (const QString &file : r.kept) {
            if (QFile::exists(root.path(file)))
                before.insert(file, root.readFile(file));
        }

        QByteArray output;
        QCOMPARE(
                runOnFullDisk("saveOnFullDisk", QString(), {QLatin1String(r.name), fault}, &output),
                0);
        QVERIFY2(output.contains("refused\n"), output.constData());

        for (const QString &file : r.kept) {
            QCOMPARE(QFile::exists(root.path(file)), before.contains(file));
            QVERIFY2(root.readFile(file) == before.value(file),
                     qPrintable(file + QStringLiteral(" changed on the full disk")));
        }
        for (const QString &file : r.gone)
            QVERIFY2(!QFile::exists(root.path(file)), qPrintable(file));
        for (const QString &file : r.kept + r.gone) {
            for (const QString &left : DurableFile::leftovers(root.path(file)))
                QVERIFY2(!QFile::exists(left), qPrintable(left));
        }
    }
};

VK7_TEST(tst_SavesOnFullDisk)
#include "tst_savesonfulldisk.moc"
