#ifndef QCRESULTDIALOG_H
#define QCRESULTDIALOG_H

#include "data/analyzeresult.h"
#include "data/dbcondition.h"
#include "widgets/basestyledialog.h"

#include <QVector>

#include <functional>
#include <memory>

class PrinterCtl;
class ReportDelegate;
class ReportTableWidget;
class TVXPushButton;
struct ResultPrintContext;

// The stored QC runs of one type and lot, one run (date and time) at a time,
// shown, printed as a receipt or as an A4/A5 page.
class QCResultDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    QCResultDialog(const DbCondition &filter, const QString &lot, QWidget *parent = nullptr);
    ~QCResultDialog() override;

    using MessageBox = std::function<int(const QString &text, int type)>;
    void setMessageBox(MessageBox box) { m_box = std::move(box); }
    void setPrinter(PrinterCtl *printer) { m_printer = printer; } // default: the program's

    const QVector<QVector<QualityControlResult>> &groups() const { return m_groups; }
    int currentGroup() const { return m_current; }
    ReportTableWidget *table() const { return m_table.get(); }
    TVXPushButton *button(const char *name) const;

    // The print context of the shown group.
    ResultPrintContext printContext() const;

public slots:
    void pageup();
    void pagedown();
    void print();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void getQCresultvec();
    void showReport();
    void updatePaging();

    DbCondition m_filter;
    QString m_lot;
    QVector<QVector<QualityControlResult>> m_groups;
    int m_current = 0;
    std::shared_ptr<ReportTableWidget> m_table;
    ReportDelegate *m_rule;
    TVXPushButton *m_previous;
    TVXPushButton *m_next;
    MessageBox m_box;
    PrinterCtl *m_printer = nullptr;
};

#endif // QCRESULTDIALOG_H
