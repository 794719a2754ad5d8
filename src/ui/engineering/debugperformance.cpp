// The photometer performance tests of the engineering screen: stray light,
// linearity, accuracy, stability, repeatability and the wavelength-pair
// series, each on a cuvette at position 5 or on a panel in the chamber.

#include "debugdialog.h"

#include "debugdialog_p.h"
#include "performancerules.h"

#include "data/stddev.h"
#include "device/collectctl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "device/xenonflashctl.h"
#include "logger.h"
#include "platform/clock.h"

#include <QCoreApplication>
#include <QtMath>

#include <cmath>
#include <limits>

// A shot at or below its dark level has no absorbance.
QString PerformanceRules::absorbanceText(double a)
{
    // Four decimals for any finite value, so 0.5 shows as "0.5000"; NaN and infinity show "ERR".
    return std::isfinite(a) ? QString::number(a, 'f', 4) : QStringLiteral("ERR");
}

// Judged as shown, so that a result shown as 2.3000 never passes.
bool PerformanceRules::strayLightFails(double result)
{
    // 2.30004 rounds to 23000 and fails, while 2.30006 rounds to 23001 and passes. A negative
    // result always fails, even though slightResult shows its absolute value.
    return std::llround(result * 10000) <= 23000;
}

// A fraction shown as a percentage with four decimals: 0.0123 gives "1.2300%".
QString PerformanceRules::deviationText(double d)
{
    return QString::number(d * 100, 'f', 4) + QLatin1Char('%');
}

bool PerformanceRules::deviationWithin(const QString &shown)
{
    // The "%" is chopped off and the shown number judged: "4.9999%" passes, "5.0000%" and
    // "-5.0000%" fail.
    return std::fabs(shown.chopped(1).toDouble()) < 5;
}

// The standard minus twice the water-corrected ΔA, taken as a magnitude. With a standard of 1.0,
// ΔA 0.52 and water 0.02, the result is |1.0 − 1.0| = 0.
double PerformanceRules::accuracyResult(double standard, double deltaA, double water)
{
    return std::fabs(standard - 2 * (deltaA - water));
}

namespace {

// Position passed to XENONFlash_Core for every cuvette measurement and for the pair series.
constexpr unsigned char kCuvettePosition = 5;
// Wait after forcing a flash before the AD maxima are read.
constexpr int kShotSettleMs = 1000;
// Pause between shots in the stability test and in the pair series.
constexpr int kPauseMs = 500;

QString fixed4(double a)
{
    return PerformanceRules::absorbanceText(a);
}

// The flags are replaced by ItemIsSelectable alone, so the row is neither enabled nor editable.
QListWidgetItem *rowItem(const QString &text, const QColor &background)
{
    auto *item = new QListWidgetItem(text);
    item->setBackground(QBrush(background, Qt::SolidPattern));
    item->setFlags(Qt::ItemIsSelectable);
    return item;
}

// The starting values are replaced by the first add. With no add they remain, so showMaxMin and
// pairSeries check for an empty series first.
struct Extremes
{
    double max = -999999.0;
    double min = 999999.0;
    void add(double v)
    {
        max = qMax(max, v);
        min = qMin(min, v);
    }
};

} // namespace

// Cuvette measurement --------------------------------------------------------

void DebugDialog::cuvettePrepare(int test)
{
    // Sets the DA values for the test's two chosen wavelengths and arms the flash at position 5
    // with the spinBox_16 count. The stop button stays off, since the cuvette paths run to their
    // end without checking for a stop.
    setChecking(false);
    ui->pushButton_stop->setEnabled(false);
    QCoreApplication::processEvents();
    const int w1 = ui->lambda1[test]->currentIndex();
    const int w2 = ui->lambda2[test]->currentIndex();
    m_dev.mcu->DA_SetValue(uchar(w1), ushort(wl2DA(w1).toInt()));
    m_dev.mcu->DA_SetValue(uchar(w2), ushort(wl2DA(w2).toInt()));
    m_dev.flash->XENONFlash_Core(kCuvettePosition, uchar(w1), uchar(w2),
                                 uchar(ui->spinBox_16->value()));
}

// Forces one flash, waits, then averages the first n AD maxima of each channel and turns them into
// an absorbance. The wavelengths come from the same combos cuvettePrepare used.
double DebugDialog::cuvetteShot(int test)
{
    const int n = ui->spinBox_16->value();
    m_dev.flash->XENONFlash_Force();
    Clock::sleepMs(kShotSettleMs);
    double sum1 = 0;
    double sum2 = 0;
    for (int i = 0; i < n; ++i) {
        sum1 += m_dev.collect->ReadAD1Max_FPGA(uchar(i));
        sum2 += m_dev.collect->ReadAD2Max_FPGA(uchar(i));
    }
    return cuvetteAbsorbance(sum1 / n, sum2 / n, ui->lambda1[test]->currentIndex(),
                             ui->lambda2[test]->currentIndex());
}

// NaN when a reading is at or below its dark level, or a dark level is missing.
double DebugDialog::cuvetteAbsorbance(double ad1, double ad2, int wl1, int wl2) const
{
    // The absorbance is -log10((ad1 - d1) / ((ad2 - d2) * k)), with k the ratio of the two DA
    // settings. With net readings of 100 and 1000 and k = 1, A = 1. With 1000 and 2000 and k =
    // 0.5, A = 0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A wavelength with no dark level in the configuration gives NaN, which shows as "ERR".
    if (wl1 >= m_cfg.wl1id.size() || wl2 >= m_cfg.wl2id.size())
        return nan;
    const double d1 = m_cfg.wl1id.at(wl1);
    const double d2 = m_cfg.wl2id.at(wl2);
    if (ad1 <= d1 || ad2 <= d2)
        return nan;
    const double k = wl2DA(wl1).toDouble() / wl2DA(wl2).toDouble();
    return -std::log10((ad1 - d1) / ((ad2 - d2) * k));
}

// Chamber measurement --------------------------------------------------------

bool DebugDialog::startChamber(int test, int count, int interval, AbsbChk::E_CHKTYPE type,
                               void (DebugDialog::*data)(), void (DebugDialog::*end)())
{
    // Refused unless the chamber state is 0. Otherwise it fills m_inf[test] from the test's
    // controls, waits for the previous AbsbChk, builds a new one, wires its signals and starts it.
    // It returns false only on that refusal.
    if (m_dev.mcu->GetChamberState() != 0) {
        showMessage(tr("确定仓门已进仓或者请选择比色皿"));
        return false;
    }
    ADCInf &inf = m_inf[test];
    inf.testhole = quint8(ui->testhole[test]->currentText().toInt());
    inf.conthole = quint8(ui->conthole[test]->currentText().toInt());
    inf.wl1 = quint8(ui->lambda1[test]->currentIndex());
    inf.wl2 = quint8(ui->lambda2[test]->currentIndex());
    inf.da1 = quint8(getGain(inf.wl1));
    inf.da2 = quint8(getGain(inf.wl2));
    // Each reading in the chamber path uses ten flashes, whatever spinBox_16 says.
    inf.xcount = 10;
    inf.xdelay = quint16(ui->spinBox_14->value());
    qCInfo(lcUi) << "engineering screen: chamber check" << type << "holes" << inf.testhole
                 << inf.conthole << "wavelengths" << inf.wl1 << inf.wl2 << "repetitions" << count;
    setChecking(false);
    // The one before has said its end; its thread may still be closing.
    if (m_chk)
        m_chk->wait();
    // Both counts are clamped to one byte: 300 repetitions become 255, and a negative count
    // becomes 0.
    m_chk = std::make_shared<AbsbChk>(inf, uchar(qBound(0, count, 255)),
                                      uchar(qBound(0, interval, 255)), type, m_dev.motor);
    connect(m_chk.get(), &AbsbChk::chkdata, this, data);
    connect(m_chk.get(), &AbsbChk::chkend, this, end);
    // An error ends through the same handler as a normal end, so the screen returns to ready
    // either way.
    connect(m_chk.get(), &AbsbChk::chkerr, this, end);
    // Minutes to hours: in a thread of its own, the screen busy but answering,
    // "中止检测" ending it.
    m_chk->start();
    return true;
}

// Moves the point combo on to the next point, if there is one. Its index a shows the text a+1, so
// at "3" of 5 the combo moves to "4", and at the last point it stays. It then re-enables the
// screen and halts the heater and motor.
void DebugDialog::setend()
{
    const int a = ui->linear_currentCnt->currentText().toInt();
    const int b = ui->linearCnt->currentText().toInt();
    if (a < b)
        ui->linear_currentCnt->setCurrentIndex(a);
    setChecking(true);
    displayWave();
    m_dev.temp->Halt();
    m_dev.motor->BLDC_Halt();
}

// Stray light ----------------------------------------------------------------

// Two measurements make one result: the first minus the second.
void DebugDialog::slightResult(double deltaA)
{
    // The first call stores its value, and the second computes first minus second and resets the
    // count so a new pair begins. For example, 2.40 then 0.05 gives 2.35, which rounds to 23500
    // and shows blue.
    if (m_slightCount == 0) {
        m_slightFirst = deltaA;
        m_slightCount = 1;
        return;
    }
    m_slightSecond = deltaA;
    m_slightResult = m_slightFirst - m_slightSecond;
    m_slightCount = 0;
    ui->label_slightResult->setText(
            QStringLiteral("%1%2").arg(tr("结果:"), fixed4(std::fabs(m_slightResult))));
    ui->label_slightResult->setStyleSheet(PerformanceRules::strayLightFails(m_slightResult)
                                                  ? QStringLiteral("background-color: red;")
                                                  : QStringLiteral("background-color: blue;"));
}

void DebugDialog::StrayLightTest()
{
    qCInfo(lcUi) << "engineering screen: stray light test";
    QFont font(QStringLiteral("方正兰亭,Roboto"), 14);
    font.setBold(true);
    ui->label_slightResult->setFont(font);
    ui->label_slightResult->setText(tr("结果:"));
    ui->label_slightResult->setStyleSheet(QString());
    // Any other analysis type keeps the reagent name from before.
    if (ui->comboBox_analyzeType->currentIndex() == 0)
        m_reagent = tr("亚硝酸盐");
    else if (ui->comboBox_analyzeType->currentIndex() == 1)
        m_reagent = tr("纯化水");
    if (!m_cuvette[Ui::Debug::Slight]) {
        startChamber(Ui::Debug::Slight, 1, 0, AbsbChk::CHK_SLIGHT, &DebugDialog::setslightdata,
                     &DebugDialog::setend);
        return;
    }
    cuvettePrepare(Ui::Debug::Slight);
    const double a = cuvetteShot(Ui::Debug::Slight);
    // A NaN shot shows "ERR" but takes no place in the pair.
    if (std::isfinite(a))
        slightResult(a);
    ui->DeltaA_slight->setText(QStringLiteral("%1ΔA:%2").arg(m_reagent, fixed4(a)));
    setChecking(true);
}

// Runs for each chkdata signal, and each result moves the stray-light pair one step.
void DebugDialog::setslightdata()
{
    if (!m_chk)
        return;
    AbsbChk::ChkResult r;
    m_chk->GetResult(r);
    slightResult(r.deltaA());
    ui->label_I0wl1->setText(QStringLiteral("I01:%1").arg(r.absb.I01));
    ui->label_I0wl2->setText(QStringLiteral("I02:%1").arg(r.absb.I02));
    ui->label_I1wl1->setText(QStringLiteral("I11:%1").arg(r.absb.I11));
    ui->label_I1wl2->setText(QStringLiteral("I12:%1").arg(r.absb.I12));
    ui->A1_slight->setText(QStringLiteral("A1:%1").arg(fixed4(r.A1)));
    ui->A2_slight->setText(QStringLiteral("A2:%1").arg(fixed4(r.A2)));
    ui->DeltaA_slight->setText(QStringLiteral("%1ΔA:%2").arg(m_reagent, fixed4(r.deltaA())));
}

// Linearity ------------------------------------------------------------------

void DebugDialog::linearCnt_Sure()
{
    // Builds n absorbance rows but only n-4 deviation rows, for points 5 onward, because the first
    // four define the line. With n = 7 there are 7 rows and 3 deviation rows.
    ui->listWidget_linear_absb->clear();
    ui->listWidget_linear_relativeoffset->clear();
    ui->linear_currentCnt->clear();
    m_linearA.clear();
    m_linearDev.clear();
    const int n = ui->linearCnt->currentText().toInt();
    for (int i = 0; i < n; ++i) {
        ui->linear_currentCnt->addItem(QString::number(i + 1));
        ui->listWidget_linear_absb->insertItem(i, rowItem(QString(), Qt::black));
        if (i >= 4) {
            auto *item = new QListWidgetItem;
            item->setFlags(Qt::ItemIsSelectable);
            ui->listWidget_linear_relativeoffset->insertItem(i - 4, item);
        }
    }
}

// In the chamber path the chosen point is measured times_linear times and averaged in
// setlineardata; the cuvette path takes one shot.
void DebugDialog::LinearTest()
{
    if (ui->linear_currentCnt->currentIndex() < 0) {
        showMessage(tr("请选择当前检测次数"));
        return;
    }
    qCInfo(lcUi) << "engineering screen: linearity test, point"
                 << ui->linear_currentCnt->currentText();
    if (!m_cuvette[Ui::Debug::Linear]) {
        m_linearCount = 0;
        // setlineardata counts results up to this target before it averages them.
        m_linearTarget = ui->times_linear->text().toInt();
        startChamber(Ui::Debug::Linear, m_linearTarget, ui->delay_linear->text().toInt(),
                     AbsbChk::CHK_LINEAR, &DebugDialog::setlineardata, &DebugDialog::setend);
        return;
    }
    cuvettePrepare(Ui::Debug::Linear);
    const double a = cuvetteShot(Ui::Debug::Linear);
    const int p = ui->linear_currentCnt->currentIndex();
    linearPoint(p, a);
    linearDeviation(p);
    setChecking(true);
}

// Counts chkdata results. At the target it averages |ΔA| over every stored result and records that
// average as the current point, which the point combo chooses.
void DebugDialog::setlineardata()
{
    if (!m_chk)
        return;
    ++m_linearCount;
    AbsbChk::ChkResult r;
    m_chk->GetResult(r);
    ui->linear_I0wl1->setText(QStringLiteral("I01:%1").arg(r.absb.I01));
    ui->linear_I0wl2->setText(QStringLiteral("I02:%1").arg(r.absb.I02));
    ui->linear_I1wl1->setText(QStringLiteral("I11:%1").arg(r.absb.I11));
    ui->linear_I1wl2->setText(QStringLiteral("I12:%1").arg(r.absb.I12));
    const int p = ui->linear_currentCnt->currentIndex();
    if (m_linearCount != m_linearTarget)
        return;
    QVector<AbsbChk::ChkResult> all;
    m_chk->GetResult(all);
    double sum = 0;
    for (const auto &each : all)
        sum += std::fabs(each.deltaA());
    // With no results the point is recorded as 0.
    linearPoint(p, all.isEmpty() ? 0.0 : sum / all.size());
    linearDeviation(p);
}

// A point without an absorbance shows "ERR" and leaves the line.
void DebugDialog::linearPoint(int p, double value)
{
    // Replaces row p with the value. A finite value is stored in m_linearA. A NaN removes the
    // point and blanks any deviation it had.
    if (p < 0)
        return;
    auto *item = rowItem(fixed4(value), Qt::blue);
    item->setForeground(Qt::red);
    // takeItem hands the old row over to be deleted here, and the new row takes its place.
    delete ui->listWidget_linear_absb->takeItem(p);
    ui->listWidget_linear_absb->insertItem(p, item);
    if (std::isfinite(value)) {
        m_linearA.insert(p, value);
        return;
    }
    m_linearA.remove(p);
    if (m_linearDev.remove(p) && p >= 4)
        showDeviation(p, std::numeric_limits<double>::quiet_NaN());
}

// Least-squares line through x = 0..3 and the first four absorbances. For 0.1, 0.2, 0.3 and 0.4:
// mx = 1.5, my = 0.25, sxy = 2.0 and sxx = 14, so k = (0.375 − 0.5)/(2.25 − 3.5) = 0.1 and b =
// 0.1. If any of the four is missing, ok is false and (0, 0) is returned after a message.
QPair<double, double> DebugDialog::getKB(QMap<int, double> points, bool *ok)
{
    bool complete = true;
    for (int x = 0; x < 4; ++x)
        complete = complete && points.contains(x);
    if (ok)
        *ok = complete;
    if (!complete) {
        showMessage(tr("线性范围少于4个点"));
        return {0.0, 0.0};
    }
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    for (int x = 0; x < 4; ++x) {
        const double y = points.value(x);
        sx += x;
        sy += y;
        sxy += x * y;
        sxx += x * x;
    }
    const double mx = sx / 4;
    const double my = sy / 4;
    const double k = (mx * my - sxy / 4) / (mx * mx - sxx / 4);
    return {k, my - mx * k};
}

// A point from 5 on, once more than four points exist, gets its own deviation. A change to one of
// the first four moves the line, so every point with a deviation is recomputed. The deviation is
// (A − fit)/fit: with the line above, point 4 fits 0.5, and A = 0.51 gives "2.0000%".
void DebugDialog::linearDeviation(int p)
{
    QList<int> points;
    if (m_linearA.size() > 4 && p >= 4)
        points << p;
    else if (p >= 0 && p <= 3 && !m_linearDev.isEmpty())
        points = m_linearDev.keys();
    // Nothing is done unless the first point chosen has an absorbance.
    if (points.isEmpty() || !m_linearA.contains(points.first()))
        return;
    bool ok = false;
    const QPair<double, double> kb = getKB(m_linearA, &ok);
    if (!ok)
        return;
    for (int q : points) {
        const double fit = q * kb.first + kb.second;
        // No line value to compare with: no deviation rather than an infinite one.
        if (fit == 0.0 || !m_linearA.contains(q)) {
            m_linearDev.remove(q);
            showDeviation(q, std::numeric_limits<double>::quiet_NaN());
            continue;
        }
        const double d = (m_linearA.value(q) - fit) / fit;
        m_linearDev.insert(q, d);
        showDeviation(q, d);
    }
}

// Point q fills row q-4. A point outside the list is ignored, and NaN leaves the row empty and
// uncoloured.
void DebugDialog::showDeviation(int q, double d)
{
    QListWidget *list = ui->listWidget_linear_relativeoffset;
    if (q - 4 < 0 || q - 4 >= list->count())
        return;
    auto *item = new QListWidgetItem;
    item->setFlags(Qt::ItemIsSelectable);
    if (std::isfinite(d)) {
        const QString shown = PerformanceRules::deviationText(d);
        item->setText(shown);
        item->setBackground(QBrush(PerformanceRules::deviationWithin(shown) ? Qt::blue : Qt::red,
                                   Qt::SolidPattern));
    }
    delete list->takeItem(q - 4);
    list->insertItem(q - 4, item);
}

// Accuracy -------------------------------------------------------------------

void DebugDialog::AccrTest()
{
    qCInfo(lcUi) << "engineering screen: accuracy test";
    if (!m_cuvette[Ui::Debug::Accr]) {
        startChamber(Ui::Debug::Accr, 1, 0, AbsbChk::CHK_ACCR, &DebugDialog::setaccrdata,
                     &DebugDialog::setend);
        return;
    }
    cuvettePrepare(Ui::Debug::Accr);
    const double a = cuvetteShot(Ui::Debug::Accr);
    ui->DeltaA_accr->setText(QStringLiteral("ΔA:%1").arg(fixed4(a)));
    setChecking(true);
}

void DebugDialog::setaccrdata()
{
    if (!m_chk)
        return;
    AbsbChk::ChkResult r;
    m_chk->GetResult(r);
    ui->accr_I0wl1->setText(QStringLiteral("I01:%1").arg(r.absb.I01));
    ui->accr_I0wl2->setText(QStringLiteral("I02:%1").arg(r.absb.I02));
    ui->accr_I1wl1->setText(QStringLiteral("I11:%1").arg(r.absb.I11));
    ui->accr_I1wl2->setText(QStringLiteral("I12:%1").arg(r.absb.I12));
    ui->A1_accr->setText(QStringLiteral("A1:%1").arg(fixed4(r.A1)));
    ui->A2_accr->setText(QStringLiteral("A2:%1").arg(fixed4(r.A2)));
    ui->DeltaA_accr->setText(QStringLiteral("ΔA:%1").arg(fixed4(r.deltaA())));
}

void DebugDialog::calc_accrA()
{
    bool measured = false;
    // The ΔA is read back from the label after "ΔA:": "ΔA:0.5123" gives 0.5123, while "ΔA:ERR" or
    // an empty label fails and shows "A:ERR".
    const double d = ui->DeltaA_accr->text().mid(3).toDouble(&measured);
    if (!measured) {
        ui->A_accr->setText(QStringLiteral("A:ERR"));
        return;
    }
    const double s = ui->comboBox_accrstandard->currentText().toDouble();
    const double w = ui->water_value->text().toDouble(); // not a number: 0
    ui->A_accr->setText(
            QStringLiteral("A:%1").arg(fixed4(PerformanceRules::accuracyResult(s, d, w))));
}

// Stability and repeatability ------------------------------------------------

void DebugDialog::StabTest()
{
    // In the chamber path each result is listed as it arrives, and the extremes come from all
    // results at the end. In the cuvette path, times_stab shots are taken with a pause between
    // them, and NaN shots are listed but kept out of the extremes.
    qCInfo(lcUi) << "engineering screen: stability test";
    ui->listWidget_stab_a1->clear();
    ui->listWidget_stab_a2->clear();
    ui->listWidget_stab_a->clear();
    m_stab.clear();
    if (!m_cuvette[Ui::Debug::Stab]) {
        ui->stab_cnt->setText(QStringLiteral("0"));
        startChamber(Ui::Debug::Stab, ui->times_stab->text().toInt(),
                     ui->delay_stab->text().toInt(), AbsbChk::CHK_STAB, &DebugDialog::setstabdata,
                     &DebugDialog::setstabmaxmin);
        return;
    }
    cuvettePrepare(Ui::Debug::Stab);
    const int shots = ui->times_stab->text().toInt();
    for (int i = 0; i < shots; ++i) {
        const double a = cuvetteShot(Ui::Debug::Stab);
        if (std::isfinite(a))
            m_stab << a;
        ui->listWidget_stab_a->addItem(fixed4(a));
        Clock::sleepMs(kPauseMs);
    }
    showMaxMin();
    setChecking(true);
}

// With no values, the three labels keep what they showed before.
void DebugDialog::showMaxMin()
{
    if (m_stab.isEmpty())
        return;
    Extremes e;
    for (double a : qAsConst(m_stab))
        e.add(a);
    ui->MaxA_stab->setText(QStringLiteral("ΔAmax:%1").arg(fixed4(e.max)));
    ui->MinA_stab->setText(QStringLiteral("ΔAmin:%1").arg(fixed4(e.min)));
    ui->MaxMinA_stab->setText(QStringLiteral("ΔAMaxMin:%1").arg(fixed4(e.max - e.min)));
}

void DebugDialog::setstabdata()
{
    if (!m_chk)
        return;
    AbsbChk::ChkResult r;
    m_chk->GetResult(r);
    ui->listWidget_stab_a1->addItem(fixed4(r.A1));
    ui->stab_A1->setText(QStringLiteral("A1:%1").arg(fixed4(r.A1)));
    ui->listWidget_stab_a2->addItem(fixed4(r.A2));
    ui->stab_A2->setText(QStringLiteral("A2:%1").arg(fixed4(r.A2)));
    ui->listWidget_stab_a->addItem(fixed4(r.deltaA()));
    ui->stab_deltaA->setText(QStringLiteral("ΔA:%1").arg(fixed4(r.deltaA())));
    ui->stab_cnt->setText(QString::number(ui->listWidget_stab_a->count()));
}

// The extremes are recomputed from every result AbsbChk holds, not from the rows listed.
void DebugDialog::setstabmaxmin()
{
    if (!m_chk)
        return;
    setChecking(true);
    QVector<AbsbChk::ChkResult> all;
    m_chk->GetResult(all);
    if (all.isEmpty())
        return;
    m_stab.clear();
    for (const auto &r : qAsConst(all))
        m_stab << r.deltaA();
    showMaxMin();
    m_dev.temp->Halt();
    m_dev.motor->BLDC_Halt();
}

// CV of the series, shown with up to six significant digits.
void DebugDialog::showCv(const QVector<double> &series)
{
    QVector<double> values = series;
    const StdDevResult s = StdDev::GetStdDev(values);
    ui->CV_repeat->setEnabled(true);
    ui->CV_repeat->setText(QStringLiteral("CV:%1").arg(QString::number(s.cv, 'g', 6)));
}

// Like the stability test, except that cuvette shots follow each other without a pause and the
// result is a CV.
void DebugDialog::RepeatTest()
{
    qCInfo(lcUi) << "engineering screen: repeatability test";
    ui->listWidget_repeat_a1->clear();
    ui->listWidget_repeat_a2->clear();
    ui->listWidget_repeat_a->clear();
    m_repeat.clear();
    if (!m_cuvette[Ui::Debug::Repeat]) {
        ui->repeat_cnt->setText(QStringLiteral("0"));
        startChamber(Ui::Debug::Repeat, ui->times_repeat->text().toInt(),
                     ui->delay_repeat->text().toInt(), AbsbChk::CHK_REPEAT,
                     &DebugDialog::setrepeatdata, &DebugDialog::setrepeatcv);
        return;
    }
    cuvettePrepare(Ui::Debug::Repeat);
    const int shots = ui->times_repeat->text().toInt();
    for (int i = 0; i < shots; ++i) {
        const double a = cuvetteShot(Ui::Debug::Repeat);
        if (std::isfinite(a))
            m_repeat << a;
        ui->listWidget_repeat_a->addItem(fixed4(a));
    }
    showCv(m_repeat);
    setChecking(true);
}

void DebugDialog::setrepeatdata()
{
    if (!m_chk)
        return;
    AbsbChk::ChkResult r;
    m_chk->GetResult(r);
    ui->listWidget_repeat_a1->addItem(fixed4(r.A1));
    ui->repeat_A1->setText(QStringLiteral("A1:%1").arg(fixed4(r.A1)));
    ui->listWidget_repeat_a2->addItem(fixed4(r.A2));
    ui->repeat_A2->setText(QStringLiteral("A2:%1").arg(fixed4(r.A2)));
    ui->listWidget_repeat_a->addItem(fixed4(r.deltaA()));
    ui->repeat_deltaA->setText(QStringLiteral("ΔA:%1").arg(fixed4(r.deltaA())));
    ui->repeat_cnt->setText(QString::number(ui->listWidget_repeat_a->count()));
}

// The CV comes from the ΔA of every result AbsbChk holds.
void DebugDialog::setrepeatcv()
{
    if (!m_chk)
        return;
    QVector<AbsbChk::ChkResult> all;
    m_chk->GetResult(all);
    QVector<double> series;
    for (const auto &r : qAsConst(all))
        series << r.deltaA();
    showCv(series);
    setChecking(true);
    m_dev.temp->Halt();
    m_dev.motor->BLDC_Halt();
}

// The wavelength-pair series -------------------------------------------------

void DebugDialog::Stabwhole_Test()
{
    pairSeries(true);
}

void DebugDialog::Stabonly_Test()
{
    pairSeries(false);
}

// For each of eight wavelength pairs, sets the DA values and arms the flash, then runs three
// series. Each series's spread of ΔA goes to the summary; NaN values are left out, and a series
// with none shows "ERR". m_stopRequested, checked after each value shown, ends the run at once.
void DebugDialog::pairSeries(bool tenShots)
{
    struct Pair
    {
        const char *name;
        int wl1;
        int wl2;
    };
    // Each entry gives the pair's label and its two wavelength indices.
    static const Pair programme[]
            = {{"340/405", 0, 1}, {"405/505", 1, 3}, {"450/546", 2, 4}, {"546/700", 4, 7},
               {"505/600", 3, 5}, {"630/700", 6, 7}, {"600/700", 5, 7}, {"546/800", 4, 8}};
    QListWidget *summary = tenShots ? ui->listWidget_stab_ten : ui->listWidget_stab_only;
    QListWidget *all = ui->listWidget_stab_a_whole;
    qCInfo(lcUi) << "engineering screen: wavelength-pair series," << (tenShots ? "ten" : "single")
                 << "shots";
    m_stopRequested = false;
    summary->clear();
    all->clear();
    m_stab.clear();
    setChecking(false);
    m_seriesRunning = true;
    QCoreApplication::processEvents();

    // Both modes give 20 values per series: 20 shots with one averaged value each, or 2 shots with
    // ten single values each.
    const int shots = tenShots ? 20 : 2;
    for (int step = 0; step < 8; ++step) {
        const Pair &pair = programme[step];
        summary->addItem(QStringLiteral("%1ΔAMaxMin:").arg(QLatin1String(pair.name)));
        all->addItem((tenShots ? tr("十次") : tr("单次")) + QLatin1String(pair.name)
                     + QLatin1Char(':'));
        m_dev.mcu->DA_SetValue(uchar(pair.wl1), ushort(wl2DA(pair.wl1).toInt()));
        m_dev.mcu->DA_SetValue(uchar(pair.wl2), ushort(wl2DA(pair.wl2).toInt()));
        m_dev.flash->XENONFlash_Core(kCuvettePosition, uchar(pair.wl1), uchar(pair.wl2), 10);
        for (int series = 0; series < 3; ++series) {
            m_stab.clear();
            for (int shot = 0; shot < shots; ++shot) {
                m_dev.flash->XENONFlash_Force();
                Clock::sleepMs(kShotSettleMs);
                quint16 ad1[10];
                quint16 ad2[10];
                for (int i = 0; i < 10; ++i) {
                    ad1[i] = m_dev.collect->ReadAD1Max_FPGA(uchar(i));
                    ad2[i] = m_dev.collect->ReadAD2Max_FPGA(uchar(i));
                }
                QVector<double> values;
                if (tenShots) {
                    double s1 = 0, s2 = 0;
                    for (int i = 0; i < 10; ++i) {
                        s1 += ad1[i];
                        s2 += ad2[i];
                    }
                    values << cuvetteAbsorbance(s1 / 10, s2 / 10, pair.wl1, pair.wl2);
                } else {
                    for (int i = 0; i < 10; ++i)
                        values << cuvetteAbsorbance(ad1[i], ad2[i], pair.wl1, pair.wl2);
                }
                for (double a : qAsConst(values)) {
                    if (std::isfinite(a))
                        m_stab << a;
                    all->addItem(fixed4(a));
                    if (m_stopRequested) {
                        qCInfo(lcUi) << "engineering screen: wavelength-pair series stopped";
                        m_seriesRunning = false;
                        return;
                    }
                    // Events are handled after each value, which is how a stop request can arrive
                    // during the run.
                    QCoreApplication::processEvents();
                }
                Clock::sleepMs(kPauseMs);
            }
            if (m_stab.isEmpty()) {
                summary->addItem(QStringLiteral("ERR"));
            } else {
                Extremes e;
                for (double a : qAsConst(m_stab))
                    e.add(a);
                summary->addItem(fixed4(e.max - e.min));
            }
            QCoreApplication::processEvents();
        }
        // After the second pair, a message asks for the cuvette to be changed before the series
        // goes on.
        if (step == 1)
            showMessage(tr("请更换比色皿"));
    }
    m_seriesRunning = false;
    setChecking(true);
}

// Cuvette switches -----------------------------------------------------------

// With a cuvette the test reads one cell: no hole to choose, and the shots
// follow each other without an interval.
void DebugDialog::colorimetrySet(int test)
{
    const bool cuvette = ui->colorimetry[test]->isChecked();
    m_cuvette[test] = cuvette;
    ui->testhole[test]->setEnabled(!cuvette);
    ui->conthole[test]->setEnabled(!cuvette);
    // Entries for tests without an interval control are null and skipped.
    QSpinBox *interval[] = {nullptr, ui->delay_linear, nullptr, ui->delay_stab, ui->delay_repeat};
    if (interval[test])
        interval[test]->setEnabled(!cuvette);
    if (test == Ui::Debug::Linear)
        ui->times_linear->setEnabled(!cuvette);
}

// Each of these slots passes its test to colorimetrySet.
void DebugDialog::colorimetry_slight_set()
{
    colorimetrySet(Ui::Debug::Slight);
}

void DebugDialog::colorimetry_linear_set()
{
    colorimetrySet(Ui::Debug::Linear);
}

void DebugDialog::colorimetry_accr_set()
{
    colorimetrySet(Ui::Debug::Accr);
}

void DebugDialog::colorimetry_stab_set()
{
    colorimetrySet(Ui::Debug::Stab);
}

void DebugDialog::colorimetry_repeat_set()
{
    colorimetrySet(Ui::Debug::Repeat);
}
