#ifndef NETSCREENRIG_H
#define NETSCREENRIG_H

#include "modalanswer.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <functional>

// English glosses of the network screens' captions, above the shared ones.
class NetEnglish : public QTranslator
{
public:
    QString translate(const char *, const char *sourceText, const char *, int) const override;
    bool isEmpty() const override { return false; }
};

// The visible texts of the labels under a window, joined.
inline QString labelTexts(QWidget *w)
{
    QStringList out;
    for (QLabel *l : w->findChildren<QLabel *>())
        out << l->text();
    return out.join(QLatin1Char('|'));
}

#endif // NETSCREENRIG_H
