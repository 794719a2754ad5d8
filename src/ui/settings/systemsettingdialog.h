#ifndef SYSTEMSETTINGDIALOG_H
#define SYSTEMSETTINGDIALOG_H

#include "widgets/basestyledialog.h"

#include <QString>
#include <QVector>

#include <functional>

class PleaseWaitWidget;
class QTranslator;
class TVXPushButton;

// One tile of the settings menu: what it does and its translated caption.
struct Struct_SettingButtonInfo
{
    int type = -1;
    QString caption;
};

// The settings menu: the settings functions as picture tiles, nine to a
// page, each opening its screen or running a maintenance action. Three
// service tiles come with a press in the lower-left corner.
class SystemSettingDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    SystemSettingDialog(QTranslator *translator, QWidget *parent = nullptr);
    ~SystemSettingDialog() override;

    const QVector<Struct_SettingButtonInfo> &tiles() const { return m_tiles; }
    int page() const { return m_page; }
    int pageCount() const { return (m_tiles.size() + 8) / 9; }
    TVXPushButton *tileButton(int i) const { return m_tileButtons.value(i); }

    // The settings password step of the guarded tiles. Tests answer it; the
    // program asks the password prompt.
    using PasswordStep = std::function<bool()>;
    void setPasswordStep(PasswordStep step) { m_passwordStep = std::move(step); }

    void UpdateButtonByPageIndex(int page);
    void HideAllButton();

public slots:
    void pageup();
    void pagenext();
    void slots_checkButton();
    // The tile handlers.
    void showDeviceInfo();
    void setDateTime();
    void setCommunication();
    void setSound();
    void setLanguage();
    void setBaud();
    void setReport();
    void sampleCustom();
    void setLog();
    void setReset();
    void databaseOperation();
    void setOperate();
    void setDebug();
    void RestoreToFac();
    void slot_setRightsManagement();
    void setNetLis();
    void setCalibrate();
    void setUpdatecalibrate();
    void calibratetouchscreen();
    void setCritical();
    void setQcParam();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void InitDialog();
    void translateUI();
    void runTile(int type);
    bool askSettingsPassword();
    bool ask(const QString &text);
    void tell(const QString &text);
    void showBusy();
    void closeBusy();

    TVXPushButton *m_back;
    TVXPushButton *m_right;
    TVXPushButton *m_left;
    QTranslator *m_translator;
    PleaseWaitWidget *m_busy = nullptr;
    QVector<Struct_SettingButtonInfo> m_tiles;
    QVector<TVXPushButton *> m_tileButtons;
    int m_page = 0;
    PasswordStep m_passwordStep;
};

#endif // SYSTEMSETTINGDIALOG_H
