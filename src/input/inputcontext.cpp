/*
 * Routes taps on editable widgets to on-screen keyboard contexts. An application-wide event
 * filter, installed the first time an application context is set, watches left-button releases,
 * finds the field the tapped widget edits and hands a panel request to that widget's registered
 * context or else to the application's. One static registry maps widgets to contexts and deletes a
 * context once no widget maps to it, on reassignment or when the widget is destroyed.
 */
#include "inputcontext.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Turns a left tap released on an editable field into a panel request, the
// way the toolkit did on the instrument.
class TapFilter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only a release that ends over the widget counts, so a press dragged off a field opens
        // nothing.
        if (event->type() != QEvent::MouseButtonRelease || !watched->isWidgetType())
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *tapped = static_cast<QWidget *>(watched);
        if (mouse->button() != Qt::LeftButton || !tapped->rect().contains(mouse->pos()))
            return false;
        if (QWidget *target = InputContext::editableTarget(tapped))
            InputContext::sendPanelRequest(target, QEvent::RequestSoftwareInputPanel);
        return false; // the field still sees its release
    }
};

struct Registry
{
    // A context may serve several widgets and lives while any entry names it.
    QHash<QWidget *, InputContext *> contexts;
    // Guarded, so a deleted fallback reads as null.
    QPointer<InputContext> application;
    TapFilter *filter = nullptr;

    void release(InputContext *context)
    {
        // Deletes only when no remaining entry names the context; null is ignored.
        if (context && !contexts.values().contains(context))
            delete context;
    }
};

Registry &registry()
{
    // One registry for the process, built on first use.
    static Registry r;
    return r;
}

} // namespace

InputContext::InputContext(QObject *parent)
    : QObject(parent)
{ }

InputContext::~InputContext()
{
    // A context deleted by its owner leaves no dangling entries behind.
    Registry &r = registry();
    // Every entry naming this context goes, so the widgets it served fall back to the application
    // context.
    for (auto it = r.contexts.begin(); it != r.contexts.end();) {
        if (it.value() == this)
            it = r.contexts.erase(it);
        else
            ++it;
    }
}

void InputContext::setInputContext(QWidget *widget, InputContext *context)
{
    if (!widget)
        return;
    Registry &r = registry();
    InputContext *old = r.contexts.value(widget);
    // Setting the same context again, or null where none is set, does nothing.
    if (old == context)
        return;
    // On destruction the handler takes the entry out before releasing, so the context dies only if
    // no other widget uses it.
    if (!r.contexts.contains(widget)) {
        QObject::connect(widget, &QObject::destroyed, [widget] {
            Registry &reg = registry();
            reg.release(reg.contexts.take(widget));
        });
    }
    // The map changes before the old context is released, so release sees other users: with C on
    // widgets A and B, setting A to D keeps C for B.
    if (context)
        r.contexts.insert(widget, context);
    else
        r.contexts.remove(widget);
    r.release(old);
}

void InputContext::setApplicationInputContext(InputContext *context)
{
    Registry &r = registry();
    r.application = context;
    // Made once and parented to the application, which deletes it.
    if (!r.filter && qApp) {
        r.filter = new TapFilter;
        r.filter->setParent(qApp);
        qApp->installEventFilter(r.filter);
    }
}

InputContext *InputContext::inputContext(QWidget *widget)
{
    const Registry &r = registry();
    InputContext *own = widget ? r.contexts.value(widget) : nullptr;
    return own ? own : r.application.data();
}

InputContext *InputContext::applicationInputContext()
{
    return registry().application.data();
}

bool InputContext::sendPanelRequest(QWidget *widget, QEvent::Type type)
{
    InputContext *context = inputContext(widget);
    if (!context)
        return false;
    // The context learns the target field before it sees the event.
    context->setFocusWidget(widget);
    QEvent event(type);
    return context->filterEvent(&event);
}

QWidget *InputContext::editableTarget(QWidget *tapped)
{
    if (!tapped || !tapped->isEnabled())
        return nullptr;
    QWidget *parent = tapped->parentWidget();
    // A tap on a spin box lands on its inner line edit, so the parent is checked first and the
    // spin box returned instead of that line.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(parent))
        return spin->isReadOnly() ? nullptr : spin;
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(tapped))
        return spin->isReadOnly() ? nullptr : spin;
    if (auto *line = qobject_cast<QLineEdit *>(tapped))
        return line->isReadOnly() ? nullptr : line;
    auto *area = qobject_cast<QAbstractScrollArea *>(parent);
    // Text edits take taps on their viewport, so the scroll area is the target only when the
    // tapped widget is its viewport.
    if (area && area->viewport() == tapped) {
        if (auto *text = qobject_cast<QTextEdit *>(area))
            return text->isReadOnly() ? nullptr : text;
        if (auto *plain = qobject_cast<QPlainTextEdit *>(area))
            return plain->isReadOnly() ? nullptr : plain;
    }
    return nullptr;
}
