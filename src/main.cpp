#include "platformroot.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char **argv)
{
    QString error;
    if (!Platform::initRoot(&error)) {
        QTextStream(stderr) << "VantorialK7: " << error << '\n';
        return 1;
    }
    QApplication app(argc, argv);
    QDir::setCurrent(Platform::appDir());
    return 0;
}
