#ifndef LOGCOLLECTOR_H
#define LOGCOLLECTOR_H

#include <QString>

// The log the upload sends: what the day files under "Log/" gained since it
// was last collected is appended to "msgbakup.log" (each piece after "\r\n"),
// which keeps its newest 16 MB. A mark beside it, "msgbakup.mark", holds how
// far the server has acknowledged it and how far each day file was collected.
namespace LogCollector {

// Collects the new log; false when msgbakup.log could not be written.
bool collect();
// Writes what the server has not acknowledged into dir/msgbakup.log and
// returns the offset in msgbakup.log it reaches; -1 on failure.
qint64 stageUnsent(const QString &dir);
// The server has the log up to that offset.
void acknowledge(qint64 upTo);

constexpr qint64 kMaxBackup = 16 * 1024 * 1024;

} // namespace LogCollector

#endif // LOGCOLLECTOR_H
