/*
 * Option screens for device settings: sample types, unit system, test-name language, test mode,
 * PC-link baud rate and sounds. Each screen builds picture buttons through option and reads the
 * stored values in load, keeping both the shown values and the as-opened copies. Touches change
 * only the shown values and redraw them with showOption. Writes go to DeviceSettingIni only in
 * closeEvent, weighed against the opened values. m_row collects each button with its caption and
 * paints the captions in paintEvent. Every closeEvent accepts the close, even after a failed
 * write.
 */
#include "optionscreens.h"

#include "data/globalvariable.h"
#include "device/buzzer.h"
#include "links/pcconnect.h"
#include "logger.h"
#include "refrange/referencerangeinterface.h"
#include "settings/devicesettingini.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"

#include <QCloseEvent>

using SettingsStyle::showOption;
using SettingsStyle::tellNotSaved;

// A screen whose save is refused shows again what the file holds, and says so.

namespace {

// Duration handed to Buzzer::beep when the prompt tone or the key tone is turned on.
constexpr int kSampleBeepMs = 300;

// Option buttons start with the off picture, no caption and a default font; m_row paints their
// captions instead.
TVXPushButton *option(QWidget *parent, const char *name, const QPoint &at)
{
    return TVXPushButton::create(parent, name, QStringLiteral(":/images/pushbuttonoption"),
                                 QString(), QFont(), at);
}

TVXPushButton *backButton(QDialog *screen, const QString &caption)
{
    auto *back
            = TVXPushButton::create(screen, "pushButton_Back", QStringLiteral(":/images/bubutton"),
                                    caption, SettingsStyle::font(14), QPoint(89, 511));
    // Back calls close, so closeEvent, where every save of these screens happens, also runs when
    // back is pressed.
    QObject::connect(back, &TVXPushButton::clicked, screen, &QDialog::close);
    return back;
}

void tell(const QString &text)
{
    // Notices from this helper are type 1 and have no parent widget.
    myMessageBox box(text, 1, QString(), nullptr);
    box.exec();
}

} // namespace

// ---- sample types ----

SampleTypeSelectDialog::SampleTypeSelectDialog(QWidget *parent)
    : BaseStyleDialog(parent)
    , m_serum(option(this, "serum", QPoint(345, 251)))
    , m_wholeblood(option(this, "wholeblood", QPoint(145, 251)))
    , m_plasma(option(this, "plasma", QPoint(545, 251)))
{
    connect(m_wholeblood, &TVXPushButton::clicked, this, &SampleTypeSelectDialog::wholeblood_click);
    connect(m_serum, &TVXPushButton::clicked, this, &SampleTypeSelectDialog::serum_click);
    connect(m_plasma, &TVXPushButton::clicked, this, &SampleTypeSelectDialog::plasma_click);
    InitDialog();
    load();
}

SampleTypeSelectDialog::~SampleTypeSelectDialog() = default;

void SampleTypeSelectDialog::InitDialog()
{
    m_back = backButton(this, tr("返    回"));
    m_row.add(m_wholeblood, tr("全血"));
    m_row.add(m_serum, tr("血清"));
    m_row.add(m_plasma, tr("血浆"));
}

void SampleTypeSelectDialog::load()
{
    const SampleTypeSelect stored = DeviceSettingIni::Instance()->getSampleTypeSelect();
    // m_opened holds whole blood, serum and plasma in that order, as stored, for the comparison
    // made at closing.
    m_opened[0] = stored.WholeBlood;
    m_opened[1] = stored.Serum;
    m_opened[2] = stored.Plasma;
    m_serumValue = stored.Serum;
    m_plasmaValue = stored.Plasma;
    // Whole blood is always drawn as chosen, whatever the store holds.
    showOption(m_wholeblood, true);
    showOption(m_serum, m_serumValue == 1);
    showOption(m_plasma, m_plasmaValue == 1);
    m_row.place();
}

// Whole blood cannot be left out: at least one type is always offered.
void SampleTypeSelectDialog::wholeblood_click() { }

void SampleTypeSelectDialog::serum_click()
{
    // Any value other than 1 becomes 1, and 1 becomes 0; the same toggle is used for plasma.
    m_serumValue = m_serumValue == 1 ? 0 : 1;
    showOption(m_serum, m_serumValue == 1);
}

void SampleTypeSelectDialog::plasma_click()
{
    m_plasmaValue = m_plasmaValue == 1 ? 0 : 1;
    showOption(m_plasma, m_plasmaValue == 1);
}

void SampleTypeSelectDialog::paintEvent(QPaintEvent *event)
{
    BaseStyleDialog::paintEvent(event);
    m_row.paint(this);
}

// Whole blood stored as not offered counts as changed: the screen offers it.
void SampleTypeSelectDialog::closeEvent(QCloseEvent *event)
{
    const SampleTypeSelect opened {m_opened[0], m_opened[1], m_opened[2]};
    const SampleTypeSelect shown {m_wholebloodValue, m_serumValue, m_plasmaValue};
    // setSampleTypeSelect gets both the shown and the opened triples, so the comparison for
    // changes is made inside it.
    if (!DeviceSettingIni::Instance()->setSampleTypeSelect(shown, opened)) {
        load();
        tellNotSaved(this);
    }
    event->accept();
}

// ---- unit system ----

UnitSetDialog::UnitSetDialog(QWidget *parent)
    : BaseStyleDialog(parent)
    , m_english(option(this, "english", QPoint(220, 249)))
    , m_international(option(this, "international", QPoint(420, 249)))
{
    connect(m_english, &TVXPushButton::clicked, this, &UnitSetDialog::english_click);
    connect(m_international, &TVXPushButton::clicked, this, &UnitSetDialog::international_click);
    InitDialog();
    load();
}

UnitSetDialog::~UnitSetDialog() = default;

void UnitSetDialog::InitDialog()
{
    m_back = backButton(this, tr("返    回"));
    m_row.add(m_english, tr("英式单位"));
    m_row.add(m_international, tr("国际单位"));
}

void UnitSetDialog::showChoice(int unitType)
{
    // Any unit type other than 1 is drawn as English. A stored 2, for example, shows the English
    // button as chosen.
    showOption(m_english, unitType != 1);
    showOption(m_international, unitType == 1);
}

void UnitSetDialog::load()
{
    m_unitType = DeviceSettingIni::Instance()->getUnittype();
    // m_opened records the unit at opening for closeEvent's comparison.
    m_opened = m_unitType;
    showChoice(m_unitType);
    m_row.place();
}

void UnitSetDialog::english_click()
{
    m_unitType = 0;
    showChoice(m_unitType);
}

void UnitSetDialog::international_click()
{
    m_unitType = 1;
    showChoice(m_unitType);
}

void UnitSetDialog::paintEvent(QPaintEvent *event)
{
    BaseStyleDialog::paintEvent(event);
    m_row.paint(this);
}

// Only a real change converts, and the conversion stores the unit type
// itself once the ranges are written: a refused one leaves both as they were.
void UnitSetDialog::closeEvent(QCloseEvent *event)
{
    // The stored unit is read again after the in-memory check. A unit the file already holds is
    // therefore not converted a second time, and updateResultLimit runs only when both checks show
    // a change.
    if (m_unitType != m_opened && DeviceSettingIni::Instance()->getUnittype() != m_unitType
        && !ReferenceRangeInterface::Instance()->updateResultLimit(m_unitType)) {
        qCWarning(lcUi) << "unit change to" << m_unitType << "failed: the unit stays";
        tell(tr("单位转换失败，单位未更改"));
    }
    event->accept();
}

// ---- test-name language ----

testLanguageCustomDialog::testLanguageCustomDialog(QWidget *parent)
    : BaseStyleDialog(parent)
    , m_ctype(option(this, "ctype", QPoint(445, 249)))
    , m_etype(option(this, "etpye", QPoint(245, 249)))
{
    connect(m_etype, &TVXPushButton::clicked, this, &testLanguageCustomDialog::etype_click);
    connect(m_ctype, &TVXPushButton::clicked, this, &testLanguageCustomDialog::ctype_click);
    InitDialog();
    load();
}

testLanguageCustomDialog::~testLanguageCustomDialog() = default;

void testLanguageCustomDialog::InitDialog()
{
    m_back = backButton(this, tr("返    回"));
    // Reached only in the Chinese interface: the labels stay Chinese.
    m_row.add(m_etype, QStringLiteral("英文"));
    m_row.add(m_ctype, QStringLiteral("中文"));
}

void testLanguageCustomDialog::showChoice(int language)
{
    // Value 1 chooses English and 0 Chinese; any other stored value leaves both buttons drawn as
    // not chosen.
    showOption(m_etype, language == 1);
    showOption(m_ctype, language == 0);
}

void testLanguageCustomDialog::load()
{
    // The test-name language is read from, and later written to, the print-type setting.
    m_language = DeviceSettingIni::Instance()->getPrinttype();
    m_opened = m_language;
    showChoice(m_language);
}

void testLanguageCustomDialog::etype_click()
{
    m_language = 1;
    showChoice(m_language);
}

void testLanguageCustomDialog::ctype_click()
{
    m_language = 0;
    showChoice(m_language);
}

void testLanguageCustomDialog::paintEvent(QPaintEvent *event)
{
    BaseStyleDialog::paintEvent(event);
    m_row.paint(this);
}

void testLanguageCustomDialog::closeEvent(QCloseEvent *event)
{
    if (m_language != m_opened
        && !DeviceSettingIni::Instance()->setPrinttype(quint8(m_language & 0xFF))) {
        load();
        tellNotSaved(this);
    }
    event->accept();
}

// ---- test mode ----

TestModeSetDialog::TestModeSetDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    InitDialog();
    // The single PE button is made after InitDialog has already created the back button.
    m_pe = option(this, "pe", QPoint(340, 249));
    connect(m_pe, &TVXPushButton::clicked, this, &TestModeSetDialog::SetMode);
    m_row.add(m_pe, tr("体检"));
    load();
}

TestModeSetDialog::~TestModeSetDialog() = default;

void TestModeSetDialog::InitDialog()
{
    m_back = backButton(this, tr("返    回"));
}

void TestModeSetDialog::load()
{
    m_mode = DeviceSettingIni::Instance()->getTestmode();
    m_opened = m_mode;
    showOption(m_pe, m_mode == 1);
    m_row.place();
}

void TestModeSetDialog::SetMode()
{
    // Any mode other than 1 becomes 1 on the first touch; the button is drawn as chosen only for
    // 1.
    m_mode = m_mode == 1 ? 0 : 1;
    showOption(m_pe, m_mode == 1);
}

void TestModeSetDialog::paintEvent(QPaintEvent *event)
{
    BaseStyleDialog::paintEvent(event);
    m_row.paint(this);
}

void TestModeSetDialog::closeEvent(QCloseEvent *event)
{
    // Written only when changed since opening; a failed write reloads the stored mode and tells
    // the operator.
    if (m_mode != m_opened && !DeviceSettingIni::Instance()->setTestmode(m_mode)) {
        load();
        tellNotSaved(this);
    }
    event->accept();
}

// ---- PC link baud rate ----

namespace {
// Object name, painted caption and position of one rate's button.
struct RateOption
{
    const char *name;
    const char *label;
    QPoint at;
};
// By rate index, as the PC link reads it.
const RateOption kRates[5] = {
        {"pushButton_115200", "115200", {140, 195}}, {"pushButton_57600", "57600", {350, 195}},
        {"pushButton_38400", "38400", {540, 195}},   {"pushButton_19200", "19200", {140, 303}},
        {"pushButton_9600", "9600", {350, 303}},
};
} // namespace

BaudrateDialog::BaudrateDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    m_back = backButton(this, tr("返    回"));
    // The buttons are created in the order 9600, 115200, 57600, 19200, 38400. Each is stored at
    // its rate index, so m_rates[i] always matches kRates[i].
    for (int i : {4, 0, 1, 3, 2})
        m_rates[i] = option(this, kRates[i].name, kRates[i].at);
    connect(m_rates[0], &TVXPushButton::clicked, this, &BaudrateDialog::click_115200);
    connect(m_rates[1], &TVXPushButton::clicked, this, &BaudrateDialog::click_57600);
    connect(m_rates[2], &TVXPushButton::clicked, this, &BaudrateDialog::click_38400);
    connect(m_rates[3], &TVXPushButton::clicked, this, &BaudrateDialog::click_19200);
    connect(m_rates[4], &TVXPushButton::clicked, this, &BaudrateDialog::click_9600);
    InitDialog();
    load();
}

BaudrateDialog::~BaudrateDialog() = default;

void BaudrateDialog::InitDialog()
{
    // Captions are added in index order, starting with 115200.
    for (int i = 0; i < 5; ++i)
        m_row.add(m_rates[i], QLatin1String(kRates[i].label));
}

void BaudrateDialog::load()
{
    const int stored = DeviceSettingIni::Instance()->getRate();
    m_opened = stored;
    // Indices 0 to 4 are the five known rates. m_opened keeps the raw stored value even when it is
    // out of range. A stored 7, for example, shows as index 0, counts as changed at closing, and
    // writes 0.
    if (stored < 0 || stored > 4) {
        // The link opens an unknown index at 115200: the screen says so.
        qCWarning(lcUi) << "stored baud-rate index" << stored << "unknown: shown as 115200";
        choose(0);
        return;
    }
    choose(stored);
}

void BaudrateDialog::choose(int index)
{
    // One rate is chosen at a time: all five buttons are redrawn, and only the one at index is
    // drawn as chosen.
    m_index = index;
    for (int i = 0; i < 5; ++i)
        showOption(m_rates[i], i == index);
}

void BaudrateDialog::click_115200()
{
    choose(0);
}
void BaudrateDialog::click_57600()
{
    choose(1);
}
void BaudrateDialog::click_38400()
{
    choose(2);
}
void BaudrateDialog::click_19200()
{
    choose(3);
}
void BaudrateDialog::click_9600()
{
    choose(4);
}

void BaudrateDialog::paintEvent(QPaintEvent *event)
{
    BaseStyleDialog::paintEvent(event);
    m_row.paint(this);
}

// The link's thread has ended before its port closes, so no read or write
// falls between the close and the reopen. A rate not saved leaves the link
// at the stored one.
void BaudrateDialog::closeEvent(QCloseEvent *event)
{
    // An unchanged rate is not written but still falls through to the restart below, so every
    // successful close reopens the port.
    if (m_index != m_opened && !DeviceSettingIni::Instance()->setRate(m_index)) {
        load();
        tellNotSaved(this);
        event->accept();
        return;
    }
    pcconnect *link = pcconnect::Instance();
    link->Stop();
    link->wait();
    link->stopCom();
    const bool opened = link->startCom();
    // Start runs whether or not startCom succeeded, so the link thread is started again even when
    // the port failed to open.
    link->Start();
    if (!opened) {
        qCWarning(lcUi) << "PC link port could not be reopened at index" << m_index;
        tell(tr("串口打开失败，请重试"));
    }
    event->accept();
}

// ---- sounds ----

SoundSetDialog::SoundSetDialog(QWidget *parent)
    : BaseStyleDialog(parent)
    , m_quiet(option(this, "sound_quiet", QPoint(135, 249)))
    , m_volume(option(this, "sound_volume", QPoint(335, 249)))
{
    m_back = backButton(this, tr("返    回"));
    m_buttonvolume = option(this, "sound_buttonvolume", QPoint(535, 249));
    connect(m_quiet, &TVXPushButton::clicked, this, &SoundSetDialog::quiet_click);
    connect(m_volume, &TVXPushButton::clicked, this, &SoundSetDialog::volume_click);
    connect(m_buttonvolume, &TVXPushButton::clicked, this, &SoundSetDialog::buttonvolume_click);
    InitDialog();
    load();
}

SoundSetDialog::~SoundSetDialog() = default;

void SoundSetDialog::InitDialog()
{
    m_row.add(m_quiet, tr("静音"));
    m_row.add(m_volume, tr("提示音"));
    m_row.add(m_buttonvolume, tr("按键音"));
}

void SoundSetDialog::showVolume()
{
    // m_volumeValue 0 is quiet and 1 is the prompt tone, and the two exclude each other. Any other
    // value leaves both drawn as not chosen.
    showOption(m_quiet, m_volumeValue == 0);
    showOption(m_volume, m_volumeValue == 1);
}

void SoundSetDialog::load()
{
    const Sound stored = DeviceSettingIni::Instance()->getVolume();
    // m_opened holds the prompt-tone value then the key-tone value, as stored, for the comparison
    // at closing.
    m_opened[0] = stored.volume;
    m_opened[1] = stored.button;
    m_volumeValue = stored.volume;
    m_buttonValue = stored.button;
    showVolume();
    showOption(m_buttonvolume, m_buttonValue == 1);
    m_row.place();
}

void SoundSetDialog::quiet_click()
{
    // Choosing quiet plays nothing. Choosing the tone below plays a sample at once, before
    // anything is saved.
    m_volumeValue = 0;
    showVolume();
}

void SoundSetDialog::volume_click()
{
    m_volumeValue = 1;
    showVolume();
    Buzzer::beep(kSampleBeepMs);
}

void SoundSetDialog::buttonvolume_click()
{
    // The key tone toggles on its own, apart from the quiet and tone pair. A sample beep plays
    // only when it turns on.
    if (m_buttonValue == 1) {
        m_buttonValue = 0;
        showOption(m_buttonvolume, false);
        return;
    }
    m_buttonValue = 1;
    showOption(m_buttonvolume, true);
    Buzzer::beep(kSampleBeepMs);
}

void SoundSetDialog::paintEvent(QPaintEvent *event)
{
    BaseStyleDialog::paintEvent(event);
    m_row.paint(this);
}

void SoundSetDialog::closeEvent(QCloseEvent *event)
{
    const Sound opened {m_opened[0], m_opened[1]};
    const Sound shown {m_volumeValue, m_buttonValue};
    // As with sample types, setVolume gets both the shown and opened pairs and decides itself what
    // changed.
    if (!DeviceSettingIni::Instance()->setVolume(shown, opened)) {
        load();
        tellNotSaved(this);
    }
    event->accept();
}
