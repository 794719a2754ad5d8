#include "usbctl.h"

#include "platform/commandrunner.h"
#include "platform/platformroot.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
constexpr int kFindTimeoutMs = 30000;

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
    Command find;
    find.program = QStringLiteral("find");
    find.arguments = QStringList {Platform::path(QStringLiteral("/dev/")),
                                  QStringLiteral("-maxdepth"), QStringLiteral("1"),
                                  QStringLiteral("-name"), QStringLiteral("sd[a-z][1-9]")};
    find.timeoutMs = 2 * kFindTimeoutMs;
    const CommandResult result = CommandRunner::run(find);
    QByteArray output = result.output;
    const int nul = output.indexOf('\0');
    if (nul >= 0)
        output.truncate(nul);

    static const QRegularExpression partition(QStringLiteral("^sd[a-z][1-9]$"));
    QStringList names;
    for (const QByteArray &line : output.split('\n')) {
        const QString name = QFileInfo(QFile::decodeName(line.trimmed())).fileName();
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
