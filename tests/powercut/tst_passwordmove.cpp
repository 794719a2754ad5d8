#include "diskfull.h"
#include "platform/platformroot.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <sys/stat.h>

// An instrument of an earlier version keeps its settings password in
// Setting.ini, and its first start of this version moves it into the secret
// store. A move that a full disk or a kill cuts short loses nothing: the
// operator's password stays the one in force, and a later start with room
// moves it.
namespace {

const QString kOperators = QStringLiteral("246813");
// Setting.ini as an earlier version left it: the password in it, no copy.
const QByteArray kEarlierFile("[device]\ndeviceID=K7-000321\n\n[calibrate]\npassword=246813\n");

// The child: a start, armed to be killed at the file call the argument
// counts (when given); it tells the password then in force.
int startAndTell(const QStringList &args)
{
    QString error;
    if (!Platform::initRoot(&error) || !QDir::setCurrent(Platform::appDir()))
        return 3;
    if (!args.isEmpty())
        qputenv("VK7_CUT_AT", args.first().toLatin1());
    DeviceSettingIni settings;
    std::printf("in force: %s\n", qPrintable(settings.getcalibratepassword()));
    std::fflush(stdout);
    return 0;
}

const int kStartChildRegistered = TestRegistry::addChild("startAndTell", startAndTell);

QString folderOf(const TempRoot &root)
{
    return QFileInfo(root.appDir()).canonicalFilePath();
}

// What a cut start left that is open to other users: the store and its
// temporaries are the program's alone from their first byte (a lock file
// holds a process id, no secret).
QStringList openToOthers(const TempRoot &root)
{
    QStringList open;
    const QDir dir(root.appDir());
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        struct stat st;
        if (name.contains(QLatin1String("secrets.ini")) && !name.contains(QLatin1String(".lock"))
            && ::stat(QFile::encodeName(dir.filePath(name)).constData(), &st) == 0
            && (st.st_mode & 077))
            open << name;
    }
    return open;
}

// A start with room: the operator's password opens the settings, the store
// holds it and neither Setting.ini nor its copy does. Empty when all holds,
// else what does not.
QString startWithRoom(const TempRoot &root)
{
    DeviceSettingIni next;
    const QString inForce = next.getcalibratepassword();
    if (inForce != kOperators)
        return QStringLiteral("the start with room has %1 in force").arg(inForce);
    if (root.readFile(QStringLiteral("Setting.ini")).contains("246813"))
        return QStringLiteral("the password stays in Setting.ini");
    if (root.readFile(QStringLiteral("Setting.ini.bak")).contains("246813"))
        return QStringLiteral("the password stays in the copy of Setting.ini");
    if (!root.readFile(QStringLiteral("secrets.ini")).contains("246813"))
        return QStringLiteral("the store does not hold the password");
    return QString();
}

} // namespace

class tst_PasswordMove : public QObject
{
    Q_OBJECT

private slots:
    // The store an earlier start left beside the password: none, one left
    // empty by a move cut short, or a damaged one with no key that reads.
    // Only a store that holds a key is one, beside which a password in
    // Setting.ini is taken for a stranger's.
    void fullDiskKeepsTheOperatorsPassword_data()
    {
        QTest::addColumn<bool>("storeThere");
        QTest::addColumn<QByteArray>("store");
        QTest::newRow("no store yet") << false << QByteArray();
        QTest::newRow("a store left empty") << true << QByteArray();
        QTest::newRow("a store that does not read") << true << QByteArray("[security\n");
    }
    void fullDiskKeepsTheOperatorsPassword()
    {
        Q_UNUSED(kStartChildRegistered);
        QFETCH(bool, storeThere);
        QFETCH(QByteArray, store);
        TempRoot root;
        QVERIFY(root.isValid());
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"), kEarlierFile));
        if (storeThere) {
            QVERIFY(root.writeFile(QStringLiteral("secrets.ini"), store));
            QCOMPARE(::chmod("secrets.ini", 0600), 0);
        }

        QByteArray output;
        QCOMPARE(runOnFullDisk("startAndTell", folderOf(root), {}, &output), 0);
        QVERIFY2(output.contains("in force: 246813\n"), output.constData());
        QVERIFY(root.readFile(QStringLiteral("Setting.ini")).contains("246813"));
        if (!storeThere)
            QVERIFY(!QFile::exists(QStringLiteral("secrets.ini"))); // never made empty

        const QString fault = startWithRoom(root);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A kill at each call of the start that changes a file, from the first
    // to past the last.
    void killAtEachFileCallKeepsTheOperatorsPassword()
    {
        int call = 1;
        for (;; ++call) {
            QVERIFY2(call < 1000, "the start never ends on its own");
            TempRoot root;
            QVERIFY(root.isValid());
            QVERIFY(root.writeFile(QStringLiteral("Setting.ini"), kEarlierFile));
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VK7_CALL_CUT));
            env.insert(QStringLiteral("VK7_CUT_FOLDER"), folderOf(root));
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), QStringLiteral("startAndTell"),
                         QString::number(call)});
            QVERIFY(child.waitForFinished(60000));
            const bool killed = child.exitStatus() == QProcess::CrashExit;
            const QStringList open = openToOthers(root);
            QVERIFY2(open.isEmpty(),
                     qPrintable(QStringLiteral("killed at call %1, open to others: ").arg(call)
                                + open.join(QLatin1String(", "))));
            if (!killed)
                QVERIFY2(child.readAllStandardOutput() == "in force: 246813\n",
                         qPrintable(child.readAllStandardError()));
            const QString fault = startWithRoom(root);
            QVERIFY2(fault.isEmpty(),
                     qPrintable(QStringLiteral("killed at call %1: ").arg(call) + fault));
            if (!killed)
                break;
        }
        QVERIFY(call > 10); // the start did change files
    }
};

VK7_TEST(tst_PasswordMove)
#include "tst_passwordmove.moc"
