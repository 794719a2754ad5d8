#include "data/globalvariable.h"
#include "device/qdevicewatcher.h"
#include "links/socketthread.h"
#include "mainwindow.h"
#include "screenshot.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "testmain.h"

#include <QImage>

#include <memory>

// The main window's LIS icon follows the link's connected flag and repaints
// on the link's two signals.
class TestLisIcon : public QObject
{
    Q_OBJECT

private slots:
    void iconFollowsTheLink()
    {
        TempRoot root;
        DeviceSettingIni::Instance()->reloadIni();
        GlobalVariable::gs_starupType = 0;
        auto window = std::make_unique<MainWindow>();
        SocketThread *link = SocketThread::Instance();
        const QRect icon(36, 78, 30, 24);

        const QImage down = grabPicture(window.get(), "mainwindow_lis_down").copy(icon);
        link->bConnected = true;
        emit link->connectsuccuss();
        QTest::qWait(50);
        const QImage up = grabPicture(window.get(), "mainwindow_lis_up").copy(icon);
        QVERIFY(up != down);
        // Drawn on the light part of the screen: the connected icon must stand
        // out from it, not white on white.
        const int standOut = countPixels(up, up.rect(), [](const QColor &c) {
            return c.lightness() < 160;
        });
        QVERIFY2(standOut >= 40, qPrintable(QString::number(standOut)));
        link->bConnected = false;
        emit link->netdisconnect();
        QTest::qWait(50);
        QCOMPARE(grabPicture(window.get(), "mainwindow_lis_down_again").copy(icon), down);

        window.reset();
        delete GlobalVariable::gs_watcher;
        GlobalVariable::gs_watcher = nullptr;
    }
};

VK7_TEST(TestLisIcon)
#include "tst_lisicon.moc"
