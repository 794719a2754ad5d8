#ifndef RESULTOUTPUTDIALOG_H
#define RESULTOUTPUTDIALOG_H

#include "data/analyzeresult.h"
#include "reporttexts.h"
#include "widgets/basestyledialog.h"

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class PleaseWaitWidget;
class PrinterCtl;
class QCheckBox;
class ReportDelegate;
struct ResultPrintContext;
class ReportTableWidget;
class TVXPushButton;

// One stored check as a report page: a check result (type 1) with print and
// upload, or a failed check (type 2) with its fault code. Long reports scroll
// eight rows a press.
class ResultOutputDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    ResultOutputDialog(QVector<AnalyzeResult> records, int index, int type,
                       QWidget *parent = nullptr);
    ~ResultOutputDialog() override;

    // Shows a message box and returns its exec() result; type 1 one button, 2 yes/no.
    using MessageBox = std::function<int(const QString &text, int type)>;
    // Opens the upload chooser on the records; the program's runs it modally.
    using UploadOpener = std::function<void(const QVector<AnalyzeResult> &records)>;

    void setMessageBox(MessageBox box) { m_box = std::move(box); }
    void setUploadOpener(UploadOpener opener) { m_openUpload = std::move(opener); }
    void setPrinter(PrinterCtl *printer) { m_printer = printer; } // default: the program's

    ReportTableWidget *table() const { return m_table.get(); }
    QCheckBox *checkBox(int field) const { return m_checkBoxes.value(field); }
    TVXPushButton *button(const char *name) const;
    const QString &reportString() const { return m_report; }

    void getTestStr(QString &out);
    void getErrTestStr(QString &out);
    void getTestCounts(int &count);
    QString lessRRvalueHandle(const QString &code, const double &value, const double &rangeLow);

    void showUIResult();
    void showResult() { showUIResult(); }
    void showErrUIResult();

    // Receipt lines of the last thermal print.
    QStringList headLines, itemLines, footLines;

public slots:
    void up();
    void down();
    void upload();
    void resultPrint();

private:
    void InitDialog();
    ReportTableWidget *newTable(int rows, int height);
    void ruleRow(int row);
    void itemRows(const QStringList &fields, int first, int firstRow, int indicator);
    void updateScrollButtons();
    void Printthermal();
    void appendPrintResult();
    bool SaveReport();
    // The shown record with the settings in force; the receipt's line holds
    // only the ticked items.
    ResultPrintContext printContext() const;

    TVXPushButton *m_print = nullptr;
    TVXPushButton *m_back = nullptr;
    TVXPushButton *m_upload = nullptr;
    TVXPushButton *m_up = nullptr;
    TVXPushButton *m_down = nullptr;
    AnalyzeResult m_record;
    int m_index;
    QVector<AnalyzeResult> m_records;
    ReportTexts::ItemState m_items;
    // The delegate outlives the table that paints with it.
    std::unique_ptr<ReportDelegate> m_delegate;
    std::shared_ptr<ReportTableWidget> m_table;
    QMap<int, QCheckBox *> m_checkBoxes;
    QString m_report;
    int m_type;
    QPointer<PleaseWaitWidget> m_wait;
    MessageBox m_box;
    UploadOpener m_openUpload;
    PrinterCtl *m_printer = nullptr;
};

#endif // RESULTOUTPUTDIALOG_H
