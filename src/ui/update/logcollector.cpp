#include "logcollector.h"

#include "logger.h"
#include "settings/durablefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace LogCollector {

namespace {
const char kBackup[] = "msgbakup.log";
const char kMark[] = "msgbakup.mark";
const char kOldLog[] = "debugmsg.log";
const QString kSent = QStringLiteral("sent");
const QString kCollected = QStringLiteral("collected/");

QString logDir()
{
    return Logger::gLogDir.isEmpty() ? QStringLiteral("./Log") : Logger::gLogDir;
}

QByteArray readFrom(const QString &path, qint64 offset, qint64 end)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(offset))
        return QByteArray();
    return f.read(end - offset);
}

QVariantMap readMark()
{
    QVariantMap keys;
    DurableFile::readIni(QLatin1String(kMark), &keys);
    return keys;
}

// The mark is written whole through the durable write: on a full disk it
// keeps what it said, and the log is collected or sent again, never lost.
bool writeMark(const QVariantMap &keys)
{
    QString why;
    if (DurableFile::replaceIni(QLatin1String(kMark), keys, &why))
        return true;
    qCWarning(lcUi) << "log collection: cannot write" << kMark << ":" << why;
    return false;
}

// Keeps the newest part; the acknowledged offset moves with what was dropped.
bool bound(QVariantMap &mark, qint64 *dropped)
{
    *dropped = 0;
    QFile f {QLatin1String(kBackup)};
    const qint64 size = f.size();
    if (size <= kMaxBackup)
        return true;
    const qint64 cut = size - kMaxBackup;
    QString why;
    if (!DurableFile::replace(QLatin1String(kBackup), readFrom(QLatin1String(kBackup), cut, size),
                              DurableFile::Reader(), &why)) {
        qCWarning(lcUi) << "log collection: cannot shorten" << kBackup << ":" << why;
        return false;
    }
    mark.insert(kSent, qMax<qint64>(0, mark.value(kSent).toLongLong() - cut));
    *dropped = cut;
    return true;
}

// A collection that did not count is taken out of the backup again (false,
// as the collection): half an append would stay in it for good, and a whole
// one would be appended again.
bool cutBack(qint64 size)
{
    if (!QFile::resize(QLatin1String(kBackup), size))
        qCWarning(lcUi) << "log collection: cannot cut" << kBackup << "back to" << size << "bytes";
    return false;
}
} // namespace

bool collect()
{
    QVariantMap mark = readMark();
    QFile backup {QLatin1String(kBackup)};
    if (!backup.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const qint64 before = backup.size();
    const auto append = [&backup](const QByteArray &bytes) {
        return backup.write("\r\n") == 2 && backup.write(bytes) == bytes.size();
    };
    bool ok = true;
    // A log left by an older program is taken whole and removed.
    bool oldTaken = false;
    QFile old {QLatin1String(kOldLog)};
    if (old.exists() && old.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = old.readAll();
        old.close();
        oldTaken = append(bytes);
        ok = oldTaken;
    }
    const QDir dir(logDir());
    const QStringList days = dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QString &day : days) {
        const QString path = dir.filePath(day);
        const qint64 size = QFileInfo(path).size();
        qint64 from = mark.value(kCollected + day, 0).toLongLong();
        if (from > size)
            from = 0; // a new file under an old name
        if (from == size)
            continue;
        const QByteArray bytes = readFrom(path, from, size);
        if (!append(bytes)) {
            ok = false;
            break;
        }
        mark.insert(kCollected + day, from + bytes.size());
    }
    // Day files deleted by the logger's rotation leave no mark behind.
    for (auto it = mark.begin(); it != mark.end();) {
        if (it.key().startsWith(kCollected) && !days.contains(it.key().mid(kCollected.size())))
            it = mark.erase(it);
        else
            ++it;
    }
    // What was collected counts only once it is in the backup, on the disk,
    // and the mark says so.
    const bool written = ok && backup.flush();
    if (!written || ::fsync(backup.handle()) != 0) {
        qCWarning(lcUi) << "log collection: cannot write" << kBackup << ":"
                        << (written ? QString::fromLocal8Bit(std::strerror(errno))
                                    : backup.errorString());
        backup.close();
        return cutBack(before);
    }
    backup.close();
    qint64 dropped = 0;
    if (!bound(mark, &dropped))
        return cutBack(before);
    if (!writeMark(mark))
        return cutBack(qMax<qint64>(0, before - dropped));
    if (oldTaken)
        QFile::remove(QLatin1String(kOldLog));
    return true;
}

qint64 stageUnsent(const QString &dir)
{
    const qint64 end = QFileInfo(QLatin1String(kBackup)).size();
    qint64 from = readMark().value(kSent, 0).toLongLong();
    if (from > end)
        from = 0;
    QString why;
    if (!DurableFile::replace(QDir(dir).filePath(QLatin1String(kBackup)),
                              readFrom(QLatin1String(kBackup), from, end), DurableFile::Reader(),
                              &why)) {
        qCWarning(lcUi) << "log upload: cannot stage the log:" << why;
        return -1;
    }
    return end;
}

void acknowledge(qint64 upTo)
{
    QVariantMap mark = readMark();
    if (upTo <= mark.value(kSent, 0).toLongLong())
        return;
    mark.insert(kSent, upTo);
    writeMark(mark);
}

} // namespace LogCollector
