// The photometer controls of the engineering screen: DA levels, optical and
// factory parameters, forced flash and collection, dark current and the wave
// display.

#include "debugdialog.h"

#include "debugdialog_p.h"

#include "MiQC/miqc.h"
#include "device/collectctl.h"
#include "device/mcuctl.h"
#include "device/xenonflashctl.h"
#include "logger.h"
#include "platform/clock.h"
#include "widgets/mymessagebox.h"
#include "widgets/waveimage.h"

#include <QCoreApplication>
#include <QDebug>

#include <cstdlib>

namespace {

// The DA boxes hold the nine wavelength channels at indices 0 to 8, ahead of the other channels,
// so a loop over kWavelengths touches only wavelengths.
constexpr int kWavelengths = 9;
// Fifteen DA boxes in all: the nine wavelengths, then white, IR, cuvette temperature, the two 12 V
// channels and AGND, which are indices 9 to 14 of sendDa.
constexpr int kChannels = 15;
constexpr int kRefHole = 5; // the cuvette hole of the reference readings

// Clamps instead of casting, so a box that allows more than a byte cannot wrap: 300 is stored as
// 255 and -5 as 0.
quint8 level(const QSpinBox *box)
{
    return quint8(qBound(0, box->value(), 255));
}

// The fields the screen shows of each record: a save stores each as shown,
// and those it does not show keep what the file holds.
QStringList shownFields(QString (*key)(const char *), std::initializer_list<const char *> more)
{
    // Wavelength keys come first in wavelength order, then the extra names; key turns each bare
    // name into the key of the record being saved.
    QStringList fields;
    for (int w = 0; w < kWavelengths; ++w)
        fields << key(CfgSettingIni::wavelengthField(w));
    for (const char *name : more)
        fields << key(name);
    return fields;
}

// Working and factory lists differ only by the three thresholds; both name the two dark lists, so
// a save always rewrites them.
QStringList shownWorkingFields()
{
    return shownFields(&CfgSettingIni::workingKey,
                       {"wht", "ir", "cuv_t", "xdelay", "wl1id", "wl2id"});
}

QStringList shownFactoryFields()
{
    return shownFields(&CfgSettingIni::factoryKey,
                       {"p12V_threshold", "n12V_threshold", "IR_threshold", "ir", "cuv_t", "xdelay",
                        "wl1id", "wl2id"});
}

} // namespace

// Stored lists carry one more entry than the screen shows, the white level;
// it stays as stored (0 when the store had none).
QList<quint8> DebugDialog::darkList(int adChannel, const QList<quint8> &stored) const
{
    // The result always has CfgSettingIni::kDarkLevels entries whatever the stored length: with a
    // stored list of 4, entries 0 to 8 come from the screen and each later one is 0.
    QList<quint8> list;
    for (int w = 0; w < kWavelengths; ++w)
        list << level(ui->darkDefault[adChannel][w]);
    for (int i = kWavelengths; i < CfgSettingIni::kDarkLevels; ++i)
        list << stored.value(i, 0);
    return list;
}

// Shows the working record read from the MCU; the dark lists are not shown here but by
// Load_DarkCurrent.
void DebugDialog::Load_Parameter()
{
    McuCfg cfg;
    m_dev.mcu->Load_Parameter(cfg);
    const quint8 wl[kWavelengths] = {cfg.wl340, cfg.wl405, cfg.wl450, cfg.wl505, cfg.wl546,
                                     cfg.wl600, cfg.wl630, cfg.wl700, cfg.wl800};
    for (int w = 0; w < kWavelengths; ++w)
        ui->daBox[w]->setValue(wl[w]);
    ui->daBox[McuCtl::DA_WHT]->setValue(cfg.wht);
    ui->daBox[McuCtl::DA_IR]->setValue(cfg.ir);
    ui->daBox[McuCtl::DA_CUV_T]->setValue(cfg.cuv_t);
    ui->spinBox_14->setValue(cfg.xdelay);
    // Both channel selectors return to their first entry, so the mux labels start from channel 0.
    ui->comboBox_1->setCurrentIndex(0);
    ui->comboBox_2->setCurrentIndex(0);
}

McuCfg DebugDialog::parameterOnScreen()
{
    McuCfg cfg;
    // Starts from the stored record so that the fields not shown keep their values.
    m_dev.mcu->Load_Parameter(cfg);
    quint8 *wl[kWavelengths] = {&cfg.wl340, &cfg.wl405, &cfg.wl450, &cfg.wl505, &cfg.wl546,
                                &cfg.wl600, &cfg.wl630, &cfg.wl700, &cfg.wl800};
    for (int w = 0; w < kWavelengths; ++w)
        *wl[w] = level(ui->daBox[w]);
    cfg.wht = level(ui->daBox[McuCtl::DA_WHT]);
    // Unlike the wavelengths and white, these three go through a plain cast, not level, so they
    // keep 16 bits.
    cfg.ir = quint16(ui->daBox[McuCtl::DA_IR]->value());
    cfg.cuv_t = quint16(ui->daBox[McuCtl::DA_CUV_T]->value());
    cfg.xdelay = quint16(ui->spinBox_14->value());
    cfg.wl1id = darkList(0, cfg.wl1id);
    cfg.wl2id = darkList(1, cfg.wl2id);
    return cfg;
}

void DebugDialog::Save_Parameter()
{
    // Only the fields on shownWorkingFields are written; the rest of the stored record stays as it
    // is.
    const bool stored = m_dev.mcu->Save_Parameter(parameterOnScreen(), shownWorkingFields());
    qCInfo(lcUi) << "engineering screen: optical parameters" << (stored ? "saved" : "refused");
    if (!stored)
        showMessage(tr("保存失败!"));
}

// Same layout as Load_Parameter but read from the factory record, with the thresholds in place of
// white.
void DebugDialog::Load_FacInf()
{
    const FacInf inf = m_dev.optics->getFacInf();
    const quint8 wl[kWavelengths] = {inf.wl340, inf.wl405, inf.wl450, inf.wl505, inf.wl546,
                                     inf.wl600, inf.wl630, inf.wl700, inf.wl800};
    for (int w = 0; w < kWavelengths; ++w)
        ui->facDa[w]->setValue(wl[w]);
    ui->spinBox_p12V_threshold->setValue(inf.p12V_threshold);
    ui->spinBox_n12V_threshold->setValue(inf.n12V_threshold);
    ui->spinBox_ir_threshold->setValue(inf.IR_threshold);
    ui->spinBox_fac_ir->setValue(inf.ir);
    ui->spinBox_fac_cuv->setValue(inf.cuv_t);
    ui->spinBox_fac_delay->setValue(inf.xdelay);
}

FacInf DebugDialog::facInfOnScreen()
{
    // Starts from the stored factory record for the same reason as parameterOnScreen, so fields
    // the screen lacks survive a save.
    FacInf inf = m_dev.optics->getFacInf();
    quint8 *wl[kWavelengths] = {&inf.wl340, &inf.wl405, &inf.wl450, &inf.wl505, &inf.wl546,
                                &inf.wl600, &inf.wl630, &inf.wl700, &inf.wl800};
    for (int w = 0; w < kWavelengths; ++w)
        *wl[w] = level(ui->facDa[w]);
    inf.p12V_threshold = quint16(ui->spinBox_p12V_threshold->value());
    inf.n12V_threshold = quint16(ui->spinBox_n12V_threshold->value());
    inf.IR_threshold = quint16(ui->spinBox_ir_threshold->value());
    inf.ir = quint16(ui->spinBox_fac_ir->value());
    inf.cuv_t = quint16(ui->spinBox_fac_cuv->value());
    inf.xdelay = quint16(ui->spinBox_fac_delay->value());
    inf.wl1id = darkList(0, inf.wl1id);
    inf.wl2id = darkList(1, inf.wl2id);
    return inf;
}

void DebugDialog::Save_FacInf()
{
    const bool stored = m_dev.optics->setFacInf(facInfOnScreen(), shownFactoryFields(),
                                                CfgSettingIni::ReplaceDamaged);
    qCInfo(lcUi) << "engineering screen: factory data" << (stored ? "saved" : "refused");
    if (!stored)
        showMessage(tr("保存失败!"));
}

// Copies working levels into the factory fields without saving; white has no factory field and the
// thresholds are left alone, so Save_FacInf must follow to store them.
void DebugDialog::CopyToFACDA()
{
    for (int w = 0; w < kWavelengths; ++w)
        ui->facDa[w]->setValue(ui->daBox[w]->value());
    ui->spinBox_fac_ir->setValue(ui->daBox[McuCtl::DA_IR]->value());
    ui->spinBox_fac_cuv->setValue(ui->daBox[McuCtl::DA_CUV_T]->value());
    ui->spinBox_fac_delay->setValue(ui->spinBox_14->value());
}

void DebugDialog::IR_12V_FacSet()
{
    // Samples that never came would give stale readings as thresholds.
    m_dev.flash->XENONFlash_Core(kRefHole, McuCtl::DA_P12V, McuCtl::DA_N12V, 1);
    // Only the return of ForceCollect is checked; the readings of slot 0 are taken after a fixed
    // 100 ms whatever it returned.
    bool collected = m_dev.mcu->ForceCollect() != 0;
    Clock::sleepMs(100);
    const int p12 = m_dev.collect->ReadAD1Max_FPGA(0);
    const int n12 = m_dev.collect->ReadAD2Max_FPGA(0);

    // Second reading: both mux inputs on the IR channel, which is driven at a fixed level only for
    // this collect.
    m_dev.flash->XENONFlash_Core(kRefHole, McuCtl::DA_IR, McuCtl::DA_IR, 1);
    m_dev.mcu->DA_SetValue(McuCtl::DA_IR, 60);
    // ForceCollect is called first, so the IR collect still runs when the 12 V one failed;
    // collected ends true only if both succeeded.
    collected = m_dev.mcu->ForceCollect() != 0 && collected;
    Clock::sleepMs(100);
    const int ir = m_dev.collect->ReadAD1Max_FPGA(0);
    // Back to the level read when the screen opened, not the one in the box.
    m_dev.mcu->DA_SetValue(McuCtl::DA_IR, m_cfg.ir);
    qCInfo(lcUi) << "engineering screen: reference readings" << p12 << n12 << ir
                 << (collected ? "" : "(samples missing)");

    // On failure the threshold fields keep their old values; an automatic run is ended with the
    // message instead of a separate box.
    if (!collected) {
        const QString message = tr("未采集到数据");
        if (m_auto.running)
            endAuto(message);
        else
            showMessage(message);
        return;
    }
    ui->spinBox_p12V_threshold->setValue(p12);
    ui->spinBox_n12V_threshold->setValue(n12);
    ui->spinBox_ir_threshold->setValue(ir);
    // Outside an automatic run the readings only fill the fields, and storing them is left to
    // Save_FacInf.
    if (!m_auto.running)
        return;
    ui->label_p12v_threshold->setText(QString::number(p12));
    ui->label_n12v_threshold->setText(QString::number(n12));
    ui->label_ir_threshold->setText(QString::number(ir));
    // Lets the labels repaint before the blocking write below.
    QCoreApplication::processEvents();
    // Both records or neither: a refused write leaves the instrument as it was.
    if (!m_dev.optics->setMcucfgAndFacInf(parameterOnScreen(), facInfOnScreen(),
                                          shownWorkingFields() + shownFactoryFields(),
                                          CfgSettingIni::ReplaceDamaged)) {
        endAuto(tr("保存失败!"));
        return;
    }
    // Success clears the automatic state here directly; endAuto is used only on the failure paths.
    m_auto.running = false;
    m_auto.stage = AutoStage::Idle;
    lockForAuto(false);
    qCInfo(lcUi) << "engineering screen: automatic adjustment saved";
}

// Tabs 0 to 4 are pages of the main tab widget and 5 is the first page of the stability tabs; any
// other index does nothing.
void DebugDialog::setDefaultWidget(int tab)
{
    if (tab < 0 || tab > 5)
        return;
    auto *stability = findChild<QTabWidget *>(QStringLiteral("tabWidget_stab"));
    QWidget *pages[]
            = {ui->tabWidget->widget(0), ui->tabWidget->widget(1), ui->tabWidget->widget(2),
               ui->tabWidget->widget(3), ui->tabWidget->widget(4), stability->widget(0)};
    // The page ends enabled either way; in Qt, disabling it first takes keyboard focus off any of
    // its children.
    pages[tab]->setEnabled(false);
    pages[tab]->setEnabled(true);
}

void DebugDialog::ChangeMuxChannel1(int index)
{
    // The index argument is ignored; the label reads the combo again, and the combo index doubles
    // as the DA channel for getGain.
    Q_UNUSED(index)
    ui->label_8->setText(ui->comboBox_1->currentText());
    ui->label_2->setText(QString::number(getGain(ui->comboBox_1->currentIndex())));
}

void DebugDialog::ChangeMuxChannel2(int index)
{
    Q_UNUSED(index)
    ui->label_3->setText(ui->comboBox_2->currentText());
    ui->label_4->setText(QString::number(getGain(ui->comboBox_2->currentIndex())));
}

int DebugDialog::getGain(int ad)
{
    // An index outside 0 to 14, such as -1 from an empty combo, gives -1, which the mux labels
    // then show as "-1".
    if (ad < 0 || ad >= kChannels)
        return -1;
    return ui->daBox[ad]->value();
}

void DebugDialog::setGain(int ad, int gain)
{
    if (ad < 0 || ad >= kChannels)
        return;
    // The field, the FPGA and a later save must agree on one level.
    const int kept = qBound(ui->daBox[ad]->minimum(), gain, ui->daBox[ad]->maximum());
    ui->daBox[ad]->setValue(kept);
    m_dev.mcu->DA_SetValue(uchar(ad), ushort(kept));
}

void DebugDialog::sendDa(int channel)
{
    // Sends what the box holds with no range check on channel; the slots below pass only 0 to 14.
    const int value = ui->daBox[channel]->value();
    qCInfo(lcUi) << "engineering screen: DA channel" << channel << "level" << value;
    m_dev.mcu->DA_SetValue(uchar(channel), ushort(value));
}

// Each slot below sends one fixed channel in daBox order: 0 to 8 the wavelengths, then 9 white, 10
// IR, 11 cuvette temperature, 12 and 13 the 12 V channels, 14 AGND.
void DebugDialog::DA_340_SetValue()
{
    sendDa(0);
}

void DebugDialog::DA_405_SetValue()
{
    sendDa(1);
}

void DebugDialog::DA_450_SetValue()
{
    sendDa(2);
}

void DebugDialog::DA_505_SetValue()
{
    sendDa(3);
}

void DebugDialog::DA_546_SetValue()
{
    sendDa(4);
}

void DebugDialog::DA_600_SetValue()
{
    sendDa(5);
}

void DebugDialog::DA_630_SetValue()
{
    sendDa(6);
}

void DebugDialog::DA_700_SetValue()
{
    sendDa(7);
}

void DebugDialog::DA_800_SetValue()
{
    sendDa(8);
}

void DebugDialog::DA_WHT_SetValue()
{
    sendDa(9);
}

void DebugDialog::DA_IR_SetValue()
{
    sendDa(10);
}

void DebugDialog::DA_CUV_T_SetValue()
{
    sendDa(11);
}

void DebugDialog::DA_P12V_SetValue()
{
    sendDa(12);
}

void DebugDialog::DA_N12V_SetValue()
{
    sendDa(13);
}

void DebugDialog::DA_AGND_SetValue()
{
    sendDa(14);
}

void DebugDialog::XENONFlash_Force()
{
    // Hole, both mux channels and the flash count come from the screen; each is cast to uchar, so
    // values above 255 wrap.
    m_dev.flash->XENONFlash_Core(
            uchar(ui->spinBox_15->value()), uchar(ui->comboBox_1->currentIndex()),
            uchar(ui->comboBox_2->currentIndex()), uchar(ui->spinBox_16->value()));
    m_dev.flash->XENONFlash_Force();
}

// Polls the sample counter until the samples of `flashes` flashes are in.
bool DebugDialog::waitForSamples(int flashes, int polls, int pauseMs)
{
    // With flashes 1 the counter must reach kSamplesPerSlot and the read must report ok; 100 polls
    // of 10 ms wait at most about 990 ms, since no pause follows the last poll, and polls of 0 or
    // less fail at once.
    const int wanted = flashes * CollectCtl::kSamplesPerSlot;
    for (int poll = 0; poll < polls; ++poll) {
        bool ok = false;
        if (m_dev.collect->ReadRAM_CurrCount(wanted, &ok) >= wanted && ok)
            return true;
        if (poll < polls - 1)
            Clock::sleepMs(pauseMs);
    }
    qDebug("count error");
    return false;
}

// One flash on the chosen hole and channels; the gain labels show the current DA box values, not
// levels read back.
void DebugDialog::ForceCollect()
{
    const int ch1 = ui->comboBox_1->currentIndex();
    const int ch2 = ui->comboBox_2->currentIndex();
    m_dev.flash->XENONFlash_Core(uchar(ui->spinBox_15->value()), uchar(ch1), uchar(ch2), 1);
    m_dev.mcu->ForceCollect();
    ui->label_8->setText(ui->comboBox_1->currentText());
    ui->label_3->setText(ui->comboBox_2->currentText());
    ui->label_2->setText(QString::number(getGain(ch1)));
    ui->label_4->setText(QString::number(getGain(ch2)));
    // On timeout the lists keep the previous readings and nothing tells the user.
    if (!waitForSamples(1, 100, 10))
        return;
    const int max1 = m_dev.collect->ReadAD1Max_FPGA(0);
    const int max2 = m_dev.collect->ReadAD2Max_FPGA(0);
    ui->listWidget->clear();
    ui->listWidget_2->clear();
    ui->listWidget->addItem(QString::number(max1));
    ui->listWidget_2->addItem(QString::number(max2));
}

void DebugDialog::setdark()
{
    // Disables the button and repaints at once, since the loop below blocks for about nine
    // seconds.
    ui->setcurrent->setEnabled(false);
    QCoreApplication::processEvents();
    int measured[2][kWavelengths] = {};
    for (int w = 0; w < kWavelengths; ++w) {
        // wl2DA gives text; toInt turns anything that is not a number into 0.
        m_dev.mcu->DA_SetValue(uchar(w), ushort(wl2DA(w).toInt()));
        m_dev.flash->XENONFlash_Core(kRefHole, uchar(w), uchar(w), 10);
        m_dev.flash->XENONFlash_Force();
        // Waits a fixed second for the ten flashes instead of polling the sample counter.
        Clock::sleepMs(1000);
        int sum[2] = {0, 0};
        for (int k = 0; k < 10; ++k) {
            sum[0] += m_dev.collect->ReadAD1Max_FPGA(uchar(k));
            sum[1] += m_dev.collect->ReadAD2Max_FPGA(uchar(k));
        }
        // Integer mean of the ten slot maxima: a sum of 1234 gives 123.
        measured[0][w] = sum[0] / 10;
        measured[1][w] = sum[1] / 10;
    }
    for (int c = 0; c < 2; ++c) {
        for (int w = 0; w < kWavelengths; ++w) {
            ui->darkCollect[c][w]->setValue(measured[c][w]);
            // The difference has no sign: default 40 and measured 52 both give 12.
            ui->darkDiff[c][w]->setValue(std::abs(ui->darkDefault[c][w]->value() - measured[c][w]));
        }
    }
    qCInfo(lcUi) << "engineering screen: dark current measured";
    ui->setcurrent->setEnabled(true);
}

void DebugDialog::Load_DarkCurrent()
{
    McuCfg cfg;
    m_dev.mcu->Load_Parameter(cfg);
    // A list the store could not read shows empty fields, not a read past its end.
    for (int w = 0; w < kWavelengths; ++w) {
        for (int c = 0; c < 2; ++c) {
            const QList<quint8> &list = c == 0 ? cfg.wl1id : cfg.wl2id;
            QSpinBox *box = ui->darkDefault[c][w];
            box->setValue(list.value(w, 0));
            // In Qt the special text replaces the shown value only when the box sits at its
            // minimum, so clearing it keeps a stored value at the minimum visible as a number.
            box->setSpecialValueText(w < list.size() ? QString() : QStringLiteral(" "));
        }
    }
}

void DebugDialog::displayWave()
{
    // The combo index picks the flash; a flash with no stored samples gives empty curves, since
    // value returns an empty list.
    const int flash = ui->comboBox->currentIndex();
    WaveMap ch1;
    ch1.lineColor = ch1.pointColor = Qt::red;
    WaveMap ch2;
    ch2.lineColor = ch2.pointColor = Qt::blue;
    // Each sample is scaled by 1/64 before plotting, so 6400 is drawn at 100; channel 1 is red and
    // channel 2 blue.
    for (unsigned short s : m_wave1.value(flash))
        ch1.data << s / 64.0;
    for (unsigned short s : m_wave2.value(flash))
        ch2.data << s / 64.0;
    QVector<WaveMap> curves {ch1, ch2};
    m_wave->paint(curves);
}

int DebugDialog::OptmodelAdj()
{
    // Passes straight through to MiQC and returns its result unchanged.
    return MiQC::OptmodelAdj();
}

void DebugDialog::showMessage(const QString &text)
{
    // The message is shown through ask, so it follows whatever ask does with the box and its
    // answer.
    myMessageBox box(text, 1, QString(), this);
    ask(box);
}
