#ifndef LAUNCHER_DEVICELINKS_H
#define LAUNCHER_DEVICELINKS_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>
#include <QWidget>

class Comdata;
class SPIdataThread;

namespace Launcher {

// Lets go of the 747 board's line and stops its reader thread, and keeps the
// line shut until devicesBack(): a copy of the program started meanwhile owns
// the board alone. A reader beside it would take the board's answers.
void releaseDevices();
// The line may be opened again (the copy did not start).
void devicesBack();

// Only the 747 board's firmware version: asked once when made, read later
// from the board link's last version report.
class TempCtl : public QObject
{
    Q_OBJECT

public:
    static TempCtl *Instance();

    void Get747VersionCMD();
    QString Get747Version() const;
    // Each byte as a decimal number of at least two digits, concatenated.
    static QString versionText(const QByteArray &bytes);

private:
    TempCtl();
    Comdata *m_link = nullptr;
};

// Only the FPGA version, read over SPI when made and on request.
class McuCtl : public QObject
{
    Q_OBJECT

public:
    static McuCtl *Instance();

    QString GetLastFPGAVersion();
    QString str; // the FPGA version text

private:
    McuCtl();
    SPIdataThread *m_spi = nullptr;
};

// The power-off picture and sequence behind the recovery menu's exit key.
class ShutDownDialog : public QWidget
{
    Q_OBJECT

public:
    explicit ShutDownDialog(QWidget *parent = nullptr);

    // Pin 9 low, the picture on screen, 3 s, the board's power-off frame and
    // the system's stop script. Stops early when the GPIO cannot be driven.
    void shutdown();
    QString pictureName() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_picture;
};

} // namespace Launcher

#endif // LAUNCHER_DEVICELINKS_H
