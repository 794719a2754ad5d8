#include "basestyledialog.h"

#include "uistyle.h"

#include <QMetaObject>

BaseStyleDialog::BaseStyleDialog(QWidget *parent)
    : QDialog(parent)
{
    UiStyle::ensureResources();
    // Derived forms set their object name only when none is set, so every
    // screen keeps this name and with it the background of the style sheet.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("BaseStyleDialog"));
    resize(800, 600);
    setStyleSheet(QStringLiteral(
            "\nQDialog#BaseStyleDialog{background-image: url(:/images/background.png);}"));
    setWindowTitle(tr("Dialog"));
    QMetaObject::connectSlotsByName(this);
    // A window of its own, so that exec() is modal also with a parent.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    move(0, 0);
}

BaseStyleDialog::~BaseStyleDialog() = default;
