#ifndef PANELLABEL_H
#define PANELLABEL_H

#include <QByteArray>
#include <QDate>
#include <QVector>

// The code printed on a reagent panel, made as the label printer makes it:
// the new format (a 19-digit header and one 8-digit record per test item,
// each digit written as the character 32 above it), enciphered with XXTEA
// and written in Base64 between "START" and "LAST". Written from the label
// format itself, so that a model never agrees with the program's decoder by
// sharing its code.
namespace PanelLabel {

struct Record
{
    int method = 0; // 0 end point, 1 rate
    int hole = 29;
    int contHole = 29;
    int wl1 = 0; // wavelength indexes 0..8
    int wl2 = 0;
    double k = 0;
    double b = 0;
};

struct Fields
{
    int panelId = 0; // 12 bits
    int lotNN = 1; // 0..63
    int serial = 0; // 18 bits
    QDate lotDate;
    int minSoftVersion = 0; // 12 bits
    int mixSelector = 0; // 0..7
    bool diluent = false;
    QVector<Record> records; // at most 63
};

// The key every reader deciphers with, as the label printer has it.
QByteArray defaultKey();

// A factor as the label carries it: an 11-bit mantissa times 10^-3 .. 10^3.
double carried(double value);

// The plain code text (bytes 32..127).
QByteArray encode(const Fields &fields);
// Base64 of the XXTEA-enciphered bytes (key: its first 16 bytes, zero-filled).
QByteArray encipher(const QByteArray &plain, const QByteArray &key);
// "START" + enciphered code + "LAST", what a code reader sees.
QByteArray frame(const Fields &fields, const QByteArray &key = defaultKey());

} // namespace PanelLabel

#endif // PANELLABEL_H
