#ifndef SELECTPATIENTTYPEDIALOG_H
#define SELECTPATIENTTYPEDIALOG_H

#include "widgets/basestyledialog.h"

class TVXPushButton;

// Outpatient or inpatient, handed back by sendpatienttype; closes on a choice.
class SelectPatientTypeDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit SelectPatientTypeDialog(QWidget *parent = nullptr);
    ~SelectPatientTypeDialog() override;

    TVXPushButton *pushButton_out = nullptr;
    TVXPushButton *pushButton_in = nullptr;

signals:
    void sendpatienttype(QString type);

private slots:
    void selectout();
    void selectin();
};

#endif // SELECTPATIENTTYPEDIALOG_H
