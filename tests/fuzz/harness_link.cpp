#include "fuzztarget.h"

#include "CmdComm/comdata.h"
#include "CmdComm/updatehardware.h"

// The 747 board's frame stream and the firmware image for its boot loader.
// The input is the line's reads, each a length byte and that many bytes (the
// last one takes what is left), so every byte value reaches the decoder. A
// frame handed on is whole: the start byte, a code and its sum. A firmware
// download runs along, polled after each read as its thread polls it, so the
// board's answers also drive the download's steps.
VK7_FUZZ_TARGET(link747)
{
    // No such serial device under the fuzz root: the link stays closed and
    // only parses, from a fresh state for every input.
    Comdata link(QStringLiteral("/dev/fuzz747"));
    // A program row and an EEPROM row, so that the rows, the skipping of
    // unused ones and the closing frame are all sent.
    UpdateHardWare download(&link);
    download.setFileName(FuzzTarget::writeFile(QStringLiteral("link747.hex"),
                                               ":020000040000FA\n:0400000001020304F2\n"
                                               ":0200000400FFFB\n:02E000001122EB\n:00000001FF\n"));
    download.Update747();
    QObject::connect(&link, &Comdata::receiveFrame, [](const QByteArray &frame) {
        if (frame.size() != 5 || uchar(frame.at(0)) != 0xFC)
            FuzzTarget::fail("a frame that is not whole was handed on");
        uchar sum = 0;
        for (int i = 0; i < 4; ++i)
            sum = uchar(sum + uchar(frame.at(i)));
        if (sum != uchar(frame.at(4)))
            FuzzTarget::fail("a frame with a wrong sum was handed on");
    });
    for (int at = 0; at < data.size();) {
        const int length = uchar(data.at(at));
        QByteArray read = data.mid(at + 1, length);
        at += 1 + length;
        link.unpack(read);
        download.getfinsh();
    }
}

VK7_FUZZ_TARGET(hexfile)
{
    static UpdateHardWare *update = new UpdateHardWare(nullptr);
    update->setFileName(FuzzTarget::writeFile(QStringLiteral("fuzz.hex"), data));
    update->readfile();
}
