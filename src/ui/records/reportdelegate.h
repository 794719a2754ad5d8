#ifndef REPORTDELEGATE_H
#define REPORTDELEGATE_H

#include <QItemDelegate>
#include <QMetaType>

class QPainter;
class QPointF;
class QRect;

// The horizontal rule of a report: a line along the top of a rectangle, one
// device pixel wide whatever the scaling.
class ReportLineFigure
{
public:
    ReportLineFigure() = default;
    void paint(QPainter *painter, const QRect &rect, const QPointF &offset) const;
};

Q_DECLARE_METATYPE(ReportLineFigure)

// Installed on a table row, it paints the rule instead of each cell's content.
class ReportDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    ReportDelegate();
    ~ReportDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

#endif // REPORTDELEGATE_H
