/*
 * Declares the cloud dialect's command words as inline QString constants, so each word is one
 * object shared by every file that includes the header, rather than a literal repeated at each
 * use.
 */
#ifndef CLOUDCOMMANDS_H
#define CLOUDCOMMANDS_H

#include <QString>

// The command words of the cloud dialect; each text is its own name.
inline const QString CMD_MACHINEINFO = QStringLiteral("CMD_MACHINEINFO");
inline const QString CMD_LOGINPSD = QStringLiteral("CMD_LOGINPSD");
inline const QString CMD_RESETTIME = QStringLiteral("CMD_RESETTIME");
inline const QString CMD_POSITION = QStringLiteral("CMD_POSITION");
inline const QString CMD_MACHINEUPDATES = QStringLiteral("CMD_MACHINEUPDATES");
inline const QString CMD_ALREADYLATEST = QStringLiteral("CMD_ALREADYLATEST");
inline const QString CMD_COMMUNICATION = QStringLiteral("CMD_COMMUNICATION");
inline const QString CMD_CHKRESULT = QStringLiteral("CMD_CHKRESULT");
inline const QString CMD_CHKERRDATA = QStringLiteral("CMD_CHKERRDATA");
inline const QString CMD_QCRESULT = QStringLiteral("CMD_QCRESULT");
inline const QString CMD_TMPDATA_FILES = QStringLiteral("CMD_TMPDATA_FILES");
inline const QString CMD_COMPENSATE = QStringLiteral("CMD_COMPENSATE");
inline const QString CMD_CAUPDATEINFO = QStringLiteral("CMD_CAUPDATEINFO");
inline const QString CMD_FILE_UPLOAD_TO_SERVER = QStringLiteral("CMD_FILE_UPLOAD_TO_SERVER");
inline const QString CMD_DISCONNECT = QStringLiteral("CMD_DISCONNECT");
inline const QString CMD_ROOTPATH = QStringLiteral("CMD_ROOTPATH");
inline const QString CMD_PATHFILE = QStringLiteral("CMD_PATHFILE");
inline const QString CMD_FILE_DOWNLOAD_TO_SERVER = QStringLiteral("CMD_FILE_DOWNLOAD_TO_SERVER");
// CMD_ADJUSTTEMP_GET and CMD_ADJUSTTEMP_SET, further down, differ only in the last word, so a
// change to one text must leave the other distinct.
inline const QString CMD_ADJUSTTEMP_GET = QStringLiteral("CMD_ADJUSTTEMP_GET");
inline const QString CMD_PING = QStringLiteral("CMD_PING");
inline const QString CMD_PATIENTINFO = QStringLiteral("CMD_PATIENTINFO");
inline const QString CMD_MACHINEERRDATA = QStringLiteral("CMD_MACHINEERRDATA");
inline const QString CMD_FILE_UPLOAD_TO_CLIENT = QStringLiteral("CMD_FILE_UPLOAD_TO_CLIENT");
inline const QString CMD_FILE_DELETE = QStringLiteral("CMD_FILE_DELETE");
// Each _SUCCESS word shares its stem with a plain word, here CMD_FILE_UPLOAD_TO_SERVER. Because
// every text equals its identifier, the two differ only by the suffix.
inline const QString CMD_FILE_UPLOAD_TO_SERVER_SUCCESS
        = QStringLiteral("CMD_FILE_UPLOAD_TO_SERVER_SUCCESS");
inline const QString CMD_TIMECALIBRATION = QStringLiteral("CMD_TIMECALIBRATION");
inline const QString CMD_RESTOREFAC = QStringLiteral("CMD_RESTOREFAC");
inline const QString CMD_ADJUSTTEMP_SET = QStringLiteral("CMD_ADJUSTTEMP_SET");
// Four _SUCCESS words follow in a row, for CMD_CHKRESULT, CMD_CHKERRDATA, CMD_QCRESULT and
// CMD_COMPENSATE; CMD_FILE_DELETE_SUCCESS and CMD_COMMUNICATION_SUCCESS come just after.
inline const QString CMD_CHKRESULT_SUCCESS = QStringLiteral("CMD_CHKRESULT_SUCCESS");
inline const QString CMD_CHKERRDATA_SUCCESS = QStringLiteral("CMD_CHKERRDATA_SUCCESS");
inline const QString CMD_QCRESULT_SUCCESS = QStringLiteral("CMD_QCRESULT_SUCCESS");
inline const QString CMD_COMPENSATE_SUCCESS = QStringLiteral("CMD_COMPENSATE_SUCCESS");
inline const QString CMD_MACHINEVERSIONS = QStringLiteral("CMD_MACHINEVERSIONS");
inline const QString CMD_DEVICEID = QStringLiteral("CMD_DEVICEID");
inline const QString CMD_FILE_DELETE_SUCCESS = QStringLiteral("CMD_FILE_DELETE_SUCCESS");
inline const QString CMD_COMMUNICATION_SUCCESS = QStringLiteral("CMD_COMMUNICATION_SUCCESS");
inline const QString CMD_UPDATEREQUEST = QStringLiteral("CMD_UPDATEREQUEST");

#endif // CLOUDCOMMANDS_H
