#include "fuzztarget.h"

#include "CmdComm/comdata.h"
#include "CmdComm/updatehardware.h"

// The 747 board's frame stream and the firmware image for its boot loader.
VK7_FUZZ_TARGET(link747)
{
    // No such serial device under the fuzz root: the link stays closed and only parses.
    static Comdata *link = new Comdata(QStringLiteral("/dev/fuzz747"));
    for (QByteArray poll : data.split(char(0x00)))
        link->unpack(poll);
}

VK7_FUZZ_TARGET(hexfile)
{
    static UpdateHardWare *update = new UpdateHardWare(nullptr);
    update->setFileName(FuzzTarget::writeFile(QStringLiteral("fuzz.hex"), data));
    update->readfile();
}
