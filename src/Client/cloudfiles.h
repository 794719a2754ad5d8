#ifndef CLOUDFILES_H
#define CLOUDFILES_H

#include <QByteArray>
#include <QString>

// The cloud's remote file management, as both programs answer it. Every
// path is kept inside the installation directory and to the files it may
// serve (PathConfine); the one exception is deleting the touch calibration,
// which reboots. A Setting.ini put whole is taken as the settings at once.
namespace CloudFiles {

// The file-system roots joined by "#".
QString rootPaths();
// The folder's entries as JSON [[name, isFile, size, "yyyy-MM-dd hh:mm:ss"], ...];
// empty for an empty path, "[]" for a refused one.
QString listing(const QString &path);
// Name and bytes of a regular file to send; false when there is none to send.
bool fetch(const QString &path, QString *name, QByteArray *contents);
// Writes contents to path, replacing the file; nothing outside or unwritable.
void put(const QString &path, const QByteArray &contents);
// Deletes a regular file; "/etc/pointercal" deleted reboots the device.
void remove(const QString &path);

} // namespace CloudFiles

#endif // CLOUDFILES_H
