#include "settingsfile.h"

#include "damagedfile.h"
#include "durablefile.h"
#include "initext.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <QtDebug>
#include <mutex>

// A change not flushed at once is written when the event loop of the file's
// thread delivers the update request posted for it; the write takes our lock
// like every other access.
class SettingsFlusher : public QObject
{
public:
    explicit SettingsFlusher(SettingsFile *file)
        : m_file(file)
    { }

    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return QObject::event(event);
        std::lock_guard<std::mutex> locker(m_file->mutex());
        if (m_file->m_flusher == this) {
            m_file->m_updatePosted = false;
            if (m_file->pending()) // not written since by a flush of its own
                m_file->flush();
        }
        return true;
    }

private:
    SettingsFile *m_file;
};

namespace {

// A writer killed while saving (a power cut) leaves its lock file behind,
// empty or with its removal marker. Qt then waits 30 s for it to turn stale
// at the next write, which would hold up the next boot. Cleared once per file
// and process, before this process takes the lock itself.
void clearLeftoverLocks(const QString &fileName)
{
    static std::mutex mutex;
    static QSet<QString> cleared;
    const QString path = QFileInfo(fileName).absoluteFilePath();
    std::lock_guard<std::mutex> lock(mutex);
    if (cleared.contains(path))
        return;
    cleared.insert(path);
    const QString lockFile = path + QStringLiteral(".lock");
    const QString marker = lockFile + QStringLiteral(".rmlock");
    if (QFile::exists(marker)) {
        qWarning() << "settings: removing a leftover lock marker" << marker;
        QFile::remove(marker);
    }
    const QFileInfo info(lockFile);
    if (info.exists() && info.size() == 0) {
        qWarning() << "settings: removing an empty leftover lock" << lockFile;
        QFile::remove(lockFile);
    }
}

} // namespace

bool writeFileDurably(const QString &file, const QByteArray &bytes, QString *why)
{
    return DurableFile::replace(file, bytes, DurableFile::Reader(), why);
}

SettingsFile::SettingsFile(const QString &fileName)
    : m_fileName(fileName)
{ }

SettingsFile::~SettingsFile()
{
    dropFlusher();
}

void SettingsFile::dropFlusher()
{
    if (!m_flusher)
        return;
    if (m_flusher->thread() == QThread::currentThread())
        delete m_flusher;
    else // it may be handling an event in its own thread
        m_flusher->deleteLater();
    m_flusher = nullptr;
}

// False when the file is not there or cannot be read.
bool SettingsFile::readBytes(QByteArray *bytes) const
{
    QFile in(m_fileName);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    *bytes = in.readAll();
    return true;
}

// The file's keys under the names the program reads and writes them by: a
// file it can read is always one it can write back.
bool SettingsFile::parse(const QByteArray &bytes, QVariantMap *keys, bool log)
{
    DurableFile::IniRenames renames;
    const bool whole = DurableFile::parseIniNormalised(bytes, keys, &renames, m_renameRefused);
    if (log && !renames.renamed.isEmpty())
        qWarning() << "settings:" << m_fileName
                   << "keys read under the names they are written by:" << renames.renamed;
    if (log && !renames.dropped.isEmpty())
        qWarning() << "settings:" << m_fileName << "keys left out, named as no key or beside their"
                   << "own name:" << renames.dropped;
    return whole;
}

QString SettingsFile::judge(const QVariantMap &read, bool whole, const QVariantMap &held) const
{
    if (m_judge)
        return m_judge(read, whole, held);
    return whole ? QString() : QStringLiteral("does not parse");
}

bool SettingsFile::sameValue(const QString &key, const QVariant &a, const QVariant &b) const
{
    if (a.isValid() != b.isValid())
        return false;
    if (m_same)
        return m_same(key, a, b);
    return IniText::valueText(a) == IniText::valueText(b);
}

void SettingsFile::reload()
{
    // What was changed and not yet written goes over the file found now.
    if (pending())
        flush();
    if (!m_flusher || m_flusher->thread() != QThread::currentThread()) {
        dropFlusher();
        m_flusher = new SettingsFlusher(this);
        m_updatePosted = false;
    }
    clearLeftoverLocks(m_fileName);
    QByteArray bytes;
    m_seen = readBytes(&bytes);
    m_seenBytes = bytes;
    m_held.clear();
    // Taken whatever it holds, judged as at the start, which says what it found.
    m_readWhole = !m_seen || parse(bytes, &m_held, true);
    m_fileDamaged = m_seen && !judge(m_held, m_readWhole, QVariantMap()).isEmpty();
    m_mendDue = false;
    m_base = m_held;
    m_changed.clear();
    m_removed.clear();
}

namespace {
// Keys are held under the name QSettings reads them by.
QString heldName(const QString &key)
{
    if (key.startsWith(QLatin1Char('/')) || key.endsWith(QLatin1Char('/'))
        || key.contains(QLatin1String("//")))
        return IniText::normalisedKey(key);
    return key;
}
} // namespace

QVariant SettingsFile::value(const QString &key, const QVariant &defaultValue) const
{
    return m_held.value(heldName(key), defaultValue);
}

void SettingsFile::changed()
{
    if (m_updatePosted || !m_flusher)
        return;
    m_updatePosted = true;
    QCoreApplication::postEvent(m_flusher, new QEvent(QEvent::UpdateRequest));
}

void SettingsFile::setValue(const QString &key, const QVariant &value)
{
    const QString name = heldName(key);
    if (name.isEmpty())
        return;
    m_held.insert(name, value);
    m_changed.insert(name);
    m_removed.remove(name);
    changed();
}

void SettingsFile::remove(const QString &key)
{
    // As QSettings does: a group goes with every key under it.
    const QString name = heldName(key);
    const QString group = name + QLatin1Char('/');
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (it.key() == name || it.key().startsWith(group)) {
            m_changed.remove(it.key());
            m_removed.insert(it.key());
            it = m_held.erase(it);
        } else {
            ++it;
        }
    }
    changed();
}

bool SettingsFile::contains(const QString &key) const
{
    return m_held.contains(heldName(key));
}

void SettingsFile::refresh()
{
    if (!reread())
        return;
    // Mended in the hold of the folder's lock it is judged in: the file is
    // read again under it, and only one still refused is written over.
    const DurableFile::Lock lock(m_fileName);
    if (!lock.held()) {
        qWarning() << "settings: cannot mend" << m_fileName << ":" << lock.why()
                   << "; the next save writes it";
        return;
    }
    reread();
    if (m_mendDue)
        flushLocked({});
}

// Reads only. True when it refused a file that changed and a mend is due.
bool SettingsFile::reread()
{
    QByteArray bytes;
    if (!readBytes(&bytes))
        return false; // a missing file is written again whole by the next flush
    if (m_seen && bytes == m_seenBytes)
        return false;
    m_seen = true;
    m_seenBytes = bytes;
    QVariantMap theirs;
    const bool whole = parse(bytes, &theirs, true);
    // Judged against the keys the program took from the file or wrote there:
    // one it holds that the file lost was cut, not removed by a writer.
    QVariantMap known = m_base;
    for (const QString &key : qAsConst(m_removed))
        known.remove(key);
    const QString why = judge(theirs, whole, known);
    if (!why.isEmpty()) {
        // What the program holds is written over it, unless it is itself what
        // a damaged file held at the start, which is left for its owner.
        m_mendDue = m_mendDue || !m_fileDamaged;
        m_fileDamaged = true;
        const char *held = m_mendDue ? "is written over it" : "stays";
        qWarning().noquote() << "settings:" << m_fileName << "as another writer left it" << why
                             << ": not taken, what the program holds" << held;
        return m_mendDue;
    }
    m_fileDamaged = false;
    m_mendDue = false;
    m_base = theirs;
    for (const QString &key : qAsConst(m_removed))
        theirs.remove(key);
    for (const QString &key : qAsConst(m_changed))
        theirs.insert(key, m_held.value(key));
    m_held = theirs;
    return false;
}

bool SettingsFile::change(const QVariantMap &keys, const QStringList &removed,
                          const std::function<void(const char *step)> &step)
{
    const DurableFile::Lock lock(m_fileName);
    if (!lock.held()) {
        m_lastError = QStringLiteral("cannot be written: ") + lock.why();
        m_lastPlaced = false;
        qWarning() << "settings: cannot write" << m_fileName << ":" << m_lastError
                   << "; the file stays as it was";
        return false;
    }
    reread(); // a file refused now is written below with the change
    // Only the keys the caller names go over what another writer left.
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        const QString name = heldName(it.key());
        if (!sameValue(name, m_held.value(name), it.value()))
            setValue(name, it.value());
    }
    for (const QString &key : removed) {
        if (contains(key))
            remove(key);
    }
    return flushLocked(step);
}

bool SettingsFile::flush()
{
    return change(QVariantMap());
}

// Called under the folder's lock, after refresh().
bool SettingsFile::flushLocked(const std::function<void(const char *)> &step)
{
    const bool missing = m_seen && !QFile::exists(m_fileName);
    if (missing) // else it would come back holding only the latest changes, and its copy after it
        qWarning() << "settings:" << m_fileName << "went missing: written again whole";
    if (!pending() && !missing && !m_mendDue)
        return true;
    if (write(m_held, step))
        return true;
    if (m_lastPlaced)
        return false;
    // Nothing of the refused change stays pending: the map is what the file
    // holds when it may be taken, else what was last taken of it, and the
    // next save writes only its own keys over it.
    m_changed.clear();
    m_removed.clear();
    m_held = m_base;
    reread(); // a file that changed meanwhile; one already judged is not judged again
    return false;
}

// Called under the file's lock: nobody writes it between the write and what
// is noted of it.
bool SettingsFile::write(const QVariantMap &keys, const std::function<void(const char *)> &step)
{
    m_lastPlaced = false;
    // A mend writes over a file the next start would take as it stands when
    // no whole copy is there to turn to: the copy goes first, so that a cut
    // anywhere after its own write leaves the start one to restore from.
    if (!m_copy.isEmpty() && (m_fileDamaged || (m_seen && !QFile::exists(m_fileName)))
        && !copyServes(keys))
        writeCopyFirst(keys);
    // A refused file stays until the write that replaces it, and only once
    // its bytes are kept beside it.
    if (m_fileDamaged && QFile::exists(m_fileName) && !DamagedFile::keepAside(m_fileName)) {
        m_lastError = QStringLiteral("its damaged file cannot be kept aside");
        qWarning() << "settings: cannot write" << m_fileName << ":" << m_lastError
                   << "; the file stays as it was";
        return false;
    }
    bool placed = false;
    if (!DurableFile::replaceIni(m_fileName, keys, &m_lastError, 0644, &placed)) {
        DurableFile::sayRefused("settings", m_fileName, m_lastError, placed);
        if (!placed)
            return false;
        m_lastPlaced = true; // in place, and what the program holds
    }
    noteWritten(keys);
    if (step)
        step("placed");
    if (keepCopy() && step)
        step("copy");
    return !m_lastPlaced;
}

void SettingsFile::noteWritten(const QVariantMap &keys)
{
    QByteArray bytes;
    m_seen = readBytes(&bytes);
    m_seenBytes = bytes;
    m_fileDamaged = false;
    m_mendDue = false;
    m_readWhole = true; // it read back as every key before it was put in place
    m_held = keys;
    m_base = keys;
    m_changed.clear();
    m_removed.clear();
}

// Whether the copy already holds what the mend writes. Counting its keys is
// not enough: a copy cut inside its last value holds every key, and the
// start would restore the cut value.
bool SettingsFile::copyServes(const QVariantMap &keys) const
{
    QFile file(m_copy);
    return file.open(QIODevice::ReadOnly) && file.readAll() == DurableFile::iniBytes(keys);
}

void SettingsFile::writeCopyFirst(const QVariantMap &keys)
{
    QString why;
    if (DurableFile::replaceIni(m_copy, keys, &why))
        qWarning() << "settings: no whole copy of" << m_fileName << "to mend it from:" << m_copy
                   << "written first";
    else // the file is still written: a whole file serves the start too
        qWarning() << "settings: cannot write" << m_copy << "before mending" << m_fileName << ":"
                   << why;
}

// The copy is what a damaged file is restored from at the next start: only
// the file just written, which read back whole, is copied.
bool SettingsFile::keepCopy()
{
    if (m_copy.isEmpty())
        return false;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QFile old(m_copy);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return true;
    QString why;
    if (DurableFile::replace(m_copy, bytes, DurableFile::Reader(), &why))
        return true;
    qWarning() << "settings: cannot keep a copy of" << m_fileName << "in" << m_copy << ":" << why;
    return false;
}
