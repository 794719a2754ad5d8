/*
 * Base for the editors whose rows sit on the pages of a QStackedWidget, with left and right arrows
 * that step through the pages and bottom buttons that are locked while the numeric keypad is up.
 * The constructor puts the stack at the geometry the subclass passes and connects the arrows, the
 * page changes and the keypad's signals. A subclass fills m_keypadLocked and m_rowCount, builds
 * its rows on the stack and then calls updatePaging. Its save path uses tell for refusals and
 * showSaving for the busy overlay.
 */
#include "pagedrowsdialog.h"

#include "settingspages.h"

#include "input/numberinputpanelcontext.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/tvxpushbutton.h"

#include <QApplication>
#include <QStackedWidget>

PagedRowsDialog::PagedRowsDialog(const QRect &stackGeometry, QWidget *parent)
    : BaseStyleDialog(parent)
    , m_stack(new QStackedWidget(this))
    , m_left(new TVXPushButton(this))
    , m_right(new TVXPushButton(this))
{
    // The window has a fixed size, and the arrow positions at x 40 and 716, y 263, are set for it.
    resize(800, 600);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setGeometry(stackGeometry);
    m_stack->setStyleSheet(QString());
    m_left->setObjectName(QStringLiteral("pushButton_left"));
    m_left->setPicName(QStringLiteral(":/images/leftbutton"));
    m_left->move(40, 263);
    m_right->setObjectName(QStringLiteral("pushButton_right"));
    m_right->setPicName(QStringLiteral(":/images/rightbutton"));
    m_right->move(716, 263);
    connect(m_left, &TVXPushButton::clicked, this, &PagedRowsDialog::pageup);
    connect(m_right, &TVXPushButton::clicked, this, &PagedRowsDialog::pagenext);
    // Any page change refreshes the arrows, whether it comes from an arrow click or from a
    // subclass setting the page.
    connect(m_stack, &QStackedWidget::currentChanged, this, &PagedRowsDialog::updatePaging);
    // With no keypad context the bottom buttons are never locked.
    if (g_ic) {
        connect(g_ic, &NumberInputPanelContext::panelshow, this, &PagedRowsDialog::panelshow);
        connect(g_ic, &NumberInputPanelContext::panelhide, this, &PagedRowsDialog::panelhide);
    }
}

PagedRowsDialog::~PagedRowsDialog() = default; // rows and pages are children of the stack

void PagedRowsDialog::updatePaging()
{
    // The fourth argument is true when every row fits on one page of ten: 10 rows give true, 11
    // give false.
    SettingsPages::updateArrows(m_left, m_right, m_stack, m_rowCount <= 10, m_arrowPictures);
}

void PagedRowsDialog::pageup()
{
    SettingsPages::pageBy(m_stack, -1);
}

void PagedRowsDialog::pagenext()
{
    SettingsPages::pageBy(m_stack, 1);
}

void PagedRowsDialog::panelshow()
{
    // The loop uses m_keypadLocked as it is when the signal comes, so a subclass must fill it in
    // its constructor.
    for (TVXPushButton *b : qAsConst(m_keypadLocked))
        SettingsPages::lockWhileTyping(b, true);
}

void PagedRowsDialog::panelhide()
{
    for (TVXPushButton *b : qAsConst(m_keypadLocked))
        SettingsPages::lockWhileTyping(b, false);
}

void PagedRowsDialog::tell(const QString &text)
{
    myMessageBox box(text, 1, QString(), this);
    box.exec();
}

PleaseWaitWidget *PagedRowsDialog::showSaving()
{
    // The overlay has no parent, and the caller must close it when the save is done.
    auto *wait = new PleaseWaitWidget(tr("保存中"), 0);
    wait->show();
    for (TVXPushButton *b : qAsConst(m_keypadLocked))
        b->hide();
    // Runs the event loop once so the overlay is drawn before the blocking save work starts.
    QApplication::processEvents();
    return wait;
}
