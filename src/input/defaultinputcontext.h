#ifndef DEFAULTINPUTCONTEXT_H
#define DEFAULTINPUTCONTEXT_H

#include "inputcontext.h"

// Installed on a keyboard's own lines: a tap there opens no keyboard at all.
class DefaultInputContext : public InputContext
{
    Q_OBJECT

public:
    DefaultInputContext() = default;

    QString identifierName() override { return QStringLiteral("default input"); }
    QString language() override { return QStringLiteral("DefaultInput"); }
    void reset() override { }
    bool isComposing() const override { return true; }
    bool filterEvent(const QEvent *event) override
    {
        return event->type() == QEvent::RequestSoftwareInputPanel
                || event->type() == QEvent::CloseSoftwareInputPanel;
    }
};

#endif // DEFAULTINPUTCONTEXT_H
