/*
 * Tests the update engine against a simulated update web service, started under a temporary root,
 * and against the real 7za. initTestCase sets the server address and writes a 300000-byte random
 * package to the served folder. serveWith sets how the service answers, and its request log,
 * emptied by each read through m_sim, shows what the engine asked for. The engine and settings are
 * singletons, so each test resets the fields it changed.
 */
#include "packagefiles.h"
#include "simfixture.h"
#include "straceattach.h"
#include "temproot.h"
#include "testmain.h"
#include "timescalefloor.h"

#include "Update/autoupdateinstance.h"
#include "Update/checkversion.h"
#include "Update/updateinterface.h"
#include "Update/updatesoftconfiguration.h"
#include "data/globalvariable.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

using namespace PackageFiles;

namespace {

// Owner, group and others (the user bits tell what this process may do).
const QFile::Permissions k555 = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// The silence a transfer from the web service may have before it is dropped
// (a minute) must stay long against a busy machine's pauses of that process:
// the transfers run on a clock no faster than this.
constexpr double kTransferScale = 0.05;

} // namespace

// The update engine against k7sim's web service and the real 7za.
class tst_UpdateEngine : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempRoot> m_root;
    // Runs the simulated service; command() both configures it and reads its request log.
    std::unique_ptr<SimFixture> m_sim;
    // host:port of the simulated service, put back after tests that point the engine elsewhere.
    QString m_server;
    // Folder the service serves from; serveWith sends it with every setting.
    QString m_served;
    // Random bytes, so a prefix or size check catches any mixed or appended data.
    QByteArray m_package;

    updateInterface *engine() { return updateInterface::Instance(); }

    // Sends the switches, together with the served folder, as one set event; the service must
    // answer ok.
    void serveWith(const QJsonObject &switches)
    {
        QJsonObject updates = switches;
        updates.insert("dir", m_served);
        const QJsonObject event {{"event", "set"}, {"updates", updates}};
        QCOMPARE(m_sim->command("event calibration "
                                + QJsonDocument(event).toJson(QJsonDocument::Compact)),
                 QString("ok"));
    }

    // Runs one listed program download to its end: 1 complete, 0 failed, -1 nothing said.
    int download()
    {
        // -2 means the engine refused to start and -3 that it stayed busy for a minute. The
        // engine's m_updateType returning to 0 marks the end of the download.
        QSignalSpy done(engine(), &updateInterface::Signals_fileDownloadFinished);
        QSignalSpy failed(engine(), &updateInterface::Signals_updateFailed);
        if (!engine()->downloadServerFile(Update_Soft, QStringLiteral("5.0.8.0")))
            return -2;
        if (!QTest::qWaitFor([&] { return engine()->m_updateType == 0; }, 60000))
            return -3;
        // Lets queued signals reach the spies before they are read.
        QCoreApplication::processEvents();
        // A finished signal wins over a failed one if both arrived.
        return !done.isEmpty() ? 1 : !failed.isEmpty() ? 0 : -1;
    }

    // The program package is saved in the current folder under a fixed name.
    QString localPackage() const { return QDir::current().filePath("VantorialK7_arm_en.7z"); }

private slots:
    void initTestCase()
    {
        // Runs the clock at a hundredth of real time, so waits and timeouts pass quickly; tests
        // that transfer data hold it at kTransferScale with TimeScaleFloor.
        Clock::setTimeScale(0.01);
        m_root = std::make_unique<TempRoot>();
        QVERIFY(m_root->isValid());
        m_served = m_root->root() + "/served";
        m_sim = std::make_unique<SimFixture>(*m_root);
        QVERIFY2(m_sim->isReady(), qPrintable(m_sim->error()));
        // The service writes its port into the root; the engine finds the service through the
        // global download server.
        m_server = "127.0.0.1:" + m_root->readFile("/run/calibration.port").trimmed();
        GlobalVariable::gs_downloadserver = m_server;
        GlobalVariable::slanguage = 2;
        m_package.resize(300000);
        for (char &c : m_package)
            c = char(QRandomGenerator::global()->generate());
        QVERIFY(writeAll(m_served + "/VantorialK7_arm_en.7z", m_package));
    }

    void comparison_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("newer");
        QTest::newRow("next build") << "5.0.8.0"
                                    << "5.0.7.0" << true;
        QTest::newRow("itself") << "5.0.7.0"
                                << "5.0.7.0" << false;
        QTest::newRow("ten in the third part") << "5.0.10.0"
                                               << "5.0.9.9" << true;
        QTest::newRow("older with a big part") << "5.0.6.10"
                                               << "5.0.7.0" << false;
        QTest::newRow("older major") << "4.10.7.0"
                                     << "5.0.7.0" << false;
        QTest::newRow("three parts") << "6.0.0"
                                     << "5.0.7.0" << true;
        QTest::newRow("two parts") << "6.0"
                                   << "5.0.7.0" << true;
        QTest::newRow("minor") << "5.1"
                               << "5.0.7.0" << true;
        QTest::newRow("one part") << "6"
                                  << "5.0.7.0" << true;
        QTest::newRow("ten beats nine") << "4.10.7.0"
                                        << "4.9" << true;
        QTest::newRow("cloud version") << "1.3.0.1"
                                       << "1.2.0.7" << true;
        QTest::newRow("cloud build") << "1.2.0.8"
                                     << "1.2.0.7" << true;
        QTest::newRow("over empty") << "0.0.0.1"
                                    << "" << true;
        QTest::newRow("empty") << ""
                               << "5.0.7.0" << false;
    }
    void comparison()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, newer);
        // The checker and the automatic driver must agree on every row.
        QCOMPARE(checkVersion::compareSoftVersion(a, b), newer);
        QCOMPARE(autoUpdateInstance::compareSoftVersion(a, b), newer);
        // Firmware and FPGA versions: dots dropped.
        QCOMPARE(UpdatePackages::plainVersion("1.41"), UpdatePackages::plainVersion("0141"));
        QVERIFY(UpdatePackages::plainVersion("1.42") > UpdatePackages::plainVersion("0141"));
    }

    void updateListAndReleaseNotes()
    {
        // Three list elements with the same name: the values of later ones replace earlier ones,
        // and an empty K7soft section leaves the earlier version in place.
        QVERIFY(writeAll(
                "version.xml",
                "<?xml version=\"1.0\"?><list><Vantorial2><K7soft>"
                "<a key=\"version_zh\" value=\"5.0.8.0\"/><b key=\"version_zh\" value=\"9\"/>"
                "</K7soft><FPGA_LA><e key=\"version\" value=\"3.2\"/></FPGA_LA></Vantorial2>"
                "<Vantorial2><K7soft/><H7471><c key=\"md5\" value=\"AB\"/></H7471></Vantorial2>"
                "<Vantorial2><H7471><c key=\"md5\" value=\"CD\"/></H7471></Vantorial2></list>"));
        UpdateSoftConfiguration list;
        QCOMPARE(list.getValue("version_zh", "Vantorial2", "K7soft"), QString("5.0.8.0"));
        // A later list element's entry wins.
        QCOMPARE(list.getValue("md5", "Vantorial2", "H7471"), QString("CD"));
        QCOMPARE(list.getValue("version", "Vantorial2", "FPGA_LA"), QString("3.2"));
        // A section that is not in the list gives an empty string.
        QCOMPARE(list.getValue("version", "Vantorial2", "FPGA1"), QString());
        // The same object now returns nothing, so getValue reads the file again on each call, and
        // a file cut off mid-element gives empty values.
        QVERIFY(writeAll("version.xml", "<Vantorial2><K7soft><a key="));
        QCOMPARE(list.getValue("version_zh", "Vantorial2", "K7soft"), QString());
        QFile::remove("version.xml");

        QString version, text;
        // Each change becomes a numbered line under the version heading, as the expected text
        // below shows.
        QVERIFY(updateInterface::changelogFromText(
                R"({"EN": {"version": "5.0.8.0", "changes": ["one", "two", "three"]}})", "EN",
                version, text));
        QCOMPARE(version, QString("5.0.8.0"));
        QCOMPARE(text,
                 updateInterface::tr("%1 %2:\n%3")
                         .arg("5.0.8.0", updateInterface::tr("更新说明"),
                              "1. one\n2. two\n3. three\n"));
        text.clear();
        // A missing language or text that is not JSON makes it return false.
        QVERIFY(!updateInterface::changelogFromText(R"({"ZH": {}})", "EN", version, text));
        QVERIFY(!updateInterface::changelogFromText("{", "EN", version, text));
    }

    void cloudPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("safe");
        // Relative folder paths ending in a .7z name are allowed. Anything with .., a leading /, a
        // folder starting with a dot, a blank, a query part or another extension is refused.
        QTest::newRow("plain") << "ORBEXA_VMCU_X_141_ABCDEF.7z" << true;
        QTest::newRow("folders") << "a/b/ORBEXA_VMCU_X_141_ABCDEF.7z" << true;
        QTest::newRow("dot dot") << "../ORBEXA_VMCU_X_141_ABCDEF.7z" << false;
        QTest::newRow("inner dot dot") << "a/../../x/ORBEXA_VK7_EN_1_A.7z" << false;
        QTest::newRow("absolute") << "/etc/ORBEXA_VK7_EN_1_A.7z" << false;
        QTest::newRow("hidden folder") << ".g/ORBEXA_VK7_EN_1_A.7z" << false;
        QTest::newRow("inner hidden folder") << "a/.gz/ORBEXA_VK7_EN_1_A.7z" << false;
        QTest::newRow("dotted folder") << "a.b/v1.2/ORBEXA_VK7_EN_1_A.7z" << true;
        QTest::newRow("blank") << "a b/ORBEXA_VK7_EN_1_A.7z" << false;
        QTest::newRow("query") << "ORBEXA_VK7_EN_1_A.7z?x=1" << false;
        QTest::newRow("not a package") << "ORBEXA_VK7_EN_1_A.sh" << false;
    }
    void cloudPaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, safe);
        QCOMPARE(updateInterface::isSafeCloudPath(path), safe);
        // A refused path must also make downloadServerFile refuse, so nothing is fetched.
        if (!safe)
            QVERIFY(!engine()->downloadServerFile(path));
    }

    // What the update list offers: the program against the release number,
    // never the shown version; an entry that is not a version or whose
    // digest is not one offers nothing.
    void listOffers_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("digest");
        QTest::addColumn<bool>("offered");
        const QString d = md5Upper("program");
        QTest::newRow("newer than shown, older than release") << "3.0.0.0" << d << false;
        QTest::newRow("older build") << "5.0.6.0" << d << false;
        QTest::newRow("the release itself") << "5.0.7.0" << d << false;
        QTest::newRow("next build") << "5.0.8.0" << d << true;
        QTest::newRow("next minor") << "5.1" << d << true;
        // The list's digest may be lower-case, unlike the digest handed to the install step in
        // programInstall.
        QTest::newRow("lower-case digest") << "5.0.8.0" << d.toLower() << true;
        QTest::newRow("version with a letter") << "5.0.8.x" << d << false;
        QTest::newRow("version in words") << "newest" << d << false;
        QTest::newRow("short digest") << "5.0.8.0"
                                      << "ABCDEF" << false;
        QTest::newRow("digest not hex") << "5.0.8.0" << QString(d).replace(0, 1, "G") << false;
        QTest::newRow("no digest") << "5.0.8.0"
                                   << "" << false;
    }
    void listOffers()
    {
        QFETCH(QString, version);
        QFETCH(QString, digest);
        QFETCH(bool, offered);
        QVERIFY(writeAll("version.xml",
                         QStringLiteral("<Vantorial2><K7soft><a key=\"version_en\" value=\"%1\"/>"
                                        "<b key=\"md5_en\" value=\"%2\"/></K7soft></Vantorial2>")
                                 .arg(version, digest)
                                 .toUtf8()));
        // No parent; the offer is read from version.xml in the current folder.
        checkVersion checker(nullptr);
        QSignalSpy found(&checker, &checkVersion::Signals_findNewVersion);
        QCOMPARE(checker.compareXMLVersion(Update_Soft), offered);
        // Exactly one signal when offered and none when not, in step with the return value.
        QCOMPARE(found.count(), offered ? 1 : 0);
        QFile::remove("version.xml");
    }

    // A cloud name whose digest is not 32 hex digits or whose version is not
    // dotted numbers is refused before anything is fetched.
    void cloudNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        const QString d = md5Upper("program");
        // A name that is taken ends in _<dotted numeric version>_<32 hex digits>.7z; a bare number
        // such as 141 counts as a version.
        QTest::newRow("program") << "ORBEXA_VK7_EN_5.0.8.0_" + d + ".7z" << true;
        QTest::newRow("firmware number") << "ORBEXA_VMCU_X_141_" + d + ".7z" << true;
        QTest::newRow("short digest") << "ORBEXA_VK7_EN_5.0.8.0_ABCDEF.7z" << false;
        QTest::newRow("digest not hex")
                << "ORBEXA_VK7_EN_5.0.8.0_" + QString(d).replace(31, 1, "Z") + ".7z" << false;
        QTest::newRow("version with a letter") << "ORBEXA_VK7_EN_5.0.8.x_" + d + ".7z" << false;
        QTest::newRow("empty version") << "ORBEXA_VK7_EN__" + d + ".7z" << false;
        // The version part may not hide a .7z that would end the name early.
        QTest::newRow(".7z in the version") << "ORBEXA_VK7_EN_1.2.7z3_" + d + ".7z" << false;
    }
    void cloudNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        // Reading the log empties it, so the check below sees only this attempt.
        m_sim->command("updates requests");
        QCOMPARE(engine()->downloadServerFile("a/" + name), taken);
        // Resets the engine after an accepted download, so the next row can start.
        engine()->freeLocalValue();
        engine()->m_updateType = 0;
        // An accepted download is saved under the bare name, without the a/ folder.
        QCOMPARE(QFileInfo::exists(name), taken);
        QFile::remove(name);
        // A refused name must never reach the server.
        if (!taken)
            QVERIFY(!m_sim->command("updates requests").contains(name));
        // A package of that name lying in a folder is found only when well formed.
        QVERIFY(writeAll(name, "7z"));
        // The same name check applies to a package found lying in a folder.
        const UpdatesFile file = UpdatePackages::analyzeFileName(name);
        QCOMPARE(!UpdatePackages::findUpdateFile(QDir::currentPath(), file.kind, "", "").isEmpty(),
                 taken);
        QFile::remove(name);
    }

    // Each answer of the server, from an empty or a partial local file.
    void downloads_data()
    {
        QTest::addColumn<QJsonObject>("switches");
        QTest::addColumn<int>("localBytes");
        QTest::addColumn<int>("outcome"); // 1 complete, 0 failed, -1 nothing
        QTest::addColumn<int>("leftBytes"); // -1: the whole package
        // fresh: from an empty file to the whole package.
        QTest::newRow("fresh") << QJsonObject() << 0 << 1 << -1;
        // cut: the service closes after 100000 bytes. The download fails, but those bytes stay as
        // a prefix to resume from.
        QTest::newRow("cut") << QJsonObject {{"cutAfter", 100000}} << 0 << 0 << 100000;
        // resumed: from 100000 local bytes the engine asks for bytes=100000- and completes.
        QTest::newRow("resumed") << QJsonObject() << 100000 << 1 << -1;
        // The service ignores the range and sends the whole file with 200; the engine must replace
        // the local part, not append to it.
        QTest::newRow("200 to a range") << QJsonObject {{"ignoreRange", true}} << 100000 << 1 << -1;
        // 416 to a request for bytes=300000- with the local file already whole counts as complete.
        QTest::newRow("416 of the same size") << QJsonObject {{"status", 416}} << -1 << 1 << -1;
        // 416 with a partial file fails and leaves the file empty.
        QTest::newRow("416 of another size") << QJsonObject {{"status", 416}} << 100000 << 0 << 0;
        // A chunked reply: the end without error completes it, the digest decides.
        QTest::newRow("no length")
                << QJsonObject {{"noLength", true}, {"ignoreRange", true}} << 0 << 1 << -1;
        // 404: no signal at all, and the file is left empty.
        QTest::newRow("404") << QJsonObject {{"status", 404}} << 0 << -1 << 0;
        // stall: after 5000 bytes the service goes quiet; after a minute without data the download
        // fails with those bytes kept.
        QTest::newRow("stall") << QJsonObject {{"stall", true}, {"cutAfter", 5000}} << 0 << 0
                               << 5000;
    }
    void downloads()
    {
        // Holds the clock at the transfer scale for the whole test.
        const TimeScaleFloor room(kTransferScale);
        QFETCH(QJsonObject, switches);
        QFETCH(int, localBytes);
        QFETCH(int, outcome);
        QFETCH(int, leftBytes);
        DeviceSettingIni *s = DeviceSettingIni::Instance();
        s->setUpdate_soft(QString());
        s->setUpdate_softsize(0);
        // -1 stands for the whole package.
        QVERIFY(writeAll(localPackage(), localBytes < 0 ? m_package : m_package.left(localBytes)));
        serveWith(switches);
        m_sim->command("updates requests");
        QCOMPARE(download(), outcome);
        const QByteArray local = readAll(localPackage());
        QCOMPARE(local.size(), leftBytes < 0 ? m_package.size() : leftBytes);
        // Whatever remains must be a prefix of the package, so no wrong bytes are ever kept.
        QVERIFY(m_package.startsWith(local));
        const QString requests = m_sim->command("updates requests");
        // The request starts at the local size: bytes=0- from an empty file and bytes=300000- from
        // a whole one.
        QVERIFY2(requests.contains(QStringLiteral("/updatesoft/VantorialK7_arm_en.7z bytes=%1-")
                                           .arg(localBytes < 0 ? m_package.size() : localBytes)),
                 qPrintable(requests));
        // Only a complete download records the version. The recorded size is the package's, except
        // after a reply without a length.
        QCOMPARE(s->getUpdate_soft(), outcome == 1 ? QString("5.0.8.0") : QString());
        if (outcome == 1 && !switches.contains("noLength"))
            QCOMPARE(s->getUpdate_softsize(), m_package.size());
        QCOMPARE(engine()->m_updateType, 0);
    }

    void completePackageIsNotFetchedAgain()
    {
        DeviceSettingIni *s = DeviceSettingIni::Instance();
        s->setUpdate_soft(QString());
        s->setUpdate_softsize(m_package.size());
        QVERIFY(writeAll(localPackage(), m_package));
        QSignalSpy done(engine(), &updateInterface::Signals_fileDownloadFinished);
        m_sim->command("updates requests");
        // The recorded size matches the local file, so the download ends at once without a
        // request, and the signal is there without waiting.
        QVERIFY(engine()->downloadServerFile(Update_Soft, "5.0.8.0"));
        QCOMPARE(done.count(), 1);
        QCOMPARE(s->getUpdate_soft(), QString("5.0.8.0"));
        // Busy until the install runs; the driver skips what comes meanwhile.
        QCOMPARE(engine()->m_updateType, int(Update_Soft));
        autoUpdateInstance::Instance()->startDownload(
                QStringLiteral("ORBEXA_VK7_EN_5.0.9.0_AB.7z"));
        QTest::qWait(50);
        // The log, emptied before the first download, stays empty: neither the complete program
        // nor the cloud name caused a fetch.
        QVERIFY(m_sim->command("updates requests").isEmpty());
        // Clears the busy state and the settings for later tests.
        engine()->m_updateType = 0;
        s->setUpdate_soft(QString());
        s->setUpdate_softsize(0);
    }

    void cloudDownloadKeepsItsName()
    {
        const TimeScaleFloor room(kTransferScale);
        const QString name = "ORBEXA_VMCU_X_141_" + md5Upper("hex") + ".7z";
        QVERIFY(writeAll(m_served + "/a/b/" + name, m_package.left(2000)));
        serveWith(QJsonObject());
        QSignalSpy done(engine(), &updateInterface::Signals_fileDownloadFinished);
        QVERIFY(engine()->downloadServerFile("a/b/" + name));
        // The expected digest is taken from the name.
        QCOMPARE(engine()->m_expectedMd5, md5Upper("hex"));
        QTRY_COMPARE(done.count(), 1);
        // The kind part of the name selects Update_H747, and the number before the digest, 141, is
        // recorded as its version.
        QCOMPARE(done.at(0).at(0).value<updateType>(), Update_H747);
        // Saved under the bare name in the current folder, not under a/b/.
        QCOMPARE(readAll(name), m_package.left(2000));
        QCOMPARE(DeviceSettingIni::Instance()->getUpdate_h747(), QString("141"));
        DeviceSettingIni::Instance()->setUpdate_h747(QString());
        DeviceSettingIni::Instance()->setUpdate_h747size(0);
        QFile::remove(name);
    }

    // The automatic pass: list fetched, the first newer kind downloaded and
    // announced; the same version again starts nothing; a cloud-named
    // package is downloaded and announced the same way.
    void automaticPass()
    {
        const TimeScaleFloor room(kTransferScale);
        DeviceSettingIni *s = DeviceSettingIni::Instance();
        s->setUpdate_soft(QString());
        s->setUpdate_softsize(0);
        s->setUpdate_h747(QString());
        QFile::remove(localPackage());
        // The list offers both the program and a board package with the same digest; only the
        // first newer kind, the program, is downloaded.
        QVERIFY(writeAll(
                m_served + "/version.xml",
                QStringLiteral("<Vantorial2><K7soft><i key=\"version_en\" value=\"5.0.8.0\"/>"
                               "<i key=\"md5_en\" value=\"%1\"/></K7soft>"
                               "<H7471><i key=\"version\" value=\"9.99\"/>"
                               "<i key=\"md5\" value=\"%1\"/></H7471></Vantorial2>")
                        .arg(md5Upper("program"))
                        .toUtf8()));
        serveWith(QJsonObject());
        m_sim->command("updates requests");
        autoUpdateInstance *driver = autoUpdateInstance::Instance();
        QSignalSpy found(driver, &autoUpdateInstance::Signals_findNewVersion);
        driver->Slots_chkUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(found.count(), 1, 30000);
        QCOMPARE(found.at(0).at(0).value<updateType>(), Update_Soft);
        QCOMPARE(readAll(localPackage()), m_package);
        QCOMPARE(s->getUpdate_soft(), QString("5.0.8.0"));
        QTRY_COMPARE(engine()->m_updateType, 0);
        const QString first = m_sim->command("updates requests");
        // No request for the board package: one pass downloads one kind.
        QVERIFY2(!first.contains("Vantorial_747"), qPrintable(first));

        // Already waiting: the list is fetched, nothing else.
        QVERIFY(first.contains("/updatesoft/version.xml"));
        // A second pass with the same version already waiting fetches the list and stops.
        driver->Slots_chkUpdate();
        QString again;
        // Requests are gathered until the list fetch shows, since each read empties the log.
        QTRY_VERIFY((again += m_sim->command("updates requests")).contains("version.xml"));
        // Two scaled seconds for any late download before checking that nothing else came.
        QTest::qWait(Clock::scaled(2000));
        QCOMPARE(found.count(), 1);
        QVERIFY(m_sim->command("updates requests").isEmpty());

        const QString name = "ORBEXA_VFPGA_X_302_" + md5Upper("image") + ".7z";
        QVERIFY(writeAll(m_served + "/f/" + name, "fpga package"));
        // A cloud name bypasses the list; its kind part selects Update_FPGA, and 302 is recorded
        // as its version.
        driver->startDownload("f/" + name);
        QTRY_COMPARE_WITH_TIMEOUT(found.count(), 2, 30000);
        QCOMPARE(found.at(1).at(0).value<updateType>(), Update_FPGA);
        QCOMPARE(s->getUpdate_FPGA(), QString("302"));
        // Removes both packages and clears the settings and the list, so later tests start without
        // them.
        for (const QString &f : {localPackage(), QDir::current().filePath(name)})
            QFile::remove(f);
        s->setUpdate_soft(QString());
        s->setUpdate_softsize(0);
        s->setUpdate_FPGA(QString());
        s->setUpdate_FPGAsize(0);
        QFile::remove(m_served + "/version.xml");
    }

    // A list that stops coming frees the checker after a minute without data.
    void stalledListEnds()
    {
        const TimeScaleFloor room(kTransferScale);
        // 4000 bytes of padding, so the stall after 100 bytes comes in the middle of the file.
        QVERIFY(writeAll(m_served + "/version.xml", QByteArray(4000, ' ') + "<Vantorial2/>"));
        serveWith(QJsonObject {{"stall", true}, {"cutAfter", 100}});
        checkVersion *checker = autoUpdateInstance::Instance()->checker();
        QSignalSpy fetched(checker, &checkVersion::Signals_downloadFinished);
        QVERIFY(checker->startDownload());
        // A second start while one fetch runs is refused.
        QVERIFY(!checker->startDownload()); // one fetch at a time
        // Half the one-minute limit in scaled time: the checker must still be busy.
        QTest::qWait(Clock::scaled(30000));
        QVERIFY(checker->isBusy());
        // Within another scaled 30 seconds the silence limit frees the checker without a finished
        // signal.
        QTRY_VERIFY_WITH_TIMEOUT(!checker->isBusy(), 30000);
        QCOMPARE(fetched.count(), 0);
        serveWith(QJsonObject());
        // Once freed, the checker can fetch again, and with normal serving the list arrives.
        QVERIFY(checker->startDownload());
        QTRY_COMPARE_WITH_TIMEOUT(fetched.count(), 1, 30000);
        QFile::remove(m_served + "/version.xml");
    }

    // python3's http.server knows no ranges: the whole file comes and replaces the partial one.
    void serverWithoutRanges()
    {
        // A server process of its own: its silences are the machine's.
        const PeerTimeScale peer;
        QTemporaryDir site;
        QVERIFY(writeAll(site.filePath("updatesoft/VantorialK7_arm_en.7z"), m_package));
        QProcess server;
        server.setWorkingDirectory(site.path());
        // -u unbuffers the output, so the listening line arrives at once; port 0 lets the system
        // pick a free port.
        server.start("python3", {"-u", "-m", "http.server", "--bind", "127.0.0.1", "0"});
        QVERIFY(server.waitForStarted());
        // Its port, once it listens: the line that says so, whole. A crowded
        // machine may take long to start an interpreter; the wait ends when
        // the server has said it, or has ended.
        QByteArray out;
        const auto said = [&out] {
            const int at = out.indexOf(" port ");
            // Requires the newline after " port ", so a line read in pieces is not parsed
            // half-way.
            return at >= 0 && out.indexOf('\n', at) > at;
        };
        const bool listening = QTest::qWaitFor(
                                       [&] {
                                           out += server.readAllStandardOutput();
                                           return said() || server.state() == QProcess::NotRunning;
                                       },
                                       300000)
                && said();
        QVERIFY2(listening, (out + server.readAllStandardError()).constData());
        // The port is the word after " port ", up to the next blank.
        const QByteArray port = out.mid(out.indexOf(" port ") + 6).split(' ').value(0);
        GlobalVariable::gs_downloadserver = "127.0.0.1:" + QString::fromLatin1(port);
        // A recorded size of zero keeps the shortcut for a complete file out, so a request is made
        // from the 1234 local bytes.
        DeviceSettingIni::Instance()->setUpdate_softsize(0);
        QVERIFY(writeAll(localPackage(), m_package.left(1234)));
        const int outcome = download();
        // Put back before any check, so a failing check does not leave the engine pointed at a
        // server that is about to end.
        GlobalVariable::gs_downloadserver = m_server;
        server.terminate();
        server.waitForFinished(5000);
        QCOMPARE(outcome, 1);
        QCOMPARE(readAll(localPackage()), m_package);
        DeviceSettingIni::Instance()->setUpdate_soft(QString());
        DeviceSettingIni::Instance()->setUpdate_softsize(0);
        QFile::remove(localPackage());
    }

    // The program package through the real 7za: only a verified program goes in.
    void programInstall_data()
    {
        QTest::addColumn<QString>("shipped"); // the program inside ("" = none)
        QTest::addColumn<QString>("expected"); // the digest handed to the engine
        QTest::addColumn<bool>("ownList"); // the package carries a list naming its own digest
        QTest::addColumn<bool>("success");
        QTest::newRow("verified") << "new program" << md5Upper("new program") << false << true;
        QTest::newRow("wrong digest") << "new program" << md5Upper("other") << false << false;
        // A lower-case expected digest fails here, unlike a lower-case digest in the list.
        QTest::newRow("lower-case digest")
                << "new program" << md5Upper("new program").toLower() << false << false;
        QTest::newRow("no program") << "" << md5Upper("new program") << false << false;
        // The package's own list names its program's digest, no digest is handed in and no outside
        // list exists: the install must refuse.
        QTest::newRow("self-certifying") << "rogue program"
                                         << "" << true << false;
    }
    void programInstall()
    {
        QFETCH(QString, shipped);
        QFETCH(QString, expected);
        QFETCH(bool, ownList);
        QFETCH(bool, success);
        QVERIFY(writeAll("VantorialK7", "old program"));
        // Owner write is allowed, so the install can replace the program.
        QFile::setPermissions("VantorialK7", k555 | QFile::WriteOwner);
        QFile::remove("VantorialK7_old");
        QFile::remove("Tollwick");
        // The outside list, which must still be there unchanged at the end unless the row removes
        // it.
        const QByteArray serverList = "<Vantorial2><K7soft><i key=\"md5_en\" value=\""
                + md5Upper("new program").toLatin1() + "\"/></K7soft></Vantorial2>";
        QVERIFY(writeAll("version.xml", serverList));
        QMap<QString, QByteArray> members {{"Tollwick", "launcher"}};
        if (!shipped.isEmpty())
            members.insert("VantorialK7", shipped.toUtf8());
        if (ownList)
            members.insert("version.xml",
                           "<Vantorial2><K7soft><i key=\"md5_en\" value=\""
                                   + md5Upper(shipped.toUtf8()).toLatin1()
                                   + "\"/></K7soft></Vantorial2>");
        const QString package = "ORBEXA_VK7_EN_5.0.8.0_X.7z";
        QVERIFY(makePackage(QDir::current().filePath(package), members));
        // Set directly, so the install step runs without a download.
        engine()->m_packageName = package;
        engine()->m_expectedMd5 = expected;
        if (ownList) // nothing from outside: the step must not take the package's word
            QFile::remove("version.xml");
        QSignalSpy ok(engine(), &updateInterface::Signals_updateSuccessed);
        QSignalSpy failed(engine(), &updateInterface::Signals_updateFailed);
        engine()->extractAndChkMd5File_Soft();
        QCOMPARE(ok.count(), success ? 1 : 0);
        QCOMPARE(failed.count(), success ? 0 : 1);
        QCOMPARE(readAll("VantorialK7"),
                 success ? QByteArray("new program") : QByteArray("old program"));
        if (success) {
            // The mask keeps the owner, group and other bits and drops the user bits. Installed
            // files must be readable and executable for everyone, with no owner write.
            QCOMPARE(QFileInfo("VantorialK7").permissions() & 0x7077, k555);
            QCOMPARE(readAll("Tollwick"), QByteArray("launcher"));
            QCOMPARE(QFileInfo("Tollwick").permissions() & 0x7077, k555);
        } else {
            QVERIFY(!QFileInfo::exists("Tollwick"));
        }
        // The previous program stays for the launcher, which removes it once
        // the new one came up.
        QCOMPARE(readAll("VantorialK7_old"), success ? QByteArray("old program") : QByteArray());
        // The package and the staging folder are removed whatever the outcome.
        QVERIFY(!QFileInfo::exists(package));
        QVERIFY(!QFileInfo::exists(".update-staging"));
        // The outside list stays untouched, and the package's own list is not left in its place.
        QCOMPARE(readAll("version.xml"), ownList ? QByteArray() : serverList);
    }

    // A package damaged in a member other than the program (its launcher
    // here): 7za says so, and nothing of it is installed.
    void damagedPackageInstallsNothing()
    {
        QVERIFY(writeAll("VantorialK7", "old program"));
        QFile::remove("VantorialK7_old");
        QFile::remove("Tollwick");
        QFile::remove("version.xml");
        const QByteArray launcher = "launcher " + QByteArray(4000, 'L');
        QTemporaryDir src;
        QVERIFY(writeAll(src.filePath("VantorialK7"), "new program"));
        QVERIFY(writeAll(src.filePath("Tollwick"), launcher));
        const QString package = QDir::current().filePath("ORBEXA_VK7_EN_5.0.8.0_X.7z");
        QFile::remove(package);
        QProcess pack; // stored, so that the launcher's bytes lie in the archive as they are
        pack.setWorkingDirectory(src.path());
        pack.start("7za", {"a", "-t7z", "-mx0", package, "VantorialK7", "Tollwick"});
        QVERIFY(pack.waitForFinished(60000) && pack.exitCode() == 0);
        QByteArray archive = readAll(package);
        const int at = archive.indexOf(launcher);
        QVERIFY(at >= 0);
        // Zeroes 8 bytes, 100 bytes into the launcher's stored data, so 7za reports a damaged
        // member while the program member and its digest stay good.
        archive.replace(at + 100, 8, QByteArray(8, '\0'));
        QVERIFY(writeAll(package, archive));

        engine()->m_packageName = "ORBEXA_VK7_EN_5.0.8.0_X.7z";
        // The digest matches the program, so only the damaged launcher can make the step fail.
        engine()->m_expectedMd5 = md5Upper("new program");
        QSignalSpy ok(engine(), &updateInterface::Signals_updateSuccessed);
        QSignalSpy failed(engine(), &updateInterface::Signals_updateFailed);
        engine()->extractAndChkMd5File_Soft();
        QCOMPARE(ok.count(), 0);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(readAll("VantorialK7"), QByteArray("old program"));
        QVERIFY(!QFileInfo::exists("Tollwick"));
        // No old copy is made either: nothing in the folder changes.
        QVERIFY(!QFileInfo::exists("VantorialK7_old"));
        QVERIFY(!QFileInfo::exists(".update-staging"));
        QVERIFY(!QFileInfo::exists(package));
    }

    // The new program is on disk before it takes its name, the names before
    // the install says it succeeded, and the previous program is not removed:
    // the launcher starts it again when the new one does not come up. Seen by
    // strace on this process.
    void newProgramIsOnDiskAndTheOldStays()
    {
        const QString strace = QStandardPaths::findExecutable("strace");
        if (strace.isEmpty())
            QSKIP("needs strace");
        QVERIFY(writeAll("VantorialK7", "old program"));
        QFile::remove("VantorialK7_old");
        const QString package = "ORBEXA_VK7_EN_5.0.8.0_X.7z";
        QVERIFY(makePackage(QDir::current().filePath(package), {{"VantorialK7", "new program"}}));
        engine()->m_packageName = package;
        engine()->m_expectedMd5 = md5Upper("new program");
        QTemporaryDir dir;
        const QString trace = dir.filePath("trace");
        QProcess tracer;
        QByteArray said;
        // -y shows the path behind each descriptor and -s 4096 keeps long paths whole. Only sync,
        // unlink and rename calls are logged, to the trace file.
        switch (StraceAttach::attach(
                tracer, strace,
                {"-y", "-s", "4096", "-e",
                 "trace=fsync,fdatasync,unlink,unlinkat,rename,renameat,renameat2", "-o", trace},
                &said)) {
        // QSKIP and QFAIL return from the test, so no case falls through.
        case StraceAttach::Refused:
            QSKIP(StraceAttach::refusedSkip(said).constData());
        case StraceAttach::Failed:
            QFAIL(("strace did not attach: " + said).constData());
        case StraceAttach::Attached:
            break;
        }
        QSignalSpy ok(engine(), &updateInterface::Signals_updateSuccessed);
        engine()->extractAndChkMd5File_Soft();
        // strace is ended after the install, so the trace is complete when read.
        tracer.terminate();
        QVERIFY(tracer.waitForFinished(20000));
        QCOMPARE(ok.count(), 1);
        const QStringList lines = QString::fromUtf8(readAll(trace)).split('\n');
        const QString here = QDir::currentPath();
        // Index of the first trace line matching the pattern, or -1 when none, so the order of
        // events is compared by index.
        const auto first = [&lines](const QString &pattern) {
            const QRegularExpression re(pattern);
            for (int i = 0; i < lines.size(); ++i)
                if (re.match(lines.at(i)).hasMatch())
                    return i;
            return -1;
        };
        const QString at = QRegularExpression::escape(here);
        // fsync or fdatasync of the staged program file.
        const int stagedSynced
                = first("^f(data)?sync\\(\\d+<" + at + "/\\.update-staging/VantorialK7>\\) = 0");
        // The rename of the staged file onto the program's name.
        const int named = first("^rename.*\\.update-staging/VantorialK7\".*\"" + at
                                + "/VantorialK7\".*\\) = 0");
        // A sync of the current folder itself, which has to come after the rename.
        const int namesSynced = first("^f(data)?sync\\(\\d+<" + at + ">\\) = 0");
        const QByteArray seen = lines.join('\n').toUtf8();
        QVERIFY2(stagedSynced >= 0 && named > stagedSynced, seen.constData());
        QVERIFY2(namesSynced > named, seen.constData());
        // No successful unlink of the old copy anywhere in the trace.
        QVERIFY2(first("^unlink(at)?\\(.*VantorialK7_old\".*\\) = 0$") < 0,
                 qPrintable(lines.join('\n')));
        QCOMPARE(readAll("VantorialK7"), QByteArray("new program"));
        QCOMPARE(readAll("VantorialK7_old"), QByteArray("old program"));
        QFile::remove("VantorialK7_old");
    }

    void leftoverPackagesAreCleared()
    {
        QVERIFY(writeAll("a.7z", "x"));
        QVERIFY(writeAll("ORBEXA_VK7_EN_1_A.7z", "x"));
        QVERIFY(writeAll("keep.txt", "x"));
        // Every *.7z file in the current folder is removed whatever its name; other files stay.
        updateInterface::Clear7zFiles();
        QVERIFY(QDir::current().entryList({"*.7z"}, QDir::Files).isEmpty());
        QVERIFY(QFileInfo::exists("keep.txt"));
    }
};

VK7_TEST(tst_UpdateEngine)
#include "tst_updateengine.moc"
