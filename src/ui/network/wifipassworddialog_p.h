/*
 * Builds the password prompt's widgets by hand at fixed places on a 600 x 182 dialog: one line
 * edit in the middle and four buttons on a shared bottom row. The background picture is set
 * through a style sheet keyed on the dialog's object name. Captions, fonts and which widgets are
 * visible are left to the prompt class.
 */
#ifndef WIFIPASSWORDDIALOG_P_H
#define WIFIPASSWORDDIALOG_P_H

#include "widgets/tvxpushbutton.h"

#include <QDialog>
#include <QLineEdit>

namespace Ui {

// The widgets of the WLAN password prompt (600 x 182).
class WiFiPasswordDialog
{
public:
    TVXPushButton *pushButton_cancel;
    TVXPushButton *pushButton_connect;
    QLineEdit *password_lienedit;
    TVXPushButton *pushButton_modify;
    TVXPushButton *pushButton_delete;

    void setupUi(QDialog *dialog)
    {
        // The style-sheet selector matches this object name, so changing one without the other
        // loses the background.
        dialog->setObjectName(QStringLiteral("WiFiPasswordDialog"));
        dialog->resize(600, 182);
        dialog->setStyleSheet(QStringLiteral(
                "QDialog#WiFiPasswordDialog{background-image: url(:/images/wifi_password.png);}"));
        // All four buttons sit at y 130; from the left they are modify at x 9, cancel at 157,
        // connect at 305 and delete at 453.
        pushButton_cancel = button(dialog, "pushButton_cancel", 157, 130);
        pushButton_connect = button(dialog, "pushButton_connect", 305, 130);
        password_lienedit = new QLineEdit(dialog);
        password_lienedit->setObjectName(QStringLiteral("password_lienedit"));
        // The field spans x 162 to 438 at y 80, between cancel and connect horizontally.
        password_lienedit->setGeometry(162, 80, 276, 29);
        password_lienedit->setStyleSheet(
                QStringLiteral("border-radius: 6px;  border: 1px solid gray;"));
        pushButton_modify = button(dialog, "pushButton_modify", 9, 130);
        pushButton_delete = button(dialog, "pushButton_delete", 453, 130);
    }

private:
    static TVXPushButton *button(QDialog *d, const char *name, int x, int y)
    {
        return TVXPushButton::create(d, name, QString(), QString(), QFont(), QPoint(x, y));
    }
};

} // namespace Ui

#endif // WIFIPASSWORDDIALOG_P_H
