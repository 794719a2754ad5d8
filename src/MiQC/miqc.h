#ifndef MIQC_H
#define MIQC_H

#include "settings/cfgsettingini.h"
#include "shared.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>

class CollectCtl;
class McuCtl;
class MotorCtl;
class TempCtl;
class XenonFlashCtl;

// The power-on fault codes; the hexadecimal digits are the shown code.
enum SELFCHK_ERROR {
    SELFCHK_NONE = 0x000,
    SELFCHK_MULTISWITCH = 0x101,
    SELFCHK_P12V = 0x102,
    SELFCHK_N12V = 0x103,
    SELFCHK_DARK = 0x104, // dark level above its limit
    SELFCHK_AD = 0x105,
    SELFCHK_POLLUTION = 0x107,
    SELFCHK_LED = 0x108,
    SELFCHK_OPTADJ = 0x109,
    SELFCHK_CHAMBER_OUT = 0x202,
    SELFCHK_CHAMBER_IN = 0x203,
    SELFCHK_TEMP_NOANSWER = 0x220,
    SELFCHK_TEMP_ITEM5 = 0x221,
    SELFCHK_TEMP_ITEM3 = 0x222,
    SELFCHK_TEMP_ITEM4 = 0x223,
    SELFCHK_TEMP_ITEM1 = 0x224,
    SELFCHK_TEMP_ITEM2 = 0x225,
    SELFCHK_TEMP_UNKNOWN = 0x226, // an error code the temperature board should not give
    SELFCHK_FPGA = 0x301,
    SELFCHK_COLLECT = 0x302, // the sample memory did not fill
    SELFCHK_MCU = 0x303,
    SELFCHK_AD_RANGE = 0x304,
};

// The code and detail of the last power-on fault. Written by the step that
// fails (the start-up driver or the aging thread), read by whoever shows it.
extern std::atomic<int> selfchk_code;
extern Shared<QString> selfchk_summary;

// The shown four-digit text of a code: 0x108 gives "0108".
QString selfchkText(int code);

// The power-on self-check steps. Each returns non-zero when passed and
// reports a fault only through selfchk_code and selfchk_summary. One caller
// at a time runs steps (the start-up driver, then the aging test).
class MiQC
{
public:
    // The hardware the steps drive; by default the process-wide controllers.
    struct Devices
    {
        TempCtl *temp = nullptr;
        MotorCtl *motor = nullptr;
        McuCtl *mcu = nullptr;
        XenonFlashCtl *flash = nullptr;
        CollectCtl *collect = nullptr;
        CfgSettingIni *optics = nullptr;
    };
    static Devices devices();
    static void setDevices(const Devices &devices); // tests; empty restores the defaults
    static TempCtl *tempDevice(); // devices().temp without making the others

    static unsigned char DA_SET;
    static Shared<QStringList> m_strStartInfo;

    static int TemptInit();
    static int TempChk();
    static int Dark_Current_Set();
    static int XflashInit();
    static int McuInit();
    static int MotorInit();
    static int OptmodelAdj();
    static int OptmodelAdjCompare(int &index, unsigned short &reading, QVector<double> &candidates);
    static int OptmodelChk();
    static int OptmodelChkCompare(unsigned char &working, unsigned char &factory, QString name);
    static int Power_Switch_ADChk();
    static int DAChk();
    static int LEDChk();
    static int StableChk();
    static int Load_Parameter();
    static int Set_IRCUV();
    static unsigned short forcecollect(unsigned char channel, unsigned char value);
    static unsigned short forcexflash(int channel, unsigned short value);

    // Powers the instrument off and ends the program; does not return.
    static void shutdown();
    // Tests: what ends the program after the power-off (default: exit(0)).
    static void setProgramEnd(std::function<void()> end);
    // The power-off screen, shown and painted before the system halts; set
    // by the program at start-up (none: nothing is shown).
    static void setShutdownScreen(std::function<void()> show);

    // The temperature board's error code as a fault; false on a fault.
    static bool tempFault(int errorCode);
    // Tolerance of a mean in the gain adjustment; pollution findings so far.
    static double tolerance(double mean);
    static void resetPollutionCount(); // tests: a fresh process

    // The DA byte of wavelength index 0 to 8; working and factory records alike.
    template<typename Record>
    static quint8 &level(Record &r, int wavelength)
    {
        quint8 *levels[9] = {&r.wl340, &r.wl405, &r.wl450, &r.wl505, &r.wl546,
                             &r.wl600, &r.wl630, &r.wl700, &r.wl800};
        return *levels[wavelength];
    }
    // The step's fault lines go to the debug and the warning log.
    static void logBoth(const QString &line);

    // The self-check's copies of the working and factory optical parameters.
    static McuCfg mcucfg;
    static FacInf facinf;

private:
    static unsigned short forcecollect(unsigned char channel, unsigned char value, bool *ok);
    static bool collect(const char *step);
    static void fail(int code, const QString &summary);
};

#endif // MIQC_H
