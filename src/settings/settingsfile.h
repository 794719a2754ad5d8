#ifndef SETTINGSFILE_H
#define SETTINGSFILE_H

#include <QString>
#include <QVariant>
#include <QSet>
#include <QVariantMap>
#include <mutex>

class QByteArray;
class QObject;
class QSettings;

// Writes `file` whole and puts it on disk before returning: the data is
// synced before the rename, the folder after it, so a later step can never
// reach the disk ahead of this one.
// False with why set (when given) when it could not be written whole.
bool writeFileDurably(const QString &file, const QByteArray &bytes, QString *why = nullptr);

// One INI file behind a lock, shared by every thread. Changes are held here
// and written whole through the durable write, which puts the file in place
// only once it reads back as every key: a power cut or a full disk leaves the
// old file and its copy. A change not flushed at once is written when the
// event loop of the file's thread runs, under the same lock.
class SettingsFile
{
public:
    explicit SettingsFile(const QString &fileName);
    ~SettingsFile();

    std::mutex &mutex() { return m_mutex; }

    // The calls below expect the caller to hold mutex().
    void reload();
    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    bool contains(const QString &key) const;
    // Writes what changed since the last write over what the file holds now;
    // written whole again when the file went missing behind the program's
    // back. False, with the file, its copy and the changes as they were,
    // when the file could not be written whole.
    bool flush();
    // Why the last flush() failed.
    QString lastError() const { return m_lastError; }
    // Every key as the program holds it: as read at the last reload or
    // written by the last flush, changed by setValue() and remove() since.
    QVariantMap held() const { return m_held; }
    // After each successful write the whole file is copied to `file`.
    void setCopy(const QString &file) { m_copy = file; }
    // The file as last read or written, without the changes not yet written.
    QSettings *settings() const { return m_settings; }

private:
    friend class SettingsFlushFilter;
    void dropSettings();

    void keepCopy();
    void holdWhatIsRead();
    void hold(const QVariantMap &keys);
    void changed();

    bool pending() const { return !m_changed.isEmpty() || !m_removed.isEmpty(); }

    QString m_fileName;
    QString m_copy;
    QString m_lastError;
    QSettings *m_settings = nullptr;
    QObject *m_filter = nullptr;
    QVariantMap m_held;
    QSet<QString> m_changed; // set since the last write
    QSet<QString> m_removed; // removed since the last write
    bool m_updatePosted = false;
    bool m_onDisk = false; // the file was there when m_held was read or written
    std::mutex m_mutex;
};

#endif // SETTINGSFILE_H
