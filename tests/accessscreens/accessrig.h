#ifndef ACCESSRIG_H
#define ACCESSRIG_H

#include "languagescope.h"
#include "modalscript.h"
#include "temproot.h"

#include "data/globalvariable.h"
#include "settings/devicesettingini.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <memory>

// A fresh instrument in the Chinese interface for one test.
struct AccessRig
{
    explicit AccessRig(int language = GlobalVariable::Chinese)
        : scope(language)
    {
        DeviceSettingIni::Instance()->reloadIni();
    }
    TempRoot root;
    LanguageScope scope;
};

using Step = ModalScript::Step;

inline Step tap(int n)
{
    return [n](QWidget *w) { ModalScript::tapButton(w, n); };
}

inline Step tap(const char *name)
{
    return [name](QWidget *w) { ModalScript::tapButton(w, name); };
}

// Types into the named line edit of the window, then taps the named button.
inline Step typeThenTap(QList<QPair<const char *, QString>> fields, const char *button)
{
    return [fields, button](QWidget *w) {
        for (const auto &f : fields) {
            auto *edit = w->findChild<QLineEdit *>(QLatin1String(f.first));
            QVERIFY2(edit, f.first);
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
            edit->clear();
            QTest::keyClicks(edit, f.second);
        }
        ModalScript::tapButton(w, button);
    };
}

// Runs a screen modally while the script answers it and what it opens.
inline int runAnswered(QDialog *screen, QList<Step> steps, QStringList *seen = nullptr)
{
    ModalScript script(std::move(steps));
    const int result = screen->exec();
    if (seen)
        *seen = script.seen;
    if (!script.done())
        qWarning() << "script left steps:" << script.seen;
    return result;
}

#endif // ACCESSRIG_H
