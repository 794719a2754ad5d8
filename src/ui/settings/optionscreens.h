#ifndef OPTIONSCREENS_H
#define OPTIONSCREENS_H

#include "settingsstyle.h"

#include "widgets/basestyledialog.h"

class TVXPushButton;

// The small option screens: one setting as a row of options; what the
// operator changed is saved when the screen closes, over what the store holds
// then, and a screen left unchanged writes nothing.

// Which sample types a patient check offers; whole blood always.
class SampleTypeSelectDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit SampleTypeSelectDialog(QWidget *parent = nullptr);
    ~SampleTypeSelectDialog() override;

private slots:
    void wholeblood_click();
    void serum_click();
    void plasma_click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void InitDialog();
    void load();

    TVXPushButton *m_serum;
    TVXPushButton *m_wholeblood;
    TVXPushButton *m_plasma;
    TVXPushButton *m_back;
    int m_wholebloodValue = 1;
    int m_serumValue = 0;
    int m_plasmaValue = 0;
    int m_opened[3] = {1, 0, 0}; // whole blood, serum, plasma as the store held them
    SettingsStyle::OptionRow m_row {291};
};

// The unit system of results and reference ranges. A real change converts
// the stored reference ranges once, at closing.
class UnitSetDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit UnitSetDialog(QWidget *parent = nullptr);
    ~UnitSetDialog() override;

private slots:
    void english_click();
    void international_click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void InitDialog();
    void load();
    void showChoice(int unitType);

    TVXPushButton *m_english;
    TVXPushButton *m_international;
    TVXPushButton *m_back;
    int m_unitType = 1;
    int m_opened = 1;
    SettingsStyle::OptionRow m_row {291};
};

// The language of the test names on reports and printouts (Chinese
// interface only).
class testLanguageCustomDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit testLanguageCustomDialog(QWidget *parent = nullptr);
    ~testLanguageCustomDialog() override;

private slots:
    void etype_click();
    void ctype_click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void InitDialog();
    void load();
    void showChoice(int language);

    TVXPushButton *m_ctype;
    TVXPushButton *m_etype;
    TVXPushButton *m_back;
    int m_language = 1;
    int m_opened = 1;
    SettingsStyle::OptionRow m_row {291};
};

// The health-check mode switch; no menu leads here and the checks ignore it.
class TestModeSetDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit TestModeSetDialog(QWidget *parent = nullptr);
    ~TestModeSetDialog() override;

private slots:
    void SetMode();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void InitDialog();
    void load();

    TVXPushButton *m_back;
    TVXPushButton *m_pe;
    int m_mode = 0;
    int m_opened = 0;
    SettingsStyle::OptionRow m_row {291};
};

// The PC cable link's baud rate; closing stores it and reopens the link.
class BaudrateDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit BaudrateDialog(QWidget *parent = nullptr);
    ~BaudrateDialog() override;

    int rateIndex() const { return m_index; }

private slots:
    void click_115200();
    void click_57600();
    void click_38400();
    void click_19200();
    void click_9600();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void InitDialog();
    void load();
    void choose(int index);

    TVXPushButton *m_back;
    TVXPushButton *m_rates[5]; // by rate index
    int m_index = 0;
    int m_opened = 0; // the stored index, also one the screen cannot show
    SettingsStyle::OptionRow m_row;
};

// Prompt tones (silent or on) and key tones; a sample beep where a tone
// is switched on.
class SoundSetDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit SoundSetDialog(QWidget *parent = nullptr);
    ~SoundSetDialog() override;

private slots:
    void quiet_click();
    void volume_click();
    void buttonvolume_click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void InitDialog();
    void load();
    void showVolume();

    TVXPushButton *m_quiet;
    TVXPushButton *m_volume;
    TVXPushButton *m_back;
    TVXPushButton *m_buttonvolume;
    int m_volumeValue = 1;
    int m_buttonValue = 0;
    int m_opened[2] = {1, 0}; // prompt and key tones as the store held them
    SettingsStyle::OptionRow m_row {291};
};

#endif // OPTIONSCREENS_H
