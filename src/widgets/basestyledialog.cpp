#include "basestyledialog.h"

#include "uistyle.h"

#include <QMetaObject>

BaseStyleDialog::BaseStyleDialog(QWidget *parent)
    : QDialog(parent)
{
    UiStyle::ensureResources();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("BaseStyleDialog"));
    resize(800, 600);
    // By class, not by name: many screens name themselves, and a name rule
    // left those flat grey.
    setStyleSheet(
            QStringLiteral("\nBaseStyleDialog{background-image: url(:/images/background.png);}"));
    setWindowTitle(tr("Dialog"));
    QMetaObject::connectSlotsByName(this);
    // A window of its own, so that exec() is modal also with a parent.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    move(0, 0);
}

BaseStyleDialog::~BaseStyleDialog() = default;
