#ifndef NETSETDIALOG_P_H
#define NETSETDIALOG_P_H

#include <QLabel>
#include <QLineEdit>

class QDialog;
class TVXPushButton;

namespace Ui {

// The engineering console's form, built in code.
class netsetDialog
{
public:
    void setupUi(QDialog *dialog);
    // Every widget of the form, in the order built.
    QList<QWidget *> widgets() const;

    TVXPushButton *pushButton_Back;
    TVXPushButton *pushButton_connect;
    TVXPushButton *pushButton_disconnect;
    QLabel *label_localIP;
    QLabel *label; // hosts the own-address editor
    QLabel *label_localMAC;
    QLineEdit *localMAC;
    QLabel *label_year;
    QLineEdit *lineEdit_year;
    QLabel *label_month;
    QLineEdit *lineEdit_month;
    TVXPushButton *pushButton_set;
    TVXPushButton *pushButton_delete;
    TVXPushButton *pushButton_change;
    TVXPushButton *pushButton_export;
    QLabel *label_serverIP;
    QLabel *label_2; // hosts the broker editor
};

} // namespace Ui

#endif // NETSETDIALOG_P_H
