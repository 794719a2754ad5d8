#ifndef GETFACTORY_H
#define GETFACTORY_H

#include <QString>

class CfgSettingIni;
class DeviceSettingIni;

// Takes the factory data from "config.bin" on the USB disk into the settings.
void GetFactory();

// Imports one config.bin. A file that cannot be read, does not parse, or holds
// a value that does not fit its field changes nothing; false then. False too
// when a value could not be stored: the device ID is then left unset.
bool importFactoryData(const QString &fileName, DeviceSettingIni &settings, CfgSettingIni &optics);

#endif // GETFACTORY_H
