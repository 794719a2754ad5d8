#ifndef SETTINGSFILE_H
#define SETTINGSFILE_H

#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <mutex>

class QByteArray;
class QObject;

// Writes `file` whole and puts it on disk before returning: the data is
// synced before the rename, the folder after it, so a later step can never
// reach the disk ahead of this one.
// False with why set (when given) when it could not be written whole.
bool writeFileDurably(const QString &file, const QByteArray &bytes, QString *why = nullptr);

// One INI file behind a lock, shared by every thread: its keys read once
// into a map under their normalised names, every read and change of the
// program made in that map, and the file written whole from it through the
// durable write, which puts it in place only once it reads back as every
// key: a power cut or a full disk leaves the old file and its copy. A change
// not flushed at once is written when the event loop of the file's thread
// runs, under the same lock.
class SettingsFile
{
public:
    explicit SettingsFile(const QString &fileName);
    ~SettingsFile();

    std::mutex &mutex() { return m_mutex; }

    // The calls below expect the caller to hold mutex().
    void reload();
    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;
    // A change written later: by the next flush() or change(), or when the
    // event loop of the file's thread runs.
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    bool contains(const QString &key) const;
    // Takes in what another writer put in the file since it was read (the
    // launcher, a restore, a second program), the changes not yet written
    // over it. The caller holds the folder's lock (DurableFile::Lock) when
    // what it does next depends on the file staying so.
    void refresh();
    // One change of the file, in one hold of the folder's lock: what another
    // writer left is read, only the keys whose values differ from it are
    // set (and `removed` removed), and the file is written once, or not at
    // all when nothing differs. `step` is told "placed" once the file is in
    // place, "copy" after its copy. False when it could not be written: the
    // map then holds what the file holds, with nothing of the change pending.
    bool change(const QVariantMap &keys, const QStringList &removed = QStringList(),
                const std::function<void(const char *step)> &step = {});
    // Writes what is pending over what the file holds; a file that went
    // missing behind the program's back is written again whole. Refused as
    // change() is.
    bool flush();
    // Why the last flush() failed.
    QString lastError() const { return m_lastError; }
    // Every key as the program holds it.
    QVariantMap held() const { return m_held; }
    // Whether the file read at the last reload() parsed as a whole.
    bool readWhole() const { return m_readWhole; }
    // After each successful write the whole file is copied to `file`.
    void setCopy(const QString &file) { m_copy = file; }
    // Names only the file's own key may set: a key read under another name
    // that normalises to one of them is dropped, not renamed.
    void setRenameRefused(std::function<bool(const QString &key)> refused)
    {
        m_renameRefused = std::move(refused);
    }

private:
    friend class SettingsFlusher;
    struct Identity
    {
        bool exists = false;
        quint64 device = 0, inode = 0;
        qint64 size = 0, mtimeNs = 0;
        bool operator==(const Identity &o) const
        {
            return exists == o.exists && device == o.device && inode == o.inode && size == o.size
                    && mtimeNs == o.mtimeNs;
        }
    };
    Identity identity() const;
    bool readFile(QVariantMap *keys, bool log);
    bool flushLocked(const std::function<void(const char *)> &step);
    bool write(const QVariantMap &keys, const std::function<void(const char *)> &step);
    bool keepCopy();
    void changed();
    void dropFlusher();

    bool pending() const { return !m_changed.isEmpty() || !m_removed.isEmpty(); }

    QString m_fileName;
    QString m_copy;
    QString m_lastError;
    QObject *m_flusher = nullptr;
    QVariantMap m_held;
    QVariantMap m_base; // what the file held when last read or written here
    QSet<QString> m_changed; // set since the last write
    QSet<QString> m_removed; // removed since the last write
    Identity m_read; // the file as last read or written here
    bool m_readWhole = true;
    bool m_updatePosted = false;
    std::function<bool(const QString &)> m_renameRefused;
    std::mutex m_mutex;
};

#endif // SETTINGSFILE_H
