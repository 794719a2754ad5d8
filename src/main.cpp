#include "logger.h"
#include "platformroot.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QTextCodec>
#include <QTextStream>

int main(int argc, char **argv)
{
    QString error;
    if (!Platform::initRoot(&error)) {
        QTextStream(stderr) << "VantorialK7: " << error << '\n';
        return 1;
    }
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QApplication app(argc, argv);
    QDir::setCurrent(Platform::appDir());
    Logger::initLog(QStringLiteral("Log"), 30, true);
    qDebug() << "start-up sequence not built yet; nothing more to run";
    return 0;
}
