/*
 * Builds the shared aging form with fixed geometry on an 800 by 550 frameless dialog and keeps its
 * message pane. Logger warnings that pass the routed check become timestamped lines in
 * appendMessage and reach the pane through the agingerrinfo signal, so lines from other threads
 * are inserted in the GUI thread. While the screen is open, the logger's aging log and output type
 * are switched on, and leaveAgingLog switches them back only once. The delete button removes the
 * aging log file and the record directory after a confirmation.
 */
#include "agingscreen.h"

#include "data/globalvariable.h"
#include "logger.h"
#include "platform/clock.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>

namespace {
const QString kFamily = QStringLiteral("方正兰亭,Roboto");

constexpr int kArrowSide = 44; // as wide as the top and end buttons below

// Every widget font on the form comes from here, so the family changes in one place.
QFont agingFont(int points, bool bold = false)
{
    QFont f(kFamily, points);
    f.setBold(bold);
    return f;
}
} // namespace

AgingScreen::AgingScreen(QWidget *parent, int y, std::function<bool()> routed)
    : QDialog(parent)
    , m_tick(new QTimer(this))
    , m_start(new TVXPushButton(this))
    , m_exit(new TVXPushButton(this))
    , m_lamp(new QLabel(tr("老化状态"), this))
    , m_warning(new QLabel(this))
    , m_errInfo(new QLabel(tr("错误信息"), this))
    , m_info(new QTextBrowser(this))
    , m_tips(new QTextBrowser(this))
    , m_pane(new QTextBrowser(this))
    , m_delete(new QPushButton(tr("删除数据"), this))
    , m_background(QStringLiteral(":images/mainwindow_background.png"))
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    resize(800, 550);
    move(0, y);

    m_lamp->setObjectName(QStringLiteral("label_AgingState"));
    m_lamp->setGeometry(350, 10, 94, 51);
    m_lamp->setFont(agingFont(14));
    m_lamp->setAlignment(Qt::AlignCenter);
    // Red until a run starts.
    setLamp("background-color: rgb(255, 0, 0);");

    m_start->setObjectName(QStringLiteral("pushButton_Aging"));
    m_start->setPicName(QStringLiteral(":/images/button"));
    m_start->move(305, 65);
    m_start->setFont(agingFont(16), false);
    m_start->setText(tr("开始老化检测"));

    m_warning->setObjectName(QStringLiteral("label_Warning"));
    m_warning->setGeometry(260, 130, 271, 31);
    m_warning->setAlignment(Qt::AlignCenter);
    m_warning->setFont(agingFont(14));

    m_info->setObjectName(QStringLiteral("textBrowser_info"));
    m_info->setGeometry(20, 90, 231, 311);
    m_info->setFont(agingFont(9));
    m_info->setHtml(tr("<p style=\"font-family:SimSun; font-size:12pt\">老化检测进行中，状态灯为"
                       "<span style=\"color:green\">绿色</span>；未开始或正在停止时为"
                       "<span style=\"color:red\">红色</span>。</p>"
                       "<p style=\"font-family:SimSun; font-size:12pt\">按钮显示“开始老化检测”时，"
                       "按下开始老化检测。</p>"
                       "<p style=\"font-family:SimSun; font-size:12pt\">按钮显示“停止检测”时，"
                       "按下开始停止，停止需要一段时间。</p>"
                       "<p style=\"font-family:SimSun; font-size:12pt\">“退出老化”停止所有检测并"
                       "退出。</p>"));

    m_tips->setObjectName(QStringLiteral("textBrowser_tips"));
    m_tips->setGeometry(300, 170, 191, 221);
    m_tips->setFont(agingFont(9));
    m_tips->setHtml(tr("<p style=\"font-family:SimSun; font-size:12pt\"><b>tips:</b>每次更换芯片时"
                       "出仓停留<b><u>10秒</u></b>，请在此时间内取出或放入芯片，否则请等待下一次"
                       "出仓。</p>"));

    m_errInfo->setObjectName(QStringLiteral("label_errinfo"));
    m_errInfo->setGeometry(550, 40, 101, 41);
    m_errInfo->setFont(agingFont(14));
    m_errInfo->setAlignment(Qt::AlignCenter);
    m_errInfo->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 0);"));

    m_pane->setObjectName(QStringLiteral("textBrowser_errinfo"));
    m_pane->setGeometry(540, 90, 241, 311);
    m_pane->setFont(agingFont(9));
    m_pane->clear();
    m_pane->setReadOnly(true);
    m_pane->setEnabled(false);
    // Untouchable, yet read: not the pale grey of a disabled pane.
    QPalette panePalette = m_pane->palette();
    panePalette.setColor(QPalette::Disabled, QPalette::Text,
                         panePalette.color(QPalette::Active, QPalette::Text));
    m_pane->setPalette(panePalette);
    m_pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Each line ends with a line break: the newest lines and the empty last block.
    m_pane->document()->setMaximumBlockCount(kPaneLines + 1);
    // The signal may be emitted from any thread; because this screen lives in the GUI thread, the
    // automatic connection then queues it, so insertLine touches the document only there.
    connect(this, &AgingScreen::agingerrinfo, this, &AgingScreen::insertLine);

    auto *upButton = new TVXPushButton(this);
    upButton->setObjectName(QStringLiteral("pushButton_up"));
    upButton->setPicName(QStringLiteral(":/images/upbutton"));
    upButton->move(570, 420);
    // The arrows keep to the 50 px above the top and end buttons.
    upButton->setFixedSize(kArrowSide, kArrowSide);
    connect(upButton, &QPushButton::clicked, this, &AgingScreen::up);
    auto *downButton = new TVXPushButton(this);
    downButton->setObjectName(QStringLiteral("pushButton_down"));
    downButton->setPicName(QStringLiteral(":/images/downbutton"));
    downButton->move(710, 420);
    downButton->setFixedSize(kArrowSide, kArrowSide);
    connect(downButton, &QPushButton::clicked, this, &AgingScreen::down);
    auto *topButton = new QPushButton(tr("顶"), this);
    topButton->setObjectName(QStringLiteral("pushButton_top"));
    // The same 44 px as kArrowSide, 50 px below the arrows at 420.
    topButton->setGeometry(570, 470, 44, 44);
    topButton->setFont(agingFont(13, true));
    topButton->setFocusPolicy(Qt::NoFocus);
    connect(topButton, &QPushButton::clicked, this, &AgingScreen::top);
    auto *bottomButton = new QPushButton(tr("尾"), this);
    bottomButton->setObjectName(QStringLiteral("pushButton_bottom"));
    bottomButton->setGeometry(710, 470, 44, 44);
    bottomButton->setFont(agingFont(13, true));
    bottomButton->setFocusPolicy(Qt::NoFocus);
    connect(bottomButton, &QPushButton::clicked, this, &AgingScreen::bottom);

    m_delete->setObjectName(QStringLiteral("pushButton_deldata"));
    m_delete->setGeometry(60, 440, 111, 41);
    m_delete->setFont(agingFont(14));
    m_delete->setStyleSheet(QStringLiteral("border-image: url(:/images/backbutton.png);"));
    connect(m_delete, &QPushButton::clicked, this, &AgingScreen::DelAgingData);

    m_exit->setObjectName(QStringLiteral("pushButton_Exit"));
    m_exit->setPicName(QStringLiteral(":/images/button"));
    m_exit->move(305, 415);
    m_exit->setFont(agingFont(16), false);
    m_exit->setText(tr("退出老化"));

    // Switched to the aging log while open; leaveAgingLog sets the type back to 2 and turns the
    // aging log off.
    GlobalVariable::sOutputMsgType = 1;
    Logger::setAgingLog(true);
    // The sink may run on any thread; routed decides, message by message, whether this screen
    // takes it.
    Logger::addWarningSink(this, [this, routed](const QString &msg) {
        if (routed())
            appendMessage(msg);
    });
}

AgingScreen::~AgingScreen()
{
    leaveAgingLog();
}

void AgingScreen::leaveAgingLog()
{
    // Waits for a warning being handed to this screen on another thread.
    Logger::removeWarningSink(this);
    // The sink is removed on every call, but the settings revert only on the first, since both
    // Exit and the destructor call this.
    if (!m_inAgingLog)
        return;
    m_inAgingLog = false;
    Logger::setAgingLog(false);
    GlobalVariable::sOutputMsgType = 2;
}

QPushButton *AgingScreen::startButton() const
{
    return m_start;
}

QPushButton *AgingScreen::exitButton() const
{
    return m_exit;
}

bool AgingScreen::isLampGreen() const
{
    // Only the green style passed to setLamp contains that word; the red styles, named or given as
    // rgb(255, 0, 0), do not.
    return m_lamp->styleSheet().contains(QLatin1String("green"));
}

void AgingScreen::setLamp(const char *colour)
{
    // QLatin1String suits the plain ASCII style literals passed here.
    m_lamp->setStyleSheet(QLatin1String(colour));
}

void AgingScreen::setRunningLook(bool running)
{
    m_delete->setEnabled(!running);
    m_start->setText(running ? tr("停止检测") : tr("开始老化检测"));
}

QString AgingScreen::logLine(const QDateTime &at, const QString &msg)
{
    // Month-day and 24-hour time, a colon before the message and a newline after it, which the
    // pane's block limit counts on.
    return at.toString(QStringLiteral("#MM-dd|HH:mm:ss")) + QLatin1Char(':') + msg
            + QLatin1Char('\n');
}

void AgingScreen::appendMessage(const QString &msg)
{
    // The line is stamped when it is formatted, not when the queued insert runs.
    emit agingerrinfo(logLine(Clock::currentDateTime(), msg));
}

void AgingScreen::insertLine(const QString &line)
{
    // Appends at the end without moving the view; only the scroll buttons move it.
    QTextCursor cursor(m_pane->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(line);
}

void AgingScreen::up()
{
    QScrollBar *bar = m_pane->verticalScrollBar();
    // Steps of 200 scroll-bar units; setValue clamps to the range, so a value of 150 becomes 0,
    // not -50.
    bar->setValue(bar->value() > 0 ? bar->value() - 200 : 0);
}

void AgingScreen::down()
{
    QScrollBar *bar = m_pane->verticalScrollBar();
    // The same 200-unit step downward, clamped at the maximum.
    bar->setValue(bar->value() < bar->maximum() ? bar->value() + 200 : bar->maximum());
}

void AgingScreen::top()
{
    m_pane->verticalScrollBar()->setValue(0);
}

void AgingScreen::bottom()
{
    m_pane->verticalScrollBar()->setValue(m_pane->verticalScrollBar()->maximum());
}

void AgingScreen::DelAgingData()
{
    myMessageBox ask(tr("确定删除老化数据?"), 2, QString(), this);
    // The deletion goes on only on an answer of 1.
    if (ask.exec() != 1)
        return;
    // QFile::remove fails when the log file is absent; the directory is then left and no success
    // box shows. A directory that can't be fully removed also skips the box.
    if (!QFile::remove(QStringLiteral("./agingmsg.log")) || !removeDirWithContent())
        return;
    myMessageBox done(tr("删除成功!"), 1, QString(), this);
    done.exec();
}

bool AgingScreen::removeDirWithContent()
{
    // The records lie in the working directory, the installation directory.
    return QDir(QStringLiteral("./AgingTmpData")).removeRecursively();
}

void AgingScreen::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Copies the background from row 75 down to the dialog's top-left, so the image's first 75
    // rows are not shown.
    painter.drawPixmap(QRect(0, 0, m_background.width(), m_background.height()), m_background,
                       QRect(0, 75, m_background.width(), m_background.height()));
    QDialog::paintEvent(event);
}
