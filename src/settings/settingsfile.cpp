#include "settingsfile.h"

#include "durablefile.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QSettings>
#include <QThread>
#include <QtDebug>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

// QSettings posts itself an update request after a change and writes the file
// when its thread's event loop delivers it. That write must take our lock like
// every other access, or it races with callers on other threads.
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
        if (watched == m_file->m_settings)
            m_file->flush();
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

bool writeFileDurably(const QString &file, const QByteArray &bytes)
{
    return DurableFile::replace(file, bytes);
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
    dropSettings();
    clearLeftoverLocks(m_fileName);
    m_settings = new QSettings(m_fileName, QSettings::IniFormat);
    m_settings->setAtomicSyncRequired(true);
    m_filter = new SettingsFlushFilter(this);
    m_settings->installEventFilter(m_filter);
    holdWhatIsRead();
}

void SettingsFile::holdWhatIsRead()
{
    m_onDisk = QFileInfo::exists(m_fileName);
    m_held.clear();
    for (const QString &key : m_settings->allKeys())
        m_held.insert(key, m_settings->value(key));
}

QVariant SettingsFile::value(const QString &key, const QVariant &defaultValue) const
{
    return m_settings->value(key, defaultValue);
}

void SettingsFile::setValue(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
    m_held.insert(key, value);
}

void SettingsFile::remove(const QString &key)
{
    m_settings->remove(key);
    m_held.remove(key);
}

bool SettingsFile::contains(const QString &key) const
{
    return m_settings->contains(key);
}

bool SettingsFile::flush()
{
    // QSettings reads a changed file before it writes: a file removed under
    // it would come back holding only the latest changes, and its copy after it.
    if (m_onDisk && !QFileInfo::exists(m_fileName)) {
        qWarning() << "settings:" << m_fileName << "went missing: written again whole";
        for (auto it = m_held.cbegin(); it != m_held.cend(); ++it)
            m_settings->setValue(it.key(), it.value());
    }
    m_settings->sync();
    if (m_settings->status() == QSettings::NoError) {
        holdWhatIsRead(); // the file as written, with what others wrote into it
        keepCopy();
        return true;
    }
    qWarning() << "settings: cannot write" << m_settings->fileName() << m_settings->status();
    return false;
}

// The copy is what a damaged file is restored from at the next start: only a
// file that was just written whole is copied, through a rename.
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
    QSaveFile copy(m_copy);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit())
        qWarning() << "settings: cannot keep a copy of" << m_fileName << "in" << m_copy;
}
