#ifndef CRITICALVALUEDIALOG_H
#define CRITICALVALUEDIALOG_H

#include "data/dbrecords.h"
#include "widgets/basestyledialog.h"

#include <QMap>
#include <QStyledItemDelegate>
#include <QVariant>
#include <QVector>

class QTableWidget;
class TVXPushButton;

// How a table column's editor checks what is typed.
struct tag_SAT_VALIDATOR_INFO
{
    int type = 0; // 1 integer, 2 decimal number, 3 regular expression, other none
    QString pattern; // for type 3
};

// Gives chosen columns a line editor with a validator.
class CommonTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CommonTableDelegate(QObject *parent = nullptr);
    void SetColumnAndValidator(const QMap<int, tag_SAT_VALIDATOR_INFO> &columns);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

private:
    QMap<int, tag_SAT_VALIDATOR_INFO> m_columns;
};

// The critical limits per item, ten rows a page. Limits are kept in SI, as
// the result screen compares them; they are shown and typed in the unit
// system in force. What is typed on a page stays across page changes until
// Save (which writes every page) or Back; Delete drops it.
class CriticalValueDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit CriticalValueDialog(QWidget *parent = nullptr);
    ~CriticalValueDialog() override;

    QTableWidget *table() const { return m_table; }
    int pageIndex() const { return m_page; }
    int getTotalPage() const;
    const QVector<CriticalValueInfo> &storedRows() const { return m_rows; }

public slots:
    void checkDddButton();
    void checkDeleteButton();
    void checkSaveButton();
    void checkNextPage();
    void checkPreviousPage();
    void cellClickedSlot(int row, int column);

private:
    // The name and limit cells of one page as the operator left them.
    struct DraftCell
    {
        bool present = false;
        QString text;
        QVariant stored;
        QVariant shown;
    };
    using DraftPage = QVector<DraftCell>; // row by row, columns 0 to 2

    void InsertDefaultUnit();
    void InitDialog();
    void SetSoltFunction();
    void queryCriticalValueInfo();
    void UpdatetTableItemByPageIndex(int page);
    void updatePaging();
    QString unitOf(const QString &name) const;
    void setUnitCell(int row, const QString &name);
    // The stored text of a limit cell: unchanged when not edited, else the
    // typed value in SI. False when it is no number.
    bool storedLimit(const DraftCell &cell, const QString &name, QString *out);
    DraftPage draftOfTable();
    void keepPage();
    // The rows of a kept page; false (with a message, the page shown) when refused.
    bool rowsOfPage(int page, const DraftPage &draft, QVector<CriticalValueInfo> *rows);
    bool write(const QVector<CriticalValueInfo> &rows);
    void message(const QString &text);

    QTableWidget *m_table = nullptr;
    TVXPushButton *m_back = nullptr;
    TVXPushButton *m_new = nullptr;
    TVXPushButton *m_delete = nullptr;
    TVXPushButton *m_save = nullptr;
    TVXPushButton *m_previous = nullptr;
    TVXPushButton *m_next = nullptr;
    int m_page = 0;
    int m_unitType = 1;
    QVector<CriticalValueInfo> m_rows;
    QMap<int, DraftPage> m_drafts;
    QMap<QString, QString> m_units;
};

// A paged picker of the item names not yet in the critical-value table.
class SelectProjectDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    SelectProjectDialog(const QVector<QString> &usedNames, QWidget *parent = nullptr);
    ~SelectProjectDialog() override;

    QString getProjectName() const { return m_chosen; }
    const QVector<QString> &candidates() const { return m_names; }
    int getTotalPage() const;

public slots:
    void checkPreviousPage();
    void checkNextPage();
    void slots_checkButton();

private:
    void HideAllButton();
    void UpdateButtonByPageIndex(int page);

    QVector<QString> m_names;
    QVector<TVXPushButton *> m_buttons;
    TVXPushButton *m_back = nullptr;
    TVXPushButton *m_previous = nullptr;
    TVXPushButton *m_next = nullptr;
    int m_page = 0;
    QString m_chosen;
};

#endif // CRITICALVALUEDIALOG_H
