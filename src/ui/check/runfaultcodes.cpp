/*
 * Turns a run's fault bit mask into the code shown for it, using a fixed priority table. It also
 * keeps per-fault counters in the device settings so that repeated faults set the service lock.
 * Each counter pairs a fault bit with a getter and a setter of DeviceSettingIni, called through
 * member pointers.
 */
#include "runfaultcodes.h"

#include "MiQC/iqcerrtype.h"
#include "data/globalvariable.h"
#include "settings/devicesettingini.h"

namespace {

// A counter of consecutive runs ending with one fault.
struct FaultCounter
{
    quint32 bit;
    int (DeviceSettingIni::*get)();
    bool (DeviceSettingIni::*set)(int);
};

// The 0207 entry must stay at index 3, because CountRunFault picks it by that index.
const FaultCounter kCounters[] = {
        {IqcBit::RefLow0215, &DeviceSettingIni::getCheck0215error,
         &DeviceSettingIni::setCheck0215error},
        {IqcBit::RefHigh0216, &DeviceSettingIni::getCheck0216error,
         &DeviceSettingIni::setCheck0216error},
        {IqcBit::Leak0214, &DeviceSettingIni::getCheck0214error,
         &DeviceSettingIni::setCheck0214error},
        {IqcBit::PanelMix0207, &DeviceSettingIni::getCheck0207error,
         &DeviceSettingIni::setCheck0207error},
};

} // namespace

const QVector<RunFaultEntry> &runFaultTable()
{
    static const QVector<RunFaultEntry> table = {
            {IqcBit::DiscSpeed0206, "0206"},
            {IqcBit::Leak0214, "0214"},
            {IqcBit::RefLow0215, "0215"},
            {IqcBit::RefHigh0216, "0216"},
            {IqcBit::Sample02081, "02081"},
            {IqcBit::Sample02082, "02082"},
            {IqcBit::Diluent0209, "0209"},
            {IqcBit::Diluent0233, "0233"},
            {IqcBit::Analyte0210, "0210"},
            {IqcBit::Hemolysis0231, "0231"},
            {IqcBit::Reserved0236, "0236"},
            {IqcBit::Turbidity0232, "0232"},
            {IqcBit::Reserved0235, "0235"},
            {IqcBit::Hole0234, "0234"},
            {IqcBit::Mixing0211, "0211"},
            {IqcBit::Leak02141, "02141"},
            {IqcBit::Serum0237, "0237"},
            {IqcBit::BelowRange0238, "0238"},
            {IqcBit::PanelMix0207, "0207"},
    };
    return table;
}

QString GetRunFaultCode(int mask)
{
    const quint32 bits = quint32(mask);
    for (const RunFaultEntry &entry : runFaultTable()) {
        // Table order wins over bit order: a mask with both 0214 and 0216 set yields "0214".
        if (bits & entry.bit)
            return QString::fromLatin1(entry.code);
    }
    return QString();
}

void CountRunFault(int mask)
{
    CountRunFault(mask, GlobalVariable::slanguage, *DeviceSettingIni::Instance());
}

void CountRunFault(int mask, int language, DeviceSettingIni &settings)
{
    if (language != GlobalVariable::Chinese)
        return;
    const quint32 bits = quint32(mask);
    // 0206 is looked at after 0215, 0216 and 0214 and before 0207, unlike in
    // the display order.
    const FaultCounter *counted = nullptr;
    for (const FaultCounter &c : kCounters) {
        if (c.bit != IqcBit::PanelMix0207 && (bits & c.bit)) {
            counted = &c;
            break;
        }
    }
    // 0206 counts only when none of 0215, 0216 or 0214 is set, and when it counts, 0207 is not
    // counted.
    const bool discSpeed = !counted && (bits & IqcBit::DiscSpeed0206);
    if (!counted && !discSpeed && (bits & IqcBit::PanelMix0207))
        counted = &kCounters[3];
    if (counted) {
        const int count = (settings.*counted->get)();
        // The first fault of a kind only arms its counter; a repeat sets the lock, and the counter
        // stops at 2. Example: 0215 then 0215 goes from 0 to 1 to 2 and sets the lock. 0215 then
        // 0216 leaves 0216 at 1, clears 0215 and sets no lock.
        if (count == 0) {
            (settings.*counted->set)(1);
        } else {
            if (count == 1)
                (settings.*counted->set)(2);
            settings.setCheckerror(1);
        }
    } else if (discSpeed) {
        settings.setCheckerror(1);
    }
    // Every counter except the one just counted is cleared, so only consecutive runs of one fault
    // add up. A 0206 run, or a mask with none of these bits, clears all four. Only nonzero
    // counters are written.
    for (const FaultCounter &c : kCounters) {
        if (&c != counted && (settings.*c.get)() != 0)
            (settings.*c.set)(0);
    }
}
