#include "platform/platformroot.h"
#include "powercutimage.h"
#include "settings/devicesettingini.h"
#include "settings/durablefile.h"
#include "settings/settingsfile.h"
#include "temproot.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

// Another writer cuts Setting.ini behind the running program, and removes or
// cuts its copy (at a line end, or inside its last value, where every key
// is still there); the program's next getter mends it. A kill or a power cut at any
// file call of that mend leaves the next start every value, but inside the
// mend's first write, the copy's own, which leaves the file as the other
// writer did and nothing else of the mend.
namespace {

// Cut at a line end: it parses, as a file of fewer sections, so a start with
// no copy would take it.
QByteArray cutOf(const QByteArray &saved)
{
    return saved.left(saved.lastIndexOf('\n', saved.size() / 2) + 1);
}

// The saved file with its report section last, cut inside the report
// title: every key is there, and one value is not what was saved.
QByteArray cutInsideLastValue(const QByteArray &saved)
{
    const int from = saved.indexOf("[report]\n");
    const int to = saved.indexOf("\n[", from) + 1;
    if (from < 0 || to <= from)
        return QByteArray();
    QByteArray reordered = saved.left(from) + saved.mid(to);
    if (!reordered.endsWith("\n\n"))
        reordered += '\n';
    reordered += saved.mid(from, to - from).trimmed();
    const QByteArray title = "reporttitle=Ward 9";
    if (!reordered.endsWith(title))
        return QByteArray();
    return reordered.left(reordered.size() - 3); // "reporttitle=War"
}

// The child: started over a whole file and copy, the other writer's cut
// made and on the disk, then armed to be killed at the file call the first
// argument counts while a getter mends. The second says what became of the
// copy ("removed", "cut", or "cut inside its last value"); the third, when
// given, is the folder the sync recorder keeps what a power cut would leave in.
int mendArmed(const QStringList &args)
{
    QString error;
    if (args.size() < 2 || !Platform::initRoot(&error) || !QDir::setCurrent(Platform::appDir()))
        return 3;
    if (args.size() > 2)
        qputenv("VK7_SYNC_IMAGE", QFile::encodeName(args.at(2)));
    DeviceSettingIni settings;
    QFile saved(QStringLiteral("Setting.ini"));
    if (!saved.open(QIODevice::ReadOnly))
        return 4;
    const QByteArray whole = saved.readAll();
    const QByteArray cut = cutOf(whole);
    const QString copy = QStringLiteral("Setting.ini.bak");
    const QString how = args.at(1);
    bool copyMade = false;
    if (how == QLatin1String("removed")) {
        copyMade = QFile::remove(copy);
    } else if (how == QLatin1String("cut")) {
        copyMade = writeFileDurably(copy, cut);
    } else {
        const QByteArray midCut = cutInsideLastValue(whole);
        copyMade = !midCut.isEmpty() && writeFileDurably(copy, midCut);
    }
    if (!writeFileDurably(QStringLiteral("Setting.ini"), cut) || !copyMade
        || !DurableFile::syncFolder(QDir::currentPath()))
        return 4;
    qputenv("VK7_CUT_AT", args.first().toLatin1());
    settings.getNet();
    return 0;
}

const int kMendChildRegistered = TestRegistry::addChild("mendArmed", mendArmed);

void saveSettings()
{
    DeviceSettingIni s;
    s.setDeviceID(QStringLiteral("K7-0042"));
    s.setLanguage(2);
    s.setHosptialinfo({QStringLiteral("Ward 9"), QStringLiteral("1234"), QStringLiteral("Dealer")});
    s.setNet({QStringLiteral("127.0.0.1"), QStringLiteral("5100"), 1, 1}, s.getNet());
    s.setConsoleBroker(QStringLiteral("127.0.0.2"), 18830);
    s.setKplusUpgraded(true);
}

// The values of saveSettings() a start does not have; empty when it has every one.
QStringList lostValues(DeviceSettingIni &s)
{
    QStringList lost;
    const auto want = [&lost](bool has, const char *what) {
        if (!has)
            lost << QLatin1String(what);
    };
    want(s.getDeviceID() == QLatin1String("K7-0042"), "identity");
    want(s.getLanguage() == 2, "language");
    want(s.getHosptialinfo().reporttitle == QLatin1String("Ward 9"), "report title");
    want(s.getNet().ip == QLatin1String("127.0.0.1") && s.getNet().way == 1, "LIS link");
    want(s.getConsolePort() == 18830, "console broker");
    want(s.getKplusUpgraded(), "K+ correction done");
    return lost;
}

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// Puts the folder as a power cut left it in place of the folder as it stands.
bool layInPlace(const PowerCutImage &before, const QString &image, const TempRoot &root)
{
    const QString laid = root.path(QStringLiteral("/tmp/after-the-cut"));
    if (!before.lay(image, laid))
        return false;
    QDir app(root.appDir());
    for (const QString &name : namesIn(app.path())) {
        if (!app.remove(name))
            return false;
    }
    for (const QString &name : namesIn(laid)) {
        if (!QFile::copy(QDir(laid).filePath(name), app.filePath(name)))
            return false;
    }
    return true;
}

} // namespace

class tst_MendCut : public QObject
{
    Q_OBJECT

private slots:
    void everyValueOutlivesACutInTheMend_data()
    {
        QTest::addColumn<bool>("powerCut");
        QTest::addColumn<QString>("copy");
        for (const char *copy : {"removed", "cut", "cut inside its last value"}) {
            QTest::newRow(qPrintable(QStringLiteral("a kill, the copy %1").arg(copy)))
                    << false << copy;
            QTest::newRow(qPrintable(QStringLiteral("a power cut, the copy %1").arg(copy)))
                    << true << copy;
        }
    }
    void everyValueOutlivesACutInTheMend()
    {
        Q_UNUSED(kMendChildRegistered);
        QFETCH(bool, powerCut);
        QFETCH(QString, copy);
        int openCalls = 0;
        int call = 1;
        for (;; ++call) {
            QVERIFY2(call < 200, "the mend never ends on its own");
            TempRoot root;
            QVERIFY(root.isValid());
            saveSettings();
            const QString copyFile
                    = QDir(root.appDir()).filePath(QStringLiteral("Setting.ini.bak"));
            QVERIFY(QFile::exists(copyFile));
            const QByteArray cut = cutOf(root.readFile(QStringLiteral("Setting.ini")));
            const QStringList before = namesIn(root.appDir());
            const PowerCutImage disk(root.appDir());
            const QString image = root.path(QStringLiteral("/tmp/powercut-image"));

            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            QString preload = QStringLiteral(VK7_CALL_CUT);
            if (powerCut) // behind the cut: a call killed is never recorded as made
                preload += QStringLiteral(":") + QStringLiteral(VK7_SYNC_RECORDER);
            env.insert(QStringLiteral("LD_PRELOAD"), preload);
            env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0"));
            env.insert(QStringLiteral("VK7_CUT_FOLDER"),
                       QFileInfo(root.appDir()).canonicalFilePath());
            child.setProcessEnvironment(env);
            QStringList arguments {QStringLiteral("--child"), QStringLiteral("mendArmed"),
                                   QString::number(call), copy};
            if (powerCut)
                arguments << image;
            child.start(QCoreApplication::applicationFilePath(), arguments);
            QVERIFY(child.waitForFinished(60000));
            const bool killed = child.exitStatus() == QProcess::CrashExit;
            if (!killed)
                QCOMPARE(child.exitCode(), 0);
            if (powerCut)
                QVERIFY(layInPlace(disk, image, root));

            // What the cut left besides the files as they were.
            QStringList copysOwn;
            for (const QString &left : DurableFile::leftovers(copyFile))
                copysOwn << QFileInfo(left).fileName();
            QStringList traces;
            for (const QString &name : namesIn(root.appDir())) {
                if (!before.contains(name) && !copysOwn.contains(name))
                    traces << name;
            }
            const bool asTheWriterLeftIt = root.readFile(QStringLiteral("Setting.ini")) == cut;

            DeviceSettingIni next;
            const QStringList lost = lostValues(next);
            if (!lost.isEmpty()) {
                QVERIFY2(asTheWriterLeftIt && traces.isEmpty(),
                         qPrintable(QStringLiteral("cut at call %1: the next start lost %2; "
                                                   "the mend had written %3")
                                            .arg(call)
                                            .arg(lost.join(QLatin1String(", ")),
                                                 asTheWriterLeftIt
                                                         ? traces.join(QLatin1String(", "))
                                                         : QStringLiteral("Setting.ini"))));
                ++openCalls;
            }
            if (!killed) {
                QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QLatin1String(", "))));
                break;
            }
        }
        QVERIFY(call > 10); // the cut did fall in the mend's steps
        QVERIFY2(openCalls < call / 2, qPrintable(QString::number(openCalls)));
    }
};

VK7_TEST(tst_MendCut)
#include "tst_mendcut.moc"
