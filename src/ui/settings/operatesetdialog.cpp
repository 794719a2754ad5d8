/*
 * Three settings screens. OperateSetDialog flips two prompt switches in memory. When it closes, it
 * writes to DeviceSettingIni only the switches that differ from their values at opening, and on a
 * failed write it reloads and tells the operator. PrivacyDialog shows the policy as one image in a
 * text browser with its own styled vertical bar. Its consent box is read back from the SQLite
 * settings as type 1 when the dialog is built, and stored again on every click.
 * QualityControlParametersDialog centres two lot-number buttons in a stretch layout and adds a
 * back button that accepts the dialog.
 */
#include "operatesetdialog.h"

#include "settingsstyle.h"

#include "data/dbrecords.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Width of the policy's vertical bar in pixels. It is used in the bar's style sheet and also to
// narrow the image, so nothing needs sideways scrolling.
constexpr int kPolicyBarWidth = 30;

// Style for the consent box: a 40 by 40 pixel indicator with separate checked and unchecked
// pictures.
const char kCheckBoxStyle[]
        = "QCheckBox::indicator{width:40px;height:40px;} "
          "QCheckBox::indicator:checked{image: url(:images/checkbox_checked.png)} "
          "QCheckBox::indicator:unchecked{image: url(:images/checkbox_unchecked.png)}";

QFont screenFont()
{
    return SettingsStyle::font(14);
}

// Every back button in this file sits at (89, 511) with the same picture and font; only the object
// name differs.
TVXPushButton *backButton(QDialog *d, const char *name, const QString &caption)
{
    return TVXPushButton::create(d, name, QStringLiteral(":/images/bubutton"), caption,
                                 screenFont(), QPoint(89, 511));
}

} // namespace

OperateSetDialog::OperateSetDialog(QWidget *parent)
    : BaseStyleDialog(parent)
    , m_bluefilm(new TVXPushButton(this))
    , m_waterbox(new TVXPushButton(this))
{
    setObjectName(QStringLiteral("OperateSetDialog"));
    setWindowTitle(tr("Dialog"));
    resize(800, 600);
    m_bluefilm->setObjectName(QStringLiteral("pushButton_bluefilm"));
    m_bluefilm->move(190, 249);
    m_waterbox->setObjectName(QStringLiteral("pushButton_waterbox"));
    m_waterbox->move(420, 249);
    connect(m_bluefilm, &TVXPushButton::clicked, this, &OperateSetDialog::bluefilm_click);
    connect(m_waterbox, &TVXPushButton::clicked, this, &OperateSetDialog::waterbox_click);
    // load must follow InitDialog and the creation of both switch buttons, because it sets their
    // pictures from the stored values.
    InitDialog();
    load();
}

OperateSetDialog::~OperateSetDialog() = default;

void OperateSetDialog::InitDialog()
{
    m_back = backButton(this, "pushButton_Back", tr("返    回"));
    connect(m_back, &TVXPushButton::clicked, this, &QDialog::close);
}

// 0 means the prompt shows: the chosen picture.
void OperateSetDialog::showSwitch(TVXPushButton *button, int value)
{
    button->setPicName(value == 0 ? QStringLiteral(":/images/pushbuttonoption_ok")
                                  : QStringLiteral(":/images/pushbuttonoption"));
}

void OperateSetDialog::load()
{
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    // Both the working value and the as-opened copy start from the store, so closeEvent can tell
    // which switches the operator touched.
    m_bluefilmValue = m_bluefilmOpened = settings->getBluefilmPrompt();
    m_waterboxValue = m_waterboxOpened = settings->getPanelTypeHelpIsNeed();
    showSwitch(m_bluefilm, m_bluefilmValue);
    showSwitch(m_waterbox, m_waterboxValue);
}

void OperateSetDialog::bluefilm_click()
{
    // Any value other than 1, including 0, becomes 1 on the first touch; only 1 becomes 0.
    m_bluefilmValue = m_bluefilmValue == 1 ? 0 : 1;
    showSwitch(m_bluefilm, m_bluefilmValue);
}

void OperateSetDialog::waterbox_click()
{
    m_waterboxValue = m_waterboxValue == 1 ? 0 : 1;
    showSwitch(m_waterbox, m_waterboxValue);
}

void OperateSetDialog::paintEvent(QPaintEvent *event)
{
    BaseStyleDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setFont(screenFont());
    // Each caption beside its switch's square, over the picture's free part.
    painter.drawText(QPoint(245, 291), tr("撕蓝膜提示"));
    painter.drawText(QPoint(475, 291), tr("水盒盘提示"));
}

void OperateSetDialog::closeEvent(QCloseEvent *event)
{
    // Only a switch the operator turned: one received meanwhile stays.
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    // Each switch is written only if it differs from its value at opening. The && short-circuits,
    // so when both changed and the water-box write fails, the blue-film write is never tried.
    const bool saved = (m_waterboxValue == m_waterboxOpened
                        || settings->setPanelTypeHelpIsNeed(m_waterboxValue))
            && (m_bluefilmValue == m_bluefilmOpened
                || settings->setBluefilmPrompt(m_bluefilmValue));
    if (!saved) {
        load(); // what the file holds
        SettingsStyle::tellNotSaved(this);
    }
    // The close is accepted whether or not the write succeeded; after a failure the notice has
    // already been shown.
    event->accept();
}

PrivacyDialog::PrivacyDialog(QWidget *parent)
    : BaseStyleDialog(parent)
    , m_policy(new QTextBrowser(this))
    , m_agree(new QCheckBox(this))
{
    setObjectName(QStringLiteral("PrivacyDialog"));
    setWindowTitle(tr("Dialog"));
    resize(800, 600);
    m_back = backButton(this, "pushButton_back", tr("返    回"));
    connect(m_back, &TVXPushButton::clicked, this, &QDialog::close);
    m_policy->setObjectName(QStringLiteral("textBrowser"));
    m_policy->setGeometry(50, 100, 700, 341);
    m_policy->setStyleSheet(QStringLiteral("border: 0px;\nbackground-color: rgb(255, 255, 255);"));
    m_agree->setObjectName(QStringLiteral("checkBox_AgreePrivacy"));
    m_agree->setGeometry(50, 461, 701, 31);
    // InitDialog runs after the browser has its geometry, because it sizes the image from the
    // browser's width.
    InitDialog();
}

PrivacyDialog::~PrivacyDialog() = default;

void PrivacyDialog::InitDialog()
{
    m_agree->setText(tr("我已阅读并同意《隐私政策》"));
    m_agree->setStyleSheet(QLatin1String(kCheckBoxStyle));
    connect(m_agree, &QCheckBox::clicked, this, &PrivacyDialog::Slot_btnClickAction);
    // A type-1 record with value 0 is handed to GetSettingInfo to fill in. The box starts checked
    // only if the value it holds afterwards is 1.
    Struct_Setting consent;
    consent.settingType = 1;
    consent.settingValue = 0;
    consent.createTime = consent.modifyTime = Clock::currentDateTime();
    SqliteInterface::Instance()->GetSettingInfo(consent);
    m_agree->setChecked(consent.settingValue == 1);

    const QFont font = screenFont();
    m_agree->setFont(font);
    m_policy->setFont(font);
    const QString picture = UiStyle::isChinese()
            ? QStringLiteral(":/images/privacy_statement.png")
            : QStringLiteral(":/images/privacy_statement_en.png");
    // The picture as wide as the page beside the bar: nothing to scroll sideways.
    const int margin = int(m_policy->document()->documentMargin());
    // The image width is the browser width minus the bar, twice the document margin, and 2 more.
    // With a margin of 4, for example: 700 - 30 - 8 - 2 = 660 pixels.
    m_policy->setHtml(QStringLiteral("<img src='%1' alt='My Image' width='%2' />")
                              .arg(picture)
                              .arg(m_policy->width() - kPolicyBarWidth - 2 * margin - 2));
    m_policy->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar is parented to the browser and then installed by setVerticalScrollBar in place of
    // the browser's own bar.
    auto *bar = new QScrollBar(Qt::Vertical, m_policy);
    // A bar styled at all needs every part styled, or it draws broken.
    bar->setStyleSheet(
            QStringLiteral(
                    "QScrollBar:vertical {width: %1px; border: 1px solid black; "
                    "background: rgb(230, 230, 230); margin: 0px;}"
                    "QScrollBar::handle:vertical {background: rgb(91, 134, 176); min-height: 40px; "
                    "margin: 2px; border-radius: 4px;}"
                    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical "
                    "{height: 0px; border: none; background: none;}"
                    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical {background: "
                    "none;}")
                    .arg(kPolicyBarWidth));
    m_policy->setVerticalScrollBar(bar);
}

void PrivacyDialog::showEvent(QShowEvent *event)
{
    // Each showing starts at the top of the policy, however far it was scrolled when the dialog
    // was last shown.
    m_policy->verticalScrollBar()->setValue(0);
    BaseStyleDialog::showEvent(event);
}

void PrivacyDialog::Slot_btnClickAction()
{
    Struct_Setting consent;
    consent.settingType = 1;
    // Each click hands InsertSettingInfo a type-1 record with the box's current state (1 for
    // checked) and both times set to now. InitDialog reads this value back the next time the
    // dialog is built.
    consent.settingValue = m_agree->isChecked() ? 1 : 0;
    consent.createTime = consent.modifyTime = Clock::currentDateTime();
    SqliteInterface::Instance()->InsertSettingInfo(consent);
    qDebug() << QStringLiteral("AgreePrivac state = %1 name = %2")
                        .arg(consent.settingValue)
                        .arg(GlobalVariable::g_LoginUser.name);
}

QualityControlParametersDialog::QualityControlParametersDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    setObjectName(QStringLiteral("QualityControlParametersDialog"));
    setWindowTitle(tr("Dialog"));
    resize(800, 600);
    InitDialog();
    // SetSoltFunction must follow InitDialog, since it connects the three buttons that InitDialog
    // creates.
    SetSoltFunction();
}

QualityControlParametersDialog::~QualityControlParametersDialog() = default;

void QualityControlParametersDialog::InitDialog()
{
    const QFont font = screenFont();
    m_add = new TVXPushButton(this);
    m_add->setObjectName(QStringLiteral("pushButton_add"));
    m_query = new TVXPushButton(this);
    m_query->setObjectName(QStringLiteral("pushButton_query"));
    m_add->setText(tr("新增批号"));
    m_query->setText(tr("查询已有批号"));
    // Both buttons share the plain button picture and the screen font.
    for (TVXPushButton *b : {m_add, m_query}) {
        b->setPicName(QStringLiteral(":/images/button"));
        b->setFont(font, false);
    }
    auto *row = new QHBoxLayout;
    row->addWidget(m_add);
    row->addWidget(m_query);
    // The column gives the button row one share of height against five of stretch above and five
    // below, which keeps the row in the middle.
    auto *column = new QVBoxLayout(this);
    column->addStretch(5);
    column->addLayout(row, 1);
    column->addStretch(5);
    // The back button is made after the layout and never added to it, so it keeps its fixed
    // position at (89, 511).
    m_back = backButton(this, "pushButton_Back", tr("返    回"));
}

void QualityControlParametersDialog::SetSoltFunction()
{
    connect(m_add, &TVXPushButton::clicked, this,
            &QualityControlParametersDialog::slot_btnClickAddBatchNumbe);
    connect(m_query, &TVXPushButton::clicked, this,
            &QualityControlParametersDialog::slot_btnClickQueryBatchNumbe);
    // Here back calls accept rather than close, so exec returns QDialog::Accepted.
    connect(m_back, &TVXPushButton::clicked, this, &QDialog::accept);
}

void QualityControlParametersDialog::slot_btnClickAddBatchNumbe() { }

void QualityControlParametersDialog::slot_btnClickQueryBatchNumbe() { }
