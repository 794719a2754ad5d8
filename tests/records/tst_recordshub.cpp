#include "languagescope.h"
#include "screenshot.h"
#include "simthread.h"
#include "temproot.h"
#include "testmain.h"
#include "usbdiskmodel.h"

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

const QString kDone = QStringLiteral("上传完成!");
const QString kTimeout = QStringLiteral("上传超时!");
// The content of an authentic failed-check marker.
const char kMarker[] = "vk7 failed-check marker";

class HubLinks : public UploadLinks
{
public:
    bool sendCableWhole() override
    {
        ++cableRuns;
        return cableOk;
    }
    bool lisConnected() const override { return lisUp; }
    void sendLisWhole() override { ++lisRuns; }
    bool cloudReady() const override { return true; }
    void sendCloud(const AnalyzeResult &r) override { sent("check " + r.patientName, r); }
    void sendCloudFailed(const AnalyzeResult &r) override
    {
        sent("failed " + (r.patientName.isEmpty() ? QStringLiteral("row") : r.patientName), r);
    }
    void sendCloudQC(const AnalyzeResult &r) override { sent("qc", r); }
    void sent(const QString &what, const AnalyzeResult &r)
    {
        cloud << what;
        discs << r.discType;
    }

    int cableRuns = 0;
    bool cableOk = true;
    bool lisUp = true;
    int lisRuns = 0;
    QStringList cloud;
    QStringList discs;
};

struct Hub
{
    Hub()
        : dialog(nullptr, &links)
    {
        dialog.setMessageBox([this](const QString &text, int) {
            boxes << text;
            return 1;
        });
        dialog.setScreenOpener([this](const QString &which) { opened << which; });
    }
    HubLinks links;
    ResultDialog dialog;
    QStringList boxes;
    QStringList opened;
};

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
    void init() { GlobalVariable::gs_nettype = 0; }

    void failedCheckSearchNeedsTheMarker_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("disk");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<bool>("offered");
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
            hubs.first()->close(); // disposed of when it closes
            QTRY_VERIFY(window.findChildren<ResultDialog *>().isEmpty());
        }
        delete GlobalVariable::gs_watcher;
        GlobalVariable::gs_watcher = nullptr;
    }

    void cableUploadReportsItsOutcome()
    {
        TempRoot root;
        Hub hub;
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
        hub.dialog.uploadTcp();
        QCOMPARE(hub.boxes, QStringList {QStringLiteral("未连接至目标网络!")});
        hub.links.lisUp = true;
        hub.boxes.clear();
        hub.dialog.uploadTcp();
        QVERIFY(hub.dialog.busy());
        emit hub.links.lisEnd();
        emit hub.links.lisEnd();
        emit hub.links.lisTimeout();
        QCOMPARE(hub.boxes, QStringList {kDone});
        QVERIFY(!hub.dialog.busy());

        hub.boxes.clear();
        hub.dialog.uploadTcp();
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
        QCOMPARE(hub.links.cloud, QStringList {"failed held"}); // newest first
        emit hub.links.cloudConfirmed(QStringLiteral("not-in-flight"));
        QCOMPARE(hub.links.cloud.size(), 1);
        emit hub.links.cloudConfirmed(hub.links.discs.last());
        emit hub.links.cloudConfirmed(hub.links.discs.last());
        QCOMPARE(hub.links.cloud, (QStringList {"failed held", "check done", "failed row"}));
        emit hub.links.cloudConfirmed(hub.links.discs.last());
        QCOMPARE(hub.boxes.count(kDone), 1);
        QVERIFY(!hub.dialog.cloudUploading());
        QVERIFY(!hub.dialog.busy());
        emit hub.links.cloudConfirmed(hub.links.discs.last());
        QCOMPARE(hub.boxes.count(kDone), 1);
    }

    void cloudTimeoutEndsTheUpload()
    {
        TempRoot root;
        AnalyzeResult done = check(1, "done");
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&done, 1));
        Hub hub;
        hub.dialog.uploadToServer();
        QCOMPARE(hub.links.cloud, QStringList {"check done"});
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
