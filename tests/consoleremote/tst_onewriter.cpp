#include "Client/cloudfiles.h"
#include "console/consoleremote.h"
#include "diskfull.h"
#include "remoteproject.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "settings/initext.h"
#include "settings/settingsfile.h"
#include "temproot.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <functional>

// Every writer of a settings file is one among the others: a refused save
// leaves the store holding what the file holds, and a received file, a
// second program's save or a setter, before or after it, keeps its values
// through the program's later saves of other keys (of its own record too),
// in the file and in the running store alike.
namespace {

// A second program's save: one hold of the folder's lock, its own keys over
// what the file holds ("group/key=value" each).
int secondWriter(const QStringList &args)
{
    SettingsFile file(args.value(0));
    QVariantMap keys;
    for (const QString &pair : args.mid(1))
        keys.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    std::lock_guard<std::mutex> locker(file.mutex());
    file.reload();
    return file.change(keys) ? 0 : 1;
}
const int kSecondWriterRegistered = TestRegistry::addChild("secondWriter", secondWriter);

QVariantMap fileKeys(const QString &name)
{
    QFile in(name);
    QVariantMap keys;
    if (in.open(QIODevice::ReadOnly))
        IniText::parse(in.readAll(), &keys);
    return keys;
}

// What the running stores answer for the keys a row checks.
QString held(const QString &key)
{
    if (key == QLatin1String("report/phone"))
        return DeviceSettingIni::Instance()->getHosptialinfo().phone;
    if (key == QLatin1String("report/dealer"))
        return DeviceSettingIni::Instance()->getHosptialinfo().dealer;
    if (key == QLatin1String("report/reporttitle"))
        return DeviceSettingIni::Instance()->getHosptialinfo().reporttitle;
    if (key == QLatin1String("sound/volume"))
        return QString::number(DeviceSettingIni::Instance()->getVolume().volume);
    const McuCfg c = CfgSettingIni::Instance()->getMcucfg();
    const FacInf f = CfgSettingIni::Instance()->getFacInf();
    if (key == QLatin1String("mcucfg/wl405"))
        return QString::number(c.wl405);
    if (key == QLatin1String("mcucfg/ir"))
        return QString::number(c.ir);
    if (key == QLatin1String("mcucfg/wl340"))
        return QString::number(c.wl340);
    if (key == QLatin1String("facinf/IR_threshold"))
        return QString::number(f.IR_threshold);
    return QStringLiteral("?");
}

// The row's writer: report/phone and report/dealer, or mcucfg/wl405 and
// mcucfg/ir, by a cloud put, a console put, a second program or a setter.
// The values it saved, empty when it was refused.
QMap<QString, QString> rowWriter(bool settings, const QString &writer, const QString &name)
{
    QMap<QString, QString> change;
    if (settings) {
        change.insert(QStringLiteral("report/phone"), QStringLiteral("222"));
        change.insert(QStringLiteral("report/dealer"), QStringLiteral("Deal2"));
    } else {
        change.insert(QStringLiteral("mcucfg/wl405"), QStringLiteral("77"));
        change.insert(QStringLiteral("mcucfg/ir"), QStringLiteral("200"));
    }
    DeviceSettingIni *s = DeviceSettingIni::Instance();
    CfgSettingIni *o = CfgSettingIni::Instance();
    bool taken = true;
    if (writer == QLatin1String("cloud") || writer == QLatin1String("console")) {
        QVariantMap keys = fileKeys(name);
        for (auto it = change.cbegin(); it != change.cend(); ++it)
            keys.insert(it.key(), it.value());
        const QByteArray sent = IniText::write(keys);
        if (writer == QLatin1String("cloud")) {
            CloudFiles::put(QStringLiteral("/usr/local/VantorialK7/") + name, sent);
        } else {
            ConsoleRemote remote([](const QByteArray &) {}, RunDevices());
            remote.handle(66, RemoteProject::upload(name.toUtf8(), sent));
        }
    } else if (writer == QLatin1String("process")) {
        QStringList pairs;
        for (auto it = change.cbegin(); it != change.cend(); ++it)
            pairs << it.key() + QLatin1Char('=') + it.value();
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    QStringList {QStringLiteral("--child"), QStringLiteral("secondWriter"), name}
                            + pairs);
        taken = child.waitForFinished(120000) && child.exitStatus() == QProcess::NormalExit
                && child.exitCode() == 0;
    } else if (settings) {
        HosptialInfo h = s->getHosptialinfo();
        h.phone = change.value(QStringLiteral("report/phone"));
        h.dealer = change.value(QStringLiteral("report/dealer"));
        taken = s->setHosptialinfo(h);
    } else {
        McuCfg c = o->getMcucfg();
        c.wl405 = 77;
        c.ir = 200;
        taken = o->setMcucfg(c, o->getMcucfg());
    }
    return taken ? change : QMap<QString, QString>();
}

// A child under the full-disk preload: the row's writer before or after a
// save refused on the full disk, then with room later saves of other keys,
// of another record and of the row's own record from what the getters
// answer. The instrument starts afresh, or a later start finds the files
// of an earlier one (its factory copies stored). Prints each key the row
// reported saved that the file or the running store does not hold, and
// "done" at the end.
int oneWriter(const QStringList &args)
{
    const bool settings = args.value(0) == QLatin1String("settings");
    const QString writer = args.value(1);
    const bool before = args.value(2) == QLatin1String("before");
    TempRoot root;
    if (args.value(3) == QLatin1String("later")) {
        DeviceSettingIni earlierSettings;
        CfgSettingIni earlierOptics;
        earlierOptics.getFacInf();
    }
    DeviceSettingIni *s = DeviceSettingIni::Instance();
    CfgSettingIni *o = CfgSettingIni::Instance();
    const QString name
            = settings ? QStringLiteral("Setting.ini") : QStringLiteral("CfgSetting.ini");
    if (!s->setHosptialinfo(
                {QStringLiteral("Hosp1"), QStringLiteral("111"), QStringLiteral("Deal1")}))
        return 3;
    QMap<QString, QString> saved; // each value reported saved
    if (settings)
        saved.insert(QStringLiteral("report/reporttitle"), QStringLiteral("Hosp1"));

    const auto write = [&] {
        const QMap<QString, QString> change = rowWriter(settings, writer, name);
        for (auto it = change.cbegin(); it != change.cend(); ++it)
            saved.insert(it.key(), it.value());
        return !change.isEmpty();
    };
    if (before && !write()) {
        std::printf("the row's writer was refused\n");
        return 5;
    }
    fillDisk(QDir::current().canonicalPath());
    bool refused = false;
    if (settings) {
        refused = !s->setHosptialinfo(
                {QStringLiteral("Refused"), QStringLiteral("999"), QStringLiteral("Refused")});
    } else {
        McuCfg c = o->getMcucfg();
        c.wl405 = 99;
        c.wl340 = 98;
        refused = !o->setMcucfg(c, o->getMcucfg());
        FacInf f = o->getFacInf();
        f.IR_threshold = 999;
        refused = refused && !o->setFacInf(f, {CfgSettingIni::factoryKey("IR_threshold")});
    }
    fillDisk(QString());
    if (!refused) {
        std::printf("the full disk took a save\n");
        return 4;
    }
    if (!before && !write()) {
        std::printf("the row's writer was refused\n");
        return 5;
    }

    // Later saves of other keys, by the program, from what its getters
    // answer now: the row's own record, then another.
    if (settings) {
        HosptialInfo h = s->getHosptialinfo();
        h.reporttitle = QStringLiteral("Hosp3");
        Sound sound = s->getVolume();
        sound.volume = 0;
        if (!s->setHosptialinfo(h) || !s->setVolume(sound, s->getVolume()))
            return 6;
        saved.insert(QStringLiteral("sound/volume"), QStringLiteral("0"));
        saved.insert(QStringLiteral("report/reporttitle"), QStringLiteral("Hosp3"));
    } else {
        McuCfg c = o->getMcucfg();
        c.wl340 = 40;
        FacInf f = o->getFacInf();
        f.IR_threshold = 1350;
        if (!o->setMcucfg(c, o->getMcucfg())
            || !o->setFacInf(f, {CfgSettingIni::factoryKey("IR_threshold")}))
            return 6;
        saved.insert(QStringLiteral("facinf/IR_threshold"), QStringLiteral("1350"));
        saved.insert(QStringLiteral("mcucfg/wl340"), QStringLiteral("40"));
    }

    const auto judge = [&](const char *when) {
        const QVariantMap file = fileKeys(name);
        for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
            if (file.value(it.key()).toString() != it.value())
                std::printf("MISSING %s: file %s=%s, saved %s\n", when, qPrintable(it.key()),
                            qPrintable(file.value(it.key()).toString()), qPrintable(it.value()));
            if (held(it.key()) != it.value())
                std::printf("MISSING %s: store %s=%s, saved %s\n", when, qPrintable(it.key()),
                            qPrintable(held(it.key())), qPrintable(it.value()));
        }
    };
    judge("after the saves");
    s->reloadIni();
    o->reloadIni();
    judge("after a reload");
    std::printf("done\n");
    return 0;
}
const int kOneWriterRegistered = TestRegistry::addChild("oneWriter", oneWriter);

// Another program's save of "group/key=value" pairs to `name`, while this
// program's stores have not looked at the file since.
bool otherProgramSaves(const QString &name, const QStringList &pairs)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                QStringList {QStringLiteral("--child"), QStringLiteral("secondWriter"), name}
                        + pairs);
    return child.waitForFinished(120000) && child.exitStatus() == QProcess::NormalExit
            && child.exitCode() == 0;
}

} // namespace

class tst_OneWriter : public QObject
{
    Q_OBJECT

private slots:
    void everySavedValueIsKept_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("start");
        for (const char *file : {"settings", "optics"}) {
            for (const char *writer : {"cloud", "console", "process", "setter"}) {
                for (const char *when : {"after", "before"}) {
                    for (const char *start : {"first", "later"})
                        QTest::newRow(qPrintable(QStringLiteral("%1, %2 %3 the refused save, %4 "
                                                                "start")
                                                         .arg(file, writer, when, start)))
                                << QString::fromLatin1(file) << QString::fromLatin1(writer)
                                << QString::fromLatin1(when) << QString::fromLatin1(start);
                }
            }
        }
    }
    void everySavedValueIsKept()
    {
        QFETCH(QString, file);
        QFETCH(QString, writer);
        QFETCH(QString, when);
        QFETCH(QString, start);
        QByteArray output;
        const int code
                = runOnFullDisk("oneWriter", QString(), {file, writer, when, start}, &output);
        QVERIFY2(code == 0 && output.contains("done\n") && !output.contains("MISSING "),
                 output.constData());
    }

    // A change writes the fields its caller names and no other, over what
    // another program saved since the program last looked at the file: a
    // record read before that save and stored after it (with a getter in
    // between or not) changes only the fields its caller changed; a key a
    // setter names is written even where the program's own map already held
    // its value; a restore writes every key it names.
    void aChangeWritesWhatItNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caller");
        QTest::addColumn<bool>("getterBetween");
        for (const char *file : {"settings", "optics"}) {
            for (bool getter : {false, true})
                QTest::newRow(qPrintable(
                        QStringLiteral("%1, record read before, %2")
                                .arg(file, getter ? "a getter between" : "no getter between")))
                        << QString::fromLatin1(file) << QStringLiteral("record") << getter;
            QTest::newRow(qPrintable(QStringLiteral("%1, one key its map held").arg(file)))
                    << QString::fromLatin1(file) << QStringLiteral("one key") << false;
        }
        // The optical reset is the settings menu's, tested there (tests/setscreens)
        // through the program's own reset.
        QTest::newRow("settings, restore")
                << QStringLiteral("settings") << QStringLiteral("restore") << false;
    }
    void aChangeWritesWhatItNames()
    {
        QFETCH(QString, file);
        QFETCH(QString, caller);
        QFETCH(bool, getterBetween);
        TempRoot root;
        QVERIFY(root.isValid());
        DeviceSettingIni s;
        CfgSettingIni o;
        const bool settings = file == QLatin1String("settings");
        const QString name
                = settings ? QStringLiteral("Setting.ini") : QStringLiteral("CfgSetting.ini");
        QVERIFY(s.setHosptialinfo(
                {QStringLiteral("Hosp1"), QStringLiteral("111"), QStringLiteral("Deal1")}));
        QCOMPARE(s.getVolume().volume, 1);
        QCOMPARE(s.getCheckerror(), 0);
        const HosptialInfo header = s.getHosptialinfo();
        const McuCfg working = o.getMcucfg();
        QCOMPARE(int(working.ir), 128);

        // What the other program saves, and what the file must hold after
        // the caller's change (the other program's value, or the caller's).
        QStringList other;
        QMap<QString, QString> expected;
        bool saved = false;
        if (caller == QLatin1String("record")) {
            other << (settings ? QStringLiteral("report/phone=222")
                               : QStringLiteral("mcucfg/wl405=77"));
            QVERIFY(otherProgramSaves(name, other));
            if (getterBetween) {
                s.getVolume();
                o.getFacInf();
            }
            if (settings) {
                HosptialInfo h = header;
                h.reporttitle = QStringLiteral("Hosp2");
                saved = s.setHosptialinfo(h, header);
                expected = {{QStringLiteral("report/phone"), QStringLiteral("222")},
                            {QStringLiteral("report/reporttitle"), QStringLiteral("Hosp2")}};
            } else {
                McuCfg c = working;
                c.ir = 150;
                saved = o.setMcucfg(c, working);
                expected = {{QStringLiteral("mcucfg/wl405"), QStringLiteral("77")},
                            {QStringLiteral("mcucfg/ir"), QStringLiteral("150")}};
            }
        } else if (caller == QLatin1String("one key")) {
            other << (settings ? QStringLiteral("check/error=1") : QStringLiteral("mcucfg/ir=200"));
            QVERIFY(otherProgramSaves(name, other));
            if (settings) {
                saved = s.setCheckerror(0);
                expected = {{QStringLiteral("check/error"), QStringLiteral("0")}};
            } else {
                saved = o.setMcucfg(working, QStringList {CfgSettingIni::workingKey("ir")});
                expected = {{QStringLiteral("mcucfg/ir"), QStringLiteral("128")}};
            }
        } else {
            other << QStringLiteral("sound/volume=0");
            QVERIFY(otherProgramSaves(name, other));
            s.RestoreFac();
            saved = true;
            expected = {{QStringLiteral("sound/volume"), QStringLiteral("1")}};
        }
        QVERIFY(saved);
        // What the running stores answer for each key.
        const QMap<QString, std::function<QString()>> answer {
                {QStringLiteral("report/phone"), [&] { return s.getHosptialinfo().phone; }},
                {QStringLiteral("report/reporttitle"),
                 [&] { return s.getHosptialinfo().reporttitle; }},
                {QStringLiteral("check/error"), [&] { return QString::number(s.getCheckerror()); }},
                {QStringLiteral("sound/volume"),
                 [&] { return QString::number(s.getVolume().volume); }},
                {QStringLiteral("mcucfg/wl405"),
                 [&] { return QString::number(o.getMcucfg().wl405); }},
                {QStringLiteral("mcucfg/ir"), [&] { return QString::number(o.getMcucfg().ir); }},
        };
        for (bool reloaded : {false, true}) {
            if (reloaded) {
                s.reloadIni();
                o.reloadIni();
            }
            const QVariantMap inFile = fileKeys(name);
            for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
                QCOMPARE(inFile.value(it.key()).toString(), it.value());
                QCOMPARE(answer.value(it.key())(), it.value());
            }
        }
    }
};

VK7_TEST(tst_OneWriter)
#include "tst_onewriter.moc"
