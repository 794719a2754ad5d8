/*
 * Builds the result dialog's fixed widgets on the dialog passed to setupUi: a small stacked widget
 * near the lower right that holds two pages with one TVXPushButton each, and two buttons at the
 * right edge that start hidden. setupUi has to run once before any of the member pointers are
 * used, since it creates every widget they point to. Each widget ends up owned by the dialog, the
 * pages through the stack, so the dialog's deletion removes them all.
 */
#ifndef CHECKRESULTDIALOG_P_H
#define CHECKRESULTDIALOG_P_H

#include "widgets/tvxpushbutton.h"

#include <QCoreApplication>
#include <QDialog>
#include <QStackedWidget>

namespace Ui {

// The result screen's buttons: the drawer-button stack and the page buttons.
class CheckResultDialog
{
public:
    QStackedWidget *stackedWidget;
    QWidget *page_chamberout;
    TVXPushButton *pushButton_ChamberOut;
    QWidget *page_chamberin;
    TVXPushButton *pushButton_ChamberIn;
    TVXPushButton *pushButton_up;
    TVXPushButton *pushButton_down;

    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("CheckResultDialog"));
        dialog->resize(800, 600);
        dialog->setWindowTitle(QStringLiteral("Dialog"));
        // The selector matches the object name set just above, so renaming the dialog drops its
        // background image.
        dialog->setStyleSheet(QStringLiteral(
                "QDialog#CheckResultDialog{background-image: url(:/images/background.png);}"));
        stackedWidget = new QStackedWidget(dialog);
        stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
        stackedWidget->setGeometry(573, 511, 138, 62);
        stackedWidget->setStyleSheet(QString());
        // Created without a parent: addWidget below gives the stack ownership of the page.
        page_chamberout = new QWidget;
        page_chamberout->setObjectName(QStringLiteral("page_chamberout"));
        pushButton_ChamberOut = new TVXPushButton(page_chamberout);
        pushButton_ChamberOut->setObjectName(QStringLiteral("pushButton_ChamberOut"));
        pushButton_ChamberOut->move(0, 0);
        stackedWidget->addWidget(page_chamberout);
        page_chamberin = new QWidget;
        page_chamberin->setObjectName(QStringLiteral("page_chamberin"));
        pushButton_ChamberIn = new TVXPushButton(page_chamberin);
        pushButton_ChamberIn->setObjectName(QStringLiteral("pushButton_ChamberIn"));
        pushButton_ChamberIn->move(0, 0);
        stackedWidget->addWidget(page_chamberin);
        pushButton_up = new TVXPushButton(dialog);
        pushButton_up->setObjectName(QStringLiteral("pushButton_up"));
        pushButton_up->move(734, 190);
        // Both scroll buttons start hidden, so the dialog's own code has to show them.
        pushButton_up->hide();
        pushButton_down = new TVXPushButton(dialog);
        pushButton_down->setObjectName(QStringLiteral("pushButton_down"));
        pushButton_down->move(734, 360);
        pushButton_down->hide();
        // Index 1 is page_chamberin, so pushButton_ChamberIn is the button shown first.
        stackedWidget->setCurrentIndex(1);
    }
};

} // namespace Ui

#endif // CHECKRESULTDIALOG_P_H
