// The install steps of the update engine: unpack into a staging folder of the
// installation directory, check the digest there, and only then put the file
// in place, keeping the old one until the new one has proved itself (the
// launcher removes the previous program once the new one came up).
#include "stagingfolders.h"
#include "updateinterface.h"

#include "updatesoftconfiguration.h"

#include "CmdComm/comdata.h"
#include "CmdComm/updatehardware.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "device/fpgaload.h"
#include "device/mcuctl.h"
#include "device/tempctl.h"
#include "logger.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/fdio.h"
#include "settings/devicesettingini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The 747 board's first report after a flash; none in this time fails the step.
constexpr int kBoardReportMs = 60000;
constexpr QFile::Permissions kMode555 = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser
        | QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

QString inWorkDir(const QString &name)
{
    return QDir::current().filePath(name);
}

void replaceFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    QFile::rename(from, to);
}

} // namespace

struct updateInterface::Step
{
    updateType kind;
    QString word; // "VK7", "VMCU", "VFPGA"
    QString target;
    QString kept;
    QString section;
    QString key;
    QString staging;
};

namespace {

updateInterface::Step stepFor(updateType kind)
{
    updateInterface::Step s;
    s.kind = kind;
    const bool la = DeviceSettingIni::Instance()->getFPGA() == 2;
    if (kind == Update_Soft) {
        s.word = QStringLiteral("VK7");
        s.target = QStringLiteral("VantorialK7");
        s.kept = QStringLiteral("VantorialK7_old");
        s.section = QStringLiteral("K7soft");
        s.key = GlobalVariable::slanguage == 1 ? QStringLiteral("md5_zh")
                                               : QStringLiteral("md5_en");
    } else if (kind == Update_H747) {
        s.word = QStringLiteral("VMCU");
        s.target = QStringLiteral("Vantorial_747.hex");
        s.kept = QStringLiteral("Vantorial_747_old.hex");
        s.section = QStringLiteral("H7471");
        s.key = QStringLiteral("md5");
    } else {
        s.word = QStringLiteral("VFPGA");
        s.target = la ? QStringLiteral("Vantorial_FPGA.bit") : QStringLiteral("Vantorial_FPGA.rbf");
        s.kept = la ? QStringLiteral("Vantorial_FPGA_old.bit")
                    : QStringLiteral("Vantorial_FPGA_old.rbf");
        s.section = la ? QStringLiteral("FPGA_LA") : QStringLiteral("FPGA1");
        s.key = QStringLiteral("md5");
    }
    s.staging = inWorkDir(QString::fromLatin1(StagingFolders::kUpdate));
    return s;
}

// Puts the verified file in place; the old one stays under its kept name.
// The new file, with its mode, is on disk before it takes the name: a cut
// leaves the old file or the whole new one there, never an empty one.
bool swapIn(const updateInterface::Step &s)
{
    const QString staged = QDir(s.staging).filePath(s.target);
    QFile::setPermissions(staged, kMode555);
    if (!FdIo::syncPath(staged))
        return false;
    QFile::remove(inWorkDir(s.kept));
    const bool hadOld = QFileInfo::exists(inWorkDir(s.target));
    if (hadOld && !QFile::rename(inWorkDir(s.target), inWorkDir(s.kept)))
        return false;
    if (!QFile::rename(staged, inWorkDir(s.target))) {
        if (hadOld)
            QFile::rename(inWorkDir(s.kept), inWorkDir(s.target));
        return false;
    }
    if (!FdIo::syncPath(QDir::currentPath()))
        qCWarning(lcUpdate) << "the new names could not be flushed to disk";
    return true;
}

// The new file out, the kept one back.
void putBack(const updateInterface::Step &s)
{
    if (!QFileInfo::exists(inWorkDir(s.kept)))
        return; // nothing was replaced
    replaceFile(inWorkDir(s.kept), inWorkDir(s.target));
    QFile::setPermissions(inWorkDir(s.target), kMode555);
}

} // namespace

bool updateInterface::unpackAndVerify(Step &s)
{
    qCInfo(lcUpdate) << "install" << s.word << m_packageName;
    // The digest comes from outside the package: the cloud's name or the
    // server's list, never a list the package carries.
    if (m_expectedMd5.isEmpty())
        m_expectedMd5 = m_config->getValue(s.key, QStringLiteral("Vantorial2"), s.section);
    QDir(s.staging).removeRecursively();
    if (!QDir().mkpath(s.staging)) {
        qCWarning(lcUpdate) << "cannot make" << s.staging;
        return false;
    }
    const QString archive = inWorkDir(m_packageName);
    if (m_packageName.isEmpty() || m_packageName.contains(QLatin1Char('/'))
        || !QFileInfo(archive).isFile()) {
        qCWarning(lcUpdate) << "no package" << m_packageName;
        return false;
    }
    Command unpack;
    unpack.program = QStringLiteral("7za");
    unpack.arguments = QStringList {QStringLiteral("x"), QStringLiteral("-y"),
                                    QStringLiteral("-o") + s.staging, archive};
    unpack.timeoutMs = 600000;
    const CommandResult r = CommandRunner::run(unpack);
    // A package that did not unpack whole installs nothing, whichever member
    // was damaged: the launcher beside the program is checked by nothing else.
    if (!r.ok()) {
        qCWarning(lcUpdate) << "7za ended" << r.exitCode << r.error.left(200);
        return false;
    }
    static const QRegularExpression md5(QStringLiteral("^[0-9A-F]{32}$"));
    const QString digest = UpdatePackages::fileDigest(QDir(s.staging).filePath(s.target));
    const bool match = md5.match(m_expectedMd5).hasMatch() && digest == m_expectedMd5;
    if (!match)
        qCWarning(lcUpdate) << "MD5 FAILED" << s.word << digest << m_expectedMd5;
    return match;
}

bool updateInterface::expectDigestFromPackageList(updateType kind)
{
    Step s = stepFor(kind);
    m_expectedMd5.clear();
    const QString archive = inWorkDir(m_packageName);
    if (m_packageName.isEmpty() || m_packageName.contains(QLatin1Char('/'))
        || !QFileInfo(archive).isFile())
        return false;
    const QString listDir = inWorkDir(QString::fromLatin1(StagingFolders::kUpdateList));
    QDir(listDir).removeRecursively();
    Command unpack;
    unpack.program = QStringLiteral("7za");
    unpack.arguments
            = QStringList {QStringLiteral("e"), QStringLiteral("-y"),
                           QStringLiteral("-o") + listDir, archive, QStringLiteral("version.xml")};
    unpack.timeoutMs = 600000;
    CommandRunner::run(unpack);
    QFile list(QDir(listDir).filePath(QStringLiteral("version.xml")));
    const QByteArray xml = list.open(QIODevice::ReadOnly) ? list.read(1024 * 1024) : QByteArray();
    list.close();
    QDir(listDir).removeRecursively();
    m_expectedMd5 = UpdateSoftConfiguration::valueFromText(xml, s.key, QStringLiteral("Vantorial2"),
                                                           s.section);
    return !m_expectedMd5.isEmpty();
}

void updateInterface::finishFailed(Step &s, bool putBackKept)
{
    if (putBackKept)
        putBack(s);
    QDir(s.staging).removeRecursively();
    QFile::remove(inWorkDir(m_packageName));
    qCWarning(lcUpdate) << "Update Failed";
    emit Signals_updateFailed(s.kind);
}

void updateInterface::extractAndChkMd5File_Soft()
{
    Step s = stepFor(Update_Soft);
    if (!unpackAndVerify(s) || !swapIn(s)) {
        finishFailed(s, false);
        return;
    }
    // The launcher goes in only beside a verified program.
    const QString launcher = QDir(s.staging).filePath(QStringLiteral("Tollwick"));
    if (QFileInfo(launcher).isFile() && !QFileInfo(launcher).isSymLink()) {
        QFile::setPermissions(launcher, kMode555);
        FdIo::syncPath(launcher);
        replaceFile(launcher, inWorkDir(QStringLiteral("Tollwick")));
        FdIo::syncPath(QDir::currentPath());
    }
    // The previous program stays: the launcher removes it once the new one
    // came up, and starts it again when the new one does not.
    QFile::remove(inWorkDir(m_packageName));
    QDir(s.staging).removeRecursively();
    SqliteInterface::Instance()->clearProjectNameID();
    qCInfo(lcUpdate) << "update success from " << UpdatePackages::runningSoftwareVersion();
    emit Signals_updateSuccessed(Update_Soft);
}

void updateInterface::extractAndChkMd5File_H747()
{
    Step s = stepFor(Update_H747);
    if (!unpackAndVerify(s) || !swapIn(s)) {
        finishFailed(s, false);
        return;
    }
    QDir(s.staging).removeRecursively();
    UpdateHardWare *flasher = UpdateHardWare::Instance();
    flasher->Update747();
    QString status = flasher->getfinsh();
    while (status == QLatin1String("reset")) {
        Clock::sleepMs(100);
        status = flasher->getfinsh();
    }
    if (status != QLatin1String("success")) {
        qCWarning(lcUpdate) << "UPDATE FAILED" << s.word << status;
        finishFailed(s, true);
        return;
    }
    QFile::remove(inWorkDir(m_packageName));
    // The kept firmware stays until the board reports from the new one.
    connect(Comdata::Instance(), &Comdata::Signal_Get_ChamberState, this,
            &updateInterface::Slots_updateH747Success,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    Clock::startTimer(&m_boardWait, kBoardReportMs);
}

void updateInterface::Slots_updateH747Success()
{
    if (!m_boardWait.isActive())
        return;
    m_boardWait.stop();
    disconnect(Comdata::Instance(), &Comdata::Signal_Get_ChamberState, this,
               &updateInterface::Slots_updateH747Success);
    Step s = stepFor(Update_H747);
    QFile::remove(inWorkDir(s.kept));
    TempCtl::Instance()->Get747VersionCMD();
    Clock::sleepMs(1000);
    qCInfo(lcUpdate) << "update success 747 to " << TempCtl::Instance()->Get747Version();
    emit Signals_updateSuccessed(Update_H747);
}

void updateInterface::boardSilent()
{
    disconnect(Comdata::Instance(), &Comdata::Signal_Get_ChamberState, this,
               &updateInterface::Slots_updateH747Success);
    qCWarning(lcUpdate) << "UPDATE FAILED VMCU: the board did not report after the flash";
    Step s = stepFor(Update_H747);
    putBack(s);
    qCWarning(lcUpdate) << "Update Failed";
    emit Signals_updateFailed(Update_H747);
}

void updateInterface::extractAndChkMd5File_FPGA()
{
    Step s = stepFor(Update_FPGA);
    if (!unpackAndVerify(s) || !swapIn(s)) {
        finishFailed(s, false);
        return;
    }
    // The clocking alone does not tell whether the FPGA took the image: its
    // test register does.
    if (!UpdateHardWare::Instance()->UpdateFPGA() || !FPGA_test()) {
        qCWarning(lcUpdate) << "UPDATE FAILED" << s.word;
        finishFailed(s, true);
        // The failed load left the FPGA unconfigured: the old image goes back in.
        if (UpdateHardWare::Instance()->UpdateFPGA() && FPGA_test())
            McuCtl::fpgaLoaded();
        return;
    }
    McuCtl::fpgaLoaded();
    QFile::remove(inWorkDir(s.kept));
    QFile::remove(inWorkDir(m_packageName));
    QDir(s.staging).removeRecursively();
    qCInfo(lcUpdate) << "update success of FPGA to " << McuCtl::Instance()->fpgaVersion.value();
    emit Signals_updateSuccessed(Update_FPGA);
}
