#ifndef INPUTFIXTURE_H
#define INPUTFIXTURE_H

#include "temproot.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;
class TVXPushButton;

// A fresh root whose ./pinyin/ziku holds the given lines (CR LF ended) or,
// without lines, the dictionary made at build time; the dictionary singleton
// is re-read from it. The application-wide numeric context is installed.
class InputRoot : public TempRoot
{
public:
    explicit InputRoot(const QStringList &dictionaryLines = QStringList());
    bool hasBuiltDictionary() const { return m_builtDictionary; }

private:
    bool m_builtDictionary = false;
};

// A tap as the operator makes it: press and release in the widget's middle.
void tap(QWidget *widget);
// Shows a top-level form and waits until it is the active window.
bool showActive(QWidget *form);
// Runs every deferred deletion now.
void flushDeletes();

#endif // INPUTFIXTURE_H
