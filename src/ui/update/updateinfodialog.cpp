/*
 * Shows a title and notes in a fixed-size frameless window with yes and no buttons that accept or
 * reject it, and two page buttons that move the notes by kPageStep. The notes move only through
 * those buttons, since the bar is hidden and the text takes no interaction. updateArrows shows or
 * hides the page buttons from the scroll bar's value and maximum, and runs whenever either
 * changes.
 */
#include "updateinfodialog.h"

#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QLabel>
#include <QScrollBar>
#include <QTextBrowser>

namespace {
// How far one page button moves the notes, in the text browser's scroll-bar units.
const int kPageStep = 120;
}

UpdateInfoDialog::UpdateInfoDialog(const QString &title, const QString &notes, QWidget *parent)
    : QDialog(parent)
    , m_notes(notes)
    , m_title(title)
{
    setObjectName(QStringLiteral("UpdateInfoDialog"));
    // A window of its own even with a parent screen, above the busy overlay.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint
                   | Qt::WindowStaysOnTopHint);
    setStyleSheet(QStringLiteral(
            "QDialog{background-image: url(:/images/updateinfo_background.png);}\n"));
    setGeometry(210, 125, 380, 350);
    setFixedSize(380, 350);

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setGeometry(0, 65, 380, 30);
    m_textBrowser = new QTextBrowser(this);
    m_textBrowser->setObjectName(QStringLiteral("textBrowser"));
    m_textBrowser->setGeometry(15, 100, 350, 145);
    // Creates a picture button, then places it with setGeometry, which also sets its size.
    const auto button = [this](const char *name, const QString &picture, const QRect &at) {
        auto *b = TVXPushButton::create(this, name, picture);
        b->setGeometry(at);
        return b;
    };
    m_up = button("pushButton_up", QStringLiteral(":/images/updateinfo_button"),
                  QRect(15, 252, 93, 37));
    m_down = button("pushButton_down", QStringLiteral(":/images/updateinfo_button"),
                    QRect(272, 252, 93, 37));
    // Yes and no share the bottom row; an install can be declined.
    m_yes = button("pushButton_yes", QStringLiteral(":/images/messageboxbutton"),
                   QRect(47, 295, 133, 47));
    m_no = button("pushButton_no", QStringLiteral(":/images/messageboxbutton"),
                  QRect(200, 295, 133, 47));
    InitDialog();
    connect(m_up, &QPushButton::clicked, this, &UpdateInfoDialog::up);
    connect(m_down, &QPushButton::clicked, this, &UpdateInfoDialog::down);
    connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
    // The arrows follow the scroll bar, whose range is known only once laid out.
    const QScrollBar *bar = m_textBrowser->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &UpdateInfoDialog::updateArrows);
    connect(bar, &QScrollBar::rangeChanged, this, &UpdateInfoDialog::updateArrows);
    updateArrows();
}

UpdateInfoDialog::~UpdateInfoDialog() = default;

void UpdateInfoDialog::InitDialog()
{
    m_up->setText(tr("上一页"));
    m_down->setText(tr("下一页"));
    m_yes->setText(tr("是"));
    m_no->setText(tr("否"));
    m_yes->setFont(UiStyle::font(14), false);
    m_no->setFont(UiStyle::font(14), false);
    m_up->setFont(UiStyle::font(10), false);
    m_down->setFont(UiStyle::font(10), false);
    m_label->setFont(UiStyle::font(14));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setText(m_title);
    m_textBrowser->setFont(UiStyle::font(8));
    m_textBrowser->setFrameShape(QFrame::Box);
    m_textBrowser->setFrameShadow(QFrame::Plain);
    // The bar is hidden but still tracks the range and value that up, down and updateArrows read.
    m_textBrowser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textBrowser->setTextInteractionFlags(Qt::NoTextInteraction);
    m_textBrowser->setText(m_notes);
}

void UpdateInfoDialog::up()
{
    QScrollBar *bar = m_textBrowser->verticalScrollBar();
    // Values below 1 go straight to 0; otherwise the bar clamps a step past the top. For example,
    // from 50 one step lands on 0.
    bar->setValue(bar->value() < 1 ? 0 : bar->value() - kPageStep);
    update();
}

void UpdateInfoDialog::down()
{
    QScrollBar *bar = m_textBrowser->verticalScrollBar();
    // From 300 with a maximum of 350, one step asks for 420 and the bar clamps it to 350. At the
    // maximum the value stays.
    bar->setValue(bar->value() < bar->maximum() ? bar->value() + kPageStep : bar->maximum());
    update();
}

void UpdateInfoDialog::updateArrows()
{
    const QScrollBar *bar = m_textBrowser->verticalScrollBar();
    const int v = bar->value();
    const int m = bar->maximum();
    // Up shows only once scrolled away from the top. Down shows at the top and anywhere short of
    // the maximum.
    m_up->setVisible(v > 0);
    m_down->setVisible(v <= 0 || v < m);
}
