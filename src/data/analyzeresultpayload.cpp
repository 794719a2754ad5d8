// JSON bodies of a check for the maker's cloud. Keys come out sorted, as the
// cloud has always received them; the patient's name never leaves the instrument.
#include "analyzeresult.h"
#include "bulkrecordreader.h"

#include "settings/devicesettingini.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantList>
#include <QVariantMap>

namespace {

// Eight hours in milliseconds, taken off the epoch time of a local start.
constexpr qint64 kUtc8Ms = 8 * 3600 * 1000;

QString machineId()
{
    // Only the last six characters of the device id are sent. A shorter id is sent whole.
    return DeviceSettingIni::Instance()->getDeviceID().right(6);
}

// Seconds since 1970 of a local check start, less the UTC+8 offset; 0 without a start.
qint64 chkDateTime(const QDate &date, const QTime &time)
{
    const QDateTime start(date, time, Qt::LocalTime);
    // An invalid date or time sends 0 instead of a stamp.
    if (!start.isValid())
        return 0;
    // Integer division truncates. A start whose epoch time is 28,800,500 ms gives (28,800,500 -
    // 28,800,000) / 1000 = 0.
    return (start.toMSecsSinceEpoch() - kUtc8Ms) / 1000;
}

QByteArray serialize(const QVariantMap &body)
{
    return QJsonDocument(QJsonObject::fromVariantMap(body)).toJson(QJsonDocument::Compact);
}

} // namespace

// Fields shared by the result, failed-check and replacement-panel bodies.
static QVariantMap commonBody(const AnalyzeResult &r)
{
    QVariantMap body;
    body.insert(QStringLiteral("machineid"), machineId());
    // The panel id text is sent as a number. The reset value "-1" gives -1, and text that is not a
    // number gives 0.
    body.insert(QStringLiteral("panelid"), r.panelID.toInt());
    body.insert(QStringLiteral("panellot"), r.panelLot);
    body.insert(QStringLiteral("panelindex"), r.panelIndex);
    body.insert(QStringLiteral("chkdatetime"), chkDateTime(r.checkDate, r.checkTime));
    body.insert(QStringLiteral("softversion"), r.softVersion);
    body.insert(QStringLiteral("hardware1version"), r.hardware1Version);
    body.insert(QStringLiteral("hardware2version"), r.hardware2Version);
    body.insert(QStringLiteral("sampletype"), r.swatchType);
    body.insert(QStringLiteral("errcode"), r.panelErrcode);
    return body;
}

static void addCheckFields(const AnalyzeResult &r, QVariantMap &body)
{
    body.insert(QStringLiteral("panelmark"), r.panelMark);
    body.insert(QStringLiteral("grade"), r.panelGrade);
    body.insert(QStringLiteral("curvestamp"), r.curveStamp);
    body.insert(QStringLiteral("bloodtype"), r.bloodType);
    QVariantMap patient;
    // The name key is kept but always holds a single blank.
    patient.insert(QStringLiteral("name"), QStringLiteral(" "));
    patient.insert(QStringLiteral("id"), r.patientId);
    patient.insert(QStringLiteral("age"),
                   r.patientAge == -1 ? QString() : QString::number(r.patientAge));
    patient.insert(QStringLiteral("sex"), r.patientSex);
    patient.insert(QStringLiteral("division"), r.patientType);
    patient.insert(QStringLiteral("office"), r.patientOffices);
    body.insert(QStringLiteral("patientinfo"), patient);
}

QByteArray AnalyzeResult::packChkResult() const
{
    QVariantMap body = commonBody(*this);
    addCheckFields(*this, body);
    QVariantMap results;
    // number is the item's position in testDB, counted from 1. Because the JSON keys are sorted by
    // name, it is the only record of the item order.
    int number = 1;
    for (const TestDB &item : testDB) {
        // Each array holds number, value, refLow, refHigh, rangeLow, rangeHigh and unit. For items
        // ALT then AST this gives ALT [1, ...] and AST [2, ...]. A repeated name replaces the
        // earlier entry, but the number still counts it.
        results.insert(item.name,
                       QVariantList {number++, item.value, item.refLow, item.refHigh, item.rangeLow,
                                     item.rangeHigh, item.unit});
    }
    body.insert(QStringLiteral("testresults"), results);
    // The result body sends summary1 under the key "summary". The failed-check body below sends
    // both summaries.
    body.insert(QStringLiteral("summary"), summary1);
    return serialize(body);
}

QByteArray AnalyzeResult::packChkErrInfo() const
{
    QVariantMap body = commonBody(*this);
    addCheckFields(*this, body);
    body.insert(QStringLiteral("summary"), summary);
    body.insert(QStringLiteral("summary1"), summary1);
    return serialize(body);
}

QByteArray AnalyzeResult::packCompensate() const
{
    // The replacement-panel body has no check fields and no patient part. Instead it adds the
    // header texts from the settings.
    QVariantMap body = commonBody(*this);
    body.insert(QStringLiteral("summary"), summary);
    const HosptialInfo header = DeviceSettingIni::Instance()->getHosptialinfo();
    body.insert(QStringLiteral("hosptial"), header.reporttitle);
    body.insert(QStringLiteral("phone"), header.phone);
    body.insert(QStringLiteral("dealer"), header.dealer);
    return serialize(body);
}

QByteArray AnalyzeResult::packQCResult() const
{
    // A record without QC entries or with a short disc type sends empty parts
    // rather than reading past its lists.
    const QualityControlResult first
            = qualityControlDB.isEmpty() ? QualityControlResult() : qualityControlDB.first();
    const BulkRecordReader::DiscFields disc = BulkRecordReader::readDiscType(first.discType);

    QVariantMap body;
    body.insert(QStringLiteral("machineid"), machineId());
    body.insert(QStringLiteral("softversion"), disc.software);
    body.insert(QStringLiteral("hardware1version"), disc.mcu);
    body.insert(QStringLiteral("hardware2version"), disc.fpga);
    body.insert(QStringLiteral("panelid"), disc.panelId.toInt());
    body.insert(QStringLiteral("panellot"), disc.lot);
    body.insert(QStringLiteral("panelindex"), disc.index.toInt());
    // The date, time and curve stamp of the first entry stand for the whole body.
    body.insert(QStringLiteral("chkdatetime"), chkDateTime(first.analyzeDate, first.analyzeTime));
    body.insert(QStringLiteral("curvestamp"), first.curvestamp);
    QVariantMap results;
    for (const QualityControlResult &entry : qualityControlDB)
        results.insert(entry.name, QVariantList {entry.lot, entry.result, entry.unit});
    body.insert(QStringLiteral("testresults"), results);
    return serialize(body);
}
