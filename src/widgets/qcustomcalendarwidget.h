#ifndef QCUSTOMCALENDARWIDGET_H
#define QCUSTOMCALENDARWIDGET_H

#include <QCalendarWidget>

class QLabel;
class QPushButton;

// Month calendar with the instrument's own top bar: month and year paging
// buttons, the localised month menu and the year in white on dark blue.
class QCustomCalendarWidget : public QCalendarWidget
{
    Q_OBJECT

public:
    explicit QCustomCalendarWidget(QWidget *parent = nullptr);
    ~QCustomCalendarWidget() override;

    static QLocale localeFor(int language);

public slots:
    void onbtnClicked();
    void setDataLabelTimeText(int year, int month);

private:
    void initControl();
    void initTopWidget();

    QPushButton *m_leftYearBtn = nullptr;
    QPushButton *m_leftMonthBtn = nullptr;
    QPushButton *m_rightYearBtn = nullptr;
    QPushButton *m_rightMonthBtn = nullptr;
    QLabel *m_dataLabel = nullptr;
};

#endif // QCUSTOMCALENDARWIDGET_H
