#ifndef SELECTSWATCHTYPEDIALOG_H
#define SELECTSWATCHTYPEDIALOG_H

#include "widgets/basestyledialog.h"

struct SampleTypeSelect;
class TVXPushButton;

// Sample type of a patient check, written into GlobalVariable::spatient and
// ssampletype. Accepted on a choice, rejected by back; deletes itself.
class SelectSwatchTypeDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    SelectSwatchTypeDialog(SampleTypeSelect &offer, QWidget *parent = nullptr);
    ~SelectSwatchTypeDialog() override;

    TVXPushButton *pushButton_back = nullptr;
    TVXPushButton *pushButton_plasm = nullptr;
    TVXPushButton *pushButton_serum = nullptr;
    TVXPushButton *pushButton_whole = nullptr;

private slots:
    void selectwhole();
    void selectserum();
    void selectplasm();

private:
    int m_wholeBlood;
    int m_serum;
    int m_plasma;
};

#endif // SELECTSWATCHTYPEDIALOG_H
