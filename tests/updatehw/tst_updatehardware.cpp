/*
 * Drives the update engine's 747 firmware and FPGA install steps against the simulator's boards,
 * with packages built by the real 7za. Each test writes the package into the current folder and
 * sets the engine's package name and upper-case expected MD5 before it calls the extract step. A
 * firmware install succeeds only after the board reports again; otherwise the kept image is put
 * back. An FPGA install succeeds when the image loads and its version reads back, and rolls back
 * when the FPGA refuses it. All tests share one root and one simulator, so a board mode a test
 * changes is restored before it ends.
 */
#include "intelhex.h"
#include "packagefiles.h"
#include "simfixture.h"
#include "temproot.h"
#include "testmain.h"

#include "fpgaimage.h"

#include "CmdComm/boardcommands.h"
#include "CmdComm/comdata.h"
#include "Update/updateinterface.h"
#include "device/mcuctl.h"
#include "device/tempctl.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>

#include <memory>

using namespace PackageFiles;

namespace {

// Builds a 7z archive that holds one member with the given bytes.
bool makePackage(const QString &archive, const QString &member, const QByteArray &data)
{
    return PackageFiles::makePackage(archive, {{member, data}});
}

// The FPGA board of this run: type 2 unless VK7_TEST_FPGA_TYPE says 1.
int fittedType()
{
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so any
    // value but 1 means type 2.
    return qEnvironmentVariableIntValue("VK7_TEST_FPGA_TYPE") == 1 ? 1 : 2;
}

} // namespace

// The 747 firmware and FPGA install steps on k7sim's boards, through the real 7za.
class tst_UpdateHardware : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempRoot> m_root;
    // Created once in initTestCase over m_root and kept for every test, so board state set by one
    // test carries into the next.
    std::unique_ptr<SimFixture> m_sim;

    updateInterface *engine() { return updateInterface::Instance(); }

    void install747(const QByteArray &image)
    {
        // The current hex is set to a known text so that a rollback can be seen by reading the
        // file back.
        QVERIFY(writeAll("Vantorial_747.hex", "old firmware"));
        QVERIFY(makePackage(QDir::current().filePath("Vantorial_747.7z"), "Vantorial_747.hex",
                            image));
        engine()->m_packageName = "Vantorial_747.7z";
        engine()->m_expectedMd5 = md5Upper(image);
        engine()->extractAndChkMd5File_H747();
    }

private slots:
    void initTestCase()
    {
        Clock::setTimeScale(0.01);
        m_root = std::make_unique<TempRoot>();
        QVERIFY(m_root->isValid());
        m_sim = std::make_unique<SimFixture>(
                // No reports of its own: the tests choose when the board reports.
                *m_root,
                QJsonObject {{"board", QJsonObject {{"firmware", 140}, {"reportMs", 100000000}}},
                             {"fpga", QJsonObject {{"type", fittedType()}}}});
        QVERIFY2(m_sim->isReady(), qPrintable(m_sim->error()));
        QVERIFY(Comdata::Instance()->isOpen());
    }

    void firmwareWaitsForTheBoardsReport()
    {
        // One data record followed by the Intel HEX end-of-file record.
        const QByteArray image = IntelHex::record(0, 0, "\x12\x34") + ":00000001FF\r\n";
        QSignalSpy ok(engine(), &updateInterface::Signals_updateSuccessed);
        QSignalSpy failed(engine(), &updateInterface::Signals_updateFailed);
        install747(image);
        // Flashed: the kept firmware stays until the board reports from the new one.
        QCOMPARE(readAll("Vantorial_747.hex"), image);
        QVERIFY(QFileInfo::exists("Vantorial_747_old.hex"));
        QVERIFY(!QFileInfo::exists("Vantorial_747.7z"));
        QCOMPARE(ok.count(), 0);
        // Time alone does not finish the install: success still waits for a report.
        QTest::qWait(50);
        QCOMPARE(ok.count(), 0);
        // The drawer's report after a move is the board's first word from the new firmware.
        Comdata::Instance()->writeCommand(BoardCommand::kDrawerOut, quint16(0));
        // Success arrives asynchronously, so QTRY polls for it for up to 30 s.
        QTRY_COMPARE_WITH_TIMEOUT(ok.count(), 1, 30000);
        // The signal's first argument names which update finished.
        QCOMPARE(ok.at(0).at(0).value<updateType>(), Update_H747);
        QCOMPARE(failed.count(), 0);
        QVERIFY(!QFileInfo::exists("Vantorial_747_old.hex"));
        // The version changes only after the success signal, so it is polled.
        QTRY_COMPARE(TempCtl::Instance()->Get747Version(), TempCtl::versionText("\x01\x29"));
    }

    void silentBoardRollsBack()
    {
        const QByteArray image = IntelHex::record(0, 0, "\x56\x78") + ":00000001FF\r\n";
        QSignalSpy ok(engine(), &updateInterface::Signals_updateSuccessed);
        QSignalSpy failed(engine(), &updateInterface::Signals_updateFailed);
        install747(image);
        // Flashed, but nothing comes from the board within a minute.
        QCOMPARE(readAll("Vantorial_747.hex"), image);
        QCOMPARE(failed.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 30000);
        QCOMPARE(ok.count(), 0);
        // The rollback writes the kept firmware back and removes the _old copy.
        QCOMPARE(readAll("Vantorial_747.hex"), QByteArray("old firmware"));
        QVERIFY(!QFileInfo::exists("Vantorial_747_old.hex"));

        // A flash the loader does not answer fails at once, the same way.
        QCOMPARE(m_sim->command("event board {\"event\":\"boot-silent\"}"), QString("ok"));
        install747(image);
        // The count reaches 2 with no wait, straight after the call returns.
        QCOMPARE(failed.count(), 2);
        QCOMPARE(readAll("Vantorial_747.hex"), QByteArray("old firmware"));
        QVERIFY(!QFileInfo::exists("Vantorial_747_old.hex"));
        // The loader is made to answer again because later tests share this simulator.
        QCOMPARE(m_sim->command("event board {\"event\":\"boot-speak\"}"), QString("ok"));
    }

    void fpgaImageLoadedAndVersionReadBack()
    {
        const int type = fittedType();
        // The setting is made to match the fitted board; the file and package names below follow
        // the same type: .bit and the _LA package for type 2, .rbf for type 1.
        DeviceSettingIni::Instance()->setFPGA(type);
        const QString target = type == 2 ? "Vantorial_FPGA.bit" : "Vantorial_FPGA.rbf";
        const QString kept = type == 2 ? "Vantorial_FPGA_old.bit" : "Vantorial_FPGA_old.rbf";
        // Made while the FPGA is unconfigured, it has read no version yet.
        McuCtl *mcu = McuCtl::Instance();
        const QString version = type == 2 ? QString("0301") : QString("0227");
        // Ensures that the version check at the end proves a reload rather than a value that was
        // already there.
        QVERIFY(mcu->fpgaVersion.value() != version);
        const QByteArray image = FpgaImage::make(type, 4096);
        QVERIFY(image != readAll(target));
        const QString package = type == 2 ? "Vantorial_FPGA_LA.7z" : "Vantorial_FPGA.7z";
        QVERIFY(makePackage(QDir::current().filePath(package), target, image));
        engine()->m_packageName = package;
        engine()->m_expectedMd5 = md5Upper(image);
        QSignalSpy ok(engine(), &updateInterface::Signals_updateSuccessed);
        engine()->extractAndChkMd5File_FPGA();
        QCOMPARE(ok.count(), 1);
        QCOMPARE(readAll(target), image);
        QVERIFY(!QFileInfo::exists(kept));
        QVERIFY(!QFileInfo::exists(package));
        // The simulator's state holds the lower-case hex MD5 of the loaded image, which ties the
        // loaded bits to this package.
        QVERIFY(m_sim->command("fpga state")
                        .contains(QString::fromLatin1(
                                QCryptographicHash::hash(image, QCryptographicHash::Md5).toHex())));
        QCOMPARE(mcu->fpgaVersion.value(), version);
    }

    void fpgaImageOfTheOtherBoardRollsBack()
    {
        // The image of the other board type: the fitted FPGA refuses it and the
        // kept image goes back in.
        const int type = fittedType();
        DeviceSettingIni::Instance()->setFPGA(type);
        const QString target = type == 2 ? "Vantorial_FPGA.bit" : "Vantorial_FPGA.rbf";
        const QByteArray before = readAll(target);
        // 3 - type swaps the board types: 2 gives 1 and 1 gives 2.
        const QByteArray wrong = FpgaImage::make(3 - type, 4096);
        const QString package = "ORBEXA_VFPGA_X_302_A.7z";
        QVERIFY(makePackage(QDir::current().filePath(package), target, wrong));
        engine()->m_packageName = package;
        engine()->m_expectedMd5 = md5Upper(wrong);
        QSignalSpy failed(engine(), &updateInterface::Signals_updateFailed);
        engine()->extractAndChkMd5File_FPGA();
        QCOMPARE(failed.count(), 1);
        QCOMPARE(readAll(target), before);
        QVERIFY(!QFileInfo::exists(package));
        // After the refusal the FPGA still ends up configured.
        QVERIFY(m_sim->command("fpga state").contains("\"configured\":true"));
    }
};

VK7_TEST(tst_UpdateHardware)
#include "tst_updatehardware.moc"
