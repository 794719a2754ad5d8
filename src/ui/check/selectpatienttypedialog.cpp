/*
 * Offers one button per patient type, each built by the same local helper with a shared image and
 * font. A click emits sendpatienttype with that type's translated name and then closes the dialog.
 * The dialog keeps no choice of its own, so a receiver must be connected before it is shown.
 */
#include "selectpatienttypedialog.h"

#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

SelectPatientTypeDialog::SelectPatientTypeDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    setObjectName(QStringLiteral("SelectPatientTypeDialog"));
    setWindowTitle(tr("Dialog"));
    // Chinese UI uses UiStyle's 16-point font and any other language a 14-point Roboto, shared by
    // both buttons.
    const QFont font = UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14);
    auto button = [&](const char *name, const QPoint &at, const QString &caption) {
        auto *b = new TVXPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setPicName(QStringLiteral(":/images/button"));
        b->move(at);
        b->setText(caption);
        b->setFont(font, false);
        return b;
    };
    pushButton_out = button("pushButton_out", {199, 251}, tr("门    诊"));
    pushButton_in = button("pushButton_in", {419, 251}, tr("住    院"));
    connect(pushButton_out, &QPushButton::clicked, this, &SelectPatientTypeDialog::selectout);
    connect(pushButton_in, &QPushButton::clicked, this, &SelectPatientTypeDialog::selectin);
}

SelectPatientTypeDialog::~SelectPatientTypeDialog() = default;

void SelectPatientTypeDialog::selectout()
{
    // The signal goes out before close(), so a receiver runs while the dialog is still open.
    emit sendpatienttype(tr("门诊"));
    close();
}

void SelectPatientTypeDialog::selectin()
{
    emit sendpatienttype(tr("住院"));
    close();
}
