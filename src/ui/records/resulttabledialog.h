#ifndef RESULTTABLEDIALOG_H
#define RESULTTABLEDIALOG_H

#include "data/analyzeresult.h"
#include "data/bulkrecordreader.h"
#include "data/dbcondition.h"
#include "widgets/basestyledialog.h"

#include <QVector>

#include <functional>

class QTableWidget;
class TVXPushButton;
class UploadLinks;
class UploadSelectDialog;

// The stored records that match the query form's condition, ten to a page:
// type 1 check results (from a USB disk's result database when one is
// there), type 2 failed checks. A row opens its report or its guidance.
class ResultTableDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    static constexpr int kPageRows = 10;
    static constexpr int kUploadPage = 100; // records an upload reads at a time
    static const char kUsbDatabase[]; // "database_vk.db3"

    ResultTableDialog(const DbCondition &where, int type, QWidget *parent = nullptr);
    ~ResultTableDialog() override;

    void querysearchResult();

    QString projectnameChange(const int &id) const;
    QString projectnameChange(const QString &name) const;
    QString sexnameChange(const QString &sex) const;

    // Seams for tests: message boxes and what a row opens.
    using MessageBox = std::function<int(const QString &text, int type)>;
    enum class Opened { Guidance, Cancelled, Report };
    using Opener = std::function<void(Opened what, const QString &code, int index)>;
    void setMessageBox(MessageBox box) { m_box = std::move(box); }
    void setOpener(Opener open) { m_open = std::move(open); }

    // The records read so far; the rest are read as the operator pages.
    const QVector<AnalyzeResult> &records() const { return m_records; }
    // The upload chooser over every listed record: those read so far, then the
    // rest a page at a time as it sends. Links as for UploadSelectDialog.
    UploadSelectDialog *uploadChooser(UploadLinks *links = nullptr);
    bool fromUsbDisk() const { return m_fromUsb; }
    int page() const { return m_page; }
    QTableWidget *table() const { return m_table; }
    TVXPushButton *button(const char *name) const;

    // Working copy of the USB disk's database: in the working directory.
    static QString workingCopyPath();

signals:
    void displayResultDialog();

public slots:
    void displayResult(int step = 0);
    void pageDown() { displayResult(1); }
    void pageUp() { displayResult(-1); }
    void displayAnalyzeResult();
    void upload();

private:
    // Reads ordinary checks until at least count are held (or all are).
    void readUpTo(int count);
    bool readUsbDatabase(const QString &file);
    void readFactory();
    void readErrors();
    void sizeColumns();
    bool isLastPage();
    void updatePaging(); // the paging buttons for the page shown
    void fillRow(int row, const AnalyzeResult &r);

    DbCondition m_where;
    int m_type;
    QVector<AnalyzeResult> m_records;
    bool m_allRead = false; // false while ordinary checks are read page by page
    bool m_fromUsb = false;
    int m_page = 1;
    int m_pageCount = 0;
    BulkRecordReader::CheckPager m_ordinary; // where reading ordinary checks goes on
    QString m_device;
    QTableWidget *m_table = nullptr;
    TVXPushButton *m_previous = nullptr;
    TVXPushButton *m_next = nullptr;
    TVXPushButton *m_upload = nullptr;
    MessageBox m_box;
    Opener m_open;
};

#endif // RESULTTABLEDIALOG_H
