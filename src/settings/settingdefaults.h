#ifndef SETTINGDEFAULTS_H
#define SETTINGDEFAULTS_H

#include <QPair>
#include <QString>

// The one home of the built-in secrets. Panels, readers, phones and service
// staff rely on these values, so they stay; each can be overridden only in
// the separate secret store (SecretStore), never in an exchanged file.
namespace SettingDefaults {

QString calibratePassword(); // settings password asked before the protected tiles
QString masterPassword(); // accepted by the settings password prompt whatever is set
QString panelCodeKey(); // XXTEA key of wrapped panel codes
QString scramblerKey(); // column key of the data-file line scrambler
QString webServicePassword(); // sent to the maker's web services and the message broker
QString brokerUser(); // the cloud broker's user name
QString brokerPassword(); // the cloud broker's password
QString rootPassword(); // the system account's password, set at every start
QString restorePassword(); // the cloud's factory-restore command must carry it
QString markerDigest(); // MD5 of the content of an authentic service marker file
// Digits and signs of the dynamic service code: terms "+hh^DD", where the
// first pair names a time digit (h1 h2 m1 m2) and the second a date digit
// (Y1..Y4 M1 M2 D1 D2); customer service computes the same code.
QString serviceCodeRecipe();
// The access codes service staff type before wiping the data or switching
// the model with a script from their USB disk: (first field, second field).
QPair<QString, QString> deleteCodes();
QPair<QString, QString> switchCodes();
// The servers below are loopback in a host build.
QString mainServer(); // the maker's calibration, update and cloud server
QString secondServer(); // the maker's international download and cloud server
QString localServer(); // the service LAN broker of the local-server start

} // namespace SettingDefaults

#endif // SETTINGDEFAULTS_H
