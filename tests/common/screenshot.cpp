#include "screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

QString grabToPng(QWidget *widget, const QString &name)
{
    if (!widget)
        return QString();
    const QString dir = QStringLiteral(VK7_BINARY_DIR "/screenshots");
    if (!QDir().mkpath(dir))
        return QString();
    if (!widget->isVisible())
        widget->show();
    QCoreApplication::processEvents();
    const QString file = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    return widget->grab().save(file) ? file : QString();
}
