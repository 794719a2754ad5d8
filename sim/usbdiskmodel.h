#ifndef USBDISKMODEL_H
#define USBDISKMODEL_H

#include "simmodel.h"
#include "simusbdevice.h"

// A USB disk: its partition node /dev/sdXN, its folder under /media and, while
// mounted, its line in /proc/mounts, with the plug and unplug events.
//
// Scenario section "usbDisk" (every key optional):
//   present   plugged in at start (false)
//   name      partition name ("sda1")
//   mounted   mounted by the automounter once plugged (true)
//   files     {"name": "text", ...} written into the mounted folder
// Events: "plug", "unplug", "mount", "unmount".
class UsbDiskModel : public SimModel
{
    Q_OBJECT
public:
    explicit UsbDiskModel(QObject *parent = nullptr);
    ~UsbDiskModel() override;

    QString section() const override { return QStringLiteral("usbDisk"); }
    bool start(const QJsonObject &section, QString *error) override;
    void stop() override;
    void event(const QJsonObject &event) override;

    void plug();
    void unplug();
    void setMounted(bool mounted);

private:
    void writeMounts();

    QString m_name = QStringLiteral("sda1");
    bool m_mountOnPlug = true;
    bool m_plugged = false;
    bool m_mounted = false;
    QJsonObject m_files;
    SimUsbDevice m_usb;
};

#endif // USBDISKMODEL_H
