#ifndef REPORTTABLEWIDGET_H
#define REPORTTABLEWIDGET_H

#include <QTableWidget>

// A table that lays out a report page: dragging over it neither selects nor
// scrolls, so a finger on the touch screen cannot disturb the page.
class ReportTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    explicit ReportTableWidget(QWidget *parent = nullptr);
    ReportTableWidget(int rows, int columns, QWidget *parent = nullptr);
    ~ReportTableWidget() override;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};

#endif // REPORTTABLEWIDGET_H
