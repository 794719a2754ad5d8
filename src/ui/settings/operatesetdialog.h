#ifndef OPERATESETDIALOG_H
#define OPERATESETDIALOG_H

#include "widgets/basestyledialog.h"

class QCheckBox;
class QTextBrowser;
class TVXPushButton;

// The two panel-loading prompts of a check, on or off; written when the
// screen closes.
class OperateSetDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit OperateSetDialog(QWidget *parent = nullptr);
    ~OperateSetDialog() override;

private slots:
    void bluefilm_click();
    void waterbox_click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void InitDialog();
    void load();
    static void showSwitch(TVXPushButton *button, int value);

    TVXPushButton *m_bluefilm;
    TVXPushButton *m_waterbox;
    TVXPushButton *m_back;
    int m_bluefilmValue = 0;
    int m_waterboxValue = 0;
    int m_bluefilmOpened = 0; // as the store held them
    int m_waterboxOpened = 0;
};

// The privacy policy and the operator's consent to the cloud uploads.
class PrivacyDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit PrivacyDialog(QWidget *parent = nullptr);
    ~PrivacyDialog() override;

private slots:
    void Slot_btnClickAction();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitDialog();

    TVXPushButton *m_back;
    QTextBrowser *m_policy;
    QCheckBox *m_agree;
};

// The QC parameter menu: its two lot-number buttons do nothing yet.
class QualityControlParametersDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit QualityControlParametersDialog(QWidget *parent = nullptr);
    ~QualityControlParametersDialog() override;

private slots:
    void slot_btnClickAddBatchNumbe();
    void slot_btnClickQueryBatchNumbe();

private:
    void InitDialog();
    void SetSoltFunction();

    TVXPushButton *m_add;
    TVXPushButton *m_query;
    TVXPushButton *m_back;
};

#endif // OPERATESETDIALOG_H
