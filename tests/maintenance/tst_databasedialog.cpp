/*
 * Drives the database dialog through its buttons with window-system taps: exporting the database
 * to a simulated service disk, replacing an older export, the failure paths, deleting the database
 * before a restart, the back button's signal and the captions per language. Rows are stored
 * through SqliteInterface by storeChecks. The exported archive is opened with the real 7za and
 * sqlite3 tools to check that it is a complete, readable copy. ModalAnswers answers each message
 * box and records its text, and the CommandRunner journal shows which commands were recorded and
 * in what order.
 */
#include "languagescope.h"
#include "modalanswers.h"
#include "screenshot.h"
#include "simthread.h"
#include "temproot.h"
#include "testmain.h"
#include "usbdiskmodel.h"
#include "windowtap.h"

#include "data/analyzeresult.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "device/usbctl.h"
#include "platform/commandrunner.h"
#include "ui/update/databasedialog.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Stores count results numbered from first, one minute apart from 08:00 on the same day, each with
// one ALT value of 30 plus its number. It returns false at the first insert the interface refuses,
// which later tests use to see that storing is blocked.
bool storeChecks(int count, int first = 0)
{
    for (int i = first; i < first + count; ++i) {
        AnalyzeResult r;
        r.setPanelID(QStringLiteral("5"));
        r.panelLot = QStringLiteral("L1");
        r.panelIndex = i;
        r.setDateTime(QDateTime(QDate(2026, 3, 1), QTime(8, 0)).addSecs(60 * i));
        r.patientName = QStringLiteral("P%1").arg(i);
        QVector<TestDB> items(1);
        items[0].name = QStringLiteral("ALT");
        items[0].value = 30 + i;
        r.setTestDB(items);
        if (!SqliteInterface::Instance()->insertChkResultData(&r, 1))
            return false;
    }
    return true;
}

// Runs the sqlite3 command line on the file and returns its trimmed output, waiting at most 20 s;
// a tool that does not start gives an empty string.
QString sqlite(const QString &file, const QString &sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {file, sql});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The archive unpacked by the real 7za: the names it holds and the folder.
QStringList unpack(const QString &archive, const QString &into)
{
    QProcess p;
    // -y answers yes to every prompt and -o names the output folder; only files directly inside
    // that folder are listed, so a nested folder from the archive would not appear.
    p.start(QStringLiteral("7za"), {"x", "-y", "-o" + into, archive});
    p.waitForFinished(60000);
    return QDir(into).entryList(QDir::Files);
}

struct Screen
{
    // windowTap goes through the window system, so the dialog must be exposed on screen before any
    // tap; otherwise the test fails here.
    Screen()
    {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            QTest::qFail("the screen was not exposed", __FILE__, __LINE__);
    }
    // Finds the child widget by its object name and taps it.
    void tap(const char *name) { windowTap(dialog.findChild<QWidget *>(QLatin1String(name))); }
    DatabaseDialog dialog;
};

struct Disk
{
    // Adds the disk without waiting; callers wait for USBCtl to report the mount point themselves.
    Disk() { ok = sim.add(new UsbDiskModel, {{"present", true}, {"name", "sdb1"}}); }
    SimThread sim;
    bool ok = false;
};

} // namespace

class tst_DatabaseDialog : public QObject
{
    Q_OBJECT

private slots:
    // The copy is taken with the connections open and a stale export of an
    // interrupted run is never taken for it.
    void exportIsAConsistentCopy()
    {
        TempRoot root;
        QVERIFY(storeChecks(25));
        // Stale export files in the working folder, as an interrupted run leaves them; the export
        // must remove them rather than ship them.
        QVERIFY(root.writeFile(QStringLiteral("dataexport.7z"), "stale archive"));
        QVERIFY(root.writeFile(QStringLiteral("dataexport.db3"), "stale copy"));
        Disk disk;
        QVERIFY(disk.ok);
        QTRY_COMPARE(USBCtl::Instance()->USBname(), QStringLiteral("/media/sdb1/"));
        Screen s;
        {
            ModalAnswers answers;
            s.tap("pushButton_export");
            QCOMPARE(answers.texts, QStringList {"保存成功"});
        }
        QVERIFY(!QFile::exists(QStringLiteral("dataexport.7z")));
        QVERIFY(!QFile::exists(QStringLiteral("dataexport.db3")));
        QTemporaryDir out;
        // Exactly one database file in the archive, whole per integrity_check and holding all 25
        // rows.
        QCOMPARE(unpack(root.path("/media/sdb1/dataexport.7z"), out.path()),
                 QStringList {"dataexport.db3"});
        const QString copy = out.filePath(QStringLiteral("dataexport.db3"));
        QCOMPARE(sqlite(copy, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        QCOMPARE(sqlite(copy, QStringLiteral("select count(*) from PanelChkResult")),
                 QStringLiteral("25"));
        // The program's own connection still works.
        QVERIFY(storeChecks(1, 25));
    }

    void existingArchiveOnTheDisk()
    {
        TempRoot root;
        QVERIFY(storeChecks(2));
        Disk disk;
        QVERIFY(disk.ok);
        QTRY_COMPARE(USBCtl::Instance()->USBname(), QStringLiteral("/media/sdb1/"));
        // An older export already on the disk brings up the replace question.
        QVERIFY(root.writeFile(QStringLiteral("/media/sdb1/dataexport.7z"), "older export"));
        Screen s;
        {
            // Answering with the second button must leave the older export untouched.
            ModalAnswers no(false);
            s.tap("pushButton_export");
            QCOMPARE(no.texts, QStringList {"文件已经存在，是否替换现有文件"});
        }
        QCOMPARE(root.readFile(QStringLiteral("/media/sdb1/dataexport.7z")),
                 QByteArray("older export"));
        {
            ModalAnswers yes(true);
            s.tap("pushButton_export");
            QCOMPARE(yes.texts, (QStringList {"文件已经存在，是否替换现有文件", "保存成功"}));
        }
        // The new archive begins with the 7z signature instead of the placeholder text.
        QVERIFY(root.readFile(QStringLiteral("/media/sdb1/dataexport.7z")).startsWith("7z"));
    }

    void exportFailures()
    {
        TempRoot root;
        {
            // The Screen is scoped so that the no-disk dialog is gone before the disk is mounted.
            Screen s;
            ModalAnswers answers;
            s.tap("pushButton_export");
            QCOMPARE(answers.texts, QStringList {"请插入U盘"});
        }
        Disk disk;
        QVERIFY(disk.ok);
        QTRY_COMPARE(USBCtl::Instance()->USBname(), QStringLiteral("/media/sdb1/"));
        // No database: nothing to pack, and a stale archive is not sent instead.
        QVERIFY(root.writeFile(QStringLiteral("dataexport.7z"), "stale archive"));
        Screen s;
        ModalAnswers answers;
        s.tap("pushButton_export");
        QCOMPARE(answers.texts, QStringList {"保存失败"});
        // A failed export puts no archive on the disk.
        QVERIFY(!QFile::exists(root.path("/media/sdb1/dataexport.7z")));
    }

    void deleteThenSyncAndReboot()
    {
        TempRoot root;
        QVERIFY(storeChecks(3));
        Screen s;
        {
            // The confirmation's lines are joined with "|" into one entry, hence contains rather
            // than equality.
            ModalAnswers no(false);
            s.tap("pushButton_delete");
            QCOMPARE(no.texts.size(), 1);
            QVERIFY(no.texts.first().contains(QStringLiteral("确定删除?删除后无法恢复!")));
            QVERIFY(no.texts.first().contains(QStringLiteral("设备将会重启")));
        }
        QVERIFY(QFile::exists(QStringLiteral("database.db3")));
        {
            ModalAnswers yes(true);
            s.tap("pushButton_delete");
            // Two boxes: the confirmation, then the result.
            QCOMPARE(yes.texts.size(), 2);
            QCOMPARE(yes.texts.last(), QStringLiteral("删除成功"));
        }
        QVERIFY(!QFile::exists(QStringLiteral("database.db3")));
        // Nothing opens, so nothing recreates, the file before the restart.
        QVERIFY(!storeChecks(1));
        QVERIFY(!QFile::exists(QStringLiteral("database.db3")));
        const QString journal = CommandRunner::journal().join('\n');
        // The sync must be recorded before the reboot, since the reboot is searched only after the
        // sync's position.
        const int sync = journal.indexOf(QStringLiteral(" sync"));
        QVERIFY2(sync >= 0 && journal.indexOf(QStringLiteral(" reboot"), sync) > sync,
                 qPrintable(journal));
        SqliteInterface::Instance()->refuseStore(false); // for the next test of this program
    }

    void deleteWithoutDatabaseRebootsNothing()
    {
        TempRoot root;
        Screen s;
        // With no database file the delete reports failure and must not restart the device.
        ModalAnswers yes(true);
        s.tap("pushButton_delete");
        QCOMPARE(yes.texts.last(), QStringLiteral("删除失败"));
        QVERIFY(!CommandRunner::journal().join('\n').contains(QStringLiteral(" reboot")));
        QVERIFY(storeChecks(1)); // the program goes on with its database
    }

    void backEmitsFinshBeforeClosing()
    {
        TempRoot root;
        Screen s;
        bool visibleAtSignal = false;
        // Records visibility at the moment of the signal, which must come while the dialog is
        // still shown; hiding is then awaited with QTRY_VERIFY.
        connect(&s.dialog, &DatabaseDialog::finsh, this,
                [&] { visibleAtSignal = s.dialog.isVisible(); });
        QSignalSpy finished(&s.dialog, &DatabaseDialog::finsh);
        s.tap("pushButton_back");
        QCOMPARE(finished.count(), 1);
        QVERIFY(visibleAtSignal);
        QTRY_VERIFY(!s.dialog.isVisible());
    }

    void captions_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("zh") << int(GlobalVariable::Chinese)
                            << QStringList {"返    回", "导    出", "删    除"};
        // Language code 2 gives the English captions.
        QTest::newRow("en") << 2 << QStringList {"Back", "Export", "Remove"};
    }
    void captions()
    {
        QFETCH(int, language);
        QFETCH(QStringList, captions);
        TempRoot root;
        LanguageScope scope(language);
        DatabaseDialog dialog;
        // Passes the dialog and a name built from the row's tag to the look check.
        VK7_LOOK(&dialog, QStringLiteral("database_") + QTest::currentDataTag());
        const char *names[] = {"pushButton_back", "pushButton_export", "pushButton_delete"};
        // Each button must sit at the same fixed position in either language.
        const QPoint places[] = {{89, 511}, {199, 251}, {419, 251}};
        for (int i = 0; i < 3; ++i) {
            auto *b = dialog.findChild<TVXPushButton *>(QLatin1String(names[i]));
            QCOMPARE(b->text(), captions.at(i));
            QCOMPARE(b->pos(), places[i]);
        }
    }
};

VK7_TEST(tst_DatabaseDialog)
#include "tst_databasedialog.moc"
