/*
 * Tests how the update code compares versions, splits package file names into five fields, checks
 * a version and a digest, and picks the start-up offer from recorded downloads and the package
 * files in the current directory. The later tests build real MainWindow objects while a
 * BoxAnswerer polls for modal dialogs, answers each one and records its texts, so the checks can
 * tell which offers and reports appeared. Several pieces of state are shared by all tests: the
 * DeviceSettingIni instance, which each test fills before it builds a window; the global watcher,
 * which each test deletes and nulls after a window is gone; and GlobalVariable::gs_starupType,
 * which homeScreenOffers sets back to 0 when it is done.
 */
#include "Client/cloudfiles.h"
#include "Update/updatepackages.h"
#include "data/globalvariable.h"
#include "device/qdevicewatcher.h"
#include "languagescope.h"
#include "mainwindow.h"
#include "screenshot.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "testmain.h"
#include "widgets/pleasewaitwidget.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

#include <memory>

namespace {

// Answers every modal box that opens with its confirm or its cancel, and
// notes the texts it showed.
struct BoxAnswerer
{
    // Polling starts in the constructor. The lambda captures this, and the timer is a member, so
    // the ticks stop when the answerer is destroyed. This is why each test puts its answerer in a
    // scope around the window or the calls it watches.
    explicit BoxAnswerer(bool confirm, const QString &grab = QString())
    {
        // Timer ticks are only handled while an event loop runs, for example inside a dialog's own
        // exec or during QTest::qWaitFor. So a box is answered from within the call that opened
        // it.
        QObject::connect(&timer, &QTimer::timeout, [this, confirm, grab] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *box = qobject_cast<QDialog *>(modal);
            // An accepted or rejected box can still be the active modal on the next tick, before
            // it has closed. Comparing it with last keeps that box from being recorded and
            // answered twice.
            if (!box || box == last)
                return;
            last = box;
            QStringList words; // the box's texts, not its buttons' captions
            // Empty labels are dropped, so a box with one message label and some buttons gives
            // just that message, for example "Update failed!".
            for (QLabel *l : box->findChildren<QLabel *>())
                if (!l->text().isEmpty() && !qobject_cast<QPushButton *>(l->parentWidget()))
                    words << l->text();
            for (QTextBrowser *t : box->findChildren<QTextBrowser *>())
                if (!t->toPlainText().isEmpty())
                    words << t->toPlainText();
            // Each box adds exactly one entry: its label texts, then its text browser texts,
            // joined by '|'. The checks that compare against a one-string list rely on a box that
            // has a single text.
            texts << words.join(QLatin1Char('|'));
            // When a grab name is given, the box is passed to lookAt with that name while it is
            // still shown, before it is answered.
            if (!grab.isEmpty())
                lookAt(box, grab);
            confirm ? box->accept() : box->reject();
        });
        // The timer polls every 20 ms from the moment the answerer is constructed.
        timer.start(20);
    }
    QTimer timer;
    // Used only in the pointer comparison above and never dereferenced.
    QDialog *last = nullptr;
    // One entry for each distinct box, in the order the boxes were seen.
    QStringList texts;
};

// Creates or truncates the named file in the current directory and writes two bytes into it.
// Returns true only if the open succeeds and both bytes are written. The content is not a real
// archive, so tests that need extraction build one with 7za instead.
bool touch(const QString &name)
{
    QFile f(QDir::current().filePath(name));
    return f.open(QIODevice::WriteOnly) && f.write("7z") == 2;
}

} // namespace

class tst_UpdateOffers : public QObject
{
    Q_OBJECT

private slots:
    void compareVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("last part") << "1.2.0.8"
                                   << "1.2.0.7" << 1;
        QTest::newRow("same") << "1.2.0.7"
                              << "1.2.0.7" << 0;
        QTest::newRow("middle part wins over last") << "1.3.0.1"
                                                    << "1.2.0.7" << 1;
        QTest::newRow("last part equal, first higher") << "2.0.0.7"
                                                       << "1.2.0.7" << 1;
        QTest::newRow("older") << "1.1.9.9"
                               << "1.2.0.7" << -1;
        QTest::newRow("parts of two digits") << "1.2.0.10"
                                             << "1.2.0.9" << 1;
        QTest::newRow("no carry into the left part") << "4.10.7.0"
                                                     << "5.0.7.0" << -1;
        QTest::newRow("missing parts count 0") << "1.2"
                                               << "1.2.0.0" << 0;
        QTest::newRow("plain numbers") << "150"
                                       << "147" << 1;
        QTest::newRow("leading zero") << "0301"
                                      << "302" << -1;
        QTest::newRow("empty") << ""
                               << "1" << -1;
    }
    // Each row also calls the function with the arguments swapped and expects the negated order.
    // So the rows that expect 0 also check that the comparison is symmetric.
    void compareVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(UpdatePackages::compareVersions(a, b), order);
        QCOMPARE(UpdatePackages::compareVersions(b, a), -order);
    }

    // The rows show that a name gives fields only when it splits into exactly five parts on '_'.
    // With four or six parts, all five fields are empty, while empty parts inside a five-part name
    // are kept as empty fields. A name with no ".7z" ending is split the same way.
    void packageNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("five") << "ORBEXA_VK7_ZH_1.2.0.8_ABCD.7z"
                              << QStringList {"ORBEXA", "VK7", "ZH", "1.2.0.8", "ABCD"};
        QTest::newRow("empty fields kept")
                << "_VMCU__150_EF.7z" << QStringList {"", "VMCU", "", "150", "EF"};
        QTest::newRow("four") << "ORBEXA_VK7_ZH_1.2.0.8.7z" << QStringList {"", "", "", "", ""};
        QTest::newRow("six") << "A_B_C_D_E_F.7z" << QStringList {"", "", "", "", ""};
        QTest::newRow("default name") << "Vantorial_747.7z" << QStringList {"", "", "", "", ""};
        // Only the ending is the extension: ".7z" inside a field stays in it.
        const QString hex = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
        QTest::newRow(".7z in the version") << "ORBEXA_VK7_ZH_1.2.7z3_" + hex + ".7z"
                                            << QStringList {"ORBEXA", "VK7", "ZH", "1.2.7z3", hex};
        QTest::newRow(".7z in the digest")
                << "ORBEXA_VK7_ZH_1.2.0.8_AB.7zCD.7z"
                << QStringList {"ORBEXA", "VK7", "ZH", "1.2.0.8", "AB.7zCD"};
        QTest::newRow("no extension") << "ORBEXA_VK7_ZH_1.2.0.8_ABCD"
                                      << QStringList {"ORBEXA", "VK7", "ZH", "1.2.0.8", "ABCD"};
    }
    void packageNames()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, fields);
        // fileName must hold the name as given, even when every field comes back empty.
        const UpdatesFile f = UpdatePackages::analyzeFileName(name);
        QCOMPARE(f.fileName, name);
        // The fields are compared in the order maker, kind, language, version, md5.
        QCOMPARE(QStringList({f.maker, f.kind, f.language, f.version, f.md5}), fields);
    }

    // A version of dotted numbers and a digest of 32 hex digits, the whole
    // text: nothing before or after, not even a line break.
    void wellFormedForms_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("digest");
        QTest::addColumn<bool>("taken");
        // This digest mixes lower and upper case hex digits, so both cases must be accepted.
        const QString digest = QStringLiteral("0123456789abcdef0123456789ABCDEF");
        QTest::newRow("dotted and hex") << "5.0.8.0" << digest << true;
        QTest::newRow("one number") << "141" << digest << true;
        QTest::newRow("letter in version") << "5.0.x" << digest << false;
        QTest::newRow("empty part") << "5..0" << digest << false;
        QTest::newRow("digest one short") << "5.0" << digest.left(31) << false;
        // Only the first character is replaced, so the length stays at 32 and only the hex rule is
        // tested.
        QTest::newRow("digest not hex") << "5.0" << QString(digest).replace(0, 1, "g") << false;
        QTest::newRow("version with line break") << "5.0\n" << digest << false;
        // A single trailing newline on either value must make the pair rejected.
        QTest::newRow("digest with line break") << "5.0" << digest + "\n" << false;
    }
    void wellFormedForms()
    {
        QFETCH(QString, version);
        QFETCH(QString, digest);
        QFETCH(bool, taken);
        UpdatesFile f;
        f.version = version;
        f.md5 = digest;
        QCOMPARE(UpdatePackages::isWellFormed(f), taken);
        // isWellFormed must agree with isVersion of the version and isDigest of the digest, taken
        // together.
        QCOMPARE(UpdatePackages::isVersion(version) && UpdatePackages::isDigest(digest), taken);
    }

    // The start-up offer from the recorded downloads and the packages lying there.
    void startupOffer_data()
    {
        // In the rows, type 0 means no offer, 1 is software, 2 is the board and 3 is the FPGA.
        // clear says whether the offer asks for the packages to be removed.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("records"); // soft, h747, fpga
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("fpgaType");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("clear");
        // Three empty records: no download is recorded for the software, the board or the FPGA.
        const QStringList none {"", "", ""};
        // A stray package with no record gives no offer and removes the packages.
        QTest::newRow("nothing recorded")
                << QStringList {"x.7z"} << none << 1 << 1 << 0 << "" << true;
        // startupOffer sets the running board version to 147, so the recorded 150 is newer and the
        // fixed-name board package is offered.
        QTest::newRow("board 150 over 147, file there")
                << QStringList {"Vantorial_747.7z"} << QStringList {"", "150", ""} << 1 << 1 << 2
                << "Vantorial_747.7z" << false;
        // Unlike a software record with no file, a board record with no file gives no offer but
        // does not ask for the packages to be removed.
        QTest::newRow("board 150 over 147, file missing")
                << QStringList {} << QStringList {"", "150", ""} << 1 << 1 << 0 << "" << false;
        // "1.50" must compare as 150 against the running 147.
        QTest::newRow("board 1.50 over 147, dots dropped")
                << QStringList {"Vantorial_747.7z"} << QStringList {"", "1.50", ""} << 1 << 1 << 2
                << "Vantorial_747.7z" << false;
        QTest::newRow("board 147 over 147")
                << QStringList {"Vantorial_747.7z"} << QStringList {"", "147", ""} << 1 << 1 << 0
                << "" << false;
        // The record here is only "1", so the offer follows the version in the file name: 151
        // against the running 147.
        QTest::newRow("board package by name")
                << QStringList {"ORBEXA_VMCU_X_151_0123456789ABCDEF0123456789ABCDEF.7z"}
                << QStringList {"", "1", ""} << 1 << 1 << 2
                << "ORBEXA_VMCU_X_151_0123456789ABCDEF0123456789ABCDEF.7z" << false;
        // A fixed-name package counts in the release number, not the shown version.
        for (const char *older : {"1.2.0.8", "3.0.0.0", "5.0.6.0", "5.0.7.0"})
            QTest::addRow("fixed package %s recorded", older)
                    << QStringList {"VantorialK7_arm_zh.7z"} << QStringList {older, "", ""} << 1
                    << 1 << 0 << "" << true;
        for (const char *newer : {"5.0.8.0", "5.1"})
            QTest::addRow("fixed package %s recorded", newer)
                    << QStringList {"VantorialK7_arm_zh.7z"} << QStringList {newer, "", ""} << 1
                    << 1 << 1 << "VantorialK7_arm_zh.7z" << false;
        QTest::newRow("software 1.3.0.1 package")
                << QStringList {"ORBEXA_VK7_ZH_1.3.0.1_0123456789ABCDEF0123456789ABCDEF.7z"}
                << QStringList {"1.3.0.1", "", ""} << 1 << 1 << 1
                << "ORBEXA_VK7_ZH_1.3.0.1_0123456789ABCDEF0123456789ABCDEF.7z" << false;
        QTest::newRow("software 1.2.0.7 recorded")
                << QStringList {"VantorialK7_arm_zh.7z"} << QStringList {"1.2.0.7", "", ""} << 1
                << 1 << 0 << "" << true;
        QTest::newRow("software 1.2.0.7 package")
                << QStringList {"ORBEXA_VK7_ZH_1.2.0.7_0123456789ABCDEF0123456789ABCDEF.7z"}
                << QStringList {"1.2.0.7", "", ""} << 1 << 1 << 0 << "" << true;
        QTest::newRow("software 2.0.0.7 package")
                << QStringList {"ORBEXA_VK7_ZH_2.0.0.7_0123456789ABCDEF0123456789ABCDEF.7z"}
                << QStringList {"2.0.0.7", "", ""} << 1 << 1 << 1
                << "ORBEXA_VK7_ZH_2.0.0.7_0123456789ABCDEF0123456789ABCDEF.7z" << false;
        // A software record with no file clears the packages, unlike the board case above.
        QTest::newRow("software recorded, file missing")
                << QStringList {} << QStringList {"5.0.8.0", "", ""} << 1 << 1 << 0 << "" << true;
        // With language 2, the EN fixed-name package is offered, and the ZH named package lying
        // next to it is passed over.
        QTest::newRow("software in English takes the EN package")
                << QStringList {"ORBEXA_VK7_ZH_1.3.0.1_0123456789ABCDEF0123456789ABCDEF.7z",
                                "VantorialK7_arm_en.7z"}
                << QStringList {"5.0.8.0", "", ""} << 2 << 1 << 1 << "VantorialK7_arm_en.7z"
                << false;
        // A package whose maker field differs from the expected one is never offered, and the
        // packages are removed.
        QTest::newRow("software from another maker")
                << QStringList {"OTHER_VK7_ZH_1.3.0.1_0123456789ABCDEF0123456789ABCDEF.7z"}
                << QStringList {"1.2.0.7", "", ""} << 1 << 1 << 0 << "" << true;
        // With fpgaType 2, the fixed-name FPGA package is chosen and the named FPGA package at
        // 0305 is ignored.
        QTest::newRow("FPGA type 2 takes only its own kind")
                << QStringList {"ORBEXA_VFPGA_X_0305_0123456789ABCDEF0123456789ABCDEF.7z",
                                "Vantorial_FPGA_LA.7z"}
                << QStringList {"", "", "0302"} << 1 << 2 << 3 << "Vantorial_FPGA_LA.7z" << false;
        // With fpgaType 1, the named FPGA package 0305 is newer than the running 0301, so it is
        // offered as type 3.
        QTest::newRow("FPGA package by name")
                << QStringList {"ORBEXA_VFPGA_X_0305_0123456789ABCDEF0123456789ABCDEF.7z"}
                << QStringList {"", "", "0301"} << 1 << 1 << 3
                << "ORBEXA_VFPGA_X_0305_0123456789ABCDEF0123456789ABCDEF.7z" << false;
    }
    void startupOffer()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, records);
        QFETCH(int, language);
        QFETCH(int, fpgaType);
        QFETCH(int, type);
        QFETCH(QString, file);
        QFETCH(bool, clear);
        TempRoot root;
        // The package files must exist before the offer is computed, because it looks for them in
        // state.dir.
        for (const QString &f : files)
            QVERIFY(touch(f));
        MainWindow::UpdateState state;
        state.dir = QDir::currentPath();
        state.soft = records.at(0);
        state.h747 = records.at(1);
        state.fpga = records.at(2);
        state.language = language;
        // These two running versions are fixed for every row and are what the board and FPGA
        // records are compared against.
        state.running747 = QStringLiteral("147");
        state.runningFpga = QStringLiteral("0301");
        state.fpgaType = fpgaType;
        const MainWindow::UpdateOffer offer = MainWindow::startupUpdateOffer(state);
        QCOMPARE(offer.type, type);
        QCOMPARE(offer.file, file);
        QCOMPARE(offer.clearPackages, clear);
        // Only a named package has four underscores and so carries a digest field, and offer.check
        // must equal that field. Fixed names such as the _arm_zh package skip this check.
        if (file.count(QLatin1Char('_')) == 4)
            QCOMPARE(offer.check, QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    }

    // A cut after the install put the program in place, before it removed the
    // package, leaves package and record: the next start, running that
    // program, offers nothing and finishes the install.
    void installedPackageIsNotOfferedAgain_data()
    {
        // A row expects no offer when the running program has the same content as the packaged
        // one, and a software offer when it still has the old content.
        QTest::addColumn<bool>("named"); // a package by name, else the fixed name and the list
        QTest::addColumn<QByteArray>("running");
        QTest::addColumn<int>("type");
        QTest::newRow("named, its program runs") << true << QByteArray("new program") << 0;
        QTest::newRow("named, the old program runs") << true << QByteArray("old program") << 1;
        QTest::newRow("fixed name, its program runs") << false << QByteArray("new program") << 0;
        QTest::newRow("fixed name, the old program runs")
                << false << QByteArray("old program") << 1;
    }
    void installedPackageIsNotOfferedAgain()
    {
        QFETCH(bool, named);
        QFETCH(QByteArray, running);
        QFETCH(int, type);
        TempRoot root;
        // Writes the running program file with the row's content.
        QVERIFY(root.writeFile(QStringLiteral("VantorialK7"), running));
        // The package digest is the MD5 of "new program". It appears upper case in a package name
        // and lower case in the list, so matching it must not depend on case.
        const QString packaged = QString::fromLatin1(
                QCryptographicHash::hash("new program", QCryptographicHash::Md5).toHex());
        const QString file = named
                ? QStringLiteral("ORBEXA_VK7_ZH_1.2.0.8_%1.7z").arg(packaged.toUpper())
                : QStringLiteral("VantorialK7_arm_zh.7z");
        QVERIFY(touch(file));
        MainWindow::UpdateState state;
        state.dir = QDir::currentPath();
        state.soft = named ? QStringLiteral("1.2.0.8") : QStringLiteral("5.0.8.0");
        state.runningProgram = QDir::current().filePath(QStringLiteral("VantorialK7"));
        if (!named)
            state.listedDigest = packaged; // the list may give it in lower case
        const MainWindow::UpdateOffer offer = MainWindow::startupUpdateOffer(state);
        QCOMPARE(offer.type, type);
        // When the program already matches, the offer marks the install as done and asks for
        // removal, and it names no file. Otherwise it offers the same file again.
        QCOMPARE(offer.installed, type == 0);
        QCOMPARE(offer.clearPackages, type == 0);
        QCOMPARE(offer.file, type == 0 ? QString() : file);
    }

    // The same through the start of the home screen: the running program is
    // this one, the package and its record go, and nothing is asked.
    void homeScreenFinishesAnInstallCut()
    {
        TempRoot root;
        LanguageScope english(2);
        // The test executable's own digest is used as the package digest, so the program that is
        // running matches the package.
        const QString running = UpdatePackages::fileDigest(QCoreApplication::applicationFilePath());
        QVERIFY(!running.isEmpty());
        const QString package = QStringLiteral("ORBEXA_VK7_EN_1.2.0.8_%1.7z").arg(running);
        QVERIFY(touch(package));
        DeviceSettingIni::Instance()->setUpdate_soft(QStringLiteral("1.2.0.8"));
        DeviceSettingIni::Instance()->setUpdate_softsize(4096);
        // Any box would be declined, but none is expected to appear.
        BoxAnswerer answer(false);
        {
            // The window is built and destroyed at once; only what its construction does at
            // start-up is checked.
            MainWindow window;
        }
        // The global watcher is deleted and nulled after each window, so the next window
        // construction finds it unset.
        delete GlobalVariable::gs_watcher;
        GlobalVariable::gs_watcher = nullptr;
        // On failure, the message lists the texts of the boxes that did appear.
        QVERIFY2(answer.texts.isEmpty(), qPrintable(answer.texts.join(',')));
        QVERIFY(!QFile::exists(package));
        QCOMPARE(DeviceSettingIni::Instance()->getUpdate_soft(), QString());
        QCOMPARE(DeviceSettingIni::Instance()->getUpdate_softsize(), 0);
    }

    // The home screen asks once at start-up, keeps every package when the
    // offer is declined, and asks nothing in the engineering start.
    void homeScreenOffers()
    {
        TempRoot root;
        LanguageScope chinese(1);
        QVERIFY(touch(QStringLiteral("ORBEXA_VK7_ZH_1.2.0.8_0123456789ABCDEF0123456789ABCDEF.7z")));
        DeviceSettingIni::Instance()->setUpdate_soft(QStringLiteral("1.2.0.8"));
        // Start type 0 is the normal start and 1 is the engineering start. The same package and
        // record are kept for both runs.
        for (int startType : {0, 1}) {
            // Each run gets a fresh answerer that declines the box and passes it to lookAt under
            // the given name.
            BoxAnswerer answer(false, QStringLiteral("updateoffer_zh"));
            GlobalVariable::gs_starupType = startType;
            {
                MainWindow window;
            }
            delete GlobalVariable::gs_watcher;
            GlobalVariable::gs_watcher = nullptr;
            // Set back to 0 so that later tests and the next run start normally.
            GlobalVariable::gs_starupType = 0;
            if (startType == 0)
                QCOMPARE(answer.texts, QStringList {"软件发现新版本,请更新"});
            else
                QVERIFY2(answer.texts.isEmpty(), qPrintable(answer.texts.join(',')));
            // A declined offer keeps both the package file and its record.
            QVERIFY(QFile::exists(
                    QStringLiteral("ORBEXA_VK7_ZH_1.2.0.8_0123456789ABCDEF0123456789ABCDEF.7z")));
            QCOMPARE(DeviceSettingIni::Instance()->getUpdate_soft(), QStringLiteral("1.2.0.8"));
        }
    }

    // A package planted by a remote write and a received Setting.ini that
    // names its version leave nothing offered at the next start; the same
    // package downloaded and recorded by the instrument itself is offered.
    void plantedPackageIsNotOffered()
    {
        TempRoot root;
        LanguageScope english(2);
        // Reloads the settings so the checks below start from a freshly read file.
        DeviceSettingIni::Instance()->reloadIni();
        const QByteArray archive("7z\xbc\xaf\x27\x1c planted program");
        // The upper-case MD5 of the archive bytes, put into the named package's file name.
        const QString digest = QString::fromLatin1(
                QCryptographicHash::hash(archive, QCryptographicHash::Md5).toHex().toUpper());
        const QString app = QStringLiteral("/usr/local/VantorialK7/");
        for (const QString &name : {QStringLiteral("ORBEXA_VK7_EN_9.9.9.9_%1.7z").arg(digest),
                                    QStringLiteral("VantorialK7_arm_en.7z")}) {
            // A package written through CloudFiles with the instrument's install path must not
            // appear in the current directory under either name.
            CloudFiles::put(app + name, archive);
            QVERIFY2(!QFile::exists(name), qPrintable(name));
        }
        CloudFiles::put(app + QStringLiteral("version.xml"), "<Vantorial2/>");
        QVERIFY(!QFile::exists(QStringLiteral("version.xml")));
        // The received Setting.ini has its volume applied, as the next check shows, but its soft
        // version is not taken as a download record.
        CloudFiles::put(app + QStringLiteral("Setting.ini"),
                        "[Update]\nsoft=9.9.9.9\n[sound]\nvolume=0\n");
        QCOMPARE(DeviceSettingIni::Instance()->getVolume().volume, 0);
        QCOMPARE(DeviceSettingIni::Instance()->getUpdate_soft(), QString());

        // Builds and destroys one window, declining any box, and returns the texts that were
        // shown.
        const auto startOffers = [] {
            BoxAnswerer answer(false);
            {
                MainWindow window; // the next start's home screen
            }
            delete GlobalVariable::gs_watcher;
            GlobalVariable::gs_watcher = nullptr;
            return answer.texts;
        };
        // The planted files leave no offer at all.
        QCOMPARE(startOffers(), QStringList());

        const QString genuine = QStringLiteral("ORBEXA_VK7_EN_9.9.9.9_%1.7z").arg(digest);
        QFile file(genuine);
        // The same bytes are written directly under the named package's file name, then recorded
        // as 9.9.9.9. The offer now appears, so it depends on the record and not only on the
        // files.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(archive) == archive.size());
        file.close();
        DeviceSettingIni::Instance()->setUpdate_soft(QStringLiteral("9.9.9.9"));
        QCOMPARE(startOffers(), QStringList {"Software found new version.Update now"});
    }

    // A finished download is offered; a confirmed offer waits 3 s, and an
    // installation without its package fails and leaves the home screen usable. A failed
    // installation clears its record and keeps the home screen.
    void downloadOfferAndResult()
    {
        TempRoot root;
        LanguageScope english(2);
        // A board download is recorded with no file on disk.
        DeviceSettingIni::Instance()->setUpdate_h747(QStringLiteral("150"));
        DeviceSettingIni::Instance()->setUpdate_h747size(4096);
        std::unique_ptr<MainWindow> window;
        {
            BoxAnswerer answer(false);
            // The answerer declines, but no box is expected at start-up.
            window = std::make_unique<MainWindow>(); // no file: no start-up offer
            QVERIFY(answer.texts.isEmpty());
        }
        {
            BoxAnswerer answer(true, QStringLiteral("updateoffer_en"));
            // Code 2 is answered by a box naming "Hardware1", so it stands for the board download
            // here.
            QVERIFY(QMetaObject::invokeMethod(window.get(), "Slots_findNewVersion", Q_ARG(int, 2)));
            QCOMPARE(answer.texts, QStringList {"Hardware1 found new version.Update now"});
            // Waits up to 10 s until no PleaseWaitWidget is visible, which covers the 3 s wait
            // after a confirmed offer.
            QVERIFY(QTest::qWaitFor(
                    [] {
                        for (QWidget *w : QApplication::topLevelWidgets())
                            if (qobject_cast<PleaseWaitWidget *>(w) && w->isVisible())
                                return false;
                        return true;
                    },
                    10000));
        }
        {
            // One download offer per run.
            BoxAnswerer answer(true);
            // The second finished download in the same run, with code 1, opens no box.
            QVERIFY(QMetaObject::invokeMethod(window.get(), "Slots_findNewVersion", Q_ARG(int, 1)));
            QVERIFY(answer.texts.isEmpty());
        }
        {
            BoxAnswerer answer(true);
            // A failed board update reports the failure and clears both the version and the size
            // records for the board.
            QVERIFY(QMetaObject::invokeMethod(window.get(), "Slots_updateFailed", Q_ARG(int, 2)));
            QCOMPARE(answer.texts, QStringList {"Update failed!"});
            QCOMPARE(DeviceSettingIni::Instance()->getUpdate_h747(), QString());
            QCOMPARE(DeviceSettingIni::Instance()->getUpdate_h747size(), 0);
        }
        // The window goes before the global watcher is deleted, in the same order as the scoped
        // windows above.
        window.reset();
        delete GlobalVariable::gs_watcher;
        GlobalVariable::gs_watcher = nullptr;
    }

    // Leftover packages go at start-up; a waiting program package is offered
    // with its release notes and installs through to the success report.
    // Last: the success ends the event loops for the reboot.
    void startupInstallsTheWaitingProgram()
    {
        TempRoot root;
        LanguageScope english(2);
        // A package with no record must be removed during the first start.
        QVERIFY(touch(QStringLiteral("leftover.7z")));
        {
            BoxAnswerer answer(false);
            MainWindow window;
            QVERIFY(answer.texts.isEmpty());
        }
        delete GlobalVariable::gs_watcher;
        GlobalVariable::gs_watcher = nullptr;
        QVERIFY(!QFile::exists(QStringLiteral("leftover.7z")));

        // The program that is currently installed, which the update must replace.
        QVERIFY(root.writeFile(QStringLiteral("VantorialK7"), "old program"));
        QTemporaryDir src;
        QFile program(src.filePath(QStringLiteral("VantorialK7")));
        QVERIFY(program.open(QIODevice::WriteOnly) && program.write("new program") == 11);
        program.close();
        QFile notes(src.filePath(QStringLiteral("changelog.json")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        // The release notes for EN; the offer box must show their changes as a numbered list.
        notes.write(R"({"EN": {"version": "1.2.0.8", "changes": ["faster start"]}})");
        notes.close();
        // The MD5 of the new program's content, upper case, as the package name needs.
        const QString digest
                = QString::fromLatin1(
                          QCryptographicHash::hash("new program", QCryptographicHash::Md5).toHex())
                          .toUpper();
        const QString package = QStringLiteral("ORBEXA_VK7_EN_1.2.0.8_%1.7z").arg(digest);
        QProcess zip;
        zip.setWorkingDirectory(src.path());
        // Needs 7za on the PATH and gives it up to 60 s. The archive holds the program and the
        // notes, both at its top level.
        zip.start(
                QStringLiteral("7za"),
                {"a", "-t7z", QDir::current().filePath(package), "VantorialK7", "changelog.json"});
        QVERIFY(zip.waitForFinished(60000) && zip.exitCode() == 0);
        DeviceSettingIni::Instance()->setUpdate_soft(QStringLiteral("1.2.0.8"));
        // The recorded download size is 1.
        DeviceSettingIni::Instance()->setUpdate_softsize(1);

        // Confirms every box: first the offer, then the success report.
        BoxAnswerer answer(true);
        std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
        // Waits up to 20 s for exactly two boxes, because installation runs after the offer is
        // confirmed.
        QTRY_COMPARE_WITH_TIMEOUT(answer.texts.size(), 2, 20000);
        QVERIFY2(answer.texts.at(0).contains(QStringLiteral("1. faster start")),
                 qPrintable(answer.texts.at(0)));
        QCOMPARE(answer.texts.at(1), QStringLiteral("Updated successfully!"));
        // The installed program now has the packaged content, the package is gone, and both
        // software records are cleared.
        QCOMPARE(root.readFile(QStringLiteral("VantorialK7")), QByteArray("new program"));
        QVERIFY(!QFile::exists(package));
        QCOMPARE(DeviceSettingIni::Instance()->getUpdate_soft(), QString());
        QCOMPARE(DeviceSettingIni::Instance()->getUpdate_softsize(), 0);
        window.reset();
        delete GlobalVariable::gs_watcher;
        GlobalVariable::gs_watcher = nullptr;
    }
};

VK7_TEST(tst_UpdateOffers)
#include "tst_updateoffers.moc"
