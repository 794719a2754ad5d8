#ifndef TOUCHMODEL_H
#define TOUCHMODEL_H

#include "platform/clock.h"
#include "simmodel.h"

#include <QList>
#include <QPoint>

class QTimer;
class SimSerialPort;

// The resistive touch panel's controller as a serial device: a pseudo-terminal
// linked at /dev/input/event0 that sends 5-byte touchkit packets (byte 0 is
// 0x80 with bit 0 set while touched, then x and y as two 7-bit halves, high
// first), one every 10 ms while a finger is down and one untouched packet at
// the release; /etc/ts.conf names the touchkit raw module so that tslib reads
// it as it reads the instrument's panel.
//
// Scenario section "touch" (optional):
//   present   the panel is there (true); false leaves /dev/input/event0 absent
// Events: "press" {"x", "y", "ms" (optional: held until "release")}, "release".
// Control lines:
//   touch press X Y [MS]     press at raw (X, Y), released after MS if given
//   touch move X Y           the finger slides to (X, Y) while down
//   touch release            lifts the finger
//   touch samples X,Y ...    one touched packet per pair, 10 ms apart, then a release
//   touch sent               answers "ok <packets sent so far>"
class TouchModel : public SimModel
{
    Q_OBJECT
public:
    explicit TouchModel(QObject *parent = nullptr);
    ~TouchModel() override;

    QString section() const override { return QStringLiteral("touch"); }
    bool start(const QJsonObject &section, QString *error) override;
    void stop() override;
    void event(const QJsonObject &event) override;
    bool command(const QString &line, QString *answer) override;

    static QByteArray packet(int x, int y, bool touched);

    void press(int x, int y, int ms = -1);
    void release();

private:
    void tick();
    void send(int x, int y, bool touched);

    SimSerialPort *m_port = nullptr; // made in start(), in the model's thread
    QTimer *m_timer;
    bool m_down = false;
    QPoint m_at;
    int m_holdMs = -1;
    QList<QPoint> m_script; // pending packets of a "samples" line
    Clock::ElapsedTimer m_held;
    qint64 m_sent = 0;
};

#endif // TOUCHMODEL_H
