/*
 * Renders ReportTableWidget to an image and counts dark pixels. The first test checks that the
 * ReportDelegate row shows a rule along its top edge and none of its text, while a plain row keeps
 * its text. The second test sends a press, a move with the button held and a release, and expects
 * a single selected cell.
 */
#include "testmain.h"

#include "ui/records/reportdelegate.h"
#include "ui/records/reporttablewidget.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>

namespace {

// The rule is antialiased, so its ends may be grey.
bool dark(QRgb p)
{
    // Grey below 200 of 255 counts as dark, so the lighter antialiased ends of the rule still
    // count.
    return qGray(p) < 200;
}

// Dark pixels on one line of a rectangle of the image.
int darkOnLine(const QImage &img, const QRect &r, int y)
{
    int n = 0;
    // Inclusive of r.right(), since QRect's right() is the last pixel column.
    for (int x = r.left(); x <= r.right(); ++x)
        n += dark(img.pixel(x, y)) ? 1 : 0;
    return n;
}

int darkInside(const QImage &img, const QRect &r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        n += darkOnLine(img, r, y);
    return n;
}

} // namespace

class tst_ReportTable : public QObject
{
    Q_OBJECT

private slots:
    void ruleRowPaintsLineNotText()
    {
        ReportTableWidget table(3, 2, nullptr);
        // Headers and grid are hidden so the viewport shows only what the cells and the delegate
        // paint.
        table.horizontalHeader()->setVisible(false);
        table.verticalHeader()->setVisible(false);
        table.setShowGrid(false);
        table.resize(300, 200);
        for (int r = 0; r < 3; ++r) {
            table.setRowHeight(r, 30);
            for (int c = 0; c < 2; ++c)
                table.setItem(r, c, new QTableWidgetItem(QStringLiteral("WWWWWW")));
        }
        ReportDelegate rule;
        table.setItemDelegateForRow(1, &rule);
        table.show();
        const QImage img = table.viewport()->grab().toImage();

        for (int c = 0; c < 2; ++c) {
            const QRect plain = table.visualItemRect(table.item(0, c));
            const QRect ruled = table.visualItemRect(table.item(1, c));
            QVERIFY2(darkInside(img, plain) > 0, "a plain row shows its text");
            // The ruled row's top line must be dark across its width, allowing one pixel for an
            // antialiased end.
            QVERIFY(darkOnLine(img, ruled, ruled.top()) >= ruled.width() - 1);
            // The rule keeps to its own row: nothing of it along the bottom
            // of the row above.
            QCOMPARE(darkOnLine(img, plain, plain.bottom()), 0);
            // From two pixels below the top downward, the ruled cell must be blank: the rule is at
            // most two lines thick and the WWWWWW text is not drawn.
            QCOMPARE(darkInside(img, ruled.adjusted(0, 2, 0, 0)), 0);
        }
    }

    void draggingSelectsNothing()
    {
        ReportTableWidget table(4, 4, nullptr);
        table.resize(400, 300);
        table.show();
        QWidget *vp = table.viewport();
        const QPoint from = table.visualRect(table.model()->index(0, 0)).center();
        const QPoint to = table.visualRect(table.model()->index(3, 3)).center();
        QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
        // Releasing back on the start cell, after the move crossed to (3,3), must leave only the
        // pressed cell selected.
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, from);
        QCOMPARE(table.selectionModel()->selectedIndexes().size(), 1);
    }
};

VK7_TEST(tst_ReportTable)
#include "tst_reporttable.moc"
