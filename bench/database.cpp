// The records list and a patient look-up over many stored checks, and the
// time to store one check; the same queries in the sqlite3 shell for the ratio.
// The records screen is timed as the operator meets it: from the tap on the
// query form's Query to the list's first page painted. Its upload's peak
// memory is measured in a child process of its own, over a tenth of the
// checks and over all of them; so is the records hub's cloud upload's, over
// all of them, none of which the cloud has acknowledged.
#include "goal.h"
#include "procstatus.h"
#include "windowtap.h"

#include "data/analyzeresult.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "platform/platformroot.h"
#include "ui/records/querydialog.h"
#include "ui/records/resultdialog.h"
#include "ui/records/resulttabledialog.h"
#include "ui/records/uploadselectdialog.h"
#include "widgets/tvxpushbutton.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const QDateTime kStart(QDate(2019, 1, 1), QTime(8, 0));
constexpr int kPage = 20;

AnalyzeResult makeCheck(int i)
{
    AnalyzeResult r;
    r.setPanelID(QString::number(i % 29));
    r.panelLot = QString::number(230000 + i / 1000);
    r.panelIndex = i % 1000;
    r.setDateTime(kStart.addSecs(qint64(i) * 1800));
    r.patientName = QStringLiteral("Patient %1").arg(i);
    r.patientId = QStringLiteral("ID%1").arg(i);
    r.patientAge = 20 + i % 60;
    r.patientSex = i % 2 ? QStringLiteral("M") : QStringLiteral("F");
    r.hardware1Version = QStringLiteral("0105");
    r.hardware2Version = QStringLiteral("0301");
    r.summary = QStringLiteral("{\"lamp\":\"ok\",\"temp\":37.0}");
    QVector<TestDB> items(14);
    for (int k = 0; k < items.size(); ++k) {
        items[k].name = QStringLiteral("ITEM%1").arg(k);
        items[k].unit = QStringLiteral("U/L");
        items[k].value = k * 1.5 + i % 7;
        items[k].refHigh = 40;
        items[k].rangeHigh = 1000;
    }
    r.setTestDB(items);
    return r;
}

// Fills the table fast: one transaction in the row layout the interface writes.
void fill(int from, int to)
{
    {
        QSqlDatabase db
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(QStringLiteral("./database.db3"));
        db.open();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("insert into PanelChkResult values(?,?,?,?,'7',0,?,?,?,?,'','',"
                                 "'',?,?,?,0,'','',0,0,'',0,?,1,'wholeblood',0,'')"));
        for (int i = from; i < to; ++i) {
            const AnalyzeResult r = makeCheck(i);
            for (const QVariant &v :
                 QVariantList {r.panelID.toInt(), r.panelLot, r.panelIndex,
                               r.getDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")),
                               r.patientName, r.patientId, r.patientAge, r.patientSex,
                               TestDB::toBlob(r.testDB), r.hardware1Version, r.hardware2Version,
                               r.summary})
                q.addBindValue(v);
            q.exec();
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
}

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

template<typename F>
double timeMs(int runs, F f)
{
    QVector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        t.append(timer.nsecsElapsed() / 1e6);
    }
    return median(t);
}

int readAll(QSqlQuery q)
{
    int n = 0;
    while (q.next()) {
        q.value(13);
        ++n;
    }
    return n;
}

// The statement's time in the sqlite3 shell in milliseconds; -1 without a
// shell. One session times itself (".timer on"), so its start-up is not in the
// figure; each timed line runs the statement many times, since the shell
// prints whole milliseconds. The first line warms the cache, as our own
// connection is warm after its first call.
double shellMs(const QString &sql, int runs)
{
    const int repeats = 200;
    QByteArray line;
    for (int i = 0; i < repeats; ++i)
        line += sql.toUtf8() + ' ';
    QByteArray script(".output /dev/null\n.timer on\n");
    for (int i = 0; i <= runs; ++i)
        script += line + '\n';
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("database.db3")});
    if (!p.waitForStarted(10000))
        return -1;
    p.write(script);
    p.closeWriteChannel();
    if (!p.waitForFinished(300000) || p.exitCode() != 0)
        return -1;
    static const QRegularExpression runTime(QStringLiteral("Run Time: real ([0-9.]+)"));
    QVector<double> t;
    auto it = runTime.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext())
        t.append(it.next().captured(1).toDouble() * 1000 / repeats);
    if (t.size() != runs + 1)
        return -1;
    t.removeFirst();
    return median(t);
}

// A LIS that takes every message at once.
class AcceptingLis : public UploadLinks
{
public:
    bool lisConnected() const override { return true; }
    void sendLis(const AnalyzeResult &) override
    {
        ++sent;
        QMetaObject::invokeMethod(this, "lisRight", Qt::QueuedConnection);
    }
    int sent = 0;
};

// The child: the list over the first `count` checks, then its LIS upload;
// prints the records sent and the resident peak the upload added.
int uploadChild(int count, QTextStream &out)
{
    QString error;
    if (!Platform::initRoot(&error)) {
        out << "no root: " << error << '\n';
        return 1;
    }
    QDir::setCurrent(Platform::appDir());
    ResultTableDialog list(DbCondition().window(QStringLiteral("chkdatetime"), kStart,
                                                kStart.addSecs(qint64(count) * 1800)),
                           1);
    list.setMessageBox([](const QString &, int) { return 1; });
    list.querysearchResult();
    AcceptingLis lis;
    const qint64 before = statusKb("VmRSS:");
    QEventLoop loop;
    QString box;
    {
        std::unique_ptr<UploadSelectDialog> chooser(list.uploadChooser(&lis));
        chooser->setMessageBox([&](const QString &text, int) {
            box = text;
            loop.quit();
            return 1;
        });
        chooser->uploadTcp();
        if (box.isEmpty())
            loop.exec();
    }
    out << lis.sent << ' ' << std::max<qint64>(0, statusKb("VmHWM:") - before) << ' '
        << (box == QStringLiteral("上传完成!") ? "done" : "unfinished") << '\n';
    return 0;
}

// A cloud that confirms every record at once.
class ConfirmingCloud : public UploadLinks
{
public:
    bool cloudReady() const override { return true; }
    void sendCloud(const AnalyzeResult &r) override { confirm(r); }
    void sendCloudFailed(const AnalyzeResult &r) override { confirm(r); }
    void sendCloudQC(const AnalyzeResult &r) override { confirm(r); }
    void confirm(const AnalyzeResult &r)
    {
        ++sent;
        QMetaObject::invokeMethod(
                this, [this, disc = r.discType] { emit cloudConfirmed(disc); },
                Qt::QueuedConnection);
    }
    int sent = 0;
};

// The child: the records hub's cloud upload of every unacknowledged record;
// prints what the upload printed for the list's.
int hubChild(QTextStream &out)
{
    QString error;
    if (!Platform::initRoot(&error)) {
        out << "no root: " << error << '\n';
        return 1;
    }
    QDir::setCurrent(Platform::appDir());
    GlobalVariable::gs_nettype = 0;
    ConfirmingCloud cloud;
    ResultDialog hub(nullptr, &cloud);
    QEventLoop loop;
    QString box;
    hub.setMessageBox([&](const QString &text, int type) {
        if (type == 1) { // not the consent question
            box = text;
            loop.quit();
        }
        return 1;
    });
    // The program's connection is open long before an upload, as the list's
    // is once it has read its first page.
    Struct_Setting consent;
    consent.settingType = 1;
    SqliteInterface::Instance()->GetSettingInfo(consent);
    const qint64 before = statusKb("VmRSS:");
    hub.uploadToServer();
    if (box.isEmpty())
        loop.exec();
    out << cloud.sent << ' ' << std::max<qint64>(0, statusKb("VmHWM:") - before) << ' '
        << (box == QStringLiteral("上传完成!") ? "done" : "unfinished") << '\n';
    return 0;
}

struct UploadPeak
{
    int sent = -1;
    double addedMb = -1;
};

// count < 0: the records hub's cloud upload.
UploadPeak uploadPeak(const QString &root, int count)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VK7_ROOT"), root);
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(),
            count < 0 ? QStringList {QStringLiteral("--hub-child")}
                      : QStringList {QStringLiteral("--upload-child"), QString::number(count)});
    UploadPeak u;
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return u;
    const QStringList fields = QString::fromUtf8(p.readAllStandardOutput()).split(' ');
    if (fields.value(2).trimmed() != QLatin1String("done"))
        return u;
    u.sent = fields.value(0).toInt();
    u.addedMb = fields.value(1).toLongLong() / 1024.0;
    return u;
}

// Watches for the first paint of a result list's page; once that paint pass
// is over, calls painted with the list.
class PagePainted : public QObject
{
public:
    explicit PagePainted(std::function<void(ResultTableDialog *)> painted)
        : m_painted(std::move(painted))
    { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_seen || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto *list = qobject_cast<ResultTableDialog *>(static_cast<QWidget *>(watched)->window());
        if (!list || watched != list->table()->viewport())
            return false;
        m_seen = true;
        // Queued: runs after the whole window's paint pass.
        QMetaObject::invokeMethod(
                this, [this, list] { m_painted(list); }, Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void(ResultTableDialog *)> m_painted;
    bool m_seen = false;
};

struct ScreenQuery
{
    double ms = -1;
    int rows = 0;
};

// The query form with its dates (and a record number) filled in, Query tapped
// through the window system; the list that opens is closed once its first
// page has been painted.
ScreenQuery pressQuery(const QDate &from, const QDate &to, const QString &id)
{
    ScreenQuery result;
    queryDialog form(1);
    form.field<TVXPushButton>("pushButton_timestart")
            ->setText(from.toString(queryDialog::dateFormat()));
    form.field<TVXPushButton>("pushButton_timeend")
            ->setText(to.toString(queryDialog::dateFormat()));
    form.field<QLineEdit>("lineEdit_id")->setText(id);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return result;
    QElapsedTimer clock;
    PagePainted watch([&](ResultTableDialog *list) {
        result.ms = clock.nsecsElapsed() / 1e6;
        result.rows = list->records().size();
        list->done(0);
    });
    qApp->installEventFilter(&watch);
    // A list that never paints (a box instead, or no page) must not hold the run.
    QTimer giveUp;
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    giveUp.start(60000);
    clock.start();
    windowTap(form.field<QWidget>("pushButton_Query"));
    QTest::qWaitFor([&] { return result.ms >= 0; }, 60000);
    qApp->removeEventFilter(&watch);
    return result;
}

const char kColumns[] = "panelid,panellot,panelindex,chkdatetime,versionsoft,errcode,name,id,age,"
                        "sex,division,office,sampletype,result,versionh747,versionfpga,"
                        "patientupdate,identity,panelmark,grade,netupdate,curvestamp,summary,"
                        "valid,bloodtype,lastcalibratetime,summary1";

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    const int total = quick ? 2000 : 50000;
    const int stored = quick ? 5 : 20;
    const int runs = quick ? 5 : 21;
    QTextStream out(stdout);
    const int child = app.arguments().indexOf(QStringLiteral("--upload-child"));
    if (child > 0)
        return uploadChild(app.arguments().value(child + 1).toInt(), out);
    if (app.arguments().contains(QStringLiteral("--hub-child")))
        return hubChild(out);

    QTemporaryDir dir;
    qputenv("VK7_ROOT", dir.path().toUtf8());
    QString error;
    if (!Platform::initRoot(&error)) {
        out << "no root: " << error << '\n';
        return 1;
    }
    QDir().mkpath(Platform::appDir() + QStringLiteral("/pinyin"));
    QDir::setCurrent(Platform::appDir());
    // The query form's name field reads its pinyin dictionary; without one it
    // stops on a box.
    {
        QFile ziku(QStringLiteral("pinyin/ziku"));
        if (!ziku.open(QIODevice::WriteOnly) || ziku.write("li\xe6\x9d\x8e\r\n") <= 0) {
            out << "cannot write the pinyin dictionary\n";
            return 1;
        }
    }

    SqliteInterface *db = SqliteInterface::Instance();
    db->ensureSchema();

    // Storing a check the way the result screen does: row, blob and sync.
    const double storeMs = timeMs(1,
                                  [&] {
                                      for (int i = 0; i < stored; ++i) {
                                          AnalyzeResult r = makeCheck(i);
                                          db->insertChkResultData(&r, 1);
                                      }
                                  })
            / stored;
    // The hub's upload over the few checks stored so far: its reference.
    const UploadPeak hubFew = uploadPeak(dir.path(), -1);
    fill(stored, total);

    const QDateTime from = kStart.addYears(-1);
    const QDateTime to = kStart.addYears(10);
    const DbCondition window = DbCondition().window(QStringLiteral("chkdatetime"), from, to);
    const QString patient = QStringLiteral("ID%1").arg(total / 2);
    int pageRows = 0;
    int patientRows = 0;
    const double pageMs = timeMs(
            runs, [&] { pageRows = readAll(db->queryPatientData_new(window, false, kPage)); });
    const double patientMs = timeMs(runs, [&] {
        patientRows = readAll(db->queryPatientData_new(
                DbCondition().equal(QStringLiteral("id"), patient), false));
    });

    // The screen: Query tapped on the form, to the list's first page painted.
    int screenPageRows = 0;
    int screenRows = 0;
    bool screenFailed = false;
    const auto screen = [&](const QString &id, int *rows) {
        const ScreenQuery q = pressQuery(from.date(), to.date(), id);
        screenFailed = screenFailed || q.ms < 0;
        *rows = q.rows;
        return q.ms;
    };
    QVector<double> screenPage, screenPatient;
    for (int i = 0; i < runs; ++i) {
        screenPage << screen(QString(), &screenPageRows);
        screenPatient << screen(patient, &screenRows);
    }
    if (screenFailed) {
        out << "the records screen did not paint a page after Query\n";
        return 1;
    }
    const double screenPageMs = median(screenPage);
    const double screenPatientMs = median(screenPatient);

    const QString fmt = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
    const double shellPage = shellMs(
            QStringLiteral("select %1 from PanelChkResult where chkdatetime >= '%2' and "
                           "chkdatetime < '%3' order by chkdatetime desc limit %4 offset 0;")
                    .arg(QLatin1String(kColumns), from.toString(fmt), to.toString(fmt))
                    .arg(kPage),
            runs);
    const double shellPatient = shellMs(
            QStringLiteral(
                    "select %1 from PanelChkResult where id = '%2' order by chkdatetime desc;")
                    .arg(QLatin1String(kColumns), patient),
            runs);

    const UploadPeak tenth = uploadPeak(dir.path(), total / 10);
    const UploadPeak all = uploadPeak(dir.path(), total);
    const UploadPeak hub = uploadPeak(dir.path(), -1);

    auto ratio = [](double ours, double shell) {
        return shell > 0 ? QString::number(ours / shell, 'f', 2) : QStringLiteral("n/a");
    };
    out << "checks stored: " << total << (quick ? " (quick)" : "") << '\n';
    out << "store one check (row, blob, sync): " << QString::number(storeMs, 'f', 2) << " ms"
        << goal(storeMs, 1, QStringLiteral(" ms")) << '\n';
    out << "records list first page (" << pageRows << " rows): " << QString::number(pageMs, 'f', 2)
        << " ms" << goal(pageMs, 5, QStringLiteral(" ms")) << "; sqlite3 shell "
        << QString::number(shellPage, 'f', 2) << " ms; ratio " << ratio(pageMs, shellPage)
        << " (goal <= 1.5)\n";
    out << "patient look-up (" << patientRows << " rows): " << QString::number(patientMs, 'f', 2)
        << " ms" << goal(patientMs, 5, QStringLiteral(" ms")) << "; sqlite3 shell "
        << QString::number(shellPatient, 'f', 2) << " ms; ratio " << ratio(patientMs, shellPatient)
        << " (goal <= 1.5)\n";
    out << "records screen, Query tapped to first page painted (" << screenPageRows
        << " rows read): " << QString::number(screenPageMs, 'f', 2) << " ms"
        << goal(screenPageMs, 3, QStringLiteral(" ms"))
        << "; ratio to the page's query in the sqlite3 shell " << ratio(screenPageMs, shellPage)
        << '\n';
    out << "records screen, patient look-up tapped to painted (" << screenRows
        << " rows): " << QString::number(screenPatientMs, 'f', 2)
        << " ms; ratio to the look-up in the sqlite3 shell " << ratio(screenPatientMs, shellPatient)
        << '\n';
    const auto mb = [](double v) { return QString::number(v, 'f', 1); };
    out << "records list upload (LIS), peak memory added: " << total / 10 << " checks "
        << mb(tenth.addedMb) << " MB (" << tenth.sent << " sent); " << total << " checks "
        << mb(all.addedMb) << " MB (" << all.sent << " sent); ratio "
        << ratio(all.addedMb, tenth.addedMb) << "; for " << total
        << goal(all.addedMb, 8, QStringLiteral(" MB")) << '\n';
    out << "records hub cloud upload, peak memory added: " << hubFew.sent << " unsent checks "
        << mb(hubFew.addedMb) << " MB; " << total << " unsent checks " << mb(hub.addedMb) << " MB ("
        << hub.sent << " sent); ratio " << ratio(hub.addedMb, hubFew.addedMb) << "; for " << total
        << (hub.addedMb < 0 ? QStringLiteral(" (goal <= 8 MB, not measured)")
                            : goal(hub.addedMb, 8, QStringLiteral(" MB")))
        << '\n';
    return 0;
}
