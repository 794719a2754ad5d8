#include "settingsfile.h"

#include "durablefile.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QThread>
#include <QtDebug>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

// A change not flushed at once is written when the event loop of the file's
// thread delivers the update request posted for it, as QSettings would; the
// write takes our lock like every other access, and QSettings never writes
// the file itself.
class SettingsFlushFilter : public QObject
{
public:
    explicit SettingsFlushFilter(SettingsFile *file)
        : m_file(file)
    { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return QObject::eventFilter(watched, event);
        std::lock_guard<std::mutex> locker(m_file->mutex());
        if (watched == m_file->m_settings) {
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
    delete m_settings;
    delete m_filter;
}

void SettingsFile::dropSettings()
{
    if (!m_settings)
        return;
    if (m_settings->thread() == QThread::currentThread()) {
        delete m_settings;
        delete m_filter;
    } else {
        // Deleting an object of another thread while it may be handling an event is unsafe.
        m_settings->deleteLater();
        m_filter->deleteLater();
    }
    m_settings = nullptr;
    m_filter = nullptr;
}

void SettingsFile::reload()
{
    // What was changed and not yet written goes over the file found now.
    if (m_settings && pending())
        flush();
    dropSettings();
    clearLeftoverLocks(m_fileName);
    m_settings = new QSettings(m_fileName, QSettings::IniFormat);
    m_filter = new SettingsFlushFilter(this);
    m_settings->installEventFilter(m_filter);
    m_updatePosted = false;
    holdWhatIsRead();
}

void SettingsFile::holdWhatIsRead()
{
    m_onDisk = QFileInfo::exists(m_fileName);
    m_held.clear();
    m_changed.clear();
    m_removed.clear();
    for (const QString &key : m_settings->allKeys())
        m_held.insert(key, m_settings->value(key));
}

void SettingsFile::hold(const QVariantMap &keys)
{
    m_onDisk = true;
    m_held = keys;
    m_changed.clear();
    m_removed.clear();
    // The file's own view follows, under the name the file has now (a test
    // or a restore may have moved the working directory since it was made).
    const QString path = QFileInfo(m_fileName).absoluteFilePath();
    if (m_settings->fileName() == path) {
        m_settings->sync();
        return;
    }
    // Never deleted here: this may run inside its own update request.
    m_settings->deleteLater();
    m_filter->deleteLater();
    m_settings = new QSettings(m_fileName, QSettings::IniFormat);
    m_filter = new SettingsFlushFilter(this);
    m_settings->installEventFilter(m_filter);
    m_updatePosted = false;
}

QVariant SettingsFile::value(const QString &key, const QVariant &defaultValue) const
{
    return m_held.value(key, defaultValue);
}

void SettingsFile::changed()
{
    if (m_updatePosted || !m_settings)
        return;
    m_updatePosted = true;
    QCoreApplication::postEvent(m_settings, new QEvent(QEvent::UpdateRequest));
}

void SettingsFile::setValue(const QString &key, const QVariant &value)
{
    m_held.insert(key, value);
    m_changed.insert(key);
    m_removed.remove(key);
    changed();
}

void SettingsFile::remove(const QString &key)
{
    // As QSettings does: a group goes with every key under it.
    const QString group = key + QLatin1Char('/');
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (it.key() == key || it.key().startsWith(group)) {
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
    return m_held.contains(key);
}

bool SettingsFile::flush()
{
    const bool missing = !QFileInfo::exists(m_fileName);
    QVariantMap keys;
    // A file removed under us would come back holding only the latest
    // changes, and its copy after it: it is written again whole.
    if (m_onDisk && missing) {
        qWarning() << "settings:" << m_fileName << "went missing: written again whole";
        keys = m_held;
    } else if (!missing && !DurableFile::readIni(m_fileName, &keys)) {
        qWarning() << "settings:" << m_fileName << "does not parse: written from what is held";
        keys = m_held;
    } else {
        // What others wrote into the file since, with our changes over it.
        for (const QString &key : qAsConst(m_removed))
            keys.remove(key);
        for (const QString &key : qAsConst(m_changed))
            keys.insert(key, m_held.value(key));
    }
    if (!pending() && !(m_onDisk && missing)) {
        if (!missing) // what others wrote
            hold(keys);
        return true;
    }
    if (!DurableFile::replaceIni(m_fileName, keys, &m_lastError)) {
        qWarning() << "settings: cannot write" << m_fileName << ":" << m_lastError
                   << "; the file stays as it was";
        return false;
    }
    hold(keys); // as they read back from the file
    keepCopy();
    return true;
}

// The copy is what a damaged file is restored from at the next start: only
// the file just written, which read back whole, is copied.
void SettingsFile::keepCopy()
{
    if (m_copy.isEmpty())
        return;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    QFile old(m_copy);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return;
    QString why;
    if (!DurableFile::replace(m_copy, bytes, DurableFile::Reader(), &why))
        qWarning() << "settings: cannot keep a copy of" << m_fileName << "in" << m_copy << ":"
                   << why;
}
