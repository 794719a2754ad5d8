#ifndef WIDGETSFIXTURE_H
#define WIDGETSFIXTURE_H

#include "spibus.h"

#include <QString>
#include <QTranslator>
#include <QVector>
#include <QtGlobal>

class QWidget;
class TVXPushButton;

// Records every SPI word and when it was sent (instrument ms).
class RecordingSpiBus : public SpiBus
{
public:
    bool transfer(quint32 word, quint32 *received) override;
    QVector<quint32> words;
    QVector<qint64> times;
};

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

// Clicks the button captioned `caption` on the modal box that opens next.
void clickOnNextModal(const QString &caption);
// Closes (accepts) the modal box that opens next and counts it.
void acceptNextModal(int *count, QString *text = nullptr);
TVXPushButton *buttonCaptioned(QWidget *parent, const QString &caption);

#endif // WIDGETSFIXTURE_H
