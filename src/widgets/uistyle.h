#ifndef UISTYLE_H
#define UISTYLE_H

#include <QFont>
#include <QPoint>
#include <QString>

// Look shared by the common widgets: caption fonts and the built-in pictures.
namespace UiStyle {

// The interface language (GlobalVariable::slanguage) is Chinese.
bool isChinese();

// "方正兰亭,Roboto" on Chinese screens, "Roboto" otherwise. The first family is
// substituted by the installed CJK font, so Chinese never falls to Roboto.
QString fontFamily();
QFont font(int pointSize);
QFont robotoFont(int pointSize);

// Place of button i of n on its page of nine (three columns of 220, rows of
// 90); a last page of one to six buttons is centred.
QPoint nineGridPlace(int i, int n);

// Registers the built-in pictures (the core is a static library).
void ensureResources();

} // namespace UiStyle

#endif // UISTYLE_H
