#ifndef POWERCUTIMAGE_H
#define POWERCUTIMAGE_H

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QString>

#include <sys/stat.h>

// What a power cut leaves of a folder that a child run wrote under the sync
// recorder (VK7_SYNC_IMAGE): the entries the folder had at its last sync, each
// holding its bytes as of its own last sync. A folder never synced keeps the
// entries it had before the run; a file never synced, its bytes from before
// the run, or none.
class PowerCutImage
{
public:
    // The folder as it stands before the run, taken as on the disk.
    explicit PowerCutImage(const QString &folder)
        : m_folder(folder)
    {
        const QDir dir(folder);
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
            const quint64 inode = inodeOf(dir.filePath(name));
            m_before.insert(name, inode);
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                m_bytesBefore.insert(inode, f.readAll());
        }
    }

    // Lays the image of the folder after the run, from what the recorder kept
    // in image, into target (created). False when it cannot be written.
    bool lay(const QString &image, const QString &target) const
    {
        QMap<QString, quint64> entries = m_before;
        QFile listing(image + QStringLiteral("/dir/") + QString::number(inodeOf(m_folder)));
        if (listing.open(QIODevice::ReadOnly)) {
            entries.clear();
            for (const QByteArray &line : listing.readAll().split('\n')) {
                const int space = line.indexOf(' ');
                if (space > 0)
                    entries.insert(QFile::decodeName(line.mid(space + 1)),
                                   line.left(space).toULongLong());
            }
        }
        if (!QDir().mkpath(target))
            return false;
        for (auto e = entries.cbegin(); e != entries.cend(); ++e) {
            QByteArray bytes = m_bytesBefore.value(e.value());
            QFile synced(image + QStringLiteral("/data/") + QString::number(e.value()));
            if (synced.open(QIODevice::ReadOnly))
                bytes = synced.readAll();
            QFile out(target + QLatin1Char('/') + e.key());
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
                || out.write(bytes) != bytes.size())
                return false;
        }
        return true;
    }

private:
    static quint64 inodeOf(const QString &path)
    {
        struct stat st;
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
    }

    QString m_folder;
    QMap<QString, quint64> m_before;
    QHash<quint64, QByteArray> m_bytesBefore;
};

#endif // POWERCUTIMAGE_H
