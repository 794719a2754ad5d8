/*
 * Runs the reference-range editor as a chain of modal steps. The sex screen opens the age screen
 * for the chosen sex, and the age screen opens RRSetDialog for that sex and age group. Each step
 * builds its child on a click, runs it with exec and schedules its deletion once it returns, so a
 * step resumes when its child closes. RRSetDialog loads one table from ReferenceRangeInterface
 * into rows and writes it back whole on Save.
 */
#include "rrsetdialog.h"

#include "settingspages.h"

#include "data/globalvariable.h"
#include "refrange/referencerangeinterface.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/tvxpushbutton.h"

#include <QApplication>
#include <QLabel>

namespace {

// Every choice button sits on the same row at y 249; callers pick x.
TVXPushButton *choiceButton(QWidget *parent, const char *name, const QString &caption, int x)
{
    return TVXPushButton::create(parent, name, QStringLiteral(":/images/button"), caption,
                                 SettingsPages::captionFont(), QPoint(x, 249));
}

template<typename Dialog>
void runChild(Dialog *child)
{
    // exec blocks until the child closes; deleteLater then frees it once control is back in the
    // event loop, so each click builds a new one.
    child->exec();
    child->deleteLater();
}

} // namespace

// ---- RRSelectSexDialog ----

RRSelectSexDialog::RRSelectSexDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    resize(800, 600);
    InitDialog();
}

void RRSelectSexDialog::InitDialog()
{
    // In Chinese only male and female show, at x 199 and 419; in other languages three buttons sit
    // at 89, 309 and 529.
    const bool chinese = GlobalVariable::slanguage == GlobalVariable::Chinese;
    auto *male = choiceButton(this, "pushButton_Male", tr("男    性"), chinese ? 199 : 89);
    auto *female = choiceButton(this, "pushButton_Female", tr("女    性"), chinese ? 419 : 309);
    auto *other = choiceButton(this, "pushButton_Other", tr("其    他"), 529);
    other->setVisible(!chinese);
    auto *back = SettingsPages::bottomButton(this, tr("返    回"), 89);
    back->setObjectName(QStringLiteral("pushButton_Back"));
    connect(male, &TVXPushButton::clicked, this, &RRSelectSexDialog::MaleRR);
    connect(female, &TVXPushButton::clicked, this, &RRSelectSexDialog::FemaleRR);
    connect(other, &TVXPushButton::clicked, this, &RRSelectSexDialog::OtherRR);
    connect(back, &TVXPushButton::clicked, this, &QDialog::close);
}

void RRSelectSexDialog::openAge(const QString &sex)
{
    runChild(new RRSelectAgeDialog(sex, this));
}

void RRSelectSexDialog::MaleRR()
{
    openAge(QStringLiteral("male"));
}

void RRSelectSexDialog::FemaleRR()
{
    openAge(QStringLiteral("female"));
}

void RRSelectSexDialog::OtherRR()
{
    openAge(QStringLiteral("other"));
}

// ---- RRSelectAgeDialog ----

RRSelectAgeDialog::RRSelectAgeDialog(const QString &sex, QWidget *parent)
    : BaseStyleDialog(parent)
    , m_sex(sex)
{
    resize(800, 600);
    InitDialog();
}

void RRSelectAgeDialog::InitDialog()
{
    auto *adult = choiceButton(this, "pushButton_Adult", tr("成    人"), 199);
    auto *children = choiceButton(this, "pushButton_Children", tr("儿    童"), 419);
    auto *back = SettingsPages::bottomButton(this, tr("返    回"), 89);
    back->setObjectName(QStringLiteral("pushButton_Back"));
    connect(adult, &TVXPushButton::clicked, this, &RRSelectAgeDialog::AdultRR);
    connect(children, &TVXPushButton::clicked, this, &RRSelectAgeDialog::ChildrenRR);
    connect(back, &TVXPushButton::clicked, this, &QDialog::close);
}

void RRSelectAgeDialog::openEditor(const QString &ageGroup)
{
    runChild(new RRSetDialog(m_sex, ageGroup, this));
}

void RRSelectAgeDialog::AdultRR()
{
    openEditor(QStringLiteral("adult"));
}

void RRSelectAgeDialog::ChildrenRR()
{
    openEditor(QStringLiteral("children"));
}

// ---- RRSetDialog ----

RRSetDialog::RRSetDialog(const QString &sex, const QString &ageGroup, QWidget *parent)
    : PagedRowsDialog(QRect(108, 117, 584, 334), parent)
    , m_sex(sex)
    , m_ageGroup(ageGroup)
{
    m_save = SettingsPages::bottomButton(this, tr("保    存"), 573);
    m_save->setObjectName(QStringLiteral("pushButton_save"));
    m_back = SettingsPages::bottomButton(this, tr("返    回"), 89);
    m_back->setObjectName(QStringLiteral("pushButton_Back"));
    m_keypadLocked = {m_save, m_back};
    connect(m_save, &TVXPushButton::clicked, this, &RRSetDialog::saveRR);
    connect(m_back, &TVXPushButton::clicked, this, &QDialog::close);
    // The rows are loaded only here, when the dialog is built; a new dialog is needed to show the
    // stored table again.
    updateReferenceRange();
}

void RRSetDialog::updateReferenceRange()
{
    ReferenceRangeInterface *store = ReferenceRangeInterface::Instance();
    QMap<QString, QVariant> maleAdult;
    store->getReferenceRange(QStringLiteral("male"), QStringLiteral("adult"), maleAdult);
    // The item list always comes from the male adult table, so every sex and age group edits the
    // same rows, in the map's sorted key order, whatever keys its own table holds.
    m_items = maleAdult.keys();
    m_rowCount = m_items.size();
    QMap<QString, QVariant> table;
    store->getReferenceRange(m_sex, m_ageGroup, table);
    const bool russian = GlobalVariable::slanguage == 3;
    // The callback gives each item a caption and a number. The two K items get translated captions
    // with 8 in language 3, else 12; a-HBDH gets 11; any other item keeps its own name with 12.
    m_rows = RangeRows::build(m_stack, m_items, table, [&](const QString &item) {
        if (item == QLatin1String("K+"))
            return qMakePair(tr("K+(血清)"), russian ? 8 : 12);
        if (item == QLatin1String("K"))
            return qMakePair(tr("K+(其他)"), russian ? 8 : 12);
        return qMakePair(item, item == QLatin1String("a-HBDH") ? 11 : 12);
    });
    updatePaging();
}

void RRSetDialog::saveRR()
{
    QMap<QString, QVariant> table;
    QString refusal;
    // read either fills table from the rows or explains why it refused; a refusal is shown and the
    // dialog stays open for correction.
    if (!RangeRows::read(m_rows, &table, &refusal)) {
        tell(refusal);
        return;
    }
    PleaseWaitWidget *wait = showSaving();
    const bool saved
            = ReferenceRangeInterface::Instance()->setReferenceRange(m_sex, m_ageGroup, table);
    wait->close();
    tell(saved ? tr("保存成功") : tr("保存失败"));
    // The dialog closes after success and failure alike; only the message differs.
    close();
}
