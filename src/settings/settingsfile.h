#ifndef SETTINGSFILE_H
#define SETTINGSFILE_H

#include <QString>
#include <QVariant>
#include <mutex>

class QObject;
class QSettings;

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
    bool contains(const QString &key) const;
    bool flush();
    // After each successful write the whole file is copied to `file`.
    void setCopy(const QString &file) { m_copy = file; }
    QSettings *settings() const { return m_settings; }

private:
    friend class SettingsFlushFilter;
    void dropSettings();

    void keepCopy();

    QString m_fileName;
    QString m_copy;
    QSettings *m_settings = nullptr;
    QObject *m_filter = nullptr;
    std::mutex m_mutex;
};

#endif // SETTINGSFILE_H
