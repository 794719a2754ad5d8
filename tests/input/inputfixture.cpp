/*
 * Shared helpers for the input tests: a temporary root with a pinyin dictionary and the numeric
 * context, plus tap, activation and deferred-delete helpers.
 */
#include "inputfixture.h"

#include "input/numberinputpanelcontext.h"
#include "input/phoneticcfg.h"
#include "widgets/tvxpushbutton.h"

#include <QApplication>
#include <QFile>
#include <QTest>

InputRoot::InputRoot(const QStringList &dictionaryLines)
{
    // The numeric context is installed before the dictionary is written and loaded.
    installNumberInputContext();
    QByteArray data;
    // Without lines, the built file is used only if VK7_ZIKU_FILE is defined and the file opens.
    // Otherwise an empty dictionary is written and hasBuiltDictionary() stays false.
    if (dictionaryLines.isEmpty()) {
#ifdef VK7_ZIKU_FILE
        QFile built(QStringLiteral(VK7_ZIKU_FILE));
        if (built.open(QIODevice::ReadOnly)) {
            data = built.readAll();
            m_builtDictionary = true;
        }
#endif
    } else {
        for (const QString &line : dictionaryLines)
            data += line.toUtf8() + "\r\n";
    }
    writeFile(QStringLiteral("pinyin/ziku"), data);
    PhoneticCfg::Instance()->load();
}

void tap(QWidget *widget)
{
    // With no position given, QTest clicks the widget's centre.
    QTest::mouseClick(widget, Qt::LeftButton);
}

bool showActive(QWidget *form)
{
    form->show();
    QApplication::setActiveWindow(form);
    return QTest::qWaitForWindowActive(form);
}

void flushDeletes()
{
    // A null receiver delivers the DeferredDelete events of every object, so deleteLater() targets
    // are gone when this returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
