/*
 * Drives automatic updates around one list checker and the shared update engine. The checker's
 * finished list is compared kind by kind, and a newer kind it names is passed to startDownload().
 * Engine downloads are re-announced through Signals_findNewVersion, and its success and failure
 * are forwarded. extractAndCheMd5File() runs the install for a kind and then clears the engine's
 * busy mark, which is what lets startDownload() go ahead again.
 */
#include "autoupdateinstance.h"

#include "checkversion.h"
#include "updateinterface.h"

#include "logger.h"
#include "settings/devicesettingini.h"

#include <atomic>

namespace {
// Set once the singleton exists, so existing() can report it without creating one.
std::atomic<autoUpdateInstance *> g_made {nullptr};
} // namespace

autoUpdateInstance *autoUpdateInstance::Instance()
{
    // The function-local static runs its lambda exactly once, even under concurrent first calls,
    // and records the object in g_made as it does.
    static autoUpdateInstance *const instance = [] {
        auto *made = new autoUpdateInstance;
        g_made = made;
        return made;
    }();
    return instance;
}

autoUpdateInstance *autoUpdateInstance::existing()
{
    return g_made.load();
}

autoUpdateInstance::autoUpdateInstance()
    : m_checker(new checkVersion(this))
{
    const auto unique = Qt::UniqueConnection;
    // qOverload selects the two-argument startDownload(), so a version the checker finds goes
    // straight to the newer-than-stored check.
    connect(m_checker, &checkVersion::Signals_downloadFinished, this,
            &autoUpdateInstance::Slots_compareXMLVersion, unique);
    connect(m_checker, &checkVersion::Signals_findNewVersion, this,
            qOverload<updateType, const QString &>(&autoUpdateInstance::startDownload), unique);
    // The engine's success and failure signals are forwarded as this object's own, so listeners
    // need only this driver.
    updateInterface *engine = updateInterface::Instance();
    connect(engine, &updateInterface::Signals_fileDownloadFinished, this,
            &autoUpdateInstance::Slots_fileDownloadFinished, unique);
    connect(engine, &updateInterface::Signals_updateSuccessed, this,
            &autoUpdateInstance::Signals_updateSuccessed, unique);
    connect(engine, &updateInterface::Signals_updateFailed, this,
            &autoUpdateInstance::Signals_updateFailed, unique);
}

bool autoUpdateInstance::compareSoftVersion(const QString &a, const QString &b)
{
    return checkVersion::compareSoftVersion(a, b);
}

void autoUpdateInstance::Slots_chkUpdate()
{
    m_checker->startDownload();
}

void autoUpdateInstance::Slots_compareXMLVersion()
{
    // Stops at the first kind reported newer: if the software is up to date but H747 is newer,
    // FPGA is not looked at in this round.
    if (!m_checker->compareXMLVersion(Update_Soft) && !m_checker->compareXMLVersion(Update_H747))
        m_checker->compareXMLVersion(Update_FPGA);
}

void autoUpdateInstance::startDownload(updateType kind, const QString &version)
{
    updateInterface *engine = updateInterface::Instance();
    // A nonzero m_updateType means the engine is busy; only extractAndCheMd5File() resets it here.
    if (engine->m_updateType != 0) {
        qCInfo(lcUpdate) << QStringLiteral("Skip Download `%1` `%2`: Is Updating")
                                    .arg(int(kind))
                                    .arg(version);
        return;
    }
    DeviceSettingIni *s = DeviceSettingIni::Instance();
    bool newer = false;
    // Compared against the version stored in the device settings, not the one reported by the
    // running hardware; an unknown kind leaves newer false and downloads nothing.
    if (kind == Update_Soft)
        newer = compareSoftVersion(version, s->getUpdate_soft());
    else if (kind == Update_H747)
        newer = UpdatePackages::plainVersion(s->getUpdate_h747())
                < UpdatePackages::plainVersion(version);
    else if (kind == Update_FPGA)
        newer = UpdatePackages::plainVersion(s->getUpdate_FPGA())
                < UpdatePackages::plainVersion(version);
    if (newer)
        engine->downloadServerFile(kind, version);
}

void autoUpdateInstance::startDownload(const QString &path)
{
    updateInterface *engine = updateInterface::Instance();
    if (engine->m_updateType != 0) {
        qCInfo(lcUpdate) << QStringLiteral("Skip Download `%1`: Is Updating").arg(path);
        return;
    }
    engine->downloadServerFile(path);
}

void autoUpdateInstance::Slots_fileDownloadFinished(updateType kind)
{
    // A finished file download is announced with its kind only; the install is started elsewhere
    // through extractAndCheMd5File().
    emit Signals_findNewVersion(kind);
}

void autoUpdateInstance::extractAndCheMd5File(updateType kind)
{
    updateInterface *engine = updateInterface::Instance();
    if (kind == Update_Soft)
        engine->extractAndChkMd5File_Soft();
    else if (kind == Update_H747)
        engine->extractAndChkMd5File_H747();
    else if (kind == Update_FPGA)
        engine->extractAndChkMd5File_FPGA();
    // Reset whether or not the install succeeded, and also for an unknown kind.
    engine->m_updateType = 0;
}
