#ifndef SETTINGSSTYLE_H
#define SETTINGSSTYLE_H

#include <QFont>
#include <QPoint>
#include <QString>
#include <QVector>

class QDialog;
class QTranslator;
class QWidget;
class TVXPushButton;

// What the settings screens share: their caption font, option pictures and
// the way a screen opens another.
namespace SettingsStyle {

// "方正兰亭,Roboto" at chineseSize in the Chinese interface, else "Roboto" at
// otherSize; never bold.
QFont font(int otherSize, int chineseSize = 16);

// An option's picture: the filled square when chosen.
void showOption(TVXPushButton *option, bool chosen);

// The options of an option screen with their painted labels. In Chinese each
// stays where it was placed, its label 55 px right of its left edge; other
// languages centre the row so that the longer labels fit beside their options.
class OptionRow
{
public:
    // baseline: the labels' baseline; by default 42 px below each option's top.
    explicit OptionRow(int baseline = -1)
        : m_baseline(baseline)
    { }
    void add(TVXPushButton *option, const QString &label);
    // Places the options for the interface language; keepChinese leaves the
    // Chinese places in every language.
    void place(bool keepChinese = false);
    void paint(QWidget *screen) const;

private:
    struct Entry
    {
        TVXPushButton *option;
        QString label;
    };
    QVector<Entry> m_entries;
    int m_baseline;
};

// Runs a screen modally and releases it once it returns.
void runScreen(QDialog *screen);

// "保存失败" in the interface language, or in `language`'s file when given.
QString notSavedText(const QTranslator *language = nullptr);
// Tells the operator, over `screen`, that a setting was not saved.
void tellNotSaved(QWidget *screen, const QString &text = notSavedText());

// One field of a record a screen saves: the operator's value where it differs
// from what the store held when the screen opened, else what the store holds
// now, so that a value received while the screen was open is not written
// back over. `changed` is set when the operator's value is taken.
template<typename T>
T edited(const T &shown, const T &opened, const T &held, bool *changed)
{
    if (shown == opened)
        return held;
    *changed = true;
    return shown;
}

} // namespace SettingsStyle

#endif // SETTINGSSTYLE_H
