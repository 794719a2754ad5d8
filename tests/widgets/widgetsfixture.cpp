/*
 * Provides helpers for widget tests: a SPI bus that records each word with its monotonic time, a
 * search for push buttons by caption, and two actions that are armed before a modal box opens and
 * then click a button on it or close it. The modal actions poll on short timers. They must be
 * armed before the code under test enters the modal box's own event loop.
 */
#include "data/globalvariable.h"
#include "widgetsfixture.h"

#include "platform/clock.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <functional>

bool RecordingSpiBus::transfer(quint32 word, quint32 *received)
{
    // words and times are appended together, so index i of both describes the same transfer.
    words.append(word);
    times.append(Clock::monotonicMs());
    // Every read yields 0, and a null received pointer is accepted.
    if (received)
        *received = 0;
    return true;
}

TVXPushButton *buttonCaptioned(QWidget *parent, const QString &caption)
{
    const auto buttons = parent->findChildren<TVXPushButton *>();
    for (TVXPushButton *button : buttons) {
        if (button->text() == caption)
            return button;
    }
    return nullptr;
}

// Runs action on the modal widget as soon as one is open (polled, so it does
// not matter which event loop runs first).
static void onNextModal(std::function<void(QWidget *)> action, int triesLeft = 200)
{
    // Each try waits 5 ms. With 200 tries, the action is dropped without a word after about a
    // second if no modal box ever opens.
    QTimer::singleShot(5, [action, triesLeft] {
        QWidget *box = QApplication::activeModalWidget();
        if (box)
            action(box);
        else if (triesLeft > 0)
            onNextModal(action, triesLeft - 1);
    });
}

void clickOnNextModal(const QString &caption)
{
    onNextModal([caption](QWidget *box) {
        TVXPushButton *button = buttonCaptioned(box, caption);
        if (!button) {
            // The box is closed before QFAIL so that the modal loop the test is blocked in ends.
            // QFAIL only returns from this lambda.
            box->close();
            QFAIL(qPrintable("no button " + caption));
        }
        QTest::mouseClick(button, Qt::LeftButton);
    });
}

void acceptNextModal(int *count, QString *text)
{
    onNextModal([count, text](QWidget *box) {
        ++*count;
        if (text) {
            const auto labels = box->findChildren<QLabel *>();
            for (QLabel *label : labels) {
                if (!label->text().isEmpty())
                    *text += label->text();
            }
        }
        box->close();
    });
}
