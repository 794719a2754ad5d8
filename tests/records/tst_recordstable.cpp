/*
 * Checks that dragging a finger down the report table moves neither the scroll position nor the
 * selection. It presses, moves the mouse in steps well past the bottom of the viewport, waits
 * between steps, releases, and compares both against their state just after the press.
 */
#include "testmain.h"

#include "ui/records/reporttablewidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

class tst_RecordsTable : public QObject
{
    Q_OBJECT

private slots:
    // A finger dragged down a long report moves neither the page nor a selection.
    void dragKeepsSelectionAndScroll()
    {
        // The table has 60 rows and is 200 pixels high, so dragging to y = 400 runs past its
        // bottom.
        ReportTableWidget table(60, 4, nullptr);
        table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table.resize(300, 200);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // Starts scrolled to 5, so a move in either direction would show in the final value.
        table.verticalScrollBar()->setValue(5);
        QWidget *vp = table.viewport();
        const QPoint from(20, 20);
        QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, from);
        // The selection is taken after the press, so whatever the press itself selects is the
        // baseline.
        const QList<QModelIndex> selected = table.selectionModel()->selectedIndexes();
        // Twenty moves from y = 20 to 400 at x = 250, each with the left button held.
        for (int y = 20; y <= 400; y += 20) {
            QMouseEvent move(QEvent::MouseMove, QPoint(250, y), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(vp, &move);
            QTest::qWait(5); // the plain table's auto-scroll would run on its timer here
        }
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, QPoint(250, 400));
        // The selection and the scroll value after the drag must both match the state after the
        // press.
        QCOMPARE(table.selectionModel()->selectedIndexes(), selected);
        QCOMPARE(table.verticalScrollBar()->value(), 5);
    }
};

VK7_TEST(tst_RecordsTable)
#include "tst_recordstable.moc"
