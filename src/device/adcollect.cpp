/*
 * Turns lamp flashes into absorbances. getad fires the flash at one hole, waits a second, reads
 * each slot's AD maximum on both channels and takes the means, refusing the reading when either
 * channel's CV exceeds cvLimit. getAD_retest repeats getad up to attempts times. getAbsb measures
 * the reference hole before the test hole and passes both to I2Absb::calc, using the dark tables
 * copied from the MCU configuration at construction.
 */
#include "adcollect.h"

#include "platform/clock.h"
#include "collectctl.h"
#include "xenonflashctl.h"
#include "data/i2absb.h"
#include "settings/cfgsettingini.h"

namespace {

constexpr int kSettleMs = 1000;
constexpr int kSlotReadGapMs = 10;

// A DA level of 0 leaves the channel dark: a zero scale marks the reading invalid
// instead of the 0 / 0 that would report "nan" as an absorbance.
double scale(unsigned char da, unsigned char daRef)
{
    return daRef == 0 ? 0.0 : double(da) / double(daRef);
}

} // namespace

ADCollect::ADCollect(ADCInf &inf, unsigned char attempts, double cvLimit)
    : attempts(attempts)
    , cvLimit(cvLimit)
    , inf(inf)
    , flash(XenonFlashCtl::Instance())
    , collect(CollectCtl::Instance())
{
    const McuCfg cfg = CfgSettingIni::Instance()->getMcucfg();
    dark1 = QVector<unsigned char>(cfg.wl1id.cbegin(), cfg.wl1id.cend());
    dark2 = QVector<unsigned char>(cfg.wl2id.cbegin(), cfg.wl2id.cend());
}

void ADCollect::xflashhole(unsigned char &hole, unsigned char &count)
{
    flash->XENONFlash_Delay(inf.xdelay);
    flash->XENONFlash_Core(hole, inf.wl1, inf.wl2, count);
    flash->XENONFlash_Start();
}

StdDevResult ADCollect::getadmax(unsigned char count, unsigned char channel)
{
    // Zero slots, or a channel other than 0 or 1, give a default result.
    if (count == 0 || channel > 1)
        return StdDevResult();
    QVector<double> maxima;
    for (unsigned char slot = 0; slot < count; ++slot) {
        maxima.append(channel == 0 ? collect->ReadAD1Max_FPGA(slot)
                                   : collect->ReadAD2Max_FPGA(slot));
        Clock::sleepMs(kSlotReadGapMs);
    }
    return StdDev::GetStdDev(maxima);
}

bool ADCollect::getad(unsigned char hole, unsigned short &ad1, unsigned short &ad2)
{
    xflashhole(hole, inf.xcount);
    Clock::sleepMs(kSettleMs);
    const StdDevResult s1 = getadmax(inf.xcount, 0);
    const StdDevResult s2 = getadmax(inf.xcount, 1);
    if (s2.cv > cvLimit || s1.cv > cvLimit)
        return false;
    // Truncated toward zero, so a mean of 1234.9 gives 1234; on refusal, ad1 and ad2 are left
    // unchanged.
    ad1 = static_cast<unsigned short>(s1.mean);
    ad2 = static_cast<unsigned short>(s2.mean);
    return true;
}

bool ADCollect::getAD_retest(unsigned char hole, unsigned short &ad1, unsigned short &ad2)
{
    // Each try flashes again; with attempts set to 0, nothing is flashed and the result is false.
    for (int i = 0; i < attempts; ++i) {
        if (getad(hole, ad1, ad2))
            return true;
    }
    return false;
}

bool ADCollect::getAbsb(double &A1, double &A2, Absb &absb)
{
    Absb read;
    // The test hole is not measured when the reference hole fails, and absb is written only when
    // both holes succeed.
    if (!getAD_retest(inf.conthole, read.I01, read.I02))
        return false;
    if (!getAD_retest(inf.testhole, read.I11, read.I12))
        return false;
    A1 = I2Absb::calc(read.I11, read.I01, dark1, scale(inf.da1, inf.da1), inf.wl1);
    A2 = I2Absb::calc(read.I12, read.I02, dark2, scale(inf.da2, inf.da2), inf.wl2);
    absb = read;
    return true;
}

bool ADCollect::getAbsb(double &A1, double &A2)
{
    Absb absb;
    return getAbsb(A1, A2, absb);
}

bool ADCollect::getAbsb(double &A1, double &A2, unsigned char daRef1, unsigned char daRef2,
                        Absb &absb)
{
    unsigned short I11 = 0;
    unsigned short I12 = 0;
    // I01 and I02 must already be in absb, since only the test hole is measured here. A DA of 100
    // against a reference of 200 gives a scale of 0.5.
    if (!getAD_retest(inf.testhole, I11, I12))
        return false;
    absb.I11 = I11;
    absb.I12 = I12;
    A1 = I2Absb::calc(I11, absb.I01, dark1, scale(inf.da1, daRef1), inf.wl1);
    A2 = I2Absb::calc(I12, absb.I02, dark2, scale(inf.da2, daRef2), inf.wl2);
    return true;
}
