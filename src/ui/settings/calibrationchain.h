#ifndef CALIBRATIONCHAIN_H
#define CALIBRATIONCHAIN_H

#include "data/dbcondition.h"
#include "widgets/basestyledialog.h"

#include <QDate>
#include <QStringList>
#include <QVector>

class QButtonGroup;
class QCustomCalendarWidget;
class QSignalMapper;
class QStackedWidget;
class TVXPushButton;

// The calibration-factor edit: date range, panel type, lot, then the factor
// editor (calibritechangedialog.h). Each step narrows one database condition
// on the stored checks and opens the next step over itself. The settings menu
// opens the first step (behind the settings password outside Chinese); the lot
// step asks the service code.

// Step one: the start and end dates of the checks whose lots may be edited.
class DateTimeSelectDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit DateTimeSelectDialog(QWidget *parent = nullptr);
    ~DateTimeSelectDialog() override;

    // The range as chosen: checks from the start day to the end day, both whole.
    DbCondition condition() const;
    TVXPushButton *button(const char *name) const;
    QCustomCalendarWidget *calendar() const { return m_calendar; }

signals:
    void finsh();

public slots:
    void datestart();
    void dateend();
    void Pushclick(QDate date);
    void query();
    void Close();

private:
    QCustomCalendarWidget *m_calendar = nullptr;
    int m_target = 0;
    TVXPushButton *m_start = nullptr;
    TVXPushButton *m_end = nullptr;
};

// Pages of choice buttons with arrows and a painted title or "no records"
// line: the panel-type and lot steps.
class CalibrationPagedDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    QStackedWidget *pages() const { return m_stack; }
    TVXPushButton *button(const char *name) const;
    int shownCount() const { return m_count; }

public slots:
    void pageup();
    void pagedown();

protected:
    CalibrationPagedDialog(const QRect &stackGeometry, int perPage, const QString &title,
                           QWidget *parent);
    ~CalibrationPagedDialog() override;
    void addChoice(QWidget *page, TVXPushButton *choice, int id);
    // The arrows for m_count choices; called once the choices are placed.
    void updatePaging();
    void paintEvent(QPaintEvent *event) override;

    QStackedWidget *m_stack;
    QButtonGroup *m_group;
    QSignalMapper *m_mapper;
    TVXPushButton *m_back;
    TVXPushButton *m_left;
    TVXPushButton *m_right;
    int m_count = 0;

private:
    int m_perPage;
    QString m_title;
};

// Step two: the panel types checked in the range that have calibration data.
class ChkTypeSelectDialog : public CalibrationPagedDialog
{
    Q_OBJECT

public:
    ChkTypeSelectDialog(const DbCondition &condition, const QVector<int> &panelIds,
                        QWidget *parent = nullptr);

    QString projectname(const int &panelId) const;
    QString projectnameChange(const int &panelId) const;
    const QVector<int> &shownIds() const { return m_ids; }

public slots:
    void ButtonClicked(int id);

private:
    DbCondition m_condition;
    QVector<int> m_ids;
};

// Step three: the lots of the panel type with calibration data; in the
// Chinese interface a lot opens the editor only after the service code.
class SelectLotDialog : public CalibrationPagedDialog
{
    Q_OBJECT

public:
    SelectLotDialog(const DbCondition &condition, const QStringList &lots,
                    const QString &projectName, QWidget *parent = nullptr);

    const QStringList &shownLots() const { return m_lots; }
    static QString getpassword(const QDateTime &at);

public slots:
    void buttonClickResponse(int buttonid);

private:
    DbCondition m_condition;
    QStringList m_lots;
    QString m_project;
};

#endif // CALIBRATIONCHAIN_H
