/*
 * Exercises the phone side of Bluetooth. BluetoothConnect serves an RFCOMM server through a
 * QBluetooth adapter, while simulated phones on a SimThread connect, send frames and read whatever
 * writeBT sends. Connection state is read through the static BluetoothConnect::bConnected, so
 * tests wait for it to fall back to false before their objects leave scope. The platform layer is
 * steered directly: RfcommServer can be made to fail accepts, Clock can be scaled or set, and
 * CommandRunner's journal records the adapter scripts and hciconfig lines. The decoder's panel
 * info is cleared before each test so that serial checks start fresh.
 */
#include "testmain.h"

#include "data/globalvariable.h"
#include "data/projectinfo.h"
#include "data/vorikacode.h"
#include "dbfixture.h"
#include "hl7peer.h"
#include "languagescope.h"
#include "linkpeer.h"
#include "links/bluetoothadapter.h"
#include "links/bluetoothconnect.h"
#include "links/bluetoothframe.h"
#include "panelcodes.h"
#include "phonemodel.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/rfcommserver.h"
#include "settings/devicesettingini.h"
#include "simthread.h"
#include "temproot.h"
#include "ui/check/panelscandialogs.h"

#include <QDir>
#include <QJsonDocument>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

#include <cerrno>

namespace {

// The same QR frame builder as in the module test. cCode carries the code as Latin-1 text.
QByteArray qrFrame(const QByteArray &code)
{
    return BluetoothFrame::make(
            QJsonDocument(QJsonObject {{"RequestName", "QR"}, {"cCode", QString::fromLatin1(code)}})
                    .toJson(QJsonDocument::Compact));
}

// Runs connectToInstrument on the phone's own thread and hands its result back to the test thread.
bool connectPhone(PhoneModel *phone)
{
    return SimThread::onModel(phone, [phone] { return phone->connectToInstrument(); });
}

void leave(PhoneModel *phone)
{
    // The lambda returns true only to fit onModel's bool result; the outcome of leave is not
    // reported.
    SimThread::onModel(phone, [phone] {
        phone->leave();
        return true;
    });
}

void send(PhoneModel *phone, const QByteArray &bytes)
{
    // A QVERIFY inside this void helper returns only from the helper, so the calling test carries
    // on after a failed send.
    QVERIFY(SimThread::onModel(phone, [phone, bytes] { return phone->send(bytes); }));
}

int serial()
{
    // The panel serial the decoder took from the most recent QR code.
    return VorikaCode::Instance()->snapshot().panelSerial;
}

QStringList journalWith(const QString &word)
{
    // Journal lines that contain the word; used to count adapter script runs and hciconfig calls.
    return CommandRunner::journal().filter(word);
}

} // namespace

class tst_PhoneLink : public QObject
{
    Q_OBJECT

private slots:
    // Clearing before every test means serial() reflects only codes sent within that test.
    void init() { VorikaCode::Instance()->clearInfo(); }

    // One phone at a time: the second is heard once the first has left.
    void phonesComeAndGo()
    {
        TempRoot root;
        SimThread sim;
        auto *first = new PhoneModel;
        auto *second = new PhoneModel;
        QVERIFY(sim.add(first));
        QVERIFY(sim.add(second));
        QBluetooth adapter;
        BluetoothConnect link(&adapter);
        QSignalSpy codes(&link, &BluetoothConnect::getcode);
        QVERIFY(!BluetoothConnect::bConnected);
        // writeBT returns -1 while no phone is connected. With a phone it returns the byte count,
        // and once the adapter is closed or the thread has ended it returns 0.
        QCOMPARE(link.writeBT("MSG_CONNECT"), -1); // no phone: dropped

        QVERIFY(connectPhone(first));
        QTRY_VERIFY(BluetoothConnect::bConnected);
        send(first, qrFrame(Codes::oldFrame(20, 1)));
        QTRY_COMPARE(codes.count(), 1);
        QCOMPARE(serial(), 1);
        const QByteArray message = "\x0bMSH|^~\\&|\x0d\x1c\x0d";
        QCOMPARE(link.writeBT(message), message.size());
        // The phone receives exactly the bytes written, with nothing added by the link.
        QTRY_COMPARE(first->received(), message);

        QVERIFY(connectPhone(second)); // waits in the server's backlog
        send(second, qrFrame(Codes::oldFrame(20, 2)));
        // Gives the link time to read the second phone's frame if it were being served.
        // processEvents then delivers any queued signal, so a count still at 1 shows the frame
        // went unread.
        Clock::sleepMs(3 * 500);
        QCoreApplication::processEvents();
        QCOMPARE(codes.count(), 1);

        leave(first);
        // After the first phone leaves, the link accepts the second one and reads the frame it
        // sent while waiting, which moves the serial to 2.
        QTRY_COMPARE(codes.count(), 2);
        QCOMPARE(serial(), 2);
        QVERIFY(BluetoothConnect::bConnected);
        QCOMPARE(link.writeBT("x"), 1);
        QTRY_COMPARE(second->received(), QByteArray("x"));
        // The first phone got nothing more, so the write reached only the phone currently
        // connected.
        QVERIFY(first->received() == message);

        leave(second);
        // With no phone left, bConnected drops and writes return -1 again.
        QTRY_VERIFY(!BluetoothConnect::bConnected);
        QCOMPARE(link.writeBT("x"), -1);

        // And it comes back.
        QVERIFY(connectPhone(first));
        QTRY_VERIFY(BluetoothConnect::bConnected);
        leave(first);
        QTRY_VERIFY(!BluetoothConnect::bConnected);
    }

    // A phone that stops reading never holds up the screen: every send
    // returns before the phone reads again, the screen's events go on, and
    // the link drops that phone once it has taken nothing for a while.
    void phoneThatStopsReading()
    {
        TempRoot root;
        SimThread sim;
        auto *phone = new PhoneModel;
        QVERIFY(sim.add(phone));
        QBluetooth adapter;
        BluetoothConnect link(&adapter);
        QVERIFY(connectPhone(phone));
        QTRY_VERIFY(BluetoothConnect::bConnected);
        QVERIFY(SimThread::onModel(phone, [phone] {
            // The phone stops reading, so data written to it piles up unread.
            phone->setReading(false, 30000);
            return true;
        }));
        // A zero-interval timer counts turns of the event loop. A tick count above 0 shows the
        // loop kept running while the large sends were made.
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        tick.start(0);
        // Eight sends of 1 << 20 = 1048576 bytes each. A send counts as queued only when writeBT
        // returns the full size.
        const QByteArray big(1 << 20, 'r');
        int queued = 0;
        for (int i = 0; i < 8; ++i) {
            if (link.writeBT(big) == big.size())
                ++queued;
            QCoreApplication::processEvents();
        }
        QVERIFY(!phone->isReading()); // the sends did not wait for the phone
        // At least one full send must be accepted, although later ones may be refused.
        QVERIFY(queued >= 1);
        // The link must drop the silent phone within 20000 ms of waiting.
        QTRY_VERIFY_WITH_TIMEOUT(!BluetoothConnect::bConnected, 20000);
        QVERIFY(!phone->isReading());
        QVERIFY(ticks > 0);
        // After the drop, writes report that no phone is connected.
        QCOMPARE(link.writeBT("x"), -1);
    }

    // A lasting accept failure is tried again a second later and logged once;
    // the phone waiting meanwhile is taken once accepting works again.
    void acceptFailureBacksOff()
    {
        TempRoot root;
        SimThread sim;
        auto *phone = new PhoneModel;
        QVERIFY(sim.add(phone));
        QBluetooth adapter;
        BluetoothConnect link(&adapter);
        QSignalSpy messages(&adapter, &QBluetooth::message);
        // Every accept now fails with EMFILE until failAccepts(0) clears it.
        RfcommServer::failAccepts(EMFILE);
        const int before = RfcommServer::acceptsTried();
        QVERIFY(connectPhone(phone)); // waits in the backlog: the server turns ready
        // With one retry per second, 2500 ms gives about two or three tries. The check below
        // allows 1 to 4 to absorb timing jitter.
        QTest::qWait(2500);
        const int tried = RfcommServer::acceptsTried() - before;
        RfcommServer::failAccepts(0);
        QVERIFY2(tried >= 1 && tried <= 4, qPrintable(QString::number(tried)));
        QTRY_VERIFY_WITH_TIMEOUT(BluetoothConnect::bConnected, 20000);
        int failures = 0;
        // Counts the failure text among the adapter's messages. Exactly one shows that repeated
        // failures are logged only once.
        for (const QList<QVariant> &m : messages)
            failures += m.at(0).toString() == QLatin1String("srv_sockfd accept failed");
        QCOMPARE(failures, 1);
        leave(phone);
        QTRY_VERIFY(!BluetoothConnect::bConnected);
    }

    // A phone's orders and command words, answered as each chunk arrives;
    // a bulk send goes out without pauses, records with their identity numbers.
    void commandsOverThePhone()
    {
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"), "[device]\ndeviceID=K7SIM00001\n"));
        DeviceSettingIni::Instance()->reloadIni();
        QVERIFY(LinkPeer::storeRecords());
        SimThread sim;
        auto *phone = new PhoneModel;
        QVERIFY(sim.add(phone));
        QBluetooth adapter;
        BluetoothConnect link(&adapter);
        QSignalSpy orders(&link, &BluetoothConnect::getpatient);
        QVERIFY(connectPhone(phone));
        QTRY_VERIFY(BluetoothConnect::bConnected);

        // The connect word and an order with control id Q8 for patient P9 arrive together in one
        // chunk.
        send(phone, "MSG_CONNECT" + LinkPeer::order("Q8", "P9"));
        QTRY_COMPARE(LinkPeer::messages(phone->received()).size(), 1);
        QTRY_COMPARE(LinkPeer::replies(phone->received()), QByteArray("MSG_CONNECTM00001END"));
        QVERIFY(LinkPeer::messages(phone->received()).at(0).contains("MSA|AA|Q8"));
        QCOMPARE(orders.count(), 1);
        QCOMPARE(GlobalVariable::patientvec.size(), 1);
        // Emptied by hand, because this class has no cleanup that clears the patient vector.
        GlobalVariable::patientvec.clear();

        // Not taken on this link: the word waits in the buffer, nothing is sent.
        send(phone, "MSG_M_UPDATEHEAD{\"name\":\"Wang\"}END");
        // receiveBuffer shows the bytes the link still holds, which confirms the update word was
        // kept rather than consumed.
        QTRY_VERIFY(link.receiveBuffer().startsWith("MSG_M_UPDATE"));

        // A pause of 300 instrument milliseconds lasts a minute on this clock.
        const double scale = Clock::timeScale();
        Clock::setTimeScale(200);
        Clock::ElapsedTimer bulk;
        bulk.start();
        send(phone, "MSG_ERGODIC");
        QTRY_COMPARE_WITH_TIMEOUT(LinkPeer::messages(phone->received()).size(), 4, 60000);
        const qint64 took = bulk.elapsed();
        Clock::setTimeScale(scale);
        // Under the bound of 300, not even one of those pauses fits, so the records went out back
        // to back.
        QVERIFY2(took < 300, qPrintable(QString::number(took)));
        QCOMPARE(LinkPeer::replies(phone->received()), QByteArray("MSG_CONNECTM00001END"));

        QString error;
        const QJsonArray sent
                = Hl7Peer::parse(LinkPeer::messages(phone->received()).mid(1), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(sent.size(), 3);
        QCOMPARE(Hl7Peer::field(sent.at(0).toArray(), "PID", 3), QStringLiteral("PB"));
        // Unlike the module link, PID-21 here carries the stored identity number.
        QCOMPARE(Hl7Peer::field(sent.at(0).toArray(), "PID", 21),
                 QStringLiteral("110101198001010022"));
        QCOMPARE(Hl7Peer::field(sent.at(0).toArray(), "OBR", 44),
                 QStringLiteral("M00001-7-05-1-2"));
        QCOMPARE(Hl7Peer::field(sent.at(1).toArray(), "PID", 3), QStringLiteral("PA"));

        AnalyzeResult r = DbFixture::check(3, QStringLiteral("2"), 9, QDateTime::currentDateTime());
        r.patientId = QStringLiteral("P5");
        // These are the phone link's counterparts of sendMyCom and sendQCMyCom. They produce
        // messages five and six, and index 4 is the patient result.
        QVERIFY(link.sendBT(&r));
        QVERIFY(link.sendQCBT({QualityControlResult()}));
        QTRY_COMPARE(LinkPeer::messages(phone->received()).size(), 6);
        QVERIFY(LinkPeer::messages(phone->received()).at(4).contains("|P5|"));

        leave(phone);
        QTRY_VERIFY(!BluetoothConnect::bConnected);
        // After the phone leaves, the send returns false instead of queuing.
        QVERIFY(!link.sendBT(&r)); // dropped
    }

    // Closing cuts the phone off and ends the thread before the adapter goes
    // down; opening again serves phones afresh.
    void reopenAfterClose()
    {
        TempRoot root;
        SimThread sim;
        auto *phone = new PhoneModel;
        QVERIFY(sim.add(phone));
        QBluetooth adapter;
        BluetoothConnect link(&adapter);
        QVERIFY(connectPhone(phone));
        QTRY_VERIFY(BluetoothConnect::bConnected);
        adapter.close();
        // Right after close the write returns 0 rather than -1, because the adapter is down, not
        // merely without a phone.
        QCOMPARE(link.writeBT("x"), 0);
        QTRY_VERIFY(!BluetoothConnect::bConnected);
        // A single bt_close.sh line shows that close ran the adapter script once.
        QCOMPARE(journalWith("bt_close.sh").size(), 1);
        leave(phone);

        adapter.open();
        QVERIFY(connectPhone(phone));
        QTRY_VERIFY(BluetoothConnect::bConnected);
        QCOMPARE(link.writeBT("x"), 1);
        QTRY_COMPARE(phone->received(), QByteArray("x"));
        // Two bt_open.sh lines: one from building the link and one from open().
        QCOMPARE(journalWith("bt_open.sh").size(), 2);
        leave(phone);
        QTRY_VERIFY(!BluetoothConnect::bConnected);
    }

    // The socket cannot be bound: the thread ends, sends drop, frames still read.
    void noAdapter()
    {
        TempRoot root;
        // A directory at the socket path makes the bind fail, so the thread stops before it ever
        // listens.
        QVERIFY(QDir().mkpath(root.path("/run/rfcomm1"))); // nothing can bind there
        QBluetooth adapter;
        QSignalSpy messages(&adapter, &QBluetooth::message);
        {
            // The inner scope destroys the link before adapter.close() runs below.
            BluetoothConnect link(&adapter);
            QTRY_VERIFY(messages.count() > 0
                        && messages.last().at(0).toString() == "bluetooth thread stop");
            QStringList texts;
            for (const QList<QVariant> &m : messages)
                texts << m.at(0).toString();
            QVERIFY(texts.contains("srv_sockfd bind failed"));
            QVERIFY(!texts.contains("srv_sockfd listen..."));
            QCOMPARE(link.writeBT("MSG_CONNECT"), 0);
            QCOMPARE(link.writeBT("MSG_CONNECT"), 0);
            AnalyzeResult r;
            QVERIFY(!link.sendBT(&r));
            QVERIFY(!link.sendQCBT({QualityControlResult()}));
            QSignalSpy codes(&link, &BluetoothConnect::getcode);
            // readBT is called directly on the test thread and still parses the frame with no
            // server thread running. The signal arrives straight away, so the count is checked
            // without waiting.
            link.readBT(qrFrame(Codes::oldFrame(20, 4)));
            QCOMPARE(codes.count(), 1);
            QVERIFY(!BluetoothConnect::bConnected);
        }
        adapter.close();
        // close still runs its script exactly once, even though the link's thread had already
        // ended.
        QCOMPARE(journalWith("bt_close.sh").size(), 1);
    }

    // The adapter's commands, as the journal holds them; a name hciconfig
    // could misread is never run.
    void adapterCommands_data()
    {
        QTest::addColumn<QString>("deviceId");
        QTest::addColumn<QString>("named"); // the hciconfig line's end, empty: refused

        QTest::newRow("identity") << "VK1234567890123456"
                                  << "hciconfig hci0 name VK1234567890123456";
        // Blanks in the identity become underscores in the name.
        QTest::newRow("blanks") << "VK 12 34"
                                << "hciconfig hci0 name VK_12_34";
        // The value unset falls back to the name Bluetooth.
        QTest::newRow("unset") << "unset"
                               << "hciconfig hci0 name Bluetooth";
        QTest::newRow("79 characters")
                << QString(79, 'a') << "hciconfig hci0 name " + QString(79, 'a');
        // 79 characters are used whole, but 80 are refused and no name is set.
        QTest::newRow("80 characters") << QString(80, 'a') << "";
        // Shell metacharacters cause the whole name to be refused rather than escaped.
        QTest::newRow("semicolon") << "VK12;reboot"
                                   << "";
        QTest::newRow("command substitution") << "VK$(reboot)"
                                              << "";
        QTest::newRow("quote") << "VK'12"
                               << "";
    }

    void adapterCommands()
    {
        QFETCH(QString, deviceId);
        QFETCH(QString, named);
        TempRoot root;
        // The identity is set before the link is built, because building it runs bt_open.sh and
        // the naming shown in the journal.
        DeviceSettingIni::Instance()->setDeviceID(deviceId);
        QBluetooth adapter;
        BluetoothConnect link(&adapter);
        QCOMPARE(journalWith("bt_open.sh").size(), 1);
        const QStringList hciconfig = journalWith("hciconfig");
        if (named.isEmpty()) {
            QCOMPARE(hciconfig, QStringList());
        } else {
            QCOMPARE(hciconfig.size(), 1);
            // Each journal line ends with " recorded " followed by the command, so endsWith
            // compares the whole command text.
            QVERIFY2(hciconfig.first().endsWith(" recorded " + named),
                     qPrintable(hciconfig.first()));
        }
    }

    // A phone's frame feeds the phone scan screen, which takes the panel.
    void phoneScanScreen()
    {
        TempRoot root;
        DeviceSettingIni::Instance()->reloadIni();
        // A fixed version, clock time, critical items and lot index keep the dialog's question and
        // panel lookup independent of earlier tests.
        DeviceSettingIni::Instance()->setVersion(0);
        Clock::setCurrentDateTime(QDateTime(QDate(2023, 7, 15), QTime(10, 0)));
        GlobalVariable::g_mapCriticalItems.clear();
        GlobalVariable::spanellotindex = PanelLotIndex();
        LanguageScope lang(GlobalVariable::Chinese);
        SimThread sim;
        auto *phone = new PhoneModel;
        QVERIFY(sim.add(phone));
        // Creates the program's link singleton; the scan dialog below is fed from it rather than
        // from a local link.
        BluetoothConnect::Instance();
        QVERIFY(connectPhone(phone));
        QTRY_VERIFY(BluetoothConnect::bConnected);

        // A code sent while no screen waits only reaches the decoder.
        send(phone, qrFrame(Codes::oldFrame(20, 3)));
        // With no dialog open, the code only updates the decoder.
        QTRY_COMPARE(serial(), 3);

        int first = 0;
        int lot = 0;
        ProjectInfo project;
        QVector<CorrectInfo> corrections;
        QPointer<BlueScanBarcodeDialog> d
                = new BlueScanBarcodeDialog(first, lot, project, corrections);
        QStringList asked;
        // The confirmation box is replaced by a lambda that records its text and answers yes, so
        // exec never waits for a user.
        d->acceptance().setAsk([&](const PanelAcceptance::Box &box) {
            asked << box.text;
            return true;
        });
        // The zero-delay single shot sends the new-style code only once exec's event loop is
        // running, so the dialog is already waiting for it.
        QTimer::singleShot(0, this, [phone] { send(phone, qrFrame(Codes::newFrame(2, 7))); });
        QCOMPARE(d->exec(), 1);
        // A single question was asked, and it names the panel looked up from the code.
        QCOMPARE(asked, QStringList {QStringLiteral("确定检测：\"肾功能检测盘\"?")});
        QCOMPARE(GlobalVariable::spanellotindex.panelindex, 7);
        // Codes::newFrame(2, 7) yields panel id 2 and panel index 7.
        QCOMPARE(project.panelid, 2);
        // The dialog deletes itself after exec returns, and the QPointer sees that as null.
        QTRY_VERIFY(d.isNull());
        leave(phone);
        QTRY_VERIFY(!BluetoothConnect::bConnected);
    }
};

VK7_TEST(tst_PhoneLink)
#include "tst_phonelink.moc"
