#ifndef RANGESETDIALOG_H
#define RANGESETDIALOG_H

#include "rangerows.h"

#include "widgets/basestyledialog.h"

class QStackedWidget;
class TVXPushButton;

// The reference ranges of a check's items for a patient of the sex "other":
// saving hands a whole table to the running check's patient, emits finsh()
// and closes. It writes no file; the result screen stores the table.
class RangeSetDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    using ReferenceRange = RangeRow;

    RangeSetDialog(const QString &sex, const QString &ageGroup, const QList<QString> &items,
                   QWidget *parent = nullptr);
    ~RangeSetDialog() override;

    const QVector<ReferenceRange> &rows() const { return m_rows; }
    QStackedWidget *pages() const { return m_stack; }

signals:
    void finsh();

public slots:
    void saveRR();
    void pageup();
    void pagedown();
    void panelshow();
    void panelhide();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitDialog();
    void updateReferenceRange();

    TVXPushButton *m_save = nullptr;
    QStackedWidget *m_stack = nullptr;
    TVXPushButton *m_right = nullptr;
    TVXPushButton *m_left = nullptr;
    QString m_sex;
    QString m_ageGroup;
    QVector<ReferenceRange> m_rows;
    QList<QString> m_items;
    QMap<QString, QVariant> m_loaded;
};

#endif // RANGESETDIALOG_H
