/*
 * Tests the FPGA loader and the photometer behind it against a simulated FPGA. FpgaRig runs an
 * FpgaModel in a thread of its own on a fresh temporary root, so the program's blocking SPI and
 * GPIO calls get answers. RecordingGpio instead keeps the data bit seen at each rising clock edge,
 * so bit order and chunking can be checked without a simulator. tst_FpgaLoad covers clocking an
 * image out, restoring the backup image at startup, loading through the updater and the type
 * search. tst_FpgaPhotometer builds a Comdata, a MotorCtl and a McuCtl over a rig already marked
 * configured, then checks DA levels, panel detection, flashes and sample reads.
 */
#include "CmdComm/comdata.h"
#include "CmdComm/spidatathread.h"
#include "CmdComm/updatehardware.h"
#include "device/cls_readspithread.h"
#include "device/collectctl.h"
#include "device/fpgaload.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/xenonflashctl.h"
#include "fpgaimage.h"
#include "fpgamodel.h"
#include "instrumentrig.h"
#include "platform/clock.h"
#include "platform/gpioport.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "simfixture.h"
#include "temproot.h"
#include "testmain.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>

#include <cmath>
#include <memory>

namespace {
// The simulated FPGA on a fresh root, in a thread of its own so that the
// program's blocking SPI and GPIO calls can be answered.
class FpgaRig
{
public:
    // root is declared before sim, so the temporary root exists before the model thread starts.
    // started and error are declared after sim, so they bind to members of a sim that is already
    // built and follow its later state.
    explicit FpgaRig(const QJsonObject &section = QJsonObject())
        : sim(section)
        , started(sim.started)
        , error(sim.error)
    { }
    // Both must hold: a root that could be set up and a model thread that started. When this
    // fails, the tests print error.
    bool ok() const { return root.isValid() && started; }

    // The model's state comes back as the result of onModel. The tests read configured, imageSize,
    // imageMd5 and da from it.
    QJsonObject state()
    {
        return sim.onModel([&] { return sim.model->state(); });
    }
    // Forwards a scenario event to the simulator, such as panel-in, zero-sample or counter-stall.
    void event(const QJsonObject &e) { sim.event(e); }

    TempRoot root;
    ModelThread<FpgaModel> sim;
    const bool &started;
    const QString &error;
};

// type is inserted after more is copied, so a type key in more is overwritten. For example,
// fitted(1, {{"version", [3, 2]}}) gives {"version": [3, 2], "type": 1}.
QJsonObject fitted(int type, const QJsonObject &more = QJsonObject())
{
    QJsonObject section = more;
    section.insert(QStringLiteral("type"), type);
    return section;
}

// Records pin changes in memory: the data bit at every rising clock edge.
class RecordingGpio : public GpioPort
{
public:
    // Registers itself as the global GpioPort instance for its lifetime, so code that asks
    // GpioPort::instance() reaches the recorder; the destructor clears the registration again.
    RecordingGpio() { GpioPort::setInstance(this); }
    ~RecordingGpio() override { GpioPort::setInstance(nullptr); }
    // The edge test runs before m_clock is updated, so only a low-to-high change of ClockPin
    // appends a bit, using the data level set by an earlier call. For example, with data high,
    // clock low then high appends '1'; clock high then high appends nothing.
    bool setPin(int pin, bool high) override
    {
        if (pin == FpgaLoader::ClockPin && high && !m_clock)
            bits.append(m_data ? '1' : '0');
        if (pin == FpgaLoader::ClockPin)
            m_clock = high;
        if (pin == FpgaLoader::DataPin)
            m_data = high;
        return true;
    }
    QByteArray bits;

private:
    // Starting with the clock high means a first high on ClockPin is not counted: the loader has
    // to drive the clock low before its first bit.
    bool m_clock = true;
    bool m_data = false;
};

QByteArray md5Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}
} // namespace

class tst_FpgaLoad : public QObject
{
    Q_OBJECT

private slots:
    // The single byte 0x01 comes out as 00000001 for type 2 (most significant bit first) and as
    // 10000000 for type 1 (least significant bit first).
    void bitOrderFollowsTheType()
    {
        RecordingGpio gpio;
        QBuffer one;
        one.setData(QByteArray(1, '\x01'));
        one.open(QIODevice::ReadOnly);
        FpgaLoader loader(&gpio);
        QVERIFY(loader.clockImage(one, 2));
        QCOMPARE(gpio.bits.left(8), QByteArray("00000001"));
        gpio.bits.clear();
        // Rewinds the buffer so that the second call clocks the same byte again.
        one.seek(0);
        QVERIFY(loader.clockImage(one, 1));
        QCOMPARE(gpio.bits.left(8), QByteArray("10000000"));
        QCOMPARE(gpio.bits.size(), FpgaLoader::kChunkSize * 8); // the chunk goes out whole
    }

    // An image of kChunkSize + 1 bytes yields two full chunks of bits, so the one-byte remainder
    // is sent at full chunk size.
    void imageGoesOutInWholeChunks()
    {
        RecordingGpio gpio;
        QBuffer image;
        image.setData(QByteArray(FpgaLoader::kChunkSize + 1, '\x55'));
        image.open(QIODevice::ReadOnly);
        QVERIFY(FpgaLoader(&gpio).clockImage(image, 1));
        QCOMPARE(gpio.bits.size(), 2 * FpgaLoader::kChunkSize * 8);
    }

    // With only the _old backup present, loading type 1 moves it to the current name and leaves no
    // backup behind.
    void backupImageIsRestored()
    {
        TempRoot root;
        RecordingGpio gpio;
        const QByteArray image = FpgaImage::make(1, 16);
        QVERIFY(root.writeFile("Vantorial_FPGA_old.rbf", image));
        QVERIFY(FpgaLoader(&gpio).loadAtStartup(1));
        QCOMPARE(root.readFile("Vantorial_FPGA.rbf"), image);
        QVERIFY(!QFile::exists("Vantorial_FPGA_old.rbf"));
        // The mask 0x7077 keeps the owner, group and other permission flags of QFileDevice and
        // drops the user ones. The restored image must be readable and executable by all three and
        // writable by none.
        QCOMPARE(QFile::permissions("Vantorial_FPGA.rbf") & 0x7077,
                 QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                         | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);

        // When both files exist, the backup is deleted and the current image is kept.
        QVERIFY(root.writeFile("Vantorial_FPGA_old.rbf", "stale"));
        QVERIFY(FpgaLoader(&gpio).loadAtStartup(1));
        QVERIFY(!QFile::exists("Vantorial_FPGA_old.rbf"));
        QCOMPARE(root.readFile("Vantorial_FPGA.rbf"), image); // the current one wins

        // Type 2 needs the .bit image, which this root lacks, so the load fails with this warning.
        QTest::ignoreMessage(QtWarningMsg, "\"cannot open Vantorial_FPGA.bit\"");
        QVERIFY(!FpgaLoader(&gpio).loadAtStartup(2));
    }

    void loadRebuildsTheImageInTheSimulator_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("rbf, least significant bit first") << 1;
        QTest::newRow("bit, most significant bit first") << 2;
    }

    // The FPGA's configured flag and the file's size and MD5 must match after the load. Any bit
    // clocked in the wrong order would change the MD5.
    void loadRebuildsTheImageInTheSimulator()
    {
        QFETCH(int, type);
        FpgaRig rig(fitted(type));
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        QVERIFY(!FPGA_test()); // unconfigured: the test register does not answer
        QVERIFY(FpgaLoader(GpioPort::instance()).loadAtStartup(type));
        const QJsonObject state = rig.state();
        QVERIFY(state.value("configured").toBool());
        const QByteArray file = rig.root.readFile(FpgaLoader::imageName(type));
        QCOMPARE(state.value("imageSize").toInt(), file.size());
        QCOMPARE(state.value("imageMd5").toString().toLatin1(), md5Hex(file));
        QVERIFY(FPGA_test());
    }

    void updateLoadsTheFittedImage_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("rbf") << 1;
        QTest::newRow("bit") << 2;
    }
    void updateLoadsTheFittedImage()
    {
        QFETCH(int, type);
        FpgaRig rig(fitted(type));
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        // UpdateFPGA picks its image by the type set here.
        DeviceSettingIni::Instance()->setFPGA(type);
        UpdateHardWare updater(nullptr);
        QVERIFY(updater.UpdateFPGA());
        QVERIFY(FPGA_test());
        const QByteArray file = rig.root.readFile(FpgaLoader::imageName(type));
        QCOMPARE(rig.state().value("imageMd5").toString().toLatin1(), md5Hex(file));

        // The configuration starts before the image is opened: without an
        // image the FPGA is left unconfigured.
        QVERIFY(QFile::remove(FpgaLoader::imageName(type)));
        QTest::ignoreMessage(
                QtWarningMsg,
                qPrintable(QStringLiteral("\"cannot open %1\"").arg(FpgaLoader::imageName(type))));
        QVERIFY(!updater.UpdateFPGA());
        QVERIFY(!rig.state().value("configured").toBool());
        QVERIFY(!FPGA_test());
        // In these two cases, a first argument of 1 sets the top bit of the value and 0 returns
        // the value unchanged.
        QCOMPARE(UpdateHardWare::Getval(1, 3), int(0x80000003u));
        QCOMPARE(UpdateHardWare::Getval(0, 5), 5);
    }

    // The settings start at type 0. The search ends with the fitted board's type 2 and leaves an
    // image loaded, so the model reports an MD5.
    void typeSearchFindsTheFittedBoard()
    {
        FpgaRig rig(fitted(2));
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        DeviceSettingIni settings;
        QCOMPARE(settings.getFPGA(), 0);
        QVERIFY(FPGA_LoadAndFindType(&settings));
        QCOMPARE(settings.getFPGA(), 2);
        QVERIFY(!rig.state().value("imageMd5").toString().isEmpty());
    }

    // The same check as the load test, made through SimFixture's text commands: the state line
    // reads configured false before the load and true after it.
    void k7simAnswersOnceLoaded()
    {
        TempRoot root;
        SimFixture sim(root, QJsonObject {{"fpga", fitted(2)}});
        QVERIFY2(sim.isReady(), qPrintable(sim.error()));
        QVERIFY(sim.command("fpga state").contains("\"configured\":false"));
        QVERIFY(!FPGA_test());
        QVERIFY(FpgaLoader(GpioPort::instance()).loadAtStartup(2));
        QVERIFY(FPGA_test());
        QVERIFY(sim.command("fpga state").contains("\"configured\":true"));
    }

    void versionIsReadAgainAfterTheLoad()
    {
        // The controller made before the load (as a fault record at the board
        // check makes it) has asked an FPGA that answers nothing.
        FpgaRig rig(fitted(1, {{"version", QJsonArray {3, 2}}}));
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        McuCtl *mcu = McuCtl::Instance();
        // Before the load, the version is read from an FPGA that answers nothing, which gives
        // 0000. After the search, the scenario's version [3, 2] reads back as 0302, so the search
        // reads the controller's version again.
        QCOMPARE(mcu->fpgaVersion.value(), QStringLiteral("0000"));
        DeviceSettingIni settings;
        QVERIFY(FPGA_LoadAndFindType(&settings));
        QCOMPARE(mcu->fpgaVersion.value(), QStringLiteral("0302"));
    }

    void typeSearchGivesUpWithTypeZero()
    {
        // installImages false leaves the root without images, and both files written below are
        // type 1 images. The type 2 board therefore never configures: the search fails and the
        // type stays 0.
        FpgaRig rig(fitted(2, {{"installImages", false}}));
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        rig.root.writeFile("Vantorial_FPGA.rbf", FpgaImage::make(1));
        rig.root.writeFile("Vantorial_FPGA.bit", FpgaImage::make(1)); // wrong board's image
        DeviceSettingIni settings;
        QVERIFY(!FPGA_LoadAndFindType(&settings));
        QCOMPARE(settings.getFPGA(), 0);
        QVERIFY(!rig.state().value("configured").toBool());
    }
};

VK7_TEST(tst_FpgaLoad)

// The photometer behind a loaded FPGA, driven through the board controller.
class tst_FpgaPhotometer : public QObject
{
    Q_OBJECT

private:
    // sim is declared first, so the FPGA is configured before McuCtl is built, and fpgaVersion is
    // checked right after construction. The unique_ptr members are destroyed in reverse order:
    // mcu, then motor, then board. McuCtl keeps pointers to device and optics.
    struct Rig
    {
        explicit Rig(const QJsonObject &section)
            : sim(loaded(section))
            , board(std::make_unique<Comdata>())
            , motor(std::make_unique<MotorCtl>(board.get()))
            , mcu(std::make_unique<McuCtl>(SPIdataThread::Instance(), board.get(), motor.get(),
                                           &device, &optics))
        { }
        FpgaRig sim;
        DeviceSettingIni device;
        CfgSettingIni optics;
        std::unique_ptr<Comdata> board;
        std::unique_ptr<MotorCtl> motor;
        std::unique_ptr<McuCtl> mcu;
    };

    // Sets configured and type 1, so these tests start with the FPGA already loaded and skip the
    // load step.
    static QJsonObject loaded(QJsonObject section)
    {
        section.insert("configured", true);
        return fitted(1, section);
    }

    // Hole 12 is given 1.0. The flash test reads this back as an absorbance of 1.0 at hole 12.
    static QJsonObject panel(bool loaded)
    {
        return QJsonObject {
                {"panel", QJsonObject {{"loaded", loaded}, {"holes", QJsonObject {{"12", 1.0}}}}}};
    }

private slots:
    // 0227 is the version the scenario reports without a version key. Load_Parameter returns 1 and
    // writes the configured levels to the DA channels.
    void versionAndDaLevelsReachTheFpga()
    {
        Rig rig(panel(true));
        QVERIFY2(rig.sim.ok(), qPrintable(rig.sim.error));
        QCOMPARE(rig.mcu->fpgaVersion.value(), QStringLiteral("0227"));
        McuCfg cfg = rig.optics.getMcucfg();
        cfg.wl340 = 140;
        cfg.wl800 = 90;
        cfg.ir = 1500;
        // The new configuration is passed together with the one it replaces.
        rig.optics.setMcucfg(cfg, rig.optics.getMcucfg());
        McuCfg loaded;
        QCOMPARE(rig.mcu->Load_Parameter(loaded), 1);
        QCOMPARE(int(loaded.wl340), 140);
        rig.mcu->DA_SetValue(15, 5); // no such channel: nothing written
        const QJsonArray da = rig.sim.state().value("da").toArray();
        QCOMPARE(da.at(McuCtl::DA_340).toInt(), 140);
        QCOMPARE(da.at(McuCtl::DA_800).toInt(), 90);
        QCOMPARE(da.at(McuCtl::DA_IR).toInt(), 1500);
        QCOMPARE(da.at(McuCtl::DA_CUV_T).toInt(), int(cfg.cuv_t));
        QCOMPARE(da.at(McuCtl::DA_WHT).toInt(), 0); // white is not programmed

        QVector<int> zero;
        QVERIFY(rig.mcu->Read_Correction(zero));
        QCOMPARE(zero, QVector<int>({648, 8})); // type 1 above 0226: times four
    }

    void panelPresenceTellsDiscFromEmptyDrawer()
    {
        {
            // The inner block ends the first rig before the second is built, so only one simulator
            // and one root exist at a time.
            Rig rig(panel(true));
            QCOMPARE(rig.mcu->ChkPanel(), 1);
        }
        Rig empty(panel(false));
        QTest::ignoreMessage(QtWarningMsg, "no panel motorspeed 0");
        QCOMPARE(empty.mcu->ChkPanel(), 0);
        // A drawer that reads empty reports a panel after a panel-in event. ClearPanel then resets
        // what HasPanel reports.
        empty.sim.event({{"event", "panel-in"}});
        QCOMPARE(empty.mcu->ChkPanel(), 1);
        empty.mcu->ClearPanel();
        QVERIFY(!empty.mcu->HasPanel());
    }

    // A forced flash fires the lamp; a forced collection samples without it,
    // so that the dark checks read dark whatever the DA levels, while the LED
    // still shines.
    void forcedFlashLightsAndForcedCollectionReadsDark()
    {
        // The collect lambda programs one flash at the given hole. With fire set, it fires the
        // lamp and waits through Read_count for one sample. Otherwise ForceCollect must return 1.
        // In both cases it reads slot 0 of each AD channel.
        Rig rig(panel(true));
        SPIdataThread *spi = SPIdataThread::Instance();
        rig.mcu->DA_SetValue(McuCtl::DA_340, 120);
        rig.mcu->DA_SetValue(McuCtl::DA_800, 120);
        XenonFlashCtl flash(spi);
        CollectCtl collector(spi);
        auto collect = [&](uchar hole, uchar main, uchar secondary, bool fire, quint16 *ad1,
                           quint16 *ad2) {
            flash.XENONFlash_Core(hole, main, secondary, 1);
            if (fire) {
                flash.XENONFlash_Force();
                if (!collector.Read_count(1, 0x24))
                    return false;
            } else if (rig.mcu->ForceCollect() != 1) {
                return false;
            }
            bool ok1 = false;
            bool ok2 = false;
            *ad1 = collector.ReadAD1Max_FPGA(0, &ok1);
            *ad2 = collector.ReadAD2Max_FPGA(0, &ok2);
            return ok1 && ok2;
        };
        quint16 ref1 = 0, ref2 = 0, s1 = 0, s2 = 0;
        QVERIFY(collect(29, 0, 8, true, &ref1, &ref2));
        QVERIFY(collect(12, 0, 8, true, &s1, &s2));
        // Well inside the 16-bit range, above the dark level, light in both channels.
        for (quint16 ad : {ref1, ref2})
            QVERIFY2(ad > 5000 && ad < 60000, qPrintable(QString::number(ad)));
        // The absorbance comes back from the AD values: 1.0 at both wavelengths.
        const double a1 = -std::log10((s1 - 150.0) / (ref1 - 150.0));
        // Each channel subtracts its own dark level: 150 for AD1 and 160 for AD2. For example, a
        // reference of 20150 and a sample of 2150 give -log10(2000 / 20000) = 1.0.
        const double a2 = -std::log10((s2 - 160.0) / (ref2 - 160.0));
        QVERIFY2(std::abs(a1 - 1.0) < 0.01, qPrintable(QString::number(a1)));
        QVERIFY2(std::abs(a2 - 1.0) < 0.01, qPrintable(QString::number(a2)));

        quint16 d1 = 0, d2 = 0;
        // Hole 29 without the lamp reads exactly the dark levels, even though the DA levels are
        // set to 120.
        QVERIFY(collect(29, 0, 8, false, &d1, &d2));
        QCOMPARE(d1, quint16(150)); // the scenario's dark levels
        QCOMPARE(d2, quint16(160));
        // With the IR level at 60, a collection at hole 5 without the lamp reads more than 100
        // above dark, so the LED still shines.
        rig.mcu->DA_SetValue(McuCtl::DA_IR, 60);
        quint16 ir = 0, unused = 0;
        QVERIFY(collect(5, 10, 10, false, &ir, &unused));
        QVERIFY2(ir > d1 + 100, qPrintable(QString::number(ir)));
    }

    void scenarioStallsZeroesAndSaturates()
    {
        Rig rig(panel(true));
        SPIdataThread *spi = SPIdataThread::Instance();
        rig.mcu->DA_SetValue(McuCtl::DA_340, 120);
        XenonFlashCtl flash(spi);
        CollectCtl collector(spi);
        // Six flashes at hole 29. The events zero channel 1 of flash 1 and saturate flash 2;
        // channel 2 of flash 1 keeps its light.
        flash.XENONFlash_Core(29, 0, 0, 6);
        rig.sim.event({{"event", "zero-sample"}, {"flash", 1}, {"channel", 1}});
        rig.sim.event({{"event", "saturate-sample"}, {"flash", 2}});
        flash.XENONFlash_Start();
        QVERIFY(collector.Read_count(6, 0x24));
        QCOMPARE(collector.ReadAD1Max_FPGA(1), quint16(0));
        QVERIFY(collector.ReadAD2Max_FPGA(1) > 5000);
        QCOMPARE(collector.ReadAD1Max_FPGA(2), quint16(0xFFFF));

        // A collection in the reader's thread, slot chunk by slot chunk.
        CLS_ReadSpiThread reader(&collector);
        reader.SetTotalCount(6);
        // over is cleared here, so the check after the first chunk of 3 shows that it did not end
        // the 6-sample collection and the second chunk did.
        reader.over = false;
        reader.slots_startReadAd(0, 3);
        QVERIFY(!reader.over);
        reader.slots_startReadAd(3, 3);
        QVERIFY(reader.over);
        QVector<double> ad1, ad2;
        QVERIFY(reader.GetAd(ad1, ad2));
        QCOMPARE(ad1.size(), 6);
        QCOMPARE(ad2.size(), 6);
        // Slot 2 is the saturated flash, read as 65535.
        QCOMPARE(ad1.at(2), 65535.0);

        // A stalled counter makes Read_count fail with a count error; once the counter runs again,
        // the same call succeeds.
        rig.sim.event({{"event", "counter-stall"}});
        flash.XENONFlash_Start();
        QTest::ignoreMessage(QtWarningMsg, "count error");
        QVERIFY(!collector.Read_count(6, 0x24));
        rig.sim.event({{"event", "counter-run"}});
        QVERIFY(collector.Read_count(6, 0x24));
    }

    void measuringModeCountsOneSamplePerFlash()
    {
        Rig rig(panel(true));
        SPIdataThread *spi = SPIdataThread::Instance();
        XenonFlashCtl flash(spi);
        CollectCtl collector(spi);
        // The count register is set to 3, then one table word is written per flash, for holes 12,
        // 13 and 14.
        spi->writeRegister(XenonFlashCtl::CountReg, 3);
        spi->writeRegister(XenonFlashCtl::ModeReg, XenonFlashCtl::Measuring);
        for (uchar i = 0; i < 3; ++i) {
            unsigned char word[4];
            SPIdataThread::ulong2array(XenonFlashCtl::tableWord(i, 12 + i, 0, 8), word);
            spi->writeMySPI(word);
        }
        flash.Startcheck();
        // Real waits. The checks use at least 3 and at least 6 samples, so extra samples pass;
        // Reset must bring the count back to 0.
        Clock::sleepMs(4000);
        QVERIFY(collector.ReadRAM_CurrCount(3) >= 3);
        Clock::sleepMs(4000);
        QVERIFY(collector.ReadRAM_CurrCount(6) >= 6);
        flash.Reset();
        QCOMPARE(collector.ReadRAM_CurrCount(0), quint16(0));
    }
};

VK7_TEST(tst_FpgaPhotometer)
#include "tst_fpgaload.moc"
