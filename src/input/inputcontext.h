#ifndef INPUTCONTEXT_H
#define INPUTCONTEXT_H

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// What the toolkit used to offer as an input context: an object that a tap on
// an editable widget asks for its on-screen panel. Qt 5 has none, so the
// widget-to-context registry and the tap filter live here too.
class InputContext : public QObject
{
    Q_OBJECT

public:
    explicit InputContext(QObject *parent = nullptr);
    ~InputContext() override;

    virtual QString identifierName() = 0;
    virtual QString language() = 0;
    virtual void reset() = 0;
    virtual bool isComposing() const = 0;
    // Event 199 asks for the panel, 200 closes it; true when consumed.
    virtual bool filterEvent(const QEvent *event) = 0;

    // The widget this context serves at the moment (the one last tapped).
    QWidget *focusWidget() const { return m_focusWidget; }
    void setFocusWidget(QWidget *widget) { m_focusWidget = widget; }

    // A widget's own context; the context owns itself through the widgets it
    // serves and is deleted once the last of them is gone or re-assigned.
    static void setInputContext(QWidget *widget, InputContext *context);
    // The application-wide fallback; not owned. Also installs the tap filter.
    static void setApplicationInputContext(InputContext *context);
    // The widget's own context, else the application-wide one (may be null).
    static InputContext *inputContext(QWidget *widget);
    static InputContext *applicationInputContext();
    // Hands a panel request (199 or 200) for widget to its context.
    static bool sendPanelRequest(QWidget *widget, QEvent::Type type);
    // The widget a tap on `tapped` edits (a spin box for its inner line), or
    // null when it is not an editable field.
    static QWidget *editableTarget(QWidget *tapped);

private:
    QPointer<QWidget> m_focusWidget;
};

#endif // INPUTCONTEXT_H
