/*
 * Runs one check from its start to the result screen. The constructor creates and starts the
 * ProjectThread. A one-second poll counts elapsed seconds only while the run mixes or tests, and
 * repaints the countdown and ring when the text changes. The poll then hands a fault to takeFault,
 * or a finished run to showResult. A fault passes through TipDialog guidance and Finshed to either
 * the replacement-panel offer or faultExit, which marks the error and waits for the run to end; a
 * flag makes each step happen once. Every modal dialog goes through runModal, so tests can answer
 * it.
 */
#include "checkdialog.h"

#include "Client/qmqttinstance.h"
#include "checkstart.h"

#include "checkcanceldialog.h"
#include "runfaultcodes.h"

#include "TestCfg/projectthread.h"
#include "data/testres.h"
#include "data/vorikacode.h"
#include "device/mcuctl.h"
#include "device/tempctl.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "ui/result/checkresultdialog.h"
#include "ui/result/tipdialog.h"
#include "ui/settings/reporttextdialogs.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSharedPointer>

QPointer<CheckResultDialog> g_dlg_checkresult;

namespace {

// Shared by all instances; when it is empty, runModal uses plain exec().
CheckDialog::ModalRunner g_runner;
// When active, g_bits replaces the run's own fault bits for the fault code, the fault count and
// the replacement request.
bool g_bitsOverride = false;
quint32 g_bits = 0;

const QPoint kRingAt(287, 171);
const QRect kCountdownArea(0, 266, 800, 35);

// Codes whose panel the maker replaces on request.
bool replaceable(const QString &code)
{
    // Built once, on first use.
    static const QStringList codes {QStringLiteral("0210"), QStringLiteral("0211"),
                                    QStringLiteral("0234"), QStringLiteral("0238"),
                                    QStringLiteral("0233")};
    return codes.contains(code);
}

QImage ringPicture(const char *name)
{
    // Both pictures are converted once to premultiplied ARGB; paintRing copies and clears them on
    // each paint.
    return QImage(QLatin1String(name)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

void CheckDialog::setModalRunner(ModalRunner runner)
{
    g_runner = std::move(runner);
}

void CheckDialog::setRunBitsOverride(bool active, quint32 bits)
{
    g_bitsOverride = active;
    g_bits = bits;
}

quint32 CheckDialog::runBits() const
{
    return g_bitsOverride ? g_bits : m_run->GetiQCErrType();
}

CheckDialog::CheckDialog(int lot, QVector<CorrectInfo> &corrections, ProjectInfo &project,
                         GlobalVariable::analyzetype kind, QWidget *parent,
                         const RunDevices &devices, const QString &dataFolder)
    : BaseStyleDialog(parent)
    , m_project(project)
    , m_poll(new QTimer(this))
    , m_errorTimer(new QTimer(this))
    , m_requestTimer(new QTimer(this))
    , m_kind(kind)
    , m_devices(devices.resolved())
{
    // An empty dataFolder falls back to CheckStart::dataFolder for this project.
    m_run = std::make_unique<ProjectThread>(&m_project, devices,
                                            dataFolder.isEmpty() ? CheckStart::dataFolder(m_project)
                                                                 : dataFolder);
    // Read once; the countdown runs from this value plus m_extra.
    m_expected = m_run->GetIntendTime();
    m_done = ringPicture(":/images/checkprocess2.png");
    m_remaining = ringPicture(":/images/checkprocess1.png");

    if (objectName().isEmpty()) // the base's name carries the background
        setObjectName(QStringLiteral("CheckDialog"));
    setWindowTitle(tr("Dialog"));
    pushButton = new TVXPushButton(this);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    connect(pushButton, &QPushButton::clicked, this, &CheckDialog::cancel);
    pushButton->setPicName(QStringLiteral(":/images/bubutton"));
    pushButton->setText(tr("取    消"));
    pushButton->setFont(UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14), false);
    pushButton->move(331, 511);

    // A direct connection, so showResult runs inside the tick or timer that emits projectfinished.
    connect(this, &CheckDialog::projectfinished, this, &CheckDialog::showResult);
    connect(m_poll, &QTimer::timeout, this, &CheckDialog::updatetime);
    connect(m_run.get(), &ProjectThread::stopmotorRecord, this, &CheckDialog::trdfinished);
    Clock::startTimer(m_poll, kPollMs);

    m_run->setLot(lot);
    // Only as many corrections as there are tests get renamed. Example: 5 corrections and 3 tests
    // rename the first 3 and leave the other 2 as they are.
    const int named = qMin(corrections.size(), m_project.tests.size());
    for (int i = 0; i < named; ++i)
        corrections[i].name = m_project.tests.at(i).Name();
    // The corrections are stored before the run starts.
    TestRes::setCorrectInfo(corrections);
    m_run->Start();

    // The cloud link lives in its own thread.
    connect(QMqttInstance::Instance(), &QMqttInstance::Signals_MQTT_CompensateSuccess, this,
            &CheckDialog::CompensateSuccess, Qt::QueuedConnection);
    // This timer is started only by sendReplacementRequest; its timeout is the path that gives up
    // on the request.
    connect(m_requestTimer, &QTimer::timeout, this, &CheckDialog::updatetime1);
}

CheckDialog::~CheckDialog()
{
    // The wait widget has no parent, so a request still pending at teardown leaves it open until
    // this close.
    if (m_wait)
        m_wait->close();
    // The run must never be deleted while its thread works.
    if (m_run && m_run->isRunning()) {
        m_run->Stop();
        m_run->wait();
    }
}

int CheckDialog::runModal(QDialog &dialog)
{
    return g_runner ? g_runner(dialog) : dialog.exec();
}

QString CheckDialog::countdownText(int expected, int extra, int elapsed)
{
    // Clamped at zero. Example: expected 189 and extra 10 give 199 s at elapsed 0, shown as
    // "03:19"; at elapsed 250 it shows "00:00".
    const int remaining = qMax(0, expected + extra - elapsed);
    const int minutes = remaining / 60;
    return QStringLiteral("%1:%2")
            .arg(minutes, 2, 10, QLatin1Char('0'))
            .arg(remaining - minutes * 60, 2, 10, QLatin1Char('0'));
}

QString CheckDialog::countdownText() const
{
    return countdownText(m_expected, m_extra, m_elapsed);
}

double CheckDialog::ringFraction(int expected, int extra, int elapsed)
{
    const int total = expected + extra;
    // A zero or negative total shows a full ring instead of dividing by zero.
    if (total <= 0)
        return 1.0;
    // Example: 100 of 199 seconds gives about 0.503; anything past the total is capped at 1.
    return qMin(1.0, double(elapsed) / double(total));
}

double CheckDialog::ringFraction() const
{
    return ringFraction(m_expected, m_extra, m_elapsed);
}

void CheckDialog::paintRing(QPainter &painter, const QImage &done, const QImage &remaining,
                            double fraction)
{
    // Clear the sector not yet done from the done ring and the done sector
    // from the remaining ring.
    QImage doneCopy = done;
    // Copies are cleared, so the cached pictures stay whole for the next paint.
    QImage remainingCopy = remaining;
    const QRect whole(0, 0, done.width(), done.height());
    const auto clearPie = [&whole](QImage &picture, double spanDegrees) {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        // Source composition writes the transparent brush into the pixels; normal blending would
        // leave the pictures unchanged.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 0));
        // Qt angles are in sixteenths of a degree, start at three o'clock and run
        // counter-clockwise for positive spans, so 90*16 is twelve o'clock.
        p.drawPie(whole, 90 * 16, int(spanDegrees * 16));
    };
    // Example with fraction 0.25: the done copy loses 270° counter-clockwise from twelve, which
    // keeps twelve to three; the remaining copy loses 90° clockwise from twelve.
    clearPie(doneCopy, 360.0 - 360.0 * fraction);
    clearPie(remainingCopy, -360.0 * fraction);
    // Both pictures are drawn at the same point; each shows only its own sector.
    painter.drawImage(kRingAt, doneCopy);
    painter.drawImage(kRingAt, remainingCopy);
}

void CheckDialog::paintEvent(QPaintEvent *event)
{
    BaseStyleDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setFont(UiStyle::font(16));
    painter.drawText(QRect(0, 326, 800, 30), Qt::AlignCenter, tr("检测中..."));
    painter.setFont(UiStyle::robotoFont(30));
    painter.drawText(kCountdownArea, Qt::AlignCenter, countdownText());
    paintRing(painter, m_done, m_remaining, ringFraction());
}

void CheckDialog::updatetime()
{
    if (!m_run)
        return;
    // The text is taken before counting so that a change can be detected afterwards.
    const QString shown = countdownText();
    // Seconds count only during mixing or testing, so waits before or between those phases do not
    // move the countdown.
    if (m_run->isMixing() || m_run->isTesting() || m_run->isHDL_CMixing()
        || m_run->isHDL_CTesting())
        ++m_elapsed;
    // Only a new second is painted, and only the band of the countdown and
    // the ring: before the run counts and past its end nothing changes.
    if (countdownText() != shown)
        update(QRect(0, kRingAt.y(), width(), m_done.height()).united(kCountdownArea));
    // Ignored once a cancel or an error exit has been set; those paths already wait for the run to
    // end.
    if (m_run->GetProjectStep() == ProjectThread::StepFault && !GlobalVariable::scancel
        && !GlobalVariable::serror) {
        takeFault();
        return;
    }
    if (m_run->isFinished()) {
        // Stopped first: the result screen runs modally inside this tick.
        m_poll->stop();
        emit projectfinished();
    }
}

void CheckDialog::takeFault()
{
    // Stopping the poll keeps later ticks out while the guidance is modal; m_faultTaken also
    // guards against re-entry.
    m_poll->stop();
    if (m_faultTaken)
        return;
    m_faultTaken = true;
    closeCancelQuestion();
    GlobalVariable::g_mapCriticalItems.clear(); // the next check is no forced retest
    const int mask = int(runBits());
    const bool chinese = GlobalVariable::slanguage == GlobalVariable::Chinese;
    if (chinese)
        CountRunFault(mask);
    m_faultCode = GetRunFaultCode(mask);
    qDebug() << "run fault:" << Qt::hex << quint32(mask) << "code" << m_faultCode;
    // With the Chinese interface, code 02081 skips the guidance and goes straight on to Finshed.
    if (m_faultCode == QLatin1String("02081") && chinese) {
        Finshed();
        return;
    }
    TipDialog tip(m_faultCode, 0, nullptr);
    // Confirming the guidance calls Finshed while TipDialog is still open; the check below covers
    // any other way of closing it.
    connect(&tip, &TipDialog::Finshed, this, &CheckDialog::Finshed);
    runModal(tip);
    // Guidance closed some other way: the run must still be stopped.
    if (!m_guidanceDone)
        Finshed();
}

void CheckDialog::Finshed()
{
    m_poll->stop();
    if (m_guidanceDone)
        return;
    m_guidanceDone = true;
    // Only the listed codes are offered a replacement; every other fault goes directly to the
    // exit.
    if (replaceable(m_faultCode))
        offerReplacement();
    else
        faultExit();
}

void CheckDialog::prompt(const QString &text)
{
    myMessageBoxtwo box(QString(), 1);
    box.setprompt(text, 1);
    runModal(box);
}

void CheckDialog::offerReplacement()
{
    const bool chinese = GlobalVariable::slanguage == GlobalVariable::Chinese;
    myMessageBox ask(tr("是否提交补盘申请？"), 2, QString());
    // Any answer other than accept shows the contact prompt and exits.
    if (runModal(ask) != QDialog::Accepted) {
        prompt(chinese ? QStringLiteral("请联系官微《拓维泽客户服务中心》申请补盘。")
                       : tr("Please contact %1 or your local distributor to apply for a "
                            "replacement panel.")
                                 .arg(DeviceSettingIni::Instance()->getServiceMail()));
        faultExit();
        return;
    }
    const int net = GlobalVariable::gs_nettype;
    // Only gs_nettype 0 or 1 lets the request be submitted; any other value ends in the offline
    // prompt.
    if (net == 0 || net == 1) {
        // The request carries the hospital information the form stores; left
        // by its back button, nothing is sent.
        SetCompensateDialog form;
        if (runModal(form) != QDialog::Accepted) {
            faultExit();
            return;
        }
        sendReplacementRequest();
        return;
    }
    prompt(chinese ? QStringLiteral(
                   "由于设备未联网无法提交，请联系官微《拓维泽客户服务中心》申请补盘。"
                   "请前往【设置】-【通讯】完成网络连接，下次可正常提交。")
                   : tr("The instrument is not connected, so the request cannot be submitted. "
                        "Please contact %1 to apply for a replacement panel, and set up the "
                        "network under Settings - Communication to submit next time.")
                             .arg(DeviceSettingIni::Instance()->getServiceMail()));
    faultExit();
}

QByteArray CheckDialog::compensatePayload(const QString &clientId, const QByteArray &record)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    // The stream version is pinned, so the encoding of the strings and byte array does not depend
    // on the running Qt version.
    out.setVersion(QDataStream::Qt_4_8);
    // The order is the command name, then the client id, then the packed record.
    out << QStringLiteral("CMD_COMPENSATE") << clientId << record;
    return payload;
}

void CheckDialog::sendReplacementRequest()
{
    // The record is filled in the global analysis result, which packCompensate and
    // UploadCompensate then read.
    AnalyzeResult &r = GlobalVariable::sanalyzeresult;
    r.setPanelID(QString::number(m_project.panelid));
    r.panelLot = GlobalVariable::spanellotindex.panellot;
    r.panelIndex = GlobalVariable::spanellotindex.panelindex;
    r.setPanelErrcode(int(runBits())); // the whole mask, not the code shown
    r.setswatchType(GlobalVariable::spatient.Swatchtype());
    r.softVersion = QStringLiteral("7");
    r.hardware1Version = m_devices.temp->Get747Version();
    r.hardware2Version = m_devices.mcu->fpgaVersion.value();
    r.summary = QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(m_run->iQCSummary()))
                                          .toJson(QJsonDocument::Compact));

    // Parentless; CompensateSuccess, updatetime1 or the destructor closes it.
    m_wait = new PleaseWaitWidget(tr("提交中"), 0, nullptr);
    m_wait->show();
    // Lets the wait widget appear before the request is sent.
    QCoreApplication::processEvents();

    QMqttInstance *link = QMqttInstance::Instance();
    emit compensateRequested(compensatePayload(link->clientId(), r.packCompensate()));
    link->UploadCompensate(r);
    // An answer within 10 s goes to CompensateSuccess; otherwise updatetime1 gives up.
    Clock::startTimer(m_requestTimer, kRequestMs);
}

void CheckDialog::CompensateSuccess()
{
    if (!m_requestTimer->isActive())
        return; // no request waits: a late answer no longer counts
    m_requestTimer->stop();
    if (m_wait) {
        m_wait->close();
        m_wait = nullptr;
    }
    myMessageBox done(tr("提交成功！"), 1, QString());
    runModal(done);
    faultExit();
}

void CheckDialog::updatetime1()
{
    // The request timed out, so a late success answer is now ignored because the timer is
    // inactive.
    m_requestTimer->stop();
    if (m_wait) {
        m_wait->close();
        m_wait = nullptr;
    }
    prompt(GlobalVariable::slanguage == GlobalVariable::Chinese
                   ? QStringLiteral("未提交成功，请联系官微《拓维泽客户服务中心》申请补盘。")
                   : tr("The request was not submitted. Please contact %1 or your local "
                        "distributor to apply for a replacement panel.")
                             .arg(DeviceSettingIni::Instance()->getServiceMail()));
    faultExit();
}

void CheckDialog::faultExit()
{
    // Several paths lead here; only the first one acts.
    if (m_faultExit)
        return;
    m_faultExit = true;
    // Connected only here, so errorupdatetime runs only after a fault exit.
    connect(m_errorTimer, &QTimer::timeout, this, &CheckDialog::errorupdatetime);
    Clock::startTimer(m_errorTimer, kPollMs);
    pushButton->setEnabled(false);
    // Set before the wait, so the poll's fault check cannot fire again.
    GlobalVariable::serror = true;
    // Stops the run and blocks until its thread ends; the error timer then emits projectfinished
    // on its next tick.
    CheckCancelDialog wait(*m_run, this);
    runModal(wait);
}

void CheckDialog::errorupdatetime()
{
    if (!m_run->isFinished())
        return;
    m_errorTimer->stop();
    emit projectfinished();
}

void CheckDialog::cancel()
{
    myMessageBox ask(tr("确定取消检测?确定后盘片将作废!"), 2, QString());
    // Tracked so closeCancelQuestion can reject the question if the run ends while it is open.
    m_cancelQuestion = &ask;
    const int answer = runModal(ask);
    m_cancelQuestion.clear();
    if (answer != QDialog::Accepted)
        return;
    // Set before the wait, so the fault check is skipped and showResult no longer waits for the
    // entry screen.
    GlobalVariable::scancel = true;
    CheckCancelDialog wait(*m_run, this);
    runModal(wait);
}

void CheckDialog::setEntryScreen(QDialog *screen)
{
    // A QPointer, so it becomes null if the entry screen is deleted.
    m_entry = screen;
    // The zero-delay single shot lets the entry screen's caller finish first; showResult then runs
    // once, and only if the run is over.
    if (screen)
        connect(screen, &QDialog::finished, this, [this] {
            // After the screen's own caller has gone on to this one.
            if (m_run->isFinished() && !m_resultShown)
                QTimer::singleShot(0, this, &CheckDialog::showResult);
        });
}

// The run has ended: a cancel question still open goes unanswered, so that
// it neither stands over the result screen nor cancels a run that is over.
void CheckDialog::closeCancelQuestion()
{
    if (m_cancelQuestion)
        m_cancelQuestion->reject();
}

void CheckDialog::showResult()
{
    // Runs on every call, even when the result was already shown.
    closeCancelQuestion();
    if (m_resultShown)
        return; // one result screen per check, whichever poll saw the end
    // A result waiting here is shown later by the entry screen's finished hook; a cancelled check
    // does not wait.
    if (m_entry && m_entry->isVisible() && !GlobalVariable::scancel) {
        qDebug("run ended while the entry screen is open: the result waits for it");
        return;
    }
    m_resultShown = true;
    const QMap<QString, TestRes> results = m_run->resMap();
    QSharedPointer<CheckResultDialog> screen(new CheckResultDialog(
            *m_run, m_project, results, m_kind, nullptr, m_devices, m_devices.printer));
    // The shared pointer owns the screen and deletes it when showResult returns, so it must not
    // also delete itself on close.
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    // A QPointer, so it becomes null once the screen is deleted.
    g_dlg_checkresult = screen.data();
    // qOverload<> picks the finished signal that takes no arguments.
    connect(screen.data(), qOverload<>(&CheckResultDialog::finished), this, &CheckDialog::finish);
    runModal(*screen);
}

void CheckDialog::finish()
{
    // Set before the emit, so receivers already see hasEnded() as true.
    m_ended = true;
    emit finished();
    close();
}
