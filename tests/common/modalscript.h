#ifndef MODALSCRIPT_H
#define MODALSCRIPT_H

#include "windowtap.h"

#include "widgets/tvxpushbutton.h"

#include <QApplication>
#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the application-modal windows a test's taps bring up, one step
// each, in order, as the operator would: each step is run once the modal on
// top is one it has not answered yet. Every window answered is noted with
// its class name and label texts.
class ModalScript
{
public:
    using Step = std::function<void(QWidget *modal)>;

    explicit ModalScript(QList<Step> steps)
        : m_steps(std::move(steps))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start(10);
    }

    bool done() const { return m_next >= m_steps.size(); }
    QStringList seen;

    // The texts of the labels under a window, joined by "|".
    static QString labelTexts(QWidget *w)
    {
        QStringList out;
        for (QLabel *l : w->findChildren<QLabel *>()) {
            if (!l->text().isEmpty())
                out << l->text();
        }
        return out.join(QLatin1Char('|'));
    }
    // The n-th picture button of a window, in the order they were made
    // (a message box: 0 is "确定" or "是", 1 is "否").
    static void tapButton(QWidget *w, int n)
    {
        const auto buttons = w->findChildren<TVXPushButton *>();
        if (n < buttons.size())
            windowTap(buttons.at(n));
    }
    static void tapButton(QWidget *w, const char *objectName)
    {
        if (auto *b = w->findChild<TVXPushButton *>(QLatin1String(objectName)))
            windowTap(b);
    }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (m_pending || done() || !modal || !modal->isVisible() || modal == m_answered)
            return;
        // A busy overlay is no question: it goes by itself.
        if (modal->inherits("PleaseWaitWidget"))
            return;
        m_answered = modal;
        m_pending = true;
        QPointer<QWidget> target = modal;
        // Run from a timer of its own, so that this poll goes on in the
        // modal loops the step may open.
        QTimer::singleShot(0, &m_poll, [this, target] {
            m_pending = false;
            if (!target)
                return;
            seen << QString::fromLatin1(target->metaObject()->className()) + QLatin1Char(':')
                            + labelTexts(target);
            qDebug() << "modal answered:" << seen.last();
            m_steps.at(m_next++)(target);
        });
    }

    QList<Step> m_steps;
    int m_next = 0;
    bool m_pending = false;
    QPointer<QWidget> m_answered;
    QTimer m_poll;
};

#endif // MODALSCRIPT_H
