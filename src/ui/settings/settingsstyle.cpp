#include "settingsstyle.h"

#include "logger.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QDialog>

namespace SettingsStyle {

QFont font(int otherSize, int chineseSize)
{
    QFont f = UiStyle::font(UiStyle::isChinese() ? chineseSize : otherSize);
    f.setBold(false);
    return f;
}

TVXPushButton *button(QWidget *parent, const char *name, const QString &picture,
                      const QString &caption, const QFont &font, const QPoint &at)
{
    auto *b = new TVXPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setPicName(picture);
    b->setText(caption);
    b->setFont(font, false);
    b->move(at);
    return b;
}

void runScreen(QDialog *screen)
{
    screen->exec();
    screen->deleteLater();
}

void notBuilt(const char *screen)
{
    qCInfo(lcUi) << screen << "not built yet";
}

} // namespace SettingsStyle
