#ifndef CFGSETTINGINI_H
#define CFGSETTINGINI_H

#include "settingsfile.h"

#include <QList>
#include <QStringList>

// The photometer's working parameters.
struct McuCfg
{
    quint8 wl340 = 0;
    quint8 wl405 = 0;
    quint8 wl450 = 0;
    quint8 wl505 = 0;
    quint8 wl546 = 0;
    quint8 wl600 = 0;
    quint8 wl630 = 0;
    quint8 wl700 = 0;
    quint8 wl800 = 0;
    quint8 wht = 0;
    quint16 ir = 0;
    quint16 cuv_t = 0;
    quint16 xdelay = 0;
    quint16 xdelay_600 = 0;
    quint16 xdelay_150 = 0;
    quint16 zero_150 = 0;
    quint16 zero_600 = 0;
    quint16 zero_1200 = 0;
    QList<quint8> wl1id; // dark levels of photometer channel 1 per wavelength index
    QList<quint8> wl2id; // dark levels of photometer channel 2
};

// The factory reference values.
struct FacInf
{
    quint8 wl340 = 0;
    quint8 wl405 = 0;
    quint8 wl450 = 0;
    quint8 wl505 = 0;
    quint8 wl546 = 0;
    quint8 wl600 = 0;
    quint8 wl630 = 0;
    quint8 wl700 = 0;
    quint8 wl800 = 0;
    quint16 p12V_threshold = 0;
    quint16 n12V_threshold = 0;
    quint16 IR_threshold = 0;
    quint16 ir = 0;
    quint16 cuv_t = 0;
    quint16 xdelay = 0;
    quint16 xdelay_600 = 0;
    quint16 xdelay_150 = 0;
    quint16 zero_150 = 0;
    quint16 zero_600 = 0;
    quint16 zero_1200 = 0;
    QList<quint8> wl1id;
    QList<quint8> wl2id;
};

// The optical parameters in "./CfgSetting.ini". Safe to call from any thread.
class CfgSettingIni
{
public:
    // One dark level per wavelength index: 340 to 800 nm and white.
    static constexpr int kDarkLevels = 10;

    static CfgSettingIni *Instance();

    // Opens "./CfgSetting.ini" of the current directory, creating it with the
    // first-start values when it is missing. The program uses Instance().
    CfgSettingIni();

    // A file that did not read whole (it does not parse, or an optical value
    // cannot be read) is left as it is for the engineer: no read and no
    // measured value writes over it, and one another writer leaves so is not
    // taken. Only an engineer's save (ReplaceDamaged) replaces it, once its
    // bytes are kept beside it as "CfgSetting.ini.damaged" (or ".damaged.2"
    // and on when earlier copies are there).
    enum Damaged { LeaveDamaged, ReplaceDamaged };
    void reloadIni();
    // The optical values that cannot be read (missing, no number, outside
    // what the instrument works with, or a file that does not parse); empty
    // when all are whole. The start, every save and a file received from
    // afar are judged alike: nothing is stored that would not read whole.
    QStringList unreadableOpticalKeys();
    // The same for another file: empty when it may replace "./CfgSetting.ini".
    static QStringList unreadableReceived(const QString &fileName);
    // Takes a file received from afar into the store and its file at once:
    // its keys over the instrument's, with the instrument's own factory
    // section in place of whatever it brings there; or refuses it with why
    // (the keys the start would not read, by name), all as it was.
    bool adoptReceived(const QByteArray &contents, QString *why);
    // Dark-level lists read with kDarkLevels entries, or none when the file
    // holds a list of another length. The setters take lists of the nine
    // measured levels or of kDarkLevels (the factory lists none too).
    // A save writes the fields it names over what the file holds now: the
    // fields listed by their keys in the file (workingKey("ir"),
    // factoryKey("IR_threshold")), or, given a record as its caller read it
    // long before (a lamp adjustment), the fields that differ from that.
    McuCfg getMcucfg();
    bool setMcucfg(const McuCfg &cfg, const McuCfg &asRead, Damaged damaged = LeaveDamaged);
    bool setMcucfg(const McuCfg &cfg, const QStringList &fields, Damaged damaged = LeaveDamaged);
    // The factory copies of an instrument set up before they existed read as
    // the working values; the start stores them.
    FacInf getFacInf();
    bool setFacInf(const FacInf &inf, const QStringList &fields, Damaged damaged = LeaveDamaged);
    // Both groups in one write of the file: a refused write changes neither.
    bool setMcucfgAndFacInf(const McuCfg &cfg, const FacInf &inf, const QStringList &fields,
                            Damaged damaged = LeaveDamaged);
    // A field's key in the file: "mcucfg/<field>", "facinf/<field>".
    static QString workingKey(const char *field);
    static QString factoryKey(const char *field);
    // The level field of wavelength index 0 to 8 (340 to 800 nm): "wl340".
    static const char *wavelengthField(int index);

    // "tag##v#v#...#": the stored form of a dark-level list; a text of more
    // than 1,000 values reads as none.
    static QString listToText(int tag, const QList<quint8> &values);
    static QList<quint8> listFromText(const QString &text);

private:
    template<typename T>
    T readNumber(const QString &key, T defaultValue);
    bool store(const QVariantMap &keys, Damaged damaged, const QVariantMap &record = {});
    bool storeNamed(const QVariantMap &all, const QStringList &fields, Damaged damaged);
    // Called under the file's lock.
    // `record`: the whole records the named keys come from.
    bool storeLocked(const QVariantMap &keys, Damaged damaged, const QVariantMap &record = {});
    void reloadLocked();
    void storeFactoryCopies();
    QStringList unreadableLocked() const;
    static QStringList unreadableIn(const QVariantMap &keys);
    static bool sameValue(const QString &key, const QVariant &a, const QVariant &b);

    SettingsFile m_file;
};

#endif // CFGSETTINGINI_H
