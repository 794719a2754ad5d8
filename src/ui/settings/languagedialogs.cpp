/*
 * Two language screens. SetLanguageDialog, opened from the settings, builds one option button with
 * a caption over it for each code it offers. Each touch loads the chosen translation into the
 * given translator, and the code is written to the device settings only when the screen closes; if
 * that write fails, the running language goes back to the stored one. SelectLanguageDialog is the
 * first-start screen: seven fixed buttons, each storing one code and then closing the screen. Both
 * take their captions from each language's own name without tr, so the captions read the same in
 * any translation.
 */
#include "languagedialogs.h"

#include "settingsstyle.h"

#include "common.h"
#include "settings/devicesettingini.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QCloseEvent>
#include <QDebug>
#include <QLabel>
#include <QTranslator>

namespace {

// Each language's own name for itself, by code.
const char *const kCaptions[] = {"中文",    "中文",      "English", "Русский", "Italiano",
                                 "Deutsch", "Português", "Spanish", "한국어"};

// Chinese gets the font list headed by the Chinese face at 16 points; every other code gets Roboto
// at 14.
QFont captionFont(int language)
{
    return QFont(language == GlobalVariable::Chinese ? QStringLiteral("方正兰亭,Roboto")
                                                     : QStringLiteral("Roboto"),
                 language == GlobalVariable::Chinese ? 16 : 14);
}

} // namespace

SetLanguageDialog::SetLanguageDialog(QTranslator *translator, QWidget *parent)
    : BaseStyleDialog(parent)
    , m_back(new TVXPushButton(this))
    , m_translator(translator)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SetLanguageDialog"));
    m_back->setObjectName(QStringLiteral("pushButton_Back"));
    m_back->move(89, 511);
    // Back only closes the screen; the close runs closeEvent, and that is where the choice is
    // stored.
    connect(m_back, &TVXPushButton::clicked, this, &QDialog::close);
    translateLanguage();
}

SetLanguageDialog::~SetLanguageDialog() = default;

bool SetLanguageDialog::GetLanguageInfoByType(QString &caption, QString &file,
                                              GlobalVariable::Language type)
{
    // Codes outside 1..8, including 0, fall back to 1, so the table is never indexed past its end;
    // for example, type 0 gives the caption and file of code 1. The function returns true in every
    // case.
    const int code = type >= 1 && type <= 8 ? int(type) : 1;
    caption = QString::fromUtf8(kCaptions[code]);
    file = languageFile(code);
    return true;
}

void SetLanguageDialog::styleBack()
{
    m_back->setPicName(QStringLiteral(":/images/bubutton"));
    m_back->setText(tr("返    回"));
    m_back->setFont(SettingsStyle::font(14), false);
}

void SetLanguageDialog::translateLanguage()
{
    styleBack();
    // m_opened keeps the code read at opening, so closeEvent writes only a choice that differs
    // from it.
    m_language = m_opened = DeviceSettingIni::Instance()->getLanguage();
    QVector<int> offered;
    // Stored 0, or a start of type 1, offers all eight codes; stored 1 offers only code 1; any
    // other stored code offers 2 to 8, so code 1 can't be picked from there.
    if (m_language == 0 || GlobalVariable::gs_starupType == 1)
        offered = {1, 2, 3, 4, 5, 6, 7, 8};
    else if (m_language == 1)
        offered = {1};
    else
        offered = {2, 3, 4, 5, 6, 7, 8};
    // The bound of 12 is above the eight codes that any branch offers.
    for (int i = 0; i < offered.size() && i < 12; ++i) {
        const int code = offered.at(i);
        QString caption;
        QString file;
        GetLanguageInfoByType(caption, file, GlobalVariable::Language(code));
        auto *button = new TVXPushButton(this);
        button->setObjectName(QStringLiteral("pushButton_language%1").arg(code));
        // With nothing stored (0), code 1 is marked as selected, as useLanguage also does for 0.
        SettingsStyle::showOption(button, code == m_language || (m_language == 0 && code == 1));
        button->setProperty("languageType", code);
        // A lone option sits at (325, 220). Otherwise the options fill a grid three wide, 205 px
        // apart across and 90 px apart down, starting at (120, 130); for example, i = 4 is column
        // 1, row 1, at (325, 220).
        const QPoint at = offered.size() == 1 ? QPoint(325, 220)
                                              : QPoint(120 + 205 * (i % 3), 130 + 90 * (i / 3));
        button->move(at);
        auto *label = new QLabel(caption, this);
        label->setFont(captionFont(code));
        // The caption sits 50 px right and 20 px down from its button's corner.
        label->move(at + QPoint(50, 20));
        label->adjustSize();
        // The caption lies over its option's picture: a touch on it is the option's.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(button, &TVXPushButton::clicked, this, &SetLanguageDialog::slots_checkButton);
        // The pairs are kept so that UpdateButtonByLanguageType can re-mark the selection after
        // each touch.
        m_widgets.append({button, label});
    }
}

bool SetLanguageDialog::UpdateButtonByLanguageType(GlobalVariable::Language type)
{
    // Marks each button whose languageType equals type. It stops and returns false at the first
    // entry with no button, leaving the later entries unmarked.
    for (const Struct_Language_Widget &w : qAsConst(m_widgets)) {
        if (!w.button) {
            qDebug() << "!pButton = true";
            return false;
        }
        SettingsStyle::showOption(w.button, w.button->property("languageType").toInt() == type);
    }
    return true;
}

void SetLanguageDialog::slots_checkButton()
{
    // sender() is null when this is called directly rather than by a button's click, hence the
    // guard.
    auto *button = qobject_cast<TVXPushButton *>(sender());
    if (!button) {
        qDebug() << "!pButton = true";
        return;
    }
    // The choice takes effect at once, but only closeEvent stores it.
    m_language = button->property("languageType").toInt();
    qDebug().noquote() << QStringLiteral("slots_checkButton m_language = %1").arg(m_language);
    useLanguage(m_language);
}

// The interface in the language of `code`, as the start makes it of a stored code.
void SetLanguageDialog::useLanguage(int code)
{
    // Code 0 marks code 1's button. slanguage takes only 2..8 and falls back to 1; netlisdialog
    // reads it to pick its fonts.
    UpdateButtonByLanguageType(GlobalVariable::Language(code == 0 ? 1 : code));
    GlobalVariable::slanguage = code >= 2 && code <= 8 ? code : 1;
    // Loading into the installed translator tells every window to retranslate.
    QString caption;
    QString file;
    // The file comes through the clamped lookup, so code 0 loads code 1's file.
    GetLanguageInfoByType(caption, file, GlobalVariable::Language(code));
    if (!m_translator || !m_translator->load(file, QString(), QString(), QString()))
        qDebug() << "translation" << file << "not loaded: Chinese source texts show";
    // Run again so that the back caption goes through tr in the language just loaded.
    styleBack();
}

// A language not saved is said in the language the operator reads now; the
// interface then goes back to the stored one, which the next start uses.
void SetLanguageDialog::closeEvent(QCloseEvent *event)
{
    qDebug().noquote() << QStringLiteral("closeEvent m_language = %1").arg(m_language);
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    // Nothing is written when the choice equals the code read at opening. On a failed write, the
    // message is shown while the unsaved language is still loaded; then the stored code is read
    // back and applied.
    if (m_language != m_opened && !settings->setLanguage(m_language)) {
        SettingsStyle::tellNotSaved(this);
        m_language = settings->getLanguage();
        useLanguage(m_language);
    }
    // The event is accepted in every case, so the screen closes whether or not the write
    // succeeded.
    event->accept();
}

void SetLanguageDialog::changeEvent(QEvent *event)
{
    BaseStyleDialog::changeEvent(event);
}

namespace {
// One first-start option: the object name its button carries, its caption, its top-left point, and
// its code. Here the code is used only to pick the caption font.
struct FirstLanguage
{
    const char *name;
    const char *caption;
    QPoint at;
    int code;
};
// In the order the screen makes them.
const FirstLanguage kFirstLanguages[] = {
        {"pushButton_english", "English", {309, 210}, 2},
        {"pushButton_chinese", "中文", {89, 210}, 1},
        {"pushButton_russian", "Русский", {529, 210}, 3},
        {"pushButton_italiano", "Italiano", {89, 300}, 4},
        {"pushButton_deutsch", "Deutsch", {309, 300}, 5},
        {"pushButton_portugues", "Português", {529, 300}, 6},
        {"pushButton_Spanish", "Spanish", {89, 390}, 7},
};
} // namespace

SelectLanguageDialog::SelectLanguageDialog(QWidget *parent)
    : QDialog(parent)
{
    UiStyle::ensureResources();
    setObjectName(QStringLiteral("SelectLanguageDialog"));
    resize(800, 600);
    setStyleSheet(QStringLiteral("QDialog#SelectLanguageDialog{background-image: "
                                 "url(:/images/mainwindow_background.png);}"));
    setWindowTitle(QStringLiteral("Dialog"));
    using Slot = void (SelectLanguageDialog::*)();
    // handlers must stay in the order of kFirstLanguages, because button i gets handler i; for
    // example, the English button calls setenglish.
    const Slot handlers[] = {&SelectLanguageDialog::setenglish, &SelectLanguageDialog::setchinese,
                             &SelectLanguageDialog::setrussian, &SelectLanguageDialog::setitaliano,
                             &SelectLanguageDialog::setdeutsch, &SelectLanguageDialog::setportugues,
                             &SelectLanguageDialog::setspanish};
    // 7 is the table's length. The positions form a grid three wide, with columns at 89, 309 and
    // 529 and rows at 210, 300 and 390.
    for (int i = 0; i < 7; ++i) {
        auto *button = new TVXPushButton(this);
        button->setObjectName(QLatin1String(kFirstLanguages[i].name));
        button->move(kFirstLanguages[i].at);
        connect(button, &TVXPushButton::clicked, this, handlers[i]);
    }
    // The screen is frameless and placed at 0,0, so it covers the 800 x 600 screen with no close
    // control.
    setWindowFlags(Qt::FramelessWindowHint);
    move(0, 0);
    InitDialog();
}

SelectLanguageDialog::~SelectLanguageDialog() = default;

// No translation is loaded yet: the captions are each language's own name.
void SelectLanguageDialog::InitDialog()
{
    for (const FirstLanguage &l : kFirstLanguages) {
        // Buttons are looked up by the names the constructor gave them; an entry whose name no
        // button carries would make findChild return null here.
        auto *button = findChild<TVXPushButton *>(QLatin1String(l.name));
        button->setPicName(QStringLiteral(":/images/button"));
        button->setText(QString::fromUtf8(l.caption));
        button->setFont(QFont(l.code == GlobalVariable::Chinese ? QStringLiteral("方正兰亭,Roboto")
                                                                : QStringLiteral("Roboto"),
                              16),
                        false);
    }
}

// No translation is installed yet: a choice not saved is said in the chosen
// language, and the start goes on as with none stored.
void SelectLanguageDialog::store(int language)
{
    // On a failed write, a throwaway translator loads the chosen language only to word the
    // message; if that load fails too, null is passed instead.
    if (!DeviceSettingIni::Instance()->setLanguage(language)) {
        QTranslator chosen;
        const bool loaded = chosen.load(languageFile(language), QString(), QString(), QString());
        SettingsStyle::tellNotSaved(this, SettingsStyle::notSavedText(loaded ? &chosen : nullptr));
    }
    // The screen closes after either outcome, so a failed write still ends it.
    close();
}

void SelectLanguageDialog::setchinese()
{
    // Only codes 1 to 7 are reachable here; code 8 is not offered at first start.
    store(1);
}
void SelectLanguageDialog::setenglish()
{
    store(2);
}
void SelectLanguageDialog::setrussian()
{
    store(3);
}
void SelectLanguageDialog::setitaliano()
{
    store(4);
}
void SelectLanguageDialog::setdeutsch()
{
    store(5);
}
void SelectLanguageDialog::setportugues()
{
    store(6);
}
void SelectLanguageDialog::setspanish()
{
    store(7);
}
