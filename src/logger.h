#ifndef LOGGER_H
#define LOGGER_H

#include <QString>
#include <QtGlobal>

// The application's one diagnostic log: every message of every thread goes
// into one HTML file a day under ./Log and is echoed to standard error.
class Logger
{
public:
    static QString gLogDir;
    static int gLogMaxCount;

    // Installs the handler, creates the folder and deletes the oldest files.
    static void initLog(const QString &dir, int maxCount, bool async);

    static void outputMessageAsync(QtMsgType type, const QMessageLogContext &context,
                                   const QString &msg);
    static void outputMessage(QtMsgType type, const QMessageLogContext &context,
                              const QString &msg);

    // The line written for one message (escaped, ended by CR LF).
    static QString formatLine(QtMsgType type, const QString &stamp, const QString &msg);
};

#endif // LOGGER_H
