#include "consolerig.h"

#include "device/collectctl.h"
#include "testmain.h"

#include <QJsonArray>

namespace {

QJsonObject darkLevels(int first)
{
    QJsonArray dark1 {first, 11, 12, 13, 14, 15, 16, 17, 18};
    QJsonArray dark2 {20, 21, 22, 23, 24, 25, 26, 27, 28};
    return QJsonObject {{"dark1", dark1}, {"dark2", dark2}};
}

} // namespace

// The console's photometer commands and flash series on a simulated FPGA:
// reply sizes and order, one-byte dark values, the count time-out, and one
// photometer user at a time.
class tst_ConsoleOptics : public QObject
{
    Q_OBJECT

private slots:
    void collectionsAndWaveform()
    {
        ConsoleRig c;
        QVERIFY2(c.rig.ok(), qPrintable(c.rig.error()));
        c.send(bytes({70, 1, 0, 128, 4, 0, 144, 10}));
        QCOMPARE(c.replies(70).size(), 1);
        const QByteArray stray = c.replies(70).first();
        QCOMPARE(stray.size(), 41);
        // Each flash: AD1 maximum, then AD2 maximum, high byte first.
        const int ad1 = uchar(stray.at(1)) << 8 | uchar(stray.at(2));
        const int ad2 = uchar(stray.at(3)) << 8 | uchar(stray.at(4));
        QCOMPARE(ad1, int(c.rig.collect->ReadAD1Max_FPGA(0)));
        QCOMPARE(ad2, int(c.rig.collect->ReadAD2Max_FPGA(0)));
        QVERIFY(c.daWrites().contains(QStringLiteral("1=128")));
        QVERIFY(c.daWrites().contains(QStringLiteral("4=144")));

        c.send(bytes({39, 2}));
        QCOMPARE(c.replies(40).size(), 1);
        QCOMPARE(c.replies(40).first().size(), 1 + 800);
        c.send(bytes({39, 0}));
        QCOMPARE(c.replies(40).size(), 2);
        QCOMPARE(c.replies(40).last(), bytes({40}));
    }

    void darkValuesOneByteEach()
    {
        ConsoleRig c(QJsonObject(), darkLevels(300));
        QVERIFY2(c.rig.ok(), qPrintable(c.rig.error()));
        c.send(bytes({88}));
        QCOMPARE(c.replies(88).size(), 1);
        // A level above 255 reads 255, not its low byte (300 would give 0x2C).
        QCOMPARE(c.replies(88).first(),
                 bytes({88, 255, 20, 11, 21, 12, 22, 13, 23, 14, 24, 15, 25, 16, 26, 17, 27, 18,
                        28}));

        c.send(bytes({41, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(c.replies(42).size(), 1);
        const QByteArray dark = c.replies(42).first();
        QCOMPARE(dark.size(), 19);
        QCOMPARE(uchar(dark.at(1)), uchar(255));
        QCOMPARE(uchar(dark.at(2)), uchar(20));
        QCOMPARE(c.daWrites().mid(c.daWrites().size() - 9),
                 QStringList({"0=0", "1=0", "2=0", "3=0", "4=0", "5=0", "6=0", "7=0", "8=0"}));
    }

    void stalledCounterRepliesTagAndZero()
    {
        ConsoleRig c;
        QVERIFY2(c.rig.ok(), qPrintable(c.rig.error()));
        c.rig.fpga.event(QJsonObject {{"event", "counter-stall"}});
        QTest::ignoreMessage(QtWarningMsg, "count error");
        c.send(bytes({35, 1, 4}));
        QCOMPARE(c.replies(), QList<QByteArray>({bytes({36, 0})}));
    }

    void wholeScanSetsLevelsAndRepliesSixtyPasses()
    {
        ConsoleRig c;
        QVERIFY2(c.rig.ok(), qPrintable(c.rig.error()));
        c.send(bytes({73, 0x14, 0x00, 0x80, 0x00, 0x90}));
        QVERIFY(c.dispatcher->photometerBusy());
        // One photometer user at a time: a second scan and a GUI measurement
        // get their (code; 0) while it runs; a device command still works.
        // The first scan's passes come from its own thread, before or after
        // that refusal: a reply is told by its form, never by its place.
        const QByteArray refusal = bytes({73, 0});
        c.send(bytes({73, 0x23, 0x00, 0x10, 0x00, 0x20}));
        QCOMPARE(c.replies(73).count(refusal), 1);
        c.send(bytes({35, 1, 4}));
        c.send(bytes({69}));
        QCOMPARE(c.replies(36), QList<QByteArray>({bytes({36, 0})}));
        QCOMPARE(c.replies(55).size(), 1);
        QVERIFY(c.waitForReplies(73, 2)); // the refusal and the first pass
        QCOMPARE(c.daWrites().filter(QRegularExpression("^[14]=")),
                 QStringList({"1=128", "4=144"}));
        QVERIFY(c.waitForReplies(73, 61, 120000));
        QTRY_VERIFY(!c.dispatcher->photometerBusy());
        const QList<QByteArray> scan = c.replies(73);
        QCOMPARE(scan.size(), 61);
        QCOMPARE(scan.count(refusal), 1);
        for (const QByteArray &reply : scan)
            QVERIFY2(reply == refusal || reply.size() == 41, reply.toHex().constData());
    }

    void stopEndsScansButNotRepeats()
    {
        ConsoleRig c;
        QVERIFY2(c.rig.ok(), qPrintable(c.rig.error()));
        c.send(bytes({73, 0x14, 0x00, 0x80, 0x00, 0x90}));
        QVERIFY(c.waitForReplies(73, 3));
        c.send(bytes({57}));
        QCOMPARE(c.replies().last(), bytes({64}));
        QVERIFY(!c.dispatcher->photometerBusy());
        const int passes = c.replies(73).size();
        QVERIFY(passes < 60);
        QTest::qWait(Clock::scaled(3000));
        QCOMPARE(c.replies(73).size(), passes);

        // A repeatability series runs its passes whatever code 57 says.
        c.send(bytes({77, 1, 0, 128, 4, 0, 144, 10, 5}));
        c.send(bytes({57}));
        QVERIFY(c.waitForReplies(77, 5));
        QTRY_VERIFY(!c.dispatcher->photometerBusy());
        QCOMPARE(c.replies(77).size(), 5);
        for (const QByteArray &r : c.replies(77))
            QCOMPARE(r.size(), 41);
    }

    void closingStopsEverySeries()
    {
        ConsoleRig c;
        QVERIFY2(c.rig.ok(), qPrintable(c.rig.error()));
        c.send(bytes({76, 1, 0, 128, 4, 0, 144, 10, 255}));
        QVERIFY(c.waitForReplies(76, 2));
        c.dispatcher.reset(); // the console closes
        const int passes = c.replies(76).size();
        QVERIFY(passes < 255);
        QTest::qWait(Clock::scaled(3000));
        QCOMPARE(c.replies(76).size(), passes);
    }
};

VK7_TEST(tst_ConsoleOptics)
#include "tst_consoleoptics.moc"
