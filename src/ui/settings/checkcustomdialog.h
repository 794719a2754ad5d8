#ifndef CHECKCUSTOMDIALOG_H
#define CHECKCUSTOMDIALOG_H

#include "widgets/basestyledialog.h"

class TVXPushButton;

// The menu of the screens that shape a check and its report: print, basic
// information, reference ranges, unit, item language and remarks.
class CheckCustomDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit CheckCustomDialog(QWidget *parent = nullptr);
    ~CheckCustomDialog() override;

public slots:
    void printCustom();
    void reportCustom();
    void referencerangeCustom();
    void testlanguageCustom();
    void unitCustom();
    void setRemarks();

private:
    void InitDialog();
};

// The report's basic information: the hospital name and the offices.
class ReportCustomDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit ReportCustomDialog(QWidget *parent = nullptr);
    ~ReportCustomDialog() override;

public slots:
    void hospitalCustom();
    void officeCustom();

private:
    void InitDialog();
};

#endif // CHECKCUSTOMDIALOG_H
