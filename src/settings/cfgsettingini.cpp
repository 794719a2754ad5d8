#include "cfgsettingini.h"

#include "damagedfile.h"
#include "durablefile.h"
#include "initext.h"
#include "storednumber.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <QtDebug>
#include <mutex>

#include <array>
#include <limits>

namespace {
const char kFileName[] = "./CfgSetting.ini";

QList<quint8> nineZeros()
{
    return QList<quint8>() << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0;
}

// A dark-level list holds one level per wavelength index, white included; the
// self-check measures the nine wavelengths only, and white's level is then 0.
constexpr int kMeasuredLevels = 9;
constexpr int kListLimit = 1000;

QList<quint8> darkLevels(const char *key, const QString &text)
{
    QList<quint8> list = CfgSettingIni::listFromText(text);
    if (list.size() == kMeasuredLevels)
        list.append(0);
    if (list.isEmpty() || list.size() == CfgSettingIni::kDarkLevels)
        return list;
    qWarning() << "CfgSetting.ini:" << key << "holds" << list.size() << "dark levels, not"
               << CfgSettingIni::kDarkLevels << ": refused, read as none";
    return {};
}

QString mcu(const char *name)
{
    return QLatin1String("mcucfg/") + QLatin1String(name);
}

QString fac(const char *name)
{
    return QLatin1String("facinf/") + QLatin1String(name);
}

// The nine wavelength DA levels, which both records carry under the same names.
const char *const kWavelengthKeys[9]
        = {"wl340", "wl405", "wl450", "wl505", "wl546", "wl600", "wl630", "wl700", "wl800"};

template<typename Record>
std::array<quint8 *, 9> wavelengths(Record &r)
{
    return {&r.wl340, &r.wl405, &r.wl450, &r.wl505, &r.wl546,
            &r.wl600, &r.wl630, &r.wl700, &r.wl800};
}

template<typename Record>
std::array<const quint8 *, 9> wavelengths(const Record &r)
{
    return {&r.wl340, &r.wl405, &r.wl450, &r.wl505, &r.wl546,
            &r.wl600, &r.wl630, &r.wl700, &r.wl800};
}

// Values carried with each record that the photometer is not driven by.
const char *const kCarriedKeys[5]
        = {"xdelay_600", "xdelay_150", "zero_150", "zero_600", "zero_1200"};

// "tag##v#v#...#" with a level of a byte for each wavelength index (or for
// the nine measured ones), or none where `none` allows it.
bool wholeList(const QVariant &stored, bool none)
{
    const QStringList halves = stored.toString().split(QLatin1String("##"));
    if (halves.size() != 2)
        return false;
    QStringList parts = halves.at(1).split(QLatin1Char('#'));
    if (parts.last().isEmpty())
        parts.removeLast();
    if (parts.size() != kMeasuredLevels && parts.size() != CfgSettingIni::kDarkLevels
        && !(none && parts.isEmpty()))
        return false;
    for (const QString &part : qAsConst(parts)) {
        if (!StoredNumber::whole(part, 0, 255))
            return false;
    }
    return true;
}

bool isOptical(const QString &key)
{
    return key.startsWith(QLatin1String("mcucfg/")) || key.startsWith(QLatin1String("facinf/"));
}

QVariantMap optical(const QVariantMap &all)
{
    QVariantMap keys;
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (isOptical(it.key()))
            keys.insert(it.key(), it.value());
    }
    return keys;
}

bool isFactory(const QString &key)
{
    return key.startsWith(QLatin1String("facinf/"));
}

void insertAll(QVariantMap &into, const QVariantMap &keys)
{
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        into.insert(it.key(), it.value());
}

QVariantMap mcucfgKeys(const McuCfg &c)
{
    QVariantMap keys;
    for (int i = 0; i < 9; ++i)
        keys.insert(mcu(kWavelengthKeys[i]), *wavelengths(c)[i]);
    keys.insert(mcu("wht"), c.wht);
    keys.insert(mcu("ir"), c.ir);
    keys.insert(mcu("cuv_t"), c.cuv_t);
    keys.insert(mcu("xdelay"), c.xdelay);
    keys.insert(mcu("xdelay_600"), c.xdelay_600);
    keys.insert(mcu("xdelay_150"), c.xdelay_150);
    keys.insert(mcu("zero_150"), c.zero_150);
    keys.insert(mcu("zero_600"), c.zero_600);
    keys.insert(mcu("zero_1200"), c.zero_1200);
    keys.insert(mcu("wl1id"), CfgSettingIni::listToText(0, c.wl1id));
    keys.insert(mcu("wl2id"), CfgSettingIni::listToText(1, c.wl2id));
    return keys;
}

QVariantMap facInfKeys(const FacInf &f, bool withLists)
{
    QVariantMap keys;
    for (int i = 0; i < 9; ++i)
        keys.insert(fac(kWavelengthKeys[i]), *wavelengths(f)[i]);
    keys.insert(fac("p12V_threshold"), f.p12V_threshold);
    keys.insert(fac("n12V_threshold"), f.n12V_threshold);
    keys.insert(fac("IR_threshold"), f.IR_threshold);
    keys.insert(fac("ir"), f.ir);
    keys.insert(fac("cuv_t"), f.cuv_t);
    keys.insert(fac("xdelay"), f.xdelay);
    keys.insert(fac("xdelay_600"), f.xdelay_600);
    keys.insert(fac("xdelay_150"), f.xdelay_150);
    keys.insert(fac("zero_150"), f.zero_150);
    keys.insert(fac("zero_600"), f.zero_600);
    keys.insert(fac("zero_1200"), f.zero_1200);
    if (withLists) {
        keys.insert(fac("wl1id"), CfgSettingIni::listToText(0, f.wl1id));
        keys.insert(fac("wl2id"), CfgSettingIni::listToText(1, f.wl2id));
    }
    return keys;
}
} // namespace

CfgSettingIni *CfgSettingIni::Instance()
{
    static CfgSettingIni *const instance = new CfgSettingIni;
    return instance;
}

CfgSettingIni::CfgSettingIni()
    : m_file(QLatin1String(kFileName))
{
    std::lock_guard<std::mutex> locker(m_file.mutex());
    // The temporaries of a write cut short.
    DurableFile::sweep(QFileInfo(QLatin1String(kFileName)).absolutePath());
    // The factory section is measured here: no other name sets it.
    m_file.setRenameRefused(&isFactory);
    // A file another writer left that would not read whole is not taken.
    m_file.setJudge([](const QVariantMap &read, bool whole, const QVariantMap &) {
        if (!whole)
            return QStringLiteral("does not parse");
        const QStringList unreadable = unreadableIn(optical(read));
        return unreadable.isEmpty() ? QString()
                                    : QStringLiteral("does not read whole (%1)")
                                              .arg(unreadable.join(QLatin1String(", ")));
    });
    m_file.setSameValue(&CfgSettingIni::sameValue);
    reloadLocked();
    if (QFile::exists(QLatin1String(kFileName))) {
        storeFactoryCopies();
        return;
    }

    McuCfg cfg;
    cfg.wl340 = cfg.wl405 = cfg.wl450 = cfg.wl505 = cfg.wl546 = 32;
    cfg.wl600 = cfg.wl630 = cfg.wl700 = cfg.wl800 = cfg.wht = 32;
    cfg.ir = 128;
    cfg.cuv_t = 60;
    cfg.xdelay = 510;
    cfg.xdelay_600 = 1000;
    cfg.xdelay_150 = 3000;
    cfg.zero_150 = 3000;
    cfg.zero_600 = 1000;
    cfg.zero_1200 = 550;
    cfg.wl1id = nineZeros();
    cfg.wl2id = nineZeros();

    // The factory copies of the working values, which an instrument set up
    // before they existed takes at its start too.
    FacInf inf;
    inf.ir = cfg.ir;
    inf.cuv_t = cfg.cuv_t;
    inf.xdelay = cfg.xdelay;
    inf.xdelay_600 = 1000;
    inf.xdelay_150 = 3000;
    inf.zero_150 = 650;
    inf.zero_600 = 1000;
    inf.zero_1200 = 550;

    // The factory dark levels are not written on a first start.
    QVariantMap keys = mcucfgKeys(cfg);
    insertAll(keys, facInfKeys(inf, false));
    storeLocked(keys, LeaveDamaged);
}

// Instruments set up before the factory copies existed take the working
// values, stored here at the start, never by a read.
void CfgSettingIni::storeFactoryCopies()
{
    if (m_file.fileDamaged())
        return;
    const auto unset = [this](const char *name) { return readNumber<quint16>(fac(name), 0) == 0; };
    if (!unset("ir") && !unset("cuv_t") && !unset("xdelay"))
        return;
    QVariantMap copies;
    for (const char *name : {"ir", "cuv_t", "xdelay"})
        copies.insert(fac(name), readNumber<quint16>(mcu(name), 0));
    storeLocked(copies, LeaveDamaged);
}

void CfgSettingIni::reloadIni()
{
    std::lock_guard<std::mutex> locker(m_file.mutex());
    reloadLocked();
}

void CfgSettingIni::reloadLocked()
{
    m_file.reload();
    if (!m_file.fileDamaged())
        return;
    qWarning().noquote() << "CfgSetting.ini does not read whole (" + unreadableLocked().join(", ")
                    + "): nothing is written over it unasked";
}

QStringList CfgSettingIni::unreadableOpticalKeys()
{
    std::lock_guard<std::mutex> locker(m_file.mutex());
    return unreadableLocked();
}

QStringList CfgSettingIni::unreadableLocked() const
{
    if (!m_file.readWhole())
        return {QStringLiteral("CfgSetting.ini")};
    return unreadableIn(optical(m_file.held()));
}

// The one judge of the optical data: the start, every save and a file
// received from afar. Each working value must be there, as a number within
// what the instrument works with: a missing one would read as its default
// and drive the photometer with it. Of the factory values, those the
// self-check measures against must be there; the factory copies of the
// working values read their defaults when missing.
QStringList CfgSettingIni::unreadableIn(const QVariantMap &keys)
{
    QStringList unreadable;
    const auto number = [&](const QString &key, qlonglong low, qlonglong high, bool required) {
        const auto it = keys.constFind(key);
        if (it == keys.cend() ? required : !StoredNumber::whole(*it, low, high))
            unreadable << key;
    };
    const auto list = [&](const QString &key, bool required) {
        const auto it = keys.constFind(key);
        if (it == keys.cend() ? required : !wholeList(*it, !required))
            unreadable << key;
    };
    for (const char *name : kWavelengthKeys)
        number(mcu(name), 0, 0xff, true);
    number(mcu("wht"), 0, 0xff, true);
    // Zero is what a value never set reads as (the factory copies take the
    // working value in its place): no lamp or LED is driven with it.
    for (const char *name : {"ir", "cuv_t", "xdelay"})
        number(mcu(name), 1, 0xffff, true);
    for (const char *name : kCarriedKeys)
        number(mcu(name), 0, 0xffff, true);
    list(mcu("wl1id"), true);
    list(mcu("wl2id"), true);
    for (const char *name : kWavelengthKeys)
        number(fac(name), 0, 0xff, true);
    for (const char *name : {"p12V_threshold", "n12V_threshold", "IR_threshold"})
        number(fac(name), 0, 0xffff, true);
    for (const char *name : {"ir", "cuv_t", "xdelay"})
        number(fac(name), 0, 0xffff, false);
    for (const char *name : kCarriedKeys)
        number(fac(name), 0, 0xffff, false);
    list(fac("wl1id"), false);
    list(fac("wl2id"), false);
    return unreadable;
}

QStringList CfgSettingIni::unreadableReceived(const QString &fileName)
{
    QFile in(fileName);
    QVariantMap keys;
    if (!in.open(QIODevice::ReadOnly) || !DurableFile::parseIniNormalised(in.readAll(), &keys))
        return {QStringLiteral("CfgSetting.ini")};
    return unreadableIn(optical(keys));
}

// The factory section is measured on this instrument, as config.bin is: a
// file from afar never brings another's, or zeros that would stop the next
// self-check at a supply or LED fault that is not there. The received keys
// are merged in the store's own map in one hold of the folder's lock, so
// the running program answers them at once and no save of its own writes
// the old ones back.
bool CfgSettingIni::adoptReceived(const QByteArray &contents, QString *why)
{
    const auto refuse = [why](const QString &text) {
        qWarning().noquote() << "CfgSetting.ini received:" << text
                             << "; the optical data stays as it was";
        if (why)
            *why = text;
        return false;
    };
    QVariantMap received;
    if (!DurableFile::parseIniNormalised(contents, &received, nullptr, &isFactory))
        return refuse(QStringLiteral("does not parse"));
    std::lock_guard<std::mutex> locker(m_file.mutex());
    const DurableFile::Lock lock {QLatin1String(kFileName)};
    if (!lock.held())
        return refuse(QStringLiteral("cannot be written: ") + lock.why());
    m_file.refresh();
    const QVariantMap own = m_file.held();
    // What the sender leaves out stays the instrument's, but of a file that
    // does not read whole only the factory section is kept.
    const bool damaged = !unreadableIn(optical(own)).isEmpty() || !m_file.readWhole();
    QVariantMap keys;
    QStringList names;
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        if (isFactory(it.key()))
            names << it.key();
        if (isFactory(it.key()) || !damaged)
            keys.insert(it.key(), it.value());
    }
    for (auto it = received.cbegin(); it != received.cend(); ++it) {
        if (!isFactory(it.key()))
            keys.insert(it.key(), it.value());
        else if (!own.contains(it.key()))
            names << it.key();
    }
    names.sort();
    QStringList kept;
    for (const QString &key : qAsConst(names)) {
        const QVariant sent = received.value(key);
        const QVariant mine = own.value(key);
        if (sent.toString() != mine.toString() || sent.isValid() != mine.isValid())
            kept << QStringLiteral("%1=%2 (sent %3)")
                            .arg(key, mine.isValid() ? mine.toString() : QStringLiteral("none"),
                                 sent.isValid() ? sent.toString() : QStringLiteral("none"));
    }
    // The file sent must read whole by itself, with the instrument's factory
    // section: one that lacks a working value is refused, not completed.
    QVariantMap sent;
    for (auto it = received.cbegin(); it != received.cend(); ++it) {
        if (!isFactory(it.key()))
            sent.insert(it.key(), it.value());
    }
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        if (isFactory(it.key()))
            sent.insert(it.key(), it.value());
    }
    const QStringList unreadable = unreadableIn(optical(sent));
    if (!unreadable.isEmpty())
        return refuse(QStringLiteral("optical values missing or out of range: ")
                      + unreadable.join(QStringLiteral(", ")));
    QStringList dropped;
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        if (!keys.contains(it.key()))
            dropped << it.key();
    }
    if (!m_file.change(keys, dropped)) {
        if (!m_file.lastPlaced())
            return refuse(m_file.lastError());
        qWarning().noquote() << "CfgSetting.ini received: taken, but" << m_file.lastError()
                             << "; a power cut may undo it";
        if (why)
            *why = m_file.lastError();
        return false;
    }
    qInfo().noquote() << "CfgSetting.ini received:" << received.size()
                      << "keys taken, the rest the instrument's";
    if (!kept.isEmpty())
        qInfo().noquote() << "CfgSetting.ini taken with the instrument's own factory data:"
                          << kept.join(QStringLiteral(", "));
    return true;
}

// A number that does not fit its field is refused, not cut: a DA level of 300
// would otherwise drive the lamp at 44.
template<typename T>
T CfgSettingIni::readNumber(const QString &key, T defaultValue)
{
    const QVariant stored = m_file.value(key);
    if (!stored.isValid())
        return defaultValue;
    qint64 v = 0;
    if (!StoredNumber::whole(stored, 0, std::numeric_limits<T>::max(), &v)) {
        qWarning() << "CfgSetting.ini:" << key << "=" << stored.toString()
                   << "is no number within 0 to" << qlonglong(std::numeric_limits<T>::max())
                   << ", using" << qlonglong(defaultValue);
        return defaultValue;
    }
    return T(v);
}

// The dark levels are measured for the nine wavelengths and read with
// white's beside them: a list means its levels, not its text.
bool CfgSettingIni::sameValue(const QString &key, const QVariant &a, const QVariant &b)
{
    const bool list
            = key.endsWith(QLatin1String("/wl1id")) || key.endsWith(QLatin1String("/wl2id"));
    if (list && wholeList(a, true) && wholeList(b, true)) {
        const QByteArray name = key.toLatin1();
        const QLatin1String tag("##");
        return a.toString().section(tag, 0, 0) == b.toString().section(tag, 0, 0)
                && darkLevels(name.constData(), a.toString())
                == darkLevels(name.constData(), b.toString());
    }
    return IniText::valueText(a) == IniText::valueText(b);
}

QString CfgSettingIni::listToText(int tag, const QList<quint8> &values)
{
    QString text = QString::number(tag) + QLatin1String("##");
    for (quint8 v : values)
        text += QString::number(v) + QLatin1Char('#');
    return text;
}

QList<quint8> CfgSettingIni::listFromText(const QString &text)
{
    QList<quint8> list;
    const QStringList halves = text.split(QLatin1String("##"));
    if (halves.size() < 2)
        return list;
    QStringList parts = halves.at(1).split(QLatin1Char('#'));
    // Every value ends with "#": the part after the last one is no value.
    if (parts.last().isEmpty())
        parts.removeLast();
    if (parts.size() > kListLimit) {
        qWarning() << "CfgSetting.ini: a list of" << parts.size() << "values is refused";
        return list;
    }
    for (const QString &part : parts) {
        qint64 v = 0;
        if (!StoredNumber::whole(part, 0, 255, &v))
            qWarning().noquote() << "CfgSetting.ini: dark level" << part
                                 << "out of range or no number, using 0";
        list.append(quint8(v));
    }
    return list;
}

McuCfg CfgSettingIni::getMcucfg()
{
    std::lock_guard<std::mutex> locker(m_file.mutex());
    m_file.refresh();
    McuCfg c;
    for (int i = 0; i < 9; ++i)
        *wavelengths(c)[i] = readNumber<quint8>(mcu(kWavelengthKeys[i]), 0);
    c.wht = readNumber<quint8>(mcu("wht"), 0);
    c.ir = readNumber<quint16>(mcu("ir"), 0);
    c.cuv_t = readNumber<quint16>(mcu("cuv_t"), 0);
    c.xdelay = readNumber<quint16>(mcu("xdelay"), 0);
    c.xdelay_600 = readNumber<quint16>(mcu("xdelay_600"), 1000);
    c.xdelay_150 = readNumber<quint16>(mcu("xdelay_150"), 3000);
    c.zero_150 = readNumber<quint16>(mcu("zero_150"), 3000);
    c.zero_600 = readNumber<quint16>(mcu("zero_600"), 1000);
    c.zero_1200 = readNumber<quint16>(mcu("zero_1200"), 550);
    c.wl1id = darkLevels("mcucfg/wl1id", m_file.value(mcu("wl1id")).toString());
    c.wl2id = darkLevels("mcucfg/wl2id", m_file.value(mcu("wl2id")).toString());
    return c;
}

QString CfgSettingIni::workingKey(const char *field)
{
    return mcu(field);
}

QString CfgSettingIni::factoryKey(const char *field)
{
    return fac(field);
}

const char *CfgSettingIni::wavelengthField(int index)
{
    return index >= 0 && index < 9 ? kWavelengthKeys[index] : "";
}

bool CfgSettingIni::setMcucfg(const McuCfg &c, const McuCfg &asRead, Damaged damaged)
{
    const QVariantMap before = mcucfgKeys(asRead);
    QVariantMap keys;
    const QVariantMap after = mcucfgKeys(c);
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!sameValue(it.key(), before.value(it.key()), it.value()))
            keys.insert(it.key(), it.value());
    }
    return store(keys, damaged, after);
}

bool CfgSettingIni::setMcucfg(const McuCfg &c, const QStringList &fields, Damaged damaged)
{
    return storeNamed(mcucfgKeys(c), fields, damaged);
}

bool CfgSettingIni::setFacInf(const FacInf &f, const QStringList &fields, Damaged damaged)
{
    return storeNamed(facInfKeys(f, true), fields, damaged);
}

bool CfgSettingIni::setMcucfgAndFacInf(const McuCfg &c, const FacInf &f, const QStringList &fields,
                                       Damaged damaged)
{
    QVariantMap all = mcucfgKeys(c);
    insertAll(all, facInfKeys(f, true));
    return storeNamed(all, fields, damaged);
}

// A field named that the records do not have is a caller's mistake: nothing
// is stored.
bool CfgSettingIni::storeNamed(const QVariantMap &all, const QStringList &fields, Damaged damaged)
{
    QVariantMap keys;
    for (const QString &field : fields) {
        if (!all.contains(field)) {
            qWarning() << "CfgSetting.ini: no field" << field << "in the record, nothing stored";
            return false;
        }
        keys.insert(field, all.value(field));
    }
    return store(keys, damaged, all);
}

bool CfgSettingIni::store(const QVariantMap &keys, Damaged damaged, const QVariantMap &record)
{
    std::lock_guard<std::mutex> locker(m_file.mutex());
    return storeLocked(keys, damaged, record);
}

// Nothing is stored that the start would not read whole: the values named
// are judged together with those the file holds now and written over it,
// in one hold of the folder's lock. Over a
// file that does not read whole only an engineer's save writes, starting
// from its optical keys, once its bytes are kept beside it.
bool CfgSettingIni::storeLocked(const QVariantMap &keys, Damaged damaged, const QVariantMap &record)
{
    const DurableFile::Lock lock {QLatin1String(kFileName)};
    if (!lock.held()) {
        qWarning() << "CfgSetting.ini: not stored:" << lock.why();
        return false;
    }
    m_file.refresh();
    QVariantMap named = keys;
    QVariantMap after = optical(m_file.held());
    insertAll(after, named);
    // The engineer's save mends what the file cannot read with the record's
    // values (what the screen read there); what it can read stays the file's.
    if (damaged == ReplaceDamaged) {
        for (const QString &key : unreadableIn(after)) {
            if (record.contains(key))
                named.insert(key, record.value(key));
        }
        insertAll(after, named);
    }
    const QStringList unreadable = unreadableIn(after);
    if (!unreadable.isEmpty()) {
        qWarning().noquote() << "CfgSetting.ini: not stored, it would not read whole:"
                             << unreadable.join(QStringLiteral(", "));
        return false;
    }
    QStringList dropped;
    // A file refused while the program held its own values is mended with
    // them by any save; only one the start found damaged waits for the engineer.
    if (m_file.fileDamaged() && !m_file.mendDue()) {
        if (damaged == LeaveDamaged) {
            qWarning() << "CfgSetting.ini does not read whole: left as it is, not written";
            return false;
        }
        const QVariantMap held = m_file.held();
        for (auto it = held.cbegin(); it != held.cend(); ++it) {
            if (!isOptical(it.key()))
                dropped << it.key();
        }
    }
    if (m_file.change(named, dropped))
        return true;
    if (m_file.lastPlaced())
        qWarning().noquote() << "CfgSetting.ini: stored, but" << m_file.lastError()
                             << "; a power cut may undo it";
    return false;
}

FacInf CfgSettingIni::getFacInf()
{
    std::lock_guard<std::mutex> locker(m_file.mutex());
    m_file.refresh();
    FacInf f;
    for (int i = 0; i < 9; ++i)
        *wavelengths(f)[i] = readNumber<quint8>(fac(kWavelengthKeys[i]), 0);
    f.p12V_threshold = readNumber<quint16>(fac("p12V_threshold"), 0);
    f.n12V_threshold = readNumber<quint16>(fac("n12V_threshold"), 0);
    f.IR_threshold = readNumber<quint16>(fac("IR_threshold"), 0);
    f.ir = readNumber<quint16>(fac("ir"), 0);
    f.cuv_t = readNumber<quint16>(fac("cuv_t"), 0);
    f.xdelay = readNumber<quint16>(fac("xdelay"), 0);
    f.xdelay_600 = readNumber<quint16>(fac("xdelay_600"), 1000);
    f.xdelay_150 = readNumber<quint16>(fac("xdelay_150"), 0);
    f.zero_150 = readNumber<quint16>(fac("zero_150"), 3000);
    f.zero_600 = readNumber<quint16>(fac("zero_600"), 1000);
    f.zero_1200 = readNumber<quint16>(fac("zero_1200"), 550);
    // Instruments set up before the factory copies existed take the working
    // values; the start stores them.
    if (f.ir == 0 || f.cuv_t == 0 || f.xdelay == 0) {
        f.ir = readNumber<quint16>(mcu("ir"), 0);
        f.cuv_t = readNumber<quint16>(mcu("cuv_t"), 0);
        f.xdelay = readNumber<quint16>(mcu("xdelay"), 0);
    }
    f.wl1id = darkLevels("facinf/wl1id", m_file.value(fac("wl1id")).toString());
    f.wl2id = darkLevels("facinf/wl2id", m_file.value(fac("wl2id")).toString());
    return f;
}
