/*
 * Shows the loading help of a check as an 800x600 frameless dialog whose kind chooses the content.
 * Kinds 1 and 4 page between two pictures with Skip, Previous and Next buttons; kind 3 draws the
 * film-free note with only Next; any other kind draws the blue-film question, where "是" accepts
 * and "否" rejects. paintEvent draws from m_kind and m_page, the page slots change m_page and the
 * button states, and silence() stores the "不再提示" tick in the settings when the dialog ends.
 */
#include "paneltypehelpdialog.h"

#include "settings/devicesettingini.h"
#include "ui/settings/settingsstyle.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QCheckBox>
#include <QPainter>

PanelTypeHelpDialog::PanelTypeHelpDialog(int kind, QWidget *parent)
    : QDialog(parent)
    , m_kind(kind)
{
    UiStyle::ensureResources();
    setObjectName(QStringLiteral("PanelTypeHelpDialog"));
    setWindowTitle(tr("Dialog"));
    setWindowFlags(Qt::FramelessWindowHint);
    setGeometry(0, 0, 800, 600);

    const bool zh = UiStyle::isChinese();
    // Picks the picture by language: Chinese uses panelhelp<n>.png, every other language
    // panelhelp<n>_en.png.
    auto picture = [zh](int n) {
        return QImage(zh ? QStringLiteral(":/images/panelhelp%1.png").arg(n)
                         : QStringLiteral(":/images/panelhelp%1_en.png").arg(n));
    };
    // Kind 1 pages through pictures 1 and 2, kind 4 through 3 and 4; any other kind loads only the
    // plain background into m_first and leaves m_second empty.
    if (kind == 1) {
        m_first = picture(1);
        m_second = picture(2);
    } else if (kind == 4) {
        m_first = picture(3);
        m_second = picture(4);
    } else {
        m_first = QImage(QStringLiteral(":/images/background.png"));
    }

    pushButton_next = new TVXPushButton(this);
    pushButton_next->setObjectName(QStringLiteral("pushButton_next"));
    pushButton_Go = new TVXPushButton(this);
    pushButton_Go->setObjectName(QStringLiteral("pushButton_Go"));
    pushButton_up = new TVXPushButton(this);
    pushButton_up->setObjectName(QStringLiteral("pushButton_up"));
    checkBox = new QCheckBox(this);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    connect(pushButton_up, &QPushButton::clicked, this, &PanelTypeHelpDialog::pageup);
    connect(pushButton_next, &QPushButton::clicked, this, &PanelTypeHelpDialog::pagenext);
    connect(pushButton_Go, &QPushButton::clicked, this, &PanelTypeHelpDialog::jump);
    InitDialog();
}

PanelTypeHelpDialog::~PanelTypeHelpDialog() = default;

void PanelTypeHelpDialog::InitDialog()
{
    const bool zh = UiStyle::isChinese();
    pushButton_next->move(573, 511);
    pushButton_Go->move(89, 511);
    pushButton_up->move(415, 511);
    checkBox->setGeometry(240, 537, 171, 30);
    checkBox->setText(tr("不再提示"));
    checkBox->setTristate(false);

    const QString bubutton = QStringLiteral(":/images/bubutton");
    // Kinds 1, 3 and 4 share the paging layout of Skip, Previous and Next.
    if (m_kind == 1 || m_kind == 3 || m_kind == 4) {
        pushButton_next->setPicName(bubutton);
        pushButton_Go->setPicName(bubutton);
        pushButton_up->setPicName(bubutton);
        pushButton_up->setText(tr("上一步"));
        pushButton_next->setText(tr("下一步"));
        pushButton_Go->setText(tr("跳    过"));
        // Outside Chinese the buttons move 18 px lower and the check box widens to fit the longer
        // translation.
        if (!zh) {
            pushButton_Go->move(59, 529);
            pushButton_up->move(445, 529);
            pushButton_next->move(603, 529);
            // Narrow enough to stay clear of the previous button at x 445.
            checkBox->setGeometry(210, 555, 235, 30);
        }
        // Kind 3 is one note, so Next alone is left to end it.
        if (m_kind == 3) {
            pushButton_Go->hide();
            pushButton_up->hide();
        }
    } else {
        pushButton_next->setPicName(bubutton);
        pushButton_Go->setPicName(bubutton);
        pushButton_up->setPicName(bubutton);
        pushButton_up->setText(tr("上一步"));
        pushButton_up->hide();
        pushButton_next->setText(tr("否"));
        pushButton_Go->setText(tr("是"));
        checkBox->setGeometry(240, 555, 301, 30);
    }

    const QFont font = zh ? UiStyle::font(16) : UiStyle::robotoFont(14);
    pushButton_next->setFont(font, false);
    pushButton_Go->setFont(font, false);
    pushButton_up->setFont(font, false);
    // Previous starts disabled with the greyed picture in every kind, since page 0 has nothing
    // before it.
    pushButton_up->setEnabled(false);
    pushButton_up->setPicName(QStringLiteral(":/images/bubutton_x"));

    QFont boxFont = checkBox->font();
    boxFont.setPointSize(9);
    checkBox->setFont(boxFont);
    checkBox->setFocusPolicy(Qt::NoFocus);
    checkBox->setChecked(false);
    checkBox->setStyleSheet(QStringLiteral(
            "QCheckBox::indicator{width:40px;height:40px;} "
            "QCheckBox::indicator:checked{image: url(:images/checkbox_checked.png)} "
            "QCheckBox::indicator:unchecked{image: url(:images/checkbox_unchecked.png)}"));
}

void PanelTypeHelpDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    // The help pages are the pictures alone; the text below is drawn only for the note and the
    // question.
    if (helpPages()) {
        painter.drawImage(QPoint(0, 0), m_page == 0 ? m_first : m_second);
        return;
    }
    painter.drawImage(QPoint(0, 0), m_first);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    painter.setFont(UiStyle::font(16));
    if (m_kind == 3) {
        // The two-line note gets an 80 px band, against 30 px for the one-line question.
        painter.drawText(QRect(0, 269, 800, 80), Qt::AlignCenter,
                         tr("最新升级,无蓝膜版\n请将样本加至三角孔,稀释液加至圆孔内即可上机检测"));
    } else {
        painter.drawText(QRect(0, 269, 800, 30), Qt::AlignCenter, tr("盘片是否已撕掉蓝色膜?"));
    }
}

// A tick not saved brings the prompt back at the next check: said.
void PanelTypeHelpDialog::silence()
{
    // An unticked box writes nothing, so the prompt shows again at the next check.
    if (!checkBox->isChecked())
        return;
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    // The help pages store the panel-type help flag and the other kinds the blue-film flag, both
    // as 1; a failed write is reported to the operator.
    if (!(helpPages() ? settings->setPanelTypeHelpIsNeed(1) : settings->setBluefilmPrompt(1)))
        SettingsStyle::tellNotSaved(this);
}

void PanelTypeHelpDialog::pagenext()
{
    // For the note and the question Next ends the dialog: kind 3 accepts, and the question's "否"
    // rejects after storing the tick.
    if (!helpPages()) {
        silence();
        if (m_kind == 3)
            accept();
        else
            reject();
        return;
    }
    // Moving to page 1 enables Previous and hides Skip and the check box, so the tick can change
    // only on page 0, but silence() still reads it when page 1 ends.
    if (m_page == 0) {
        pushButton_up->setEnabled(true);
        pushButton_up->setPicName(QStringLiteral(":/images/bubutton"));
        pushButton_next->setEnabled(true);
        pushButton_next->setPicName(QStringLiteral(":/images/bubutton"));
        pushButton_Go->hide();
        checkBox->hide();
        m_page = 1;
        update();
        return;
    }
    // Next on page 1 is the end of the help: it stores the tick and accepts.
    silence();
    accept();
}

void PanelTypeHelpDialog::pageup()
{
    // Previous acts only on page 1 of the help pages; anywhere else it does nothing.
    if (!helpPages() || m_page != 1)
        return;
    pushButton_up->setEnabled(false);
    pushButton_up->setPicName(QStringLiteral(":/images/bubutton_x"));
    pushButton_next->setEnabled(true);
    pushButton_next->setPicName(QStringLiteral(":/images/bubutton"));
    pushButton_Go->show();
    checkBox->show();
    m_page = 0;
    update();
}

void PanelTypeHelpDialog::jump()
{
    // Skip on page 0, or "是" in the question, stores the tick and accepts at once.
    silence();
    accept();
}
