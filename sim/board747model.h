#ifndef BOARD747MODEL_H
#define BOARD747MODEL_H

#include "simmodel.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMap>

class QTimer;
class SimSerialPort;

// The 747 board behind /dev/ttymxc1: disc motor, three heaters, fan, drawer,
// optical-block sensors, temperature-board status and firmware version. It
// echoes or answers every command the program sends and reports speed,
// temperatures and drawer on its own. All its timings run on the scaled clock.
//
// Scenario section "board" (every key optional):
//   firmware      version number, e.g. 140 (answered as the bytes 1, 40)
//   ambient       starting and cooling temperature in degrees Celsius (25)
//   tempStatus    five status bytes of the temperature board ([0,0,0,0,0])
//   optical       four optical sensor states ([0,0,0,0])
//   drawer        starting drawer state (0 in, 1 out)
//   drawerMs      time a drawer move takes (3000)
//   rampRpmPerS   motor acceleration (2000)
//   reportMs      period of the unrequested reports (500)
//   tempTauS      time constant of the heaters (20)
//   autoAdjust    adjustment the automatic temperature adjustment arrives at (0)
//   torque        the motor torque the parameter query (1B 01 00) is answered with (0)
//   chamberTemp   the chamber (first) temperature stays at this value (not held)
// Faults, in the section or as an event later:
//   dropEchoes n  the next n echoes are lost on the line
//   corruptEchoes n  the next n echoes carry a wrong sum
//   silent        the board answers and reports nothing while true
//   restartMs     how long the board is silent after the burn-in restart
//                 (B1 with the guard 1B B1) before it reports its version (2000)
//   drawerFails   drawer moves end in 2 (failed in) or 3 (failed out)
//   stall         the disc does not turn while true
//   echoDelayMs   echoes leave this late
//   tempStatusDelayMs  real milliseconds before the temperature board's status
//                 answers, as a busy board on a loaded machine answers (0)
//   speedOffset   the turning disc settles this many rpm off its set speed
//                 (a worn or badly tuned motor; 0)
// Boot loader: the download request (F0 with the download guard) moves the
// board into its loader, which answers the request and each handshake with the
// handshake answer, every row frame with F2 00 01 (next) or, when its sum is
// wrong, F2 00 04 (verify failure), and the closing frame with F2 00 05; it
// then restarts into the new firmware. Nothing else is answered or reported
// while the loader runs. Keys:
//   newFirmware   version the downloaded image carries (firmware + 1)
//   bootVerifyFail n  the next n row frames are answered as a verify failure
//   bootSilent    the loader takes frames and answers nothing
class Board747Model : public SimModel
{
    Q_OBJECT
public:
    explicit Board747Model(QObject *parent = nullptr);
    ~Board747Model() override;

    QString section() const override { return QStringLiteral("board"); }
    bool start(const QJsonObject &section, QString *error) override;
    void stop() override;
    // Scenario events: "drop-echo" and "corrupt-echo" (with "count", default 1),
    // "silent" / "speak", "drawer-fail" / "drawer-ok", "motor-stall" / "motor-ok",
    // "echo-delay" (with "ms"), "temp-hold" (with "celsius") / "temp-free",
    // "boot-verify-fail" (with "count"), "boot-silent" / "boot-speak"; the fault
    // keys above are taken too.
    void event(const QJsonObject &event) override;
    // "board values <code>": the 16-bit values received with that command code
    // (decimal or 0x..), signed, blank-separated.
    bool command(const QString &line, QString *answer) override;

    // What a test looks at (call in the model's thread).
    struct Received
    {
        double atMs; // instrument time
        QByteArray frame;
    };
    QList<Received> received() const { return m_received; }
    // The 16-bit values of the received frames with this command code, in
    // arrival order (0x14 speeds, 0x31 heater targets x 100, ...).
    QList<int> receivedValues(uchar cmd) const;
    int speed() const { return int(m_speed); }
    int targetSpeed() const { return m_target; }
    bool running() const { return m_running; }
    int drawerState() const { return m_drawer; }
    bool fanOn() const { return m_fan; }
    double temperature(int index) const { return m_temp[index]; }
    int firmware() const { return m_firmware; }
    bool inBootLoader() const { return m_boot; }
    // Download frames in arrival order (request, handshakes, rows, closing).
    QList<QByteArray> bootFrames() const { return m_bootFrames; }
    // Row data taken by the loader, by word address.
    QMap<quint32, QByteArray> bootImage() const { return m_bootImage; }

private:
    void onBytes(const QByteArray &bytes);
    int takeBootFrame(int i);
    void handleRow(const QByteArray &frame);
    void bootHand();
    void bootReply(uchar n); // F2 00 n
    void handle(const QByteArray &frame);
    void send(uchar cmd, uchar d0, uchar d1, bool corrupt = false);
    void echo(const QByteArray &frame);
    void tick();
    void report();
    void moveDrawer(bool out);
    void applyFaults(const QJsonObject &faults);

    SimSerialPort *m_port;
    QTimer *m_tickTimer;
    QTimer *m_reportTimer;
    QTimer *m_drawerTimer;
    QElapsedTimer m_sinceTick;
    QElapsedTimer m_clock; // real time, for arrival times
    QByteArray m_in;
    QList<Received> m_received;

    int m_firmware = 140;
    double m_ambient = 25.0;
    int m_drawerMs = 3000;
    double m_rampRpmPerS = 2000.0;
    int m_reportMs = 500;
    double m_tempTauS = 20.0;
    qint16 m_autoAdjust = 0;
    quint16 m_torque = 0;
    uchar m_tempStatus[6] = {0, 0, 0, 0, 0, 0};
    uchar m_optical[5] = {0, 0, 0, 0, 0};

    bool m_running = false;
    bool m_attached = false; // counted by SimDisc
    uchar m_direction = 1;
    int m_target = 0;
    double m_speed = 0.0;
    double m_temp[3] = {25.0, 25.0, 25.0};
    double m_setPoint = 0.0;
    bool m_heating = false;
    bool m_fan = false;
    qint16 m_adjust = 0;
    uchar m_angleOffset = 0;
    uchar m_drawer = 0;
    bool m_drawerOut = false; // direction of the move under way

    int m_dropEchoes = 0;
    int m_corruptEchoes = 0;
    bool m_silent = false;
    bool m_restarting = false; // after the burn-in restart command
    int m_restartMs = 2000;
    bool m_drawerFails = false;
    bool m_stall = false;
    int m_echoDelayMs = 0;
    int m_statusDelayMs = 0; // real time: the reply wait's floor is real time
    int m_speedOffset = 0;

    bool m_boot = false;
    int m_newFirmware = -1; // -1: one above the running firmware
    int m_bootVerifyFail = 0;
    bool m_bootSilent = false;
    QList<QByteArray> m_bootFrames;
    QMap<quint32, QByteArray> m_bootImage;
    double m_chamberHold = -1000.0; // below absolute zero: not held
};

#endif // BOARD747MODEL_H
