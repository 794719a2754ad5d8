/*
 * Fetches the update list over HTTP into memory, with a size cap and a silence timeout, and writes
 * it to "version.xml" only once it has arrived complete with status 200. Completion triggers
 * Signals_downloadFinished, and callers then ask compareXMLVersion() kind by kind. Each kind's
 * section of the list is checked against the running software's version or the version the board
 * reports, and the result is a found-version or already-latest signal. m_busy allows one fetch at
 * a time, and m_stalled marks a fetch that was cut off so that it is neither saved nor reported as
 * refused.
 */
#include "checkversion.h"

#include "updatepackages.h"
#include "updatesoftconfiguration.h"

#include "data/globalvariable.h"
#include "device/mcuctl.h"
#include "device/tempctl.h"
#include "logger.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "settings/durablefile.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
// A list bigger than this is no list: the fetch is dropped.
constexpr qint64 kMaxListBytes = 1024 * 1024;
// The time without data after which a transfer counts as failed.
constexpr int kSilenceMs = 60000;
// A version that is not dotted numbers, or a digest that is not one, offers
// nothing: no package is fetched on the word of such a list.
bool listIsUsable(const QString &version, const QString &digest)
{
    // Both must pass: a valid version whose digest is malformed is still refused.
    if (UpdatePackages::isVersion(version) && UpdatePackages::isDigest(digest))
        return true;
    // An empty version means the list has no entry, so it is refused without a warning; logged
    // text is cut to 40 characters.
    if (!version.isEmpty())
        qCWarning(lcUpdate) << "update list entry refused:" << version.left(40) << digest.left(40);
    return false;
}
} // namespace

checkVersion::checkVersion(QObject *parent)
    : QObject(parent)
{
    // Registered so that updateType can travel through queued connections.
    qRegisterMetaType<updateType>("updateType");
    // Single-shot: it fires once after a stretch of silence, and every arriving chunk restarts it.
    m_silence.setSingleShot(true);
    connect(&m_silence, &QTimer::timeout, this, &checkVersion::stalled);
}

checkVersion::~checkVersion() = default;

bool checkVersion::startDownload()
{
    // A second call during a fetch is refused, not queued.
    if (m_busy) {
        qCInfo(lcUpdate) << "update list already being fetched";
        return false;
    }
    m_busy = true;
    // The previous list is removed first, so a fetch that fails leaves no old "version.xml"
    // behind.
    QFile::remove(QStringLiteral("version.xml"));
    // deleteLater rather than delete, because the old reply or manager may still be inside one of
    // its own signals.
    if (m_reply)
        m_reply->deleteLater();
    if (m_manager)
        m_manager->deleteLater();
    m_list.clear();
    m_manager = new QNetworkAccessManager(this);
    // A working directory where no list can be made fails the fetch now, not
    // once the list has come.
    QFile probe(QStringLiteral("version.xml"));
    // A test create-and-remove of the list file.
    if (!probe.open(QIODevice::WriteOnly)) {
        qCWarning(lcUpdate) << "cannot create version.xml:" << probe.errorString();
        m_busy = false;
        return false;
    }
    probe.close();
    probe.remove();
    // Cleared for each fetch; only the cap or the silence timer sets it.
    m_stalled = false;
    // The server as set now: a changed address reaches the next fetch.
    m_listUrl = QUrl(QStringLiteral("http://%1/updatesoft/version.xml")
                             .arg(GlobalVariable::gs_downloadserver));
    m_reply = m_manager->get(QNetworkRequest(m_listUrl));
    connect(m_reply, &QNetworkReply::readyRead, this, &checkVersion::Slots_httpReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &checkVersion::Slots_httpFinished);
    // Started before any data arrives, so a server that never answers also ends after 60 s.
    Clock::startTimer(&m_silence, kSilenceMs);
    return true;
}

void checkVersion::Slots_httpReadyRead()
{
    // Restarted on every chunk: the 60 s limit is measured between chunks, not over the whole
    // transfer.
    Clock::startTimer(&m_silence, kSilenceMs);
    if (!m_reply || m_reply->error() != QNetworkReply::NoError)
        return;
    m_list += m_reply->readAll();
    // The cap is 1,048,576 bytes; aborting ends the reply, and m_stalled keeps Slots_httpFinished
    // from saving it.
    if (m_list.size() > kMaxListBytes) {
        qCWarning(lcUpdate) << "update list too large: fetch dropped";
        m_stalled = true;
        m_reply->abort();
    }
}

void checkVersion::stalled()
{
    // Ignored when the reply is already gone or finished, since the timer can fire after the last
    // chunk.
    if (!m_reply || m_reply->isFinished())
        return;
    qCWarning(lcUpdate) << "update list: no data for" << kSilenceMs << "ms, fetch dropped";
    m_stalled = true;
    m_reply->abort();
}

void checkVersion::Slots_httpFinished()
{
    m_silence.stop();
    // 0 when there is no reply or no HTTP status, e.g. a connection that failed before any answer.
    const int status
            = m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    QString why;
    // All three must hold; a 404 carries a network error and is only logged here.
    if (m_reply && m_reply->error() == QNetworkReply::NoError && !m_stalled && status == 200) {
        // Told only once the list is on disk whole: a full disk leaves none.
        if (DurableFile::replace(QStringLiteral("version.xml"), m_list, DurableFile::Reader(),
                                 &why))
            emit Signals_downloadFinished();
        else
            qCWarning(lcUpdate) << "update list not saved:" << why;
    } else if (m_reply) {
        qCInfo(lcUpdate) << "update list not fetched:" << status << m_reply->errorString();
    }
    // Buffer and busy mark are cleared on every outcome, so a failed fetch never blocks the next
    // startDownload().
    m_list.clear();
    m_busy = false;
    // Example: a 404 emits Signals_listRefused(404); an aborted fetch, whether from the cap or
    // from silence, emits nothing.
    if (status >= 400 && !m_stalled)
        emit Signals_listRefused(status);
}

bool checkVersion::compareSoftVersion(const QString &a, const QString &b)
{
    return UpdatePackages::isNewerVersion(a, b);
}

bool checkVersion::compareXMLVersion(updateType kind)
{
    UpdateSoftConfiguration list;
    const QString tag = QStringLiteral("Vantorial2");
    if (kind == Update_Soft) {
        // Language setting 1 selects the "_zh" version and digest keys, and any other value
        // selects "_en".
        const bool chinese = GlobalVariable::slanguage == 1;
        const QString section = QStringLiteral("K7soft");
        const QString listed = list.getValue(chinese ? QStringLiteral("version_zh")
                                                     : QStringLiteral("version_en"),
                                             tag, section);
        const QString digest = list.getValue(
                chinese ? QStringLiteral("md5_zh") : QStringLiteral("md5_en"), tag, section);
        if (listIsUsable(listed, digest)
            && compareSoftVersion(listed, UpdatePackages::releaseNumber())) {
            emit Signals_findNewVersion(Update_Soft, listed);
            return true;
        }
        emit Signals_AlreadyLatest();
        return false;
    }
    QString section;
    qlonglong installed = 0;
    if (kind == Update_H747) {
        section = QStringLiteral("H7471");
        installed = UpdatePackages::plainVersion(TempCtl::Instance()->Get747Version());
    } else if (kind == Update_FPGA) {
        // FPGA setting 2 reads the "FPGA_LA" section and any other value reads "FPGA1", matching
        // the install step's choice.
        section = DeviceSettingIni::Instance()->getFPGA() == 2 ? QStringLiteral("FPGA_LA")
                                                               : QStringLiteral("FPGA1");
        installed = UpdatePackages::plainVersion(McuCtl::Instance()->fpgaVersion.value());
    } else {
        // An unknown kind returns false without any signal.
        return false;
    }
    QString listed = list.getValue(QStringLiteral("version"), tag, section);
    // Usability is checked on the dotted form, before the dots are stripped.
    const bool usable = listIsUsable(listed, list.getValue(QStringLiteral("md5"), tag, section));
    // Dots are stripped, so "1.2.3" is compared, and emitted, as "123".
    listed.remove(QLatin1Char('.'));
    if (usable && installed < UpdatePackages::plainVersion(listed)) {
        emit Signals_findNewVersion(kind, listed);
        return true;
    }
    emit Signals_AlreadyLatest();
    return false;
}
