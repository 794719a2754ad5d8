/*
 * Downloads update packages over HTTP into the working directory, resuming a partial file with a
 * Range request, and records a finished one in the device settings. Either downloadServerFile
 * overload checks the name, opens the file for appending through openPackage and hands off to
 * startRequest. The reply's readyRead, progress and finished signals then drive
 * Slots_httpReadyRead, stalled and Slots_httpFinished, which end in downloadEnded. These share the
 * transfer state (m_reply, m_file, m_total, m_startSize, m_failed, m_headerSeen), which
 * freeLocalValue releases before each new download. The per-kind settings keys hold the recorded
 * version text and the server's full size, so a later call can skip a package that is already
 * whole.
 */
#include "updateinterface.h"

#include "updatesoftconfiguration.h"

#include "data/globalvariable.h"
#include "logger.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "settings/devicesettingini.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

namespace {

// The time without data after which a transfer counts as failed.
constexpr int kSilenceMs = 60000;
// changelog.json is a page of text; more is not one.
constexpr qint64 kMaxChangelogBytes = 256 * 1024;

// Maps a package kind to its recorded-version setting. An unknown kind gives an empty string, the
// same as nothing recorded.
QString textKey(updateType kind)
{
    DeviceSettingIni *s = DeviceSettingIni::Instance();
    switch (kind) {
    case Update_Soft:
        return s->getUpdate_soft();
    case Update_H747:
        return s->getUpdate_h747();
    case Update_FPGA:
        return s->getUpdate_FPGA();
    default:
        return QString();
    }
}

// Kinds other than the three are ignored, so nothing is written for them.
void setTextKey(updateType kind, const QString &value)
{
    DeviceSettingIni *s = DeviceSettingIni::Instance();
    if (kind == Update_Soft)
        s->setUpdate_soft(value);
    else if (kind == Update_H747)
        s->setUpdate_h747(value);
    else if (kind == Update_FPGA)
        s->setUpdate_FPGA(value);
}

// The full size recorded for the kind. It is 0 for an unknown kind or when no size is known, and
// startRequest then never takes the already-complete shortcut.
qint64 sizeKey(updateType kind)
{
    DeviceSettingIni *s = DeviceSettingIni::Instance();
    switch (kind) {
    case Update_Soft:
        return s->getUpdate_softsize();
    case Update_H747:
        return s->getUpdate_h747size();
    case Update_FPGA:
        return s->getUpdate_FPGAsize();
    default:
        return 0;
    }
}

void setSizeKey(updateType kind, qint64 size)
{
    DeviceSettingIni *s = DeviceSettingIni::Instance();
    // The settings hold an int, so sizes outside 1..INT_MAX are stored as 0. For example, a 3 GB
    // total records 0, and the completion shortcut in startRequest is then skipped.
    const int value = size > 0 && size <= std::numeric_limits<int>::max() ? int(size) : 0;
    if (kind == Update_Soft)
        s->setUpdate_softsize(value);
    else if (kind == Update_H747)
        s->setUpdate_h747size(value);
    else if (kind == Update_FPGA)
        s->setUpdate_FPGAsize(value);
}

// "bytes 100-199/500" -> first 100, total 500; "bytes */500" -> total 500.
// -1 where a part is missing or "*".
void parseContentRange(const QByteArray &header, qint64 *first, qint64 *total)
{
    *first = -1;
    *total = -1;
    // Anchored at both ends, so any extra text rejects the whole header and both outputs stay -1.
    // Group 2 exists only in the "first-last" form, and group 4 is the total or "*".
    static const QRegularExpression re(QStringLiteral("^bytes\\s+(\\*|(\\d+)-(\\d+))/(\\d+|\\*)$"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(header.trimmed()));
    if (!m.hasMatch())
        return;
    if (!m.captured(2).isEmpty())
        *first = m.captured(2).toLongLong();
    if (m.captured(4) != QLatin1String("*"))
        *total = m.captured(4).toLongLong();
}

// Only the kind field decides. Program is the default, and the FPGA test runs last, so a kind
// containing both markers counts as FPGA.
updateType kindOfCloudName(const UpdatesFile &file)
{
    updateType kind = Update_Soft;
    if (file.kind.contains(QLatin1String("VMCU")))
        kind = Update_H747;
    if (file.kind.contains(QLatin1String("VFPGA")))
        kind = Update_FPGA;
    return kind;
}

} // namespace

updateInterface *updateInterface::Instance()
{
    // Never freed; made in the thread that runs the downloads (the GUI's).
    static updateInterface *const instance = new updateInterface;
    return instance;
}

// updateType is registered so it can travel as a signal argument over queued connections. Both
// timers are single-shot, so every restart begins a fresh countdown.
updateInterface::updateInterface()
    : m_config(new UpdateSoftConfiguration)
{
    qRegisterMetaType<updateType>("updateType");
    m_silence.setSingleShot(true);
    connect(&m_silence, &QTimer::timeout, this, &updateInterface::stalled);
    m_boardWait.setSingleShot(true);
    connect(&m_boardWait, &QTimer::timeout, this, &updateInterface::boardSilent);
}

updateInterface::~updateInterface()
{
    // m_manager is created with this as parent, so Qt frees it with the object. Only the file and
    // the configuration need deleting here.
    delete m_file;
    delete m_config;
}

// The server as set now: a changed address reaches the next download.
QString updateInterface::listBaseUrl()
{
    return QStringLiteral("http://%1/updatesoft/").arg(GlobalVariable::gs_downloadserver);
}

QString updateInterface::cloudBaseUrl()
{
    return QStringLiteral("http://%1/updates/").arg(GlobalVariable::gs_downloadserver);
}

// slanguage 1 selects the first program name and any other value the second. An FPGA setting of 2
// selects the first FPGA name.
QString updateInterface::listedPackageName(updateType kind)
{
    switch (kind) {
    case Update_Soft:
        return GlobalVariable::slanguage == 1 ? QStringLiteral("VantorialK7_arm_zh.7z")
                                              : QStringLiteral("VantorialK7_arm_en.7z");
    case Update_H747:
        return QStringLiteral("Vantorial_747.7z");
    case Update_FPGA:
        return DeviceSettingIni::Instance()->getFPGA() == 2 ? QStringLiteral("Vantorial_FPGA_LA.7z")
                                                            : QStringLiteral("Vantorial_FPGA.7z");
    default:
        return QString();
    }
}

// "v2/pkg.7z" splits into "v2" and "pkg.7z", both match, and the last ends in ".7z", so it is
// accepted. "a//b.7z" gives an empty part, which fails the pattern. A bare ".7z" fails because it
// begins with a dot.
bool updateInterface::isSafeCloudPath(const QString &path)
{
    // No name begins with a dot: besides "." and "..", the network layer drops
    // a two-letter ".x" folder from the address, and another file is fetched.
    static const QRegularExpression segment(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        if (!segment.match(part).hasMatch())
            return false;
    }
    return parts.last().endsWith(QLatin1String(".7z")) && parts.last().size() > 3;
}

void updateInterface::freeLocalValue()
{
    m_silence.stop();
    if (m_reply) {
        // Disconnecting before abort keeps the finished signal that abort emits from reaching
        // Slots_httpFinished and ending the download a second time.
        m_reply->disconnect(this);
        m_reply->abort();
        // deleteLater defers deletion to the event loop, so the reply and manager outlive any
        // signal currently being delivered from them.
        m_reply->deleteLater();
    }
    m_reply = nullptr;
    if (m_manager)
        m_manager->deleteLater();
    m_manager = nullptr;
    delete m_file;
    m_file = nullptr;
}

bool updateInterface::openPackage(const QString &name)
{
    freeLocalValue();
    // The path is relative to the current directory. Append mode keeps the bytes already there and
    // writes new data after them, and the Range offset in startRequest depends on that.
    m_file = new QFile(QDir::current().filePath(name));
    if (!m_file->open(QIODevice::ReadWrite | QIODevice::Append)) {
        qCWarning(lcUpdate) << "Open Failed:" << name << m_file->errorString();
        delete m_file;
        m_file = nullptr;
        return false;
    }
    return true;
}

bool updateInterface::downloadServerFile(updateType kind, const QString &recordValue)
{
    // Cleared first, so a failed open leaves neither the digest nor the name of an earlier
    // package.
    m_expectedMd5.clear();
    m_packageName.clear();
    const QString name = listedPackageName(kind);
    if (name.isEmpty() || !openPackage(name))
        return false;
    m_packageName = name;
    m_recordValue = recordValue;
    m_updateType = kind;
    qCInfo(lcUpdate) << "Start Download:" << name << recordValue;
    // A listed package always records its value when found complete at start.
    return startRequest(QUrl(listBaseUrl() + name), kind, true);
}

bool updateInterface::downloadServerFile(const QString &path)
{
    m_expectedMd5.clear();
    m_packageName.clear();
    const QString last = path.section(QLatin1Char('/'), -1);
    if (!isSafeCloudPath(path)) {
        qCWarning(lcUpdate) << "Path refused:" << path;
        return false;
    }
    // Only the last segment is parsed and gives the local file name. The folders before it only
    // form the URL.
    const UpdatesFile file = AnaylzeFileName(last);
    if (!UpdatePackages::isWellFormed(file)) {
        qCWarning(lcUpdate) << "File Name Illegal:" << path << last;
        return false;
    }
    if (!openPackage(file.fileName))
        return false;
    // The digest in the name becomes the expected digest, and the version becomes the value
    // recorded on completion.
    m_expectedMd5 = file.md5;
    m_packageName = file.fileName;
    m_recordValue = file.version;
    const updateType kind = kindOfCloudName(file);
    m_updateType = kind;
    qCInfo(lcUpdate) << "Start Download:" << path << m_recordValue;
    // A program package already waiting is not announced twice.
    const bool record = kind != Update_Soft || textKey(Update_Soft).isEmpty();
    return startRequest(QUrl(cloudBaseUrl() + path), kind, record);
}

// Requires m_file to be open. With recorded 500 and local 500, the file is closed and the package
// is treated as finished without a request. With local 600, the file is emptied and fetched from
// byte 0. With local 200, the request sends "Range: bytes=200-".
bool updateInterface::startRequest(const QUrl &url, updateType kind, bool recordWhenComplete)
{
    qint64 local = m_file->size();
    const qint64 recorded = sizeKey(kind);
    if (recorded > 0 && local == recorded) {
        m_file->flush();
        m_file->close();
        if (recordWhenComplete) {
            qCInfo(lcUpdate) << "Download Finished:" << m_packageName;
            setTextKey(kind, m_recordValue);
            emit Signals_fileDownloadFinished(kind);
        }
        return true; // stays busy until the install step
    }
    if (recorded > 0 && local > recorded) {
        // Longer than the whole package: not a part of it.
        qCWarning(lcUpdate) << m_packageName << "larger than its recorded size: starting over";
        m_file->resize(0);
        local = 0;
    }
    // Kept so that the first 206 answer can be checked to continue exactly at this byte.
    m_startSize = local;
    m_total = -1;
    m_headerSeen = false;
    m_failed = false;
    // A new manager is made per request. The previous one was released by freeLocalValue through
    // openPackage.
    m_manager = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setRawHeader("Range", QByteArray("bytes=") + QByteArray::number(local) + '-');
    qCInfo(lcUpdate) << "Downloading" << url.toString() << "from" << local;
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &updateInterface::Slots_httpReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &updateInterface::Slots_httpFinished);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &updateInterface::downloadProgress);
    // Armed here and re-armed on each progress and readyRead, so only the set silence period with
    // no data counts as a stall.
    Clock::startTimer(&m_silence, kSilenceMs);
    return true;
}

void updateInterface::downloadProgress(qint64, qint64)
{
    Clock::startTimer(&m_silence, kSilenceMs);
}

void updateInterface::Slots_httpReadyRead()
{
    Clock::startTimer(&m_silence, kSilenceMs);
    if (!m_file || !m_reply || m_failed)
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Headers are inspected once per reply. For example, with m_startSize 200, "bytes 200-499/500"
    // is accepted and 500 recorded, while "bytes 0-499/500" aborts and marks the transfer failed.
    if (!m_headerSeen) {
        m_headerSeen = true;
        if (status == 206) {
            qint64 first = -1;
            // m_total is filled straight from the header. A "*" total leaves it at -1.
            parseContentRange(m_reply->rawHeader("Content-Range"), &first, &m_total);
            if (first != m_startSize) {
                qCWarning(lcUpdate)
                        << "range answer does not continue the file:" << first << m_startSize;
                m_failed = true;
                m_reply->abort();
                return;
            }
        } else if (status == 200) {
            // The whole file: what was there is dropped.
            if (m_startSize > 0)
                qCInfo(lcUpdate) << "server sent the whole file: starting over";
            // Resizing, not reopening: in append mode the next write lands at the new end, byte 0.
            m_file->resize(0);
            bool ok = false;
            const qint64 length
                    = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
            // A missing or zero length leaves -1, and completion is then judged without a size.
            m_total = ok && length > 0 ? length : -1;
        }
        // Storing the total lets a later startRequest recognise the whole file without sending a
        // request.
        if (m_total > 0)
            setSizeKey(updateType(m_updateType), m_total);
    }
    // Bodies of other statuses, such as an error page, are never written into the package.
    if (status != 200 && status != 206)
        return;
    if (m_reply->error() == QNetworkReply::NoError)
        m_file->write(m_reply->readAll());
}

void updateInterface::stalled()
{
    // Nothing to do when the reply is gone or already finished.
    if (!m_reply || m_reply->isFinished())
        return;
    qCWarning(lcUpdate) << "no data for" << kSilenceMs << "ms:" << m_packageName << "dropped";
    // Set before abort, so Slots_httpFinished reports a broken transfer instead of judging the
    // reply by its status.
    m_failed = true;
    m_reply->abort();
}

void updateInterface::Slots_httpFinished()
{
    m_silence.stop();
    if (!m_reply || !m_file)
        return;
    // Drains data that arrived with the finish, before the size is measured.
    Slots_httpReadyRead(); // what is still buffered
    m_file->flush();
    const qint64 local = m_file->size();
    m_file->close();
    const updateType kind = updateType(m_updateType);
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool complete = false;
    // The order matters. m_failed comes first because an aborted reply also carries an error. 416
    // comes before the error branch because Qt reports a 416 answer as a reply error too.
    if (m_failed) {
        qCWarning(lcUpdate) << "REPLY ERROR: transfer broken off" << m_packageName;
    } else if (status == 416) {
        qint64 first = -1, total = -1;
        parseContentRange(m_reply->rawHeader("Content-Range"), &first, &total);
        complete = total > 0 && total == local;
        if (complete) {
            setSizeKey(kind, total);
        } else {
            qCWarning(lcUpdate) << "range refused, server size" << total << "local" << local
                                << ": the local file is dropped";
            // m_file is already closed, so the file is resized by name.
            QFile::resize(m_file->fileName(), 0);
        }
    } else if (m_reply->error() != QNetworkReply::NoError) {
        qCWarning(lcUpdate) << "REPLY ERROR:" << m_reply->error() << m_reply->errorString();
        // A missing file returns before downloadEnded, so no failed or finished signal is emitted,
        // and only the kind is cleared.
        if (m_reply->error() == QNetworkReply::ContentNotFoundError) {
            m_updateType = 0;
            return;
        }
    } else if (status == 200 || status == 206) {
        // Only a file of the size the server gave is whole; without a size
        // (a chunked reply) an end without error is, and the digest decides.
        complete = m_total > 0 ? local == m_total : true;
        if (!complete)
            qCWarning(lcUpdate) << "download ended at" << local << "of" << m_total;
    } else {
        qCWarning(lcUpdate) << "unexpected answer" << status;
    }
    // The reply and file object stay allocated until the next openPackage frees them.
    downloadEnded(complete, kind);
}

void updateInterface::downloadEnded(bool complete, updateType kind)
{
    // Cleared on both outcomes. On success the record value is written before the signal, so
    // listeners already see the setting.
    m_updateType = 0;
    if (!complete) {
        emit Signals_updateFailed(kind);
        return;
    }
    qCInfo(lcUpdate) << "Download Finished:" << m_packageName;
    setTextKey(kind, m_recordValue);
    emit Signals_fileDownloadFinished(kind);
}

UpdatesFile updateInterface::AnaylzeFileName(const QString &name)
{
    return UpdatePackages::analyzeFileName(name);
}

UpdatesFile updateInterface::FindUpdateFile(const QString &dir, const QString &kind,
                                            const QString &maker, const QString &language)
{
    return UpdatePackages::findUpdateFile(dir, kind, maker, language);
}

// Hidden files are included. Only the current directory is scanned, and a file that cannot be
// removed is logged without stopping the loop.
void updateInterface::Clear7zFiles()
{
    const QDir dir = QDir::current();
    for (const QString &name :
         dir.entryList({QStringLiteral("*.7z")}, QDir::Files | QDir::Hidden, QDir::Unsorted)) {
        const QString path = dir.filePath(name);
        if (QFile::remove(path))
            qCInfo(lcUpdate) << "Removed file:" << path;
        else
            qCWarning(lcUpdate) << "Failed to remove file:" << path;
    }
}

bool updateInterface::SetChangelog(QString &text)
{
    QString candidate;
    // The listing is unordered, so among several matching names the last one listed wins. With
    // none, the empty candidate parses to an empty md5 and the method returns false.
    for (const QString &name :
         QDir::current().entryList({QStringLiteral("*.7z")}, QDir::Files, QDir::Unsorted))
        if (name.contains(QLatin1String("VK7")))
            candidate = name;
    const UpdatesFile file = AnaylzeFileName(candidate);
    if (file.md5.isEmpty())
        return false;
    const QString language
            = GlobalVariable::slanguage == 1 ? QStringLiteral("ZH") : QStringLiteral("EN");
    if (file.maker != QLatin1String("ORBEXA") || file.kind != QLatin1String("VK7")
        || file.language != language)
        return false;
    // Removed first, so the changelog read afterwards can only come from this package's
    // extraction.
    QFile::remove(QStringLiteral("changelog.json"));
    Command unpack;
    unpack.program = QStringLiteral("7za");
    // 7-Zip extracts only changelog.json from the package, answering yes to prompts, into the
    // current directory.
    unpack.arguments = QStringList {QStringLiteral("x"), QDir::current().filePath(file.fileName),
                                    QStringLiteral("changelog.json"), QStringLiteral("-y"),
                                    QStringLiteral("-o") + QDir::currentPath()};
    if (!CommandRunner::run(unpack).ok())
        return false;
    QString version;
    // The version is read but not used here.
    return ReadChangelog(language, version, text);
}

bool updateInterface::ReadChangelog(const QString &language, QString &version, QString &text)
{
    QFile file(QStringLiteral("changelog.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcUpdate) << "Cannot open file for reading";
        return false;
    }
    // The size is checked before readAll, so an oversized file is never loaded.
    if (file.size() > kMaxChangelogBytes) {
        qCWarning(lcUpdate) << "changelog.json too large:" << file.size();
        return false;
    }
    return changelogFromText(file.readAll(), language, version, text);
}

// For {"EN":{"version":5.1,"changes":["a","b"]}}, version becomes "5.1" and the numbered lines "1.
// a" and "2. b" follow a heading line of version and translated title. Whatever text held on entry
// stays in front of the numbered lines.
bool updateInterface::changelogFromText(const QByteArray &json, const QString &language,
                                        QString &version, QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(lcUpdate) << "Failed to parse JSON";
        return false;
    }
    const QJsonObject top = doc.object();
    if (!top.contains(language) || !top.value(language).isObject())
        return false;
    const QJsonObject entry = top.value(language).toObject();
    const QJsonValue v = entry.value(QStringLiteral("version"));
    // A numeric version goes through QString::number. Any value that is neither a number nor a
    // string gives an empty version.
    version = v.isDouble() ? QString::number(v.toDouble()) : v.toString();
    const QJsonArray changes = entry.value(QStringLiteral("changes")).toArray();
    for (int i = 0; i < changes.size(); ++i) {
        const QJsonValue item = changes.at(i);
        const QString line = item.isDouble() ? QString::number(item.toDouble()) : item.toString();
        text += QString::number(i + 1) + QStringLiteral(". ") + line + QLatin1Char('\n');
    }
    text = QStringLiteral("%1 %2:\n%3").arg(version, tr("更新说明"), text);
    return true;
}
