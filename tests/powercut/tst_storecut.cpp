#include "childcut.h"
#include "data/analyzeresult.h"
#include "data/dbrecords.h"
#include "data/sqliteinterface.h"
#include "platform/platformroot.h"
#include "powercutimage.h"
#include "temproot.h"
#include "testmain.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

// A record the database reported stored has been shown, printed and sent
// on: a power cut the moment after must not take it back. The child stores
// under the sync recorder, which keeps what the disk holds as of each sync;
// the database of that image must hold every record the child was told was
// stored.
namespace {

const QDateTime kStoredAt(QDate(2026, 3, 1), QTime(8, 0, 0));
const int kStoredRecords = 3;

bool storeOne(const QString &what, int i)
{
    SqliteInterface *db = SqliteInterface::Instance();
    if (what == QLatin1String("check") || what == QLatin1String("patient")) {
        AnalyzeResult r;
        r.setPanelID(QStringLiteral("20"));
        r.panelLot = QStringLiteral("230651");
        r.panelIndex = i;
        r.setDateTime(kStoredAt.addSecs(i));
        TestDB item;
        item.name = QStringLiteral("ALT");
        item.value = 10 + i;
        r.testDB = {item};
        if (!db->insertChkResultData(&r, 1))
            return false;
        if (what == QLatin1String("check"))
            return true;
        // The PC link's edit of the patient, which it acknowledges once saved;
        // its time is the cloud's, eight hours behind.
        const int sent = int(r.getDateTime().toSecsSinceEpoch() - 8 * 3600);
        return db->updatePatientData(QStringLiteral("Li Si"), QStringLiteral("P%1").arg(i),
                                     QStringLiteral("41"), QStringLiteral("F"), QString(),
                                     QString(), sent);
    }
    if (what == QLatin1String("qc")) {
        AnalyzeResult r;
        QualityControlResult e;
        e.lot = QStringLiteral("qc-1");
        e.name = QStringLiteral("ALT");
        e.result = 10 + i;
        e.analyzeDate = kStoredAt.date();
        e.analyzeTime = kStoredAt.time().addSecs(i);
        e.discType = QStringLiteral("A1B2C3-7-1-2-03-230651-%1").arg(i);
        r.qualityControlDB = {e};
        return db->createQualityControlData(&r);
    }
    return db->insertMachineErrData(ErrData {0x101 + i, QStringLiteral("lamp")});
}

// The child: stores kStoredRecords records of one kind, saying "stored" after each
// the database confirmed, with the syncs recorded into the image.
int storeRecorded(const QStringList &args)
{
    QString error;
    if (args.size() < 2 || !Platform::initRoot(&error) || !QDir::setCurrent(Platform::appDir()))
        return 3;
    qputenv("VK7_SYNC_RECORD", QFile::encodeName(args.at(1) + QStringLiteral("/record.txt")));
    qputenv("VK7_SYNC_IMAGE", QFile::encodeName(args.at(1)));
    for (int i = 0; i < kStoredRecords; ++i) {
        if (!storeOne(args.at(0), i))
            return 1;
        std::printf("stored %d\n", i);
        std::fflush(stdout);
    }
    return 0;
}

const int kStoreChildRegistered = TestRegistry::addChild("storeRecorded", storeRecorded);

int imageRows(const QString &file, const QString &table, QString *fault)
{
    int rows = -1;
    const QString name = QStringLiteral("storecut-image");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (!db.open()) {
            *fault = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next()
                || q.value(0).toString() != QLatin1String("ok"))
                *fault = QStringLiteral("integrity: ") + q.value(0).toString();
            else if (q.exec(QStringLiteral("select count(*) from ") + table) && q.next())
                rows = q.value(0).toInt();
            else
                *fault = q.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

} // namespace

class tst_StoreCut : public QObject
{
    Q_OBJECT

private slots:
    void storedRecordsOutliveAPowerCut_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("table"); // and the condition its stored rows meet
        QTest::newRow("check result") << "check"
                                      << "PanelChkResult";
        QTest::newRow("QC result") << "qc"
                                   << "QualityControlResult";
        QTest::newRow("instrument fault") << "fault"
                                          << "MachineErr";
        QTest::newRow("patient edited from the PC") << "patient"
                                                    << "PanelChkResult where name = 'Li Si'";
    }
    void storedRecordsOutliveAPowerCut()
    {
        Q_UNUSED(kStoreChildRegistered);
        QFETCH(QString, what);
        QFETCH(QString, table);
        TempRoot root;
        QVERIFY(root.isValid());
        const QString image = root.path(QStringLiteral("/tmp/powercut-image"));
        const PowerCutImage before(root.appDir());

        QByteArray out;
        QCOMPARE(runChildRecorded("storeRecorded", {what, image}, &out), 0);
        QCOMPARE(out.count("stored"), kStoredRecords);

        const QString cut = root.path(QStringLiteral("/tmp/after-the-cut"));
        QVERIFY(before.lay(image, cut));
        QString fault;
        QCOMPARE(imageRows(cut + QStringLiteral("/database.db3"), table, &fault), kStoredRecords);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

VK7_TEST(tst_StoreCut)
#include "tst_storecut.moc"
