#ifndef LANGUAGESCOPE_H
#define LANGUAGESCOPE_H

#include <QTranslator>

// The few English captions the grabs need until the translation files exist.
class EnglishCaptions : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }
};

// Switches the interface language for a test and back.
class LanguageScope
{
public:
    explicit LanguageScope(int language);
    ~LanguageScope();

private:
    int m_old;
    EnglishCaptions m_english;
    bool m_installed = false;
};

#endif // LANGUAGESCOPE_H
