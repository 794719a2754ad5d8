/*
 * Checks the console maintenance actions against a simulated instrument: the folder name taken
 * from a device ID, copying raw data to a service disk, and the code-guarded delete and
 * model-switch actions. Each test builds a TempRoot and mounts a disk through Disk when it needs
 * one. ModalAnswers taps through every message box and records its text, so the recorded list
 * shows which branch an action took. Script runs are checked in the CommandRunner journal, and the
 * program-end hook is swapped for a counter while an action runs.
 */
#include "modalanswers.h"
#include "simthread.h"
#include "temproot.h"
#include "testmain.h"
#include "usbdiskmodel.h"

#include "MiQC/miqc.h"
#include "device/usbctl.h"
#include "platform/commandrunner.h"
#include "settings/devicesettingini.h"
#include "ui/console/consolemaintenance.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>

namespace {
// Mount point the simulated disk must report; paths on the disk are built from it under the
// TempRoot.
const QString kDisk = QStringLiteral("/media/sdb1/");

// A mounted service disk, with the given files on it.
struct Disk
{
    // ok stays false from the first step that fails: adding the disk model, creating a folder for
    // a name ending in '/', or writing a small shell script for any other name.
    explicit Disk(TempRoot &root, const QStringList &files = {})
    {
        ok = sim.add(new UsbDiskModel, {{"present", true}, {"name", "sdb1"}});
        for (const QString &f : files) {
            if (f.endsWith(QLatin1Char('/')))
                ok = ok && QDir().mkpath(root.path(kDisk + f));
            else
                ok = ok && root.writeFile(kDisk + f, "#!/bin/sh\n");
        }
        // Waits until USBCtl reports the mount point, so the action under test already sees the
        // disk.
        ok = ok && QTest::qWaitFor([] { return USBCtl::Instance()->USBname() == kDisk; });
    }
    // The disk model lives in sim, which this object owns.
    SimThread sim;
    bool ok = false;
};

bool journalHas(const QString &part)
{
    // Matches a substring anywhere in the recorded commands joined by newlines, so a script name
    // matches the whole command line that holds it.
    return CommandRunner::journal().join(QLatin1Char('\n')).contains(part);
}
} // namespace

class tst_ConsoleMaintenance : public QObject
{
    Q_OBJECT

private slots:
    // Rows give the expected folder as the last six characters of the ID. "VK7-0 12345" ends in "
    // 12345" and yields "12345" once the leading blank goes, and "X-ab_c-9" keeps its dash and
    // underscore. A slash, a blank inside the six (" 3 456") or an empty ID gives an empty name.
    void exportFolderName_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("folder");
        QTest::newRow("six") << "VK7-A01234"
                             << "A01234";
        QTest::newRow("blank sixth-last") << "VK7-0 12345"
                                          << "12345";
        QTest::newRow("dash and underscore") << "X-ab_c-9"
                                             << "ab_c-9";
        QTest::newRow("slash") << "VK7/../x1" << QString();
        QTest::newRow("inner blank") << "VK71 3 456" << QString();
        QTest::newRow("empty") << "" << QString();
    }
    void exportFolderName()
    {
        QFETCH(QString, id);
        QFETCH(QString, folder);
        QCOMPARE(ConsoleMaintenance::exportFolderName(id), folder);
    }

    // The raw data goes to the disk under the device ID's folder and leaves
    // the instrument only then; without a disk or with a bad ID it stays.
    void exportRawData()
    {
        TempRoot root;
        QWidget screen;
        // Raw data in a dated folder and a packed archive, both of which must reach the disk.
        QVERIFY(root.writeFile(QStringLiteral("TmpData/GanGong#20261201/101010/GLU.txt"), "a1"));
        QVERIFY(root.writeFile(QStringLiteral("TmpData/7z/0120261201101010.7z"), "7z"));
        {
            // With no disk yet, the only box is the insert-disk prompt.
            ModalAnswers answers;
            ConsoleMaintenance::exportRawData(&screen);
            QCOMPARE(answers.texts, QStringList {"请插入U盘"});
        }
        Disk disk(root);
        QVERIFY(disk.ok);
        // This ID's folder name comes out empty, so the copy must fail.
        DeviceSettingIni::Instance()->setDeviceID(QStringLiteral("VK7/../x1"));
        {
            ModalAnswers answers;
            ConsoleMaintenance::exportRawData(&screen);
            QCOMPARE(answers.texts, QStringList {"复制失败"});
        }
        // A failed copy keeps the data on the instrument.
        QVERIFY(QFile::exists(QStringLiteral("TmpData/7z/0120261201101010.7z")));

        // Gives folder "12345", so the files land under /media/sdb1/12345/ with their paths below
        // TmpData kept, and TmpData is then removed.
        DeviceSettingIni::Instance()->setDeviceID(QStringLiteral("VK7-0 12345"));
        {
            ModalAnswers answers;
            ConsoleMaintenance::exportRawData(&screen);
            QCOMPARE(answers.texts, QStringList {"复制成功"});
        }
        QCOMPARE(root.readFile(kDisk + "12345/GanGong#20261201/101010/GLU.txt"), QByteArray("a1"));
        QCOMPARE(root.readFile(kDisk + "12345/7z/0120261201101010.7z"), QByteArray("7z"));
        QVERIFY(!QFileInfo::exists(QStringLiteral("TmpData")));
    }

    // Delete and switch need both codes, the script and (switching) both
    // folders; a script that fails is reported; scripts are only recorded.
    void deleteAndSwitch_data()
    {
        QTest::addColumn<bool>("switching");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QStringList>("disk"); // "" = no disk
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("messages");
        // Disk contents each action needs: the cleanup script for deleting, and for switching the
        // switch script plus both model folders, whose trailing '/' makes Disk create them as
        // folders.
        const QStringList cleanup {"Vantorial_Cleanup.sh"};
        const QStringList ghost {"Vantorial_Ghost.sh", "VantorialR3/", "TollwickR3/"};
        // Delete takes codes 7364/4529 and switch takes 6183/5937. An empty messages list means
        // the action stopped without a box and ran nothing, as with a trailing blank, the other
        // action's codes, a missing script or folder, or no disk.
        QTest::newRow("delete") << false << "7364"
                                << "4529" << cleanup << 0 << QStringList {"删除成功!"};
        QTest::newRow("delete, script fails")
                << false << "7364"
                << "4529" << cleanup << 1 << QStringList {"删除失败!"};
        QTest::newRow("delete, trailing blank") << false << "7364 "
                                                << "4529" << cleanup << 0 << QStringList();
        QTest::newRow("delete, switch codes") << false << "6183"
                                              << "5937" << cleanup << 0 << QStringList();
        QTest::newRow("delete, no script") << false << "7364"
                                           << "4529" << QStringList {"x.sh"} << 0 << QStringList();
        QTest::newRow("delete, no disk") << false << "7364"
                                         << "4529" << QStringList {""} << 0 << QStringList();
        QTest::newRow("switch") << true << "6183"
                                << "5937" << ghost << 0 << QStringList {"切换成功!"};
        QTest::newRow("switch, script fails") << true << "6183"
                                              << "5937" << ghost << 1 << QStringList {"切换失败!"};
        QTest::newRow("switch, no TollwickR3")
                << true << "6183"
                << "5937" << QStringList(ghost.mid(0, 2)) << 0 << QStringList();
        QTest::newRow("switch, wrong code") << true << "6183"
                                            << "5938" << ghost << 0 << QStringList();
    }
    void deleteAndSwitch()
    {
        QFETCH(bool, switching);
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QStringList, disk);
        QFETCH(int, exitCode);
        QFETCH(QStringList, messages);
        TempRoot root;
        const QString script = switching ? "Vantorial_Ghost.sh" : "Vantorial_Cleanup.sh";
        std::unique_ptr<Disk> mounted;
        // The single empty entry stands for no disk; otherwise the disk stays mounted until the
        // row ends.
        if (disk != QStringList {""}) {
            mounted = std::make_unique<Disk>(root, disk);
            QVERIFY(mounted->ok);
        }
        // A canned answer for this script under the simulator's answers folder makes its run
        // report failure.
        if (exitCode != 0)
            QVERIFY(root.writeFile("/var/lib/k7sim/answers/" + script, "1\nfailed\n"));
        QVERIFY(root.writeFile(QStringLiteral("TmpData/x/GLU.txt"), "raw"));
        int ends = 0;
        // Counts program-end calls instead of leaving the process; it is set back to exit
        // afterwards.
        MiQC::setProgramEnd([&ends] { ++ends; });
        QWidget screen;
        {
            ModalAnswers answers;
            if (switching)
                ConsoleMaintenance::switchModel(year, month, &screen);
            else
                ConsoleMaintenance::deleteData(year, month, &screen);
            QCOMPARE(answers.texts, messages);
        }
        MiQC::setProgramEnd([] { std::exit(0); });
        // Every row that shows a box ran its script, and only those rows.
        const bool ran = !messages.isEmpty();
        QCOMPARE(journalHas(script), ran);
        const bool succeeded = ran && exitCode == 0;
        // Deleting restores the factory state before its script; success
        // ends in the power-off, a switch in a restart.
        QCOMPARE(QFile::exists(QStringLiteral("TmpData/x/GLU.txt")), switching || !ran);
        QCOMPARE(ends, succeeded && !switching ? 1 : 0);
        QCOMPARE(journalHas(QStringLiteral("reboot")), succeeded && switching);
    }
};

VK7_TEST(tst_ConsoleMaintenance)
#include "tst_consolemaintenance.moc"
