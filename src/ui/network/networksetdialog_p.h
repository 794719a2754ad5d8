/*
 * Creates the network choice widgets by hand. The back button sits at a fixed corner, and two 172
 * x 56 tiles stand side by side at the same height, 48 pixels apart, sharing one style sheet.
 */
#ifndef NETWORKSETDIALOG_P_H
#define NETWORKSETDIALOG_P_H

#include "widgets/tvxpushbutton.h"

#include <QDialog>
#include <QPushButton>

namespace Ui {

// The widgets of the network choice screen (800 x 600).
class NetworkSetDialog
{
public:
    TVXPushButton *pushButton_back;
    QPushButton *pushButton_wireless;
    QPushButton *pushButton_3G;

    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("NetworkSetDialog"));
        dialog->resize(800, 600);
        dialog->setWindowTitle(QStringLiteral("Dialog"));
        pushButton_back = new TVXPushButton(dialog);
        pushButton_back->setObjectName(QStringLiteral("pushButton_back"));
        pushButton_back->move(89, 511);
        // White tiles that turn grey while pressed. The dialog replaces this sheet on the cellular
        // tile when it disables that tile.
        const QString tile = QStringLiteral(
                "QPushButton{background-color: white; color: black; border-radius: 8px;"
                " border: 1px solid gray;}"
                "QPushButton:pressed{background-color: rgb(195, 195, 195); color: black;"
                " border-radius: 8px; border: 1px solid gray;}");
        pushButton_wireless = new QPushButton(dialog);
        pushButton_wireless->setObjectName(QStringLiteral("pushButton_wireless"));
        pushButton_wireless->setGeometry(206, 258, 172, 56);
        pushButton_3G = new QPushButton(dialog);
        pushButton_3G->setObjectName(QStringLiteral("pushButton_3G"));
        pushButton_3G->setGeometry(426, 258, 172, 56);
        for (QPushButton *b : {pushButton_wireless, pushButton_3G}) {
            // No focus policy, so a tapped tile takes no keyboard focus.
            b->setFocusPolicy(Qt::NoFocus);
            b->setStyleSheet(tile);
        }
    }
};

} // namespace Ui

#endif // NETWORKSETDIALOG_P_H
