/*
 * Builds the guidance dialog's nine widgets at fixed places on an 800 x 600 dialog, names them,
 * and sets their texts through retranslateUi. It then routes the two push buttons to the dialog's
 * Up and Next slots. setupUi must run before any widget pointer is used, because the pointers are
 * only assigned there.
 */
#ifndef TIPDIALOG_P_H
#define TIPDIALOG_P_H

#include "widgets/tvxpushbutton.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QTextBrowser>

namespace Ui {

// The widgets of the guidance dialog at their places on the 800 x 600 screen.
class TipDialog
{
public:
    TVXPushButton *pushButton_up;
    QTextBrowser *textBrowser;
    TVXPushButton *pushButton_next;
    QRadioButton *radioButton_whole;
    QLabel *label;
    QRadioButton *radioButton_serum;
    QCheckBox *checkBox_2;
    QCheckBox *checkBox_1;
    QLabel *label_2;

    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("TipDialog"));
        dialog->resize(800, 600);
        pushButton_up = new TVXPushButton(dialog);
        pushButton_up->setObjectName(QStringLiteral("pushButton_up"));
        pushButton_up->move(415, 511);
        textBrowser = new QTextBrowser(dialog);
        textBrowser->setObjectName(QStringLiteral("textBrowser"));
        textBrowser->setGeometry(70, 200, 660, 221);
        pushButton_next = new TVXPushButton(dialog);
        pushButton_next->setObjectName(QStringLiteral("pushButton_next"));
        pushButton_next->move(573, 511);
        radioButton_whole = new QRadioButton(dialog);
        radioButton_whole->setObjectName(QStringLiteral("radioButton_whole"));
        radioButton_whole->setGeometry(80, 285, 121, 30);
        // Without focus, the radio buttons and check boxes on the touch screen show no focus
        // frame.
        radioButton_whole->setFocusPolicy(Qt::NoFocus);
        label = new QLabel(dialog);
        label->setObjectName(QStringLiteral("label"));
        label->setGeometry(0, 200, 800, 30);
        label->setAlignment(Qt::AlignCenter);
        radioButton_serum = new QRadioButton(dialog);
        radioButton_serum->setObjectName(QStringLiteral("radioButton_serum"));
        radioButton_serum->setGeometry(80, 335, 121, 30);
        radioButton_serum->setFocusPolicy(Qt::NoFocus);
        checkBox_2 = new QCheckBox(dialog);
        checkBox_2->setObjectName(QStringLiteral("checkBox_2"));
        // checkBox_2 sits on the left and checkBox_1 on the right, which matches the right and
        // left bits TipDialog::Next reads from them.
        checkBox_2->setGeometry(110, 345, 111, 30);
        checkBox_2->setFocusPolicy(Qt::NoFocus);
        checkBox_1 = new QCheckBox(dialog);
        checkBox_1->setObjectName(QStringLiteral("checkBox_1"));
        checkBox_1->setGeometry(590, 365, 151, 30);
        checkBox_1->setFocusPolicy(Qt::NoFocus);
        label_2 = new QLabel(dialog);
        label_2->setObjectName(QStringLiteral("label_2"));
        label_2->setGeometry(79, 240, 631, 30);
        retranslateUi(dialog);
        // Invoked by slot name through the meta-object system: if the slot is renamed,
        // invokeMethod only fails at run time and the button does nothing.
        QObject::connect(pushButton_up, &QPushButton::clicked, dialog,
                         [dialog] { QMetaObject::invokeMethod(dialog, "Up"); });
        QObject::connect(pushButton_next, &QPushButton::clicked, dialog,
                         [dialog] { QMetaObject::invokeMethod(dialog, "Next"); });
    }

    void retranslateUi(QDialog *)
    {
        // Uses the "TipDialog" context, shared with the dialog's own texts.
        const auto tr = [](const char *s) { return QCoreApplication::translate("TipDialog", s); };
        radioButton_whole->setText(tr("全血"));
        label->setText(tr("02081 样本加样量不足或样本中小凝块堵塞流道。请根据引导完成报错分析。"));
        radioButton_serum->setText(tr("血清/血浆"));
        // Both boxes carry the same text, and only their place on the background tells the two
        // apart.
        checkBox_2->setText(tr("有残留"));
        checkBox_1->setText(tr("有残留"));
        label_2->setText(tr("请选择您使用的样本类型："));
    }
};

} // namespace Ui

#endif // TIPDIALOG_P_H
