#include "diskfull.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "settings/durablefile.h"
#include "settings/initext.h"
#include "settings/settingdefaults.h"
#include "settings/settingsfile.h"
#include "temproot.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

// A key QSettings lists under another name than the one it reads it by.
QString oddName(const QString &file)
{
    for (const QString &key : QSettings(file, QSettings::IniFormat).allKeys()) {
        if (key.isEmpty() || key.startsWith('/') || key.endsWith('/') || key.contains("//"))
            return key;
    }
    return QString();
}

QStringList litter()
{
    QStringList found;
    for (const QString &name :
         QDir().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (name.startsWith(QLatin1Char('.')) || name.endsWith(QLatin1String(".lock"))
            || name.endsWith(QLatin1String(".rmlock")))
            found << name;
    }
    return found;
}

// The child, in the parent's root: the running store of the file the
// argument names finds it damaged behind it on a full disk, reads it three
// times, and with room saves a value it holds.
int mendOnFullDisk(const QStringList &args)
{
    const bool settings = args.value(0) == QLatin1String("settings");
    const QString name
            = settings ? QStringLiteral("Setting.ini") : QStringLiteral("CfgSetting.ini");
    DeviceSettingIni device;
    CfgSettingIni optics;
    QFile file(name);
    if (!file.open(QIODevice::ReadWrite))
        return 3;
    QByteArray bytes = file.readAll();
    if (settings)
        bytes = bytes.left(bytes.size() / 2);
    else
        bytes.replace("wl405=50\n", "wl405=300\n");
    if (!file.resize(0) || file.write(bytes) != bytes.size())
        return 4;
    file.close();
    fillDisk(QDir::current().canonicalPath());
    for (int i = 0; i < 3; ++i) {
        if (settings)
            std::printf("held: %s\n", qPrintable(device.getHosptialinfo().phone));
        else
            std::printf("held: %d\n", optics.getMcucfg().wl405);
    }
    fillDisk(QString());
    std::printf("after the reads: %s\n",
                file.open(QIODevice::ReadOnly) && file.readAll() == bytes ? "as found" : "written");
    const bool saved = settings
            ? device.setLanguage(device.getLanguage())
            : optics.setMcucfg(optics.getMcucfg(), {CfgSettingIni::workingKey("wl340")});
    std::printf("saved with room: %s\n", saved ? "yes" : "no");
    return 0;
}
const int kMendChildRegistered = TestRegistry::addChild("mendOnFullDisk", mendOnFullDisk);

} // namespace

class tst_IniSaves : public QObject
{
    Q_OBJECT

private slots:
    // What our writer makes reads back through QSettings (the launcher's,
    // the older versions' and the peers' reader) as exactly the keys written,
    // awkward names and texts included, and through our reader the same.
    void writtenKeysReadBackThroughQSettings()
    {
        TempRoot root;
        const QString cjk = QString::fromUtf8("\xe7\xac\xac\xe4\xb8\x80\xe4\xba\xba\xe6\xb0\x91");
        const QVariantMap keys {
                {"text/quotes", "say \"hi\" 'there'"},
                {"text/separators", "a;b#c=d,e"},
                {"text/backslashes", "C:\\dir\\"},
                {"text/spaces", "  padded  "},
                {"text/controls", QString("line1\nline2\ttab\r") + QChar(0) + "7"},
                {"text/at", "@Invalid()"},
                {"text/scripts", cjk + QString::fromUtf8(" \xd0\x96 \xf0\x9f\x98\x80")},
                {"text/empty", ""},
                {"text/hexAfterEscape", QString::fromUtf8("\xc3\xa9") + "beef"},
                {"list/two", QStringList {"a b", "c,d"}},
                {"list/none", QStringList {}},
                {"list/one", QVariantList {QVariant(5)}},
                {"time/stamp", QDateTime::fromMSecsSinceEpoch(86400000, Qt::UTC)},
                {"bytes/high", QByteArray("\x00\xff\x80)(", 6)},
                {"number/int", -42},
                {"number/uint", 4294967295u},
                {"number/real", 0.1},
                {"flag/bool", true},
                {"top", "no section"},
                {"general/lower", 1},
                {"General/upper", 2},
                {"odd name/a%b c", 3},
                {QString::fromUtf8("\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87/") + cjk, 4},
                {"deep/group/key", 5},
        };
        QString why;
        QVERIFY2(DurableFile::replaceIni("awkward.ini", keys, &why), qPrintable(why));
        const QSettings ini("awkward.ini", QSettings::IniFormat);
        QCOMPARE(ini.status(), QSettings::NoError);
        QStringList listed = ini.allKeys();
        listed.sort();
        QCOMPARE(listed, keys.keys());
        QVariantMap ours;
        QVERIFY(DurableFile::readIni("awkward.ini", &ours));
        QCOMPARE(ours.keys(), keys.keys());
        for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
            QCOMPARE(IniText::valueText(ini.value(it.key())), IniText::valueText(it.value()));
            QCOMPARE(IniText::valueText(ours.value(it.key())), IniText::valueText(it.value()));
        }
        QCOMPARE(ini.value("text/controls").toString(), keys.value("text/controls").toString());
        QCOMPARE(ini.value("bytes/high").toByteArray(), keys.value("bytes/high").toByteArray());
    }

    // Our reader reads any text as QSettings does: the same keys, the same
    // values, the same verdict on whether it parses.
    void readerReadsAsQSettings()
    {
        TempRoot root;
        QRandomGenerator random(20261215);
        const QByteArray alphabet("[]=;,\"\\ \t\n\r%U0a7fxX@/Gg().-_k");
        QStringList differ;
        for (int n = 0; n < 1500 && differ.size() < 5; ++n) {
            QByteArray text;
            const int size = int(random.bounded(60));
            for (int i = 0; i < size; ++i) {
                const int pick = int(random.bounded(alphabet.size() + 4));
                text += pick < alphabet.size() ? alphabet.at(pick) : char(random.bounded(256));
            }
            if (random.bounded(3) == 0)
                text.prepend("[s]\nk=v\n");
            // A section named "general" with a zero byte in or after it.
            if (random.bounded(8) == 0) {
                QByteArray name = random.bounded(2) ? "general" : "%General";
                name.insert(int(random.bounded(name.size() + 1)), '\0');
                text.prepend("[" + name + "]\nk=1\n");
            }
            // A byte-order mark, as an editor leaves it, which QSettings takes
            // for a part of the first line: ours reads the UTF-8 text after
            // it, as QSettings reads that text told it is UTF-8.
            const bool mark = random.bounded(8) == 0;
            const QString file = QStringLiteral("random%1.ini").arg(n);
            QVERIFY(root.writeFile(file, text));
            QVariantMap ours;
            const bool parsed = IniText::parse(mark ? "\xef\xbb\xbf" + text : text, &ours);
            QSettings ini(file, QSettings::IniFormat);
            if (mark)
                ini.setIniCodec("UTF-8");
            QStringList theirs = ini.allKeys();
            const bool same = parsed == (ini.status() == QSettings::NoError)
                    && QSet<QString>(theirs.begin(), theirs.end())
                            == QSet<QString>(ours.keyBegin(), ours.keyEnd())
                    && std::all_of(theirs.cbegin(), theirs.cend(), [&](const QString &key) {
                                  return IniText::normalisedKey(key) != key || key.isEmpty()
                                          || IniText::valueText(ini.value(key))
                                          == IniText::valueText(ours.value(key));
                              });
            if (!same)
                differ << QLatin1String(mark ? "mark " : "") + QString::fromLatin1(text.toHex());
        }
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
    }

    // The start's sweep of cut writes takes the lock of the folder it sweeps:
    // a writer holding it keeps its temporary until it is done.
    void sweepWaitsForTheFoldersWriter()
    {
        TempRoot root;
        QVERIFY(QDir().mkdir("data"));
        const QString temporary = QStringLiteral("data/.office.json.received.%1-1")
                                          .arg(QCoreApplication::applicationPid());
        QStringList removed;
        QThread *sweeper = nullptr;
        {
            const DurableFile::Lock writer(QStringLiteral("data/office.json"));
            QVERIFY(writer.held());
            QVERIFY(root.writeFile(temporary, "half a write"));
            sweeper = QThread::create([&removed] { removed = DurableFile::sweep("data"); });
            sweeper->start();
            // A sweep that does not wait ends at once.
            QVERIFY(!sweeper->wait(1000));
            QVERIFY(QFile::exists(temporary));
        }
        QVERIFY(sweeper->wait(30000));
        delete sweeper;
        QCOMPARE(removed.size(), 1);
    }

    // A file listing a key under another name than the one it is written by
    // (an older version's, a restored or a hand-edited file): the program
    // reads it, and every save after holds, reads back and leaves no such name.
    void oddNamesDoNotRefuseTheNextSave_data()
    {
        QTest::addColumn<QByteArray>("odd");
        QTest::newRow("slash-led key") << QByteArray("[Update]\n\\soft=9.9.9.9\n");
        QTest::newRow("doubled slash") << QByteArray("[General]\nserver//main=203.0.113.7\n");
        QTest::newRow("slash-ended key") << QByteArray("[report]\nreporttitle/=Ward 9\n");
        QTest::newRow("slash-ended section") << QByteArray("[report/]\nphone=123\n");
        QTest::newRow("slash-led section") << QByteArray("[/report]\nphone=456\n");
        QTest::newRow("empty key") << QByteArray("[report]\n=789\n");
        QTest::newRow("empty section") << QByteArray("[]\nnote=1\n");
    }
    void oddNamesDoNotRefuseTheNextSave()
    {
        QFETCH(QByteArray, odd);
        TempRoot root;
        {
            DeviceSettingIni first;
            first.setLanguage(2);
            CfgSettingIni optics;
        }
        for (const char *file : {"Setting.ini", "CfgSetting.ini"})
            QVERIFY(root.writeFile(QLatin1String(file), root.readFile(QLatin1String(file)) + odd));

        DeviceSettingIni settings; // the next start
        QCOMPARE(settings.getLanguage(), 2);
        settings.setLanguage(5);
        QCOMPARE(QSettings("Setting.ini", QSettings::IniFormat).value("Language/languagetype"),
                 QVariant("5"));
        QCOMPARE(oddName("Setting.ini"), QString());
        QCOMPARE(root.readFile("Setting.ini.bak"), root.readFile("Setting.ini"));
        // What names the instrument's servers keeps its own value.
        QCOMPARE(settings.getUpdate_soft(), QString());
        QCOMPARE(settings.getMainServer(), SettingDefaults::mainServer());

        CfgSettingIni optics;
        McuCfg cfg = optics.getMcucfg();
        cfg.wl405 = 77;
        QVERIFY(optics.setMcucfg(cfg, optics.getMcucfg()));
        QCOMPARE(QSettings("CfgSetting.ini", QSettings::IniFormat).value("mcucfg/wl405"),
                 QVariant("77"));
        QCOMPARE(oddName("CfgSetting.ini"), QString());
        QCOMPARE(litter(), QStringList());
    }

    // Several writers of one file at once, each with its own view of it (as
    // the launcher beside the program): every save said done is in the file
    // afterwards, and none is refused for the others.
    void concurrentWritersLoseNoSave()
    {
        TempRoot root;
        constexpr int kWriters = 4;
        constexpr int kSaves = 15;
        std::atomic<int> refused {0};
        std::vector<QThread *> threads;
        for (int w = 0; w < kWriters; ++w) {
            threads.push_back(QThread::create([w, &refused] {
                SettingsFile file(QStringLiteral("shared.ini"));
                std::lock_guard<std::mutex> locker(file.mutex());
                file.reload();
                for (int i = 0; i < kSaves; ++i) {
                    file.setValue(QStringLiteral("writer%1/save%2").arg(w).arg(i), i);
                    if (!file.flush())
                        ++refused;
                }
            }));
        }
        DeviceSettingIni settings;
        threads.push_back(QThread::create([&settings] {
            for (int i = 0; i < kSaves; ++i)
                settings.setLastTemptime(i);
        }));
        threads.push_back(QThread::create([&settings] {
            for (int i = 0; i < kSaves; ++i)
                settings.setReboottime(i);
        }));
        for (QThread *t : threads)
            t->start();
        for (QThread *t : threads) {
            QVERIFY(t->wait(120000));
            delete t;
        }
        QCOMPARE(refused.load(), 0);
        const QSettings shared("shared.ini", QSettings::IniFormat);
        QStringList missing;
        for (int w = 0; w < kWriters; ++w) {
            for (int i = 0; i < kSaves; ++i) {
                const QString key = QStringLiteral("writer%1/save%2").arg(w).arg(i);
                if (shared.value(key).toInt() != i || !shared.contains(key))
                    missing << key;
            }
        }
        QCOMPARE(missing, QStringList());
        const QSettings own("Setting.ini", QSettings::IniFormat);
        QCOMPARE(own.value("lasttemp/lasttime").toInt(), kSaves - 1);
        QCOMPARE(own.value("lastreboot/lasttime").toInt(), kSaves - 1);
        QCOMPARE(litter(), QStringList());
    }

    // Received settings taken while another writer saves the same file (a
    // restore, a second program): each adoption reads what the file holds
    // in the hold of the lock it writes in, so no save in between is lost.
    void receivedFileBesideAnotherWriterLosesNoSave()
    {
        TempRoot root;
        DeviceSettingIni settings;
        constexpr int kSaves = 60;
        std::atomic<int> refused {0};
        QThread *other = QThread::create([&refused] {
            SettingsFile file(QStringLiteral("Setting.ini"));
            std::lock_guard<std::mutex> locker(file.mutex());
            file.reload();
            for (int i = 0; i < kSaves; ++i) {
                if (!file.change({{QStringLiteral("other/save%1").arg(i), i}}))
                    ++refused;
            }
        });
        QThread *adopter = QThread::create([&settings, &refused] {
            for (int i = 0; i < kSaves; ++i) {
                if (!settings.adoptReceived(
                            QStringLiteral("[report]\nremarks=r%1\n").arg(i).toUtf8()))
                    ++refused;
            }
        });
        other->start();
        adopter->start();
        QVERIFY(other->wait(120000));
        QVERIFY(adopter->wait(120000));
        delete other;
        delete adopter;
        QCOMPARE(refused.load(), 0);
        const QSettings file("Setting.ini", QSettings::IniFormat);
        QStringList missing;
        for (int i = 0; i < kSaves; ++i) {
            if (!file.contains(QStringLiteral("other/save%1").arg(i)))
                missing << QStringLiteral("other/save%1").arg(i);
        }
        QCOMPARE(missing, QStringList());
        QCOMPARE(file.value("report/remarks").toString(), QStringLiteral("r%1").arg(kSaves - 1));
        QCOMPARE(litter(), QStringList());
    }

    // A file damaged behind the running program on a full disk: the mend
    // is refused and said once however often the file is read, and the
    // next save, of a value the program holds, makes it; the next start
    // reads every value without the copy.
    void refusedMendIsMadeByTheNextSave_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Setting.ini") << "settings";
        QTest::newRow("CfgSetting.ini") << "optics";
    }
    void refusedMendIsMadeByTheNextSave()
    {
        Q_UNUSED(kMendChildRegistered);
        QFETCH(QString, file);
        const bool settings = file == QLatin1String("settings");
        TempRoot root;
        QVERIFY(root.isValid());
        {
            DeviceSettingIni device;
            QVERIFY(device.setLanguage(2));
            QVERIFY(device.setHosptialinfo({"Ward 9", "1234", "Dealer"}));
            CfgSettingIni optics;
            McuCfg c = optics.getMcucfg();
            c.wl405 = 50;
            QVERIFY(optics.setMcucfg(c, {CfgSettingIni::workingKey("wl405")}));
        }
        const QString name
                = settings ? QStringLiteral("Setting.ini") : QStringLiteral("CfgSetting.ini");
        const QByteArray whole = root.readFile(name);
        QByteArray output;
        QCOMPARE(runOnFullDisk("mendOnFullDisk", QString(), {file}, &output), 0);
        const QByteArray held = settings ? "held: 1234\n" : "held: 50\n";
        QCOMPARE(output.count(held), 3);
        for (const char *said : {"after the reads: as found\n", "saved with room: yes\n"})
            QVERIFY2(output.contains(said), output.constData());
        QCOMPARE(output.count("as another writer left it"), 1);
        QCOMPARE(output.count("settings: cannot write"), 1);

        QByteArray damaged = whole;
        if (settings)
            damaged = whole.left(whole.size() / 2);
        else
            damaged.replace("wl405=50\n", "wl405=300\n");
        QCOMPARE(root.readFile(name + QStringLiteral(".damaged")), damaged);
        QVERIFY(QFile::remove(QStringLiteral("Setting.ini.bak")));
        DeviceSettingIni device;
        QCOMPARE(device.getHosptialinfo().phone, QStringLiteral("1234"));
        QCOMPARE(device.getLanguage(), 2);
        CfgSettingIni optics;
        QVERIFY(optics.unreadableOpticalKeys().isEmpty());
        QCOMPARE(int(optics.getMcucfg().wl405), 50);
        if (settings)
            QCOMPARE(root.readFile(name), whole);
    }

    // A file outside the folders the start sweeps (the touch calibration in
    // /etc, the pid file): the temporaries a cut write of it left go before
    // its next write, those of this version and of earlier ones; a
    // neighbour's stay for its own next write.
    void cutWritesOfAFileGoBeforeItsNextWrite()
    {
        TempRoot root;
        const QString etc = root.path(QStringLiteral("/etc"));
        QVERIFY(QDir().mkpath(etc));
        const QStringList cut {".pointercal.received.4242-1", ".pointercal.received.4242-2",
                               ".pointercal.received",        ".pointercal.keys",
                               ".pointercal.keys.lock",       ".pointercal.keys.Ab12Cd"};
        const QStringList stay {".hosts.received.4242-3", "pointercal.bak"};
        for (const QString &name : cut + stay)
            QVERIFY(root.writeFile(QStringLiteral("/etc/") + name, "cut short"));
        QVERIFY(DurableFile::replace(etc + QStringLiteral("/pointercal"), "1 2 3 4 5 6 7\n"));
        QCOMPARE(root.readFile(QStringLiteral("/etc/pointercal")), QByteArray("1 2 3 4 5 6 7\n"));
        const QStringList left = QDir(etc).entryList(QDir::Files | QDir::Hidden);
        QStringList wrong;
        for (const QString &name : cut + stay) {
            if (left.contains(name) != stay.contains(name))
                wrong << name;
        }
        QCOMPARE(wrong.join(QLatin1String(", ")), QString()); // cut ones left, or others removed
    }
};

VK7_TEST(tst_IniSaves)
#include "tst_inisaves.moc"
