/*
 * Builds the WLAN list screen's widgets by hand at fixed pixel places on an 800 x 600 dialog.
 * There is a page stack for the network buttons, two arrow buttons at the sides, back and scan
 * buttons along the bottom row, and two labels at the top right for the cloud state. The screen
 * class calls setupUi once and then reaches every widget through these public pointers, which hold
 * nothing until that call.
 */
#ifndef WIFICONFIGUREDIALOG_P_H
#define WIFICONFIGUREDIALOG_P_H

#include "widgets/tvxpushbutton.h"

#include <QDialog>
#include <QLabel>
#include <QStackedWidget>

namespace Ui {

// The widgets of the WLAN list screen at their places on the 800 x 600 screen.
class WiFiConfigureDialog
{
public:
    // The stack sits at (150, 117) and is 500 x 334; the network buttons live on its pages.
    QStackedWidget *stackedWidget;
    TVXPushButton *pushButton_left;
    TVXPushButton *pushButton_right;
    TVXPushButton *pushButton_back;
    TVXPushButton *pushButton_scan;
    QLabel *cloundconnect_label;
    QLabel *cloundicon_label;

    // Every widget is given dialog as its Qt parent, so they are freed with the dialog; the
    // pointers kept here do not own them.
    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("WiFiConfigureDialog"));
        dialog->resize(800, 600);
        dialog->setWindowTitle(QStringLiteral("Dialog"));
        stackedWidget = new QStackedWidget(dialog);
        stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
        stackedWidget->setGeometry(150, 117, 500, 334);
        // The two arrows share y 262, in the middle band of the screen, and back and scan share
        // the bottom row at y 511.
        pushButton_left = button(dialog, "pushButton_left", 40, 262);
        pushButton_right = button(dialog, "pushButton_right", 716, 262);
        pushButton_back = button(dialog, "pushButton_back", 89, 511);
        pushButton_scan = button(dialog, "pushButton_scan", 573, 511);
        // The cloud text label starts at x 585, where the 41-pixel icon label to its left ends
        // (544 + 41).
        cloundconnect_label = new QLabel(dialog);
        cloundconnect_label->setObjectName(QStringLiteral("cloundconnect_label"));
        cloundconnect_label->setGeometry(585, 10, 205, 20);
        cloundicon_label = new QLabel(dialog);
        cloundicon_label->setObjectName(QStringLiteral("cloundicon_label"));
        cloundicon_label->setGeometry(544, 10, 41, 20);
    }

private:
    // Each button gets only a name and a place here; its picture, caption and font are left empty.
    static TVXPushButton *button(QDialog *d, const char *name, int x, int y)
    {
        return TVXPushButton::create(d, name, QString(), QString(), QFont(), QPoint(x, y));
    }
};

} // namespace Ui

#endif // WIFICONFIGUREDIALOG_P_H
