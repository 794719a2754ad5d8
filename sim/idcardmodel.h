#ifndef IDCARDMODEL_H
#define IDCARDMODEL_H

#include "simmodel.h"
#include "simusbdevice.h"

#include <QByteArray>
#include <QJsonObject>

class SimSerialPort;

// The identity-card reader module on its PL2303 adapter (ttyUSB): listed in
// /proc/tty/driver/usbserial, it answers initialise, find, select and read
// card in its framed protocol, with the card's 256-byte text block.
//
// Scenario section "idCard" (every key optional):
//   present      adapter plugged in at start (false)
//   port         tty name ("ttyUSB0"); product "2303" or "23a3"; usb entry ("1-4")
//   card         {"name", "sex" ("1"/"2"), "birth" ("yyyyMMdd"), "id"}: a card lies on it
//   silent       the module answers nothing (adapter without module)
//   badChecksum  the next n answers carry a wrong checksum
//   dropReplies  the next n answers are lost
//   shortRead    read-card answers stop short of the text block
// Events: "plug", "unplug", "card" (the fields above; none = card taken away),
// and the fault keys above.
class IdCardModel : public SimModel
{
    Q_OBJECT
public:
    explicit IdCardModel(QObject *parent = nullptr);
    ~IdCardModel() override;

    QString section() const override { return QStringLiteral("idCard"); }
    bool start(const QJsonObject &section, QString *error) override;
    void stop() override;
    void event(const QJsonObject &event) override;

    bool plug(QString *error = nullptr);
    void unplug();
    // Commands received, by command byte pair ("11ff", "2001", ...), in order.
    QStringList commands() const { return m_commands; }
    // Every byte the program wrote, and the frames ignored for their checksum or length.
    QByteArray rawReceived() const { return m_raw; }
    int rejected() const { return m_rejected; }

    static QByteArray frame(const QByteArray &body, bool corrupt = false);
    static QByteArray record(const QJsonObject &card);

private:
    void onBytes(const QByteArray &bytes);
    void answer(const QByteArray &command);
    void applyFaults(const QJsonObject &faults);
    void writeUsbSerialList(bool listed);

    QString m_port = QStringLiteral("ttyUSB0");
    QString m_product = QStringLiteral("2303");
    SimUsbDevice m_usb;
    SimSerialPort *m_serial = nullptr;
    QByteArray m_in;
    QByteArray m_raw;
    int m_rejected = 0;
    QJsonObject m_card;
    QStringList m_commands;
    bool m_silent = false;
    int m_badChecksum = 0;
    int m_dropReplies = 0;
    bool m_shortRead = false;
};

#endif // IDCARDMODEL_H
