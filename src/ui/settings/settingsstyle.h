#ifndef SETTINGSSTYLE_H
#define SETTINGSSTYLE_H

#include <QFont>
#include <QPoint>
#include <QString>

class QDialog;
class QWidget;
class TVXPushButton;

// What the settings screens share: their caption font, picture buttons and
// the way a screen opens another.
namespace SettingsStyle {

// "方正兰亭,Roboto" at chineseSize in the Chinese interface, else "Roboto" at
// otherSize; never bold.
QFont font(int otherSize, int chineseSize = 16);

// A picture button with its object name, picture, caption and font, at `at`.
TVXPushButton *button(QWidget *parent, const char *name, const QString &picture,
                      const QString &caption, const QFont &font, const QPoint &at = QPoint());

// Runs a screen modally and releases it once it returns.
void runScreen(QDialog *screen);

// The screen of a tile that another piece of work brings: logged, nothing else.
void notBuilt(const char *screen);

} // namespace SettingsStyle

#endif // SETTINGSSTYLE_H
