/*
 * Sets up a scratch root for whole-program runs and launches the program under test on it. The
 * constructor scales instrument time through VK7_TIME_SCALE, writes the factory data, copies the
 * pinyin dictionary and builds the simulator fixture last. start then launches the program with an
 * environment pointing at that root and at the simulator's calibration port. Each process's output
 * is gathered in m_output, so output, waitForLine and phases all see the whole log. journal and
 * unexpectedCommands read the root's command log and check it against the allowed list, and the
 * destructor stops every launched program before resetting the simulator.
 */
#include "bootfixture.h"

#include "data/dbrecords.h"
#include "data/sqliteinterface.h"
#include "data/userinfo.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

const QByteArray kMarkerContent = QByteArrayLiteral("Vantorial K7 service marker");
// The self-check waits a second for the temperature board in k7sim's own
// process: at 0.1 that is 100 ms of real time, room for a busy machine.
const char kBootTimeScale[] = "0.1";

namespace {
// What start-up may run: the permission list, fonts and launcher, the
// password, the disk flush, the network (the WLAN daemon included) and the
// power commands.
const QStringList kAllowed = {"chpasswd", "chmod", "cp", "mv", "ifconfig", "reboot", "sync",
                              "poweroff", "find", "killall", "wpa_supplicant",
                              // the Bluetooth adapter, brought up and named at start-up
                              "bt_open.sh", "hciconfig"};
} // namespace

// Index 10 of gain holds 20 here; tst_BootFaultRecord lowers it to 5 to make the LED check fail,
// so that index must stay a passing value.
QJsonObject passingScenario()
{
    return QJsonObject {
            {"fpga",
             QJsonObject {
                     {"dark1", QJsonArray {80, 82, 84, 86, 88, 90, 92, 94, 96}},
                     {"dark2", QJsonArray {100, 101, 102, 103, 104, 105, 106, 107, 108}},
                     {"gain",
                      QJsonArray {180, 230, 260, 270, 280, 270, 260, 250, 240, 250, 20, 20, 0, 0,
                                  0}},
             }},
    };
}

// Takes the scenario by value and returns the changed copy, and insert replaces any "wlan" key
// already there.
QJsonObject withLabWlan(QJsonObject scenario)
{
    scenario.insert(QStringLiteral("wlan"),
                    QJsonObject {{"networks",
                                  QJsonArray {QJsonObject {{"ssid", "K7Lab"},
                                                           {"flags", "[WPA2-PSK-CCMP][ESS]"},
                                                           {"level", 60},
                                                           {"frequency", 2437},
                                                           {"password", "k7labnet"},
                                                           {"lease", true}}}}});
    return scenario;
}

// The old scale is saved before it is overwritten so the destructor can put it back.
BootFixture::BootFixture(const QJsonObject &scenario)
    : m_oldScale(qgetenv("VK7_TIME_SCALE"))
{
    // Set before the simulator fixture is built at the end of the constructor, so everything
    // started after this point sees the same scale.
    qputenv("VK7_TIME_SCALE", kBootTimeScale);
    // A new instrument asks its language first: nobody is at the screen.
    qputenv("VK7_FIRST_LANGUAGE", "1");
    // The factory data a new instrument imports at its first start.
    root.writeFile(QStringLiteral("config.bin"),
                   QJsonDocument(QJsonObject {{"machineid", "K7E2E00001"},
                                              {"ad340", 60},
                                              {"ad405", 60},
                                              {"ad450", 60},
                                              {"ad505", 60},
                                              {"ad546", 60},
                                              {"ad600", 60},
                                              {"ad630", 60},
                                              {"ad700", 60},
                                              {"ad800", 60},
                                              {"p12v", 52000},
                                              {"n12v", 12000},
                                              {"agnd", 150 + 20 * 60}})
                           .toJson());
    // QFile::copy does not create parent folders, so the pinyin folder must exist first; the
    // copy's result is not checked.
    QDir().mkpath(root.appDir() + QStringLiteral("/pinyin"));
    QFile::copy(QStringLiteral(VK7_BINARY_DIR "/pinyin/ziku"),
                root.appDir() + QStringLiteral("/pinyin/ziku"));
    // Built last, after the factory data and dictionary are already in the root.
    sim = std::make_unique<SimFixture>(root, scenario);
}

BootFixture::~BootFixture()
{
    // The fixture owns every process start made: each still running is killed and given up to 5 s,
    // then deleted, before the simulator goes away.
    for (QProcess *p : m_programs) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
        delete p;
    }
    sim.reset();
    // If the variable was unset before, this sets it to an empty value rather than removing it.
    qputenv("VK7_TIME_SCALE", m_oldScale);
    qunsetenv("VK7_FIRST_LANGUAGE");
}

// Each call adds a new process, so a test can run a second instance next to the first.
QProcess *BootFixture::start(const QStringList &env)
{
    auto *p = new QProcess;
    m_programs << p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    e.insert(QStringLiteral("VK7_ROOT"), root.root());
    // The maker's server is k7sim's web service: nothing leaves the machine.
    e.insert(QStringLiteral("VK7_SERVER"),
             QStringLiteral("127.0.0.1:")
                     + QString::fromLatin1(
                             root.readFile(QStringLiteral("/run/calibration.port")).trimmed()));
    // Splits at the first '=': "A=b=c" sets A to "b=c", and "VK7_FIRST_LANGUAGE=" sets that
    // variable to an empty value, overriding the one the constructor put in.
    for (const QString &entry : env)
        e.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    p->setProcessEnvironment(e);
    // Merged channels put stderr in the log echo that waitForLine and phases search.
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->setWorkingDirectory(root.appDir());
    p->start(qEnvironmentVariable("VK7_PROGRAM"), {QStringLiteral("-qws")});
    // The start result is not checked; a failed start shows up later as a process that is not
    // running.
    p->waitForStarted(10000);
    return p;
}

QString BootFixture::output(QProcess *program)
{
    // readAll drains the channel, so appending here is what lets repeated calls, and counts of a
    // line, see the whole history.
    m_output[program] += QString::fromUtf8(program->readAll());
    return m_output.value(program);
}

bool BootFixture::accountsOn()
{
    SqliteInterface *db = SqliteInterface::Instance();
    if (!db->ensureSchema())
        return false;
    Struct_UserInfo admin;
    admin.name = QStringLiteral("admin");
    admin.password = QStringLiteral("1234");
    admin.authority = Authority_Admin;
    admin.createTime = admin.modifyTime = Clock::currentDateTime();
    Struct_Setting on;
    on.settingType = 0;
    on.settingValue = 1;
    on.createTime = on.modifyTime = Clock::currentDateTime();
    // Short-circuits: if the administrator cannot be added, the setting is never inserted.
    return db->AddUserInfo(admin) && db->InsertIsOpenInfo(on);
}

bool BootFixture::waitForLine(QProcess *program, const QString &line, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    // Polls in 100 ms steps; after an exit or a timeout it checks once more, so output that
    // arrived at the very end still counts.
    while (!output(program).contains(line)) {
        if (program->state() == QProcess::NotRunning || waited.hasExpired(timeoutMs))
            return output(program).contains(line);
        program->waitForReadyRead(100);
    }
    return true;
}

QList<int> BootFixture::phases(QProcess *program)
{
    QList<int> found;
    const QRegularExpression re(QStringLiteral("splash phase (\\d+)"));
    // Matches follow log order: "splash phase 2" then "splash phase 3" gives {2, 3}.
    auto it = re.globalMatch(output(program));
    while (it.hasNext())
        found << it.next().captured(1).toInt();
    return found;
}

QStringList BootFixture::journal() const
{
    QFile f(root.path(QStringLiteral("/var/log/commands.log")));
    // A missing log gives an empty journal, and blank lines are dropped.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList BootFixture::unexpectedCommands() const
{
    QStringList unexpected;
    for (const QString &line : journal()) {
        // "<time> <how> <program> <arguments...>"
        const QString program = line.section(QLatin1Char(' '), 2, 2);
        if (!kAllowed.contains(program))
            unexpected << line;
    }
    return unexpected;
}
