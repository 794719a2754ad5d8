/*
 * Tests MotorSpeedRecord against a BoardRig whose motor has been set turning at 1200. Once
 * started, the recorder writes lines to speed.txt and temp.txt in the folder passed to Start. Each
 * test starts a recorder, polls the files until lines appear, then calls Stop and wait so the
 * thread has ended before the files are judged. GlobalVariable::gs_projecttest decides whether
 * lines are stored as plain text or must go through CfgEncrypt::unlockLine, and cleanup clears the
 * flag so no row leaves it set for the next test.
 */
#include "boardrig.h"
#include "platform/clock.h"
#include "device/motorspeedrecord.h"
#include "data/globalvariable.h"
#include "settings/cfgencrypt.h"
#include "testmain.h"

#include <QDir>
#include <QFile>

namespace {

// A file that cannot be opened, including one the recorder has not created yet, gives an empty
// list, so the polling checks can call this before anything is written.
QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    // The trailing newline leaves an empty last piece: "1200\n1200\n" splits into three pieces,
    // and dropping the empty one gives the count of 2 lines written.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// The speed and temperature trace of a run in its raw-data folder.
class tst_MotorSpeedRecord : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { GlobalVariable::gs_projecttest = false; }

    void traceLines_data()
    {
        QTest::addColumn<bool>("plain");
        QTest::newRow("plain-text marker") << true;
        QTest::newRow("scrambled") << false;
    }
    void traceLines()
    {
        QFETCH(bool, plain);
        BoardRig rig;
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        // Set before Start so that even the first recorded line uses the chosen form.
        GlobalVariable::gs_projecttest = plain;
        // The motor must be turning at 1200 and the temperature below 100 before recording, so
        // every recorded line can be compared with fixed values.
        QVERIFY(rig.channel->syncSendCommand(rig.motor->syncBLDC_SetSpeed(1200), 3));
        QVERIFY(rig.channel->syncSendCommand(rig.motor->syncBLDC_Run(false), 3));
        QTRY_COMPARE_WITH_TIMEOUT(int(rig.motor->ReadSpeed()), 1200, 5000);
        QTRY_VERIFY(rig.temp->GetTemp().temp1 < 100);

        const QString folder = QStringLiteral("TmpData/run1");
        MotorSpeedRecord recorder(rig.motor.get(), rig.temp.get());
        recorder.Start(folder);
        // Three or more lines show that the recorder writes repeatedly, not once.
        QTRY_VERIFY(linesOf(folder + "/speed.txt").size() >= 3);
        recorder.Stop();
        QVERIFY(recorder.wait(5000));

        const QStringList speeds = linesOf(folder + "/speed.txt");
        const QStringList temps = linesOf(folder + "/temp.txt");
        QCOMPARE(temps.size(), speeds.size()); // a stopped turn writes both lines
        // The pause gives a recorder that is still writing time to add a line, which the next
        // check would catch.
        Clock::sleepMs(500);
        QCOMPARE(linesOf(folder + "/speed.txt").size(), speeds.size()); // and nothing after

        for (int i = 0; i < speeds.size(); ++i) {
            const QString speed = plain ? speeds.at(i) : CfgEncrypt::unlockLine(speeds.at(i));
            const QString temp = plain ? temps.at(i) : CfgEncrypt::unlockLine(temps.at(i));
            QCOMPARE(speed, QStringLiteral("1200"));
            // In scrambled rows the stored line must differ from its unlocked text, so a line
            // stored as plain text fails here.
            QCOMPARE(speeds.at(i) == speed, plain);
            bool ok = false;
            // A reading within 1 of 25 passes: 24.3 does, 26.0 does not, since 1.0 is not below
            // 1.0.
            QVERIFY(qAbs(temp.toDouble(&ok) - 25.0) < 1.0 && ok);
        }
    }

    void folderIsTakenOnceAtStart()
    {
        BoardRig rig;
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        GlobalVariable::gs_projecttest = true;
        MotorSpeedRecord recorder(rig.motor.get(), rig.temp.get());
        QString folder = QStringLiteral("TmpData/a");
        recorder.Start(folder);
        QTRY_VERIFY(!linesOf("TmpData/a/speed.txt").isEmpty());
        // Changing the local after Start checks that the recorder keeps the folder it was given;
        // the next two lines check it still appends to TmpData/a.
        folder = QStringLiteral("TmpData/b"); // the next run's folder
        const int before = linesOf("TmpData/a/speed.txt").size();
        QTRY_VERIFY(linesOf("TmpData/a/speed.txt").size() > before);
        recorder.Stop();
        QVERIFY(recorder.wait(5000));
        QVERIFY(!QDir(QStringLiteral("TmpData/b")).exists());

        // Started again, it records into the folder given in between.
        recorder.Start(folder);
        QTRY_VERIFY(!linesOf("TmpData/b/speed.txt").isEmpty());
        recorder.Stop();
        QVERIFY(recorder.wait(5000));
    }

    void noFolderRecordsNothing()
    {
        BoardRig rig;
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        MotorSpeedRecord recorder(rig.motor.get(), rig.temp.get());
        // An empty folder must end the thread without writing anything.
        recorder.Start(QString());
        QVERIFY(recorder.wait(5000)); // ends by itself
        // Checked in the working directory, in the rig's root and at the filesystem root, so an
        // empty folder joined to "/speed.txt" or used as given lands in none of them.
        QVERIFY(!QFile::exists(QStringLiteral("speed.txt")));
        QVERIFY(!QFile::exists(rig.root.root() + "/speed.txt"));
        QVERIFY(!QFile::exists(QStringLiteral("/speed.txt")));
    }
};

VK7_TEST(tst_MotorSpeedRecord)
#include "tst_motorspeedrecord.moc"
