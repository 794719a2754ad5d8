/*
 * Decodes console requests that arrive over MQTT and drives the instrument's devices from them.
 * dispatch reads the first byte as the command code and drops unknown or short requests. It passes
 * run commands to ConsoleRemote, refuses photometer commands while a flash series or a remote run
 * holds the photometer, and otherwise calls the motor, temperature, MCU and board objects
 * directly. Longer jobs run on threads the dispatcher owns: one mixing ChipCtl and four series
 * threads, each in its own slot. The temperature record adds a timer whose ticks report
 * temperature after the mix. All replies go through m_reply.
 */
#include "consoledispatcher.h"

#include "consoleremote.h"
#include "TestCfg/anprojectthread.h"

#include "consolewire.h"
#include "qmqttinstanceeth.h"

#include "CmdComm/boardcommands.h"
#include "CmdComm/comdata.h"
#include "MiQC/miqc.h"
#include "device/chipctl.h"
#include "device/cls_comcyclethread.h"
#include "device/collectctl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "device/xenonflashctl.h"
#include "logger.h"
#include "network/wificonfig.h"
#include "network/wifipasswd.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"
#include "settings/cfgsettingini.h"

#include <QFile>
#include <QTimer>

#include <cmath>

using namespace ConsoleWire;

namespace {

// Period of the temperature timer, 30 s per tick.
constexpr int kTempTickMs = 30000;
// FinshMix's immediate call is tick 1 and the timer adds one tick per period, so the first record,
// at tick 4, goes out 90 s after the mix ends.
constexpr int kQuietTicks = 3;
// Ticks 4..23 send 20 records, the last one 660 s after the mix ends; then the recording stops.
constexpr int kLastTick = 23;
const char kConsoleVersion[] = "1.2.0.7";

// Fills each device left null with its singleton, so a caller may supply only some devices.
RunDevices resolve(RunDevices d)
{
    d.board = d.board ? d.board : Comdata::Instance();
    d.motor = d.motor ? d.motor : MotorCtl::Instance();
    d.temp = d.temp ? d.temp : TempCtl::Instance();
    d.mcu = d.mcu ? d.mcu : McuCtl::Instance();
    d.flash = d.flash ? d.flash : XenonFlashCtl::Instance();
    d.collect = d.collect ? d.collect : CollectCtl::Instance();
    d.channel = d.channel ? d.channel : CLS_ComCycleThread::Instance();
    d.optics = d.optics ? d.optics : CfgSettingIni::Instance();
    return d;
}

bool isSeries(uchar code)
{
    return code == kStabWhole || code == kStabOnly || code == kStability || code == kRepeatability;
}

// The reply code with which a photometer command is refused; 0 for the
// commands that have no reply.
int photometerTag(uchar code)
{
    switch (code) {
    case 13:
    case 14:
        return 0;
    case 18:
        return kCorrection;
    case 35:
        return kForceCollect;
    case 39:
        return kWaveform;
    case 41:
        return kDarkWithLevels;
    case 43:
        return kPowerCheck;
    case 70:
    case 71:
    case 72:
    case 87:
    case 88:
        return code;
    default:
        return isSeries(code) ? code : -1;
    }
}

// Code 81 starts a remote run.
constexpr uchar kRemoteStart = 81;

// The codes ConsoleRemote handles; dispatch routes them before any photometer check.
bool isRemote(uchar code)
{
    switch (code) {
    case 65:
    case 66:
    case 81:
    case 82:
    case 83:
    case 86:
    case 125:
        return true;
    default:
        return false;
    }
}

} // namespace

ConsoleDispatcher::ConsoleDispatcher(const RunDevices &devices, ReplySink reply, QObject *parent)
    : QObject(parent)
    , m_dev(resolve(devices))
    , m_reply(reply ? std::move(reply)
                    : [](const QByteArray &record) { QMqttInstanceeth::Instance()->reply(record); })
    , m_tempTimer(new QTimer(this))
{
    // The series threads get the same devices and reply sink, so their records go out like the
    // dispatcher's.
    m_photometer.mcu = m_dev.mcu;
    m_photometer.flash = m_dev.flash;
    m_photometer.collect = m_dev.collect;
    m_photometer.reply = m_reply;
    m_remote = new ConsoleRemote(m_reply, m_dev, this);
    // The script startMix hands to ChipCtl.
    m_mixScript = QStringLiteral("{WISE:1}{SPEED:1200}{START:}{SETTEMP:37}{DELAY:180}");
}

ConsoleDispatcher::~ConsoleDispatcher()
{
    // Also halts the heater and the disc, so destroying the dispatcher leaves neither running.
    stopStarted();
}

void ConsoleDispatcher::stopStarted()
{
    stopAll();
    // Also disconnected, so a timer restarted elsewhere cannot send records after the stop.
    disconnect(m_tempTimer, &QTimer::timeout, this, &ConsoleDispatcher::updatetemp);
    // A run nobody watches any more must not keep the heater and the disc going.
    m_remote->stop();
    m_dev.temp->Halt();
    m_dev.motor->BLDC_Halt();
}

void ConsoleDispatcher::stopAll()
{
    m_tempTimer->stop();
    if (m_mix) {
        // Disconnected before Stop, so the thread's finished signal cannot reach FinshMix and
        // restart the timer.
        disconnect(m_mix, nullptr, this, nullptr);
        m_mix->Stop();
        m_mix->wait();
        delete m_mix;
        m_mix = nullptr;
    }
    // Deleting through data() nulls the QPointer, and slots already released by deleteLater are
    // skipped.
    for (QPointer<ConsoleSeriesThread> *t : {&m_whole, &m_only, &m_stab, &m_repeat}) {
        if (!*t)
            continue;
        (*t)->Stop();
        (*t)->wait();
        delete t->data();
    }
}

void ConsoleDispatcher::send(const QByteArray &record)
{
    m_reply(record);
}

// Slot form of send, used to forward the board's Signal_Qmqtt records.
void ConsoleDispatcher::Senddata(const QByteArray &record)
{
    send(record);
}

// Always logs. A reply record [tag, 0] goes out only for a positive tag, so for example code 41
// sends {kDarkWithLevels, 0}.
void ConsoleDispatcher::refuse(uchar code, const char *why)
{
    qCInfo(lcConsole) << "console command" << code << "refused:" << why;
    const int tag = photometerTag(code);
    if (tag > 0)
        send(QByteArray(1, char(tag)).append('\0'));
}

void ConsoleDispatcher::Slots_MQTT_Received(const QMQTT::Message &message)
{
    dispatch(message.payload());
}

void ConsoleDispatcher::dispatch(const QByteArray &request)
{
    if (request.isEmpty())
        return;
    const uchar code = uchar(request.at(0));
    if (!isCommand(code))
        return;
    if (!isComplete(request)) {
        qCInfo(lcConsole) << "console command" << code << "ignored: request of" << request.size()
                          << "bytes, its layout needs" << minimumLength(code);
        return;
    }
    if (isRemote(code)) {
        // A run flashes too: it waits until the series threads are done.
        if (code == kRemoteStart && seriesRunning()) {
            refuse(code, "a flash series is running");
            return;
        }
        routeToRemote(code, request);
        return;
    }
    if (photometerTag(code) >= 0 && photometerBusy()) {
        refuse(code, "the photometer is in use");
        return;
    }
    // 20 to 29: the DA levels of 340 to 800 nm and white, one byte each.
    if (code >= 20 && code <= 29) {
        // For example, code 24 sets DA channel 4 (546 nm) to the byte after the code.
        m_dev.mcu->DA_SetValue(uchar(code - 20), byteAt(request, 1));
        return;
    }
    switch (code) {
    case 1:
        m_dev.temp->SetTemp(wordAt(request, 1));
        break;
    case 2:
        m_dev.temp->Halt();
        break;
    case 3:
        // Halts the disc only if it turns, then asks the owner to exit.
        if (m_dev.motor->IsRotating())
            m_dev.motor->BLDC_Halt();
        emit exitRequested();
        break;
    case 4:
        // Code 4 takes the speed from the request's word. Codes 5 to 8 use fixed speeds, and every
        // one is remembered for code 9's start.
        setSpeedAndSend(wordAt(request, 1));
        break;
    case 5:
        setSpeedAndSend(1200);
        break;
    case 6:
        setSpeedAndSend(5000);
        break;
    case 7:
        setSpeedAndSend(6000);
        break;
    case 8:
        setSpeedAndSend(5500);
        break;
    case 9:
        BLDC_Run();
        break;
    case 10:
        m_dev.motor->BLDC_Halt();
        break;
    case 11:
        m_dev.motor->BLDC_Rotate_Clockwise();
        break;
    case 12:
        m_dev.motor->BLDC_Rotate_Unclockwise();
        break;
    case 13:
        XENONFlash_Start(request);
        break;
    case 14:
        XENONFlash_Force(request);
        break;
    case 16:
        Chamber_Out();
        break;
    case 17:
        // Code 17 turns the disc slightly before pulling the drawer in; code 126 pulls it in
        // without that.
        m_dev.motor->BLDC_Slight_Run();
        m_dev.mcu->Chamber_In();
        break;
    case 126:
        m_dev.mcu->Chamber_In();
        break;
    case 18:
        Read_Correction();
        break;
    case 33:
        m_dev.mcu->DA_SetValue(McuCtl::DA_IR, wordAt(request, 1));
        break;
    case 34:
        m_dev.mcu->DA_SetValue(McuCtl::DA_CUV_T, wordAt(request, 1));
        break;
    case 35:
        ForceCollect(request);
        break;
    case 37:
        startMix();
        break;
    case 38:
        MiQC::OptmodelAdj();
        break;
    case 39:
        Read_AD(request);
        break;
    case 41:
        setdark(request);
        break;
    case 43:
        IR_12V_FacSet();
        break;
    case 45:
        m_dev.temp->TempAutoAdjust();
        break;
    case 46:
        TempAdjust_hand(wordAt(request, 1));
        break;
    case 48:
        m_dev.board->writeCommand(BoardCommand::kDrawerOut, 1, 0);
        break;
    case 53:
        blankScreenAndReboot();
        break;
    case 57:
        stopchk();
        break;
    case 67:
        TempQueryAdjust();
        break;
    case 69:
        send(QByteArray(1, char(kPanel)).append(char(m_dev.mcu->HasPanel() ? 1 : 0)));
        break;
    case 70:
    case 71:
    case 72:
        collectSeries(request);
        break;
    case 73:
    case 74:
    case 76:
    case 77:
        startSeries(request);
        break;
    case 75:
        recordtemp();
        break;
    case 78:
        forwardBoardReports();
        break;
    case 87:
        DATest(request);
        break;
    case 88:
        ForceCollectdark();
        break;
    case 114:
        WiFitest();
        break;
    // Known codes without a case here are dropped without a reply.
    default:
        break;
    }
}

QStringList ConsoleDispatcher::greetingVersions() const
{
    // Three strings: the console version, the 747 board version and the FPGA version.
    const QString board = m_dev.temp->Get747Version();
    return {QString::fromLatin1(kConsoleVersion), board.isEmpty() ? QString() : board,
            m_dev.mcu->fpgaVersion.value()};
}

bool ConsoleDispatcher::seriesRunning() const
{
    for (const QPointer<ConsoleSeriesThread> &t : {m_whole, m_only, m_stab, m_repeat}) {
        // A thread that has finished but still waits for deleteLater is not counted.
        if (t && t->isRunning())
            return true;
    }
    return false;
}

bool ConsoleDispatcher::photometerBusy() const
{
    return seriesRunning() || remoteRunFlashes();
}

bool ConsoleDispatcher::isRecordingTemperature() const
{
    return m_tempTimer->isActive();
}

void ConsoleDispatcher::setSpeedAndSend(quint16 rpm)
{
    // Only sets the speed; the disc starts with code 9.
    m_setSpeed = rpm;
    m_dev.motor->BLDC_SetSpeed(rpm, true);
}

void ConsoleDispatcher::BLDC_Run()
{
    // Refused with a log only, without a reply, while the drawer state is nonzero or no panel is
    // present.
    if (m_dev.mcu->GetChamberState() != 0 || !m_dev.mcu->HasPanel()) {
        qCInfo(lcConsole) << "console disc start refused: drawer out or no panel";
        return;
    }
    setSpeedAndSend(m_setSpeed);
    m_dev.motor->BLDC_Run(true);
}

void ConsoleDispatcher::Chamber_Out()
{
    // Refused while the disc turns. Otherwise the heater is halted 300 ms before the drawer goes
    // out, and the reply reports no panel.
    if (m_dev.motor->IsRotating()) {
        qCInfo(lcConsole) << "console drawer out refused: the disc turns";
        return;
    }
    m_dev.temp->Halt();
    Clock::sleepMs(300);
    m_dev.mcu->Chamber_Out();
    send(QByteArray(1, char(kPanel)).append('\0'));
}

void ConsoleDispatcher::TempAdjust_hand(quint16 value)
{
    // The adjustment only: the value is an offset in hundredths of a degree,
    // not a disc speed.
    m_dev.temp->TempManualAdjust(value);
    Clock::sleepMs(100);
    // A tempAdjust of -1 after the 100 ms wait counts as rejected and is replied as 0, anything
    // else as 1.
    const bool rejected = m_dev.board->tempAdjust.load() == -1;
    send(QByteArray(1, char(kTempAdjusted)).append(char(rejected ? 0 : 1)));
}

void ConsoleDispatcher::TempQueryAdjust()
{
    // The board's answer within 100 ms, else the value it reported last.
    qint16 value = 0;
    if (!m_dev.temp->queryAdjust(&value, 100))
        value = m_dev.board->tempAdjust.load();
    QByteArray record(1, char(kTempAdjustValue));
    appendWord(record, value);
    send(record);
}

void ConsoleDispatcher::startMix()
{
    // Allows only one mix at a time.
    if (m_mix) {
        qCInfo(lcConsole) << "console mixing refused: a mixing script still runs";
        return;
    }
    // The panel check.
    McuCfg cfg = m_dev.optics->getMcucfg();
    // Loads the MCU parameters and spins the disc clockwise at 5000 for the panel check. With no
    // panel the disc halts and kMixRefused 0 is sent.
    m_dev.mcu->Load_Parameter(cfg);
    m_dev.motor->BLDC_Rotate_Clockwise();
    m_dev.mcu->ClearPanel();
    m_dev.motor->BLDC_SetSpeed(5000, true);
    m_dev.motor->BLDC_Run(true);
    if (!m_dev.mcu->ChkPanel()) {
        m_dev.motor->BLDC_Halt();
        send(QByteArray(1, char(kMixRefused)).append('\0'));
        return;
    }
    ChipDevices chip;
    chip.channel = m_dev.channel;
    chip.motor = m_dev.motor;
    chip.temp = m_dev.temp;
    m_mix = new ChipCtl(m_mixScript, chip, this);
    // The mix's end runs FinshMix, which starts the temperature timer.
    connect(m_mix, &QThread::finished, this, &ConsoleDispatcher::FinshMix);
    m_mix->Start();
}

void ConsoleDispatcher::FinshMix()
{
    // Starts the timer even after a plain mix (code 37); its ticks send nothing unless recordtemp
    // connected them.
    if (m_mix) {
        m_mix->wait();
        delete m_mix;
        m_mix = nullptr;
    }
    Clock::startTimer(m_tempTimer, kTempTickMs);
    updatetemp();
}

void ConsoleDispatcher::recordtemp()
{
    if (m_mix) {
        qCInfo(lcConsole) << "console temperature record refused: a mixing script still runs";
        return;
    }
    // Ticks restart at 0 for each record. The connection is made even when startMix refuses.
    m_tempTicks = 0;
    startMix();
    // One connection however often the record is asked for.
    connect(m_tempTimer, &QTimer::timeout, this, &ConsoleDispatcher::updatetemp,
            Qt::UniqueConnection);
}

void ConsoleDispatcher::updatetemp()
{
    if (++m_tempTicks <= kQuietTicks)
        return;
    send(temperatureRecord(m_dev.temp->GetTemp().temp1));
    // At the last tick the timer stops, its connection is dropped and the heater halts, while the
    // disc is left turning.
    if (m_tempTicks == kLastTick) {
        m_tempTimer->stop();
        disconnect(m_tempTimer, &QTimer::timeout, this, &ConsoleDispatcher::updatetemp);
        m_dev.temp->Halt();
    }
}

QByteArray ConsoleDispatcher::temperatureRecord(double celsius)
{
    // The board reports hundredths: 32.05 must not read as 3204 through the
    // double's rounding, hence the small allowance before truncating.
    const int t = int(std::trunc(celsius * 100 + (celsius < 0 ? -1e-6 : 1e-6)));
    QByteArray record(1, char(kTempRecord));
    // For example, 32.05 gives t = 3205 and the bytes 0x0C, 0x85.
    record.append(char((t / 256) & 0xFF)).append(char(t & 0xFF));
    return record;
}

void ConsoleDispatcher::stopchk()
{
    // Stops the mix along with the heater and the disc. Among the series threads only m_only and
    // m_whole are stopped here. Without a whole series, a running record timer is ended instead.
    // kStopped always goes out.
    if (m_mix && m_mix->isRunning()) {
        disconnect(m_mix, &QThread::finished, this, &ConsoleDispatcher::FinshMix);
        disconnect(m_tempTimer, &QTimer::timeout, this, &ConsoleDispatcher::updatetemp);
        m_mix->Stop();
        m_mix->wait();
        delete m_mix;
        m_mix = nullptr;
        m_dev.temp->Halt();
        m_dev.motor->BLDC_Halt();
    }
    if (m_only && m_only->isRunning()) {
        m_only->Stop();
        m_only->wait();
    }
    if (!m_whole) {
        if (m_tempTimer->isActive()) {
            m_tempTimer->stop();
            disconnect(m_tempTimer, &QTimer::timeout, this, &ConsoleDispatcher::updatetemp);
            m_dev.temp->Halt();
            m_dev.motor->BLDC_Halt();
        }
    } else if (m_whole->isRunning()) {
        m_whole->Stop();
        m_whole->wait();
    }
    send(QByteArray(1, char(kStopped)));
}

void ConsoleDispatcher::blankScreenAndReboot()
{
    qCWarning(lcConsole) << "console: screen blanked, touch calibration removed, reboot";
    // Zeroes the framebuffer and then removes the touch calibration before rebooting. Only a
    // failed removal is logged.
    CommandRunner::run(QStringLiteral("dd"),
                       {QStringLiteral("if=") + Platform::path(QStringLiteral("/dev/zero")),
                        QStringLiteral("of=") + Platform::path(QStringLiteral("/dev/fb0"))});
    const QString calibration = Platform::path(QStringLiteral("/etc/pointercal"));
    if (QFile::exists(calibration) && !QFile::remove(calibration))
        qCWarning(lcConsole) << "console: the touch calibration could not be removed";
    CommandRunner::run(QStringLiteral("reboot"));
}

void ConsoleDispatcher::forwardBoardReports()
{
    // UniqueConnection keeps repeated code 78 requests from doubling the records; stopForwarding
    // undoes it.
    connect(m_dev.board, &Comdata::Signal_Qmqtt, this, &ConsoleDispatcher::Senddata,
            Qt::UniqueConnection);
}

void ConsoleDispatcher::stopForwarding()
{
    disconnect(m_dev.board, &Comdata::Signal_Qmqtt, this, &ConsoleDispatcher::Senddata);
}

void ConsoleDispatcher::WiFitest()
{
    // Called before the count is read. The reply is 1 when at least one network is counted, else
    // 0.
    WiFiConfig::Instance();
    send(QByteArray(1, char(kWlan)).append(char(getWifiCount() > 0 ? 1 : 0)));
}

QPointer<ConsoleSeriesThread> &ConsoleDispatcher::seriesSlot(uchar code)
{
    switch (code) {
    case kStabWhole:
        return m_whole;
    case kStabOnly:
        return m_only;
    case kStability:
        return m_stab;
    // kRepeatability and any other code share m_repeat.
    default:
        return m_repeat;
    }
}

void ConsoleDispatcher::startSeries(const QByteArray &request)
{
    const uchar code = uchar(request.at(0));
    QPointer<ConsoleSeriesThread> &slot = seriesSlot(code);
    ConsoleSeriesThread *thread = nullptr;
    switch (code) {
    case kStabWhole:
        thread = new StabwholeThread(request, m_photometer, this);
        break;
    case kStabOnly:
        thread = new StabonlyThread(request, m_photometer, this);
        break;
    case kStability:
        thread = new StabThread(request, m_photometer, this);
        break;
    default:
        thread = new RepeatThread(request, m_photometer, this);
        break;
    }
    // The thread that finished is the one released.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The slot takes the new thread without stopping one already there.
    slot = thread;
    thread->Start();
}

void ConsoleDispatcher::routeToRemote(uchar code, const QByteArray &request)
{
    m_remote->handle(code, request);
}

bool ConsoleDispatcher::remoteRunFlashes() const
{
    // Busy only while the remote run's thread is running, not merely while the run exists.
    return m_remote->run() && m_remote->run()->isRunning();
}
