/*
 * Lets the user scale the stored calibration of one panel lot, item by item. Each item gets a row
 * with a factor field set to 1, and saving multiplies the lot's k and b by every factor that
 * differs from 1. The constructor adds the back and save buttons and calls updateTest. updateTest
 * narrows the condition to the lot, asks the database which items were checked, and loads the
 * project's calibration for the lot into m_loaded. saveCalibrite pairs factors with rows by index
 * and scales the k and b that m_loaded held when the dialog opened.
 */
#include "calibritechangedialog.h"

#include "settingspages.h"

#include "data/calibrateinfo.h"
#include "data/sqliteinterface.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

CalibriteChangeDialog::CalibriteChangeDialog(const DbCondition &condition,
                                             const QString &projectName, const QString &lot,
                                             QWidget *parent)
    : PagedRowsDialog(QRect(124, 117, 552, 334), parent)
    , m_condition(condition)
    , m_project(projectName)
    , m_lot(lot)
{
    m_back = SettingsPages::bottomButton(this, tr("返    回"), 89);
    m_back->setObjectName(QStringLiteral("pushButton_back"));
    m_save = SettingsPages::bottomButton(this, tr("保    存"), 573);
    m_save->setObjectName(QStringLiteral("pushButton_save"));
    m_keypadLocked = {m_back, m_save};
    m_arrowPictures = false; // the arrows keep their pictures
    connect(m_save, &TVXPushButton::clicked, this, &CalibriteChangeDialog::saveCalibrite);
    connect(m_back, &TVXPushButton::clicked, this, &QDialog::close);
    updateTest();
}

void CalibriteChangeDialog::updateTest()
{
    // Works on a copy, so m_condition keeps the condition handed in by the lot step.
    DbCondition lotCondition = m_condition;
    // The lot is bound as the text it is stored as: "012345" stays "012345".
    lotCondition.equal(QStringLiteral("panellot"), m_lot);
    QVector<QString> found;
    SqliteInterface::Instance()->getTestName(lotCondition, found);
    // m_loaded maps each item name to a list whose first two elements are the k and b that saving
    // scales.
    CalibrateInfo::Instance()->getCalibrate(m_project, m_lot, m_loaded);
    m_items.clear();
    // An item checked in the range but without at least two calibration values gets no row, and an
    // item that has values but was never checked gets none either.
    for (const QString &item : qAsConst(found)) {
        // Only a pair (k, b) can be multiplied.
        if (m_loaded.value(item).toList().size() >= 2)
            m_items << item;
    }
    const QString frame = QStringLiteral("border-radius: 6px;  border: 1px solid gray;");
    // Rows alternate between two columns, with x0 at 0 for even j and 282 for odd j, and pageFor
    // is given 10 rows per page. For j = 3 the row sits in the right column.
    for (int j = 0; j < m_items.size(); ++j) {
        QWidget *page = SettingsPages::pageFor(m_stack, j, 10);
        const QString &item = m_items.at(j);
        const int x0 = 282 * (j % 2);
        const int y = SettingsPages::rowTop(j, m_items.size());
        Calibrate row;
        row.name = new QLabel(item, page);
        row.name->setGeometry(x0 + 10, y, 60, 44);
        row.name->setFont(QFont(QStringLiteral("Roboto"),
                                item == QLatin1String("a-HBDH") && UiStyle::isChinese() ? 11 : 12));
        row.caption = new QLabel(tr("系数:"), page);
        row.caption->setGeometry(x0 + 75, y, 120, 44);
        row.caption->setFont(QFont(QStringLiteral("Roboto"), 12));
        // Starts at 1, the value saveCalibrite treats as leaving the item unchanged.
        row.factor = new QLineEdit(QStringLiteral("1"), page);
        row.factor->setObjectName(QStringLiteral("factor_%1").arg(item));
        row.factor->setGeometry(x0 + 200, y, 60, 44);
        row.factor->setFont(QFont(QStringLiteral("Roboto"), 12));
        row.name->setStyleSheet(frame);
        row.caption->setStyleSheet(frame);
        row.factor->setStyleSheet(frame);
        row.name->setAlignment(Qt::AlignCenter);
        row.caption->setAlignment(Qt::AlignCenter);
        row.factor->setAlignment(Qt::AlignCenter);
        m_rows << row;
    }
    m_rowCount = m_rows.size();
    // With no items there are no pages and the index is -1, so nothing is shown.
    m_stack->setCurrentIndex(m_stack->count() > 0 ? 0 : -1);
    updatePaging();
}

void CalibriteChangeDialog::saveCalibrite()
{
    // Every factor is read first: one that is no positive number saves nothing.
    QVector<double> factors;
    for (const Calibrate &row : qAsConst(m_rows)) {
        double f = 0;
        // A field that does not parse, or that reads 0 or a negative number such as -2, stops the
        // save with a message naming its item before anything is written.
        if (!SettingsPages::readNumber(row.factor->text(), &f) || f <= 0) {
            tell(SettingsPages::notANumberText(row.name->text()));
            return;
        }
        factors << f;
    }
    // The notice appears before writing, even when every factor is 1.
    tell(tr("如果修改定标系数，需要重新做质控检测!"));
    PleaseWaitWidget *wait = showSaving();

    QMap<QString, QVariant> changes;
    // Takes the item's list from m_loaded, multiplies its first two elements by f and records the
    // list under the lot. For k = 2, b = 0.5 and f = 1.1 the list becomes 2.2, 0.55 and the rest.
    // Indexing 0 and 1 holds because callers pass only items with at least two values.
    const auto scaled = [&](const QString &item, double f) {
        // Elements after k and b belong to the curve and stay as they are.
        QList<QVariant> list = m_loaded.value(item).toList();
        list[0] = f * list.at(0).toDouble();
        list[1] = f * list.at(1).toDouble();
        changes.insert(item, QVariantMap {{m_lot, list}});
    };
    for (int i = 0; i < m_rows.size(); ++i) {
        const double f = factors.at(i);
        // An exact 1 leaves the item out of changes, so its stored calibration is not rewritten;
        // "1" and "1.0" both count.
        if (f == 1.0)
            continue;
        const QString item = m_rows.at(i).name->text();
        scaled(item, f);
        // The second electrode channel follows its item.
        for (const char *pair : {"Na+", "Cl-"}) {
            const QString second = QLatin1String(pair) + QLatin1String("(2)");
            // For the item Na+, Na+(2) is scaled by the same factor, but only if its own list
            // holds k and b.
            if (item == QLatin1String(pair) && m_loaded.value(second).toList().size() >= 2)
                scaled(second, f);
        }
    }
    // All changed items go in one call, keyed by project and then by lot. When every factor was 1
    // the map is empty and the call is still made.
    const bool saved = CalibrateInfo::Instance()->setCalibtrate({{m_project, changes}});
    wait->close();
    myMessageBox box(saved ? tr("保存成功") : tr("保存失败"), 1, QString(), this);
    if (box.exec() == QDialog::Accepted) {
        close();
        return;
    }
    // Not confirmed: the editor stays usable.
    m_back->show();
    m_save->show();
}
