#ifndef LAUNCHER_RECOVERYMENU_H
#define LAUNCHER_RECOVERYMENU_H

#include <QDialog>
#include <QMainWindow>

namespace Launcher {

class TVXPushButton;

// The recovery shell's only main window: the ways to bring the application
// back and the power-off key.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);

    TVXPushButton *pushButton_exit = nullptr;
    TVXPushButton *pushButton_Upan_recovery = nullptr;
    TVXPushButton *pushButton_wifi_recovery = nullptr;
    TVXPushButton *pushButton_3G_recovery = nullptr;

private slots:
    void Recovery_Upan();
    void Recovery_Wifi();
    void Recovery_3G();
    void exit();
};

// Restores the application from the program archive on the USB disk.
class UpanRecoveryDialog : public QDialog
{
    Q_OBJECT

public:
    explicit UpanRecoveryDialog(QWidget *parent = nullptr);

    static QString archivePath(); // mapped

    TVXPushButton *pushButton_back = nullptr;
    TVXPushButton *pushButton_recovery = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void recovery();
};

} // namespace Launcher

#endif // LAUNCHER_RECOVERYMENU_H
