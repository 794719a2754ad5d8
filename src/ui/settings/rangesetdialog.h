#ifndef RANGESETDIALOG_H
#define RANGESETDIALOG_H

#include "pagedrowsdialog.h"
#include "rangerows.h"

#include "widgets/basestyledialog.h"

class TVXPushButton;

// The reference ranges of a check's items for a patient of the sex "other":
// saving hands a whole table to the running check's patient, emits finsh()
// and closes. It writes no file; the result screen stores the table.
class RangeSetDialog : public PagedRowsDialog
{
    Q_OBJECT

public:
    using ReferenceRange = RangeRow;

    RangeSetDialog(const QString &sex, const QString &ageGroup, const QList<QString> &items,
                   QWidget *parent = nullptr);

    const QVector<ReferenceRange> &rows() const { return m_rows; }

signals:
    void finsh();

public slots:
    void saveRR();
    void pagedown() { pagenext(); }

private:
    void updateReferenceRange();

    TVXPushButton *m_save = nullptr;
    QString m_sex;
    QString m_ageGroup;
    QVector<ReferenceRange> m_rows;
    QList<QString> m_items;
    QMap<QString, QVariant> m_loaded;
};

#endif // RANGESETDIALOG_H
