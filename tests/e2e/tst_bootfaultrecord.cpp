/*
 * Checks that a start-up failing its LED check records the loaded FPGA version. The scenario
 * weakens one gain reading and sets FPGA version {2, 31}. The program declines the fault and runs
 * on to its main window. The test then reads MachineErr from the program's database through a
 * separate connection.
 */
#include "bootfixture.h"
#include "testmain.h"

#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlQuery>

// The machine-fault record of a start-up: what it says about the hardware.
class tst_BootFaultRecord : public QObject
{
    Q_OBJECT

private slots:
    void faultRecordHoldsTheLoadedFpgaVersion()
    {
        // A weak infrared LED fails the LED check, after the FPGA is loaded.
        QJsonObject scenario = passingScenario();
        QJsonObject fpga = scenario.value(QStringLiteral("fpga")).toObject();
        QJsonArray gain = fpga.value(QStringLiteral("gain")).toArray();
        // 20 becomes 5, and the self-check reports it as fault "0108".
        gain[10] = 5;
        fpga.insert(QStringLiteral("gain"), gain);
        // Expected back as the string "0231".
        fpga.insert(QStringLiteral("version"), QJsonArray {2, 31});
        scenario.insert(QStringLiteral("fpga"), fpga);

        BootFixture boot(scenario);
        QVERIFY2(boot.sim->isReady(), qPrintable(boot.sim->error()));
        QProcess *app = boot.start({QStringLiteral("VK7_AUTOANSWER=decline")});
        QVERIFY2(boot.waitForLine(app, QStringLiteral("self-check fault box: \"0108\"")),
                 qPrintable(boot.output(app).right(3000)));
        QVERIFY2(boot.waitForLine(app, QStringLiteral("main window shown")),
                 qPrintable(boot.output(app).right(3000)));
        app->terminate();
        QVERIFY(app->waitForFinished(20000));

        QStringList versions;
        {
            // A named connection leaves the default one untouched; the inner block ends db and q
            // before removeDatabase, which must not run while they exist.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                        QStringLiteral("faultrecord"));
            db.setDatabaseName(boot.root.appDir() + QStringLiteral("/database.db3"));
            QVERIFY(db.open());
            QSqlQuery q(QStringLiteral("select errcode, versionfpga from MachineErr"), db);
            while (q.next()) {
                QCOMPARE(q.value(0).toInt(), 0x108);
                versions << q.value(1).toString();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("faultrecord"));
        // Needs exactly one row: the loop checks only rows that exist, so an empty table fails
        // only here.
        QCOMPARE(versions, QStringList {QStringLiteral("0231")});
    }
};

VK7_TEST(tst_BootFaultRecord)
#include "tst_bootfaultrecord.moc"
