/*
 * Tests that a first start of DeviceSettingIni, with no Setting.ini, takes its device ID from the
 * database's MachineID table. The ID reaches it through the source installed by
 * SqliteInterface::provideMachineIdToSettings and is written into Setting.ini under [device]. An
 * empty table gives "unset".
 */
#include "data/sqliteinterface.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "testmain.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
// Writes the table through its own named connection. The inner scope destroys the database and
// query handles before removeDatabase, which Qt requires before the connection is removed. An
// empty id leaves the table without rows.
void createMachineIdTable(const QString &id)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "tst_machineid");
        db.setDatabaseName("./database.db3");
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("CREATE TABLE MachineID (id TEXT)"));
        if (!id.isEmpty()) {
            q.prepare("INSERT INTO MachineID VALUES (?)");
            q.addBindValue(id);
            QVERIFY(q.exec());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("tst_machineid");
}
} // namespace

// The settings store lives below the database; the program hands it the
// database's machine id for the first start.
class tst_SettingsMachineId : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SqliteInterface::provideMachineIdToSettings(); }
    // Clearing the source keeps later tests from reaching into the database for the machine ID.
    void cleanupTestCase() { DeviceSettingIni::setMachineIdSource(nullptr); }

    void firstStartTakesTheMachineIdFromTheDatabase_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("row") << "VK7-2041-0007"
                             << "VK7-2041-0007";
        QTest::newRow("empty table") << ""
                                     << "unset";
    }
    void firstStartTakesTheMachineIdFromTheDatabase()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        TempRoot root;
        createMachineIdTable(stored);
        DeviceSettingIni s;
        QCOMPARE(s.getDeviceID(), expected);
        QVERIFY(root.readFile("Setting.ini")
                        .contains("[device]\ndeviceID=" + expected.toUtf8() + "\n"));
    }
};

VK7_TEST(tst_SettingsMachineId)
#include "tst_settingsmachineid.moc"
