/*
 * Feeds up to 4096 input bytes to the console wire decoders and aborts when a result breaks an
 * oracle. A complete request must reach its code's minimum length and carry a known command code.
 * A scan must yield one group per whole five bytes after the code byte. A pass count needs nine
 * bytes. An envelope must give its record back through a Qt 4.8 stream.
 */
#include "fuzztarget.h"

#include "console/consolewire.h"

#include <QDataStream>

#include <cstdio>
#include <cstdlib>

namespace {

// Aborting turns a broken oracle into a crash the fuzzer records, with the reason on stderr.
void fail(const char *what)
{
    std::fprintf(stderr, "fuzz oracle: %s\n", what);
    std::abort();
}

} // namespace

// Engineering console requests as they come off the broker: every reading
// stays inside the payload, a stability scan takes only whole groups, and a
// reply record comes back out of its envelope unchanged.
VK7_FUZZ_TARGET(consolerequest)
{
    using namespace ConsoleWire;
    const QByteArray request = data.left(4096);
    const bool complete = isComplete(request);
    if (complete && request.size() < minimumLength(uchar(request.at(0))))
        fail("a short request passes as complete");
    if (!request.isEmpty() && !isCommand(uchar(request.at(0))) && complete)
        fail("an unknown code passes as a command");
    const QVector<ScanGroup> groups = scanGroups(request);
    // For example, 12 bytes give (12 - 1) / 5 = 2 groups, and the leftover byte is dropped.
    if (groups.size() != (request.isEmpty() ? 0 : (request.size() - 1) / 5))
        fail("a scan takes a group cut short");
    for (const ScanGroup &g : groups) {
        if (g.channelA > 15 || g.channelB > 15)
            fail("a channel outside four bits");
    }
    const FlashSeries series = flashSeries(request);
    if (request.size() < 9 && series.passes != 0)
        fail("a pass count read past the payload");
    (void)wordAt(request, request.size() - 1);
    (void)byteAt(request, request.size());

    QByteArray record = request;
    QByteArray word;
    appendWord(word, request.size() > 1 ? qint16(wordAt(request, 0)) : -1);
    if (word.size() != 2)
        fail("a word is not two bytes");
    if (record.isEmpty())
        record = QByteArray(1, '\0');
    const QByteArray bytes = envelope(record, QString::fromLatin1(data.left(64).toHex()));
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_8);
    QByteArray back;
    QString id;
    in >> back >> id;
    // The stream must read both fields back with nothing left over.
    if (back != record || in.status() != QDataStream::Ok || !in.atEnd())
        fail("a record does not come back out of its envelope");
}
