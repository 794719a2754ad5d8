/*
 * Builds the recovery shell's main window and its USB-disk restore screen. The main window offers
 * three restore routes (USB disk, Wi-Fi, cellular); each opens its dialog modally with exec() and
 * discards it afterwards. An exit key asks first and then powers off. UpanRecoveryDialog unpacks
 * the archive from its fixed mapped path with unpackIntoPlace and starts the result with
 * startRestoredProgram, which ends the launcher's event loop on success; any failure shows a
 * message box. The interface language picks the exit picture, whether the cellular route is
 * offered, and how the hint is drawn.
 */
#include "recoverymenu.h"

#include "devicelinks.h"
#include "launcherglobals.h"
#include "launcherwidgets.h"
#include "net3gscreen.h"
#include "restore.h"
#include "wifiscreen.h"

#include "platform/platformroot.h"

#include <QDebug>
#include <QFileInfo>
#include <QPainter>

namespace Launcher {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    ensureResources();
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(tr("MainWindow"));
    resize(800, 600);
    setWindowFlags(Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral(
            "QMainWindow#MainWindow{background-image: url(:/images/background.png);}"));
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(central);

    // Every key is a child of the central widget, so Qt's parent ownership frees it; geometry is
    // absolute on the 800x600 window.
    auto makeButton = [central](const char *name, const QRect &geometry, const QString &picture) {
        auto *button = new TVXPushButton(central);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(geometry);
        button->setPicName(picture);
        return button;
    };
    // The exit picture carries its word: the one of the interface language.
    const char *const exitPictures[]
            = {":/images/exit", ":/images/exit_english", ":/images/exit_russian"};
    // qBound keeps the language inside the three pictures: 5 picks index 2 and -1 picks index 0,
    // so no value reads past the array.
    pushButton_exit
            = makeButton("pushButton_exit", QRect(705, 517, 50, 50),
                         QLatin1String(exitPictures[qBound(0, GlobalVariable::slanguage, 2)]));
    // The three route keys share one picture and differ only by their text.
    const QString recovery = QStringLiteral(":/images/NorU_recovery");
    pushButton_Upan_recovery
            = makeButton("pushButton_Upan_recovery", QRect(225, 238, 350, 52), recovery);
    pushButton_wifi_recovery
            = makeButton("pushButton_wifi_recovery", QRect(225, 310, 350, 52), recovery);
    pushButton_3G_recovery
            = makeButton("pushButton_3G_recovery", QRect(225, 382, 350, 52), recovery);
    pushButton_Upan_recovery->setText(tr("U盘恢复"));
    pushButton_wifi_recovery->setText(tr("Wifi恢复"));
    pushButton_3G_recovery->setText(tr("3G恢复"));
    connect(pushButton_exit, &TVXPushButton::clicked, this, &MainWindow::exit);
    connect(pushButton_Upan_recovery, &TVXPushButton::clicked, this, &MainWindow::Recovery_Upan);
    connect(pushButton_wifi_recovery, &TVXPushButton::clicked, this, &MainWindow::Recovery_Wifi);
    connect(pushButton_3G_recovery, &TVXPushButton::clicked, this, &MainWindow::Recovery_3G);

    // Only language 0 keeps the cellular route. The two remaining keys are moved down 36 px, so
    // the pair spans 274..398 around centre 336, the same centre as the three keys spanning
    // 238..434.
    if (GlobalVariable::slanguage != 0) {
        // Two keys, kept centred.
        pushButton_3G_recovery->hide();
        pushButton_Upan_recovery->move(225, 274);
        pushButton_wifi_recovery->move(225, 346);
    }
    // Only the route keys take the text font; the exit key carries its word in its picture.
    const QFont font = screenFont(16, true);
    for (TVXPushButton *b :
         {pushButton_Upan_recovery, pushButton_wifi_recovery, pushButton_3G_recovery})
        b->setFont(font);
    setBlankCursor(this);
}

void MainWindow::Recovery_Upan()
{
    auto *dialog = new UpanRecoveryDialog(this);
    // exec() blocks in a nested event loop until the dialog closes, for example through its back
    // key.
    dialog->exec();
    dialog->deleteLater();
}

void MainWindow::Recovery_Wifi()
{
    auto *dialog = new WiFiConfigureDialog(this);
    dialog->exec();
    delete dialog;
}

void MainWindow::Recovery_3G()
{
    auto *dialog = new Net3GConfigureDialog(this);
    dialog->exec();
    delete dialog;
}

void MainWindow::exit()
{
    myMessageBox box(tr("是否退出程序并关机？"), 2, QString());
    // Only a result of 1 goes on to power off; any other answer leaves the window as it is.
    if (box.exec() != 1)
        return;
    // Parented to this window, shown first, then told to shut down.
    auto *off = new ShutDownDialog(this);
    off->show();
    off->shutdown();
}

// ---------------------------------------------------------------------------

UpanRecoveryDialog::UpanRecoveryDialog(QWidget *parent)
    : QDialog(parent)
{
    ensureResources();
    setObjectName(QStringLiteral("UpanRecoveryDialog"));
    setWindowTitle(tr("Dialog"));
    setGeometry(0, 0, 800, 600);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    setStyleSheet(QStringLiteral(
            "QDialog#UpanRecoveryDialog{background-image: url(:/images/background.png);}"));
    const QFont font = screenFont(16, true);
    auto makeButton = [this, &font](const char *name, const QPoint &at, const QString &text) {
        auto *button = new TVXPushButton(this);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(QRect(at, QSize(195, 72)));
        button->setPicName(QStringLiteral(":/images/menu"));
        button->setText(text);
        button->setFont(font);
        return button;
    };
    // Back sits top left and restore top right, both 195x72 on the menu picture.
    pushButton_back = makeButton("pushButton_back", QPoint(4, 8), tr("返    回"));
    pushButton_recovery = makeButton("pushButton_recovery", QPoint(601, 8), tr("恢    复"));
    connect(pushButton_back, &TVXPushButton::clicked, this, &QDialog::close);
    connect(pushButton_recovery, &TVXPushButton::clicked, this, &UpanRecoveryDialog::recovery);
    // Looked for once: a disk plugged in later needs the screen opened again.
    pushButton_recovery->setVisible(QFileInfo::exists(archivePath()));
    setBlankCursor(this);
}

QString UpanRecoveryDialog::archivePath()
{
    return Platform::path(QStringLiteral("/media/sda1/updatesoft/VantorialK7_arm.7z"));
}

void UpanRecoveryDialog::recovery()
{
    // Both steps must succeed. On success startRestoredProgram has already asked the event loop to
    // end, so no message is shown. An unpack failure or a start failure both reach the same
    // message.
    if (unpackIntoPlace(archivePath()) && startRestoredProgram())
        return;
    myMessageBox box(tr("恢复失败!"), 1, QString());
    box.exec();
}

void UpanRecoveryDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // Language 0 draws the hint in three pieces at fixed x positions on baseline 280. Other
    // languages draw the whole translated sentence centred in a band 800 wide.
    if (GlobalVariable::slanguage == 0) {
        // The Latin "U" in a Latin face between the Chinese pieces.
        painter.setFont(chineseFont(16));
        painter.drawText(245, 280, QStringLiteral("请插上更新"));
        painter.drawText(390, 280, QStringLiteral("盘并进行恢复"));
        painter.setFont(lightFont(16));
        painter.drawText(370, 280, QStringLiteral("U"));
    } else {
        painter.setFont(lightFont(16));
        painter.drawText(QRect(0, 280, 800, 40), Qt::AlignCenter, tr("请插上更新U盘并进行恢复"));
    }
}

} // namespace Launcher
