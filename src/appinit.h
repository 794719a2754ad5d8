#ifndef APPINIT_H
#define APPINIT_H

#include <QString>

class QTranslator;

// The translator of the interface language; loaded by AppInit, handed to the
// main window for the language screen.
extern QTranslator *translator;

// The start-up's preparation: working directory, log, service markers,
// permissions, fonts, settings restore, language, servers, device identity
// and the numeric input context.
void AppInit();

// Makes the mapped installation directory the working directory: every
// settings, database and data file is opened relative to it.
bool enterInstallationDirectory();

// True when the marker `name` is in workDir (else in usbDir, a USB disk path
// ending in "/" or empty) and its content carries the marker digest.
bool FindDebugFile(const QString &workDir, const QString &usbDir, const QString &name);

// Brings eth0 up from "/etc/eth0-setting" for the local-server start.
bool Eth0Up();

// Keeps the device identity in "machineid.json" the first time there is one,
// or takes the kept one back into the settings when they have none. False
// when the file could not be written (it is written at the next start).
bool keepDeviceIdentity();

// Replaces dst by a copy of src: written beside dst, synced and renamed over
// it, so dst is never missing or half-written. False leaves dst as it was.
bool copyReplacing(const QString &src, const QString &dst);

// The server addresses of a start-up type and language (main, download).
struct ServerChoice
{
    QString mqtt;
    QString download;
};
ServerChoice chooseServers(int starupType, int language);

#endif // APPINIT_H
