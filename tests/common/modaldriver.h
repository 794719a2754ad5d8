#ifndef MODALDRIVER_H
#define MODALDRIVER_H

#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"
#include "windowtap.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QQueue>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <functional>

// Works the screens that run modally, as the operator's finger does: every
// message box is read and answered with a tap (yes unless told otherwise),
// and each step runs once the screen it waits for is the modal one.
class ModalDriver
{
public:
    // A step gets the active modal window and returns true once it is done.
    using Step = std::function<bool(QWidget *modal)>;

    ModalDriver()
    {
        // The work runs outside the timer's slot: a tap may open a nested loop,
        // and a timer does not fire again while its own slot runs.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_pending)
                return;
            m_pending = true;
            QTimer::singleShot(0, &m_timer, [this] {
                m_pending = false;
                tick();
            });
        });
        m_timer.start(10);
    }

    void then(Step step) { m_steps.enqueue(std::move(step)); }
    // Runs action on the first modal screen of class T.
    template<typename T>
    void on(std::function<void(T *)> action)
    {
        then([action](QWidget *modal) {
            auto *screen = qobject_cast<T *>(modal);
            if (!screen)
                return false;
            action(screen);
            return true;
        });
    }
    void answerNext(bool yes) { m_answers.enqueue(yes); }
    bool done() const { return m_steps.isEmpty(); }

    QStringList boxes; // every message box shown, its texts joined by a blank

    static QString textOf(QWidget *box)
    {
        QStringList captions; // the buttons' captions are not the message
        for (TVXPushButton *b : box->findChildren<TVXPushButton *>())
            captions << b->text();
        QStringList texts;
        for (QLabel *l : box->findChildren<QLabel *>())
            if (l->isVisibleTo(box) && !l->text().isEmpty() && !captions.contains(l->text()))
                texts << l->text();
        for (QTextBrowser *t : box->findChildren<QTextBrowser *>())
            if (t->isVisibleTo(box) && !t->toPlainText().trimmed().isEmpty())
                texts << t->toPlainText().trimmed();
        return texts.join(QLatin1Char(' '));
    }

private:
    void tick()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || !modal->windowHandle())
            return;
        if (qobject_cast<MessageBoxFrame *>(modal)) {
            if (modal != m_answered) {
                m_answered = modal;
                boxes << textOf(modal);
                const bool yes = m_answers.isEmpty() ? true : m_answers.dequeue();
                QList<TVXPushButton *> buttons;
                for (TVXPushButton *b : modal->findChildren<TVXPushButton *>())
                    if (b->isVisibleTo(modal))
                        buttons << b;
                std::sort(buttons.begin(), buttons.end(),
                          [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
                if (!buttons.isEmpty())
                    windowTap(yes ? buttons.first() : buttons.last());
            }
        } else if (!m_steps.isEmpty()) {
            // Taken off first: its tap may open a nested loop that ticks again.
            Step step = m_steps.dequeue();
            if (!step(modal))
                m_steps.prepend(step);
        }
    }

    QTimer m_timer;
    QQueue<Step> m_steps;
    QQueue<bool> m_answers;
    QPointer<QWidget> m_answered;
    bool m_pending = false;
};

#endif // MODALDRIVER_H
