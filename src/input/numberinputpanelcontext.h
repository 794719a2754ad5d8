#ifndef NUMBERINPUTPANELCONTEXT_H
#define NUMBERINPUTPANELCONTEXT_H

#include "inputcontext.h"

#include <QPoint>

class NumberInputPanel;

// The application-wide numeric input method: every field without a context
// of its own gets this keypad beside it when tapped.
class NumberInputPanelContext : public InputContext
{
    Q_OBJECT

public:
    explicit NumberInputPanelContext(QObject *parent = nullptr);
    ~NumberInputPanelContext() override;

    QString identifierName() override;
    QString language() override;
    void reset() override;
    bool isComposing() const override;
    bool filterEvent(const QEvent *event) override;

    QPoint panelpos(int x, int y, int height, int width);
    void updatePosition();
    NumberInputPanel *panel() const { return m_panel; }

signals:
    void panelshow();
    void panelhide();

public slots:
    void sendCharacter(QChar character);
    void sendKey(int key);
    void Exit();

private:
    void sendKeyPress(int key, const QString &text);
    void followFieldWindow();

    NumberInputPanel *m_panel;
};

// Written once at start-up, never freed.
extern NumberInputPanelContext *g_ic;

// Start-up: creates g_ic on first call and makes it the application's input
// context (with the tap filter). Returns g_ic.
NumberInputPanelContext *installNumberInputContext();

#endif // NUMBERINPUTPANELCONTEXT_H
