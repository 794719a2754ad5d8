#ifndef PANELCODEENCODER_H
#define PANELCODEENCODER_H

#include "vorikacode.h"

#include <QByteArray>
#include <QVector>

// Writes printed panel codes in both layouts, the way the panel factory does,
// so that every field VorikaCode reads can be produced (tests, simulated readers).
// Needs nothing but QtCore.
class PanelCodeEncoder
{
public:
    struct Fields
    {
        int year = 0; // lot date digits, taken literally (23 is 2023)
        int month = 0;
        int day = 0;
        int lotNN = 0; // last two digits of the lot number
        int panelId = 0;
        int panelSerial = 0;
        int auxCode = 0;
        int minSoftVersion = 0; // new layout only
        int diluentFlag = 0;
        int mark = 0; // 0..31; the old layout's only mark, the new layout's first
        int secondMark = 0; // 0..127, new layout only; wins over mark when not 0
        int mixSelector = 0; // new layout only, 0..7
        int spareSelector = 0; // new layout only, 0..7
        int helpVariant = 0; // new layout only
        QVector<CorrectInfo> records; // old layout: at most 20, the rest blank
    };

    // The code text, or an empty array when a field does not fit its digits.
    static QByteArray encodeOld(const Fields &fields);
    static QByteArray encodeNew(const Fields &fields);
    // One 8-digit record as bytes (digit + 32); empty when it does not fit.
    static QByteArray encodeRecord(const CorrectInfo &record);
    // value = sign * mantissa * 10^exponent with mantissa 0..2047 and exponent -3..3,
    // choosing the most precise form. False when the value is out of reach.
    static bool splitFactor(double value, bool *negative, int *mantissa, int *exponent);
    // Digits whose concatenated bit texts read back as value; empty when impossible.
    static QVector<int> bitDigits(int value, int count);
};

#endif // PANELCODEENCODER_H
