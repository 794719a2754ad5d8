#include "fuzztarget.h"

#include "device/idcardctl.h"
#include "device/readergrammar.h"

// The code readers' grammar (the scan engine, the camera and the serial
// barcode reader) and the identity-card module's replies.
VK7_FUZZ_TARGET(readergrammar)
{
    using namespace ReaderGrammar;
    judgeSingle(data);
    if (data.isEmpty())
        return;
    // First byte: ID mode and rule; the rest, polls split at 0xFF bytes.
    const uchar mode = uchar(data.at(0));
    const bool idMode = mode & 1;
    const IdRule rule = IdRule((mode >> 1) % 3);
    QByteArray buffer;
    for (const QByteArray &poll : data.mid(1).split(char(0xFF)))
        judgeAccumulated(buffer, poll, idMode, rule);
}

VK7_FUZZ_TARGET(idcard)
{
    // Each input is a fresh conversation: the module's reply bytes, split into polls at 0xFF.
    IDCardCtl *reader = IDCardCtl::Instance();
    for (QByteArray poll : data.split(char(0xFF)))
        reader->unpack(poll);
    const IDCardCtl::CardRecord card = IDCardCtl::parseRecord(data);
    IDCardCtl::ageYears(card.birthDate, QDate(2026, 12, 12));
}
