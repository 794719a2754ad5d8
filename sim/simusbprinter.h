#ifndef SIMUSBPRINTER_H
#define SIMUSBPRINTER_H

#include "simmodel.h"
#include "simuevent.h"

#include <QByteArray>

// A USB page printer on the host port: its device entry under
// /sys/bus/usb/devices and a plain file
// standing for /dev/lp0 that collects what is sent to the printer.
//
// Scenario "usbprinter": {"family": "zjs" | "hpijs" | "other" | "none"}
// (default "none"; "other" is a printer of another maker).
// Events: "plug" (with "family"), "unplug".
class SimUsbPrinter : public SimModel
{
    Q_OBJECT
public:
    explicit SimUsbPrinter(QObject *parent = nullptr);
    ~SimUsbPrinter() override;

    QString section() const override { return QStringLiteral("usbprinter"); }
    bool start(const QJsonObject &section, QString *error) override;
    void stop() override;
    void event(const QJsonObject &event) override;

    bool plug(const QString &family, QString *error = nullptr);
    void unplug();
    QByteArray printed() const; // what /dev/lp0 received

    static QString entryPath(); // mapped /sys/bus/usb/devices/2-1

private:
    SimUevent m_uevent;
    bool m_plugged = false;
};

#endif // SIMUSBPRINTER_H
