#include "reporttablewidget.h"

#include <QHeaderView>

namespace {

// A page sets its own row heights and column widths (rule rows are 1 px);
// the headers' font-based minimum would otherwise widen them.
void allowNarrowSections(QTableWidget *t)
{
    t->horizontalHeader()->setMinimumSectionSize(0);
    t->verticalHeader()->setMinimumSectionSize(0);
}

} // namespace

ReportTableWidget::ReportTableWidget(QWidget *parent)
    : QTableWidget(parent)
{
    allowNarrowSections(this);
}

ReportTableWidget::ReportTableWidget(int rows, int columns, QWidget *parent)
    : QTableWidget(rows, columns, parent)
{
    allowNarrowSections(this);
}

ReportTableWidget::~ReportTableWidget() = default;

void ReportTableWidget::mouseMoveEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
}
