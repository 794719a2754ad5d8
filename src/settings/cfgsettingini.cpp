#include "cfgsettingini.h"

#include <QSettings>

#include <QFile>
#include <QMap>
#include <QStringList>
#include <QtDebug>
#include <mutex>

#include <array>
#include <functional>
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

bool acceptedLength(const QList<quint8> &list)
{
    return list.isEmpty() || list.size() == kMeasuredLevels
            || list.size() == CfgSettingIni::kDarkLevels;
}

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
} // namespace

CfgSettingIni *CfgSettingIni::Instance()
{
    static CfgSettingIni *const instance = new CfgSettingIni;
    return instance;
}

CfgSettingIni::CfgSettingIni()
    : m_file(QLatin1String(kFileName))
{
    std::unique_lock<std::mutex> locker(m_file.mutex());
    reloadLocked();
    if (QFile::exists(QLatin1String(kFileName)))
        return;
    locker.unlock();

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

    FacInf inf;
    inf.xdelay_600 = 1000;
    inf.xdelay_150 = 3000;
    inf.zero_150 = 650;
    inf.zero_600 = 1000;
    inf.zero_1200 = 550;

    setMcucfg(cfg);
    // The factory dark levels are not written on a first start.
    std::lock_guard<std::mutex> again(m_file.mutex());
    storeFacInf(inf, false);
}

void CfgSettingIni::reloadIni()
{
    std::lock_guard<std::mutex> locker(m_file.mutex());
    reloadLocked();
}

void CfgSettingIni::reloadLocked()
{
    m_file.reload();
    m_damaged = QFile::exists(QLatin1String(kFileName)) && !unreadableLocked().isEmpty();
    if (m_damaged)
        qWarning() << "CfgSetting.ini does not read whole: nothing is written over it unasked";
}

// The file a service engineer would send back stays as it was found. Only an
// engineer's save replaces it: it first moves the file beside under the first
// free name (an earlier damaged copy is kept too) and starts afresh from the
// optical keys that still read, so that nothing of the damage is written back.
bool CfgSettingIni::keepDamaged(Damaged damaged)
{
    if (!m_damaged)
        return true;
    if (damaged == LeaveDamaged) {
        qWarning() << "CfgSetting.ini does not read whole: left as it is, not written";
        return false;
    }
    const QString file = QLatin1String(kFileName);
    QString kept = file + QStringLiteral(".damaged");
    constexpr int kKeptCopies = 100;
    for (int n = 2; QFile::exists(kept) && n <= kKeptCopies; ++n)
        kept = file + QStringLiteral(".damaged.%1").arg(n);
    QMap<QString, QVariant> readable;
    for (const QString &key : m_file.settings()->allKeys()) {
        if (key.startsWith(QLatin1String("mcucfg/")) || key.startsWith(QLatin1String("facinf/")))
            readable.insert(key, m_file.value(key));
    }
    if (QFile::exists(kept) || !QFile::rename(file, kept)) {
        qWarning() << "CfgSetting.ini damaged and could not be kept as" << kept << ": not written";
        return false;
    }
    qWarning() << "CfgSetting.ini damaged: kept as" << kept << "before it is written";
    m_file.reload();
    for (auto it = readable.cbegin(); it != readable.cend(); ++it)
        m_file.setValue(it.key(), it.value());
    m_damaged = false;
    return true;
}

QStringList CfgSettingIni::unreadableOpticalKeys()
{
    std::lock_guard<std::mutex> locker(m_file.mutex());
    return unreadableLocked();
}

QStringList CfgSettingIni::unreadableLocked() const
{
    return unreadableIn(*m_file.settings());
}

QStringList CfgSettingIni::unreadableIn(const QSettings &file)
{
    if (file.status() != QSettings::NoError)
        return {QStringLiteral("CfgSetting.ini")};
    QStringList keys;
    for (const char *name : kWavelengthKeys)
        keys << mcu(name) << fac(name);
    for (const char *name : {"p12V_threshold", "n12V_threshold", "IR_threshold"})
        keys << fac(name);
    QStringList unreadable;
    for (const QString &key : qAsConst(keys)) {
        bool ok = false;
        const qlonglong v = file.value(key).toString().trimmed().toLongLong(&ok);
        const qlonglong top = key.endsWith(QLatin1String("threshold")) ? 0xffff : 0xff;
        if (!ok || v < 0 || v > top)
            unreadable << key;
    }
    return unreadable;
}

// Beyond what the self-check measures against, a file sent from afar must
// carry every lamp and timing value the photometer is driven with: a missing
// one would read as 0.
QStringList CfgSettingIni::unreadableReceived(const QString &fileName)
{
    const QSettings file(fileName, QSettings::IniFormat);
    QStringList unreadable = unreadableIn(file);
    if (file.status() != QSettings::NoError)
        return unreadable;
    const auto number = [&](const QString &key, qlonglong top) {
        bool ok = false;
        const qlonglong v = file.value(key).toString().trimmed().toLongLong(&ok);
        if (!ok || v < 0 || v > top)
            unreadable << key;
    };
    number(mcu("wht"), 0xff);
    for (const char *name :
         {"ir", "cuv_t", "xdelay", "xdelay_600", "xdelay_150", "zero_150", "zero_600", "zero_1200"})
        number(mcu(name), 0xffff);
    for (const char *name : {"wl1id", "wl2id"}) {
        const QList<quint8> list = listFromText(file.value(mcu(name)).toString());
        if (list.size() != kMeasuredLevels && list.size() != kDarkLevels)
            unreadable << mcu(name);
    }
    return unreadable;
}

// A number that does not fit its field is refused, not cut: a DA level of 300
// would otherwise drive the lamp at 44.
template<typename T>
T CfgSettingIni::readNumber(const QString &key, T defaultValue)
{
    const QVariant stored = m_file.value(key);
    if (!stored.isValid())
        return defaultValue;
    bool ok = false;
    const qlonglong v = stored.toString().trimmed().toLongLong(&ok);
    if (!ok) {
        qWarning() << "CfgSetting.ini:" << key << "=" << stored.toString() << "is no number, using"
                   << qlonglong(defaultValue);
        return defaultValue;
    }
    if (v < 0 || v > std::numeric_limits<T>::max()) {
        qWarning() << "CfgSetting.ini:" << key << "=" << v << "out of range, using"
                   << qlonglong(defaultValue);
        return defaultValue;
    }
    return T(v);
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
        bool ok = false;
        const uint v = part.toUInt(&ok);
        if (ok && v > 255) {
            qWarning() << "CfgSetting.ini: dark level" << v << "out of range, using 0";
            list.append(0);
        } else {
            list.append(ok ? quint8(v) : 0);
        }
    }
    return list;
}

McuCfg CfgSettingIni::getMcucfg()
{
    std::lock_guard<std::mutex> locker(m_file.mutex());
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

bool CfgSettingIni::setMcucfg(const McuCfg &c, Damaged damaged)
{
    return setMcucfgAndFacInf(&c, nullptr, damaged);
}

bool CfgSettingIni::setMcucfgAndFacInf(const McuCfg *c, const FacInf *f, Damaged damaged)
{
    if ((c && (!acceptedLength(c->wl1id) || !acceptedLength(c->wl2id)))
        || (f && (!acceptedLength(f->wl1id) || !acceptedLength(f->wl2id)))) {
        qWarning() << "CfgSetting.ini: a set of dark levels of another length refused, nothing"
                      " stored";
        return false;
    }
    std::lock_guard<std::mutex> locker(m_file.mutex());
    if (!keepDamaged(damaged))
        return false;
    return writeGroups([&] {
        if (c)
            putMcucfg(*c);
        if (f)
            putFacInf(*f, true);
    });
}

void CfgSettingIni::putMcucfg(const McuCfg &c)
{
    for (int i = 0; i < 9; ++i)
        m_file.setValue(mcu(kWavelengthKeys[i]), *wavelengths(c)[i]);
    m_file.setValue(mcu("wht"), c.wht);
    m_file.setValue(mcu("ir"), c.ir);
    m_file.setValue(mcu("cuv_t"), c.cuv_t);
    m_file.setValue(mcu("xdelay"), c.xdelay);
    m_file.setValue(mcu("xdelay_600"), c.xdelay_600);
    m_file.setValue(mcu("xdelay_150"), c.xdelay_150);
    m_file.setValue(mcu("zero_150"), c.zero_150);
    m_file.setValue(mcu("zero_600"), c.zero_600);
    m_file.setValue(mcu("zero_1200"), c.zero_1200);
    m_file.setValue(mcu("wl1id"), listToText(0, c.wl1id));
    m_file.setValue(mcu("wl2id"), listToText(1, c.wl2id));
}

// One write of the file for whatever write() changed: refused, both groups
// read again as the file still holds them, not as they were about to be.
bool CfgSettingIni::writeGroups(const std::function<void()> &write)
{
    const auto ours = [](const QString &key) {
        return key.startsWith(QLatin1String("mcucfg/")) || key.startsWith(QLatin1String("facinf/"));
    };
    QMap<QString, QVariant> before;
    const QVariantMap held = m_file.held();
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        if (ours(it.key()))
            before.insert(it.key(), it.value());
    }
    write();
    if (m_file.flush())
        return true;
    for (const QString &key : m_file.held().keys()) {
        if (ours(key) && !before.contains(key))
            m_file.remove(key);
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        m_file.setValue(it.key(), it.value());
    return false;
}

FacInf CfgSettingIni::getFacInf()
{
    std::lock_guard<std::mutex> locker(m_file.mutex());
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
    // Instruments set up before the factory copies existed take the working values.
    if (f.ir == 0 || f.cuv_t == 0 || f.xdelay == 0) {
        f.ir = readNumber<quint16>(mcu("ir"), 0);
        f.cuv_t = readNumber<quint16>(mcu("cuv_t"), 0);
        f.xdelay = readNumber<quint16>(mcu("xdelay"), 0);
        // Never while reading a damaged file: the start would write over it.
        if (!m_damaged) {
            m_file.setValue(fac("ir"), f.ir);
            m_file.setValue(fac("cuv_t"), f.cuv_t);
            m_file.setValue(fac("xdelay"), f.xdelay);
            m_file.flush();
        }
    }
    f.wl1id = darkLevels("facinf/wl1id", m_file.value(fac("wl1id")).toString());
    f.wl2id = darkLevels("facinf/wl2id", m_file.value(fac("wl2id")).toString());
    return f;
}

bool CfgSettingIni::setFacInf(const FacInf &f, Damaged damaged)
{
    return setMcucfgAndFacInf(nullptr, &f, damaged);
}

bool CfgSettingIni::storeFacInf(const FacInf &f, bool withLists)
{
    if (!keepDamaged(LeaveDamaged))
        return false;
    return writeGroups([&] { putFacInf(f, withLists); });
}

void CfgSettingIni::putFacInf(const FacInf &f, bool withLists)
{
    for (int i = 0; i < 9; ++i)
        m_file.setValue(fac(kWavelengthKeys[i]), *wavelengths(f)[i]);
    m_file.setValue(fac("p12V_threshold"), f.p12V_threshold);
    m_file.setValue(fac("n12V_threshold"), f.n12V_threshold);
    m_file.setValue(fac("IR_threshold"), f.IR_threshold);
    m_file.setValue(fac("ir"), f.ir);
    m_file.setValue(fac("cuv_t"), f.cuv_t);
    m_file.setValue(fac("xdelay"), f.xdelay);
    m_file.setValue(fac("xdelay_600"), f.xdelay_600);
    m_file.setValue(fac("xdelay_150"), f.xdelay_150);
    m_file.setValue(fac("zero_150"), f.zero_150);
    m_file.setValue(fac("zero_600"), f.zero_600);
    m_file.setValue(fac("zero_1200"), f.zero_1200);
    if (withLists) {
        m_file.setValue(fac("wl1id"), listToText(0, f.wl1id));
        m_file.setValue(fac("wl2id"), listToText(1, f.wl2id));
    }
}
