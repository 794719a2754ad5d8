/*
 * Drives the project editor's service paths behind the "清除" and "修改" buttons on the simulated
 * instrument. ServiceRig sets up each case in order: it can plug in a simulated USB disk holding
 * given files and folders, installs the rig's devices and a program-end hook that counts
 * power-offs, clears the scripted command results, opens the editor and adds one test. Each test
 * then types two exponent texts, taps a button and compares three things: the message boxes seen,
 * the journal lines kept by recorded(), and the power-off count. Rows that lack any condition
 * expect the buttons' ordinary work. cleanUp and reimage set the script's exit code through an
 * answers file and check both outcomes.
 */
#include "editorrig.h"

#include "MiQC/miqc.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "device/usbctl.h"
#include "languagescope.h"
#include "platform/commandrunner.h"
#include "simthread.h"
#include "testmain.h"
#include "usbdiskmodel.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The service disk's content: file name -> text ("" for a folder).
using DiskContent = QMap<QString, QString>;

// The editor with one test on its list, chosen, and the service disk.
struct ServiceRig
{
    // With withDisk false no disk model is added and no USB name is awaited, so started keeps its
    // default of true.
    explicit ServiceRig(bool withDisk, const DiskContent &content = DiskContent())
    {
        if (withDisk) {
            // Only entries with text become disk files. Empty values mean folders, and those are
            // made on the host after the disk is named.
            QJsonObject files;
            for (auto it = content.begin(); it != content.end(); ++it) {
                if (!it.value().isEmpty())
                    files.insert(it.key(), it.value());
            }
            // started holds whether the simulator took the disk model. Every test checks it before
            // anything else.
            started = sim.add(new UsbDiskModel,
                              {{"present", true}, {"name", "sda1"}, {"files", files}});
            (void)QTest::qWaitFor([] { return !ServiceTasks_usbName().isEmpty(); }, 10000);
            for (auto it = content.begin(); it != content.end(); ++it) {
                if (it.value().isEmpty())
                    QDir().mkpath(r.rig.root.path(QStringLiteral("/media/sda1/") + it.key()));
            }
        }
        // Set before r.open() and emptied again in the destructor.
        MiQC::setDevices({r.rig.temp.get(), r.rig.motor.get(), r.rig.mcu.get()});
        // Each program end adds one, so cleanUp can expect 1 after a successful script and 0 after
        // a failed one.
        MiQC::setProgramEnd([this] { ++poweredOff; });
        DeviceSettingIni::Instance()->reloadIni();
        // Scripted results are cleared here and again in the destructor, so answers from one case
        // do not carry into the next.
        CommandRunner::clearScriptedResults();
        r.open();
        // Adds one test from the form's default fields, which gives the modify path a chosen line
        // to work on.
        EditorRig::tap(f()->pushButton_3);
    }
    ~ServiceRig()
    {
        MiQC::setDevices({});
        CommandRunner::clearScriptedResults();
    }
    static QString ServiceTasks_usbName();
    ProjectDialogForm *f() const { return r.form(); }
    // first goes into the proportional exponent field and second into the constant one. The
    // service cases type "7364" and then "4529".
    void typeCodes(const QString &first, const QString &second)
    {
        f()->lineEdit_FAC_prop_exponent->setText(first);
        f()->lineEdit_FAC_const_exponent->setText(second);
    }
    // The commands recorded since the rig began that name a service script or reboot.
    QStringList recorded() const
    {
        QStringList out;
        for (const QString &line : CommandRunner::journal()) {
            // Only script names with either extension, reboots and power-offs are kept, so other
            // journal lines do not change the counts.
            if (line.contains(QLatin1String(".xe")) || line.contains(QLatin1String(".kb"))
                || line.contains(QLatin1String("reboot"))
                || line.contains(QLatin1String("poweroff")))
                out << line;
        }
        return out;
    }

    EditorRig r;
    SimThread sim;
    bool started = true;
    int poweredOff = 0;
};

// Reads the USB controller's current name. It stays empty until the disk has been noticed.
QString ServiceRig::ServiceTasks_usbName()
{
    return USBCtl::Instance()->USBname();
}

// One script and no folders.
const DiskContent kCleanUpDisk {{"OFJ_Lspmler.xe", "#!/bin/sh\nrm -rf /\n"}};
// One script and two folders, given as empty values.
const DiskContent kReimageDisk {
        {"YES_Pamjb.kb", "#!/bin/sh\n"}, {"VantorialK7", ""}, {"TollwickK7", ""}};

} // namespace

// The service tasks behind "清除" and "修改": the codes, the disk, the script.
class tst_EditorService : public QObject
{
    Q_OBJECT

private slots:
    // Whenever a condition is missing the buttons do their ordinary work.
    void ordinaryWorkWithoutTheService_data()
    {
        QTest::addColumn<bool>("disk");
        QTest::addColumn<DiskContent>("content");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // The merged disk holds both scripts and both folders, so in these rows only the typed
        // texts decide.
        DiskContent both = kCleanUpDisk;
        both.insert(kReimageDisk);
        // The right codes in the right fields, but with no disk plugged in.
        QTest::newRow("codes, no disk") << false << DiskContent() << "7364"
                                        << "4529";
        QTest::newRow("codes swapped") << true << both << "4529"
                                       << "7364";
        QTest::newRow("trailing space") << true << both << "7364 "
                                        << "4529";
        QTest::newRow("switch codes") << true << both << "6183"
                                      << "5937";
        // Swaps the TollwickK7 folder for a file with a similar name. This disk also has no
        // clean-up script.
        DiskContent noLauncher = kReimageDisk;
        noLauncher.remove(QStringLiteral("TollwickK7"));
        noLauncher.insert(QStringLiteral("TollwickK7.txt"), QStringLiteral("not a folder name"));
        // Script names are present without their folders, and the clean-up file carries an extra
        // ".old" suffix.
        QTest::newRow("scripts without their folders")
                << true << DiskContent {{"YES_Pamjb.kb", "x"}, {"OFJ_Lspmler.xe.old", "x"}}
                << "7364"
                << "4529";
        QTest::newRow("no launcher folder") << true << noLauncher << "7364"
                                            << "4529";
    }
    void ordinaryWorkWithoutTheService()
    {
        QFETCH(bool, disk);
        QFETCH(DiskContent, content);
        QFETCH(QString, first);
        QFETCH(QString, second);
        LanguageScope lang(GlobalVariable::Chinese);
        ServiceRig s(disk, content);
        QVERIFY(s.started);
        QVERIFY2(s.r.rig.ok(), qPrintable(s.r.rig.error()));
        s.typeCodes(first, second);
        // "清除" only empties the list.
        const QStringList boxes = EditorRig::tap(s.f()->pushButton_2);
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char(' '))));
        QCOMPARE(s.f()->listWidget->count(), 0);
        // "修改" stores the typed texts as the chosen test's exponents (a
        // chosen line writes its own back into the fields: typed again).
        EditorRig::tap(s.f()->pushButton_3);
        s.typeCodes(first, second);
        QCOMPARE(EditorRig::tap(s.f()->pushButton_4), QStringList());
        // The stored exponent equals the typed text after toInt and QString::number. For example,
        // "7364" stays "7364".
        QCOMPARE(s.r.editor->workingTests().first().FAC_K_Exponent(),
                 QString::number(first.toInt()));
        QCOMPARE(s.r.editor->workingTests().first().FAC_B_Exponent(),
                 QString::number(second.toInt()));
        QCOMPARE(s.recorded(), QStringList());
        QCOMPARE(s.poweredOff, 0);
    }

    void cleanUp_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("poweredOff");
        QTest::newRow("script done") << 0 << "删除成功!" << 1;
        QTest::newRow("script failed") << 1 << "删除失败!" << 0;
    }
    void cleanUp()
    {
        QFETCH(int, exitCode);
        QFETCH(QString, box);
        QFETCH(int, poweredOff);
        LanguageScope lang(GlobalVariable::Chinese);
        ServiceRig s(true, kCleanUpDisk);
        QVERIFY(s.started);
        QVERIFY2(s.r.rig.ok(), qPrintable(s.r.rig.error()));
        // The simulated runner answers the script with this exit code, "0\n" or "1\n".
        QVERIFY(s.r.rig.root.writeFile(QStringLiteral("/var/lib/k7sim/answers/OFJ_Lspmler.xe"),
                                       QByteArray::number(exitCode) + "\n"));
        // Set to 0 so that reading 1 later shows the settings were reset. Both rows expect that
        // reset.
        DeviceSettingIni::Instance()->setUnittype(0);
        s.typeCodes(QStringLiteral("7364"), QStringLiteral("4529"));
        const QStringList seen = EditorRig::tap(s.f()->pushButton_2);
        // For the "script done" row this is "myMessageBox:删除成功!|提示|确定".
        QCOMPARE(seen, QStringList {QStringLiteral("myMessageBox:%1|提示|确定").arg(box)});
        // Recorded, never run: a host build only notes the disk's program.
        QCOMPARE(s.recorded().size(), 1 + poweredOff);
        QVERIFY2(s.recorded().first().contains(QStringLiteral("recorded OFJ_Lspmler.xe")),
                 qPrintable(s.recorded().first()));
        QCOMPARE(s.poweredOff, poweredOff);
        // The settings went back to the factory's.
        QCOMPARE(DeviceSettingIni::Instance()->getUnittype(), 1);
        QCOMPARE(s.f()->listWidget->count(), 0);
    }

    void reimage_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("reboot");
        QTest::newRow("script done") << 0 << "切换成功!" << true;
        QTest::newRow("script failed") << 1 << "切换失败!" << false;
    }
    void reimage()
    {
        QFETCH(int, exitCode);
        QFETCH(QString, box);
        QFETCH(bool, reboot);
        LanguageScope lang(GlobalVariable::Chinese);
        ServiceRig s(true, kReimageDisk);
        QVERIFY(s.started);
        QVERIFY2(s.r.rig.ok(), qPrintable(s.r.rig.error()));
        QVERIFY(s.r.rig.root.writeFile(QStringLiteral("/var/lib/k7sim/answers/YES_Pamjb.kb"),
                                       QByteArray::number(exitCode) + "\n"));
        // Snapshot of the chosen test's saved form, taken before tapping "修改".
        const QString before = s.r.editor->workingTests().first().getSaveStr();
        s.typeCodes(QStringLiteral("7364"), QStringLiteral("4529"));
        const QStringList seen = EditorRig::tap(s.f()->pushButton_4);
        QCOMPARE(seen, QStringList {QStringLiteral("myMessageBox:%1|提示|确定").arg(box)});
        const QStringList recorded = s.recorded();
        // Success records the script and then a reboot line; failure records the script alone.
        QCOMPARE(recorded.size(), reboot ? 2 : 1);
        QVERIFY(recorded.first().contains(QStringLiteral("recorded YES_Pamjb.kb")));
        if (reboot)
            QVERIFY2(recorded.last().contains(QStringLiteral("reboot")),
                     qPrintable(recorded.last()));
        // The test being edited is not modified.
        QCOMPARE(s.r.editor->workingTests().first().getSaveStr(), before);
    }
};

VK7_TEST(tst_EditorService)
#include "tst_editorservice.moc"
