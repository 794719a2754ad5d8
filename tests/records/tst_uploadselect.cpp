/*
 * Drives UploadSelectDialog through its three upload paths: cable (uploadCOM), LIS (uploadTcp) and
 * cloud (uploadToServer). A StandInLinks object records what is sent, and the test emits the
 * peers' answers on it. Chooser builds each dialog over records made by stored, shows it and
 * replaces its message boxes with a lambda that logs every text. The tests can then check both
 * what went out and what the operator was told. The LIS and cloud paths send one record and wait;
 * lisRight, lisError and cloudConfirmed move them on, or the dialog's timeout ends them.
 */
#include "languagescope.h"
#include "recordsfixture.h"
#include "screenshot.h"
#include "temproot.h"
#include "testmain.h"

#include "data/dbrecords.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "ui/records/uploadselectdialog.h"
#include "widgets/tvxpushbutton.h"

using namespace RecordsFixture;

namespace {

const QString kDone = QStringLiteral("上传完成!");
const QString kTimeout = QStringLiteral("上传超时!");
const QString kConsent
        = QStringLiteral("未同意《隐私政策》无法将检测结果上传至服务器，是否同意《隐私政策》？");

// Links that record what is sent; the test answers for the peers.
class StandInLinks : public UploadLinks
{
public:
    // Logs every record handed over, then reports failure when failCable is set, so one test can
    // check both what was sent and the box that follows.
    bool writeCable(const AnalyzeResult &r) override
    {
        cable << r.discType;
        return !failCable;
    }
    // lisUp and cloudUp decide what the dialog is told about each connection; the peers' answers
    // come from the test emitting lisRight, lisError and cloudConfirmed on this object.
    bool lisConnected() const override { return lisUp; }
    void sendLis(const AnalyzeResult &r) override { lis << r.discType; }
    // Each resend is logged as "again" instead of a record name, so the list length counts the
    // first send plus every resend.
    void resendLis() override { lis << QStringLiteral("again"); }
    bool cloudReady() const override { return cloudUp; }
    void sendCloud(const AnalyzeResult &r) override { cloud << r.discType; }

    QStringList cable, lis, cloud;
    bool failCable = false;
    bool lisUp = true;
    bool cloudUp = true;
};

// valid and netupdate decide what the dialog sends: in these tests valid 0 and 1 go out, 2 and 3
// do not, and on the cloud path netupdate 1 is skipped as well.
AnalyzeResult stored(const QString &disc, int valid, int netupdate = 0)
{
    AnalyzeResult r = check(1, disc);
    r.valid = valid;
    r.netupdate = netupdate;
    return r;
}

struct Chooser
{
    explicit Chooser(const QVector<AnalyzeResult> &records, int consentAnswer = 1)
        : dialog(records, nullptr, &links)
    {
        // Every text is logged; boxes of type 2 get consentAnswer (1 agrees, 2 declines) and every
        // other box gets 1.
        dialog.setMessageBox([this, consentAnswer](const QString &text, int type) {
            boxes << text;
            return type == 2 ? consentAnswer : 1;
        });
        dialog.show();
    }
    // Declared before dialog, so it is built before the dialog receives its address and destroyed
    // after it.
    StandInLinks links;
    UploadSelectDialog dialog;
    QStringList boxes;
};

} // namespace

class tst_UploadSelect : public QObject
{
    Q_OBJECT

private slots:
    // cloudWithoutNetwork sets this global, so each test starts again from nettype 0.
    void init() { GlobalVariable::gs_nettype = 0; }

    void cableSendsCompletedChecks()
    {
        // A (valid 1) and C (valid 0) are expected on the cable, B and D skipped, then one done
        // box, and the dialog closes.
        Chooser c({stored("A", 1), stored("B", 2), stored("C", 0), stored("D", 3)});
        c.dialog.uploadCOM();
        QCOMPARE(c.links.cable, (QStringList {"A", "C"}));
        QCOMPARE(c.boxes, QStringList {kDone});
        QVERIFY(!c.dialog.isVisible());
        QVERIFY(!c.dialog.busy());

        Chooser failed({stored("A", 1)});
        failed.links.failCable = true;
        failed.dialog.uploadCOM();
        // A failed cable write gives exactly one box, and it is not the done text.
        QCOMPARE(failed.boxes.size(), 1);
        QVERIFY(failed.boxes.first() != kDone);
    }

    void lisSendsOneAtATime()
    {
        Chooser c({stored("A", 1), stored("B", 2), stored("C", 0)});
        emit c.links.lisRight(); // idle: nothing happens
        // Only the first eligible record goes out; the back button stays hidden while the dialog
        // waits for the answer.
        c.dialog.uploadTcp();
        QCOMPARE(c.links.lis, QStringList {"A"});
        QVERIFY(!c.dialog.button("pushButton_back")->isVisible());
        QVERIFY(c.dialog.busy());
        // The acknowledgement moves past B (valid 2) to C.
        emit c.links.lisRight();
        QCOMPARE(c.links.lis, (QStringList {"A", "C"}));
        QVERIFY(c.boxes.isEmpty());
        emit c.links.lisRight();
        emit c.links.lisRight(); // after the end: ignored
        QCOMPARE(c.boxes, QStringList {kDone});
        QVERIFY(!c.dialog.isVisible());
    }

    void lisNotConnectedOrNothingToSend()
    {
        Chooser off({stored("A", 1)});
        off.links.lisUp = false;
        off.dialog.uploadTcp();
        QCOMPARE(off.boxes, QStringList {QStringLiteral("未连接至目标网络！")});
        QVERIFY(off.links.lis.isEmpty());
        // Without a LIS connection nothing is sent and the dialog stays open for another choice.
        QVERIFY(off.dialog.isVisible());

        // With no eligible record the dialog reports done at once without sending.
        Chooser none({stored("A", 2), stored("B", 3)});
        none.dialog.uploadTcp();
        QVERIFY(none.links.lis.isEmpty());
        QCOMPARE(none.boxes, QStringList {kDone});
    }

    // A refused record goes again, as the message it was, at most three
    // times; then the upload fails.
    void lisRefusalsEndInFailure()
    {
        Chooser c({stored("A", 1), stored("B", 1)});
        c.dialog.uploadTcp();
        // Rounds n = 2, 3, 4: each refusal brings one resend, which is not immediate and is waited
        // for up to 20 s, so after the third round the log holds A and three "again" entries.
        for (int n = 2; n <= 4; ++n) {
            emit c.links.lisError();
            emit c.links.lisError(); // a second answer to the same message counts once
            QVERIFY(QTest::qWaitFor([&] { return c.links.lis.size() == n; }, 20000));
            QCOMPARE(c.links.lis.last(), QStringLiteral("again"));
        }
        // The fourth refusal fails the upload; the 50 ms wait checks that no further resend
        // follows.
        emit c.links.lisError();
        QCOMPARE(c.boxes, QStringList {QStringLiteral("上传失败!")});
        QTest::qWait(50);
        QCOMPARE(c.links.lis.size(), 4);
        QVERIFY(!c.dialog.isVisible());
    }

    void lisSilenceTimesOut()
    {
        Chooser c({stored("A", 1), stored("B", 1)});
        c.dialog.uploadTcp();
        // A gets no answer: the timeout box must appear within 60 s, and B is never sent.
        QVERIFY(QTest::qWaitFor([&] { return !c.boxes.isEmpty(); }, 60000));
        QCOMPARE(c.boxes, QStringList {kTimeout});
        emit c.links.lisRight(); // too late
        QCOMPARE(c.links.lis, QStringList {"A"});
        QCOMPARE(c.boxes.size(), 1);
        QVERIFY(!c.dialog.isVisible());
        QVERIFY(!c.dialog.busy());
    }

    // The consent is asked until agreed, then stored.
    void cloudConsentAskedOnce()
    {
        // The three dialogs share one TempRoot, so the consent stored by the second through
        // SqliteInterface is seen by the third.
        TempRoot root;
        Chooser declined({stored("A", 1)}, 2);
        declined.dialog.uploadToServer();
        QCOMPARE(declined.boxes, QStringList {kConsent});
        QVERIFY(declined.links.cloud.isEmpty());

        Chooser agreed({stored("A", 1)});
        agreed.dialog.uploadToServer();
        QCOMPARE(agreed.boxes, QStringList {kConsent});
        QCOMPARE(agreed.links.cloud, QStringList {"A"});
        // Setting type 1 holds the consent; after agreeing its value is 1.
        Struct_Setting s;
        s.settingType = 1;
        QVERIFY(SqliteInterface::Instance()->GetSettingInfo(s));
        QCOMPARE(s.settingValue, 1);

        Chooser again({stored("B", 1)});
        again.dialog.uploadToServer();
        QCOMPARE(again.links.cloud, QStringList {"B"});
        QVERIFY(again.boxes.isEmpty());
    }

    // Sent records advance only on the confirmation naming the record in flight.
    void cloudSkipsAndConfirms()
    {
        TempRoot root;
        // A fresh TempRoot asks the consent again and the stub agrees, which is why that box is
        // removed before checking; B is skipped for netupdate 1 and C for valid 2, so D follows A.
        Chooser c({stored("A", 1), stored("B", 1, 1), stored("C", 2), stored("D", 0, 2)});
        emit c.links.cloudConfirmed("A"); // idle: nothing happens
        QCOMPARE(c.dialog.records().size(), 4);
        c.dialog.uploadToServer();
        c.boxes.removeAll(kConsent);
        QCOMPARE(c.links.cloud, QStringList {"A"});
        // A confirmation naming a record that is not in flight is ignored.
        emit c.links.cloudConfirmed("D");
        QCOMPARE(c.links.cloud, QStringList {"A"});
        emit c.links.cloudConfirmed("A");
        QCOMPARE(c.links.cloud, (QStringList {"A", "D"}));
        QVERIFY(c.boxes.isEmpty());
        emit c.links.cloudConfirmed("D");
        QCOMPARE(c.boxes, QStringList {kDone});

        // With nothing eligible there is no send and done follows at once.
        Chooser skipped({stored("A", 2)});
        skipped.dialog.uploadToServer();
        skipped.boxes.removeAll(kConsent);
        QVERIFY(skipped.links.cloud.isEmpty());
        QCOMPARE(skipped.boxes, QStringList {kDone});
    }

    void cloudWithoutNetwork()
    {
        TempRoot root;
        // nettype 0 with the cloud not ready, and nettype 2 even with cloudReady true, both end in
        // the network-configuration box with nothing sent and the dialog still open.
        for (int net : {0, 2}) {
            GlobalVariable::gs_nettype = net;
            Chooser c({stored("A", 1)});
            c.links.cloudUp = net != 0;
            c.dialog.uploadToServer();
            c.boxes.removeAll(kConsent);
            QCOMPARE(c.boxes, QStringList {QStringLiteral("请到通信界面配置网络连接")});
            QVERIFY(c.links.cloud.isEmpty());
            QVERIFY(c.dialog.isVisible());
        }
    }

    void pictures_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("zh") << 1;
        QTest::newRow("en") << 2;
    }
    void pictures()
    {
        QFETCH(int, language);
        // LanguageScope sets the language for this row only, and the picture is taken under a
        // per-language name.
        LanguageScope scope(language);
        StandInLinks links;
        UploadSelectDialog dialog({stored("A", 1)}, nullptr, &links);
        QImage picture;
        VK7_LOOK(&dialog, QStringLiteral("uploadselect_%1").arg(language == 1 ? "zh" : "en"),
                 &picture);
        // All four buttons must be visible on the idle dialog.
        for (const char *name :
             {"pushButton_COM", "pushButton_Net", "pushButton_TcpUpload", "pushButton_back"})
            QVERIFY(dialog.button(name)->isVisible());
    }
};

VK7_TEST(tst_UploadSelect)
#include "tst_uploadselect.moc"
