#ifndef CHECKFLOWRIG_H
#define CHECKFLOWRIG_H

#include <QLabel>
#include <QStringList>
#include <QTextBrowser>
#include <QWidget>

// What the check screens' tests share.

// Every text a screen shows in its labels and text panes, "|" between.
inline QString textsOf(QWidget &w)
{
    QStringList out;
    for (QLabel *l : w.findChildren<QLabel *>())
        if (!l->text().isEmpty())
            out << l->text();
    for (QTextBrowser *t : w.findChildren<QTextBrowser *>())
        if (!t->toPlainText().isEmpty())
            out << t->toPlainText();
    return out.join(QLatin1Char('|'));
}

#endif // CHECKFLOWRIG_H
