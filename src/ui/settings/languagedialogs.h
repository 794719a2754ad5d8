#ifndef LANGUAGEDIALOGS_H
#define LANGUAGEDIALOGS_H

#include "data/globalvariable.h"
#include "widgets/basestyledialog.h"

#include <QVector>

class QLabel;
class QTranslator;
class TVXPushButton;

struct Struct_Language_Widget
{
    TVXPushButton *button = nullptr;
    QLabel *label = nullptr;
};

// Switches the interface language of the running program at every touch;
// the choice is stored when the screen closes.
class SetLanguageDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    SetLanguageDialog(QTranslator *translator, QWidget *parent = nullptr);
    ~SetLanguageDialog() override;

    // The caption and translation file of a language code.
    static bool GetLanguageInfoByType(QString &caption, QString &file,
                                      GlobalVariable::Language type);
    bool UpdateButtonByLanguageType(GlobalVariable::Language type);

    const QVector<Struct_Language_Widget> &languages() const { return m_widgets; }

private slots:
    void slots_checkButton();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void translateLanguage();
    void styleBack();
    void useLanguage(int code);

    TVXPushButton *m_back;
    QTranslator *m_translator;
    int m_language = 0;
    int m_opened = 0; // the stored code: left untouched, nothing is written
    QVector<Struct_Language_Widget> m_widgets;
};

// The first start's language: seven languages and no way out but one of them.
class SelectLanguageDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SelectLanguageDialog(QWidget *parent = nullptr);
    ~SelectLanguageDialog() override;

private slots:
    void setchinese();
    void setenglish();
    void setrussian();
    void setitaliano();
    void setdeutsch();
    void setportugues();
    void setspanish();

private:
    void InitDialog();
    void store(int language);
};

#endif // LANGUAGEDIALOGS_H
