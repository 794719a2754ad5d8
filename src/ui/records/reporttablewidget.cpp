#include "reporttablewidget.h"

ReportTableWidget::ReportTableWidget(QWidget *parent)
    : QTableWidget(parent)
{ }

ReportTableWidget::ReportTableWidget(int rows, int columns, QWidget *parent)
    : QTableWidget(rows, columns, parent)
{ }

ReportTableWidget::~ReportTableWidget() = default;

void ReportTableWidget::mouseMoveEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
}
