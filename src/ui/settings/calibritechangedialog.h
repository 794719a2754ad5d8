#ifndef CALIBRITECHANGEDIALOG_H
#define CALIBRITECHANGEDIALOG_H

#include "data/dbcondition.h"
#include "pagedrowsdialog.h"

#include <QMap>
#include <QVariant>
#include <QVector>

class QLabel;
class QLineEdit;
class TVXPushButton;

// The last step of the calibration-factor edit: one factor per item of a
// panel lot, 1 at first; saving multiplies the lot's k and b by every factor
// that is not 1 and writes the calibration data.
class CalibriteChangeDialog : public PagedRowsDialog
{
    Q_OBJECT

public:
    struct Calibrate
    {
        QLabel *name = nullptr;
        QLabel *caption = nullptr;
        QLineEdit *factor = nullptr;
    };

    CalibriteChangeDialog(const DbCondition &condition, const QString &projectName,
                          const QString &lot, QWidget *parent = nullptr);

    const QVector<Calibrate> &rows() const { return m_rows; }
    const QVector<QString> &items() const { return m_items; }

public slots:
    void saveCalibrite();

private:
    void updateTest();

    TVXPushButton *m_back = nullptr;
    TVXPushButton *m_save = nullptr;
    DbCondition m_condition;
    QString m_project;
    QString m_lot;
    QVector<QString> m_items;
    QVector<Calibrate> m_rows;
    QMap<QString, QVariant> m_loaded;
};

#endif // CALIBRITECHANGEDIALOG_H
