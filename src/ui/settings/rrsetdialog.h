#ifndef RRSETDIALOG_H
#define RRSETDIALOG_H

#include "pagedrowsdialog.h"
#include "rangerows.h"

#include "widgets/basestyledialog.h"

class QStackedWidget;
class TVXPushButton;

// First step of the reference-range editor: the sex whose table is edited.
class RRSelectSexDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit RRSelectSexDialog(QWidget *parent = nullptr);

public slots:
    void MaleRR();
    void FemaleRR();
    void OtherRR();

private:
    void InitDialog();
    void openAge(const QString &sex);
};

// Second step: the age group.
class RRSelectAgeDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit RRSelectAgeDialog(const QString &sex, QWidget *parent = nullptr);

public slots:
    void AdultRR();
    void ChildrenRR();

private:
    void InitDialog();
    void openEditor(const QString &ageGroup);

    QString m_sex;
};

// The limits of every item of one sex and age group, ten a page; Save
// replaces that table in the reference-range store.
class RRSetDialog : public PagedRowsDialog
{
    Q_OBJECT

public:
    using ReferenceRange = RangeRow;

    RRSetDialog(const QString &sex, const QString &ageGroup, QWidget *parent = nullptr);

    const QVector<ReferenceRange> &rows() const { return m_rows; }

public slots:
    void saveRR();

private:
    void updateReferenceRange();

    QString m_sex;
    QString m_ageGroup;
    TVXPushButton *m_save = nullptr;
    TVXPushButton *m_back = nullptr;
    QVector<ReferenceRange> m_rows;
    QStringList m_items;
};

#endif // RRSETDIALOG_H
