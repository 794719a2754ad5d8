/*
 * Helpers that the paged settings editors call while they build and page their screens. pageFor
 * opens a new stacked page every perPage rows, and rowTop places each row on that page.
 * updateArrows and pageBy keep the arrow buttons in step with the current page. The number helpers
 * turn stored doubles into text and read typed text back into doubles.
 */
#include "settingspages.h"

#include "settings/storednumber.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QCoreApplication>
#include <QStackedWidget>

namespace SettingsPages {

QFont captionFont()
{
    return UiStyle::font(UiStyle::isChinese() ? 16 : 14);
}

TVXPushButton *bottomButton(QWidget *parent, const QString &caption, int x)
{
    return TVXPushButton::create(parent, "", QStringLiteral(":/images/bubutton"), caption,
                                 captionFont(), QPoint(x, 511));
}

QWidget *pageFor(QStackedWidget *stack, int index, int perPage)
{
    // Index 0 and each multiple of perPage start a page. Rows must come in order, so that
    // currentWidget is the page that was opened last.
    if (index % perPage == 0) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("page"));
        stack->addWidget(page);
        stack->setCurrentWidget(page);
    }
    return stack->currentWidget();
}

int rowTop(int index, int count)
{
    const int line = (index % 10) / 2;
    const bool lastPage = index / 10 == (count - 1) / 10;
    return 60 * line + (lastPage && count % 10 == 5 ? 85 : 25);
}

void updateArrows(TVXPushButton *left, TVXPushButton *right, QStackedWidget *stack, bool fits,
                  bool pictures)
{
    updateArrows(left, right, stack->currentIndex(), stack->count(), fits, pictures);
}

void updateArrows(TVXPushButton *left, TVXPushButton *right, int page, int pages, bool fits,
                  bool pictures)
{
    left->setVisible(!fits);
    right->setVisible(!fits);
    if (fits)
        return;
    // With a single page (or none) both tests hold, so both arrows are turned off.
    const bool first = page <= 0;
    const bool last = page >= pages - 1;
    if (pictures) {
        setPageArrows(left, right, first, last);
        return;
    }
    left->setEnabled(!first);
    right->setEnabled(!last);
}

void pageBy(QStackedWidget *stack, int step)
{
    const int to = stack->currentIndex() + step;
    // A step past either end is ignored, not clamped.
    if (to >= 0 && to < stack->count())
        stack->setCurrentIndex(to);
}

void lockWhileTyping(TVXPushButton *button, bool typing)
{
    button->setEnabled(!typing);
    button->setPicName(typing ? QStringLiteral(":/images/bubutton_x")
                              : QStringLiteral(":/images/bubutton"));
}

QString numberText(double value)
{
    return QString::number(value, 'g', 6);
}

bool readNumber(const QString &text, double *value)
{
    *value = 0;
    return StoredNumber::finite(text, value);
}

QString notANumberText(const QString &item)
{
    return QCoreApplication::translate("SettingsPages", "%1：请输入正确的数值").arg(item);
}

QString lowAboveHighText(const QString &item)
{
    return QCoreApplication::translate("SettingsPages", "%1：低值不能高于高值").arg(item);
}

} // namespace SettingsPages
