#ifndef MODEMMODEL_H
#define MODEMMODEL_H

#include "simmodel.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

class SimSerialPort;

// The USB 3G/4G modem: its serial ports listed in /proc/tty/driver/usbserial
// with the module's USB ids, pseudo-terminals /dev/ttyUSB<n> answering the
// module's ICCID command and AT+CSQ, and the dial-up daemon's verbose log as
// the scripted answer of pppd (/var/lib/k7sim/answers/pppd), played by the
// command runner on the scaled clock.
//
// Scenario section "modem" (absent: no modem, nothing listed):
//   module    "huaweiMU709s", "longshangU9300C", "ZTEMF210", "ZTEAD3812",
//             "ZTEME3630", "QUECTEL-EC200S" or "unknown" (ids no dialler knows)
//   ports     tty numbers listed for the module ([0, 1, 2, 3]), in the
//             order the kernel lists them
//   atPorts   the ports that answer AT commands (all)
//   iccid     the SIM's ICCID ("89860117851014783481"); "" = no SIM answer
//   csq       signal quality, first number of +CSQ (18); the second is 99
//   creg      the +CREG answer's fields ("2,1,\"1A2B\",\"00C3D4E5\",7")
//   outcome   the dial's end: 1 modem takes no commands, 2 modem does not
//             answer, 3 access point refused, 5 call dropped, 6 connected (6)
//   dialMs    instrument ms from pppd's start to its log (3000)
// Events: "outcome" with any of outcome, dialMs, csq, creg (rewrites pppd's
// answer for the next dial).
// Control line: "modem at" answers the AT commands received, as a JSON array.
class ModemModel : public SimModel
{
    Q_OBJECT
public:
    explicit ModemModel(QObject *parent = nullptr);
    ~ModemModel() override;

    QString section() const override { return QStringLiteral("modem"); }
    bool start(const QJsonObject &section, QString *error) override;
    void stop() override;
    void event(const QJsonObject &event) override;
    bool command(const QString &line, QString *answer) override;

    // pppd's verbose log for an outcome, as its chat script and it print it.
    static QByteArray pppdLog(int outcome, int csq, const QString &creg);

private:
    void apply(const QJsonObject &s);
    void writeUsbSerialList();
    void writePppdAnswer();
    void onBytes(int port, const QByteArray &bytes);

    bool m_present = false;
    QString m_module = QStringLiteral("huaweiMU709s");
    QList<int> m_ports {0, 1, 2, 3};
    QList<int> m_atPorts;
    QString m_iccid = QStringLiteral("89860117851014783481");
    int m_csq = 18;
    QString m_creg = QStringLiteral("2,1,\"1A2B\",\"00C3D4E5\",7");
    int m_outcome = 6;
    int m_dialMs = 3000;
    QMap<int, SimSerialPort *> m_serial;
    QMap<int, QByteArray> m_in;
    QStringList m_received;
};

#endif // MODEMMODEL_H
