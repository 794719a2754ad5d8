#include "launcherrig.h"
#include "removallog.h"
#include "temproot.h"
#include "testmain.h"

#include "data/passwordhash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

// The recovery shell's links can send any file to the cloud: before they
// come up, the launcher leaves no earlier version's password readable in
// the database or in a copy a task left beside it.
namespace {

const QByteArray kPassword = "731942";
const char kConnection[] = "tst_launcherpasswords";

// Runs a statement on the database at path through a connection of its own;
// the text of column 0 of its first row, or a null string.
QString onDatabase(const QString &path, const QString &statement, const QVariantList &values = {})
{
    QString first;
    {
        QSqlDatabase db
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kConnection));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(statement);
            for (const QVariant &v : values)
                q.addBindValue(v);
            if (q.exec() && q.next())
                first = q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(kConnection));
    return first;
}

} // namespace

class tst_LauncherPasswords : public QObject
{
    Q_OBJECT

private slots:
    void earlierPasswordsGoBeforeTheLinks()
    {
        TempRoot root;
        QVERIFY(root.isValid());
        const QDir dir(root.appDir());
        const QString database = dir.filePath(QStringLiteral("database.db3"));
        onDatabase(database,
                   QStringLiteral("CREATE TABLE Table_User(id integer primary key "
                                  "AUTOINCREMENT,name varchar(100),password varchar(100),"
                                  "authority int,createTime dateTime,modifyTime dateTime)"));
        onDatabase(database,
                   QStringLiteral("INSERT INTO Table_User (name,password,authority) VALUES "
                                  "('admin', ?, 0)"),
                   {QString::fromLatin1(kPassword.toBase64())});
        const QByteArray held = root.readFile(QStringLiteral("database.db3"));
        QVERIFY(held.contains(kPassword.toBase64()));
        // What tasks leave beside it, each holding the copy (as an archive
        // stored uncompressed, or cut half way, does), and what stays: update
        // packages that wait, and the program a restore put in place.
        const struct
        {
            const char *name;
            bool stays;
        } leftovers[] = {
                {"databasetmp.db3", false}, // an interrupted log backup's copy
                {"260314093000.7z", false}, // and its archive, named after its time
                {"260314093000.7z.tmp", false}, // 7za's, adding to that archive
                {"dataexport.db3", false}, // an interrupted export's copy
                {"dataexport.7z", false}, // and its archive
                {"database_vk.db3", false}, // a USB disk's results, read
                {"report.tmp", false}, // any other archiver's temporary
                {"dataexport.7z.tmp1", false},
                {".Setting.ini.received.4242-1", false}, // a cut durable write's
                {".update-staging/database.db3", false}, // an install cut short
                {".update-staging-list/version.xml", false},
                {".logupload/msgbakup.log", false}, // a log upload cut short
                {"ORBEXA_VK7_ZH_5.0.9.0_0123456789ABCDEF0123456789ABCDEF.7z", true},
                {"VantorialK7_arm_zh.7z", true},
                {"VantorialK7_arm.7z", true}, // the recovery menu's download
                {"Vantorial_747.7z", true},
        };
        for (const auto &file : leftovers)
            QVERIFY(root.writeFile(QLatin1String(file.name),
                                   file.stays ? QByteArray("update package") : held));

        // No copy of the program: straight to the recovery shell.
        const TollwickRun run = runTollwick(root);
        QVERIFY2(run.outcome == TollwickRun::RecoveryShell, run.log.constData());
        const int shell = run.log.indexOf("recovery shell:");
        const int stored = run.log.indexOf("1 passwords stored salted");
        QVERIFY2(stored >= 0 && stored < shell, run.log.constData());
        QVERIFY(!root.readFile(QStringLiteral("database.db3")).contains(kPassword.toBase64()));
        for (const auto &file : leftovers) {
            // A file of a staging folder goes with its folder.
            const QByteArray top = QByteArray(file.name).split('/').first();
            QVERIFY2(QFileInfo::exists(dir.filePath(QLatin1String(top))) == file.stays, file.name);
            const int removed = removalLine(run.log, top);
            QVERIFY2(file.stays || (removed >= 0 && removed < shell),
                     qPrintable(QLatin1String(file.name) + QLatin1Char('\n')
                                + QString::fromUtf8(run.log)));
        }
        const QString salted = onDatabase(
                database, QStringLiteral("SELECT password FROM Table_User WHERE name = 'admin'"));
        QVERIFY(PasswordHash::verify(salted, QString::fromLatin1(kPassword)));
    }
};

VK7_TEST(tst_LauncherPasswords)
#include "tst_launcherpasswords.moc"
