/*
 * Shared look and flow of the settings screens. font picks the size by interface language and
 * drops bold. OptionRow collects option buttons with their labels: place re-centres them
 * horizontally outside Chinese once all are added, and paint draws the labels with a QPainter on
 * the screen. runScreen and the not-saved helpers cover opening a sub-screen and reporting a
 * failed save.
 */
#include "settingsstyle.h"

#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QPainter>
#include <QTranslator>

namespace SettingsStyle {

QFont font(int otherSize, int chineseSize)
{
    QFont f = UiStyle::font(UiStyle::isChinese() ? chineseSize : otherSize);
    f.setBold(false);
    return f;
}

void showOption(TVXPushButton *option, bool chosen)
{
    option->setPicName(chosen ? QStringLiteral(":/images/pushbuttonoption_ok")
                              : QStringLiteral(":/images/pushbuttonoption"));
}

namespace {
constexpr int kLabelOffset = 55; // from the option's left edge, over its square
constexpr int kLabelBaseline = 42; // below the option's top
constexpr int kGap = 40; // between one label's end and the next option
} // namespace

void OptionRow::add(TVXPushButton *option, const QString &label)
{
    m_entries.append({option, label});
}

void OptionRow::place(bool keepChinese)
{
    // In Chinese the screens' own positions stay, and an empty row has nothing to centre.
    if (keepChinese || UiStyle::isChinese() || m_entries.isEmpty())
        return;
    const QFontMetrics metrics(font(14));
    // Starting at -kGap cancels the gap counted before the first entry. Example: entry widths 120
    // and 200 give -40 + 40 + 120 + 40 + 200 = 360, so x starts at (800 - 360) / 2 = 220.
    int width = -kGap;
    for (const Entry &e : qAsConst(m_entries))
        width += kGap + qMax(e.option->width(), kLabelOffset + metrics.horizontalAdvance(e.label));
    // A row wider than 800 starts at 0 and runs off the right edge instead of the left.
    int x = qMax(0, (800 - width) / 2);
    for (const Entry &e : qAsConst(m_entries)) {
        e.option->move(x, e.option->y());
        x += kGap + qMax(e.option->width(), kLabelOffset + metrics.horizontalAdvance(e.label));
    }
}

void OptionRow::paint(QWidget *screen) const
{
    QPainter painter(screen);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    painter.setFont(font(14));
    for (const Entry &e : m_entries)
        painter.drawText(QPoint(e.option->x() + kLabelOffset,
                                m_baseline >= 0 ? m_baseline : e.option->y() + kLabelBaseline),
                         e.label);
}

void runScreen(QDialog *screen)
{
    screen->exec();
    // deleteLater rather than delete lets events still queued for the screen run before it is
    // freed.
    screen->deleteLater();
}

QString notSavedText(const QTranslator *language)
{
    if (!language)
        return QCoreApplication::translate("SettingsStyle", "保存失败");
    const QString text = language->translate("SettingsStyle", "保存失败");
    // A loaded translator without this entry returns an empty string, so the Chinese source text
    // is used instead.
    return text.isEmpty() ? QStringLiteral("保存失败") : text;
}

void tellNotSaved(QWidget *screen, const QString &text)
{
    myMessageBox box(text, 1, QString(), screen);
    box.exec();
}

} // namespace SettingsStyle
