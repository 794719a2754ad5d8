#include "uistyle.h"

#include "data/globalvariable.h"

#include <QDir>

static void initImageResources()
{
    Q_INIT_RESOURCE(images);
}

namespace UiStyle {

bool isChinese()
{
    return GlobalVariable::slanguage == GlobalVariable::Chinese;
}

QString fontFamily()
{
    static const bool substituted = [] {
        QFont::insertSubstitutions(
                QStringLiteral("方正兰亭"),
                {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
        return true;
    }();
    Q_UNUSED(substituted)
    return isChinese() ? QStringLiteral("方正兰亭,Roboto") : QStringLiteral("Roboto");
}

QFont font(int pointSize)
{
    return QFont(fontFamily(), pointSize);
}

QFont robotoFont(int pointSize)
{
    return QFont(QStringLiteral("Roboto"), pointSize);
}

void ensureResources()
{
    static const bool done = [] {
        initImageResources();
        return true;
    }();
    Q_UNUSED(done)
}

} // namespace UiStyle
