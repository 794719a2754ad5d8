#ifndef LOGGER_H
#define LOGGER_H

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

#include <functional>

// A subsystem logs under its category (qCDebug(lcRun) << ...). Its messages
// reach the file as plain qDebug() ones do: the line carries no category
// name, and every category logs down to debug unless logging rules say
// otherwise.
Q_DECLARE_LOGGING_CATEGORY(lcRun)
Q_DECLARE_LOGGING_CATEGORY(lcLink747)
Q_DECLARE_LOGGING_CATEGORY(lcFpga)
Q_DECLARE_LOGGING_CATEGORY(lcReaders)
Q_DECLARE_LOGGING_CATEGORY(lcPrint)
Q_DECLARE_LOGGING_CATEGORY(lcDb)
Q_DECLARE_LOGGING_CATEGORY(lcLis)
Q_DECLARE_LOGGING_CATEGORY(lcCloud)
Q_DECLARE_LOGGING_CATEGORY(lcNet)
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)
Q_DECLARE_LOGGING_CATEGORY(lcUi)
Q_DECLARE_LOGGING_CATEGORY(lcConsole)
Q_DECLARE_LOGGING_CATEGORY(lcLauncher)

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

    // While an aging screen is open the day's log stays, and besides:
    // debug messages are appended plain to "agingmsg.log" in the working
    // directory, and warnings reach every registered sink (any thread).
    // Deletes the log files of dir (the factory restore); the day's file is
    // closed first, so the next line starts a new file instead of writing
    // into a deleted one.
    static void clearLogs(const QString &dir);
    static void setAgingLog(bool on);
    static bool agingLog();
    static void addWarningSink(const void *owner, std::function<void(const QString &)> sink);
    static void removeWarningSink(const void *owner);
    // What both handlers pass on beside the day's log.
    static void forward(QtMsgType type, const QString &msg);
};

#endif // LOGGER_H
