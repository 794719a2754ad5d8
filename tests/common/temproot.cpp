/*
 * Sets up a temporary instrument root for one test and restores the process afterwards; path maps
 * device paths into it, and the file helpers read and write through path.
 */
#include "temproot.h"

#include "platform/commandrunner.h"
#include "platform/platformroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempRoot::TempRoot()
    : m_dir(QDir::tempPath() + QStringLiteral("/vk7root-XXXXXX"))
{
    // These are saved before anything can fail, so the destructor restores them even for an
    // invalid root.
    m_oldCwd = QDir::currentPath();
    m_oldRoot = qgetenv("VK7_ROOT");
    if (!m_dir.isValid())
        return;
    qputenv("VK7_ROOT", m_dir.path().toUtf8());
    QString error;
    m_valid = Platform::initRoot(&error) && QDir::setCurrent(Platform::appDir());
    CommandRunner::clearScriptedResults();
}

TempRoot::~TempRoot()
{
    // The old directory comes back first, since m_dir's destructor deletes the temporary folder
    // after this body runs; an old VK7_ROOT that was empty ends up unset.
    QDir::setCurrent(m_oldCwd);
    CommandRunner::clearScriptedResults();
    if (m_oldRoot.isEmpty())
        qunsetenv("VK7_ROOT");
    else
        qputenv("VK7_ROOT", m_oldRoot);
    Platform::setRootDir(QString::fromUtf8(m_oldRoot));
}

QString TempRoot::path(const QString &devicePath) const
{
    if (devicePath.startsWith(QLatin1Char('/')))
        return Platform::path(devicePath);
    // Relative paths join the installation directory: cfg/a.ini becomes appDir plus /cfg/a.ini.
    return appDir() + QLatin1Char('/') + devicePath;
}

QString TempRoot::appDir() const
{
    return Platform::appDir();
}

bool TempRoot::writeFile(const QString &p, const QByteArray &data) const
{
    const QString file = path(p);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    // True only when every byte is written; mkpath's own result is not checked.
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray TempRoot::readFile(const QString &p) const
{
    QFile f(path(p));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
