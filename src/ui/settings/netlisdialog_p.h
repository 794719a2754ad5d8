/*
 * Builds the LIS settings screen's widgets by hand, in the manner of a generated form class.
 * setupUi creates every member on the given dialog at fixed positions on the 800 x 600 screen, and
 * the dialog's own code then sets captions, pictures and fonts. The three buttons are made with no
 * text and a default font. The three field captions are translated once, at creation, in whatever
 * language is loaded then. The two radio buttons share the group box as parent, which keeps them
 * mutually exclusive.
 */
#ifndef NETLISDIALOG_P_H
#define NETLISDIALOG_P_H

#include "widgets/tvxpushbutton.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace Ui {

// The widgets of the LIS settings screen at their places on the 800 x 600 screen.
class netlisdialog
{
public:
    TVXPushButton *pushButton_Back;
    TVXPushButton *pushButton_Connect;
    TVXPushButton *pushButton_DHCP;
    QLabel *label_DeviceIP;
    QLabel *label_TargetIP;
    QLabel *label_TargetPort;
    QLineEdit *lineEdit_DeviceIP;
    QLineEdit *lineEdit_TargetIP;
    QLineEdit *lineEdit_TargetPort;
    QGroupBox *groupBox;
    QRadioButton *radioButton_Tcp;
    QRadioButton *radioButton_Http;
    QLabel *cloundconnect_label;
    QLabel *cloundicon_label;

    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("netlisdialog"));
        dialog->resize(800, 600);
        dialog->setWindowTitle(QStringLiteral("Dialog"));
        // Back and Connect share the bottom row, with Back at the same place as on the language
        // screen.
        pushButton_Back = button(dialog, "pushButton_Back", 89, 511);
        pushButton_Connect = button(dialog, "pushButton_Connect", 573, 511);
        const QFont caption(QStringLiteral("宋体"), 14);
        label_DeviceIP = label(dialog, "label_DeviceIP", QRect(90, 225, 161, 61),
                               QT_TRANSLATE_NOOP("netlisdialog", "设备IP:"));
        label_TargetIP = label(dialog, "label_TargetIP", QRect(90, 285, 161, 61),
                               QT_TRANSLATE_NOOP("netlisdialog", "目标IP:"));
        label_TargetPort = label(dialog, "label_TargetPort", QRect(90, 345, 161, 61),
                                 QT_TRANSLATE_NOOP("netlisdialog", "目标端口号:"));
        for (QLabel *l : {label_DeviceIP, label_TargetIP, label_TargetPort})
            l->setFont(caption);
        lineEdit_DeviceIP = edit(dialog, "lineEdit_DeviceIP", QRect(260, 241, 281, 31));
        lineEdit_TargetIP = edit(dialog, "lineEdit_TargetIP", QRect(260, 300, 281, 31));
        lineEdit_TargetPort = edit(dialog, "lineEdit_TargetPort", QRect(260, 360, 281, 31));
        // The DHCP button sits right of the device field; the dialog shows or hides it per
        // interface.
        pushButton_DHCP = button(dialog, "pushButton_DHCP", 560, 230);
        groupBox = new QGroupBox(dialog);
        groupBox->setObjectName(QStringLiteral("groupBox"));
        groupBox->setGeometry(60, 100, 641, 80);
        radioButton_Tcp = new QRadioButton(QStringLiteral("TCP SOCKET"), groupBox);
        radioButton_Tcp->setObjectName(QStringLiteral("radioButton_Tcp"));
        radioButton_Tcp->setGeometry(110, 20, 181, 41);
        radioButton_Http = new QRadioButton(QStringLiteral("HTTP POST"), groupBox);
        radioButton_Http->setObjectName(QStringLiteral("radioButton_Http"));
        radioButton_Http->setGeometry(380, 20, 221, 41);
        // The status text and the cloud icon start empty; showConnected and Timeout fill and clear
        // them.
        cloundconnect_label = label(dialog, "cloundconnect_label", QRect(81, 180, 431, 51), "");
        cloundicon_label = label(dialog, "cloundicon_label", QRect(60, 200, 21, 16), "");
    }

private:
    static TVXPushButton *button(QDialog *d, const char *name, int x, int y)
    {
        // No picture, text or font is set here; InitDialog sets them.
        return TVXPushButton::create(d, name, QString(), QString(), QFont(), QPoint(x, y));
    }
    static QLabel *label(QDialog *d, const char *name, const QRect &r, const char *text)
    {
        // The form's captions are translated with the screen's context.
        auto *l = new QLabel(*text ? QCoreApplication::translate("netlisdialog", text) : QString(),
                             d);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(r);
        return l;
    }
    static QLineEdit *edit(QDialog *d, const char *name, const QRect &r)
    {
        auto *e = new QLineEdit(d);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(r);
        e->setStyleSheet(QStringLiteral("border-radius: 6px;  border: 1px solid gray;"));
        return e;
    }
};

} // namespace Ui

#endif // NETLISDIALOG_P_H
