#include "bootfixture.h"
#include "testmain.h"

// With accounts on, the program on k7sim asks for a log-in before anything
// else starts; leaving without one ends it without the main window.
class tst_BootLogIn : public QObject
{
    Q_OBJECT

private slots:
    void logInComesBeforeTheMainWindow()
    {
        BootFixture boot;
        QVERIFY2(boot.sim->isReady(), qPrintable(boot.sim->error()));
        QVERIFY(boot.accountsOn());

        QProcess *app = boot.start({QStringLiteral("VK7_AUTOANSWER=accept")});
        QVERIFY2(boot.waitForLine(app, QStringLiteral("log-in screen shown")),
                 qPrintable(boot.output(app).right(3000)));
        const QString before = boot.output(app);
        QVERIFY(!before.contains(QStringLiteral("main window shown")));
        app->terminate();
        QVERIFY(app->waitForFinished(30000));
        QCOMPARE(app->exitCode(), 0);
        QVERIFY2(!boot.output(app).contains(QStringLiteral("main window shown")),
                 qPrintable(boot.output(app).right(3000)));
    }
};

VK7_TEST(tst_BootLogIn)
#include "tst_bootlogin.moc"
