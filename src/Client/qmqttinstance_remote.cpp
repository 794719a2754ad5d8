// The cloud's remote file management, maintenance and update announcement
// words. Files are reached only inside the installation directory.
#include "qmqttinstance.h"

#include "cloudcommands.h"
#include "cloudenvelope.h"
#include "cloudfiles.h"

#include "CmdComm/comdata.h"
#include "Update/updateinterface.h"
#include "common.h"
#include "data/factoryrestore.h"
#include "data/globalvariable.h"
#include "device/systemclock.h"
#include "device/tempctl.h"
#include "logger.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"
#include "settings/devicesettingini.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

// Delay in milliseconds between sending a new temperature adjustment to the board and asking the
// board for its adjustment again.
constexpr int kAdjustQueryMs = 2000;

} // namespace

// Returns true when the word is one of the remote words and its handler has run, and false to
// leave the word to the caller. Each handler reads its own fields from in, so the order of the >>
// reads must match the fields the server sends.
bool QMqttInstance::dispatchRemote(const QString &word, QDataStream &in)
{
    if (word == CMD_ROOTPATH)
        ParseRootPath();
    else if (word == CMD_PATHFILE)
        ParsePathFile(in);
    else if (word == CMD_FILE_DOWNLOAD_TO_SERVER)
        ParseFileDownload(in);
    else if (word == CMD_FILE_UPLOAD_TO_CLIENT)
        ParseFileUpload(in);
    else if (word == CMD_FILE_DELETE)
        ParseFileDelete(in);
    else if (word == CMD_FILE_UPLOAD_TO_SERVER_SUCCESS)
        ParseFileUploadSuccess(in);
    else if (word == CMD_TIMECALIBRATION)
        ParseTimeCalibration(in);
    else if (word == CMD_RESTOREFAC)
        ParseRestoreToFac(in);
    else if (word == CMD_ADJUSTTEMP_GET)
        ParseAdjustTempGet();
    else if (word == CMD_ADJUSTTEMP_SET)
        ParseAdjustTempSet(in);
    else if (word == CMD_PING)
        ParsePing();
    else if (word == CMD_MACHINEVERSIONS)
        ParseMachineVersions(in);
    else
        return false;
    return true;
}

void QMqttInstance::GetDiskDriverInfo(QString &out)
{
    out = CloudFiles::rootPaths();
}

void QMqttInstance::ParseRootPath()
{
    QString roots;
    GetDiskDriverInfo(roots);
    // The lambda captures by value because sendRecord builds and publishes the record in the
    // link's thread, which can be after this function has returned.
    sendRecord(CMD_ROOTPATH, [=](QDataStream &out) { out << roots; });
}

void QMqttInstance::GetPathFile(const QString &path, QString &out)
{
    out = CloudFiles::listing(path);
}

void QMqttInstance::ParsePathFile(QDataStream &in)
{
    QString path;
    in >> path;
    QString listing;
    GetPathFile(path, listing);
    // The listing is passed back to the server as one string built by CloudFiles; the path it was
    // made for is not sent.
    sendRecord(CMD_PATHFILE, [=](QDataStream &out) { out << listing; });
}

void QMqttInstance::ParseFileDownload(QDataStream &in)
{
    QString path;
    in >> path;
    QString name;
    QByteArray contents;
    // When CloudFiles::fetch fails, no record is sent, so the server gets no answer for a file
    // that cannot be read.
    if (!CloudFiles::fetch(path, &name, &contents))
        return;
    sendRecord(CMD_FILE_DOWNLOAD_TO_SERVER, [=](QDataStream &out) { out << name << contents; });
}

void QMqttInstance::ParseFileUpload(QDataStream &in)
{
    QString path;
    QByteArray contents;
    in >> path >> contents;
    // The result of put is not checked, and the server gets no reply for an upload in either case.
    CloudFiles::put(path, contents);
}

void QMqttInstance::ParseFileDelete(QDataStream &in)
{
    QString path;
    in >> path;
    CloudFiles::remove(path);
}

void QMqttInstance::ParseFileUploadSuccess(QDataStream &in)
{
    QString name;
    in >> name;
    // The server confirms a log upload by file name. The name lets the information screen match it
    // to the base name that Slots_MQTT_logSendToServer sent.
    emit Signals_MQTT_logSendCompleted(name);
}

bool QMqttInstance::Slots_MQTT_logSendToServer(const QString &filepath)
{
    QFile file(filepath);
    // The isFile check turns away directories and missing paths. The whole file is then read into
    // memory and sent in a single record.
    if (!QFileInfo(filepath).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray contents = file.readAll();
    // Only the base name goes up: "./Log/run.log" is sent as "run.log".
    const QString name = QFileInfo(filepath).fileName();
    sendRecord(CMD_FILE_UPLOAD_TO_SERVER, [=](QDataStream &out) { out << name << contents; });
    return true;
}

void QMqttInstance::ParseTimeCalibration(QDataStream &in)
{
    qint64 ms = 0;
    in >> ms;
    // A time state other than 1 means automatic time is off, and the server's time is then dropped
    // without any reply.
    if (DeviceSettingIni::Instance()->getTimeState() != 1) {
        qCInfo(lcCloud) << "automatic time off: time calibration ignored";
        return;
    }
    const QDateTime at = SystemClock::fromCloudMs(ms);
    // gs_Datetime is raised only when SystemClock confirms that the clock was set.
    if (SystemClock::isSet(SystemClock::set(at)))
        GlobalVariable::gs_Datetime = true;
    else
        qCWarning(lcCloud) << "time calibration: the clock was not set";
}

void QMqttInstance::ParseRestoreToFac(QDataStream &in)
{
    QString id, password;
    in >> id >> password;
    // The id must equal this instrument's client id, and the password must match the configured
    // restore password. An empty password is refused even when the configured one is empty too.
    if (id != clientId() || password.isEmpty()
        || password != DeviceSettingIni::Instance()->getRestorePassword()) {
        qCWarning(lcCloud) << "factory restore refused";
        return;
    }
    // The 7z archives are cleared as part of the restore, and the reboot follows without a reply
    // to the server.
    FactoryRestore::run(FactoryRestore::Remote, &updateInterface::Clear7zFiles);
    qCInfo(lcCloud) << "restore to factory";
    CommandRunner::run(QStringLiteral("reboot"));
}

void QMqttInstance::ParseAdjustTempGet()
{
    const qint16 value = Comdata::Instance()->tempAdjust.load();
    // tempAdjust holds signed hundredths of a degree: -150 is sent as "-1.5".
    const QString text = QString::number(value / 100.0, 'g', 6);
    sendRecord(CMD_ADJUSTTEMP_GET, [=](QDataStream &out) { out << text; });
}

void QMqttInstance::ParseAdjustTempSet(QDataStream &in)
{
    QString text;
    in >> text;
    const double value = text.toDouble(); // not a number: 0
    // Hundredths of a degree; the board takes a signed 16-bit value.
    const double hundredths = qBound(-32768.0, value * 100, 32767.0);
    TempCtl::Instance()->TempManualAdjust(int(hundredths));
    // A stop meanwhile leaves the board alone.
    Clock::singleShot(kAdjustQueryMs, this, [this] {
        // The query is delayed so the board has taken the new value first. The board's kTempAdjust
        // report then refreshes Comdata::tempAdjust, which ParseAdjustTempGet reads.
        if (!m_stopped)
            TempCtl::Instance()->TempQueryAdjust();
    });
}

void QMqttInstance::ParsePing()
{
    // A ping is answered with an empty record under the same word.
    sendRecord(CMD_PING, [](QDataStream &) {});
}

bool QMqttInstance::IsNewDifferentUpdate(const QString &updatepath)
{
    // Only the last path part is parsed, so a name with a directory in front still passes the
    // well-formed check.
    const QString name = updatepath.section(QLatin1Char('/'), -1);
    const UpdatesFile file = UpdatePackages::analyzeFileName(name);
    if (!UpdatePackages::isWellFormed(file)) {
        qCInfo(lcCloud) << "File Name Illegal:" << updatepath << name;
        return false;
    }
    qCInfo(lcCloud) << "Check File Name:" << name;
    MachineVersions versions;
    {
        // The version source can be set from another thread, so it is read under m_mutex. Without
        // a source, both board versions stay empty strings.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_versions)
            versions = m_versions();
    }
    QString installed;
    // The kind decides the check. Software is compared with the running version through
    // isNewerVersion, board and FPGA versions are compared as plain numbers, and any other kind is
    // refused.
    if (file.kind.contains(QLatin1String("VK7"))) {
        qCInfo(lcCloud) << QStringLiteral("Soft|net:%1 local:%2")
                                   .arg(file.version, UpdatePackages::runningSoftwareVersion());
        if (!UpdatePackages::isNewerVersion(file.version, UpdatePackages::runningSoftwareVersion()))
            return false;
        installed = QStringLiteral("VantorialK7");
    } else if (file.kind.contains(QLatin1String("VMCU"))) {
        const qlonglong net = UpdatePackages::plainVersion(file.version);
        const qlonglong local = UpdatePackages::plainVersion(versions.h747);
        qCInfo(lcCloud) << QStringLiteral("hardware1|net:%1 local:%2").arg(net).arg(local);
        // An equal version counts as not newer, so only a strictly higher number goes on.
        if (local >= net)
            return false;
        installed = QStringLiteral("Vantorial_747.hex");
    } else if (file.kind.contains(QLatin1String("VFPGA"))) {
        const qlonglong net = UpdatePackages::plainVersion(file.version);
        const qlonglong local = UpdatePackages::plainVersion(versions.fpga);
        qCInfo(lcCloud) << QStringLiteral("hardware2|net:%1 local:%2").arg(net).arg(local);
        if (local >= net)
            return false;
        // FPGA setting 2 selects the .bit file, and any other setting selects the .rbf file.
        installed = DeviceSettingIni::Instance()->getFPGA() == 2
                ? QStringLiteral("Vantorial_FPGA.bit")
                : QStringLiteral("Vantorial_FPGA.rbf");
    } else {
        return false;
    }
    // Even a newer version is refused when the installed file in the current directory already has
    // the package's md5.
    if (UpdatePackages::fileDigest(QDir::current().filePath(installed)) == file.md5) {
        qCInfo(lcCloud) << "Already Latest: MD5 SAME:" << file.kind;
        return false;
    }
    return true;
}

void QMqttInstance::ParseMachineVersions(QDataStream &in)
{
    QString soft, h747, fpga;
    in >> soft >> h747 >> fpga;
    // The request is cleared before the search, so each answer uses it once. A value of 0 means no
    // kind was asked for.
    const int requested = m_requestedUpdate;
    m_requestedUpdate = 0;
    // The entries hold references to the three strings read above. Their order, software then H747
    // then FPGA, sets which kind is announced first.
    const struct
    {
        int kind;
        const QString &path;
    } kinds[] = {{Update_Soft, soft}, {Update_H747, h747}, {Update_FPGA, fpga}};
    bool found = false;
    bool foundRequested = false;
    // Example: with requested Update_H747, the software and FPGA entries are skipped. If h747 is
    // newer, both signals fire; otherwise Signals_AlreadyLatest does. With requested 0, the first
    // newer kind wins, and when none is newer the server gets CMD_ALREADYLATEST.
    for (const auto &k : kinds) {
        if (requested != 0 && requested != k.kind)
            continue;
        if (!IsNewDifferentUpdate(k.path))
            continue;
        emit Signals_findNewVersion(updateType(k.kind));
        emit Signals_findNewVersion(k.path);
        found = true;
        foundRequested = requested == k.kind;
        break; // one announcement per answer
    }
    if (requested >= Update_Soft && requested <= Update_FPGA && !foundRequested)
        emit Signals_AlreadyLatest();
    if (requested == 0 && !found) {
        qCInfo(lcCloud) << "Already Latest";
        sendRecord(CMD_ALREADYLATEST, [](QDataStream &) {});
    }
}
