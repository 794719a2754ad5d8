// The photometer controls of the engineering screen: DA levels, optical and
// factory parameters, forced flash and collection, dark current, wave display
// and positioning. They come with the photometer part of the screen; until
// then each says so in the log and leaves the hardware as it is.

#include "debugdialog.h"

void DebugDialog::Load_Parameter()
{
    notBuilt("optical parameter load");
}

void DebugDialog::Save_Parameter()
{
    notBuilt("optical parameter save");
}

void DebugDialog::Load_FacInf()
{
    notBuilt("factory data load");
}

void DebugDialog::Save_FacInf()
{
    notBuilt("factory data save");
}

void DebugDialog::CopyToFACDA()
{
    notBuilt("factory DA copy");
}

void DebugDialog::IR_12V_FacSet()
{
    notBuilt("+12 V, -12 V and IR reference measurement");
}

void DebugDialog::setDefaultWidget(int tab)
{
    Q_UNUSED(tab)
    notBuilt("tab defaults");
}

void DebugDialog::ChangeMuxChannel1(int index)
{
    Q_UNUSED(index)
    notBuilt("multiplexer channel 1");
}

void DebugDialog::ChangeMuxChannel2(int index)
{
    Q_UNUSED(index)
    notBuilt("multiplexer channel 2");
}

void DebugDialog::sendDa(int channel)
{
    Q_UNUSED(channel)
    notBuilt("DA level");
}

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

void DebugDialog::ForceCollect()
{
    notBuilt("forced collection");
}

void DebugDialog::displayWave()
{
    notBuilt("wave display");
}

void DebugDialog::Read_AD()
{
    notBuilt("AD read-out");
}

void DebugDialog::XENONFlash_Start()
{
    notBuilt("positioned exposure");
}

void DebugDialog::XENONFlash_Force()
{
    notBuilt("forced exposure");
}

void DebugDialog::Read_Correction()
{
    notBuilt("positioning read");
}

void DebugDialog::AutoDebug()
{
    notBuilt("automatic adjustment");
}

void DebugDialog::setdark()
{
    notBuilt("dark current test");
}

void DebugDialog::Load_DarkCurrent()
{
    notBuilt("dark current defaults load");
}
