#ifndef SETTINGDEFAULTS_H
#define SETTINGDEFAULTS_H

#include <QString>

// The one home of the built-in secrets. Panels, readers, phones and service
// staff rely on these values, so they stay; each can be overridden in the
// [security] section of Setting.ini (see DeviceSettingIni).
namespace SettingDefaults {

QString calibratePassword(); // settings password asked before the protected tiles
QString panelCodeKey(); // XXTEA key of wrapped panel codes
QString scramblerKey(); // column key of the data-file line scrambler
QString webServicePassword(); // sent to the maker's web services and the message broker

} // namespace SettingDefaults

#endif // SETTINGDEFAULTS_H
