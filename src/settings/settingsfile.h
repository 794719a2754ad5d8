#ifndef SETTINGSFILE_H
#define SETTINGSFILE_H

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <mutex>

class QByteArray;
class QObject;
class QSettings;

// Writes `file` whole and puts it on disk before returning: the data is
// synced before the rename, the folder after it, so a later step can never
// reach the disk ahead of this one.
bool writeFileDurably(const QString &file, const QByteArray &bytes);

// One INI file behind a lock, shared by every thread. QSettings writes it
// through a temporary file and a rename, so a power cut never leaves it
// half-written; its deferred write is taken under the same lock.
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
    // Written whole again when the file went missing behind the program's back.
    bool flush();
    // Every key as the program holds it: as read at the last reload or
    // written by the last flush, changed by setValue() and remove() since.
    QVariantMap held() const { return m_held; }
    // After each successful write the whole file is copied to `file`.
    void setCopy(const QString &file) { m_copy = file; }
    QSettings *settings() const { return m_settings; }

private:
    friend class SettingsFlushFilter;
    void dropSettings();

    void keepCopy();
    void holdWhatIsRead();

    QString m_fileName;
    QString m_copy;
    QSettings *m_settings = nullptr;
    QObject *m_filter = nullptr;
    QVariantMap m_held;
    bool m_onDisk = false; // the file was there when m_held was read or written
    std::mutex m_mutex;
};

#endif // SETTINGSFILE_H
