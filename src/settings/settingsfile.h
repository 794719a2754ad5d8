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

    // Why a file found holding `read` (whole: whether it parsed) is not to
    // be taken as the truth by a program holding `held`; empty when it is.
    using Judge
            = std::function<QString(const QVariantMap &read, bool whole, const QVariantMap &held)>;
    // The calls below expect the caller to hold mutex().
    void reload();
    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;
    // A change written later: by the next flush() or change(), or when the
    // event loop of the file's thread runs.
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    bool contains(const QString &key) const;
    // Takes in what another writer put in the file since it was last seen
    // here (the launcher, a restore, a second program), with the changes not
    // yet written over it. A file the judge refuses is not taken: it is
    // mended at once, its bytes kept aside and what the program holds
    // written over it, after the copy unless the copy already holds just
    // that; a mend refused is said once and made by the next save. A file
    // taken is never written here: the caller holds the folder's lock
    // (DurableFile::Lock) when what it does next depends on the file staying
    // so.
    void refresh();
    // One change of the file, in one hold of the folder's lock: the keys the
    // caller names, and no others, are applied with `removed` over what the
    // file holds now, and the file is written once, or not at all when that
    // changes nothing and no mend is due. `step` is told "placed" once the
    // file is in place, "copy" after its copy. False when it could not be
    // written: the map then holds what the file holds, with nothing of the
    // change pending.
    bool change(const QVariantMap &keys, const QStringList &removed = QStringList(),
                const std::function<void(const char *step)> &step = {});
    // Writes what is pending over what the file holds; a file that went
    // missing behind the program's back is written again whole. Refused as
    // change() is.
    bool flush();
    // Why the last flush() failed.
    QString lastError() const { return m_lastError; }
    // Whether the last refused write was put in place all the same, only not
    // known to be on the disk (the folder's sync failed): the map then holds it.
    bool lastPlaced() const { return m_lastPlaced; }
    // Every key as the program holds it.
    QVariantMap held() const { return m_held; }
    // Whether the file read at the last reload() parsed as a whole (or was
    // written here since).
    bool readWhole() const { return m_readWhole; }
    // Whether the file as last seen was refused by the judge: the next write
    // keeps its bytes aside first, and is refused when they cannot be kept.
    bool fileDamaged() const { return m_fileDamaged; }
    // Whether that file was refused while the program held what it had
    // taken: the next write, of any kind, writes that over it.
    bool mendDue() const { return m_mendDue; }
    // After each successful write the whole file is copied to `file`.
    void setCopy(const QString &file) { m_copy = file; }
    void setJudge(Judge judge) { m_judge = std::move(judge); }
    // Whether two values of a key mean the same (by default: they write the same).
    void
    setSameValue(std::function<bool(const QString &key, const QVariant &a, const QVariant &b)> same)
    {
        m_same = std::move(same);
    }
    // Names only the file's own key may set: a key read under another name
    // that normalises to one of them is dropped, not renamed.
    void setRenameRefused(std::function<bool(const QString &key)> refused)
    {
        m_renameRefused = std::move(refused);
    }

private:
    friend class SettingsFlusher;
    bool readBytes(QByteArray *bytes) const;
    bool reread();
    bool parse(const QByteArray &bytes, QVariantMap *keys, bool log);
    QString judge(const QVariantMap &read, bool whole, const QVariantMap &held) const;
    bool sameValue(const QString &key, const QVariant &a, const QVariant &b) const;
    bool flushLocked(const std::function<void(const char *)> &step);
    bool write(const QVariantMap &keys, const std::function<void(const char *)> &step);
    void noteWritten(const QVariantMap &keys);
    bool keepCopy();
    bool copyServes(const QVariantMap &keys) const;
    void writeCopyFirst(const QVariantMap &keys);
    void changed();
    void dropFlusher();

    bool pending() const { return !m_changed.isEmpty() || !m_removed.isEmpty(); }

    QString m_fileName;
    QString m_copy;
    QString m_lastError;
    bool m_lastPlaced = false;
    QObject *m_flusher = nullptr;
    QVariantMap m_held;
    QVariantMap m_base; // what the file held when last taken here
    QSet<QString> m_changed; // set since the last write
    QSet<QString> m_removed; // removed since the last write
    // The file as last seen here, taken or refused: another writer's change
    // is what it holds, not its size or time, which a copy may keep.
    bool m_seen = false;
    QByteArray m_seenBytes;
    bool m_fileDamaged = false;
    bool m_mendDue = false;
    bool m_readWhole = true;
    bool m_updatePosted = false;
    Judge m_judge;
    std::function<bool(const QString &, const QVariant &, const QVariant &)> m_same;
    std::function<bool(const QString &key)> m_renameRefused;
    std::mutex m_mutex;
};

#endif // SETTINGSFILE_H
