/*
 * Exercises the engineering screen's photometer controls against simulated FPGA and board models.
 * It covers DA levels and the register writes they cause, saving the working and factory optical
 * records to CfgSetting.ini, reference and dark-current readings, forced flashes with their
 * read-out and plotted waves, the positioning read-out and the automatic flash-delay search.
 * storeRecords seeds both records with known values before the dialog opens, and fileText and
 * rawValue read the file back, so a test can tell what reached disk from what the screen only
 * shows. EveryBox answers message boxes and keeps their texts, and blockWrites makes saves fail
 * until unblockWrites restores the file.
 */
#include "debugrig.h"

#include "data/stddev.h"
#include "languagescope.h"
#include "screenshot.h"
#include "testmain.h"
#include "widgets/waveimage.h"

#include <QDir>
#include <QJsonArray>
#include <QSettings>
#include <QTabBar>

#include <atomic>
#include <thread>

namespace {

quint32 word(uchar reg, quint16 value)
{
    return quint32(reg) << 16 | value;
}

// Answers every modal message box with its confirm button and keeps its text.
class EveryBox
{
public:
    // Polls every 10 ms. m_last, a guarded pointer, stops one box from being recorded twice while
    // it stays open, and it turns null once that box is deleted.
    EveryBox()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<MessageBoxFrame *>(QApplication::activeModalWidget());
            if (!box || box == m_last)
                return;
            m_last = box;
            QStringList lines;
            for (QLabel *l : box->findChildren<QLabel *>()) {
                // A button's caption is no part of the message (set at its first paint).
                if (!l->text().isEmpty() && !qobject_cast<TVXPushButton *>(l->parentWidget()))
                    lines << l->text();
            }
            // All the message labels of one box become a single entry, joined by spaces.
            texts << lines.join(QLatin1Char(' '));
            for (TVXPushButton *b : box->findChildren<TVXPushButton *>()) {
                // Only a visible 确定 button is clicked, queued with singleShot so the click runs
                // from the event loop after this handler returns. A box without such a button is
                // recorded but left open.
                if (b->text() == QStringLiteral("确定") && b->isVisible())
                    QTimer::singleShot(0, b, [b] { QTest::mouseClick(b, Qt::LeftButton); });
            }
        });
        m_timer.start(10);
    }
    // Message texts, in the order the boxes appeared.
    QStringList texts;

private:
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

// The working and factory records the screen opens on: levels of 100, dark
// levels that the model's dark readings (150 and 160) match at 340 nm, a
// white entry of 77, and factory fields the screen does not show.
void storeRecords(InstrumentRig &rig)
{
    McuCfg cfg = rig.optics->getMcucfg();
    cfg.wl340 = cfg.wl405 = cfg.wl450 = cfg.wl505 = cfg.wl546 = 100;
    cfg.wl600 = cfg.wl630 = cfg.wl700 = cfg.wl800 = cfg.wht = 100;
    cfg.ir = 90;
    cfg.cuv_t = 70;
    cfg.xdelay = 500;
    // The entries 40 and 37 at indices 1 and 2 are the reverse of the model's dark levels in
    // darkCurrentCheck, so each shows a difference of 3.
    cfg.wl1id = {150, 40, 37, 150, 150, 150, 150, 150, 150, 77};
    cfg.wl2id = {160, 160, 160, 160, 160, 160, 160, 160, 160}; // stored as nine
    QVERIFY(rig.optics->setMcucfg(cfg, rig.optics->getMcucfg()));
    // Factory values that later tests expect to survive saves which do not show them.
    FacInf inf = rig.optics->getFacInf();
    inf.wl340 = 11;
    inf.ir = 33;
    inf.xdelay_600 = 1001;
    inf.xdelay_150 = 3003;
    inf.zero_150 = 651;
    inf.zero_600 = 1002;
    inf.zero_1200 = 551;
    inf.wl1id = {1, 2, 3, 4, 5, 6, 7, 8, 9, 88};
    inf.wl2id = {1, 2, 3, 4, 5, 6, 7, 8, 9, 99};
    // setFacInf is given the list of keys to write, so only these nine factory fields change in
    // the file.
    QVERIFY(rig.optics->setFacInf(
            inf,
            {CfgSettingIni::factoryKey("wl340"), CfgSettingIni::factoryKey("ir"),
             CfgSettingIni::factoryKey("xdelay_600"), CfgSettingIni::factoryKey("xdelay_150"),
             CfgSettingIni::factoryKey("zero_150"), CfgSettingIni::factoryKey("zero_600"),
             CfgSettingIni::factoryKey("zero_1200"), CfgSettingIni::factoryKey("wl1id"),
             CfgSettingIni::factoryKey("wl2id")}));
}

QString fileText()
{
    // Reads the settings file as text, or returns an empty string when it cannot be opened, as
    // happens while blockWrites has put a directory in its place.
    QFile f(QStringLiteral("./CfgSetting.ini"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString rawValue(const QString &key)
{
    // Reads one raw INI value straight from the file rather than through the store, so it shows
    // exactly what a save wrote.
    return QSettings(QStringLiteral("./CfgSetting.ini"), QSettings::IniFormat)
            .value(key)
            .toString();
}

// The settings file cannot be written: a directory stands in its place.
void blockWrites()
{
    // A directory with the file's name makes every write to that path fail; keep the file's text
    // first so unblockWrites can restore it.
    QVERIFY(QFile::remove(QStringLiteral("./CfgSetting.ini")));
    QVERIFY(QDir().mkdir(QStringLiteral("./CfgSetting.ini")));
}

void unblockWrites(const QString &text)
{
    // Removes the directory and writes the kept text back in full, checking the byte count.
    QVERIFY(QDir().rmdir(QStringLiteral("./CfgSetting.ini")));
    QFile f(QStringLiteral("./CfgSetting.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size());
}

QJsonObject fpgaSection(const QJsonObject &more = QJsonObject())
{
    // A loaded panel by default; keys in more replace these or add new ones, so a test can unload
    // the panel or add model settings.
    QJsonObject s {{"panel", QJsonObject {{"loaded", true}}},
                   // Unscaled positioning values: raw / 50.
                   {"version", QJsonArray {2, 26}}};
    for (auto it = more.begin(); it != more.end(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

void click(QWidget *w)
{
    // Fails if the widget is missing or disabled, so a click can never silently do nothing.
    QVERIFY(w && w->isEnabled());
    QTest::mouseClick(w, Qt::LeftButton);
}

// Finds a child widget by object name; the result is null when no child matches.
template<typename W>
W *child(DebugDialog *screen, const char *name)
{
    return screen->findChild<W *>(QLatin1String(name));
}

void showTab(DebugDialog *screen, int tab)
{
    QTabBar *bar = screen->form()->tabWidget->tabBar();
    // Clicks the centre of the tab and fails the test if the current tab did not change.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QCOMPARE(screen->form()->tabWidget->currentIndex(), tab);
}

QStringList items(QListWidget *list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->item(i)->text();
    return all;
}

QVector<quint32> writes(DebugRig &rig)
{
    // Fetches the FPGA model's logged register writes through onModel, as word() values.
    return rig.rig.fpga.onModel([&] { return rig.rig.fpga.model->writes(); });
}

} // namespace

// The photometer controls of the engineering screen on k7sim: DA levels, the
// optical and factory records, forced flashes, the dark-current check, the
// read-out and the automatic flash-delay search.
class tst_DebugPhotometer : public QObject
{
    Q_OBJECT

private slots:
    // Every test function starts with sOutputMsgType at 2, whatever an earlier one left.
    void init() { GlobalVariable::sOutputMsgType = 2; }

    void daLevelsReachTheFpga()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        DebugRig rig({}, fpgaSection());
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        storeRecords(rig.rig);
        DebugDialog *screen = rig.open();
        Ui::Debug *ui = screen->form();
        // The stored levels show and reach the FPGA at opening.
        QCOMPARE(ui->daBox[10]->value(), 90);
        QCOMPARE(ui->spinBox_14->value(), 500);
        // Register 0x6A carries daBox[10]'s level, the stored ir of 90.
        QVERIFY(writes(rig).contains(word(0x6A, 90)));

        showTab(screen, 1);
        // Setting daBox[10] to 120 writes word(0x6A, 120), which is 0x006A0078.
        ui->daBox[10]->setValue(120);
        click(ui->daSet[10]);
        QCOMPARE(writes(rig).last(), 0x006A0078u);

        // setGain clamps to 1..255: 300 writes 255 (0x006000FF) and 0 writes 1 (0x00600001), both
        // to register 0x60 for channel 0.
        screen->setGain(0, 300);
        QCOMPARE(ui->daBox[0]->value(), 255);
        QCOMPARE(writes(rig).last(), 0x006000FFu);
        screen->setGain(0, 0);
        QCOMPARE(ui->daBox[0]->value(), 1);
        QCOMPARE(writes(rig).last(), 0x00600001u);

        // Out-of-range channels are ignored: getGain returns -1 for 15 and for -1, and setGain(15,
        // …) writes nothing. Showing channel 13 on the read page (label_3 shows -12V, label_4 its
        // box's 42) writes nothing either, so the write count must stay at before.
        const int before = writes(rig).size();
        QCOMPARE(screen->getGain(15), -1);
        QCOMPARE(screen->getGain(-1), -1);
        screen->setGain(15, 50);
        ui->daBox[13]->setValue(42);
        showTab(screen, 2);
        ui->comboBox_2->setCurrentIndex(13);
        QCOMPARE(ui->label_3->text(), QStringLiteral("-12V"));
        QCOMPARE(ui->label_4->text(), QStringLiteral("42"));
        QCOMPARE(writes(rig).size(), before);
    }

    void savesKeepWhatTheScreenDoesNotShow()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        DebugRig rig({}, fpgaSection());
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        storeRecords(rig.rig);
        DebugDialog *screen = rig.open();
        Ui::Debug *ui = screen->form();
        // The factory box shows the stored factory value of 11 and accepts up to 255.
        QCOMPARE(ui->facDa[0]->value(), 11);
        QCOMPARE(ui->facDa[0]->maximum(), 255);

        // "One-click copy" alone changes the fields, not the file.
        const QString stored = fileText();
        showTab(screen, 5);
        ui->daBox[0]->setValue(123);
        // pushButton_57 copies the working values into the factory fields (123, ir 90, delay 500)
        // without touching the file.
        click(ui->pushButton_57);
        QCOMPARE(ui->facDa[0]->value(), 123);
        QCOMPARE(ui->spinBox_fac_ir->value(), 90);
        QCOMPARE(ui->spinBox_fac_delay->value(), 500);
        QCOMPARE(fileText(), stored);

        // The working save: ten dark levels per list, white as stored.
        click(ui->pushButton_22);
        // The raw value lists ten levels after the leading 0##, with white's 77 last.
        QCOMPARE(rawValue("mcucfg/wl1id"),
                 QStringLiteral("0##150#40#37#150#150#150#150#150#150#77#"));
        // Unchanged levels stay as stored: nine that read as ten.
        QCOMPARE(rig.rig.optics->getMcucfg().wl2id,
                 (QList<quint8>() << 160 << 160 << 160 << 160 << 160 << 160 << 160 << 160 << 160
                                  << 0));
        // reloadIni rereads the file, so the values checked are those the save wrote: 123 and 500.
        rig.rig.optics->reloadIni();
        QCOMPARE(int(rig.rig.optics->getMcucfg().wl340), 123);
        QCOMPARE(int(rig.rig.optics->getMcucfg().xdelay), 500);

        // The factory save: shown fields stored, the others as they were.
        click(ui->pushButton_56);
        rig.rig.optics->reloadIni();
        // The shown fields take the screen's values (wl340 123, ir 90, the nine dark levels).
        // xdelay_600, xdelay_150, the zero fields and each list's tenth entry (88 and 99) keep
        // storeRecords' factory values.
        const FacInf inf = rig.rig.optics->getFacInf();
        QCOMPARE(int(inf.wl340), 123);
        QCOMPARE(int(inf.ir), 90);
        QCOMPARE(int(inf.xdelay_600), 1001);
        QCOMPARE(int(inf.xdelay_150), 3003);
        QCOMPARE(int(inf.zero_150), 651);
        QCOMPARE(int(inf.zero_600), 1002);
        QCOMPARE(int(inf.zero_1200), 551);
        QCOMPARE(inf.wl1id, QList<quint8>({150, 40, 37, 150, 150, 150, 150, 150, 150, 88}));
        QCOMPARE(inf.wl2id, QList<quint8>({160, 160, 160, 160, 160, 160, 160, 160, 160, 99}));
        VK7_LOOK(screen, QStringLiteral("debug_factory"));
        grabToPng(screen, QStringLiteral("debug_factory"));
    }

    // Every field the screen shows, edited, saved and read back from the file.
    void savesStoreEveryShownField()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        DebugRig rig({}, fpgaSection());
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        storeRecords(rig.rig);
        DebugDialog *screen = rig.open();
        Ui::Debug *ui = screen->form();
        // Pairs a settings key with the box that shows it and a value to type. The values are
        // distinct, so a save that sends a field to the wrong key shows up.
        struct Field
        {
            QString key;
            QSpinBox *box;
            int value;
        };
        QList<Field> working;
        QList<Field> factory;
        // The nine wavelength keys come from CfgSettingIni::wavelengthField; working values are
        // 101..109 and factory values 201..209.
        for (int w = 0; w < 9; ++w) {
            const QString name = QLatin1String(CfgSettingIni::wavelengthField(w));
            working << Field {"mcucfg/" + name, ui->daBox[w], 101 + w};
            factory << Field {"facinf/" + name, ui->facDa[w], 201 + w};
        }
        working << Field {"mcucfg/wht", ui->daBox[9], 110}
                << Field {"mcucfg/ir", ui->daBox[10], 111}
                << Field {"mcucfg/cuv_t", ui->daBox[11], 71}
                << Field {"mcucfg/xdelay", ui->spinBox_14, 611};
        factory << Field {"facinf/p12V_threshold", ui->spinBox_p12V_threshold, 1201}
                << Field {"facinf/n12V_threshold", ui->spinBox_n12V_threshold, 1202}
                << Field {"facinf/IR_threshold", ui->spinBox_ir_threshold, 1203}
                << Field {"facinf/ir", ui->spinBox_fac_ir, 1204}
                << Field {"facinf/cuv_t", ui->spinBox_fac_cuv, 77}
                << Field {"facinf/xdelay", ui->spinBox_fac_delay, 612};
        const auto edit = [](const QList<Field> &fields) {
            for (const Field &f : fields)
                f.box->setValue(f.value);
        };
        // The fields whose value the file does not hold, one line each.
        const auto notStored = [](const QList<Field> &fields) {
            QStringList differ;
            for (const Field &f : fields) {
                // Compares the raw file text with the value's decimal text, so a formatting
                // difference also counts as not stored.
                if (rawValue(f.key) != QString::number(f.value))
                    differ << QStringLiteral("%1: the file holds %2, the screen showed %3")
                                      .arg(f.key, rawValue(f.key))
                                      .arg(f.value);
            }
            return differ.join(QLatin1Char('\n'));
        };
        // Each edit changes what the file holds.
        QCOMPARE(notStored(working + factory).count(QLatin1Char('\n')),
                 working.size() + factory.size() - 1);

        EveryBox boxes; // a refused save says so, and waits for its answer
        showTab(screen, 1);
        edit(working);
        click(ui->pushButton_22);
        // An empty list of texts means no box appeared, so the save was accepted.
        QCOMPARE(boxes.texts.join(QLatin1Char('\n')), QString());
        // The working save on its own must already store every working field.
        QCOMPARE(notStored(working), QString());
        showTab(screen, 5);
        edit(factory);
        click(ui->pushButton_56);
        QCOMPARE(boxes.texts.join(QLatin1Char('\n')), QString());
        QCOMPARE(notStored(working + factory), QString());
    }

    // A store that refuses the write is told, and hands out what it holds.
    void refusedSavesAreTold()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        DebugRig rig({}, fpgaSection());
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        storeRecords(rig.rig);
        DebugDialog *screen = rig.open();
        Ui::Debug *ui = screen->form();
        // The file's text is kept so it can be restored after blockWrites.
        const QString stored = fileText();
        showTab(screen, 5);
        ui->daBox[0]->setValue(123);
        click(ui->pushButton_57);
        blockWrites();
        EveryBox boxes;
        // Both saves fail on the directory, and each shows 保存失败! once.
        click(ui->pushButton_22);
        QTRY_COMPARE(boxes.texts, QStringList {"保存失败!"});
        click(ui->pushButton_56);
        QTRY_COMPARE(boxes.texts, (QStringList {"保存失败!", "保存失败!"}));
        // The store still hands out the old 100 and 11, not the unsaved 123.
        QCOMPARE(int(rig.rig.optics->getMcucfg().wl340), 100);
        QCOMPARE(int(rig.rig.optics->getFacInf().wl340), 11);
        // Restores the file for the rest of the run.
        unblockWrites(stored);
    }

    void referenceReadings_data()
    {
        // Whether the FPGA's sample counter stops before the reading.
        QTest::addColumn<bool>("stalled");
        QTest::newRow("samples come") << false;
        QTest::newRow("sample counter stalled") << true;
    }
    void referenceReadings()
    {
        QFETCH(bool, stalled);
        LanguageScope lang(GlobalVariable::Chinese);
        DebugRig rig({}, fpgaSection());
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        storeRecords(rig.rig);
        DebugDialog *screen = rig.open();
        Ui::Debug *ui = screen->form();
        ui->daBox[10]->setValue(200); // not the level read at opening
        const QString stored = fileText();
        if (stalled)
            rig.rig.fpga.event({{"event", "counter-stall"}});
        EveryBox boxes;
        showTab(screen, 5);
        // The reference reading writes register 0x6A with the stored 90, not the box's 200, and
        // leaves the file untouched.
        click(ui->pushButton_IR_12V_2);
        QCOMPARE(writes(rig).last(), word(0x6A, 90));
        QCOMPARE(fileText(), stored);
        if (stalled) {
            // With the counter stalled, the box reports no data and the thresholds stay at 0.
            QTRY_COMPARE(boxes.texts, QStringList {"未采集到数据"});
            QCOMPARE(ui->spinBox_p12V_threshold->value(), 0);
            QCOMPARE(ui->spinBox_ir_threshold->value(), 0);
        } else {
            QCOMPARE(ui->spinBox_p12V_threshold->value(), 52000); // past 14 bits
            QCOMPARE(ui->spinBox_n12V_threshold->value(), 12000);
            // IR at level 60 through the disc rim.
            QVERIFY(ui->spinBox_ir_threshold->value() > 150);
            // The IR reading itself sets level 60 on register 0x6A.
            QVERIFY(writes(rig).contains(word(0x6A, 60)));
            QVERIFY(boxes.texts.isEmpty());
        }
    }

    // Ten flashes per wavelength: at 340 nm channel 1 reads 1371, but for its
    // first flash, which reads 0 (sum 12339); 405 and 450 nm read their dark
    // levels 37 and 40 against defaults 40 and 37.
    void darkCurrentCheck()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        // gain sets the model's channel gains with the panel unloaded. dark1 gives 37 at index 1
        // and 40 at index 2, the reverse of the stored 40 and 37.
        QJsonArray gain {12.21, 0, 0, 0, 0, 0, 0, 0, 0, 250, 20, 20, 0, 0, 0};
        DebugRig rig(
                {},
                fpgaSection({{"panel", QJsonObject {{"loaded", false}}},
                             {"gain", gain},
                             {"dark1", QJsonArray {150, 37, 40, 150, 150, 150, 150, 150, 150}}}));
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        storeRecords(rig.rig);
        DebugDialog *screen = rig.open();
        Ui::Debug *ui = screen->form();
        // The default box for index 1 shows the stored 40.
        QCOMPARE(ui->darkDefault[0][1]->value(), 40);
        ui->darkCollect[0][0]->setValue(1); // a check overwrites every measured box
        // Channel 1's first flash reads 0, so ten flashes sum to 9 × 1371 = 12339, which the check
        // divides by ten and truncates to 1233.
        rig.rig.fpga.event({{"event", "zero-sample"}, {"flash", 0}, {"channel", 1}});
        showTab(screen, 4);
        click(ui->setcurrent);
        QVERIFY(ui->setcurrent->isEnabled());
        QCOMPARE(ui->darkCollect[0][0]->value(), 1233); // divided by ten, truncated
        QCOMPARE(ui->darkDiff[0][0]->value(), 1233 - 150); // past a byte's range
        // Channel 2 at 340 nm reads 1381.
        QCOMPARE(ui->darkCollect[1][0]->value(), 1381);
        QCOMPARE(ui->darkCollect[0][1]->value(), 37);
        // Both reversed pairs give 3 (37 against 40, and 40 against 37), so the difference is
        // taken without sign.
        QCOMPARE(ui->darkDiff[0][1]->value(), 3);
        QCOMPARE(ui->darkCollect[0][2]->value(), 40);
        QCOMPARE(ui->darkDiff[0][2]->value(), 3);
        // The defaults stay as loaded and the screen stored nothing.
        QCOMPARE(ui->darkDefault[0][0]->value(), 150);
        // The default boxes are read-only, and saving the measured levels is not offered.
        QVERIFY(!ui->darkDefault[0][0]->isEnabled());
        QVERIFY(!ui->savecurrent->isEnabled());
        // After reloading, the file still holds 150, so the check stored nothing.
        rig.rig.optics->reloadIni();
        QCOMPARE(rig.rig.optics->getMcucfg().wl1id.at(0), quint8(150));
        VK7_LOOK(screen, QStringLiteral("debug_dark_current"));
        grabToPng(screen, QStringLiteral("debug_dark_current"));
    }

    void missingDarkListShowsEmptyFields()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        DebugRig rig({}, fpgaSection());
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        storeRecords(rig.rig);
        // With this wl2id written straight into the file and reloaded, the second list's first
        // field opens blank while the first list still shows 150.
        QSettings(QStringLiteral("./CfgSetting.ini"), QSettings::IniFormat)
                .setValue(QStringLiteral("mcucfg/wl2id"), QStringLiteral("1##1#2#3#"));
        rig.rig.optics->reloadIni();
        DebugDialog *screen = rig.open();
        QCOMPARE(screen->form()->darkDefault[0][0]->text(), QStringLiteral("150"));
        QCOMPARE(screen->form()->darkDefault[1][0]->text().trimmed(), QString());
    }

    void forcedCollectionAndReadOut()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        // A lamp jitter of 0.05 makes successive flashes reach different maxima, which gives a
        // non-zero spread.
        DebugRig rig({}, fpgaSection({{"lampJitter", 0.05}}));
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        storeRecords(rig.rig);
        DebugDialog *screen = rig.open();
        Ui::Debug *ui = screen->form();
        // Levels whose flashes stay inside the plot's full scale.
        screen->setGain(0, 50);
        screen->setGain(1, 40);
        showTab(screen, 2);
        // Index 1 selects channel 1, whose level of 40 label_4 shows below.
        ui->comboBox_2->setCurrentIndex(1);

        // One forced collection: both maxima, replacing the lists. The lamp
        // does not fire for it, so the two wavelengths read their dark levels.
        ui->listWidget->addItem(QStringLiteral("old"));
        click(ui->pushButton_44);
        QCOMPARE(ui->listWidget->count(), 1);
        for (QListWidget *list : {ui->listWidget, ui->listWidget_2}) {
            const int max = list->item(0)->text().toInt();
            QVERIFY2(max > 0 && max < 1000, qPrintable(list->item(0)->text()));
        }
        QCOMPARE(ui->label_4->text(), QStringLiteral("40"));

        // Four forced flashes, read out: four maxima, their average and spread.
        ui->spinBox_16->setValue(4);
        // pushButton_19 fires the four flashes and pushButton_40 reads them out: four maxima, then
        // "A：" with their integer mean (sum / 4 in qint64), then "CV：" with StdDev's coefficient
        // at six significant digits.
        click(ui->pushButton_19);
        click(ui->pushButton_40);
        QStringList list1 = items(ui->listWidget);
        QCOMPARE(list1.size(), 6);
        QVector<double> maxima;
        qint64 sum = 0;
        for (int k = 0; k < 4; ++k) {
            maxima << list1.at(k).toDouble();
            sum += list1.at(k).toInt();
        }
        QVERIFY(maxima.at(0) != maxima.at(1)); // the lamp's swing
        QCOMPARE(list1.at(4), QStringLiteral("A：%1").arg(sum / 4));
        QCOMPARE(list1.at(5),
                 QStringLiteral("CV：%1").arg(
                         QString::number(StdDev::GetStdDev(maxima).cv, 'g', 6)));
        QCOMPARE(items(ui->listWidget_2).size(), 6);

        // The waves of the chosen flash at 1/64, red and blue.
        ui->comboBox->setCurrentIndex(1);
        // Channel 1 is drawn in red and channel 2 in blue. Each of the 100 samples is divided by
        // 64, which is checked at the peak, and the peak equals the flash's listed maximum.
        const QVector<WaveMap> curves = screen->waveView()->curves();
        QCOMPARE(curves.size(), 2);
        QCOMPARE(curves.at(0).lineColor, int(Qt::red));
        QCOMPARE(curves.at(1).lineColor, int(Qt::blue));
        const QVector<unsigned short> samples = screen->waves(0).value(1);
        QCOMPARE(samples.size(), 100);
        QCOMPARE(curves.at(0).data.size(), 100);
        const auto peak = std::max_element(samples.cbegin(), samples.cend()) - samples.cbegin();
        QCOMPARE(curves.at(0).data.at(int(peak)), samples.at(int(peak)) / 64.0);
        QCOMPARE(*std::max_element(samples.cbegin(), samples.cend()), ushort(maxima.at(1)));
        QImage picture;
        VK7_LOOK(screen, QStringLiteral("debug_image"), &picture);
        grabToPng(screen, QStringLiteral("debug_image"));
        // areaIn maps the plot into the screenshot, so only red and blue pixels inside it are
        // counted.
        const QRect plot = areaIn(screen->waveView(), screen);
        QVERIFY(countPixels(picture, plot, isRed) > 20);
        QVERIFY(countPixels(picture, plot, isBlue) > 20);
        // A flash no read-out reached: two empty curves.
        ui->comboBox->setCurrentIndex(7);
        QVERIFY(screen->waveView()->curves().at(0).data.isEmpty());
        QVERIFY(screen->waveView()->curves().at(1).data.isEmpty());

        // A counter that stops: "count error", the lists as they were.
        ui->comboBox->setCurrentIndex(1);
        // The stalled counter logs "count error", declared as expected so it does not fail the
        // test, and the lists stay as they were.
        rig.rig.fpga.event({{"event", "counter-stall"}});
        QTest::ignoreMessage(QtDebugMsg, "count error");
        click(ui->pushButton_44);
        QCOMPARE(items(ui->listWidget), list1);
    }

    void positioningRead()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        // Raw readings 32500 and 25000 divided by 50 give a zero of 650 and a non-zero of 500; the
        // correction is their ratio, 1.3.
        DebugRig rig({}, fpgaSection({{"zero", QJsonArray {32500, 25000}}}));
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        storeRecords(rig.rig);
        DebugDialog *screen = rig.open();
        Ui::Debug *ui = screen->form();
        showTab(screen, 1);
        click(ui->pushButton_11);
        QCOMPARE(ui->label_zero->text(), QStringLiteral("650"));
        QCOMPARE(ui->label_nonzero->text(), QStringLiteral("500"));
        QCOMPARE(ui->label_correction->text(), QStringLiteral("1.3"));
        VK7_LOOK(screen, QStringLiteral("debug_da"));
        grabToPng(screen, QStringLiteral("debug_da"));
    }

    void automaticProcedure_data()
    {
        // board and fpga configure the two models for each row.
        QTest::addColumn<QJsonObject>("board");
        QTest::addColumn<QJsonObject>("fpga");
        QTest::addColumn<QStringList>("messages"); // after the panel notice
        QTest::addColumn<QString>("ir"); // label_ir at the end
        QTest::addColumn<int>("delay"); // flash delay stored, 0: nothing stored
        QTest::addColumn<bool>("slows"); // the disc stops at the first positioned exposure
        QTest::addColumn<bool>("refused"); // the settings store refuses to write

        // Zero point 650 at the starting IR level 120, one point per level.
        const auto positioning = [](int zeroAt120, double ratio) {
            // For a zero of 650 the offset is (650 − 120)·50 = 26500 with slope 50, so each IR
            // level moves the /50 reading by one point.
            return QJsonObject {
                    {"offset", (zeroAt120 - 120) * 50}, {"slope", 50}, {"ratio", ratio}};
        };
        // Dark windows as [start, end] pairs of delays.
        const auto windows = [](std::initializer_list<std::pair<int, int>> list) {
            QJsonArray all;
            for (const auto &w : list)
                all.append(QJsonArray {w.first, w.second});
            return all;
        };
        const QJsonObject board;
        // With windows 400..410 and 600..695, the stored delay is 547, the integer midpoint (400 +
        // 695) / 2, and IR stays 120.
        QTest::newRow("two windows")
                << board
                << fpgaSection({{"positioning", positioning(650, 1.5)},
                                {"darkWindows", windows({{400, 410}, {600, 695}})}})
                << QStringList() << "120" << 547 << false << false;
        // Without a dark window the search carries the delay box up to 655 and reports 延时超限.
        QTest::newRow("no window") << board << fpgaSection({{"positioning", positioning(650, 1.5)}})
                                   << QStringList {"延时超限"} << "120" << 0 << false << false;
        // A lone window at 450..460 fails the check made after adding 200 to the starting delay.
        QTest::newRow("window start + 200 lit")
                << board
                << fpgaSection({{"positioning", positioning(650, 1.5)},
                                {"darkWindows", windows({{450, 460}})}})
                << QStringList {"延时初始值加200后不满足条件"} << "120" << 0 << false << false;
        // The IR level follows the zero point into 645..655; a short search ends each.
        const QJsonArray shortWindow = windows({{350, 360}});
        const QString jump = QStringLiteral("延时初始值加200后不满足条件");
        for (int zero : {644, 645, 655, 656}) {
            // A zero of 644 is below 645, so the level goes up one to 121. A zero of 656 is above
            // 655, so it goes down one to 119. 645 and 655 keep 120.
            const int ir = zero < 645 ? 121 : zero > 655 ? 119 : 120;
            QTest::addRow("zero %d", zero)
                    << board
                    << fpgaSection({{"positioning", positioning(zero, 1.5)},
                                    {"darkWindows", shortWindow}})
                    << QStringList {jump} << QString::number(ir) << 0 << false << false;
        }
        // With ratio 1.0 the zero/non-zero condition fails and label_ir stays empty.
        QTest::newRow("ratio 1.0")
                << board << fpgaSection({{"positioning", positioning(650, 1.0)}})
                << QStringList {"零点，非零点不能满足条件"} << "" << 0 << false << false;
        // Reaching 650 from a zero of 400 at one point per level would take level 370, so the IR
        // adjustment reports 超限.
        QTest::newRow("IR level at its top")
                << board << fpgaSection({{"positioning", positioning(400, 1.5)}})
                << QStringList {"IR电流调节超限"} << "" << 0 << false << false;
        // A stalled board never settles at 1200; the procedure reports this only after two drawer
        // moves and 30 s.
        QTest::newRow("disc never settles")
                << QJsonObject {{"stall", true}}
                << fpgaSection({{"positioning", positioning(650, 1.5)}})
                << QStringList {"转速未稳定在1200"} << "" << 0 << false << false;
        // The brake thread stalls the motor once the 350 delay is written, so the positioned
        // exposure fails.
        QTest::newRow("disc slows during the search")
                << board << fpgaSection({{"positioning", positioning(650, 1.5)}})
                << QStringList {"定位曝光条件不满足"} << "120" << 0 << true << false;
        QTest::newRow("no panel") << board
                                  << fpgaSection({{"panel", QJsonObject {{"loaded", false}}}})
                                  << QStringList {"无盘片"} << "" << 0 << false << false;
        // A dark window open to the delay box's end: the search ends there.
        QTest::newRow("window open past 1024")
                << board
                << fpgaSection({{"positioning", positioning(650, 1.5)},
                                {"darkWindows", windows({{400, 410}, {600, 2000}})}})
                << QStringList {"延时超限"} << "120" << 0 << false << false;
        // Same windows as the first row, but the store refuses the save: the failure is shown and
        // neither record changes.
        QTest::newRow("store refuses the save")
                << board
                << fpgaSection({{"positioning", positioning(650, 1.5)},
                                {"darkWindows", windows({{400, 410}, {600, 695}})}})
                << QStringList {"保存失败!"} << "120" << 0 << false << true;
    }
    void automaticProcedure()
    {
        QFETCH(QJsonObject, board);
        QFETCH(QJsonObject, fpga);
        QFETCH(QStringList, messages);
        QFETCH(QString, ir);
        QFETCH(int, delay);
        QFETCH(bool, slows);
        QFETCH(bool, refused);
        LanguageScope lang(GlobalVariable::Chinese);
        DebugRig rig(board, fpga);
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        storeRecords(rig.rig);
        DebugDialog *screen = rig.open();
        Ui::Debug *ui = screen->form();
        const QString stored = fileText();
        // The records as handed out before the procedure, compared in the refused row.
        const McuCfg cfgBefore = rig.rig.optics->getMcucfg();
        const FacInf infBefore = rig.rig.optics->getFacInf();
        if (refused)
            blockWrites();
        // The procedure is on page 10 of the list on tab 3.
        showTab(screen, 3);
        QListWidget *pages = ui->listWidget_7;
        QTest::mouseClick(pages->viewport(), Qt::LeftButton, {},
                          pages->visualItemRect(pages->item(10)).center());
        QCOMPARE(ui->stackedWidget->currentIndex(), 10);

        // The procedure holds the GUI thread: the disc is stopped from another.
        std::atomic_bool done {false};
        // The brake thread polls the FPGA writes every millisecond for word(0x24, 350) and then
        // stalls the board. done ends the polling if the procedure finishes without that write,
        // and the thread is joined before any check.
        std::thread brake;
        if (slows) {
            brake = std::thread([&] {
                const quint32 delayWrite = word(0x24, 350);
                while (!done && !writes(rig).contains(delayWrite))
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                rig.rig.board.event({{"event", "motor-stall"}});
            });
        }
        EveryBox boxes;
        // The click returns only when the procedure ends, so took is its whole duration.
        const qint64 started = Clock::monotonicMs();
        click(ui->pushButton_4);
        const qint64 took = Clock::monotonicMs() - started;
        done = true;
        if (brake.joinable())
            brake.join();
        // Whatever the outcome, every listed control is enabled again afterwards.
        QVERIFY(!screen->autoRunning());
        QCOMPARE(boxes.texts, QStringList {"放入盘片，并关闭舱门"} + messages);
        for (QWidget *w : std::initializer_list<QWidget *> {
                     ui->tabWidget, ui->pushButton, ui->pushButton_2, ui->pushButton_stop,
                     ui->pushButton_22, ui->pushButton_3, ui->pushButton_12})
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        QCOMPARE(ui->label_ir->text(), ir);
        if (board.value(QStringLiteral("stall")).toBool()) // two drawer moves, then 30 s
            QVERIFY2(took >= 46000, qPrintable(QString::number(took)));
        // The disc must end up stopped.
        QTRY_VERIFY(rig.rig.board.onModel([&] { return !rig.rig.board.model->running(); }));

        if (refused) {
            // Neither record changed, not even in what the store hands out.
            const McuCfg cfg = rig.rig.optics->getMcucfg();
            QCOMPARE(cfg.xdelay, cfgBefore.xdelay);
            QCOMPARE(cfg.ir, cfgBefore.ir);
            QCOMPARE(cfg.cuv_t, cfgBefore.cuv_t);
            const FacInf inf = rig.rig.optics->getFacInf();
            QCOMPARE(inf.p12V_threshold, infBefore.p12V_threshold);
            QCOMPARE(inf.IR_threshold, infBefore.IR_threshold);
            unblockWrites(stored);
        }
        // Rereads the file, restored in the refused row, before the comparisons.
        rig.rig.optics->reloadIni();
        // Rows that store nothing leave the file as it was. The final value of spinBox_14 shows
        // where the delay search stopped.
        if (delay == 0) {
            QCOMPARE(fileText(), stored);
            if (QTest::currentDataTag() == QByteArray("no window"))
                QCOMPARE(ui->spinBox_14->value(), 655);
            if (QTest::currentDataTag() == QByteArray("window open past 1024"))
                QCOMPARE(ui->spinBox_14->value(), 1020);
            if (slows) // ended by the stop, not by running out of delays
                QVERIFY(ui->spinBox_14->value() < 655);
            return;
        }
        // In the storing row, the window edges, the chosen delay, zero 650 and both thresholds are
        // shown. The record holds the delay, the IR level, cuv_t 80 and a ten-entry dark list, and
        // the factory record gets the thresholds while xdelay_600 keeps 1001.
        QCOMPARE(ui->label_delay_start->text(), QStringLiteral("400"));
        QCOMPARE(ui->label_delay_end->text(), QStringLiteral("695"));
        QCOMPARE(ui->label_delay->text(), QString::number(delay));
        QCOMPARE(ui->label_zero_auto->text(), QStringLiteral("650"));
        QCOMPARE(ui->label_p12v_threshold->text(), QStringLiteral("52000"));
        QCOMPARE(ui->label_n12v_threshold->text(), QStringLiteral("12000"));
        const McuCfg cfg = rig.rig.optics->getMcucfg();
        QCOMPARE(int(cfg.xdelay), delay);
        QCOMPARE(int(cfg.ir), ir.toInt());
        QCOMPARE(int(cfg.cuv_t), 80);
        QCOMPARE(cfg.wl1id.size(), 10);
        const FacInf inf = rig.rig.optics->getFacInf();
        QCOMPARE(int(inf.p12V_threshold), 52000);
        QCOMPARE(int(inf.n12V_threshold), 12000);
        QCOMPARE(int(inf.IR_threshold), ui->label_ir_threshold->text().toInt());
        QCOMPARE(int(inf.xdelay_600), 1001);
        VK7_LOOK(screen, QStringLiteral("debug_auto"));
        grabToPng(screen, QStringLiteral("debug_auto"));
    }
};

VK7_TEST(tst_DebugPhotometer)
#include "tst_debugphotometer.moc"
