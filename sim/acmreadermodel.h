#ifndef ACMREADERMODEL_H
#define ACMREADERMODEL_H

#include "simmodel.h"
#include "simusbdevice.h"

#include <QByteArray>

class SimSerialPort;

// A code reader that shows itself as a USB CDC serial port (ttyACM): the
// built-in scan engine (answers its trigger with what it reads) or a handheld
// reader (sends what it reads when it is made to scan).
//
// Scenario section "scanEngine" or "barcodeReader" (every key optional):
//   present   plugged in at start (false)
//   type      scan engine only: 1 (1EAB:1D06, trigger 1B 31) or 2 (152A:880F,
//             trigger 7E 00 08 01 00 02 01 AB CD, reads behind a 7-byte prefix) (1)
//   vid, pid  handheld only: its ids as hex text ("1EAB", "1306")
//   port      tty name ("ttyACM0" engine, "ttyACM1" handheld)
//   usb       sysfs device entry ("1-1" engine, "1-2" handheld)
//   text/hex  what it reads (Latin-1 text or hex bytes)
// Events: "plug", "unplug", "reads" (text/hex: what the next scans read),
// "scan" (text/hex optional: send a read now).
class AcmReaderModel : public SimModel
{
    Q_OBJECT
public:
    enum Kind { ScanEngine, BarcodeReader };
    explicit AcmReaderModel(Kind kind, QObject *parent = nullptr);
    ~AcmReaderModel() override;

    QString section() const override;
    bool start(const QJsonObject &section, QString *error) override;
    void stop() override;
    void event(const QJsonObject &event) override;

    // What a test looks at (call in the model's thread).
    QByteArray received() const { return m_received; }
    int triggers() const { return m_triggers; }
    bool plug(QString *error = nullptr);
    void unplug();
    void scan(const QByteArray &read);

    static QByteArray readOf(const QJsonObject &object, const QByteArray &fallback);

private:
    void onBytes(const QByteArray &bytes);
    QByteArray trigger() const;

    Kind m_kind;
    int m_type = 1;
    QString m_port;
    SimUsbDevice m_usb;
    SimSerialPort *m_serial = nullptr;
    QByteArray m_reads;
    QByteArray m_received;
    QByteArray m_pending; // not yet a whole trigger
    int m_triggers = 0;
};

#endif // ACMREADERMODEL_H
