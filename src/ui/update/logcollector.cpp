#include "logcollector.h"

#include "logger.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>

namespace LogCollector {

namespace {
const char kBackup[] = "msgbakup.log";
const char kMark[] = "msgbakup.mark";
const char kOldLog[] = "debugmsg.log";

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

// Keeps the newest part; the acknowledged offset moves with what was dropped.
bool bound(QSettings &mark)
{
    QFile f {QLatin1String(kBackup)};
    const qint64 size = f.size();
    if (size <= kMaxBackup)
        return true;
    const qint64 dropped = size - kMaxBackup;
    const QByteArray kept = readFrom(QLatin1String(kBackup), dropped, size);
    QSaveFile out {QLatin1String(kBackup)};
    if (!out.open(QIODevice::WriteOnly) || out.write(kept) != kept.size() || !out.commit())
        return false;
    mark.setValue(QStringLiteral("sent"),
                  qMax<qint64>(0, mark.value(QStringLiteral("sent")).toLongLong() - dropped));
    return true;
}
} // namespace

bool collect()
{
    QSettings mark {QLatin1String(kMark), QSettings::IniFormat};
    QFile backup {QLatin1String(kBackup)};
    if (!backup.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const auto append = [&backup](const QByteArray &bytes) {
        return backup.write("\r\n") == 2 && backup.write(bytes) == bytes.size();
    };
    bool ok = true;
    // A log left by an older program is taken whole and removed.
    QFile old {QLatin1String(kOldLog)};
    if (old.exists() && old.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = old.readAll();
        old.close();
        if (append(bytes))
            QFile::remove(QLatin1String(kOldLog));
        else
            ok = false;
    }
    const QDir dir(logDir());
    const QStringList days = dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    mark.beginGroup(QStringLiteral("collected"));
    for (const QString &day : days) {
        const QString path = dir.filePath(day);
        const qint64 size = QFileInfo(path).size();
        qint64 from = mark.value(day, 0).toLongLong();
        if (from > size)
            from = 0; // a new file under an old name
        if (from == size)
            continue;
        const QByteArray bytes = readFrom(path, from, size);
        if (!append(bytes)) {
            ok = false;
            break;
        }
        mark.setValue(day, from + bytes.size());
    }
    // Day files deleted by the logger's rotation leave no mark behind.
    for (const QString &key : mark.childKeys()) {
        if (!days.contains(key))
            mark.remove(key);
    }
    mark.endGroup();
    backup.close();
    return bound(mark) && ok;
}

qint64 stageUnsent(const QString &dir)
{
    QSettings mark {QLatin1String(kMark), QSettings::IniFormat};
    const qint64 end = QFileInfo(QLatin1String(kBackup)).size();
    qint64 from = mark.value(QStringLiteral("sent"), 0).toLongLong();
    if (from > end)
        from = 0;
    const QByteArray bytes = readFrom(QLatin1String(kBackup), from, end);
    QFile out(QDir(dir).filePath(QLatin1String(kBackup)));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        return -1;
    return end;
}

void acknowledge(qint64 upTo)
{
    QSettings mark {QLatin1String(kMark), QSettings::IniFormat};
    if (upTo > mark.value(QStringLiteral("sent"), 0).toLongLong())
        mark.setValue(QStringLiteral("sent"), upTo);
}

} // namespace LogCollector
