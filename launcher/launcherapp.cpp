#include "launcherapp.h"

#include "launcherglobals.h"
#include "net3glink.h"
#include "programstart.h"
#include "recoverymenu.h"
#include "wifilink.h"

#include "Client/pathconfine.h"
#include "data/sqliteinterface.h"
#include "platform/platformroot.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QTextCodec>
#include <QTextStream>

#include <csignal>

namespace Launcher {

int runRecoveryShell()
{
    qInfo("recovery shell: no copy of the application started");
    // The cellular link dials at once; the cloud link lives in its thread.
    Net3GConfigThread::Instance()->Start();
    WiFiConfig::Instance();
    MainWindow menu;
    menu.show();
    return QApplication::exec();
}

int run(int argc, char **argv)
{
    QString error;
    if (!Platform::initRoot(&error)) {
        QTextStream(stderr) << "Tollwick: " << error << '\n';
        return 1;
    }
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QApplication app(argc, argv);
    // Without the installation directory no copy can be told apart from
    // files elsewhere: straight to the recovery shell.
    const bool inPlace = QDir::setCurrent(Platform::appDir());
    applyLanguage(inPlace ? DeviceSettingIni::Instance()->getLanguage() : 0);
    if (inPlace && selectProgram(QDir::currentPath()))
        return 0;
    if (endAsked())
        return 128 + SIGTERM;
    if (!inPlace) {
        qWarning() << "cannot change to" << Platform::appDir();
    } else {
        // The cloud may fetch any file: no earlier version's password stays
        // readable in the database, nor in what a task left beside it, as
        // at the program's start.
        PathConfine::removeStartLeftovers();
        SqliteInterface::Instance()->rehashLegacyPasswords();
    }
    return runRecoveryShell();
}

} // namespace Launcher
