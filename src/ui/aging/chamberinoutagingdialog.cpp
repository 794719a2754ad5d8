/*
 * Builds a frameless drawer-cycle screen and runs at most one ChamberInOut worker from it at a
 * time. The start button's caption holds the state: a press either creates and starts a worker or
 * asks the current one to stop. The lamp turns green on start and red on a stop request, and turns
 * yellow only when the finished worker carries an error code. The worker's count signal feeds the
 * count label directly. Its finished signal returns the screen to idle through ThreadFinished, and
 * Exit stays disabled until then.
 */
#include "chamberinoutagingdialog.h"

#include "TestCfg/chamberinout.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

namespace {
// A default font at the given point size, made bold; every label and button on this screen uses
// it.
QFont boldFont(int points)
{
    QFont f;
    f.setPointSize(points);
    f.setBold(true);
    return f;
}
} // namespace

// mcu is handed unchanged to each worker this screen creates; the constructor itself never uses or
// checks it.
ChamberInOutAgingDialog::ChamberInOutAgingDialog(QWidget *parent, McuCtl *mcu)
    : QDialog(parent)
    , m_mcu(mcu)
{
    setObjectName(QStringLiteral("ChamberInOutAgingDialog"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    resize(800, 550);
    move(0, 50);
    setStyleSheet(QStringLiteral("background-color: rgb(223, 223, 223);"));

    // The group and every widget under it belong to the dialog through Qt parenting, so none of
    // them is deleted by hand.
    auto *group = new QGroupBox(tr("进出仓"), this);
    group->setObjectName(QStringLiteral("groupBox_ChamberInOut"));
    group->setGeometry(0, 0, 381, 436);
    group->setFont(boldFont(12));

    m_start = new QPushButton(tr("开始检测"), group);
    m_start->setObjectName(QStringLiteral("pushButton"));
    m_start->setGeometry(60, 60, 229, 65);
    m_start->setFont(boldFont(20));

    m_lamp = new QLabel(tr("进出仓状态"), group);
    m_lamp->setObjectName(QStringLiteral("label_ChamberInOutState"));
    m_lamp->setGeometry(130, 10, 101, 51);
    m_lamp->setFont(boldFont(14));
    // Red at first: no run has started yet.
    m_lamp->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0);"));

    m_warningLabel = new QLabel(group);
    m_warningLabel->setObjectName(QStringLiteral("label_ChamberInOutWarning"));
    m_warningLabel->setGeometry(10, 130, 181, 31);
    m_warningLabel->setAlignment(Qt::AlignCenter);
    m_warningLabel->setFont(boldFont(20));

    m_count = new QLabel(group);
    m_count->setObjectName(QStringLiteral("label_Count"));
    m_count->setGeometry(200, 130, 181, 31);
    m_count->setAlignment(Qt::AlignCenter);
    m_count->setFont(boldFont(20));

    m_info = new QTextBrowser(group);
    m_info->setObjectName(QStringLiteral("textBrowser_info"));
    m_info->setGeometry(40, 170, 291, 261);
    // Fixed help text: it explains the lamp colours and lists the codes that a finished run can
    // leave in the warning label.
    m_info->setHtml(tr("<div style=\"font-family:SimSun; font-size:12pt\">"
                       "<p>绿色：检测进行中</p><p>红色：未开始或正在停止</p><p>黄色：错误</p>"
                       "<p><b>0201</b> 出仓时芯片无法释放</p>"
                       "<p><b>0202</b> 出仓时仓门状态错误</p>"
                       "<p><b>0203</b> 进仓时仓门状态错误</p>"
                       "<p><b>0204</b> 进仓时芯片无法锁定</p>"
                       "<p><b>0205</b> 进仓前升降电机在上方且无法降下</p></div>"));

    m_exit = new QPushButton(tr("退出"), this);
    m_exit->setObjectName(QStringLiteral("pushButton_exit"));
    m_exit->setGeometry(290, 450, 229, 65);
    m_exit->setFont(boldFont(20));

    connect(m_start, &QPushButton::clicked, this, &ChamberInOutAgingDialog::startChamberInOut);
    connect(m_exit, &QPushButton::clicked, this, &ChamberInOutAgingDialog::Exit);
}

// Cutting the connections first means a finished or count signal arriving during teardown no
// longer reaches ThreadFinished or the label.
ChamberInOutAgingDialog::~ChamberInOutAgingDialog()
{
    // The thread's own destructor asks it to end and waits.
    if (m_thread)
        disconnect(m_thread.data(), nullptr, this, nullptr);
}

void ChamberInOutAgingDialog::startChamberInOut()
{
    // The caption is compared through the same tr() call that set it, so the idle test keeps
    // working under a translation.
    if (m_start->text() == tr("开始检测")) {
        // A worker that is still held has not reported finished yet, so a repeated press does
        // nothing until ThreadFinished drops it.
        if (m_thread)
            return;
        // The worker has no QObject parent; the shared pointer is its only owner.
        m_thread.reset(new ChamberInOut(nullptr, m_mcu));
        connect(m_thread.data(), &QThread::finished, this,
                &ChamberInOutAgingDialog::ThreadFinished);
        // Connected before Start, so even the first count reaches the label.
        connect(m_thread.data(), &ChamberInOut::ChamberInOutCount, m_count, &QLabel::setText);
        m_thread->Start();
        // Exit stays locked until ThreadFinished, so the dialog cannot be closed while a worker is
        // held.
        m_exit->setEnabled(false);
        m_start->setText(tr("停止检测"));
        m_lamp->setStyleSheet(QStringLiteral("background-color: green;"));
        // The previous run's code and count are cleared at each start.
        m_warningLabel->clear();
        m_count->clear();
    } else if (m_thread) {
        // Stop only asks the worker to end. The caption stays on the stop text until finished
        // arrives, so each further press repeats the request.
        m_thread->Stop();
        m_lamp->setStyleSheet(QStringLiteral("background-color: red;"));
    }
}

void ChamberInOutAgingDialog::ThreadFinished()
{
    // A finished signal that arrives after the worker was released finds a null pointer and is
    // ignored.
    if (!m_thread)
        return;
    // Both routes are cut before release, so the worker can no longer reach this dialog or the
    // count label.
    disconnect(m_thread.data(), nullptr, this, nullptr);
    disconnect(m_thread.data(), nullptr, m_count, nullptr);
    m_exit->setEnabled(true);
    // An empty code clears the warning. Only a non-empty code turns the lamp yellow; otherwise the
    // lamp keeps its colour.
    m_warningLabel->setText(m_thread->m_errorCode);
    m_start->setText(tr("开始检测"));
    if (!m_thread->m_errorCode.isEmpty())
        m_lamp->setStyleSheet(QStringLiteral("background-color: yellow;"));
    // Releasing the worker lets the next press of start create a new one.
    m_thread.reset();
}

void ChamberInOutAgingDialog::Exit()
{
    close();
}
