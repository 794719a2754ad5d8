#ifndef SETTINGSRIG_H
#define SETTINGSRIG_H

#include "modalanswer.h"
#include "windowtap.h"

#include "widgets/tvxpushbutton.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

// A tap at a point of a widget, delivered through its window as a touch is.
inline void tapAt(QWidget *widget, const QPoint &local)
{
    QWidget *top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(top, local));
}

// The visible picture button of a window with this caption.
inline TVXPushButton *captioned(QWidget *root, const QString &caption)
{
    for (TVXPushButton *b : root->findChildren<TVXPushButton *>()) {
        if (b->isVisibleTo(root) && b->text() == caption)
            return b;
    }
    return nullptr;
}

// The texts of the labels of a window, joined.
inline QString labelsOf(QWidget *w)
{
    QStringList out;
    for (QLabel *l : w->findChildren<QLabel *>()) {
        if (!l->text().isEmpty())
            out << l->text();
    }
    return out.join(QLatin1Char('|'));
}

// Answers the next count message boxes: notes their texts and taps their
// first button.
inline void confirmBoxes(QWidget *below, QStringList *texts, int count = 1)
{
    auto *poll = new QTimer;
    auto answered = std::make_shared<QPointer<QWidget>>();
    auto left = std::make_shared<int>(count);
    QObject::connect(poll, &QTimer::timeout, [=] {
        // A dialog: the busy overlay is modal too, and goes by itself.
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box || box == below || !box->isVisible() || box == answered->data())
            return;
        *answered = box;
        if (--*left == 0) {
            poll->stop();
            poll->deleteLater();
        }
        *texts << labelsOf(box);
        for (const char *caption : {"确定", "是"}) {
            if (TVXPushButton *b = captioned(box, QString::fromUtf8(caption))) {
                windowTap(b);
                return;
            }
        }
        box->close();
    });
    poll->start(10);
}

inline void confirmNextBox(QWidget *below, QStringList *texts)
{
    confirmBoxes(below, texts, 1);
}

#endif // SETTINGSRIG_H
