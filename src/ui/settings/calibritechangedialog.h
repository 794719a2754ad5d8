#ifndef CALIBRITECHANGEDIALOG_H
#define CALIBRITECHANGEDIALOG_H

#include "data/dbcondition.h"
#include "widgets/basestyledialog.h"

#include <QMap>
#include <QVariant>
#include <QVector>

class QLabel;
class QLineEdit;
class QStackedWidget;
class TVXPushButton;

// The last step of the calibration-factor edit: one factor per item of a
// panel lot, 1 at first; saving multiplies the lot's k and b by every factor
// that is not 1 and writes the calibration data.
class CalibriteChangeDialog : public BaseStyleDialog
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
    ~CalibriteChangeDialog() override;

    const QVector<Calibrate> &rows() const { return m_rows; }
    const QVector<QString> &items() const { return m_items; }
    QStackedWidget *pages() const { return m_stack; }

public slots:
    void pageup();
    void pagenext();
    void saveCalibrite();
    void panelshow();
    void panelhide();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitDialog();
    void updateTest();

    TVXPushButton *m_back = nullptr;
    TVXPushButton *m_right = nullptr;
    TVXPushButton *m_left = nullptr;
    TVXPushButton *m_save = nullptr;
    QStackedWidget *m_stack = nullptr;
    DbCondition m_condition;
    QString m_project;
    QString m_lot;
    QVector<QString> m_items;
    QVector<Calibrate> m_rows;
    QMap<QString, QVariant> m_loaded;
};

#endif // CALIBRITECHANGEDIALOG_H
