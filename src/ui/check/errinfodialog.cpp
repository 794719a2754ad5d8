/*
 * Builds an 800 by 600 form with a code field and two buttons; the tip button hands the field's
 * text, as typed, to a TipDialog in lookup mode and runs it modally, and back rejects. Fonts and
 * texts are set directly and do not follow the language setting.
 */
#include "errinfodialog.h"

#include "ui/result/tipdialog.h"
#include "widgets/tvxpushbutton.h"

#include <QLabel>
#include <QLineEdit>

ErrInfoDialog::ErrInfoDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ErrInfoDialog"));
    resize(800, 600);
    setWindowTitle(QStringLiteral("Dialog"));

    // The same font in every language: the texts are not translated.
    const QFont font(QStringLiteral("方正兰亭,Roboto"), 16);

    label = new QLabel(QStringLiteral("错误码:"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(110, 100, 81, 31);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);

    lineEdit_Code = new QLineEdit(this);
    lineEdit_Code->setObjectName(QStringLiteral("lineEdit_Code"));
    lineEdit_Code->setGeometry(200, 99, 371, 31);
    lineEdit_Code->setFont(font);

    pushButton_tip = new TVXPushButton(this);
    pushButton_tip->setObjectName(QStringLiteral("pushButton_tip"));
    pushButton_tip->move(200, 190);
    pushButton_tip->setPicName(QStringLiteral(":/images/bubutton"));
    pushButton_tip->setText(QStringLiteral("错误提示"));
    pushButton_tip->setFont(font, false);

    pushButton_Back = new TVXPushButton(this);
    pushButton_Back->setObjectName(QStringLiteral("pushButton_Back"));
    pushButton_Back->move(470, 190);
    pushButton_Back->setPicName(QStringLiteral(":/images/bubutton"));
    pushButton_Back->setText(QStringLiteral("返回"));
    pushButton_Back->setFont(font, false);

    connect(pushButton_tip, &QPushButton::clicked, this, &ErrInfoDialog::showErrtips);
    connect(pushButton_Back, &QPushButton::clicked, this, &QDialog::reject);
}

ErrInfoDialog::~ErrInfoDialog() = default;

void ErrInfoDialog::showErrtips()
{
    // Exactly as typed: a code with a blank is not a code the guidance knows.
    TipDialog tip(lineEdit_Code->text(), 0);
    tip.setLookup(true);
    tip.exec();
}
