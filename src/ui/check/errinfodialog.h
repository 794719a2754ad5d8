#ifndef ERRINFODIALOG_H
#define ERRINFODIALOG_H

#include "widgets/basestyledialog.h"

class QLabel;
class QLineEdit;
class TVXPushButton;

// Looks up the guidance of a fault code the operator saw earlier: the typed
// text goes to the fault guidance as it stands. The texts are fixed Chinese
// in every language.
class ErrInfoDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit ErrInfoDialog(QWidget *parent = nullptr);
    ~ErrInfoDialog() override;

    QLineEdit *codeEdit() const { return lineEdit_Code; }
    TVXPushButton *tipButton() const { return pushButton_tip; }
    TVXPushButton *backButton() const { return pushButton_Back; }

public slots:
    void showErrtips();

private:
    QLabel *label = nullptr;
    QLineEdit *lineEdit_Code = nullptr;
    TVXPushButton *pushButton_tip = nullptr;
    TVXPushButton *pushButton_Back = nullptr;
};

#endif // ERRINFODIALOG_H
