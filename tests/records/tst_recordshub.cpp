/*
 * Tests the records hub dialog, which opens the query screens and uploads stored records by cable,
 * over the LIS link or to the cloud. HubLinks stands in for the upload channels: it counts calls,
 * records what went to the cloud and exposes signals the tests emit by hand. Hub builds a dialog
 * on those links and replaces its message box and screen opener with recorders, so each test reads
 * the boxes shown and the screens asked for. The cloud tests fill the database first, start the
 * upload, and then feed one confirmation per record in flight.
 */
#include "languagescope.h"
#include "screenshot.h"
#include "simthread.h"
#include "temproot.h"
#include "testmain.h"
#include "usbdiskmodel.h"

#include "Client/qmqttinstance.h"
#include "data/bulkrecordreader.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "device/qdevicewatcher.h"
#include "device/usbctl.h"
#include "mainwindow.h"
#include "ui/records/resultdialog.h"
#include "ui/records/uploadselectdialog.h"
#include "widgets/tvxpushbutton.h"

#include <QCryptographicHash>

namespace {

// Texts of the final boxes the hub is expected to show when an upload completes or times out.
const QString kDone = QStringLiteral("上传完成!");
const QString kTimeout = QStringLiteral("上传超时!");
// The content of an authentic failed-check marker.
const char kMarker[] = "vk7 failed-check marker";

// Fake upload channels. Each cable or LIS send only counts the call. Each cloud send appends a
// label and the record's disc type, and samples how many records the hub holds.
class HubLinks : public UploadLinks
{
public:
    bool sendCableWhole() override
    {
        // The cable call counts the run and reports whatever cableOk says at that moment. The
        // cable test flips it between two uploads.
        ++cableRuns;
        return cableOk;
    }
    bool lisConnected() const override { return lisUp; }
    void sendLisWhole() override { ++lisRuns; }
    bool cloudReady() const override { return true; }
    void sendCloud(const AnalyzeResult &r) override { sent("check " + r.patientName, r); }
    void sendCloudFailed(const AnalyzeResult &r) override
    {
        // A failed check with no patient name is labelled "failed row", so the test can tell it
        // from named ones.
        sent("failed " + (r.patientName.isEmpty() ? QStringLiteral("row") : r.patientName), r);
    }
    void sendCloudQC(const AnalyzeResult &r) override { sent("qc", r); }
    // discs keeps the disc type of every record sent. The tests emit that type back as the cloud's
    // confirmation of the record in flight.
    void sent(const QString &what, const AnalyzeResult &r)
    {
        cloud << what;
        discs << r.discType;
        // hub is null until Hub's constructor sets it. Without the check, a send before then would
        // dereference null.
        if (hub)
            held = std::max(held, hub->recordsHeld());
    }

    int cableRuns = 0;
    bool cableOk = true;
    bool lisUp = true;
    int lisRuns = 0;
    QStringList cloud;
    QStringList discs;
    ResultDialog *hub = nullptr;
    // Keeps the maximum, so the page test can check the peak over the whole upload rather than
    // only the last send.
    int held = 0; // records the hub held at the most while it sent
};

struct Hub
{
    // links is declared before dialog, so it is fully built when the dialog receives its address.
    // It is also destroyed only after the dialog.
    Hub()
        : dialog(nullptr, &links)
    {
        // Every box is recorded and answered with 1, which the upload tests treat as consent to go
        // on.
        dialog.setMessageBox([this](const QString &text, int) {
            boxes << text;
            return 1;
        });
        dialog.setScreenOpener([this](const QString &which) { opened << which; });
        links.hub = &dialog;
    }
    HubLinks links;
    ResultDialog dialog;
    QStringList boxes;
    QStringList opened;
};

// Builds a stored check whose time is 9:n on the same day, so a larger n is a newer record. For
// example, n = 3 gives 09:03.
AnalyzeResult check(int n, const QString &name)
{
    AnalyzeResult r;
    r.setPanelID(QStringLiteral("1"));
    r.panelLot = QStringLiteral("L");
    r.panelIndex = n;
    r.setDateTime(QDateTime(QDate(2026, 3, 2), QTime(9, n)));
    r.patientName = name;
    QVector<TestDB> items(1);
    items[0].name = QStringLiteral("ALT");
    r.setTestDB(items);
    return r;
}

} // namespace

class tst_RecordsHub : public QObject
{
    Q_OBJECT

private slots:
    // Resets the network type before every test, so a value set by one test cannot steer the next.
    void init() { GlobalVariable::gs_nettype = 0; }

    void failedCheckSearchNeedsTheMarker_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("disk");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<bool>("offered");
        // Only Chinese with a disk carrying the right marker offers the failed-check search. The
        // wrong language, the wrong content, no file or no disk each hide it.
        QTest::newRow("zh, right") << 1 << true << kMarker << true;
        QTest::newRow("en, right") << 2 << true << kMarker << false;
        QTest::newRow("zh, wrong") << 1 << true << "another" << false;
        QTest::newRow("zh, no file") << 1 << true << "" << false;
        QTest::newRow("zh, no disk") << 1 << false << kMarker << false;
    }
    void failedCheckSearchNeedsTheMarker()
    {
        QFETCH(int, language);
        QFETCH(bool, disk);
        QFETCH(QString, marker);
        TempRoot root;
        SimThread sim;
        QJsonObject files;
        // An empty marker leaves the disk with no geterr.user file at all, rather than an empty
        // one.
        if (!marker.isEmpty())
            files.insert("geterr.user", marker);
        QVERIFY(sim.add(new UsbDiskModel, {{"present", disk}, {"files", files}}));
        if (disk)
            QTRY_VERIFY(!USBCtl::Instance()->USBname().isEmpty());
        LanguageScope scope(language);
        Hub hub;
        hub.dialog.show();
        QTEST(hub.dialog.button("pushButton_Err")->isVisible(), "offered");
        QTEST(ResultDialog::errorQueryOffered(), "offered");
        hub.dialog.button("pushButton_Patient")->click();
        hub.dialog.button("pushButton_QualityControl")->click();
        // The patient and QC buttons open their screens through the recorder whether or not the
        // search is offered.
        QCOMPARE(hub.opened, (QStringList {"query1", "qc"}));
        if (!disk)
            grabPicture(&hub.dialog, QStringLiteral("recordshub-%1").arg(language));
        else if (language == 1 && hub.dialog.button("pushButton_Err")->isVisible())
            grabPicture(&hub.dialog, "recordshub-1-service");
    }

    void recordsTileOpensTheHub()
    {
        TempRoot root;
        {
            MainWindow window;
            window.show();
            window.findChild<TVXPushButton *>("pushButton_Report")->click();
            const auto hubs = window.findChildren<ResultDialog *>();
            QCOMPARE(hubs.size(), 1);
            QVERIFY(hubs.first()->isVisible());
            // Closing the hub disposes of it. The retry waits for that to happen rather than
            // expecting it at once.
            hubs.first()->close(); // disposed of when it closes
            QTRY_VERIFY(window.findChildren<ResultDialog *>().isEmpty());
        }
        // The main window leaves a global watcher behind. It is deleted and nulled so later tests
        // start without it.
        delete GlobalVariable::gs_watcher;
        GlobalVariable::gs_watcher = nullptr;
    }

    void cableUploadReportsItsOutcome()
    {
        TempRoot root;
        Hub hub;
        // The first upload succeeds and the second fails after cableOk is cleared. Each shows one
        // box, and the hub is idle after both.
        hub.dialog.uploadCOM();
        hub.links.cableOk = false;
        hub.dialog.uploadCOM();
        QCOMPARE(hub.links.cableRuns, 2);
        QCOMPARE(hub.boxes, (QStringList {kDone, QStringLiteral("数据线端口写入失败!")}));
        QVERIFY(!hub.dialog.busy());
    }

    // Exactly one final box, whatever the link says afterwards.
    void lisUploadEndsOnce()
    {
        TempRoot root;
        Hub hub;
        hub.links.lisUp = false;
        // With no LIS connection the hub only shows a box. lisRuns ends at 2 after three uploads,
        // so this call never sends.
        hub.dialog.uploadTcp();
        QCOMPARE(hub.boxes, QStringList {QStringLiteral("未连接至目标网络!")});
        hub.links.lisUp = true;
        hub.boxes.clear();
        hub.dialog.uploadTcp();
        QVERIFY(hub.dialog.busy());
        // The duplicate end and the later time-out come after the upload has finished. They must
        // add no second box.
        emit hub.links.lisEnd();
        emit hub.links.lisEnd();
        emit hub.links.lisTimeout();
        QCOMPARE(hub.boxes, QStringList {kDone});
        QVERIFY(!hub.dialog.busy());

        hub.boxes.clear();
        hub.dialog.uploadTcp();
        // The opposite order: the time-out ends the upload, and the late end changes nothing.
        emit hub.links.lisTimeout();
        emit hub.links.lisEnd();
        QCOMPARE(hub.boxes, QStringList {kTimeout});
        QCOMPARE(hub.links.lisRuns, 2);
    }

    // The walk sends what the cloud lacks, one record at a time, advanced only
    // by the confirmation of the record in flight.
    void cloudWalk()
    {
        TempRoot root;
        SqliteInterface *db = SqliteInterface::Instance();
        // The checks are stored with states 1, 3 and 2, and the fourth goes in as failed-check
        // data. The test expects the state-3 record never to be sent.
        AnalyzeResult done = check(1, "done");
        QVERIFY(db->insertChkResultData(&done, 1));
        AnalyzeResult cancelled = check(2, "cancelled");
        QVERIFY(db->insertChkResultData(&cancelled, 3));
        AnalyzeResult held = check(3, "held");
        QVERIFY(db->insertChkResultData(&held, 2));
        AnalyzeResult failed = check(4, "fault");
        failed.panelErrcode = 0x20;
        QVERIFY(db->insertChkErrData(&failed));
        Hub hub;
        hub.dialog.uploadToServer(); // consent given by the box
        QVERIFY(hub.dialog.cloudUploading());
        // The first record sent is the state-2 check, sent as a failed one under its name "held".
        QCOMPARE(hub.links.cloud, QStringList {"failed held"}); // newest first
        // A confirmation for a disc type not in flight must not advance the walk.
        emit hub.links.cloudConfirmed(QStringLiteral("not-in-flight"));
        QCOMPARE(hub.links.cloud.size(), 1);
        // Each emit confirms the record then in flight, because discs.last() changes after each
        // send. These two emits send the next two records.
        emit hub.links.cloudConfirmed(hub.links.discs.last());
        emit hub.links.cloudConfirmed(hub.links.discs.last());
        QCOMPARE(hub.links.cloud, (QStringList {"failed held", "check done", "failed row"}));
        emit hub.links.cloudConfirmed(hub.links.discs.last());
        QCOMPARE(hub.boxes.count(kDone), 1);
        QVERIFY(!hub.dialog.cloudUploading());
        QVERIFY(!hub.dialog.busy());
        // A confirmation after the walk has finished must not show a second completion box.
        emit hub.links.cloudConfirmed(hub.links.discs.last());
        QCOMPARE(hub.boxes.count(kDone), 1);
    }

    // The cloud upload sends every unsent record once, in its order (checks
    // newest first, failed checks newest first, QC runs by disc type), reading
    // them a page at a time: the hub never holds more than a page. A check
    // stored while it sends is not one of them, nor is one the cloud
    // acknowledged meanwhile.
    void cloudUploadGoesAPageAtATime_data()
    {
        QTest::addColumn<int>("count"); // of each kind
        // The counts test the page boundary: none, one, exactly a page, one past it, and two and a
        // half pages.
        const int page = BulkRecordReader::UnsentRecords::kPage;
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("a page") << page;
        QTest::newRow("a page and one") << page + 1;
        QTest::newRow("two and a half pages") << page * 5 / 2;
    }
    void cloudUploadGoesAPageAtATime()
    {
        QFETCH(int, count);
        const int page = BulkRecordReader::UnsentRecords::kPage;
        TempRoot root;
        SqliteInterface *db = SqliteInterface::Instance();
        const QDateTime at(QDate(2026, 3, 2), QTime(9, 0));
        // Each numbered record gets its own lot, index and minute, so record n is n minutes after
        // 9:00.
        const auto numbered = [&](int n) {
            AnalyzeResult r = check(0, QStringLiteral("C%1").arg(n));
            r.panelLot = QStringLiteral("L%1").arg(n);
            r.panelIndex = n;
            r.setDateTime(at.addSecs(60 * n));
            return r;
        };
        // Each sent record as its kind and number, in the order expected.
        QStringList checks, failed, qc;
        for (int n = 0; n < count; ++n) {
            AnalyzeResult r = numbered(n);
            QVERIFY(db->insertChkResultData(&r, 1));
            // Prepending builds the expected newest-first order: after n = 0, 1, 2 the list reads
            // check 2, check 1, check 0.
            checks.prepend(QStringLiteral("check %1").arg(n));
            r.panelErrcode = 0x20;
            QVERIFY(db->insertChkErrData(&r));
            failed.prepend(QStringLiteral("failed %1").arg(n));
            // The two QC rows of one run share a disc type, so each run is expected to be sent
            // once as "qc n".
            QVector<QualityControlResult> rows(2);
            for (QualityControlResult &row : rows) {
                row.name = QStringLiteral("ALT");
                row.lot = QStringLiteral("Q1");
                row.analyzeDate = at.date();
                row.analyzeTime = at.time().addSecs(n);
                row.discType
                        = QStringLiteral("004512-7-150-0301-5-Q1-%1").arg(n, 4, 10, QChar('0'));
            }
            AnalyzeResult run;
            run.setQualityControlDB(rows);
            QVERIFY(db->createQualityControlData(&run));
            qc << QStringLiteral("qc %1").arg(n);
        }
        Hub hub;
        hub.dialog.uploadToServer(); // consent given by the box
        // The loop emits at most 3 × count + 1 confirmations, one for each record of the three
        // kinds plus one, and stops as soon as the completion box appears.
        for (int n = 0; !hub.boxes.contains(kDone) && n <= 3 * count; ++n) {
            // Halfway through, a newer check is stored. It must not join the upload that is
            // already running.
            if (n == count / 2) {
                AnalyzeResult later = numbered(3 * count + 1);
                QVERIFY(db->insertChkResultData(&later, 1));
                // The oldest check, on a page not read yet, confirmed by
                // another upload: not sent again.
                if (count > page) {
                    const AnalyzeResult oldest = numbered(0);
                    // Marks the oldest check as acknowledged, keyed by its cloud time and lot. Its
                    // entry is dropped from the expected list.
                    db->updateChkResultState(int(QMqttInstance::cloudSeconds(oldest.getDateTime())),
                                             1, oldest.panelLot, 0);
                    checks.removeLast();
                }
            }
            emit hub.links.cloudConfirmed(hub.links.discs.last());
        }
        QStringList sent;
        // Rebuilds each send as its kind (the first word of the label) and the index read back
        // from its disc type, for example "check 4".
        for (int i = 0; i < hub.links.cloud.size(); ++i)
            sent << QStringLiteral("%1 %2").arg(
                    hub.links.cloud.at(i).section(QLatin1Char(' '), 0, 0),
                    QString::number(
                            BulkRecordReader::readDiscType(hub.links.discs.at(i)).index.toInt()));
        QCOMPARE(sent, checks + failed + qc);
        QCOMPARE(hub.boxes.count(kDone), 1);
        // recordsHeld was sampled at each send, so the maximum shows that the hub never held more
        // than one page.
        QVERIFY2(hub.links.held <= page, qPrintable(QStringLiteral("held %1").arg(hub.links.held)));
        QVERIFY(!hub.dialog.cloudUploading());
    }

    void cloudTimeoutEndsTheUpload()
    {
        TempRoot root;
        AnalyzeResult done = check(1, "done");
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&done, 1));
        Hub hub;
        hub.dialog.uploadToServer();
        QCOMPARE(hub.links.cloud, QStringList {"check done"});
        // Waits up to a minute for a second box, since nothing confirms the record in flight. The
        // boxes are the consent and then the time-out.
        QTRY_COMPARE_WITH_TIMEOUT(hub.boxes.size(), 2, 60000); // consent, then the time-out
        QCOMPARE(hub.boxes.last(), kTimeout);
        QVERIFY(!hub.dialog.cloudUploading());
        // A late confirmation no longer moves anything.
        emit hub.links.cloudConfirmed(QString());
        QCOMPARE(hub.boxes.size(), 2);
    }
};

VK7_TEST(tst_RecordsHub)
#include "tst_recordshub.moc"
