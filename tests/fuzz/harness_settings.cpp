/*
 * Fuzz targets that feed each input to the instrument's settings readers: a factory binary, the
 * two INI files, a line-based config file and tag-list text. Each target first writes the bytes to
 * the named file with FuzzTarget::writeFile, then has the matching class parse it.
 */
#include "fuzztarget.h"

#include "device/getfactory.h"
#include "settings/cfgfile.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"

// The instrument's own files and those brought on a USB disk.
VK7_FUZZ_TARGET(configbin)
{
    // Both stores are created once and kept across inputs.
    static DeviceSettingIni *settings = new DeviceSettingIni;
    static CfgSettingIni *optics = new CfgSettingIni;
    importFactoryData(FuzzTarget::writeFile(QStringLiteral("config.bin"), data), *settings,
                      *optics);
}

VK7_FUZZ_TARGET(settingsfile)
{
    static DeviceSettingIni *settings = nullptr;
    static CfgSettingIni *optics = nullptr;
    FuzzTarget::writeFile(QStringLiteral("Setting.ini"), data);
    FuzzTarget::writeFile(QStringLiteral("CfgSetting.ini"), data);
    // The stores are created only on the first input, after both files already hold its bytes.
    if (!settings) {
        settings = new DeviceSettingIni;
        optics = new CfgSettingIni;
    }
    // Reloading makes each store reread the files written just above; the getters then read the
    // parsed values.
    settings->reloadIni();
    optics->reloadIni();
    settings->getDeviceID();
    settings->getPrinttips();
    settings->getHosptialinfo();
    settings->getPatientInfoInput();
    settings->getSampleTypeSelect();
    settings->getVolume();
    settings->getUnittype();
    settings->getPosition();
    settings->getSpongetips();
    settings->getVersion();
    optics->getMcucfg();
    optics->getFacInf();
}

VK7_FUZZ_TARGET(linefile)
{
    const QString path = FuzzTarget::writeFile(QStringLiteral("lines.cfg"), data);
    QStringList lines;
    // The same file is loaded with the flag false and then true, so both modes are exercised.
    CfgFile::Load(lines, path, false);
    CfgFile::Load(lines, path, true);
}

VK7_FUZZ_TARGET(taglist)
{
    // The same bytes are decoded as Latin-1 and as UTF-8.
    CfgSettingIni::listFromText(QString::fromLatin1(data));
    CfgSettingIni::listFromText(QString::fromUtf8(data));
}
