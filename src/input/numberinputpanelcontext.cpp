/*
 * Runs the numeric keypad as an input context. A request for the software input panel places the
 * keypad next to the focused field, ties the keypad's window to the field's window, records the
 * field and shows the keypad; a close request hides it. The keypad never types itself: its signals
 * come back here and become key-press events sent to whichever widget has the focus at that
 * moment. installNumberInputContext creates the single instance in g_ic and installs it.
 */
#include "numberinputpanelcontext.h"

#include "numberinputpanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

// Null until installNumberInputContext first runs.
NumberInputPanelContext *g_ic = nullptr;

namespace {

// Placement assumes an 800 by 600 screen; kGap is the space between field and keypad, and from the
// screen edge when the keypad is pushed back onto the screen.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kGap = 2;

} // namespace

NumberInputPanelContext *installNumberInputContext()
{
    // A second call creates nothing new and only installs the same context again.
    if (!g_ic)
        g_ic = new NumberInputPanelContext;
    InputContext::setApplicationInputContext(g_ic);
    return g_ic;
}

NumberInputPanelContext::NumberInputPanelContext(QObject *parent)
    : InputContext(parent)
    , m_panel(new NumberInputPanel)
{
    connect(m_panel, &NumberInputPanel::characterGenerated, this,
            &NumberInputPanelContext::sendCharacter);
    connect(m_panel, &NumberInputPanel::keyGenerated, this, &NumberInputPanelContext::sendKey);
    // The panel's Exit only becomes panelhide here; this context does not hide the panel on it.
    connect(m_panel, &NumberInputPanel::Exit, this, &NumberInputPanelContext::Exit);
}

NumberInputPanelContext::~NumberInputPanelContext()
{
    delete m_panel;
}

QString NumberInputPanelContext::identifierName()
{
    return QStringLiteral("number input");
}

QString NumberInputPanelContext::language()
{
    return QStringLiteral("NumberInput");
}

void NumberInputPanelContext::reset() { }

bool NumberInputPanelContext::isComposing() const
{
    return true;
}

bool NumberInputPanelContext::filterEvent(const QEvent *event)
{
    if (event->type() == QEvent::RequestSoftwareInputPanel) {
        // The keypad is placed and tied to the field's window before show(), and the served field
        // is recorded before show() as well. Returning true consumes the request.
        updatePosition();
        followFieldWindow();
        m_panel->setServedField(focusWidget());
        m_panel->show();
        emit panelshow();
        return true;
    }
    if (event->type() == QEvent::CloseSoftwareInputPanel) {
        m_panel->hide();
        return true;
    }
    return false;
}

void NumberInputPanelContext::sendKeyPress(int key, const QString &text)
{
    // With no focused widget, the key is dropped without a message.
    QWidget *target = focusWidget();
    if (!target)
        return;
    // Only a press is sent, with no release, not auto-repeated, and with a count of 1.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, false, 1);
    QApplication::sendEvent(target, &press);
}

void NumberInputPanelContext::sendCharacter(QChar character)
{
    // The key code is the character's Unicode value; for example '5' gives 0x35, which is also
    // Qt::Key_5.
    sendKeyPress(character.unicode(), QString(character));
}

void NumberInputPanelContext::sendKey(int key)
{
    // Empty text, so the field acts on the key code alone, as for a backspace.
    sendKeyPress(key, QString());
}

void NumberInputPanelContext::Exit()
{
    emit panelhide();
}

void NumberInputPanelContext::followFieldWindow()
{
    // The fields sit on modal screens, which block every window that is not
    // theirs: the keypad becomes transient for the field's window so that it
    // takes the touches beside it (the letter keyboards are modal themselves).
    QWidget *field = focusWidget();
    // If the field's window has no native window yet, the keypad is left untied.
    QWindow *fieldWindow = field ? field->window()->windowHandle() : nullptr;
    if (!fieldWindow)
        return;
    // Forces a native window so that windowHandle() is not null before the keypad is first shown.
    m_panel->createWinId();
    if (QWindow *panelWindow = m_panel->windowHandle())
        panelWindow->setTransientParent(fieldWindow);
}

void NumberInputPanelContext::updatePosition()
{
    QWidget *field = focusWidget();
    if (!field)
        return;
    const QPoint corner = field->mapToGlobal(QPoint(0, 0));
    m_panel->move(panelpos(corner.x(), corner.y(), field->height(), field->width()));
}

// Example with a 300 by 200 keypad and a 150 by 40 field at (600, 500): 600 + 300 is past 800, so
// px = 600 + 150 - 300 = 450, right-aligned with the field; 500 + 40 + 2 + 200 is past 600, so py
// = 500 - 200 - 2 = 298, above the field.
QPoint NumberInputPanelContext::panelpos(int x, int y, int height, int width)
{
    int px = x;
    if (px + m_panel->width() > kScreenWidth) {
        px = x + width - m_panel->width();
        // Only when the field is narrower than the keypad and near the left edge can
        // right-alignment go negative.
        if (px < 0)
            px = kGap;
    }
    int py = y + height + kGap;
    if (py + m_panel->height() > kScreenHeight) {
        py = y - m_panel->height() - kGap;
        if (py < 0)
            py = kGap;
    }
    return QPoint(px, py);
}
