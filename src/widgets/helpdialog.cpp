/*
 * Shows one full-screen help picture per page and pages through them with three keys. The
 * constructor loads six Chinese or three English pictures into pages, depending on
 * UiStyle::isChinese, and starts on page 0 with the up key disabled. pageup and pagenext move
 * pageIndex one step, keep it within 0..lastPage and update both keys' enabled state and picture.
 * paintEvent draws the picture at pageIndex, and the back key closes the dialog.
 */
#include "helpdialog.h"

#include "tvxpushbutton.h"
#include "uistyle.h"

#include <QPainter>

namespace {

const QString kButton = QStringLiteral(":/images/bubutton");
const QString kButtonDisabled = QStringLiteral(":/images/bubutton_x");

// Creates a key with the given object name at a fixed position; its picture and caption are set
// later in the constructor.
TVXPushButton *makeButton(QWidget *parent, const char *name, const QPoint &pos)
{
    auto *button = new TVXPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->move(pos);
    return button;
}

} // namespace

HelpDialog::HelpDialog(QWidget *parent)
    : QDialog(parent)
{
    UiStyle::ensureResources();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HelpDialog"));
    resize(800, 600);
    pushButton_up = makeButton(this, "pushButton_up", QPoint(415, 511));
    pushButton_next = makeButton(this, "pushButton_next", QPoint(573, 511));
    pushButton_Back = makeButton(this, "pushButton_Back", QPoint(89, 511));
    setWindowTitle(tr("Dialog"));
    connect(pushButton_up, &TVXPushButton::clicked, this, &HelpDialog::pageup);
    connect(pushButton_next, &TVXPushButton::clicked, this, &HelpDialog::pagenext);
    connect(pushButton_Back, &TVXPushButton::clicked, this, &HelpDialog::close);
    setWindowFlags(Qt::FramelessWindowHint);
    move(0, 0);

    // The number of names decides lastPage, so adding a name here adds a page with no other
    // change.
    const QStringList names = UiStyle::isChinese()
            ? QStringList {"help1", "help2", "help3", "help4", "help5", "help6"}
            : QStringList {"help1_english", "help2_english", "help3_english"};
    for (const QString &name : names)
        pages.append(QPixmap(QStringLiteral(":images/%1.png").arg(name)));

    // One font serves all three captions, chosen by the same language test as the pictures.
    const QFont font = UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14);
    const QList<QPair<TVXPushButton *, QString>> captions = {{pushButton_up, tr("上一页")},
                                                             {pushButton_next, tr("下一页")},
                                                             {pushButton_Back, tr("返    回")}};
    for (const auto &entry : captions) {
        entry.first->setPicName(kButton);
        entry.first->setText(entry.second);
        entry.first->setFont(font, false);
    }
    // Page 0 is the first page, so up starts disabled; next stays enabled because both picture
    // lists hold more than one page.
    setEnabledLook(pushButton_up, false);
}

HelpDialog::~HelpDialog() = default;

// Enabled state and picture change together: a disabled key shows the "_x" variant of the picture.
void HelpDialog::setEnabledLook(TVXPushButton *button, bool enabled)
{
    button->setEnabled(enabled);
    button->setPicName(enabled ? kButton : kButtonDisabled);
}

// Example with the three English pages: from page 1, next goes to 2, which is lastPage, and
// disables itself; a further click returns at the guard.
void HelpDialog::pagenext()
{
    if (pageIndex >= lastPage())
        return;
    ++pageIndex;
    setEnabledLook(pushButton_up, true);
    setEnabledLook(pushButton_next, pageIndex < lastPage());
    // repaint draws the new page at once instead of waiting for the event loop.
    repaint();
}

void HelpDialog::pageup()
{
    if (pageIndex <= 0)
        return;
    --pageIndex;
    setEnabledLook(pushButton_up, pageIndex > 0);
    setEnabledLook(pushButton_next, true);
    repaint();
}

void HelpDialog::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // An index outside pages draws nothing rather than reading past the vector.
    if (pageIndex >= 0 && pageIndex < pages.size())
        painter.drawPixmap(0, 0, pages.at(pageIndex));
}
