/*
 * Turns every Qt message into one timestamped, HTML-escaped div line appended to a dated file
 * under the log folder, echoes it to standard error, and passes it to forward(). initLog() must
 * run first: it sets the folder, trims old files and installs one of the two handlers. The async
 * handler keeps one file open in a shared, mutex-guarded DayFile and reopens it when the date in
 * the name changes. The other handler opens a file named down to the minute for each message.
 * clearLogs() takes the same mutex, so it never deletes a file mid-write.
 */
#include "logger.h"

#include "platform/clock.h"

#include <QDir>
#include <QPair>
#include <QVector>
#include <QFile>
#include <QTextCodec>
#include <QTextStream>

#include <cstdio>
#include <mutex>

Q_LOGGING_CATEGORY(lcRun, "vk7.run", QtDebugMsg)
Q_LOGGING_CATEGORY(lcLink747, "vk7.link747", QtDebugMsg)
Q_LOGGING_CATEGORY(lcFpga, "vk7.fpga", QtDebugMsg)
Q_LOGGING_CATEGORY(lcReaders, "vk7.readers", QtDebugMsg)
Q_LOGGING_CATEGORY(lcPrint, "vk7.print", QtDebugMsg)
Q_LOGGING_CATEGORY(lcDb, "vk7.db", QtDebugMsg)
Q_LOGGING_CATEGORY(lcLis, "vk7.lis", QtDebugMsg)
Q_LOGGING_CATEGORY(lcCloud, "vk7.cloud", QtDebugMsg)
Q_LOGGING_CATEGORY(lcNet, "vk7.net", QtDebugMsg)
Q_LOGGING_CATEGORY(lcUpdate, "vk7.update", QtDebugMsg)
Q_LOGGING_CATEGORY(lcUi, "vk7.ui", QtDebugMsg)
Q_LOGGING_CATEGORY(lcConsole, "vk7.console", QtDebugMsg)
Q_LOGGING_CATEGORY(lcLauncher, "vk7.launcher", QtDebugMsg)

QString Logger::gLogDir;
int Logger::gLogMaxCount = 30;

namespace {

// Each message type maps to one letter of the table, used as the div's class.
QChar classLetter(QtMsgType type)
{
    static const char letters[] = "dwcfi";
    switch (type) {
    case QtDebugMsg:
        return QLatin1Char(letters[0]);
    case QtWarningMsg:
        return QLatin1Char(letters[1]);
    case QtCriticalMsg:
        return QLatin1Char(letters[2]);
    case QtFatalMsg:
        return QLatin1Char(letters[3]);
    case QtInfoMsg:
        return QLatin1Char(letters[4]);
    }
    // Falls back to the debug letter for a type value outside the five cases.
    return QLatin1Char(letters[0]);
}

// The day's file stays open between messages; switched when the date changes.
struct DayFile
{
    std::mutex mutex;
    QFile file;
    QTextStream stream;
};

DayFile &dayFile()
{
    static DayFile d; // thread-safe first construction
    return d;
}

void echo(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    fputc('\n', stderr);
}

} // namespace

QString Logger::formatLine(QtMsgType type, const QString &stamp, const QString &msg)
{
    // Outside text (codes from readers, peer messages) reaches the log: escape it.
    const QString text = stamp + QLatin1Char(' ') + msg.toHtmlEscaped();
    return QStringLiteral("<div class=\"%1\">%2</div>\r\n").arg(classLetter(type)).arg(text);
}

void Logger::initLog(const QString &dir, int maxCount, bool async)
{
    // The folder is taken relative to the working directory; a dir of "Log" becomes "./Log".
    gLogDir = QStringLiteral("./") + dir;
    gLogMaxCount = maxCount;
    QDir logDir(gLogDir);
    if (!logDir.exists())
        QDir().mkpath(gLogDir);
    // Names are dates, so name order is age order.
    QStringList files = logDir.entryList(QDir::Files, QDir::Name);
    // Trimming runs before the handler is installed, so today's new file is not counted. With 32
    // files and a maximum of 30, the two first-named files are removed.
    while (files.size() > gLogMaxCount)
        logDir.remove(files.takeFirst());
    qInstallMessageHandler(async ? &Logger::outputMessageAsync : &Logger::outputMessage);
}

void Logger::clearLogs(const QString &dir)
{
    DayFile &d = dayFile();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.stream.setDevice(nullptr);
    if (d.file.isOpen())
        d.file.close();
    // An empty name makes the next async message see a name mismatch, so it opens a fresh file.
    d.file.setFileName(QString());
    QDir logDir(dir);
    for (const QString &name : logDir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        logDir.remove(name);
}

void Logger::outputMessageAsync(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    const QDateTime now = Clock::currentDateTime();
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString line = formatLine(type, stamp, msg);
    const QString name = QStringLiteral("%1/%2_log.html")
                                 .arg(gLogDir, now.toString(QStringLiteral("yyyy-MM-dd")));
    {
        DayFile &d = dayFile();
        std::lock_guard<std::mutex> lock(d.mutex);
        // The name differs on the first message, after midnight, and after clearLogs().
        if (d.file.fileName() != name) {
            d.stream.setDevice(nullptr);
            if (d.file.isOpen())
                d.file.close();
            d.file.setFileName(name);
            // If opening fails, the stream keeps no device and the write below is skipped. The
            // echo and forward() still run.
            if (d.file.open(QIODevice::WriteOnly | QIODevice::Append)) {
                d.stream.setDevice(&d.file);
                d.stream.setCodec("UTF-8");
            }
        }
        if (d.file.isOpen()) {
            d.stream << line;
            // Flushed each time so the file holds every line before the lock is released.
            d.stream.flush();
        }
    }
    echo(stamp + QLatin1Char(' ') + msg);
    forward(type, msg);
    // Fatal messages end the program only after the line is written and forwarded.
    if (type == QtFatalMsg)
        abort();
}

void Logger::outputMessage(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    const QDateTime now = Clock::currentDateTime();
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString name = QStringLiteral("%1/%2_log.html")
                                 .arg(gLogDir, now.toString(QStringLiteral("yyyy-MM-dd_hh_mm")));
    {
        DayFile &d = dayFile();
        std::lock_guard<std::mutex> lock(d.mutex);
        // The file is opened and closed per message, under the same mutex as the async path.
        QFile f(name);
        if (f.open(QIODevice::WriteOnly | QIODevice::Append))
            f.write(formatLine(type, stamp, msg).toUtf8());
    }
    echo(stamp + QLatin1Char(' ') + msg);
    forward(type, msg);
    if (type == QtFatalMsg)
        abort();
}

namespace {
struct AgingRoute
{
    // Recursive so that a sink running under forward() can call back into these functions on the
    // same thread without deadlocking.
    std::recursive_mutex mutex;
    bool log = false;
    QVector<QPair<const void *, std::function<void(const QString &)>>> sinks;
};

AgingRoute &agingRoute()
{
    static AgingRoute route;
    return route;
}
} // namespace

void Logger::setAgingLog(bool on)
{
    std::lock_guard<std::recursive_mutex> lock(agingRoute().mutex);
    agingRoute().log = on;
}

bool Logger::agingLog()
{
    std::lock_guard<std::recursive_mutex> lock(agingRoute().mutex);
    return agingRoute().log;
}

void Logger::addWarningSink(const void *owner, std::function<void(const QString &)> sink)
{
    std::lock_guard<std::recursive_mutex> lock(agingRoute().mutex);
    agingRoute().sinks.append(qMakePair(owner, std::move(sink)));
}

void Logger::removeWarningSink(const void *owner)
{
    std::lock_guard<std::recursive_mutex> lock(agingRoute().mutex);
    auto &sinks = agingRoute().sinks;
    // Walks backwards so a removal does not shift entries still to be checked; every entry of that
    // owner goes.
    for (int i = sinks.size() - 1; i >= 0; --i) {
        if (sinks.at(i).first == owner)
            sinks.remove(i);
    }
}

void Logger::forward(QtMsgType type, const QString &msg)
{
    AgingRoute &route = agingRoute();
    // Held while a sink runs: a screen that removes its sink waits for it.
    std::lock_guard<std::recursive_mutex> lock(route.mutex);
    // Warnings reach the sinks whatever the aging flag. Debug messages reach the aging file only
    // while the flag is on. Other types go nowhere extra.
    if (type == QtWarningMsg) {
        for (const auto &sink : qAsConst(route.sinks))
            sink.second(msg);
    } else if (type == QtDebugMsg && route.log) {
        QFile file(QStringLiteral("agingmsg.log"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            const QString line = Clock::currentDateTime().toString(
                                         QStringLiteral("#yyyy-MM-dd|HH:mm:ss"))
                    + QLatin1Char(':') + msg + QLatin1Char('\n');
            file.write(line.toUtf8());
        }
    }
}
