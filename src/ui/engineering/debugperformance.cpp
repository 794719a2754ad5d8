// The photometer performance tests of the engineering screen. The tests
// themselves come with the performance part of the screen and say so in the
// log until then; the cuvette choice of each test works already.

#include "debugdialog.h"

#include "debugdialog_p.h"

void DebugDialog::StrayLightTest()
{
    notBuilt("stray light test");
}

void DebugDialog::LinearTest()
{
    notBuilt("linearity test");
}

void DebugDialog::linearCnt_Sure()
{
    notBuilt("linearity step count");
}

void DebugDialog::AccrTest()
{
    notBuilt("accuracy test");
}

void DebugDialog::calc_accrA()
{
    notBuilt("accuracy calculation");
}

void DebugDialog::StabTest()
{
    notBuilt("stability test");
}

void DebugDialog::Stabwhole_Test()
{
    notBuilt("stability test, ten runs");
}

void DebugDialog::Stabonly_Test()
{
    notBuilt("stability test, one run");
}

void DebugDialog::RepeatTest()
{
    notBuilt("repeatability test");
}

// With a cuvette the test reads one cell: no hole to choose.
void DebugDialog::colorimetrySet(int test)
{
    const bool cuvette = ui->colorimetry[test]->isChecked();
    m_cuvette[test] = cuvette;
    ui->testhole[test]->setEnabled(!cuvette);
    ui->conthole[test]->setEnabled(!cuvette);
}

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
