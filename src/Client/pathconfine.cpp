#include "pathconfine.h"

#include "platform/platformroot.h"

#include <QDir>
#include <QFileInfo>

namespace PathConfine {

bool insideInstallDir(const QString &requested, QString *resolved, bool allowMissing)
{
    if (requested.isEmpty() || requested.contains(QChar(0)))
        return false;
    const QString base = QFileInfo(Platform::appDir()).canonicalFilePath();
    if (base.isEmpty())
        return false;
    const QString mapped = QDir::isAbsolutePath(requested) ? Platform::path(requested)
                                                           : QDir(base).absoluteFilePath(requested);
    const QFileInfo info(QDir::cleanPath(mapped));
    QString real = info.canonicalFilePath(); // follows every link
    if (real.isEmpty()) {
        if (!allowMissing || info.fileName().isEmpty() || info.isSymLink())
            return false;
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        if (folder.isEmpty())
            return false;
        real = folder + QLatin1Char('/') + info.fileName();
    }
    if (real != base && !real.startsWith(base + QLatin1Char('/')))
        return false;
    if (resolved)
        *resolved = real;
    return true;
}

} // namespace PathConfine
