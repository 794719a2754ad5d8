#ifndef INPUTPASSWORDDIALOG_H
#define INPUTPASSWORDDIALOG_H

#include "widgets/basestyledialog.h"

class QLabel;
class QLineEdit;
class TavrinIM;
class TVXPushButton;

// The settings password in front of the guarded tiles of the settings menu:
// accepted with the settings password or the master password.
class InputPasswordDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit InputPasswordDialog(QWidget *parent = nullptr);
    ~InputPasswordDialog() override;

    QLineEdit *passwordEdit() const { return m_edit; }

signals:
    void linetext(QString text);

private slots:
    void Setpassword();
    void Changepassword();
    void sendtext();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_edit;
    TVXPushButton *m_next;
    TVXPushButton *m_back;
    TVXPushButton *m_change;
    TavrinIM *m_keyboard;
};

// Replaces the settings password once the current one is typed.
class PassWordSettDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit PassWordSettDialog(QWidget *parent = nullptr);
    ~PassWordSettDialog() override;

    QLineEdit *oldEdit() const { return m_old; }
    QLineEdit *newEdit() const { return m_new; }
    QLineEdit *confirmEdit() const { return m_new1; }

signals:
    void linetext(QString text);

private slots:
    void Save();
    void setCommitString(QString text);
    void sendtext();

private:
    QLineEdit *m_old;
    QLineEdit *m_new;
    QLineEdit *m_new1;
    TVXPushButton *m_back;
    TVXPushButton *m_save;
    TavrinIM *m_keyboard;
};

#endif // INPUTPASSWORDDIALOG_H
