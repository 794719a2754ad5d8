/*
 * Keeps calibration factors, nested as panel, then item, then lot, with a list of slope and
 * intercept per lot, in a cache guarded by m_mutex. The cache is loaded at startup from a JSON
 * file, replaced by received data, merged from cloud replies and local edits, and written back
 * through DurableFile. All incoming data is judged first by factorFault, through readsWhole.
 * takeLocked renames "tCO2" and drops old lots, and m_refused keeps a refused file's bytes aside
 * before any write. Methods named Locked expect the caller to hold m_mutex.
 */
#include "calibrateinfo.h"

#include "globalvariable.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "settings/durablefile.h"
#include "settings/storednumber.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>

#include <mutex>

namespace {

const char *const CALJSONFILE = "./calibration_curve.json";

QVariantMap asMap(const QVariant &v)
{
    return v.toMap();
}

// Lots of a month more than a year back are of no use any more.
bool isRecentLot(const QString &lot, int todayYyMm)
{
    // A lot counts as recent when its first four characters are digits read as a yyMM number no
    // more than 100 below today's. For example, today 1507 keeps a lot starting "1407", a
    // difference of 100, and drops "1406", a difference of 101. A lot without four leading digits
    // counts as 0 and is dropped.
    bool ok = false;
    const QString head = lot.left(4);
    const int lotYyMm = head.toInt(&ok);
    // toInt accepts a leading sign, so the first character must also be a digit.
    const bool fourDigits = ok && head.size() == 4 && head.at(0).isDigit();
    return todayYyMm - (fourDigits ? lotYyMm : 0) <= 100;
}

QByteArray formValue(const QString &value)
{
    // Percent-encoded, so that an "&" or "=" in the value cannot split the form body into extra
    // fields.
    return QUrl::toPercentEncoding(value);
}

// Why calibration data would not serve, empty when they would: panels of
// items of lots, each lot a list whose slope and intercept (its first two
// entries, where it has them) are finite numbers. A NaN slope would make
// every result of its lot NaN; a lot with fewer factors is no calibration.
// The one judge of the start, a save, a download, an edit and a put.
QString factorFault(const QVariantMap &projects)
{
    for (auto project = projects.cbegin(); project != projects.cend(); ++project) {
        if (project.value().userType() != QMetaType::QVariantMap)
            return QStringLiteral("calibration panel %1 holds no items").arg(project.key());
        const QVariantMap items = asMap(project.value());
        for (auto item = items.cbegin(); item != items.cend(); ++item) {
            if (item.value().userType() != QMetaType::QVariantMap)
                return QStringLiteral("calibration item %1 holds no lots").arg(item.key());
            const QVariantMap lots = asMap(item.value());
            for (auto lot = lots.cbegin(); lot != lots.cend(); ++lot) {
                const QVariantList kb = lot.value().toList();
                // The lot must be a JSON array. A list of fewer than two entries passes this
                // check, but IsTestCalibrated still finds no factors in it.
                bool finite = lot.value().userType() == QMetaType::QVariantList;
                for (int i = 0; finite && i < 2 && i < kb.size(); ++i)
                    finite = StoredNumber::finite(kb.at(i));
                if (!finite)
                    return QStringLiteral("a factor of %1 %2 %3 is no finite number")
                            .arg(project.key(), item.key(), lot.key());
            }
        }
    }
    return QString();
}

} // namespace

CalibrateInfo *CalibrateInfo::Instance()
{
    // Created on first use and never deleted. The static's first initialisation is thread-safe
    // under C++11.
    static CalibrateInfo *const instance = new CalibrateInfo;
    return instance;
}

CalibrateInfo::CalibrateInfo(QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager)
    , m_url(QStringLiteral("http://%1/Calibrate/calibrate.php").arg(GlobalVariable::gs_mqttserver))
    , m_refused(QString::fromLatin1(CALJSONFILE))
{
    // A refused file would be replaced by the next lot saved: its bytes
    // stay beside for service first.
    if (QFile::exists(QString::fromLatin1(CALJSONFILE)) && !loadfromCalfile()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_refused.refused();
    }
    connect(m_manager, &QNetworkAccessManager::finished, this, &CalibrateInfo::readNetworkData);
}

CalibrateInfo::~CalibrateInfo()
{
    delete m_manager;
}

QString CalibrateInfo::readsWhole(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return QStringLiteral("calibration data is no JSON object");
    // Returns an empty text when the bytes are a JSON object whose factors pass factorFault. It
    // also judges written bytes when they are read back, through judgingBytes.
    return factorFault(doc.object().toVariantMap());
}

bool CalibrateInfo::loadfromCalfile()
{
    QFile file(QString::fromLatin1(CALJSONFILE));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    file.close();
    std::lock_guard<std::mutex> lock(m_mutex);
    // Parse and filter happen under the lock, so no reader sees a half-built cache.
    if (!takeLocked(text))
        return false;
    saveLocked();
    return true;
}

bool CalibrateInfo::adoptReceived(const QByteArray &contents, QString *why)
{
    const QString file = QString::fromLatin1(CALJSONFILE);
    QString fault = readsWhole(contents);
    std::lock_guard<std::mutex> lock(m_mutex);
    // One hold from the write to the cache: no save in between writes the
    // old calibrations back over the received ones.
    if (fault.isEmpty() && !m_refused.mayWrite())
        fault = QStringLiteral("the damaged file's bytes cannot be kept aside");
    bool placed = false;
    if (fault.isEmpty())
        DurableFile::replace(file, contents, DurableFile::judgingBytes(&CalibrateInfo::readsWhole),
                             &fault, 0644, &placed);
    // If the new bytes are in place despite a fault, the cache still follows the file. The whole
    // cache is replaced, not merged, and old lots are filtered out of memory only; the file keeps
    // them.
    if (fault.isEmpty() || placed)
        takeLocked(contents);
    if (placed)
        DurableFile::sayRefused("calibration data received", file, fault, true);
    else if (!fault.isEmpty())
        qWarning().noquote() << "calibration data received:" << fault
                             << "; the calibrations stay as they were";
    if (!fault.isEmpty()) {
        if (why)
            *why = fault;
        return false;
    }
    qInfo() << "calibration data received: in use for" << m_cache.size() << "panels";
    return true;
}

// The cache as the start takes a file's text: "tCO2" read as "CO2", and lots
// more than a year old dropped. False, with the cache empty, when the text
// does not read whole.
bool CalibrateInfo::takeLocked(QByteArray text)
{
    // The text is taken by value, so this replaces every occurrence in a copy, keys and values
    // alike.
    text.replace("tCO2", "CO2");
    m_cache.clear();
    // A file with a factor that is no finite number is not read, as one that
    // does not parse: no lot of it counts as calibrated.
    const QString bad = readsWhole(text);
    if (!bad.isEmpty()) {
        qWarning().noquote() << "calibration data not read:" << bad;
        return false;
    }
    m_cache = QJsonDocument::fromJson(text).object().toVariantMap();

    const int today = Clock::currentDateTime().toString(QStringLiteral("yyMM")).toInt();
    QVariantMap filtered;
    for (auto project = m_cache.cbegin(); project != m_cache.cend(); ++project) {
        QVariantMap items;
        const QVariantMap cachedItems = asMap(project.value());
        for (auto item = cachedItems.cbegin(); item != cachedItems.cend(); ++item) {
            QVariantMap lots;
            const QVariantMap cachedLots = asMap(item.value());
            for (auto lot = cachedLots.cbegin(); lot != cachedLots.cend(); ++lot) {
                if (isRecentLot(lot.key(), today))
                    lots.insert(lot.key(), lot.value());
            }
            // Items left with no recent lot are dropped, and so are panels left with no item.
            if (!lots.isEmpty())
                items.insert(item.key(), lots);
        }
        if (!items.isEmpty())
            filtered.insert(project.key(), items);
    }
    m_cache = filtered;
    return true;
}

QString CalibrateInfo::startNotice() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The first text has a %1 slot; m_refused chooses which of the two texts applies.
    return m_refused.notice(
            QCoreApplication::translate("CalibrateInfo",
                                        "定标数据文件已损坏，其中的定标未被使用；原文件保存为%1"),
            QCoreApplication::translate("CalibrateInfo", "定标数据文件已损坏，其中的定标未被使用"));
}

bool CalibrateInfo::saveCalfile()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return saveLocked();
}

// Through the durable write, read back as the start reads the file: a full
// disk leaves the previous file.
bool CalibrateInfo::saveLocked(bool *placed)
{
    const QString file = QString::fromLatin1(CALJSONFILE);
    // Because of the &&, replace is not called when mayWrite fails. why then keeps this text for
    // sayRefused.
    QString why = QStringLiteral("the damaged file's bytes cannot be kept aside");
    bool inPlace = false;
    // The compact JSON is read back with readsWhole, so bytes that would not load at the next
    // start are not accepted.
    const bool saved = m_refused.mayWrite()
            && DurableFile::replace(file,
                                    QJsonDocument(QJsonObject::fromVariantMap(m_cache))
                                            .toJson(QJsonDocument::Compact),
                                    DurableFile::judgingBytes(&CalibrateInfo::readsWhole), &why,
                                    0644, &inPlace);
    if (!saved)
        DurableFile::sayRefused("calibration data", file, why, inPlace);
    // Set even when the save fails, so that callers can tell bytes that are in place from a write
    // that was refused.
    if (placed)
        *placed = inPlace;
    return saved;
}

bool CalibrateInfo::getCalibratename(QString project) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cache.contains(project);
}

bool CalibrateInfo::getCalibratelot(QString project, QString lot) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const QVariantMap items = asMap(m_cache.value(project));
    // True when any item of the panel has the lot.
    for (const QVariant &lots : items) {
        if (asMap(lots).contains(lot))
            return true;
    }
    return false;
}

void CalibrateInfo::getCalibrate(QString project, QString lot, QMap<QString, QVariant> &out) const
{
    // Cleared before the lock is taken. An unknown panel or lot leaves the map empty.
    out.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    const QVariantMap items = asMap(m_cache.value(project));
    for (auto item = items.cbegin(); item != items.cend(); ++item) {
        const QVariantMap lots = asMap(item.value());
        if (lots.contains(lot))
            out.insert(item.key(), lots.value(lot));
    }
}

bool CalibrateInfo::setCalibtrate(QMap<QString, QVariant> map)
{
    const QString bad = factorFault(map);
    if (!bad.isEmpty()) {
        qWarning().noquote() << "calibration data refused:" << bad;
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // The copy is taken so the cache can be restored when nothing reached the file.
    const QMap<QString, QVariant> before = m_cache;
    mergeLocked(map);
    bool placed = false;
    if (saveLocked(&placed))
        return true;
    // Memory and file stay one: what could not be written is not used either,
    // and what is in place is, though a power cut may still undo it.
    if (!placed)
        m_cache = before;
    return false;
}

void CalibrateInfo::mergeLocked(const QMap<QString, QVariant> &map)
{
    // Merging works at lot level: a given lot replaces the same lot, and other lots and items
    // stay. For example, a cache {P:{I:{L1}}} merged with {P:{I:{L2}}} holds L1 and L2. This merge
    // neither renames "tCO2" nor filters by age.
    if (m_cache.isEmpty()) {
        m_cache = map;
        return;
    }
    for (auto project = map.cbegin(); project != map.cend(); ++project) {
        if (!m_cache.contains(project.key())) {
            m_cache.insert(project.key(), project.value());
            continue;
        }
        QVariantMap items = asMap(m_cache.value(project.key()));
        const QVariantMap given = asMap(project.value());
        for (auto item = given.cbegin(); item != given.cend(); ++item) {
            if (!items.contains(item.key())) {
                items.insert(item.key(), item.value());
                continue;
            }
            QVariantMap lots = asMap(items.value(item.key()));
            const QVariantMap givenLots = asMap(item.value());
            for (auto lot = givenLots.cbegin(); lot != givenLots.cend(); ++lot)
                lots.insert(lot.key(), lot.value());
            items.insert(item.key(), lots);
        }
        m_cache.insert(project.key(), items);
    }
}

bool CalibrateInfo::IsTestCalibrated(const QString &project, const QString &item,
                                     const QString &lot, double &k, double &b) const
{
    // Zeroed first, so a false return always leaves k and b at 0.
    k = 0;
    b = 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    const QVariantList values
            = asMap(asMap(m_cache.value(project)).value(item)).value(lot).toList();
    double slope = 0, intercept = 0;
    // Both factors must be present and finite; finite() also hands back each value.
    if (values.size() < 2 || !StoredNumber::finite(values.at(0), &slope)
        || !StoredNumber::finite(values.at(1), &intercept))
        return false;
    k = slope;
    b = intercept;
    return true;
}

QPair<double, double> CalibrateInfo::calc(calibrateParameter &p1, calibrateParameter &p2)
{
    // Finds the line target = k·response + b through the two points. For example, responses 2 and
    // 4 with targets 10 and 20 give d = -2, k = 5 and b = 0. Equal responses give (0, 0).
    const double d = p1.response - p2.response;
    if (d == 0)
        return qMakePair(0.0, 0.0);
    return qMakePair((p1.target - p2.target) / d,
                     (p1.response * p2.target - p2.response * p1.target) / d);
}

bool CalibrateInfo::addCalibrateInfo(CalInfo &info)
{
    if (!qIsFinite(info.k) || !qIsFinite(info.b))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only lots of an existing panel and item are set. The change stays in memory until a save
    // such as saveCalfile.
    if (!m_cache.contains(info.project))
        return false;
    QVariantMap items = asMap(m_cache.value(info.project));
    if (!items.contains(info.item))
        return false;
    QVariantMap lots = asMap(items.value(info.item));
    lots.insert(info.lot, QVariantList {info.k, info.b});
    items.insert(info.item, lots);
    m_cache.insert(info.project, items);
    return true;
}

bool CalibrateInfo::getCalibratedTest(QStringList &list) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Panel names only; the call always returns true.
    list = m_cache.keys();
    return true;
}

bool CalibrateInfo::delCalibrateData(QString &name)
{
    Q_UNUSED(name)
    return false;
}

QMap<QString, QVariant> CalibrateInfo::cache() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cache;
}

void CalibrateInfo::requestCalibrateData()
{
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    QNetworkRequest request(m_url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    // Every value taken from the settings is percent-encoded before it goes into the form body.
    const QByteArray body = "username=orbexa&password="
            + formValue(DeviceSettingIni::Instance()->getWebServicePassword())
            + "&CMD=GetCalibrateData&Lasttime=" + formValue(settings->getLastCalibratetime())
            + "&DeviceType=VantorialK7&Checktype=Dual&Machineid="
            + formValue(settings->getDeviceID());
    QNetworkReply *reply = m_manager->post(request, body);
    // A service that never answers must not leave the request hanging.
    Clock::singleShot(kRequestTimeoutMs, reply, [reply] {
        if (reply->isRunning())
            reply->abort();
    });
    // Checked as the bytes arrive (the progress signal is throttled and may
    // come only after the whole reply).
    const auto refuseOversized = [reply] {
        // The announced Content-Length is checked when headers arrive, and the buffered bytes on
        // each readyRead, so a reply that announces nothing is still capped.
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (reply->isRunning()
            && (announced > kMaxReplyBytes || reply->bytesAvailable() > kMaxReplyBytes)) {
            qWarning() << "calibrate reply refused: larger than" << kMaxReplyBytes << "bytes";
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, refuseOversized);
    connect(reply, &QNetworkReply::readyRead, reply, refuseOversized);
}

void CalibrateInfo::readNetworkData(QNetworkReply *reply)
{
    // Scheduled first, so the reply is freed on every return path.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError || reply->bytesAvailable() > kMaxReplyBytes) {
        GlobalVariable::gs_LastCalibrateResult = false;
        qDebug() << "calibrate request failed:" << reply->errorString();
        emit Signals_CalibrateReplyHandled(false);
        return;
    }
    // The request counts as a success once the transport succeeded, before the JSON is judged. A
    // reply that is then refused still updates this time and flag.
    DeviceSettingIni::Instance()->setLastCalibrateSuccess(
            Clock::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    GlobalVariable::gs_LastCalibrateResult = true;

    // Text that does not parse gives an empty object, which is handled below like a reply with no
    // data.
    const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
    const QVariantMap data = doc.object().toVariantMap();

    QString stamp;
    if (reply->hasRawHeader("Last-Update")) {
        QByteArray raw = reply->rawHeader("Last-Update");
        // A header cut at a NUL byte keeps only the part before it.
        const int nul = raw.indexOf('\0');
        if (nul >= 0)
            raw.truncate(nul);
        stamp = QString::fromLatin1(raw);
        qDebug() << stamp;
    } else {
        qDebug() << "no Last-Update header";
    }

    if (data.isEmpty()) {
        emit Signals_CalibrateReplyHandled(false);
        return;
    }
    // Carries no usable data: merged, it would make the file unreadable too.
    const QString bad = factorFault(data);
    if (!bad.isEmpty()) {
        qWarning().noquote() << "calibrate reply refused:" << bad;
        emit Signals_CalibrateReplyHandled(false);
        return;
    }
    {
        // A unique_lock, so the mutex can be released before the signal is emitted. A slot
        // connected directly that calls back into this object would otherwise block on the
        // non-recursive mutex.
        std::unique_lock<std::mutex> lock(m_mutex);
        mergeLocked(data);
        if (!saveLocked()) {
            lock.unlock();
            emit Signals_CalibrateReplyHandled(false);
            return;
        }
    }
    for (auto project = data.cbegin(); project != data.cend(); ++project) {
        const QVariantMap items = asMap(project.value());
        for (auto item = items.cbegin(); item != items.cend(); ++item) {
            const QVariantMap lots = asMap(item.value());
            for (auto lot = lots.cbegin(); lot != lots.cend(); ++lot) {
                const QVariantList v = lot.value().toList();
                qDebug() << QStringLiteral("Last calibrate time:%1.").arg(stamp);
                qDebug() << QStringLiteral("Download Calibrate: %1#%2#%3#%4,%5")
                                    .arg(project.key(), item.key(), lot.key())
                                    .arg(v.value(0).toDouble(), 0, 'g', 6)
                                    .arg(v.value(1).toDouble(), 0, 'g', 6);
            }
        }
    }
    // The stamp is stored only after the merge was saved. It is empty when the header was missing.
    DeviceSettingIni::Instance()->setLastCalibratetime(stamp);
    // The cloud link, where one runs, hears of it through the signal and sends the time on.
    qDebug().noquote() << QStringLiteral(
                                  "calibration data merged and saved, last calibration time %1")
                                  .arg(stamp);
    emit Signals_CalibrateReplyHandled(true);
}
