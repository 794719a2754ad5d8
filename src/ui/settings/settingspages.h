#ifndef SETTINGSPAGES_H
#define SETTINGSPAGES_H

#include <QFont>
#include <QString>

class QLineEdit;
class QStackedWidget;
class QWidget;
class TVXPushButton;

// What the paged settings editors share: rows of ten on stacked pages, the
// arrows at either edge, the caption font, and how limits are shown and read.
namespace SettingsPages {

// "方正兰亭,Roboto" 16 pt on Chinese screens, "Roboto" 14 pt otherwise.
QFont captionFont();
TVXPushButton *bottomButton(QWidget *parent, const QString &caption, int x);
// The page of row index: every perPage rows a new page named "page" is
// added and made current.
QWidget *pageFor(QStackedWidget *stack, int index, int perPage);
// Top of the row's widgets: lines of 60 from 25 in two columns; a last page
// of exactly five rows lies one line lower.
int rowTop(int index, int count);
// Hidden when everything fits; otherwise an arrow at the end of the range
// is disabled and, with pictures, shows its "_x" picture.
void updateArrows(TVXPushButton *left, TVXPushButton *right, int page, int pages, bool fits,
                  bool pictures = true);
void updateArrows(TVXPushButton *left, TVXPushButton *right, QStackedWidget *stack, bool fits,
                  bool pictures = true);
void pageBy(QStackedWidget *stack, int step);
// Save and Return wait while the numeric keypad is up.
void lockWhileTyping(TVXPushButton *button, bool typing);

// A stored number as shown: six significant digits, no trailing zeros.
QString numberText(double value);
// A typed limit: false for empty or non-numeric text.
bool readNumber(const QString &text, double *value);

// Refusals shared by the editors.
QString notANumberText(const QString &item);
QString lowAboveHighText(const QString &item);

} // namespace SettingsPages

#endif // SETTINGSPAGES_H
