/*
 * Prepares the program at start-up. AppInit enters the installation directory, starts the log and
 * sets the scrambler key, reads the service markers, makes system files read-only and installs
 * fonts. It then restores or imports settings, settles the interface language and translator,
 * picks the servers and keeps the device identity. The helpers share state through the
 * DeviceSettingIni and CfgSettingIni singletons and GlobalVariable's statics, so the order inside
 * AppInit matters. Markers set gs_starupType before chooseServers reads it, and settings are
 * restored before the language and the identity are read from them. The device identity lives both
 * in the settings and in machineid.json, and each can refill the other.
 */
#include "appinit.h"

#include "common.h"
#include "data/globalvariable.h"
#include "device/getfactory.h"
#include "device/usbctl.h"
#include "input/numberinputpanelcontext.h"
#include "logger.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"
#include "selfchkdriver.h"
#include "settings/cfgencrypt.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "settings/durablefile.h"
#include "settings/md5.h"
#include "ui/settings/languagedialogs.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTextStream>
#include <QTranslator>

// Created by the first AppInit and reused by later calls; it stays installed for the life of the
// program.
QTranslator *translator = nullptr;

namespace {
// Platform::path maps it for the working directory and the settings copies, while the font copy
// and the permission commands use it as it stands.
const char kAppDir[] = "/usr/local/VantorialK7";
const char kFontDir[] = "/usr/local/freescale/qt4.8.5/lib/fonts/";

// Made read-only so that a running system cannot change what the instrument runs.
const char *const kPermissions[][2] = {
        {"-R", "/usr/lib/"},
        {"-R", "/lib/"},
        {nullptr, "/bin/7za"},
        {nullptr, "/usr/local/VantorialK7/VantorialK7"},
        {nullptr, "/usr/local/VantorialK7/Vantorial_747.hex"},
        {nullptr, "/usr/local/VantorialK7/Vantorial_FPGA.rbf"},
        {nullptr, "/usr/local/VantorialK7/Vantorial_FPGA.bit"},
        {nullptr, "/usr/local/VantorialK7/pinyin/ziku"},
        {nullptr, "/bin/md5.sh"},
        {"-R", "/usr/local/freescale/qt4.8.5/lib/"},
        {nullptr, "/etc/rc.d/apps.sh"},
        {nullptr, "/etc/rc.d/rc.local"},
        {nullptr, "/etc/profile"},
        {nullptr, "/etc/ppp/peers/chat-wcdma-connect"},
        {nullptr, "/usr/bin/wpa_supplicant"},
        {nullptr, "/usr/bin/wpa_cli"},
        {nullptr, "/usr/bin/wpa_passphrase"},
        {"-R", "/opt/"},
        {nullptr, "/usr/local/tslib/bin/ts_calibrate"},
};

// Font files looked for in the working directory; installFonts copies each one that is present and
// then removes it.
const char *const kFonts[] = {"NotoSansCJKkr-Regular.ttf", "NotoSansKR-Regular.ttf",
                              "NotoSans-Regular.ttf", "NotoSansSC-Regular.ttf"};

// Checked in this order by applyMarkers, so a later marker overrides the start-up type an earlier
// one set: with both project.user and localserver.user found, gs_starupType ends at 2.
const char *const kMarkers[]
        = {"project.user", "projecttest.user", "localserver.user", "fastboot.user", "nomix.user"};

// Loaded into GlobalVariable::sActualLinearHash at every start, keyed by item name.
const std::pair<const char *, float> kLinearLimits[] = {
        {"a-HBDH", 800}, {"ALP", 3400},  {"ALT", 1000},  {"AMY", 4000}, {"AST", 1600},
        {"CK", 5000},    {"CK-MB", 200}, {"Cl-", 135},   {"GGT", 4500}, {"GSP", 6},
        {"K+", 8},       {"LDH", 3000},  {"Mg2+", 1.6f}, {"Na+", 170},  {"UREA", 50},
};

// Both an empty id and the literal word unset count as no identity, so either one triggers the
// settings restore and the identity file lookup.
bool unsetId(const QString &id)
{
    return id.isEmpty() || id == QLatin1String("unset");
}

// Mode 555 gives read and execute to all and write to none. The command's result is ignored, so a
// missing path fails only that one chmod.
void chmod555(const QString &path, bool recursive = false)
{
    QStringList args;
    if (recursive)
        args << QStringLiteral("-R");
    args << QStringLiteral("555") << path;
    CommandRunner::run(QStringLiteral("chmod"), args);
}

// For each marker that FindDebugFile accepts, sets the matching GlobalVariable flags. The final
// else covers nomix.user, the last name in kMarkers.
void applyMarkers(const QString &workDir, const QString &usbDir)
{
    for (const char *marker : kMarkers) {
        const QString name = QLatin1String(marker);
        if (!FindDebugFile(workDir, usbDir, name))
            continue;
        if (name == QLatin1String("project.user")) {
            GlobalVariable::gs_starupType = 1;
        } else if (name == QLatin1String("projecttest.user")) {
            GlobalVariable::gs_starupType = 1;
            GlobalVariable::gs_projecttest = true;
        } else if (name == QLatin1String("localserver.user")) {
            GlobalVariable::gs_starupType = 2;
            // AppInit later sets gs_mqttserver again through chooseServers, which gives the same
            // local server for type 2.
            GlobalVariable::gs_mqttserver = DeviceSettingIni::Instance()->getLocalServer();
            qDebug("Local Server");
        } else if (name == QLatin1String("fastboot.user")) {
            GlobalVariable::gs_fastboot = true;
            qDebug("Fast Boot Mode");
        } else {
            GlobalVariable::gs_nomix = true;
            qDebug("No Mix Mode");
        }
    }
}

// A source file is removed only when cp reports success, so a failed copy is tried again at the
// next start.
void installFonts(const QString &workDir)
{
    for (const char *font : kFonts) {
        const QString source = workDir + QLatin1Char('/') + QLatin1String(font);
        if (!QFile::exists(source))
            continue;
        // The font folder lies outside the application: the command runner copies.
        const CommandResult r = CommandRunner::run(
                QStringLiteral("cp"),
                {QStringLiteral("-f"), QLatin1String(kAppDir) + QLatin1Char('/') + font,
                 QLatin1String(kFontDir) + font});
        if (r.ok())
            QFile::remove(source);
    }
}

// Relative path, resolved against the directory that enterInstallationDirectory made current.
const char kIdentityFile[] = "./machineid.json";

// The device id a machineid.json text holds, as the start reads it.
QString identityIn(const QByteArray &text)
{
    // Malformed JSON, a non-object, or a missing or non-string machineid all give an empty string.
    return QJsonDocument::fromJson(text).object().value(QStringLiteral("machineid")).toString();
}

// The device id machineid.json keeps; empty when there is none to take.
QString keptIdentity()
{
    // An unreadable or absent file gives an empty result without a warning. An id that
    // isValidDeviceId rejects also gives empty, but with a warning.
    QFile in {QLatin1String(kIdentityFile)};
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    const QString kept = identityIn(in.readAll());
    if (DeviceSettingIni::isValidDeviceId(kept))
        return kept;
    if (!kept.isEmpty())
        qWarning() << "machineid.json holds no device id: the id stays unset";
    return QString();
}

// Does nothing while the settings hold a device id. Otherwise it tries two sources in turn: both
// ini files on the sdcard, copied over the application's copies and reloaded, else a config.bin on
// the USB disk. GetFactory imports that config.bin only when machineid.json holds no valid id.
void restoreSettings(const QString &usbDir)
{
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    if (!unsetId(settings->getDeviceID()))
        return;
    const QString cfg = Platform::path(QStringLiteral("/sdcard/CfgSetting.ini"));
    const QString ini = Platform::path(QStringLiteral("/sdcard/Setting.ini"));
    const QString app = Platform::path(QLatin1String(kAppDir));
    // With only one of the two files present nothing is copied, and the config.bin check runs
    // instead.
    if (QFile::exists(cfg) && QFile::exists(ini)) {
        // Each reload follows only its own successful copy, so a failed copy leaves both the file
        // and the loaded settings as they were.
        if (copyReplacing(cfg, app + QStringLiteral("/CfgSetting.ini")))
            CfgSettingIni::Instance()->reloadIni();
        if (copyReplacing(ini, app + QStringLiteral("/Setting.ini")))
            settings->reloadIni();
    } else if (QFile::exists(Platform::path(usbDir + QStringLiteral("config.bin")))) {
        // An instrument that kept its identity had its factory import: a
        // config.bin found later names no one, and its values are not taken.
        const QString kept = keptIdentity();
        if (kept.isEmpty()) {
            GetFactory();
        } else {
            qWarning() << "config.bin not imported: the instrument keeps its identity" << kept;
            settings->setDeviceID(kept);
        }
    }
}

// What the display shows where no window covers it: the screen-sized picture
// below every window, made once.
void showDisplayBackground()
{
    // The static pointer turns repeated calls into no-ops. The widget is never deleted and lives
    // until exit.
    static QWidget *background = nullptr;
    if (background)
        return;
    background = new QWidget(nullptr,
                             Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint
                                     | Qt::WindowDoesNotAcceptFocus);
    background->setObjectName(QStringLiteral("displayBackground"));
    background->setAttribute(Qt::WA_ShowWithoutActivating);
    background->setAttribute(Qt::WA_QuitOnClose, false); // never keeps the program alive
    QPalette palette = background->palette();
    palette.setBrush(QPalette::Window,
                     QPixmap(QStringLiteral(":images/mainwindow_background.png")));
    background->setPalette(palette);
    background->setAutoFillBackground(true);
    // Without a primary screen the widget keeps its default size.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        background->setGeometry(screen->geometry());
    background->show();
}

// The first start's language choice; true once a language was stored.
bool chooseFirstLanguage()
{
    // A host run with nobody at the screen names its language (1 to 7).
    const int scripted
            = Platform::isDevice() ? 0 : qEnvironmentVariableIntValue("VK7_FIRST_LANGUAGE");
    // Outside 1..7, including 0 when the variable is unset or not a number, the dialog asks
    // instead.
    if (scripted >= 1 && scripted <= 7) {
        DeviceSettingIni::Instance()->setLanguage(scripted);
    } else {
        auto *screen = new SelectLanguageDialog;
        screen->exec();
        delete screen;
    }
    // If the dialog closes without a choice the language stays 0 and the result is false.
    return DeviceSettingIni::Instance()->getLanguage() != 0;
}

// Host builds on the simulator: k7sim's web service and the loopback broker.
QString hostOverride(const char *variable, const QString &value)
{
    // On the device, or when the variable is unset or empty, the stored value is kept.
    if (Platform::isDevice() || qEnvironmentVariableIsEmpty(variable))
        return value;
    return qEnvironmentVariable(variable);
}
} // namespace

// A local-server start (type 2) uses the local broker for both addresses. Otherwise language 0 or
// Chinese uses the main server for both, and any other language keeps the main server for MQTT and
// the second server for downloads. For example, type 0 with language 3 gives {main, second}.
ServerChoice chooseServers(int starupType, int language)
{
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    const QString main = hostOverride("VK7_SERVER", settings->getMainServer());
    if (starupType == 2) {
        QString broker = settings->getLocalServer();
        if (!Platform::isDevice() && !qEnvironmentVariableIsEmpty("VK7_MQTT_PORT"))
            broker = QStringLiteral("127.0.0.1:") + qEnvironmentVariable("VK7_MQTT_PORT");
        return {broker, broker};
    }
    if (language == 0 || language == GlobalVariable::Chinese)
        return {main, main};
    return {main, hostOverride("VK7_SERVER", settings->getSecondServer())};
}

// Has three cases. When the file is absent and the settings hold an id, that id is written. When
// the settings hold none, a valid kept id is taken back. When both the file and an id exist,
// nothing is done, even if the two differ.
bool keepDeviceIdentity()
{
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    const QString id = settings->getDeviceID();
    const QString file = QLatin1String(kIdentityFile);
    if (!QFile::exists(file) && !unsetId(id)) {
        // Written whole and read back as the start reads it: a power cut or a
        // full disk never leaves a half identity that the next start would
        // take for none.
        QString why;
        const bool written = DurableFile::replace(
                file, QJsonDocument(QJsonObject {{QStringLiteral("machineid"), id}}).toJson(),
                DurableFile::judgingBytes([id](const QByteArray &text) {
                    // The judge reads the written bytes back through identityIn: empty text when
                    // they yield id, otherwise the reason handed back through why.
                    return identityIn(text) == id
                            ? QString()
                            : QStringLiteral("does not read back as %1").arg(id);
                }),
                &why);
        if (!written) {
            qWarning() << "machineid.json: cannot write" << id << ":" << why
                       << "; written at the next start";
            return false;
        }
        // Made read-only only after a successful write, through the absolute installation path
        // rather than the relative kIdentityFile.
        chmod555(QStringLiteral("/usr/local/VantorialK7/machineid.json"));
    } else if (unsetId(id)) {
        const QString kept = keptIdentity();
        if (!kept.isEmpty())
            settings->setDeviceID(kept);
    }
    return true;
}

// An unreadable source gives false with no warning and never touches dst. The write uses a default
// Reader, unlike keepDeviceIdentity's read-back judge.
bool copyReplacing(const QString &src, const QString &dst)
{
    // Through the durable write: a power cut or a full disk leaves either
    // file whole.
    QFile in(src);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QString why;
    if (DurableFile::replace(dst, in.readAll(), DurableFile::Reader(), &why))
        return true;
    qWarning() << "cannot copy" << src << "over" << dst << ":" << why
               << "; the file stays as it was";
    return false;
}

bool FindDebugFile(const QString &workDir, const QString &usbDir, const QString &name)
{
    QString path;
    // The working directory is checked before the USB disk, so a marker there wins even when the
    // USB copy differs.
    if (QDir(workDir).exists(name))
        path = workDir + QLatin1Char('/') + name;
    else if (!usbDir.isEmpty() && QFile::exists(Platform::path(usbDir + name)))
        path = Platform::path(usbDir + name);
    else
        return false;
    QFile f(path);
    // An existing file that cannot be opened is digested as empty content instead of being
    // rejected outright.
    const QByteArray content = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    return MD5(content.constData(), content.size()).toString()
            == DeviceSettingIni::Instance()->getMarkerDigest();
}

bool Eth0Up()
{
    QFile f(Platform::path(QStringLiteral("/etc/eth0-setting")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << QStringLiteral("Cannot　open　eth0-setting");
        return false;
    }
    QTextStream in(&f);
    // The first line holds the address and the second the MAC. Below, mid drops the first four
    // characters of the MAC line and the first three of the address line.
    const QString ip = in.readLine();
    const QString mac = in.readLine();
    f.close();
    // The MAC is set before the interface is brought up. Neither command's result is checked, so
    // true means only that the file was read.
    CommandRunner::run(
            QStringLiteral("ifconfig"),
            {QStringLiteral("eth0"), QStringLiteral("hw"), QStringLiteral("ether"), mac.mid(4)});
    CommandRunner::run(QStringLiteral("ifconfig"),
                       {QStringLiteral("eth0"), ip.mid(3), QStringLiteral("up")});
    return true;
}

bool enterInstallationDirectory()
{
    // AppInit ignores a false result and goes on in whatever directory is current.
    if (QDir::setCurrent(Platform::path(QLatin1String(kAppDir))))
        return true;
    qWarning() << "cannot enter the installation directory"
               << Platform::path(QLatin1String(kAppDir));
    return false;
}

void AppInit()
{
    // Hides the pointer for the whole application.
    QApplication::setOverrideCursor(Qt::BlankCursor);
    showDisplayBackground();
    enterInstallationDirectory();
    const QString workDir = QDir::currentPath();
    // Comes after the directory change, which a relative log name needs.
    Logger::initLog(QStringLiteral("Log"), 30, true);
    // The scrambler's key must be settled before any thread writes a data file.
    CfgEncrypt::setKey(DeviceSettingIni::Instance()->getScramblerKey());

    // Computed once and shared by the marker check and the settings restore.
    const QString usbDir = USBCtl::Instance()->USBname();
    applyMarkers(workDir, usbDir);

    for (const auto &entry : kPermissions)
        chmod555(QLatin1String(entry[1]), entry[0] != nullptr);
    installFonts(workDir);

    const QStringList args = QCoreApplication::arguments();
    // "-version" as the only argument just logs the version, and the start goes on.
    if (args.size() == 2 && args.at(1) == QLatin1String("-version"))
        qDebug() << "softversion updated to " << kRunningSoftwareVersion;

    GlobalVariable::sOutputMsgType = 2;
    fillSelfChkHash();
    // Cleared first so that the hash holds only the kLinearLimits items.
    GlobalVariable::sActualLinearHash.clear();
    for (const auto &[item, limit] : kLinearLimits)
        GlobalVariable::sActualLinearHash.insert(QLatin1String(item), limit);

    restoreSettings(usbDir);

    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    // Short-circuit: the dialog runs only when no language is stored, so languageChosen is true
    // only for a first start that stored one.
    const bool languageChosen = settings->getLanguage() == 0 && chooseFirstLanguage();
    const int language = settings->getLanguage();
    // Codes 2..8 are copied into slanguage; any other code leaves it as it was.
    if (language >= 2 && language <= 8)
        GlobalVariable::slanguage = language;
    if (!translator)
        translator = new QTranslator;
    const QString file = languageFile(language);
    // On a failed load the empty translator is still installed, so the source texts show.
    if (!translator->load(file))
        qDebug() << "no translation" << file << "built in: Chinese source texts stay";
    QCoreApplication::installTranslator(translator);

    // Runs after applyMarkers, which may have set gs_starupType to 2.
    const ServerChoice servers = chooseServers(GlobalVariable::gs_starupType, language);
    GlobalVariable::gs_mqttserver = servers.mqtt;
    GlobalVariable::gs_downloadserver = servers.download;

    // Only a first start that chose its language begins with an empty report header.
    if (languageChosen)
        settings->setHosptialinfo(HosptialInfo());
    // Removed at every start; a missing file is no error.
    QFile::remove(QStringLiteral("./crechangelog.json"));
    // Result ignored here: a failed write is tried again at the next start.
    keepDeviceIdentity();
    installNumberInputContext();
}
