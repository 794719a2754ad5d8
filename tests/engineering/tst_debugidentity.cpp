/*
 * Drives the engineering screen's identity and link tests against simulated peers. Each test
 * builds a DebugRig, starts a model thread for the peer it needs (code reader, Bluetooth module,
 * network or PC), opens the screen with the links it should use, clicks one button, and checks
 * four things: the label text, the stored state, what the peer received, and which system tools
 * ran. Data rows fix the inputs and the expected outcome, so one slot covers both the success and
 * the refusal paths. journalTools reads the command journal, so tool calls are checked whatever
 * precedes the tool's name in a journal line.
 */
#include "debugrig.h"

#include "acmreadermodel.h"
#include "btmodulemodel.h"
#include "device/barcodectl.h"
#include "languagescope.h"
#include "links/bluetooth.h"
#include "links/pcconnect.h"
#include "links/resultlinkprotocol.h"
#include "networkmodel.h"
#include "pcpeermodel.h"
#include "platform/commandrunner.h"
#include "testmain.h"

namespace {

// The address the simulated network leases by DHCP; ethernetTest expects it in the IP box whenever
// a lease is granted.
const QString kIp = QStringLiteral("192.168.1.20");

// The handheld code reader, for a model thread of its own.
class HandheldReader : public AcmReaderModel
{
public:
    // Takes no arguments and fixes the reader kind to the barcode reader, so the type alone says
    // which reader the model thread runs.
    HandheldReader()
        : AcmReaderModel(AcmReaderModel::BarcodeReader)
    { }
};

// Builds the simulated network's configuration: eth0 and wlan0 with their hardware addresses,
// wlan0 up, and a DHCP outcome. The outcome defaults to "ok"; ethernetTest passes "timeout" to
// simulate a missing server.
QJsonObject network(const QString &eth0Mac, const QString &wlan0Mac,
                    const QString &dhcp = QStringLiteral("ok"))
{
    return QJsonObject {{"eth0", QJsonObject {{"mac", eth0Mac}}},
                        {"wlan0", QJsonObject {{"up", true}, {"mac", wlan0Mac}}},
                        {"dhcp", dhcp},
                        {"dhcpAddress", kIp}};
}

QStringList journalTools(const QString &tool)
{
    QStringList lines;
    // Keeps each journal line that runs the given tool, cut to start at the tool's name: for
    // "ping", "... ping -c 10 h" becomes "ping -c 10 h".
    for (const QString &line : CommandRunner::journal()) {
        // A blank is required on both sides of the name, so a longer word that merely contains it
        // is not matched, and neither is a tool that ends its line with no arguments.
        const int at = line.indexOf(QLatin1Char(' ') + tool + QLatin1Char(' '));
        // at points at the leading blank; at + 1 starts the result on the tool's name.
        if (at >= 0)
            lines << line.mid(at + 1);
    }
    return lines;
}

} // namespace

// Machine ID, Bluetooth module name, hardware address, Ethernet and serial
// port tests, against k7sim's code reader, module, network and PC.
class tst_DebugIdentity : public QObject
{
    Q_OBJECT

private slots:
    // The barcode controller is shared through its Instance, so its port is closed after every row
    // to let the next rig open it again.
    void cleanup() { BarCodeCtl::Instance()->CloseComm(); }

    // Two accepted lengths, then two otherwise valid IDs that are refused for a blank and for a
    // tab inside them.
    void machineIdFromTheCodeReader_data()
    {
        QTest::addColumn<QString>("scanned");
        QTest::addColumn<bool>("stored");
        QTest::newRow("18 characters") << "VK0123456789ABCDEF" << true;
        QTest::newRow("21 characters") << "VR0123456789ABCDEFGHI" << true;
        QTest::newRow("a blank") << "VK0123456789AB DEF" << false;
        QTest::newRow("a control character") << "VK0123456789AB\tDEF" << false;
    }
    void machineIdFromTheCodeReader()
    {
        QFETCH(QString, scanned);
        QFETCH(bool, stored);
        DebugRig rig;
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        LanguageScope lang(GlobalVariable::Chinese);
        ModelThread<HandheldReader> reader(
                QJsonObject {{"present", true}, {"vid", "AC90"}, {"pid", "3003"}});
        QVERIFY(reader.started);
        // An old ID is stored first, so the refused rows can show that it is kept unchanged.
        rig.rig.device->setDeviceID(QStringLiteral("VK000000000000OLD1"));
        rig.open();
        Ui::Debug *ui = rig.form();
        // Without a new scan the box holds the stored ID: nothing happens.
        QTest::mouseClick(ui->net_test_2, Qt::LeftButton);
        QVERIFY(ui->label_MachineID->text().isEmpty());

        // The reader wraps the code in HEAD and END; the comparison below shows that the box ends
        // up with only the part between them.
        reader.event(QJsonObject {{"event", "scan"},
                                  {"text", QStringLiteral("HEAD%1END").arg(scanned)}});
        if (scanned.contains(QLatin1Char('\t'))) {
            // The reader passes on no such code; were one to arrive, the screen
            // would still refuse it.
            QTest::qWait(Clock::scaled(2000));
            QCOMPARE(ui->plainTextEdit_MachineId->toPlainText(),
                     QStringLiteral("VK000000000000OLD1"));
            // insertPlainText puts the code into the box without the reader, so the refusal is
            // tested on the screen's side alone.
            rig.screen->insertPlainText(scanned);
        }
        // QTRY because the scan reaches the screen asynchronously from the reader's model thread.
        QTRY_COMPARE(ui->plainTextEdit_MachineId->toPlainText(), scanned);
        QTest::mouseClick(ui->net_test_2, Qt::LeftButton);
        if (stored) {
            // On success the label shows the success text followed by the new ID, and the device
            // keeps the ID.
            QCOMPARE(ui->label_MachineID->text(), QStringLiteral("设置成功\n编号为: ") + scanned);
            QCOMPARE(rig.rig.device->getDeviceID(), scanned);
            ui->label_MachineID->clear();
            QTest::mouseClick(ui->net_test_2, Qt::LeftButton); // the same again: nothing
            QVERIFY(ui->label_MachineID->text().isEmpty());
        } else {
            QCOMPARE(ui->label_MachineID->text(), QStringLiteral("设置失败"));
            // On refusal the label shows the failure text and the old ID stays in the device.
            QCOMPARE(rig.rig.device->getDeviceID(), QStringLiteral("VK000000000000OLD1"));
        }
    }

    // name is what follows AT+NAME: "BLE" plus the ID's last six characters with blanks dropped.
    // For example, "AB DEF" gives "BLEABDEF", five characters and not refilled to six. "unset"
    // gives a fixed name, and an empty ID gives bare "BLE".
    void bluetoothModuleName_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("name"); // null: nothing may reach the module
        QTest::addColumn<QString>("shown");
        QTest::newRow("machine ID") << "VK0123456789ABCDEF" << true << "BLEABCDEF"
                                    << "设置成功";
        QTest::newRow("unset") << "unset" << true << "VantorialK"
                               << "设置成功";
        QTest::newRow("empty") << "" << true << "BLE"
                               << "设置成功";
        QTest::newRow("a blank in the last six") << "VK0123456789AB DEF" << true << "BLEABDEF"
                                                 << "设置成功";
        // A silent module still receives the name, but the screen reports failure and sends no
        // reset pulse.
        QTest::newRow("silent module") << "VK0123456789ABCDEF" << false << "BLEABCDEF"
                                       << "设置失败";
        QTest::newRow("a control character")
                << "VK0123456789AB\rDEF" << true << QString() << "设置失败";
    }
    void bluetoothModuleName()
    {
        QFETCH(QString, id);
        QFETCH(bool, answers);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        // The module's answer is awaited a fixed instrument time: long enough in
        // real time for a busy machine to pass it on.
        TimeScaleFloor slower(0.25);
        DebugRig rig;
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        LanguageScope lang(GlobalVariable::Chinese);
        ModelThread<BtModuleModel> module(QJsonObject {{"answersAt", answers}});
        QVERIFY(module.started);
        rig.rig.device->setDeviceID(id);
        BlueTooth link;
        link.startCom(); // opened already by its construction, when the port is there
        link.Start();
        DebugLinks links;
        links.bluetooth = &link;
        // The screen receives the already running link through DebugLinks; the last two checks
        // show the link gets its port and thread back after the name is set.
        rig.open(links);
        QTest::mouseClick(rig.form()->net_test_3, Qt::LeftButton);
        QCOMPARE(rig.form()->label_Blue->text(), shown);
        // received is read on the model's own thread through onModel.
        const QByteArray received = module.onModel([&] { return module.model->received(); });
        if (name.isNull())
            QVERIFY(!received.contains("AT+NAME"));
        else
            QCOMPARE(received, "AT+NAME" + name.toLatin1());
        // The reset pulse only after the module's "OK+Set": pin 10 low, then high.
        const QJsonArray pulse = rig.rig.fpga.onModel([&] {
            return rig.rig.fpga.model->state().value(QStringLiteral("moduleReset")).toArray();
        });
        // Only a success ends with the low-then-high reset pulse; every failing row leaves the
        // FPGA's moduleReset list empty.
        QCOMPARE(pulse, shown == QStringLiteral("设置成功") ? QJsonArray({0, 1}) : QJsonArray());
        // The link has its port and thread back.
        QVERIFY(link.isRunning());
        QVERIFY(link.writeMyCom("MSG_CONNECTEND"));
    }

    void serialLoopBack_data()
    {
        QTest::addColumn<bool>("loopBack");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("style");
        QTest::newRow("plugged") << true << "串口测试通过！"
                                 << "background-color: green;";
        QTest::newRow("unplugged") << false << "串口测试未通过！"
                                   << "background-color: red;";
    }
    // With the loop-back plugged, the receive box must echo the send box exactly; unplugged, it
    // stays empty.
    void serialLoopBack()
    {
        QFETCH(bool, loopBack);
        QFETCH(QString, shown);
        QFETCH(QString, style);
        TimeScaleFloor slower(0.25); // the loop-back's echo, awaited a fixed time
        DebugRig rig;
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        LanguageScope lang(GlobalVariable::Chinese);
        ModelThread<PcPeerModel> pc(QJsonObject {{"loopBack", loopBack}});
        QVERIFY(pc.started);
        pcconnect link;
        link.Start();
        DebugLinks links;
        links.pc = &link;
        rig.open(links);
        Ui::Debug *ui = rig.form();
        QTest::mouseClick(ui->comm_test, Qt::LeftButton);
        QCOMPARE(ui->label_commflag->text(), shown);
        QCOMPARE(ui->label_commflag->styleSheet(), style);
        QCOMPARE(ui->textEdit_commreceive->toPlainText(),
                 loopBack ? ui->textEdit_commsend->toPlainText() : QString());
        // The result label is bold in both outcomes.
        QVERIFY(ui->label_commflag->font().bold());

        // The PC link answers the PC again.
        pc.event(QJsonObject {{"event", "loop-back"}, {"on", false}});
        // The model's record is cleared so that replies() holds only the answer to the MSG_CONNECT
        // sent next.
        pc.onModel([&] {
            pc.model->clear();
            return 0;
        });
        pc.event(QJsonObject {{"event", "send"}, {"text", "MSG_CONNECT"}});
        QTRY_VERIFY_WITH_TIMEOUT(!pc.onModel([&] { return pc.model->replies(); }).isEmpty(), 10000);

        // An emptied send box is refused, the link left alone.
        ui->textEdit_commsend->clear();
        QTest::mouseClick(ui->comm_test, Qt::LeftButton);
        QCOMPARE(ui->label_commflag->text(), QStringLiteral("串口测试未通过！"));
        // The refused test must not close the PC link's port.
        QVERIFY(link.isOpen());
    }

    // Each row compares eth0's address with wlan0's. Setting writes wlan0's address, upper-cased,
    // into the settings file and reapplies it with ifconfig.
    void hardwareAddress_data()
    {
        QTest::addColumn<QString>("wlan0");
        QTest::addColumn<QByteArray>("file"); // null: no settings file
        QTest::addColumn<QString>("atOpening");
        QTest::addColumn<QString>("afterSet"); // null: the button does nothing
        QTest::addColumn<QByteArray>("fileAfter");
        const QString eth0 = QStringLiteral("00:1e:06:31:4a:10");
        QTest::newRow("equal") << eth0 << QByteArray("IP=192.168.1.20\nMAC=00:1E:06:31:4A:10\n")
                               << "MAC地址一致" << QString()
                               << QByteArray("IP=192.168.1.20\nMAC=00:1E:06:31:4A:10\n");
        // With two IP lines the later one is used, and the rewritten file keeps only that one.
        QTest::newRow("different")
                << "00:1e:06:31:4a:11"
                << QByteArray("IP=10.0.0.9\nIP=192.168.1.20\nMAC=00:1E:06:31:4A:10\n")
                << "MAC地址不一致"
                << "设置成功" << QByteArray("IP=192.168.1.20\nMAC=00:1E:06:31:4A:11\n");
        // Without a settings file the set fails, and the check at the end shows that no file is
        // created.
        QTest::newRow("different, no file")
                << "00:1e:06:31:4a:11" << QByteArray() << "MAC地址不一致"
                << "设置失败" << QByteArray();
        // An empty IP value also fails, and the file is left as it was.
        QTest::newRow("different, no address in the file")
                << "00:1e:06:31:4a:11" << QByteArray("IP=\nMAC=00:1E:06:31:4A:10\n")
                << "MAC地址不一致"
                << "设置失败" << QByteArray("IP=\nMAC=00:1E:06:31:4A:10\n");
    }
    void hardwareAddress()
    {
        QFETCH(QString, wlan0);
        QFETCH(QByteArray, file);
        QFETCH(QString, atOpening);
        QFETCH(QString, afterSet);
        QFETCH(QByteArray, fileAfter);
        DebugRig rig;
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        LanguageScope lang(GlobalVariable::Chinese);
        ModelThread<NetworkModel> net(network(QStringLiteral("00:1e:06:31:4a:10"), wlan0));
        QVERIFY(net.started);
        // A null file column means the settings file is never written.
        if (!file.isNull())
            QVERIFY(rig.rig.root.writeFile(QStringLiteral("/etc/eth0-setting"), file));
        rig.open();
        Ui::Debug *ui = rig.form();
        QCOMPARE(ui->label_mac->text(), atOpening);
        QTest::mouseClick(ui->MAC_set, Qt::LeftButton);
        // A null afterSet means the click leaves the opening text unchanged.
        QCOMPARE(ui->label_mac->text(), afterSet.isNull() ? atOpening : afterSet);
        QCOMPARE(rig.rig.root.readFile(QStringLiteral("/etc/eth0-setting")), fileAfter);
        // The file must exist exactly when the row expects content in it.
        QCOMPARE(QFile::exists(rig.rig.root.path(QStringLiteral("/etc/eth0-setting"))),
                 !fileAfter.isNull());
        const QStringList ifconfig = journalTools(QStringLiteral("ifconfig"));
        // A successful set takes eth0 down, sets its hardware address and brings it up with the
        // file's IP, in that order; every other row runs no ifconfig.
        if (afterSet == QStringLiteral("设置成功")) {
            QCOMPARE(ifconfig,
                     QStringList({"ifconfig eth0 down", "ifconfig eth0 hw ether 00:1E:06:31:4A:11",
                                  "ifconfig eth0 192.168.1.20 up"}));
        } else {
            QCOMPARE(ifconfig, QStringList());
        }
    }

    // With a lease the IP box shows the leased address. On a DHCP timeout it shows the file's
    // address, and ifconfig applies it.
    void ethernetTest_data()
    {
        QTest::addColumn<QString>("dhcp");
        QTest::addColumn<QString>("ping");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("shown");
        QTest::newRow("lease, ping answered") << "ok"
                                              << "0" << kIp << "网口测试通过！";
        QTest::newRow("lease, no answer") << "ok"
                                          << "1" << kIp << "网口测试未通过！";
        QTest::newRow("no DHCP server, ping answered") << "timeout"
                                                       << "0"
                                                       << "10.0.0.7"
                                                       << "网口测试通过！";
    }
    void ethernetTest()
    {
        QFETCH(QString, dhcp);
        QFETCH(QString, ping);
        QFETCH(QString, ip);
        QFETCH(QString, shown);
        DebugRig rig;
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        LanguageScope lang(GlobalVariable::Chinese);
        ModelThread<NetworkModel> net(network(QStringLiteral("00:1e:06:31:4a:10"),
                                              QStringLiteral("00:1e:06:31:4a:11"), dhcp));
        QVERIFY(net.started);
        QVERIFY(rig.rig.root.writeFile(QStringLiteral("/etc/eth0-setting"),
                                       "IP=10.0.0.7\nMAC=00:1E:06:31:4A:10\n"));
        // The row's ping value is the answer file's content: "0" in the rows where ping is
        // answered, "1" where it is not.
        QVERIFY(rig.rig.root.writeFile(QStringLiteral("/var/lib/k7sim/answers/ping"),
                                       ping.toLatin1() + "\n"));
        rig.open();
        Ui::Debug *ui = rig.form();
        QTest::mouseClick(ui->net_test, Qt::LeftButton);
        QCOMPARE(ui->lineEdit_IP->text(), ip);
        QCOMPARE(ui->label_netflag->text(), shown);
        // The screen is enabled again once the test ends.
        QVERIFY(rig.screen->isEnabled());
        QCOMPARE(journalTools(QStringLiteral("udhcpc")), QStringList {"udhcpc -i eth0"});
        // ping goes ten times to the same host in every row, whether or not a lease was granted.
        QCOMPARE(journalTools(QStringLiteral("ping")), QStringList {"ping -c 10 192.168.1.100"});
        QCOMPARE(journalTools(QStringLiteral("ifconfig")),
                 dhcp == QLatin1String("timeout") ? QStringList {"ifconfig eth0 10.0.0.7 up"}
                                                  : QStringList());
    }
};

VK7_TEST(tst_DebugIdentity)
#include "tst_debugidentity.moc"
