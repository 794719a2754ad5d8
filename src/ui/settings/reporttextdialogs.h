#ifndef REPORTTEXTDIALOGS_H
#define REPORTTEXTDIALOGS_H

#include "widgets/basestyledialog.h"

#include <QStringList>

class QLineEdit;
class QTextBrowser;
class TavrinIM;
class TVXPushButton;

// The hospital name, phone and distributor printed on reports; what the
// operator changed is saved when the screen closes.
class OrganizationCustomDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit OrganizationCustomDialog(QWidget *parent = nullptr);
    ~OrganizationCustomDialog() override;

signals:
    void linetext(QString text);

private slots:
    void setCommitString(QString str);
    void sendsystext();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void InitDialog();

    QLineEdit *m_hospital;
    QLineEdit *m_phone;
    QLineEdit *m_dealer;
    TVXPushButton *m_back;
    TavrinIM *m_keyboard = nullptr;
    QStringList m_opened; // title, phone, dealer as the store held them
};

// The remark line in the top right corner of the A4/A5 reports; saved
// when the screen closes, if the operator changed it.
class RemarksSetDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit RemarksSetDialog(QWidget *parent = nullptr);
    ~RemarksSetDialog() override;

signals:
    void linetext(QString text);

private slots:
    void sendtext();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void InitDialog();

    QLineEdit *m_remark;
    QTextBrowser *m_hint;
    TVXPushButton *m_back;
    QString m_opened;
};

// The hospital information that goes with a replacement-panel request. It
// is accepted (and stored) only with all three fields filled; its back
// button rejects it, and then no request goes.
class SetCompensateDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit SetCompensateDialog(QWidget *parent = nullptr);
    ~SetCompensateDialog() override;

signals:
    void linetext(QString text);
    void linetext1(QString text);

private slots:
    void setCommitString(QString str);
    void sendsystext();
    void Set();

private:
    void InitDialog();

    QLineEdit *m_hospital;
    QLineEdit *m_phone;
    QLineEdit *m_dealer;
    QTextBrowser *m_hint;
    TVXPushButton *m_set;
    TVXPushButton *m_back;
    TavrinIM *m_keyboard = nullptr;
    TavrinIM *m_phoneKeyboard = nullptr;
    QStringList m_opened;
};

#endif // REPORTTEXTDIALOGS_H
