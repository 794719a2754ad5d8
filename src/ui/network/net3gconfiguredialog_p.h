/*
 * Builds the cellular screen's widgets by hand at fixed positions on an 800 x 600 dialog,
 * parenting each to it so the dialog owns them. The dialog sets the button pictures, texts and
 * fonts afterwards.
 */
#ifndef NET3GCONFIGUREDIALOG_P_H
#define NET3GCONFIGUREDIALOG_P_H

#include "widgets/tvxpushbutton.h"

#include <QDialog>
#include <QLabel>

namespace Ui {

// The widgets of the cellular screen (800 x 600).
class Net3GConfigureDialog
{
public:
    TVXPushButton *pushbutton_connect;
    TVXPushButton *pushButton_back;
    QLabel *cloundicon_label;
    QLabel *cloundconnect_label;
    QLabel *label_signal;
    QLabel *label_state;

    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("Net3GConfigureDialog"));
        dialog->resize(800, 600);
        dialog->setWindowTitle(QStringLiteral("Dialog"));
        // Both buttons are placed only by their top-left corner and start with no picture or text.
        // The dialog's constructor supplies both.
        pushbutton_connect = button(dialog, "pushbutton_connect", 309, 251);
        pushButton_back = button(dialog, "pushButton_back", 89, 511);
        cloundicon_label = label(dialog, "cloundicon_label", QRect(544, 10, 41, 20));
        cloundconnect_label = label(dialog, "cloundconnect_label", QRect(585, 10, 205, 20));
        cloundconnect_label->setFont(QFont(QStringLiteral("宋体"), 9));
        QFont corner(QStringLiteral("Calibri"), 12);
        corner.setWeight(75);
        // The corner labels stay empty until the dialog's bottom-left corner tap fills them with
        // the signal value and result code.
        label_signal = label(dialog, "label_signal", QRect(20, 560, 40, 40));
        label_state = label(dialog, "label_state", QRect(760, 560, 40, 40));
        label_signal->setFont(corner);
        label_state->setFont(corner);
    }

private:
    static TVXPushButton *button(QDialog *d, const char *name, int x, int y)
    {
        return TVXPushButton::create(d, name, QString(), QString(), QFont(), QPoint(x, y));
    }
    // Each label is parented to the dialog and gets its object name and geometry; font and text
    // come later.
    static QLabel *label(QDialog *d, const char *name, const QRect &r)
    {
        auto *l = new QLabel(d);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(r);
        return l;
    }
};

} // namespace Ui

#endif // NET3GCONFIGUREDIALOG_P_H
