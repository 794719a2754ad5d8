#ifndef TEMPROOT_H
#define TEMPROOT_H

#include <QString>
#include <QTemporaryDir>

// A fresh instrument root for one test: VK7_ROOT points at it while the
// object lives, the skeleton exists, and the process works in the
// instrument's installation directory inside it.
class TempRoot
{
public:
    TempRoot();
    ~TempRoot();

    bool isValid() const { return m_valid; }
    QString root() const { return m_dir.path(); }
    QString path(const QString &devicePath) const; // mapped
    QString appDir() const;                         // mapped installation directory

    // Writes a file (device path or relative to the installation directory).
    bool writeFile(const QString &path, const QByteArray &data) const;
    QByteArray readFile(const QString &path) const;

private:
    QTemporaryDir m_dir;
    QString m_oldCwd;
    QByteArray m_oldRoot;
    bool m_valid = false;
};

#endif // TEMPROOT_H
