#ifndef LANGUAGESCOPE_H
#define LANGUAGESCOPE_H

#include <QTranslator>

// Switches the interface language for a test and back: GlobalVariable::slanguage
// and the program's built-in translation file of that language.
class LanguageScope
{
public:
    explicit LanguageScope(int language);
    ~LanguageScope();

    // The translator holding the language's file (tests look texts up in it).
    const QTranslator &translator() const { return m_translator; }

private:
    int m_old;
    QTranslator m_translator;
    bool m_installed = false;
};

#endif // LANGUAGESCOPE_H
