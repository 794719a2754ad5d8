#ifndef MCUCTL_H
#define MCUCTL_H

#include "CmdComm/fpgaregisters.h"
#include "drawerwatch.h"
#include "shared.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class CfgSettingIni;
class Comdata;
class DeviceSettingIni;
class MotorCtl;
class SPIdataThread;
struct McuCfg;

// The optical and drawer hardware: DA levels, the forced flash-and-collect
// cycle, the panel-presence test and the FPGA version over SPI; drawer moves
// and the optical-block sensors over the 747 board link; the working optical
// parameters. Callers take turns: one operation at a time.
class McuCtl : public QObject
{
    Q_OBJECT
public:
    enum DA_ID : uchar {
        DA_340,
        DA_405,
        DA_450,
        DA_505,
        DA_546,
        DA_600,
        DA_630,
        DA_700,
        DA_800,
        DA_WHT,
        DA_IR,
        DA_CUV_T,
        DA_P12V,
        DA_N12V,
        DA_AGND
    };
    static constexpr uchar kDaBaseReg = Fpga::kDaBaseReg;

    static McuCtl *Instance();
    // After a load that passed its test: the process-wide controller, if it
    // has been made, reads the FPGA's version again.
    static void fpgaLoaded();
    McuCtl(SPIdataThread *spi, Comdata *board, MotorCtl *motor, DeviceSettingIni *device,
           CfgSettingIni *optics, QObject *parent = nullptr);

    // FPGA version text, "0301" for the bytes 3 and 1; empty while the FPGA
    // has not answered. Read by other threads.
    Shared<QString> fpgaVersion;

    void DA_SetValue(const uchar &channel, const ushort &level);
    int ForceCollect();
    int Load_Parameter(McuCfg &cfg);
    // False when the store refused the record.
    // The engineer's save of the fields named (CfgSettingIni::workingKey()):
    // it replaces a file that did not read whole.
    bool Save_Parameter(const McuCfg &cfg, const QStringList &fields);
    uchar GetChamberState();
    // One read of a drawer move by the watch's rule. Before it calls the move
    // out of time it takes in what the board's line holds: a reader thread
    // held back on a busy machine does not turn an arrival into a fault.
    DrawerWatch::Verdict lookAtDrawer(DrawerWatch &watch);
    enum class DrawerWait { Reached, Failed, Stopped };
    // Waits for the move just commanded, reading the drawer on the watch's
    // schedule. pause(ms) is the caller's sleep between two reads, which its
    // stop cuts short and answers with true (Stopped); without one the wait
    // ends only on the drawer.
    DrawerWait waitChamberState(DrawerWatch::Move move,
                                const std::function<bool(qint64)> &pause
                                = std::function<bool(qint64)>());
    void ClearPanel();
    void Chamber_In();
    void Chamber_Out();
    bool HasPanel();
    int ChkPanel();
    QString GetLastFPGAVersion();
    // False when the FPGA did not answer; out is then empty.
    bool Read_Correction(QVector<int> &out);
    void Get_optical();

    // The zero-point raw values scaled as the fitted FPGA reports them.
    static int correctionValue(quint16 raw, int fpgaType, int version);

signals:
    void Signal_HasPanel(bool present);

private:
    SPIdataThread *m_spi;
    Comdata *m_board;
    MotorCtl *m_motor;
    DeviceSettingIni *m_device;
    CfgSettingIni *m_optics;
};

#endif // MCUCTL_H
