/*
 * Builds panel-code frames like those on printed labels for the tests. fields() fills fixed lot
 * and correction values around a chosen panel id and serial; old frames carry the plain old
 * encoding between HEAD and END, new frames the enciphered new encoding between START and LAST.
 */
#ifndef PANELCODES_H
#define PANELCODES_H

#include "data/panelcodeencoder.h"
#include "settings/settingdefaults.h"
#include "xxteaencipher.h"

#include <QByteArray>

// Panel codes as the printed labels carry them.
namespace Codes {

// Only panelId and serial vary; every other field is fixed, with a single correction record.
inline PanelCodeEncoder::Fields fields(int panelId, int serial)
{
    PanelCodeEncoder::Fields f;
    f.year = 23;
    f.month = 6;
    f.day = 15;
    f.lotNN = 51;
    f.panelId = panelId;
    f.panelSerial = serial;
    CorrectInfo r;
    r.method = 1;
    r.hole = 25;
    r.contHole = 29;
    r.wl2 = 1;
    r.k = 1.5;
    f.records = {r};
    return f;
}

// Base64 of the XXTEA-enciphered text, as the label printer writes it.
inline QByteArray encipher(const QByteArray &plain)
{
    return xxteaEncipher(plain, SettingDefaults::panelCodeKey().toLatin1());
}

// The old encoding is framed without enciphering.
inline QByteArray oldFrame(int panelId = 20, int serial = 1234)
{
    return "HEAD" + PanelCodeEncoder::encodeOld(fields(panelId, serial)) + "END";
}

inline QByteArray newFrame(int panelId = 21, int serial = 77)
{
    return "START" + encipher(PanelCodeEncoder::encodeNew(fields(panelId, serial))) + "LAST";
}

// Takes caller-built fields, so a test can vary any field, records included.
inline QByteArray newFrame(const PanelCodeEncoder::Fields &f)
{
    return "START" + encipher(PanelCodeEncoder::encodeNew(f)) + "LAST";
}

} // namespace Codes

#endif // PANELCODES_H
