#include "usbctl.h"

#include "platform/platformroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// "/media/my\040disk" -> "/media/my disk": the kernel escapes blanks in the mount table.
QString unescapeMountField(const QByteArray &field)
{
    QByteArray out;
    for (int i = 0; i < field.size(); ++i) {
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(field.at(i));
    }
    return QFile::decodeName(out);
}

// Mount directory of each mounted device node ("/dev/sda1" -> "/media/sda1").
QHash<QString, QString> mountTable()
{
    QHash<QString, QString> mounts;
    QFile file(Platform::path(QStringLiteral("/proc/mounts")));
    if (!file.open(QIODevice::ReadOnly))
        return mounts;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2 && !mounts.contains(unescapeMountField(fields.at(0))))
            mounts.insert(unescapeMountField(fields.at(0)), unescapeMountField(fields.at(1)));
    }
    return mounts;
}
} // namespace

USBCtl *USBCtl::Instance()
{
    static USBCtl *const instance = new USBCtl;
    return instance;
}

QString USBCtl::USBname()
{
    // One directory read: the screens ask at every query, so no tool is run.
    static const QRegularExpression partition(QStringLiteral("^sd[a-z][1-9]$"));
    QStringList names;
    const QStringList nodes
            = QDir(Platform::path(QStringLiteral("/dev/")))
                      .entryList({QStringLiteral("sd??")},
                                 QDir::System | QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : nodes) {
        if (partition.match(name).hasMatch())
            names << name;
    }
    names.sort();

    // A partition node appears before the automounter has mounted it, and
    // stays after a failed mount: only a mounted one is a directory to use.
    const QHash<QString, QString> mounts = mountTable();
    for (const QString &name : qAsConst(names)) {
        const QString dir = mounts.value(QStringLiteral("/dev/") + name);
        if (!dir.isEmpty())
            return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
    }
    return QString();
}
