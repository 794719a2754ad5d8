/*
 * Checks absorbance stability at one hole for eight wavelength pairs. For each pair it sets up ten
 * flashes, forces two passes, waits for the sample memory to fill, and turns each flash's two AD
 * maxima, less the dark levels from the optical settings and scaled by level, into minus log10 of
 * their ratio. A pair whose values spread more than 0.003 appends a finding to m_strStartInfo; a
 * pair with no usable value ends the check with 0.
 */
#include "miqc.h"

#include "platform/clock.h"
#include "device/collectctl.h"
#include "device/xenonflashctl.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kReferenceHole = 29;
constexpr int kFlashes = 10;
// Samples the collector must hold after one pass of ten flashes.
constexpr int kSamples = kFlashes * CollectCtl::kSamplesPerSlot;
constexpr double kSpreadLimit = 0.003;

const int kPairs[8][2] = {{0, 1}, {1, 3}, {2, 4}, {4, 7}, {3, 5}, {6, 7}, {5, 7}, {4, 8}};

bool sampleMemoryFilled(CollectCtl *collect)
{
    // Up to 100 polls 5 ms apart, about half a second, with no pause after the last poll.
    for (int i = 0; i < 100; ++i) {
        // Greater than kSamples - 1 means at least kSamples samples are stored.
        if (collect->ReadRAM_CurrCount(kSamples - 1) > kSamples - 1)
            return true;
        if (i < 99)
            Clock::sleepMs(5);
    }
    return false;
}
} // namespace

int MiQC::StableChk()
{
    const Devices d = devices();
    McuCfg cfg = d.optics->getMcucfg();
    for (const auto &pair : kPairs) {
        const int a = pair[0];
        const int b = pair[1];
        d.flash->XENONFlash_Core(kReferenceHole, uchar(a), uchar(b), kFlashes);
        QVector<double> values;
        bool timedOut = false;
        // Both passes add to the same values list; once the first pass times out, timedOut stays
        // set and the second pass is skipped as well.
        for (int pass = 0; pass < 2; ++pass) {
            d.flash->XENONFlash_Force();
            if (!sampleMemoryFilled(d.collect) && !timedOut) {
                qDebug("%d/%d collect over time", a, b);
                timedOut = true;
            }
            if (timedOut)
                continue;
            const int da = level(cfg, a);
            const int db = level(cfg, b);
            // A zero level on either wavelength would divide by zero in the scaling below, so that
            // pass adds nothing.
            if (da == 0 || db == 0)
                continue;
            const int dark1 = cfg.wl1id.value(a, 0);
            const int dark2 = cfg.wl2id.value(b, 0);
            for (uchar k = 0; k < kFlashes; ++k) {
                const double light1 = int(d.collect->ReadAD1Max_FPGA(k)) - dark1;
                // AD2 light is scaled by da/db to AD1's level; example da 200, db 100 doubles
                // light2.
                const double light2
                        = (int(d.collect->ReadAD2Max_FPGA(k)) - dark2) * double(da) / db;
                // No light above the dark level has no absorbance: such a flash is
                // left out rather than let an infinite value decide the spread.
                if (light1 <= 0 || light2 <= 0) {
                    qDebug("%d/%d flash %d at or below dark", a, b, int(k));
                    continue;
                }
                values << -std::log10(light1 / light2);
            }
        }
        if (values.isEmpty()) {
            qDebug("Stabvec size 0");
            return 0;
        }
        // Spread is max minus min over the flashes of both passes; example values 0.101 and 0.105
        // give 0.004, above the limit.
        const auto [low, high] = std::minmax_element(values.cbegin(), values.cend());
        const double spread = *high - *low;
        qDebug() << "wl1:" << a << " wl2:" << b << " data:" << spread;
        if (spread > kSpreadLimit) {
            QStringList findings = m_strStartInfo;
            findings << QStringLiteral("[selftest][Err]AbsUnstable:%1/%2 stabdata:%3")
                                .arg(a)
                                .arg(b)
                                .arg(QString::number(spread, 'g', 6));
            m_strStartInfo = findings;
        }
    }
    // 1 once every pair gave values; unstable pairs still return 1 and appear only in
    // m_strStartInfo.
    return 1;
}
