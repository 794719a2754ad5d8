#include "rangesetdialog.h"

#include "settingspages.h"

#include "data/globalvariable.h"
#include "input/numberinputpanelcontext.h"
#include "refrange/referencerangeinterface.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/tvxpushbutton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

RangeSetDialog::RangeSetDialog(const QString &sex, const QString &ageGroup,
                               const QList<QString> &items, QWidget *parent)
    : BaseStyleDialog(parent)
    , m_sex(sex)
    , m_ageGroup(ageGroup)
    , m_items(items)
{
    resize(800, 600);
    m_save = SettingsPages::bottomButton(this, tr("保    存"), 89);
    m_save->setObjectName(QStringLiteral("pushButton_save"));
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setGeometry(108, 117, 584, 334);
    m_stack->setStyleSheet(QString());
    m_right = new TVXPushButton(this);
    m_right->setObjectName(QStringLiteral("pushButton_right"));
    m_right->move(716, 263);
    m_left = new TVXPushButton(this);
    m_left->setObjectName(QStringLiteral("pushButton_left"));
    m_left->move(40, 263);
    connect(m_save, &TVXPushButton::clicked, this, &RangeSetDialog::saveRR);
    connect(m_right, &TVXPushButton::clicked, this, &RangeSetDialog::pagedown);
    connect(m_left, &TVXPushButton::clicked, this, &RangeSetDialog::pageup);
    InitDialog();
    updateReferenceRange();
    if (g_ic) {
        connect(g_ic, &NumberInputPanelContext::panelshow, this, &RangeSetDialog::panelshow);
        connect(g_ic, &NumberInputPanelContext::panelhide, this, &RangeSetDialog::panelhide);
    }
}

RangeSetDialog::~RangeSetDialog() = default; // rows and pages are children of the stack

void RangeSetDialog::InitDialog()
{
    m_left->setPicName(QStringLiteral(":/images/leftbutton"));
    m_right->setPicName(QStringLiteral(":/images/rightbutton"));
}

void RangeSetDialog::updateReferenceRange()
{
    m_loaded.clear();
    ReferenceRangeInterface::Instance()->getReferenceRange(m_sex, m_ageGroup, m_loaded);
    m_rows = RangeRows::build(m_stack, m_items, m_loaded, [](const QString &item) {
        return qMakePair(item, item == QLatin1String("a-HBDH") ? 11 : 12);
    });
}

void RangeSetDialog::paintEvent(QPaintEvent *event)
{
    BaseStyleDialog::paintEvent(event);
    SettingsPages::updateArrows(m_left, m_right, m_stack, m_items.size() <= 10);
}

void RangeSetDialog::pageup()
{
    SettingsPages::pageBy(m_stack, -1);
    update();
}

void RangeSetDialog::pagedown()
{
    SettingsPages::pageBy(m_stack, 1);
    update();
}

void RangeSetDialog::panelshow()
{
    SettingsPages::lockWhileTyping(m_save, true);
}

void RangeSetDialog::panelhide()
{
    SettingsPages::lockWhileTyping(m_save, false);
}

void RangeSetDialog::saveRR()
{
    QMap<QString, QVariant> table;
    QString refusal;
    if (!RangeRows::read(m_rows, &table, &refusal)) {
        myMessageBox box(refusal, 1, QString(), this);
        box.exec();
        return;
    }
    auto *wait = new PleaseWaitWidget(tr("保存中"), 0);
    wait->show();
    m_save->hide();
    QApplication::processEvents();
    // The rest of the store's items keep the limits loaded for this group, so
    // that the patient's table is whole.
    ReferenceRangeInterface *store = ReferenceRangeInterface::Instance();
    QMap<QString, QVariant> maleAdult;
    store->getReferenceRange(QStringLiteral("male"), QStringLiteral("adult"), maleAdult);
    for (auto it = maleAdult.cbegin(); it != maleAdult.cend(); ++it) {
        if (m_items.contains(it.key()))
            continue;
        const QList<QVariant> entry = m_loaded.value(it.key()).toList();
        table.insert(it.key(),
                     QVariantList {store->getUnit(it.key()), entry.value(1).toDouble(),
                                   entry.value(2).toDouble()});
    }
    GlobalVariable::spatient.setOtherSexReferrencerange(table);
    wait->close();
    emit finsh();
    close();
}
