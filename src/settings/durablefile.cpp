#include "durablefile.h"

#include "initext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <QtDebug>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace DurableFile {

namespace {
bool refuse(QString *why, const QString &text)
{
    if (why)
        *why = text;
    return false;
}

// A full disk is told as such: a service engineer frees space, not a file.
QString errorText(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return QStringLiteral("no space left on the disk");
    return QString::fromLocal8Bit(std::strerror(error));
}

qint64 mtimeMs(const struct stat &st)
{
    return qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

// Readers that go by size and modification time (QSettings among them) take
// a file replaced at the same size within one clock tick for unchanged: the
// new file is made at least a millisecond younger than the one it replaces,
// and than every file put in place before under the same name.
void newerThan(int fd, qint64 floorMs, const QString &target)
{
    static QMutex mutex;
    static QHash<QString, qint64> made;
    QMutexLocker lock(&mutex);
    qint64 &last = made[QFileInfo(target).absoluteFilePath()];
    floorMs = qMax(floorMs, last);
    struct stat now;
    if (::fstat(fd, &now) != 0)
        return;
    last = mtimeMs(now);
    if (last > floorMs)
        return;
    const qint64 ms = floorMs + 1;
    last = ms;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = time_t(ms / 1000);
    times[1].tv_nsec = long(ms % 1000) * 1000000;
    ::futimens(fd, times);
}

// Each write its own temporary, under a name the start's sweep knows: two
// writers of a file never write into one another's.
QString temporaryFor(const QString &path)
{
    static std::atomic<quint64> serial {0};
    const QFileInfo target(path);
    return target.absolutePath() + QStringLiteral("/.") + target.fileName()
            + QStringLiteral(".received.%1-%2").arg(::getpid()).arg(++serial);
}

// The name of the file a temporary was written for, by this version
// (".<name>.received.<pid>-<n>") or an earlier one (".<name>.received",
// ".<name>.keys" with QSettings' lock, its marker and its own temporary
// beside it, and the settings files' own "<name>.received" of a received
// file merged there); empty for any other name.
QString leftoverTarget(const QString &fileName)
{
    static const QRegularExpression pattern(
            QStringLiteral("^\\.(.+)\\.(?:received(?:\\.[0-9]+-[0-9]+)?"
                           "|keys(?:\\.lock|\\.lock\\.rmlock|\\.[A-Za-z0-9]{6})?)\\z"
                           "|^((?:Cfg)?Setting\\.ini)\\.received\\z"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return QString();
    return match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
}

// The folder a lock is taken on: one name for it however it is reached.
QString lockFolder(const QString &path)
{
    const QFileInfo file(path);
    const QString canonical = QFileInfo(file.absolutePath()).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(file.absolutePath()) : canonical;
}

// Long beside any write of a settings file, short enough that a writer
// whose peer hangs says so.
constexpr std::chrono::milliseconds kLockWait(10000);
std::atomic<qint64> lockWaitMs {kLockWait.count()};
std::mutex gaveUpMutex;
std::function<void(const QString &folder)> gaveUpHook;

void gaveUp(const QString &folder)
{
    std::function<void(const QString &)> hook;
    {
        std::lock_guard<std::mutex> guard(gaveUpMutex);
        hook = gaveUpHook;
    }
    if (hook)
        hook(folder);
}

struct FolderLock
{
    std::condition_variable turn;
    std::deque<quint64> waiting; // in the order they came: none waits for ever
    std::thread::id owner;
    int depth = 0;
    int fd = -1;
};

std::mutex locksMutex;
std::map<QString, FolderLock> &folderLocks()
{
    static std::map<QString, FolderLock> locks;
    return locks;
}

bool removeCut(const QString &temporary)
{
    if (!QFile::remove(temporary))
        return false;
    qInfo() << "removed the temporary of a write cut short:" << temporary;
    return true;
}

// Writes every byte to a new file, synced and closed; 0 or the errno.
int writeNew(const QString &temporary, const QByteArray &bytes, const QString &target,
             mode_t newMode = 0644)
{
    const QByteArray name = QFile::encodeName(temporary);
    struct stat old;
    const bool hadOld = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    // A secret stays closed to others through its replacement.
    const mode_t mode = hadOld ? (old.st_mode & 0777) : newMode;
    // Made anew: a link left under the temporary's name is not followed.
    ::unlink(name.constData());
    const int fd
            = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        return errno;
    int error = 0;
    if (hadOld && ::fchmod(fd, mode) != 0)
        error = errno;
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (!error && left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        data += n;
        left -= n;
    }
    if (!error)
        newerThan(fd, hadOld ? mtimeMs(old) : 0, target);
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error && errno != EINTR)
        error = errno;
    if (error)
        ::unlink(name.constData());
    return error;
}

QString readsAsWritten(const QString &temporary, const QByteArray &bytes)
{
    QFile in(temporary);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read back");
    return in.readAll() == bytes ? QString() : QStringLiteral("does not read back as written");
}

// The keys as QSettings reads the file: the launcher's, the older versions'
// and the peers' reader is the judge of what we write.
QString sameKeys(const QString &file, const QVariantMap &keys)
{
    const QSettings ini(file, QSettings::IniFormat);
    const QStringList read = ini.allKeys();
    if (ini.status() != QSettings::NoError)
        return QStringLiteral("does not parse");
    if (read.size() != keys.size())
        return QStringLiteral("reads back %1 keys of %2").arg(read.size()).arg(keys.size());
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        if (!read.contains(it.key())
            || IniText::valueText(ini.value(it.key())) != IniText::valueText(it.value()))
            return QStringLiteral("reads back without %1 as written").arg(it.key());
    }
    return QString();
}
} // namespace

bool syncFolder(const QString &folder)
{
    const int fd
            = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error; // why it failed, for the caller to say
    return ok;
}

bool replace(const QString &path, const QByteArray &bytes, const Reader &reader, QString *why,
             mode_t newMode, bool *placed)
{
    if (placed)
        *placed = false;
    const Lock lock(path);
    if (!lock.held())
        return refuse(why, QStringLiteral("cannot be written: ") + lock.why());
    // Under the folder's lock no other write is under way: a temporary of
    // this file is a dead writer's, and the start sweeps only some folders.
    for (const QString &left : leftovers(path))
        removeCut(left);
    const QString temporary = temporaryFor(path);
    if (const int error = writeNew(temporary, bytes, path, newMode))
        return refuse(why, QStringLiteral("cannot be written: ") + errorText(error));
    const QString fault = reader ? reader(temporary) : readsAsWritten(temporary, bytes);
    if (!fault.isEmpty()) {
        QFile::remove(temporary);
        return refuse(why, fault);
    }
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData())
        != 0) {
        const int error = errno;
        QFile::remove(temporary);
        return refuse(why, QStringLiteral("cannot be put in place: ") + errorText(error));
    }
    // Until the rename is on the disk a power cut may undo it: a save not
    // known to be kept is not told as saved.
    if (!syncFolder(QFileInfo(path).absolutePath())) {
        const QString error = errorText(errno);
        if (placed)
            *placed = true;
        return refuse(why,
                      QStringLiteral("put in place but not known to be on the disk: ") + error);
    }
    return true;
}

void sayRefused(const char *owner, const QString &path, const QString &why, bool placed,
                const QLoggingCategory &(*category)())
{
    QDebug said = QMessageLogger(QT_MESSAGELOG_FILE, QT_MESSAGELOG_LINE, QT_MESSAGELOG_FUNC)
                          .warning(category ? category() : *QLoggingCategory::defaultCategory());
    said.nospace() << owner << ':';
    said.space();
    if (placed)
        said << path << "written but" << why
             << "; the program holds the new file, a power cut may undo it";
    else
        said << "cannot write" << path << ":" << why << "; the file stays as it was";
}

Reader judgingBytes(const std::function<QString(const QByteArray &bytes)> &judge)
{
    return [judge](const QString &temporary) {
        QFile in(temporary);
        if (!in.open(QIODevice::ReadOnly))
            return QStringLiteral("cannot be read back");
        return judge(in.readAll());
    };
}

bool readIni(const QString &path, QVariantMap *keys)
{
    keys->clear();
    QFile in(path);
    if (!in.exists())
        return true; // read as empty, as QSettings does
    if (!in.open(QIODevice::ReadOnly))
        return false;
    return IniText::parse(in.readAll(), keys);
}

bool parseIniNormalised(const QByteArray &text, QVariantMap *keys, IniRenames *renames,
                        const std::function<bool(const QString &key)> &refused)
{
    QVariantMap listed;
    const bool whole = IniText::parse(text, &listed);
    keys->clear();
    QVariantMap renamed;
    QStringList renamedFrom, dropped;
    for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
        const QString key = IniText::normalisedKey(it.key());
        if (key == it.key()) {
            keys->insert(key, it.value());
        } else if (key.isEmpty() || it.key().endsWith(QLatin1Char('/'))
                   || (refused && refused(key))) { // a group's name, no key's
            dropped << it.key();
        } else {
            renamed.insert(key, it.value());
            renamedFrom << it.key();
        }
    }
    // A key under its own name is the one the program wrote.
    for (int i = 0; i < renamedFrom.size(); ++i) {
        const QString key = IniText::normalisedKey(renamedFrom.at(i));
        if (keys->contains(key)) {
            dropped << renamedFrom.takeAt(i--);
        } else if (renamed.contains(key)) {
            keys->insert(key, renamed.take(key));
        }
    }
    if (renames) {
        renames->renamed = renamedFrom;
        renames->dropped = dropped;
    }
    return whole;
}

namespace {
QVariantMap normalisedKeys(const QVariantMap &keys)
{
    QVariantMap written;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        const QString key = IniText::normalisedKey(it.key());
        if (!key.isEmpty() && (key == it.key() || !written.contains(key)))
            written.insert(key, it.value());
    }
    return written;
}
} // namespace

QByteArray iniBytes(const QVariantMap &keys)
{
    return IniText::write(normalisedKeys(keys));
}

bool replaceIni(const QString &path, const QVariantMap &keys, QString *why, mode_t newMode,
                bool *placed)
{
    const QVariantMap written = normalisedKeys(keys);
    return replace(
            path, IniText::write(written),
            [&written](const QString &temporary) { return sameKeys(temporary, written); }, why,
            newMode, placed);
}

Lock::Lock(const QString &path)
    : m_folder(lockFolder(path))
{
    std::unique_lock<std::mutex> guard(locksMutex);
    FolderLock &lock = folderLocks()[m_folder];
    if (lock.depth > 0 && lock.owner == std::this_thread::get_id()) {
        ++lock.depth;
        m_held = true;
        return;
    }
    static quint64 tickets = 0;
    const quint64 ticket = ++tickets;
    lock.waiting.push_back(ticket);
    const auto deadline
            = std::chrono::steady_clock::now() + std::chrono::milliseconds(lockWaitMs.load());
    const auto myTurn
            = [&lock, ticket] { return lock.depth == 0 && lock.waiting.front() == ticket; };
    if (!lock.turn.wait_until(guard, deadline, myTurn)) {
        lock.waiting.erase(std::find(lock.waiting.begin(), lock.waiting.end(), ticket));
        lock.turn.notify_all();
        m_why = QStringLiteral("another writer of the program holds the folder");
        guard.unlock();
        gaveUp(m_folder);
        return;
    }
    lock.waiting.pop_front();
    lock.owner = std::this_thread::get_id();
    lock.depth = 1;
    guard.unlock();
    // Against the other program: a folder that cannot be opened holds no
    // file to write either, and the write says why.
    // A file system without advisory locks leaves the threads' turn alone.
    int fd = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(fd);
            fd = -1;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            guard.lock();
            lock.depth = 0;
            lock.owner = std::thread::id();
            lock.turn.notify_all();
            m_why = QStringLiteral("another program holds the folder");
            guard.unlock();
            gaveUp(m_folder);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    guard.lock();
    lock.fd = fd;
    m_held = true;
}

Lock::~Lock()
{
    if (!m_held)
        return;
    std::lock_guard<std::mutex> guard(locksMutex);
    FolderLock &lock = folderLocks()[m_folder];
    if (--lock.depth > 0)
        return;
    if (lock.fd >= 0)
        ::close(lock.fd); // the advisory lock goes with it
    lock.fd = -1;
    lock.owner = std::thread::id();
    lock.turn.notify_all();
}

void setLockWait(std::chrono::milliseconds wait,
                 std::function<void(const QString &folder)> onGaveUp)
{
    lockWaitMs = wait.count() > 0 ? wait.count() : kLockWait.count();
    std::lock_guard<std::mutex> guard(gaveUpMutex);
    gaveUpHook = std::move(onGaveUp);
}

QStringList leftovers(const QString &path)
{
    const QFileInfo target(path);
    QStringList found;
    const QDir folder(target.absolutePath());
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (leftoverTarget(name) == target.fileName())
            found << folder.filePath(name);
    }
    return found;
}

bool isLeftover(const QString &fileName)
{
    return !leftoverTarget(fileName).isEmpty();
}

QStringList sweep(const QString &folder)
{
    QStringList removed;
    const QDir dir(folder);
    // Any file of the folder names the folder's lock; the folder's own path
    // would name its parent's.
    const Lock lock(dir.filePath(QStringLiteral("any")));
    if (!lock.held()) {
        qWarning() << "cut writes in" << folder << "not removed:" << lock.why();
        return removed;
    }
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (isLeftover(entry.fileName()) && removeCut(entry.absoluteFilePath()))
            removed << entry.absoluteFilePath();
    }
    return removed;
}

} // namespace DurableFile
