/*
 * Supplies the widgets' caption fonts, registers the built-in image resources and places buttons
 * on pages of nine. Font substitution and resource registration run once per process each, behind
 * function-local statics, so fontFamily and ensureResources may be called in any order.
 */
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

namespace {
void substituteFonts()
{
    // The lambda runs only on the first call, since a local static is initialised once, so the
    // substitutions are never inserted twice.
    static const bool substituted = [] {
        QFont::insertSubstitutions(
                QStringLiteral("方正兰亭"),
                {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
        // The help texts name a serif face the instrument lacks: keep them in
        // the sans faces of every other text.
        QFont::insertSubstitutions(QStringLiteral("SimSun"),
                                   {QStringLiteral("WenQuanYi Micro Hei"),
                                    QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Roboto"),
                                    QStringLiteral("DejaVu Sans")});
        return true;
    }();
    Q_UNUSED(substituted)
}
} // namespace

QString fontFamily()
{
    substituteFonts();
    // The substitutions are set up first, so they exist before any QFont built from this family
    // looks its faces up.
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
        substituteFonts();
        return true;
    }();
    Q_UNUSED(done)
}

QPoint nineGridPlace(int i, int n)
{
    const int u = i % 9;
    const int col = u % 3;
    const int row = u / 3;
    const int last = n % 9;
    // Centring applies only when the final page holds one to six buttons and i lies on it: for n =
    // 11, last = 2, so i = 9 and 10 land at (110, 90) and (330, 90); n = 9 gives last = 0 and the
    // plain grid.
    if (last >= 1 && last <= 6 && n - i <= last) {
        switch (last) {
        case 1:
            return {220, 90};
        case 2:
            return {110 + 220 * col, 90};
        case 3:
            return {220 * col, 90};
        default:
            return {220 * col, 45 + 90 * row};
        }
    }
    return {220 * col, 90 * row};
}

} // namespace UiStyle
