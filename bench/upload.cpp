// The device information screen's upload over many stored checks the cloud
// has already acknowledged: from the press to "上传成功", with the log archive
// answered by a server on a loopback broker. The same upload over an empty
// database is the reference; the stored checks' own share, the read of those
// not yet acknowledged, is timed on its own, since the difference of the two
// medians drowns in the archive's and the broker's noise. Memory is the
// resident peak added by the upload.
#include "goal.h"
#include "mosquittobroker.h"
#include "procstatus.h"
#include "temproot.h"
#include "windowtap.h"

#include "Client/cloudcommands.h"
#include "Client/cloudenvelope.h"
#include "Client/qmqttinstance.h"
#include "data/analyzeresult.h"
#include "data/bulkrecordreader.h"
#include "data/dbrecords.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "settings/devicesettingini.h"
#include "ui/update/deviceinfodialog.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/tvxpushbutton.h"

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

namespace {

// The startup wait in main requires the cloud link to report exactly this id, and the archive
// answer is published to it, so the two must agree.
const QString kClientId = QStringLiteral("orbexa_mqtt_VantorialK7_004512");

// Serialises a command word, then the field only when it is not null, using the cloud stream
// version; an empty but non-null field is still written.
QByteArray downward(const QString &word, const QString &field = QString())
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kCloudStreamVersion);
    out << word;
    if (!field.isNull())
        out << field;
    return bytes;
}

// Runs the sqlite3 shell on database.db3 in the current directory. It succeeds only if the process
// finishes within 300000 ms (five minutes) and exits with 0, so a timeout or a failed start
// returns false.
bool sqlite(const QString &sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("database.db3"), sql});
    return p.waitForFinished(300000) && p.exitCode() == 0;
}

// One check stored through the interface, then copied in the database to
// `total` rows with their own keys and times, every one marked sent.
bool storeSentChecks(int total)
{
    AnalyzeResult r;
    r.setPanelID(QStringLiteral("5"));
    r.panelLot = QStringLiteral("230001");
    r.panelIndex = 0;
    r.setDateTime(QDateTime(QDate(2019, 1, 1), QTime(8, 0)));
    r.patientName = QStringLiteral("Patient");
    r.patientId = QStringLiteral("ID");
    r.patientAge = 40;
    r.patientSex = QStringLiteral("M");
    r.summary = QStringLiteral("{\"lamp\":\"ok\",\"temp\":37.0}");
    // Fourteen result items, so every copied row carries the same item set as the one stored
    // through the interface.
    QVector<TestDB> items(14);
    for (int k = 0; k < items.size(); ++k) {
        items[k].name = QStringLiteral("ITEM%1").arg(k);
        items[k].unit = QStringLiteral("U/L");
        items[k].value = k * 1.5;
        items[k].refHigh = 40;
        items[k].rangeHigh = 1000;
    }
    r.setTestDB(items);
    if (!SqliteInterface::Instance()->insertChkResultData(&r, 1))
        return false;
    // The recursive table yields n from 1 up to the bound. Each row with panelindex 0 is copied
    // once per n, with n in the panelindex position, its time shifted by n × 1800 s, and n
    // appended to its name and id. Then every row is marked netupdate = 1, all inside one
    // transaction.
    const QString copy = QStringLiteral(
            "begin; insert into PanelChkResult select panelid, panellot, n, "
            "strftime('%Y-%m-%dT%H:%M:%S', chkdatetime, '+' || (n * 1800) || ' seconds'), "
            "versionsoft, errcode, name || ' ' || n, id || n, age, sex, division, office, "
            "sampletype, result, versionh747, versionfpga, patientupdate, identity, panelmark, "
            "grade, netupdate, test_User, curvestamp, summary, valid, bloodtype, "
            "lastcalibratetime, summary1 from PanelChkResult, (with recursive c(n) as (select 1 "
            "union all select n + 1 from c where n < %1) select n from c) where panelindex = 0; "
            "update PanelChkResult set netupdate = 1; commit;");
    // One row already exists, hence total − 1. For total 2000, n runs 1..1999, giving 2000 rows,
    // the last one 999.5 hours later. A bound of 0 still yields n = 1, because the first select is
    // unconditional.
    return sqlite(copy.arg(total - 1));
}

// Sorts its own copy and takes the element at size / 2, which is the upper middle for an even
// count. Three runs give index 1 and four give index 2. An empty vector has no such element.
double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// −1 marks a time that was never reached, and main treats a negative pressToSuccessMs as a failed
// upload.
struct Upload
{
    double pressToSuccessMs = -1;
    double answerToSuccessMs = -1;
    qint64 peakAddedKb = 0;
};

// Presses upload, answers the archive as the server does, and waits for the
// success box, which it closes with a tap.
Upload upload(MosquittoBroker &broker)
{
    Upload u;
    // A fresh screen for each upload, destroyed when this returns.
    DeviceInfoDialog screen;
    screen.show();
    if (!QTest::qWaitForWindowExposed(&screen))
        return u;
    QElapsedTimer clock;
    qint64 answered = -1;
    qint64 succeeded = -1;
    QString otherBox;
    // A QPointer, so a box that was closed and deleted no longer matches. A box that is still
    // closing is not tapped a second time.
    QPointer<QWidget> seen;
    QTimer poll;
    // Any box other than the busy overlay ends the upload: success or not.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        // Skips the busy overlay, and skips any box that has no button yet, until it has one to
        // tap.
        if (!w || w == seen || qobject_cast<PleaseWaitWidget *>(w))
            return;
        const auto buttons = w->findChildren<TVXPushButton *>();
        if (buttons.isEmpty())
            return;
        seen = w;
        QStringList texts;
        for (QLabel *l : w->findChildren<QLabel *>())
            texts << l->text();
        // Labels are joined without a separator for the match and with spaces for the warning
        // text.
        if (texts.join(QString()).contains(QStringLiteral("上传成功")))
            succeeded = clock.nsecsElapsed();
        else
            otherBox = texts.join(QLatin1Char(' ')).simplified();
        windowTap(buttons.first());
    });
    // Polled every millisecond, so the success time is late by at most about one tick plus
    // event-loop delay.
    poll.start(1);
    // Cleared before the press so that the wait below cannot match a record from an earlier
    // upload.
    broker.takeServerMessages();
    const qint64 rssBefore = statusKb("VmRSS:");
    clock.start();
    windowTap(screen.findChild<QWidget *>(QStringLiteral("pushButton_upload")));
    QByteArray record;
    // The predicate stores every message it sees in record and accepts the first whose word is the
    // upload command. After 60 s the upload is abandoned with its times left at −1.
    if (!broker.waitForServerMessage(
                [&](const QByteArray &m) {
                    record = m;
                    return CloudRecordReader(m).word() == CMD_FILE_UPLOAD_TO_SERVER;
                },
                nullptr, 60000))
        return u;
    CloudRecordReader reader(record);
    QString id, name;
    // The archive name read here is echoed back in the success answer, as the server does.
    reader.stream() >> id >> name;
    answered = clock.nsecsElapsed();
    broker.publish(kClientId, downward(CMD_FILE_UPLOAD_TO_SERVER_SUCCESS, name));
    // Waits up to 600000 ms (ten minutes). The upload fails when another box appeared or when
    // neither box came, and in the timeout case otherBox is empty in the warning.
    if (!QTest::qWaitFor([&] { return succeeded >= 0 || !otherBox.isEmpty(); }, 600000)
        || succeeded < 0) {
        qWarning() << "upload ended without success:" << otherBox;
        return u;
    }
    // Nanoseconds to milliseconds: for example, 1.5e9 ns becomes 1500 ms.
    u.pressToSuccessMs = succeeded / 1e6;
    u.answerToSuccessMs = (succeeded - answered) / 1e6;
    // The peak since the process started, so never below this upload's own.
    u.peakAddedKb = std::max<qint64>(0, statusKb("VmHWM:") - rssBefore);
    return u;
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen only when no platform was chosen, so a visible run is still possible.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    const int total = quick ? 2000 : 50000;
    QTextStream out(stdout);
    out.setCodec("UTF-8");

    TempRoot root;
    MosquittoBroker broker;
    if (!root.isValid() || !broker.start()) {
        out << "no root or no broker\n";
        return 1;
    }
    SqliteInterface *db = SqliteInterface::Instance();
    db->ensureSchema();
    Struct_Setting agreed;
    agreed.settingType = 1;
    agreed.settingValue = 1;
    db->InsertSettingInfo(agreed);
    root.writeFile(QStringLiteral("CfgSetting.ini"), "[optics]\ngain=3\n");

    DeviceSettingIni::Instance()->setDeviceID(QStringLiteral("K7SIM004512"));
    // Points the download server at the loopback broker's port.
    GlobalVariable::gs_downloadserver = QStringLiteral("127.0.0.1:%1").arg(broker.port());
    GlobalVariable::gs_nettype = 0;
    QMqttInstance::startInOwnThread();
    QMqttInstance *link = QMqttInstance::Instance();
    link->setMachineVersionSource([] {
        return QMqttInstance::MachineVersions {QStringLiteral("150"), QStringLiteral("0301")};
    });
    if (!QTest::qWaitFor([link] { return link->clientId() == kClientId; }, 10000)) {
        out << "the cloud link did not start\n";
        return 1;
    }
    // Connects only after the client id matches, then waits up to 20 s for the session.
    link->Slots_MQTT_Connect();
    if (!QTest::qWaitFor([link] { return link->isSessionUp(); }, 20000)) {
        out << "no session with the broker\n";
        return 1;
    }

    // The reference: the same upload with nothing stored (archive, broker,
    // boxes). Medians of several uploads, since 7za and the broker are noisy
    // on a shared machine.
    const int runs = quick ? 3 : 5;
    QVector<double> emptyMs, fullMs, answeredMs;
    qint64 emptyPeakKb = 0, fullPeakKb = 0;
    // The empty reference runs first, because storing the checks cannot be undone within this run.
    for (int i = 0; i < runs; ++i) {
        const Upload u = upload(broker);
        if (u.pressToSuccessMs < 0) {
            out << "the upload did not reach its success\n";
            return 1;
        }
        emptyMs << u.pressToSuccessMs;
        emptyPeakKb = std::max(emptyPeakKb, u.peakAddedKb);
    }
    QElapsedTimer filling;
    filling.start();
    // Fill time covers both the interface insert and the sqlite3 copy.
    if (!storeSentChecks(total)) {
        out << "could not store the checks\n";
        return 1;
    }
    const double fillS = filling.elapsed() / 1000.0;
    for (int i = 0; i < runs; ++i) {
        const Upload u = upload(broker);
        if (u.pressToSuccessMs < 0) {
            out << "the upload did not reach its success\n";
            return 1;
        }
        fullMs << u.pressToSuccessMs;
        answeredMs << u.answerToSuccessMs;
        fullPeakKb = std::max(fullPeakKb, u.peakAddedKb);
    }

    // The walk's own part: reading the records not yet acknowledged.
    QVector<double> readMs;
    int unsent = -1;
    // Each run resets the count, so the figure printed is the last run's. The walk counts one
    // record per dropFirst until the queue reports Done.
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer read;
        read.start();
        unsent = 0;
        using Unsent = BulkRecordReader::UnsentRecords;
        for (Unsent walk = Unsent::start(); walk.queue() != Unsent::Done; walk.dropFirst())
            ++unsent;
        readMs << read.nsecsElapsed() / 1e6;
    }

    const auto ms = [](double v) { return QString::number(v, 'f', 2); };
    // Sorts a copy and prints min, the element at size / 2 (the same index median uses) and max.
    const auto range = [&](QVector<double> v) {
        std::sort(v.begin(), v.end());
        return QStringLiteral("%1 / %2 / %3 ms")
                .arg(ms(v.first()), ms(v.at(v.size() / 2)), ms(v.last()));
    };
    // Median press-to-success in seconds, checked against a 0.1 s goal.
    const double pressS = median(fullMs) / 1000;
    out << "checks stored, all acknowledged: " << total << (quick ? " (quick)" : "")
        << "; stored in " << QString::number(fillS, 'f', 1) << " s; " << runs
        << " uploads each (min / median / max)\n";
    out << QStringLiteral("press to \"上传成功\", nothing stored: ") << range(emptyMs) << '\n';
    out << QStringLiteral("press to \"上传成功\", the checks stored: ") << range(fullMs)
        << "; of which archive answered to success " << range(answeredMs) << '\n';
    out << "the stored checks' share: reading those not yet acknowledged (" << unsent << " found) "
        << range(readMs) << "; the medians with and without them differ by "
        << QString::number(median(fullMs) - median(emptyMs), 'f', 1) << " ms\n";
    out << QStringLiteral("time to \"上传成功\" (median, archive and broker included): ")
        << QString::number(pressS, 'f', 3) << " s" << goal(pressS, 0.1, QStringLiteral(" s"))
        << '\n';
    // KB divided by 1024 gives MB, so 32768 KB prints as 32.0 MB, against a 64 MB goal.
    out << "peak memory added (largest): " << QString::number(fullPeakKb / 1024.0, 'f', 1) << " MB"
        << goal(fullPeakKb / 1024.0, 64, QStringLiteral(" MB")) << "; nothing stored "
        << QString::number(emptyPeakKb / 1024.0, 'f', 1) << " MB\n";
    // Reaching this point means every upload in both phases saw the success box.
    return 0;
}
