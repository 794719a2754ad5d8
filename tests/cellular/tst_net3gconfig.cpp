/*
 * Tests Net3GConfigThread, the cellular link, in two layers. Its static parsers are checked
 * against data tables: the usbserial list gives the peer and module name, AT answers give the
 * ICCID and signal quality, and a pppd log gives the outcome code. Whole dials then run against a
 * simulated modem that SimThread hosts inside ModemRig. Each dial test constructs the link, calls
 * Init before ConnectTo3G, watches its signals with QSignalSpy, and checks the shared globals
 * gs_netstate and gs_nettype, the Position stored in DeviceSettingIni and the CommandRunner
 * journal. ModemRig resets those globals when it is built and when it goes, so no test inherits
 * another's state.
 */
#include "testmain.h"

#include "data/globalvariable.h"
#include "modemmodel.h"
#include "network/net3gconfigthread.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "settings/devicesettingini.h"
#include "simthread.h"
#include "temproot.h"
#include "timescalefloor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QThread>

#include <atomic>

namespace {

// Puts the globals back to the values every test starts from; the dial tests then expect
// gs_netstate to return to 5 when a dial ends, and gs_nettype to stay 2 when no session came up.
void resetNetworkState()
{
    GlobalVariable::gs_nettype = 2;
    GlobalVariable::gs_netstate = 5;
    GlobalVariable::slanguage = GlobalVariable::English;
}

// A root with k7sim's modem in a thread; the link under test lives in the test's thread.
struct ModemRig
{
    // Declared before sim, so the temporary root exists before the simulator starts and is
    // destroyed only after it.
    TempRoot root;
    SimThread sim;
    ModemModel *model = new ModemModel;
    // Holds the result of sim.add; each test QVERIFYs it first, since with no running modem every
    // later comparison would test nothing.
    bool started = false;

    explicit ModemRig(const QJsonObject &section)
    {
        resetNetworkState();
        // A default Position has time 0, so a later nonzero stored time proves that the dial wrote
        // a cell location.
        DeviceSettingIni::Instance()->setPosition(Position());
        started = sim.add(model, section);
    }
    ~ModemRig() { resetNetworkState(); }

    // Runs on the model's thread through SimThread::onModel and returns, in order, the AT commands
    // the modem received; an answer that is not a JSON array gives an empty list.
    QStringList received()
    {
        return SimThread::onModel(model, [this] {
            QString answer;
            model->command(QStringLiteral("modem at"), &answer);
            QStringList out;
            for (const QJsonValue &v : QJsonDocument::fromJson(answer.toUtf8()).array())
                out << v.toString();
            return out;
        });
    }
    int pppdStarts() const
    {
        // Counts journal lines that record a pppd start; a second ConnectTo3G during a dial must
        // leave this at 1.
        return CommandRunner::journal().filter(QStringLiteral("recorded-started pppd call")).size();
    }
};

bool journalHas(const QString &text)
{
    // Substring match against any journal line; case-sensitive, as QStringList::filter is by
    // default.
    return !CommandRunner::journal().filter(text).isEmpty();
}

QByteArray usbSerialLine(int port, const char *vendor, const char *product)
{
    // One usbserial line for a single-port modem on the given port; for example port 3 with "12d1"
    // and "1c25" gives "3: module:option ... vendor:12d1 product:1c25 ...".
    return QStringLiteral("%1: module:option name:\"GSM modem (1-port)\" vendor:%2 product:%3 "
                          "num_ports:1 port:1 path:usb-ci_hdrc.1-1\n")
            .arg(port)
            .arg(QLatin1String(vendor), QLatin1String(product))
            .toLatin1();
}

QByteArray usbSerialList(const QList<int> &ports, const char *vendor, const char *product)
{
    // Header first, then one line per port in the order given, so out-of-order rows check that the
    // port is chosen by number, not by position in the list.
    QByteArray list = "usbserinfo:1.0 driver:2.0\n";
    for (int n : ports)
        list += usbSerialLine(n, vendor, product);
    return list;
}

} // namespace

class tst_Net3GConfig : public QObject
{
    Q_OBJECT

private slots:
    // The peer is "wcdma-ttyusb" plus a port that depends on the module: the lowest, the
    // second-lowest, the highest, or port 2 whatever ports are listed (ports 5,6,7 still give
    // ttyusb2). Unmatched lists give an empty peer and module.
    void moduleTableGivesPeerNames_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("peer");
        const QList<int> four {0, 1, 2, 3};
        QTest::newRow("lowest") << usbSerialList(four, "12d1", "1c25")
                                << QStringLiteral("huaweiMU709s")
                                << QStringLiteral("wcdma-ttyusb0");
        QTest::newRow("second-lowest")
                << usbSerialList(four, "1c9e", "9b3c") << QStringLiteral("longshangU9300C")
                << QStringLiteral("wcdma-ttyusb1");
        QTest::newRow("highest") << usbSerialList(four, "19d2", "0117")
                                 << QStringLiteral("ZTEMF210") << QStringLiteral("wcdma-ttyusb3");
        QTest::newRow("highest ffeb")
                << usbSerialList(four, "19d2", "ffeb") << QStringLiteral("ZTEAD3812")
                << QStringLiteral("wcdma-ttyusb3");
        QTest::newRow("highest 1476")
                << usbSerialList(four, "19d2", "1476") << QStringLiteral("ZTEME3630")
                << QStringLiteral("wcdma-ttyusb3");
        QTest::newRow("fixed") << usbSerialList({5, 6, 7}, "2c7c", "6002")
                               << QStringLiteral("QUECTEL-EC200S")
                               << QStringLiteral("wcdma-ttyusb2");
        // Ports {3,1,2}: the lowest is 1 and the second-lowest is 2, as the expected peers show.
        QTest::newRow("out of order, lowest")
                << usbSerialList({3, 1, 2}, "12d1", "1c25") << QStringLiteral("huaweiMU709s")
                << QStringLiteral("wcdma-ttyusb1");
        QTest::newRow("out of order, second")
                << usbSerialList({3, 1, 2}, "1c9e", "9b3c") << QStringLiteral("longshangU9300C")
                << QStringLiteral("wcdma-ttyusb2");
        // Ports {10,9}: the highest is 10, so the ports must be compared as numbers; as text, "9"
        // sorts above "10".
        QTest::newRow("two-digit port")
                << usbSerialList({10, 9}, "19d2", "0117") << QStringLiteral("ZTEMF210")
                << QStringLiteral("wcdma-ttyusb10");
        // A second-row module with one port is called on that port.
        QTest::newRow("second-lowest of one")
                << usbSerialList({4}, "1c9e", "9b3c") << QStringLiteral("longshangU9300C")
                << QStringLiteral("wcdma-ttyusb4");
        QTest::newRow("unknown ids")
                << usbSerialList(four, "1234", "5678") << QString() << QString();
        // Both texts must stand on one line.
        QTest::newRow("vendor only")
                << usbSerialList({0}, "12d1", "0000") << QString() << QString();
        // The line with other ids is skipped; of the two matching lines the highest port is 2.
        QTest::newRow("card reader beside")
                << QByteArray("usbserinfo:1.0 driver:2.0\n") + usbSerialLine(0, "067b", "2303")
                        + usbSerialLine(1, "19d2", "0117") + usbSerialLine(2, "19d2", "0117")
                << QStringLiteral("ZTEMF210") << QStringLiteral("wcdma-ttyusb2");
        QTest::newRow("empty") << QByteArray() << QString() << QString();
    }

    // The peer is the return value and the module name comes back through the pointer; both are
    // compared, so an unmatched list must also leave the module name empty.
    void moduleTableGivesPeerNames()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, module);
        QFETCH(QString, peer);
        QString found;
        QCOMPARE(Net3GConfigThread::peerFromUsbSerial(list, &found), peer);
        QCOMPARE(found, module);
    }

    // The modem's answers to the ICCID and signal commands as its line gives
    // them; "-" and -1: nothing taken, the next port is asked.
    void atAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("iccid");
        QTest::addColumn<int>("signal");
        // A 20-digit ICCID; the rows below refuse 12 digits without a line end, 40 digits, and
        // bytes that are not digits.
        const QByteArray number("89860012345678901234");
        QTest::newRow("iccid") << "AT+CCID\r\r\n+CCID: " + number + "\r\n\r\nOK\r\n"
                               << "+CCID" << QString::fromLatin1(number) << -1;
        // The trailing F characters are kept as part of the taken ICCID.
        QTest::newRow("iccid padded with F")
                << QByteArray("\r\n^ICCID: 98680012345678901F2F\r\n\r\nOK\r\n") << "^ICCID"
                << "98680012345678901F2F" << -1;
        QTest::newRow("iccid without prefix") << "\r\n" + number + "\r\n\r\nOK\r\n"
                                              << "+ZGETICCID"
                                              << "-" << -1;
        QTest::newRow("iccid error") << QByteArray("AT+QCCID\r\r\nERROR\r\n") << "+QCCID"
                                     << "-" << -1;
        QTest::newRow("iccid truncated") << "+CCID: " + number.left(12) << "+CCID"
                                         << "-" << -1;
        QTest::newRow("iccid of an error word")
                << QByteArray("+CCID: ERROR\r\n\r\nOK\r\n") << "+CCID"
                << "-" << -1;
        QTest::newRow("iccid of line noise")
                << QByteArray("+CCID: 8986\x01\xff\x7f" "12\r\n") << "+CCID"
                << "-" << -1;
        QTest::newRow("iccid too long") << "+CCID: " + number + number + "\r\n"
                                        << "+CCID"
                                        << "-" << -1;
        // The signal rows carry prefix "+CCID", which none of their answers contains, so each also
        // expects "-" for the ICCID.
        QTest::newRow("signal") << QByteArray("AT+CSQ\r\r\n+CSQ: 18,99\r\n\r\nOK\r\n") << "+CCID"
                                << "-" << 18;
        // A quality of 46 is above the accepted range and is taken as 99, not refused.
        QTest::newRow("signal out of range") << QByteArray("+CSQ: 46,99\r\n") << "+CCID"
                                             << "-" << 99;
        QTest::newRow("signal without prefix") << QByteArray("\r\n18,99\r\n\r\nOK\r\n") << "+CCID"
                                               << "-" << -1;
        QTest::newRow("signal error") << QByteArray("AT+CSQ\r\r\n+CME ERROR: 10\r\n") << "+CCID"
                                      << "-" << -1;
        QTest::newRow("signal truncated") << QByteArray("+CSQ: 18,9") << "+CCID"
                                          << "-" << -1;
        // The explicit length keeps the NUL inside the array: "+CSQ: 1" (7) + NUL (1) + "8,99\r\n"
        // (6) = 14 bytes; the parse must refuse it rather than read 1 or 18.
        QTest::newRow("signal cut by a NUL") << QByteArray("+CSQ: 1\0"
                                                           "8,99\r\n",
                                                           14)
                                             << "+CCID"
                                             << "-" << -1;
        QTest::newRow("signal of three fields") << QByteArray("+CSQ: 18,99,1\r\n") << "+CCID"
                                                << "-" << -1;
    }

    void atAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, prefix);
        QFETCH(QString, iccid);
        QFETCH(int, signal);
        QString taken;
        // The out value is read only when the parser returns true, so a parser that writes it but
        // reports failure still counts as refused ("-" or -1).
        QCOMPARE(Net3GConfigThread::iccidFromAnswer(answer, prefix, &taken) ? taken
                                                                            : QStringLiteral("-"),
                 iccid);
        int quality = -1;
        QCOMPARE(Net3GConfigThread::signalFromAnswer(answer, &quality) ? quality : -1, signal);
    }

    void dialOutcomesFromPppdsLog_data()
    {
        QTest::addColumn<int>("outcome");
        // Codes 1, 2, 3, 5 and 6 each become one row.
        for (int code : {1, 2, 3, 5, 6})
            QTest::addRow("outcome %d", code) << code;
    }

    // k7sim's log of each outcome is read as that outcome, and nothing
    // before the end of the log shows one.
    void dialOutcomesFromPppdsLog()
    {
        QFETCH(int, outcome);
        const QByteArray log = ModemModel::pppdLog(outcome, 18, QStringLiteral("2,1"));
        QCOMPARE(Net3GConfigThread::resultFromOutput(QString::fromLatin1(log)), outcome);
        // The phrase that ends each outcome's log: the addresses for 6, the termination for 5, and
        // the failed connect script for 1, 2 and 3.
        const char *lastWords = outcome == 6 ? "remote IP address"
                : outcome == 5               ? "Connection terminated"
                                             : "Connect script failed";
        // Cutting at the last occurrence of that phrase leaves the log just short of its end;
        // resultFromOutput must then return 0, no outcome yet.
        const QByteArray unfinished = log.left(log.lastIndexOf(lastWords));
        QCOMPARE(Net3GConfigThread::resultFromOutput(QString::fromLatin1(unfinished)), 0);
    }

    void constructionWithoutModem()
    {
        TempRoot root;
        resetNetworkState();
        // With only the temporary root there is no usbserial list: peer and ICCID stay empty, Init
        // finds no ICCID, and StartRead4GSignal emits nothing and leaves signalValue at -3.
        Net3GConfigThread link; // no usbserial list at all
        QCOMPARE(link.peerName(), QString());
        QCOMPARE(link.GetICCID(), QString());
        link.Init();
        QCOMPARE(link.iccidValue(), QString());
        QSignalSpy signal(&link, &Net3GConfigThread::Signals_currentSignal);
        link.StartRead4GSignal();
        QCOMPARE(signal.count(), 0);
        QCOMPARE(link.signalValue(), -3);
        // Even without a modem, the journal must show the killall pppd and a cp -a command.
        const QStringList journal = CommandRunner::journal();
        QVERIFY(!journal.filter(QStringLiteral("killall pppd")).isEmpty());
        QVERIFY(!journal.filter(QStringLiteral(" cp -a ")).isEmpty());
    }

    void iccidPerModuleCommand_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("command");
        // Each module name maps to its ICCID command; the rig below expects that command three
        // times.
        QTest::newRow("huawei") << "huaweiMU709s"
                                << "AT^ICCID?";
        QTest::newRow("longshang") << "longshangU9300C"
                                   << "AT+CCID";
        QTest::newRow("zte") << "ZTEME3630"
                             << "AT+ZGETICCID";
        QTest::newRow("quectel") << "QUECTEL-EC200S"
                                 << "AT+QCCID";
    }

    void iccidPerModuleCommand()
    {
        // The modem answers an AT command in real time through its line.
        TimeScaleFloor floor(0.2);
        QFETCH(QString, module);
        QFETCH(QString, command);
        // Only the third port answers: the first two are tried and passed over.
        ModemRig rig({{"module", module},
                      {"ports", QJsonArray {0, 1, 2, 3}},
                      {"atPorts", QJsonArray {2}},
                      {"iccid", "89860012345678901234"}});
        QVERIFY(rig.started);
        Net3GConfigThread link;
        // The module name is known right after construction, before Init.
        QCOMPARE(link.moduleName(), module);
        link.Init();
        QCOMPARE(link.iccidValue(), QStringLiteral("89860012345678901234"));
        // Ports 0 and 1 stay silent and port 2 answers, giving three copies; port 3 is never asked
        // once the ICCID is taken.
        QCOMPARE(rig.received(), (QStringList {command, command, command}));
    }

    void signalQualityOverTheAtPort()
    {
        // The modem answers an AT command in real time through its line.
        TimeScaleFloor floor(0.2);
        ModemRig rig({{"module", "ZTEMF210"}, {"ports", QJsonArray {1, 2}}, {"csq", 18}});
        QVERIFY(rig.started);
        Net3GConfigThread link;
        QSignalSpy signal(&link, &Net3GConfigThread::Signals_currentSignal);
        link.StartRead4GSignal();
        // Exactly one emission, carrying 18, and the same value is kept for signalValue.
        QCOMPARE(signal.count(), 1);
        QCOMPARE(signal.at(0).at(0).toInt(), 18);
        QCOMPARE(link.signalValue(), 18);
        // The first port answered: the second is not asked.
        QCOMPARE(rig.received(), QStringList {QStringLiteral("AT+CSQ")});
    }

    void failedDialsReportAndStoreWhatPppdLogged_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("position");
        // The position column says whether a failed dial stores a cell: outcomes 1 and 2 store
        // none, 3 and 5 do.
        QTest::newRow("no commands") << 1 << false;
        QTest::newRow("no answer") << 2 << false;
        QTest::newRow("apn refused") << 3 << true;
        QTest::newRow("hang-up") << 5 << true;
    }

    void failedDialsReportAndStoreWhatPppdLogged()
    {
        QFETCH(int, outcome);
        QFETCH(bool, position);
        ModemRig rig({{"module", "huaweiMU709s"},
                      {"outcome", outcome},
                      {"csq", 21},
                      {"iccid", "89860000000000000042"}});
        QVERIFY(rig.started);
        Net3GConfigThread link;
        link.Init();
        QSignalSpy failed(&link, &Net3GConfigThread::Signals_3gNotConnected);
        QSignalSpy cloud(&link, &Net3GConfigThread::Signals_CloudConnect);
        link.ConnectTo3G();
        // gs_netstate is 3 as soon as ConnectTo3G returns, while pppd still runs.
        QCOMPARE(GlobalVariable::gs_netstate.load(), 3);
        QVERIFY(link.isDialling());
        // A second request while the dial runs changes nothing.
        link.ConnectTo3G();
        // The second request started no second pppd.
        QCOMPARE(rig.pppdStarts(), 1);
        // With the rig's default ports this module is dialled on ttyusb0.
        QVERIFY(journalHas(QStringLiteral("pppd call wcdma-ttyusb0")));
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 30000);
        QCOMPARE(link.resultCode(), outcome);
        // After the failure, gs_netstate is back at 5, the dial flag is clear, and no cloud
        // session is asked for.
        QCOMPARE(GlobalVariable::gs_netstate.load(), 5);
        QVERIFY(!link.isDialling());
        QCOMPARE(cloud.count(), 0);
        const Position stored = DeviceSettingIni::Instance()->getPosition();
        if (position) {
            // The values the simulator's default cell answer leads to; mcc and mnc stay 0 and the
            // ICCID read at Init is stored.
            QCOMPARE(link.signalValue(), 21);
            QCOMPARE(stored.lac, 0x1A2Bu);
            QCOMPARE(stored.ci, 0xC3D4E5u);
            QCOMPARE(stored.mcc, 0);
            QCOMPARE(stored.mnc, 0);
            QCOMPARE(stored.iccid, QStringLiteral("89860000000000000042"));
            QVERIFY(stored.time > 0);
        } else {
            // For outcomes 1 and 2 the signal is never read, so it stays -3, and no position is
            // written.
            QCOMPARE(link.signalValue(), -3);
            QCOMPARE(stored.time, 0u);
        }
    }

    void cellLocationOfTwoFieldsStoresNothing()
    {
        // The modem answers an AT command in real time through its line.
        TimeScaleFloor floor(0.2);
        // A cell answer of two fields carries no area or cell, so nothing is stored, although the
        // signal (18 with no csq given) is still read.
        ModemRig rig({{"module", "huaweiMU709s"}, {"outcome", 5}, {"creg", "0,1"}});
        QVERIFY(rig.started);
        Net3GConfigThread link;
        link.Init();
        QSignalSpy failed(&link, &Net3GConfigThread::Signals_3gNotConnected);
        link.ConnectTo3G();
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 30000);
        QCOMPARE(DeviceSettingIni::Instance()->getPosition().time, 0u);
        QCOMPARE(link.signalValue(), 18);
    }

    // A reading out of the modem's range is no reading; a cell that cannot be
    // read is not stored. Each refused row has an accepted neighbour.
    void modemAnswersOutOfRangeAreUnknown_data()
    {
        QTest::addColumn<int>("csq");
        QTest::addColumn<QString>("creg");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("stored");
        // 31 is the highest quality taken; 46, 99 and -4 all show as 99. A non-hex area or an
        // empty cell stores no position, while csq 20 still shows.
        QTest::newRow("csq 31 taken") << 31 << "2,1,\"1A2B\",\"C3D4E5\",2" << 31 << true;
        QTest::newRow("csq 46 unknown") << 46 << "2,1,\"1A2B\",\"C3D4E5\",2" << 99 << true;
        QTest::newRow("csq 99 unknown") << 99 << "2,1,\"1A2B\",\"C3D4E5\",2" << 99 << true;
        QTest::newRow("csq -4 unknown") << -4 << "2,1,\"1A2B\",\"C3D4E5\",2" << 99 << true;
        QTest::newRow("creg not hex") << 20 << "2,1,\"ZZZZ\",\"C3D4E5\",2" << 20 << false;
        QTest::newRow("creg empty cell") << 20 << "2,1,\"1A2B\",\"\",2" << 20 << false;
    }

    void modemAnswersOutOfRangeAreUnknown()
    {
        // The modem answers an AT command in real time through its line.
        TimeScaleFloor floor(0.2);
        QFETCH(int, csq);
        QFETCH(QString, creg);
        QFETCH(int, shown);
        QFETCH(bool, stored);
        ModemRig rig({{"module", "huaweiMU709s"}, {"outcome", 5}, {"csq", csq}, {"creg", creg}});
        QVERIFY(rig.started);
        Net3GConfigThread link;
        link.Init();
        QSignalSpy failed(&link, &Net3GConfigThread::Signals_3gNotConnected);
        link.ConnectTo3G();
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 30000);
        QCOMPARE(link.signalValue(), shown);
        QCOMPARE(DeviceSettingIni::Instance()->getPosition().time != 0, stored);

        // The later signal read must emit the same value the dial kept, so the range rule holds on
        // both paths.
        QSignalSpy signal(&link, &Net3GConfigThread::Signals_currentSignal);
        link.StartRead4GSignal();
        QCOMPARE(signal.count(), 1);
        QCOMPARE(signal.at(0).at(0).toInt(), shown);
    }

    void connectedDialWaitsForTheCloudSession()
    {
        ModemRig rig({{"module", "ZTEMF210"}, {"outcome", 6}});
        QVERIFY(rig.started);
        GlobalVariable::gs_nettype = 0; // the WLAN carries the session
        Net3GConfigThread link;
        link.Init();
        QSignalSpy cloud(&link, &Net3GConfigThread::Signals_CloudConnect);
        QSignalSpy cloudDown(&link, &Net3GConfigThread::Signals_CloudDisconnect);
        QSignalSpy connected(&link, &Net3GConfigThread::Signals_3gConnected);
        // A stray session-up before the dial asked for one is not this link's.
        link.cloudSessionUp();
        QCOMPARE(connected.count(), 0);
        link.ConnectTo3G();
        // The WLAN's route goes and its session is ended first.
        QVERIFY(journalHas(QStringLiteral("route del default")));
        // The WLAN session is ended first, then, once pppd logs outcome 6, one CloudConnect asks
        // for the session over the new link.
        QTRY_COMPARE_WITH_TIMEOUT(cloudDown.count(), 1, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(cloud.count(), 1, 30000);
        QCOMPARE(link.resultCode(), 6);
        QCOMPARE(GlobalVariable::gs_netstate.load(), 3); // in use only with the session
        QVERIFY(link.isDialling());
        // Now expected, the session-up completes the dial: one Signals_3gConnected, gs_nettype 1,
        // gs_netstate 5, and no dial in progress.
        link.cloudSessionUp();
        QCOMPARE(connected.count(), 1);
        QCOMPARE(GlobalVariable::gs_nettype.load(), 1);
        QCOMPARE(GlobalVariable::gs_netstate.load(), 5);
        QVERIFY(!link.isDialling());
    }

    void timeOutEndsTheDialAndLateAddressesAskNothing_data()
    {
        QTest::addColumn<int>("stateAtTimeout");
        // The state is written to gs_netstate right after ConnectTo3G; the time-out restores 3 to
        // 5 but leaves 4 as it is.
        QTest::newRow("dialling") << 3;
        QTest::newRow("cloud reconnect pending") << 4;
    }

    void timeOutEndsTheDialAndLateAddressesAskNothing()
    {
        QFETCH(int, stateAtTimeout);
        // dialMs 50000 makes pppd's addresses arrive after the link's time-out.
        ModemRig rig({{"module", "huaweiMU709s"}, {"outcome", 6}, {"dialMs", 50000}});
        QVERIFY(rig.started);
        Net3GConfigThread link;
        link.Init();
        QSignalSpy timeout(&link, &Net3GConfigThread::Signals_3gTimeout);
        QSignalSpy cloud(&link, &Net3GConfigThread::Signals_CloudConnect);
        int resultAtTimeout = -1;
        int stateAfterTimeout = -1;
        bool diallingAfterTimeout = true;
        // Captured inside the handler, because resultCode changes once the late log arrives.
        connect(&link, &Net3GConfigThread::Signals_3gTimeout, this, [&] {
            resultAtTimeout = link.resultCode();
            stateAfterTimeout = GlobalVariable::gs_netstate;
            diallingAfterTimeout = link.isDialling();
        });
        link.ConnectTo3G();
        GlobalVariable::gs_netstate = stateAtTimeout;
        QTRY_COMPARE_WITH_TIMEOUT(timeout.count(), 1, 30000);
        QCOMPARE(resultAtTimeout, 0); // pppd's addresses come 10 s later
        QCOMPARE(stateAfterTimeout, stateAtTimeout == 4 ? 4 : 5);
        QVERIFY(!diallingAfterTimeout);
        // The late log still sets the result to 6, but the next checks require that no cloud
        // request follows.
        QTRY_COMPARE_WITH_TIMEOUT(link.resultCode(), 6, 30000);
        // Past the addresses, long enough for a connect that would come 100 ms later.
        const qint64 t1 = Clock::monotonicMs();
        QTRY_VERIFY_WITH_TIMEOUT(Clock::monotonicMs() - t1 > 1000, 30000);
        QCOMPARE(cloud.count(), 0);
    }

    // Addresses within the 40 s ask for the session; without it the time-out
    // still ends the dial.
    void addressesBeforeTheTimeOutAskForTheCloud()
    {
        // 10 s of instrument time between the addresses and the time-out: a
        // second of real time at 0.1, against a busy machine's pauses.
        TimeScaleFloor floor(0.1);
        // With dialMs 30000 the addresses arrive before the time-out, leaving the 10 s margin the
        // comment above gives.
        ModemRig rig({{"module", "huaweiMU709s"}, {"outcome", 6}, {"dialMs", 30000}});
        QVERIFY(rig.started);
        Net3GConfigThread link;
        link.Init();
        QSignalSpy timeout(&link, &Net3GConfigThread::Signals_3gTimeout);
        int timeoutsWhenAsked = -1;
        // Records the time-out count when CloudConnect is emitted; 0 proves the request came
        // first.
        connect(&link, &Net3GConfigThread::Signals_CloudConnect, this,
                [&] { timeoutsWhenAsked = timeout.count(); });
        link.ConnectTo3G();
        QTRY_COMPARE_WITH_TIMEOUT(timeout.count(), 1, 30000);
        QCOMPARE(timeoutsWhenAsked, 0);
        QVERIFY(!link.isDialling());
        // No session came up, so gs_nettype keeps the 2 set by resetNetworkState.
        QCOMPARE(GlobalVariable::gs_nettype.load(), 2);
    }

    // The screens and the WLAN link read these while the link's thread writes
    // them (a race here shows under the thread sanitizer).
    void valuesReadFromAnotherThreadDuringADial()
    {
        ModemRig rig({{"module", "huaweiMU709s"}, {"outcome", 3}, {"dialMs", 1000}});
        QVERIFY(rig.started);
        Net3GConfigThread link;
        link.Init();
        QSignalSpy failed(&link, &Net3GConfigThread::Signals_3gNotConnected);
        // Shared between the reader thread and the test, hence atomic.
        std::atomic<bool> stop {false};
        std::atomic<int> seen {0};
        // Polls every 100 µs until it sees outcome 3, signal 18 and the peer together, reading
        // them while the link's thread writes them.
        QThread *reader = QThread::create([&] {
            while (!stop) {
                if (link.resultCode() == 3 && link.signalValue() == 18
                    && link.peerName() == QLatin1String("wcdma-ttyusb0"))
                    seen = 1;
                QThread::usleep(100);
            }
        });
        reader->start();
        link.ConnectTo3G();
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(seen.load(), 1, 30000);
        stop = true;
        // Waits for the reader to stop before it is deleted, so it never touches link or these
        // stack variables after they are gone.
        reader->wait();
        delete reader;
    }

    void hangUpEndsPppdAndTheSession()
    {
        ModemRig rig({{"module", "huaweiMU709s"}, {"outcome", 6}, {"dialMs", 20000}});
        QVERIFY(rig.started);
        Net3GConfigThread link;
        link.Init();
        QSignalSpy cloudDown(&link, &Net3GConfigThread::Signals_CloudDisconnect);
        QSignalSpy cloud(&link, &Net3GConfigThread::Signals_CloudConnect);
        link.ConnectTo3G();
        // Hangs up right after dialling; one CloudDisconnect is emitted before DisconnectTo3G
        // returns.
        link.DisconnectTo3G();
        QCOMPARE(cloudDown.count(), 1);
        // pppd is gone: its log never arrives.
        const qint64 t0 = Clock::monotonicMs();
        // Waits more than 25 s on Clock::monotonicMs, past the 20000 ms dial; the result must
        // still be 0 and no cloud request may come.
        QTRY_VERIFY_WITH_TIMEOUT(Clock::monotonicMs() - t0 > 25000, 30000);
        QCOMPARE(link.resultCode(), 0);
        QCOMPARE(cloud.count(), 0);
    }
};

VK7_TEST(tst_Net3GConfig)
#include "tst_net3gconfig.moc"
