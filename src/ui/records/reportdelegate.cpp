#include "reportdelegate.h"

#include <QPainter>

void ReportLineFigure::paint(QPainter *painter, const QRect &rect, const QPointF &offset) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(Qt::black, 0)); // cosmetic: one device pixel
    painter->translate(rect.left() + offset.x(), rect.top() + offset.y());
    painter->scale(rect.width(), rect.height());
    // Through the middle of the rectangle's first pixel row: along its very
    // edge the antialiased line would fall half into the row above, where a
    // cell painted later covers part of it and leaves stray pieces.
    const qreal middle = 0.5 / rect.height();
    painter->drawLine(QPointF(0, middle), QPointF(1, middle));
    painter->restore();
}

ReportDelegate::ReportDelegate()
    : QItemDelegate(nullptr)
{ }

ReportDelegate::~ReportDelegate() = default;

void ReportDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const
{
    if (!index.isValid()) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    static const int registered = qRegisterMetaType<ReportLineFigure>("ReportLineFigure");
    Q_UNUSED(registered)
    // The figure carries no data: whatever the cell holds, the rule is the same.
    const QVariant data = index.data(Qt::DisplayRole);
    const ReportLineFigure figure = data.canConvert<ReportLineFigure>()
            ? data.value<ReportLineFigure>()
            : ReportLineFigure();
    figure.paint(painter, option.rect, QPointF(0, 0));
}
