/*
 * Edits the reference ranges of one sex and age group for the items given, on the paged rows of
 * PagedRowsDialog. The constructor adds Save, loads the group's table and builds the rows. saveRR
 * checks the rows and completes the table with the store's other items. It then hands the table to
 * the patient, emits finsh and closes.
 */
#include "rangesetdialog.h"

#include "settingspages.h"

#include "data/globalvariable.h"
#include "refrange/referencerangeinterface.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/tvxpushbutton.h"

#include <QApplication>

RangeSetDialog::RangeSetDialog(const QString &sex, const QString &ageGroup,
                               const QList<QString> &items, QWidget *parent)
    : PagedRowsDialog(QRect(108, 117, 584, 334), parent)
    , m_sex(sex)
    , m_ageGroup(ageGroup)
    , m_items(items)
{
    m_save = SettingsPages::bottomButton(this, tr("保    存"), 89);
    m_save->setObjectName(QStringLiteral("pushButton_save"));
    // Only Save is locked while the keypad is up.
    m_keypadLocked = {m_save};
    connect(m_save, &TVXPushButton::clicked, this, &RangeSetDialog::saveRR);
    // Must be set before updateReferenceRange, because updatePaging reads it.
    m_rowCount = m_items.size();
    updateReferenceRange();
}

void RangeSetDialog::updateReferenceRange()
{
    // The map is cleared first so it holds only this group's table.
    m_loaded.clear();
    ReferenceRangeInterface::Instance()->getReferenceRange(m_sex, m_ageGroup, m_loaded);
    m_rows = RangeRows::build(m_stack, m_items, m_loaded, [](const QString &item) {
        // Each row shows its item key, a-HBDH at 11 points and the rest at 12; build shrinks a
        // caption further if it is too wide.
        return qMakePair(item, item == QLatin1String("a-HBDH") ? 11 : 12);
    });
    updatePaging();
}

void RangeSetDialog::saveRR()
{
    QMap<QString, QVariant> table;
    QString refusal;
    // A refused table stores nothing, and the editor stays open with the rows as typed.
    if (!RangeRows::read(m_rows, &table, &refusal)) {
        tell(refusal);
        return;
    }
    PleaseWaitWidget *wait = showSaving();
    // The rest of the store's items keep the limits loaded for this group, so
    // that the patient's table is whole.
    ReferenceRangeInterface *store = ReferenceRangeInterface::Instance();
    QMap<QString, QVariant> maleAdult;
    store->getReferenceRange(QStringLiteral("male"), QStringLiteral("adult"), maleAdult);
    // The male adult table supplies the full item list. An item missing from this group's table
    // gets limits 0 and 0, since value() on an absent index gives a QVariant that converts to 0.
    for (auto it = maleAdult.cbegin(); it != maleAdult.cend(); ++it) {
        if (m_items.contains(it.key()))
            continue;
        const QList<QVariant> entry = m_loaded.value(it.key()).toList();
        table.insert(it.key(),
                     QVariantList {store->getUnit(it.key()), entry.value(1).toDouble(),
                                   entry.value(2).toDouble()});
    }
    // The table goes to the patient held in GlobalVariable, not back to ReferenceRangeInterface.
    GlobalVariable::spatient.setOtherSexReferrencerange(table);
    wait->close();
    emit finsh();
    close();
}
