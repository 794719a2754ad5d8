#include "referencerangeinterface.h"

#include "settings/devicesettingini.h"
#include "settings/durablefile.h"
#include "settings/storednumber.h"
#include "unitconversion.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString RRJSONFILE = QStringLiteral("./referencerange.json");

const QString kMale = QStringLiteral("male");
const QString kFemale = QStringLiteral("female");
const QString kOther = QStringLiteral("other");
const QString kAdult = QStringLiteral("adult");
const QString kChildren = QStringLiteral("children");

// Written whole through the durable write and read back as the start reads
// it: a power cut or a full disk never leaves the user's ranges half written.
bool writeRRfile(const QMap<QString, QVariant> &root, bool *placed)
{
    QString why;
    if (DurableFile::replace(RRJSONFILE, QJsonDocument(QJsonObject::fromVariantMap(root)).toJson(),
                             DurableFile::judgingBytes(&ReferenceRangeInterface::readsWhole), &why,
                             0644, placed))
        return true;
    DurableFile::sayRefused("reference ranges", RRJSONFILE, why, *placed);
    return false;
}

// Why the first unusable item of a table is so ("ALT low above high"), or an
// empty text: a limit (or a kept SI limit) that is no finite number, or a
// low limit above its high one.
QString itemFault(const QMap<QString, QVariant> &table)
{
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        const QVariantList entry = it.value().toList();
        for (int limit = 1; limit < entry.size() && limit <= 4; ++limit) {
            // "nan" would flag nothing, since no comparison with it holds.
            if (!StoredNumber::finite(entry.at(limit)))
                return it.key() + QStringLiteral(" limit no finite number");
        }
        if (entry.size() >= 3 && entry.at(1).toDouble() > entry.at(2).toDouble())
            return it.key() + QStringLiteral(" low above high");
    }
    return QString();
}

// Why a file's tables would not serve: a sex or age group missing, or an
// unusable range; empty when they serve.
QString rootFault(const QMap<QString, QVariant> &root)
{
    for (const QString &sex : {kMale, kFemale, kOther}) {
        const QMap<QString, QVariant> sexMap = root.value(sex).toMap();
        if (!sexMap.contains(kAdult) || !sexMap.contains(kChildren))
            return QStringLiteral("a sex or an age group is missing for ") + sex;
    }
    for (auto it = root.cbegin(); it != root.cend(); ++it) {
        const QMap<QString, QVariant> sexMap = it.value().toMap();
        for (auto age = sexMap.cbegin(); age != sexMap.cend(); ++age) {
            const QString bad = itemFault(age.value().toMap());
            if (!bad.isEmpty())
                return QStringLiteral("%1 %2 %3").arg(it.key(), age.key(), bad);
        }
    }
    return QString();
}

bool isMaleOrFemale(const QString &sex)
{
    return sex == kMale || sex == kFemale;
}

// Older versions wrote K+ as 3.0-5.1 (the range of "K"); newer ones lack CHE and TBA.
void upgradeSex(const QString &sexKey, QMap<QString, QVariant> &sex, bool fixPotassium)
{
    const bool mf = isMaleOrFemale(sexKey);
    const QVariantList kPlus {QStringLiteral("mmol/L"), 3.5, 5.3};
    const QVariantList che = mf ? QVariantList {QStringLiteral("U/L"), 5000, 12000}
                                : QVariantList {QStringLiteral("U/L"), 0, 0};
    const QVariantList tba = mf ? QVariantList {QStringLiteral("umol/L"), 0, 9.67}
                                : QVariantList {QStringLiteral("umol/L"), 0, 0};
    for (auto it = sex.begin(); it != sex.end(); ++it) {
        QMap<QString, QVariant> table = it.value().toMap();
        const QVariantList k = table.value(QStringLiteral("K+")).toList();
        if (mf && fixPotassium && k.size() >= 3
            && (k.at(1).toDouble() == 3.0 || k.at(2).toDouble() == 5.1)) {
            table.insert(QStringLiteral("K+"), kPlus);
        }
        if (!table.contains(QStringLiteral("CHE")))
            table.insert(QStringLiteral("CHE"), che);
        if (!table.contains(QStringLiteral("TBA")))
            table.insert(QStringLiteral("TBA"), tba);
        it.value() = table;
    }
}

} // namespace

ReferenceRangeInterface *ReferenceRangeInterface::Instance()
{
    static ReferenceRangeInterface *const instance
            = new ReferenceRangeInterface(DeviceSettingIni::Instance());
    return instance;
}

ReferenceRangeInterface::ReferenceRangeInterface(DeviceSettingIni *settings)
    : m_settings(settings)
    , m_refused(RRJSONFILE)
{
    if (!QFileInfo(RRJSONFILE).isFile()) {
        GenerateRRfile();
    } else if (!loadfromRRfile()) {
        // A lab's own ranges are not lost for one bad limit: the defaults take
        // their place once a copy stays for service, and serve from memory
        // until then.
        m_refused.refused();
        if (!m_refused.mayWrite() || !GenerateRRfile()) {
            rootMap = builtInRoot();
            setMapsFromRoot();
        }
    }
}

QString ReferenceRangeInterface::startNotice() const
{
    return m_refused.notice(
            QCoreApplication::translate("ReferenceRangeInterface",
                                        "参考范围文件已损坏，已恢复默认参考范围；原文件保存为%1"),
            QCoreApplication::translate("ReferenceRangeInterface",
                                        "参考范围文件已损坏，暂用默认参考范围"));
}

bool ReferenceRangeInterface::write(const QMap<QString, QVariant> &root, bool *placed)
{
    bool inPlace = false;
    bool saved = false;
    if (m_refused.mayWrite())
        saved = writeRRfile(root, &inPlace);
    else
        qWarning() << "reference ranges: not written over the damaged file until it is kept aside";
    if (saved || inPlace) {
        rootMap = root;
        setMapsFromRoot();
    }
    if (placed)
        *placed = inPlace;
    return saved;
}

QString ReferenceRangeInterface::readsWhole(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return QStringLiteral("reference ranges are no JSON object");
    return rootFault(doc.object().toVariantMap());
}

bool ReferenceRangeInterface::loadfromRRfile()
{
    QFile file(RRJSONFILE);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    // A refused file changes nothing: the last good ranges keep answering.
    QMap<QString, QVariant> root = doc.object().toVariantMap();
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "reference ranges: file refused, not JSON:" << error.errorString();
        return false;
    }
    if (!root.contains(kMale) || !root.contains(kFemale) || !root.contains(kOther)) {
        qWarning() << "reference ranges: file refused, a sex is missing";
        return false;
    }

    // The K+ correction runs once per instrument, never again over ranges a user set.
    const bool fixPotassium = !m_settings->getKplusUpgraded();
    for (auto it = root.begin(); it != root.end(); ++it) {
        QMap<QString, QVariant> sex = it.value().toMap();
        upgradeSex(it.key(), sex, fixPotassium);
        it.value() = sex;
    }
    const QString fault = rootFault(root);
    if (!fault.isEmpty()) {
        qWarning() << "reference ranges: file refused," << fault;
        return false;
    }
    // Ranges that read whole serve even where their upgrade cannot be saved
    // (a full disk): the next start upgrades them again.
    const bool saved = write(root);
    rootMap = root;
    setMapsFromRoot();
    if (fixPotassium && saved)
        m_settings->setKplusUpgraded(true);
    return true;
}

bool ReferenceRangeInterface::setMapsFromRoot()
{
    maleMap = rootMap.value(kMale).toMap();
    femaleMap = rootMap.value(kFemale).toMap();
    otherMap = rootMap.value(kOther).toMap();
    struct Sex
    {
        const QMap<QString, QVariant> &map;
        QMap<QString, QVariant> &adult;
        QMap<QString, QVariant> &children;
    };
    const Sex sexes[] = {{maleMap, maleAdultMap, maleChildrenMap},
                         {femaleMap, femaleAdultMap, femaleChildrenMap},
                         {otherMap, otherAdultMap, otherChildrenMap}};
    for (const Sex &s : sexes) {
        if (!s.map.contains(kAdult) || !s.map.contains(kChildren))
            return false;
        s.adult = s.map.value(kAdult).toMap();
        s.children = s.map.value(kChildren).toMap();
    }
    return true;
}

bool ReferenceRangeInterface::getReferenceRange(const QString &sex, const QString &age,
                                                QMap<QString, QVariant> &table) const
{
    const auto sexIt = rootMap.constFind(sex);
    if (sexIt == rootMap.constEnd())
        return false;
    const QMap<QString, QVariant> sexMap = sexIt.value().toMap();
    const auto ageIt = sexMap.constFind(age);
    if (ageIt == sexMap.constEnd())
        return false;
    table = ageIt.value().toMap();
    return true;
}

bool ReferenceRangeInterface::setReferenceRange(const QString &sex, const QString &age,
                                                const QMap<QString, QVariant> &table)
{
    if ((sex != kMale && sex != kFemale && sex != kOther) || (age != kAdult && age != kChildren))
        return false;
    const QString bad = itemFault(table);
    if (!bad.isEmpty()) {
        qWarning() << "reference ranges: table refused:" << sex << age << bad;
        return false;
    }
    QMap<QString, QVariant> root = rootMap;
    QMap<QString, QVariant> sexMap = root.value(sex).toMap();
    QMap<QString, QVariant> kept = table;
    UnitConversion::keepSiLimits(kept, sexMap.value(age).toMap());
    sexMap.insert(age, kept);
    root.insert(sex, sexMap);
    return write(root);
}

QString ReferenceRangeInterface::getUnit(const QString &item) const
{
    return maleAdultMap.value(item).toList().value(0).toString();
}

// The defaults are SI; an instrument on conventional units (type 0, no
// other value) gets them converted.
QMap<QString, QVariant> ReferenceRangeInterface::builtInRoot() const
{
    QMap<QString, QVariant> root = defaultRoot();
    if (m_settings->getUnittype() == 0)
        UnitConversion::convertRoot(root, 0);
    return root;
}

bool ReferenceRangeInterface::GenerateRRfile()
{
    // The defaults already hold the current K+ range; ranges a power cut may
    // still take back do not count as upgraded.
    if (!write(builtInRoot()))
        return false;
    m_settings->setKplusUpgraded(true);
    return true;
}

bool ReferenceRangeInterface::updateResultLimit(int unitType)
{
    const int before = m_settings->getUnittype();
    const QMap<QString, QVariant> previous = rootMap;
    QMap<QString, QVariant> root = rootMap;
    if (!UnitConversion::convertRoot(root, unitType))
        return false;
    bool placed = false;
    const bool saved = write(root, &placed);
    if (!saved && !placed)
        return false;
    // Ranges and unit change together: a unit that was not stored takes the
    // ranges back, or the next choice would convert them twice. Converted
    // ranges held without the folder's sync take their unit with them.
    if (!m_settings->setUnittype(unitType)) {
        qWarning() << "reference ranges: unit type not stored, ranges put back";
        m_settings->setUnittype(before); // what the program reads stays as the file says
        if (!write(previous))
            qWarning() << "reference ranges: the ranges could not be put back";
        return false;
    }
    return saved;
}

void ReferenceRangeInterface::unitconvert(QMap<QString, QVariant> &table, QString item,
                                          QList<QVariant> &scratch, QString unit, double factor,
                                          int decimals)
{
    if (!UnitConversion::convertEntry(table, item, scratch, unit, factor, decimals))
        return;
    // getUnit reads the male adult table, whichever table was converted.
    QVariantList entry = maleAdultMap.value(item).toList();
    if (entry.isEmpty())
        return;
    entry[0] = unit;
    maleAdultMap.insert(item, entry);
}
