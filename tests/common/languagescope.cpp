/*
 * Sets the global interface language and installs that language's translation for the scope's
 * lifetime, then removes the translator and restores the previous language when destroyed.
 */
#include "languagescope.h"

#include "common.h"
#include "data/globalvariable.h"

#include <QCoreApplication>

LanguageScope::LanguageScope(int language)
    : m_old(GlobalVariable::slanguage)
{
    // The language is switched even when no translation file loads.
    GlobalVariable::slanguage = language;
    if (m_translator.load(languageFile(language)))
        m_installed = QCoreApplication::installTranslator(&m_translator);
    else
        qWarning("LanguageScope: no built-in translation for language %d", language);
}

LanguageScope::~LanguageScope()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
    GlobalVariable::slanguage = m_old;
}
