#ifndef MODALANSWERS_H
#define MODALANSWERS_H

#include "windowtap.h"

#include "widgets/pleasewaitwidget.h"
#include "widgets/tvxpushbutton.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

// Answers each modal window as it opens, with a tap through the window
// system on its first button ("确定"/"是") or its second ("否"), and notes
// what it said. The busy overlay is left alone unless `onWindow` takes it.
class ModalAnswers
{
public:
    // onWindow, when set, sees each new modal window first and returns true
    // when it answered the window itself.
    explicit ModalAnswers(bool yes = true, std::function<bool(QWidget *)> onWindow = {})
        : m_yes(yes)
        , m_onWindow(std::move(onWindow))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start(20);
    }

    QStringList texts; // each box's texts joined by "|"
    void setYes(bool yes) { m_yes = yes; }

    static QString textsOf(QWidget *w)
    {
        QStringList words;
        for (QLabel *l : w->findChildren<QLabel *>()) {
            if (!l->text().isEmpty() && l->isVisible()
                && !qobject_cast<QAbstractButton *>(l->parentWidget()))
                words << l->text();
        }
        for (QTextBrowser *t : w->findChildren<QTextBrowser *>())
            words << t->toPlainText();
        return words.join(QLatin1Char('|'));
    }

private:
    void look()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w == m_last || !w->isVisible())
            return;
        if (qobject_cast<PleaseWaitWidget *>(w) && !m_onWindow)
            return;
        m_last = w;
        if (m_onWindow && m_onWindow(w))
            return;
        if (qobject_cast<PleaseWaitWidget *>(w)) {
            m_last = nullptr;
            return;
        }
        texts << textsOf(w);
        const QList<TVXPushButton *> buttons
                = w->findChildren<TVXPushButton *>(QString(), Qt::FindDirectChildrenOnly);
        QList<TVXPushButton *> all
                = buttons.isEmpty() ? w->findChildren<TVXPushButton *>() : buttons;
        if (all.isEmpty())
            return;
        windowTap(all.value(m_yes ? 0 : 1, all.first()));
    }

    bool m_yes;
    std::function<bool(QWidget *)> m_onWindow;
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

#endif // MODALANSWERS_H
