#include "platform/platformroot.h"
#include "settings/damagedfile.h"
#include "temproot.h"
#include "testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

// A file its reader refused is kept aside before anything is written over
// it. A kill while the copy is made leaves the copy whole or none: an empty
// or partial copy would stand for the file's bytes for good, since a later
// start takes a copy it finds as the one kept.
namespace {

const QByteArray kRefused("[Global]\nwifiCount=1\n[Wifi-1]\nssid=Lab\npasswd=labpass1\n[Wifi-2");

// The child: keeps the file aside, armed to be killed at the file call the
// argument counts.
int keepAsideCut(const QStringList &args)
{
    QString error;
    if (args.isEmpty() || !Platform::initRoot(&error) || !QDir::setCurrent(Platform::appDir()))
        return 3;
    qputenv("VK7_CUT_AT", args.first().toLatin1());
    return DamagedFile::keepAside(QStringLiteral("wifipasswd.ini")) ? 0 : 1;
}

const int kKeepAsideChildRegistered = TestRegistry::addChild("keepAsideCut", keepAsideCut);

} // namespace

class tst_KeptAsideCut : public QObject
{
    Q_OBJECT

private slots:
    // A kill at each call that changes a file, from the first to past the last.
    void killAtEachFileCallLeavesTheCopyWholeOrNone()
    {
        Q_UNUSED(kKeepAsideChildRegistered);
        int call = 1;
        for (;; ++call) {
            QVERIFY2(call < 100, "keeping a copy aside never ends on its own");
            TempRoot root;
            QVERIFY(root.isValid());
            QVERIFY(root.writeFile(QStringLiteral("wifipasswd.ini"), kRefused));
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VK7_CALL_CUT));
            env.insert(QStringLiteral("VK7_CUT_FOLDER"),
                       QFileInfo(root.appDir()).canonicalFilePath());
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), QStringLiteral("keepAsideCut"),
                         QString::number(call)});
            QVERIFY(child.waitForFinished(60000));
            const bool killed = child.exitStatus() == QProcess::CrashExit;
            if (!killed)
                QCOMPARE(child.exitCode(), 0);
            const QStringList copies
                    = QDir().entryList({QStringLiteral("wifipasswd.ini.damaged*")}, QDir::Files);
            QVERIFY2(copies.size() <= 1, qPrintable(copies.join(QLatin1String(", "))));
            for (const QString &copy : copies)
                QVERIFY2(root.readFile(copy) == kRefused,
                         qPrintable(QStringLiteral("killed at call %1: %2 holds %3 bytes")
                                            .arg(call)
                                            .arg(copy)
                                            .arg(root.readFile(copy).size())));
            if (!killed) {
                QCOMPARE(copies, QStringList({QStringLiteral("wifipasswd.ini.damaged")}));
                break;
            }
        }
        QVERIFY(call > 3); // the copy did change files
    }
};

VK7_TEST(tst_KeptAsideCut)
#include "tst_keptasidecut.moc"
