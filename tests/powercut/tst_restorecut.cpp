/*
 * Fills all five result tables with a row, sets a few settings and leaves files that a restore
 * removes, then starts a child that runs a remote factory restore and stalls in the clear-step
 * hook after a chosen table. Once the child is killed there, the test counts rows on its own
 * SQLite connection and expects every count unchanged, with the restore mark present. It then
 * plays the next start by reloading the settings and calling finishInterrupted, which must empty
 * the tables, remove the files, reset the time state and the restore time, and drop the mark.
 */
#include "childcut.h"
#include "data/factoryrestore.h"
#include "data/sqliteinterface.h"
#include "platform/platformroot.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <cstdio>

// A factory restore killed between the statements that clear the result
// tables (a power cut): the tables are all as they were, and the next start
// does the whole restore.
namespace {

// rowCounts reads the tables in this order, so its list lines up with these names.
const char *const kTables[] = {"ProjectNameId", "QualityControlResult", "PanelChkResult",
                               "PanelChkResult_Fac", "PanelChkErr"};

// The child: a restore that stops for good after clearing `table`.
int restoreCutAfter(const QStringList &args)
{
    QString error;
    if (args.isEmpty() || !Platform::initRoot(&error) || !QDir::setCurrent(Platform::appDir()))
        return 3;
    const QString cutAfter = args.first();
    // The hook runs for each table the restore clears; only the chosen one stalls, so every table
    // before it is already cleared when the kill lands.
    SqliteInterface::setClearStepHook([cutAfter](const QString &table) {
        if (table != cutAfter)
            return;
        std::printf("cut\n");
        // Flushing before the sleep lets "cut" reach the parent through the pipe while the child
        // still hangs here.
        std::fflush(stdout);
        QThread::sleep(3600); // killed here
    });
    // In a cut run this never returns, so "done" shows that the chosen table was never reached.
    FactoryRestore::run(FactoryRestore::Remote);
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}

const int kChildRegistered = TestRegistry::addChild("restoreCutAfter", restoreCutAfter);

// Rows per table, read on a connection of the test's own.
QList<int> rowCounts()
{
    QList<int> counts;
    {
        // A named connection of its own, removed below once the block has closed so that no
        // QSqlDatabase object still refers to it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("restorecut"));
        db.setDatabaseName(QDir::current().filePath(QStringLiteral("database.db3")));
        // When the file does not open, the list stays empty and never equals a filled count.
        if (db.open()) {
            for (const char *table : kTables) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
                // -1 marks a count that failed, so a missing table differs from an empty one.
                counts << (q.next() ? q.value(0).toInt() : -1);
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("restorecut"));
    return counts;
}

} // namespace

class tst_RestoreCut : public QObject
{
    Q_OBJECT

private slots:
    void cutRestoreIsFinishedAtTheNextStart_data()
    {
        QTest::addColumn<QString>("cutAfter");
        QTest::newRow("after the first table") << "ProjectNameId";
        QTest::newRow("after the check results") << "PanelChkResult";
    }
    void cutRestoreIsFinishedAtTheNextStart()
    {
        Q_UNUSED(kChildRegistered);
        QFETCH(QString, cutAfter);
        TempRoot root;
        QVERIFY(root.isValid());
        // The schema must exist before the inserts below can find their tables.
        QVERIFY(SqliteInterface::Instance()->ensureSchema());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                        QStringLiteral("restorecut-fill"));
            db.setDatabaseName(QDir::current().filePath(QStringLiteral("database.db3")));
            QVERIFY(db.open());
            QSqlQuery q(db);
            for (const char *sql :
                 {"insert or ignore into ProjectNameId(id, ProjectName) values (1, 'Test')",
                  "insert into QualityControlResult(name) values ('ALT')",
                  "insert into PanelChkResult(panelid, name) values (5, 'Li Si')",
                  "insert into PanelChkResult_Fac(panelid) values (5)",
                  "insert into PanelChkErr(panelid, panellot, panelindex, chkdatetime) "
                  "values (5, 'L1', 1, '2026-01-01 08:00:00')"})
                QVERIFY2(q.exec(QLatin1String(sql)), qPrintable(q.lastError().text()));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("restorecut-fill"));
        const QList<int> filled = rowCounts(); // the catalogue's project names among them
        // Each table must hold a row, or an unchanged count after the cut could not tell a cleared
        // table from an untouched one.
        QVERIFY(!filled.contains(0) && !filled.contains(-1));
        DeviceSettingIni *settings = DeviceSettingIni::Instance();
        settings->reloadIni();
        settings->setTimeState(0);
        // A known value that finishing the restore has to replace.
        settings->setLastrestoretime(1700000000u);
        QVERIFY(root.writeFile(QStringLiteral("office.json"), "[\"Ward 3\"]"));
        QVERIFY(root.writeFile(QStringLiteral("Log/2026-01-01_log.html"), "a day"));
        QVERIFY(root.writeFile(QStringLiteral("msgbakup.mark"), "3"));

        QVERIFY(killChildAtCut("restoreCutAfter", cutAfter)); // between two steps

        // Nothing half done: every table as it was, and the mark says the
        // restore is owed.
        QCOMPARE(rowCounts(), filled);
        QVERIFY(QFile::exists(QLatin1String(FactoryRestore::markName())));

        // The next start.
        settings->reloadIni();
        QVERIFY(FactoryRestore::finishInterrupted());
        // Five zeros, one for each entry of kTables.
        QCOMPARE(rowCounts(), (QList<int> {0, 0, 0, 0, 0}));
        QVERIFY(!QFile::exists(QStringLiteral("office.json")));
        QVERIFY(!QFile::exists(QStringLiteral("Log/2026-01-01_log.html")));
        QVERIFY(!QFile::exists(QStringLiteral("msgbakup.mark")));
        QCOMPARE(settings->getTimeState(), 1);
        QVERIFY(settings->getLastrestoretime() != 1700000000u);
        QVERIFY(!QFile::exists(QLatin1String(FactoryRestore::markName())));
        // With the mark gone, a second call finds no restore owed.
        QVERIFY(!FactoryRestore::finishInterrupted());
    }
};

VK7_TEST(tst_RestoreCut)
#include "tst_restorecut.moc"
