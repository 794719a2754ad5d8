/*
 * Drives a receipt printer on a serial line opened when Instance first builds the object. Text is
 * encoded by interface language: Russian, German, Spanish and Portuguese map to a single-byte code
 * page, and every other language goes through GB2312. Writes and reads all take one mutex, so
 * printing and status queries from different threads do not interleave on the line.
 */
#include "printerctl.h"

#include "data/globalvariable.h"
#include "platform/clock.h"

#include <QDebug>
#include <QTextCodec>

namespace {

const char kGb2312[] = "GB2312";
const int kBaudRate = 9600;
const int kStatusWaitMs = 100;
const int kReadMax = 1024;

// The printer's code table (ESC t n) and the text codec of one language;
// 0 and null for languages that print through GB2312.
struct CodePage
{
    char table;
    const char *codec;
};

// Types 1 to 3 each have a table and a codec; any other type returns the null codec, which callers
// replace with GB2312.
CodePage codePageForType(int type)
{
    switch (type) {
    case 1:
        return {6, "CP1251"};
    case 2:
        return {16, "CP1252"};
    case 3:
        return {32, "CP1254"};
    default:
        return {0, nullptr};
    }
}

int typeForLanguage(int language)
{
    switch (language) {
    case GlobalVariable::Russian:
        return 1;
    case GlobalVariable::German:
    case GlobalVariable::Spanish:
        return 2;
    case GlobalVariable::Portuguese:
        return 3;
    default:
        return 0;
    }
}

QByteArray encode(const QString &text, const char *codecName)
{
    QTextCodec *codec = QTextCodec::codecForName(codecName);
    // A codec name Qt does not know falls back to Latin-1.
    return codec ? codec->fromUnicode(text) : text.toLatin1();
}

QByteArray command(char a, char b)
{
    return QByteArray(1, a) + b;
}

QByteArray command(char a, char b, char n)
{
    return command(a, b) + n;
}

} // namespace

PrinterCtl *PrinterCtl::Instance()
{
    static PrinterCtl *const instance = new PrinterCtl;
    return instance;
}

PrinterCtl::PrinterCtl()
    : m_line(QStringLiteral("/dev/ttymxc4"))
    , m_recv(new QByteArray)
{
    startCom();
}

PrinterCtl::~PrinterCtl()
{
    delete m_recv;
}

bool PrinterCtl::startCom()
{
    // A second open reports failure rather than reopening.
    if (m_line.isOpen()) {
        qWarning() << "is aready opened!";
        return false;
    }
    m_recv->clear();
    if (!m_line.open(kBaudRate)) {
        qWarning() << "serial port  open erro!";
        return false;
    }
    // Stale input is dropped before the first setup commands go out.
    m_line.discardInput();
    SetArray(6);
    SetFont(1);
    return true;
}

void PrinterCtl::writeMyCom(const QByteArray &bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A receipt printer has no way to report a short write: what does not fit now is lost.
    m_line.write(bytes.constData(), bytes.size(), 0);
}

void PrinterCtl::Reset()
{
    writeMyCom(command(0x1B, 0x40));
}

void PrinterCtl::SetArray(char n)
{
    writeMyCom(command(0x1B, 0x31, n));
}

void PrinterCtl::SetFont(char n)
{
    writeMyCom(command(0x1B, 0x55, n));
}

void PrinterCtl::Setdirection(char n)
{
    writeMyCom(command(0x1B, 0x7B, n));
}

void PrinterCtl::Setprintmode(char n)
{
    writeMyCom(command(0x1B, 0x21, n));
}

void PrinterCtl::Setcodepage(int type)
{
    const CodePage page = codePageForType(type);
    // A type without a code page sends nothing, leaving the printer's table as it was.
    if (page.codec)
        writeMyCom(command(0x1B, 0x74, page.table));
}

void PrinterCtl::Setcodepage()
{
    Setcodepage(typeForLanguage(GlobalVariable::slanguage));
}

void PrinterCtl::Setcanclemode()
{
    writeMyCom(command(0x1C, 0x2E));
}

void PrinterCtl::SetMode()
{
    writeMyCom(command(0x1C, 0x26));
}

void PrinterCtl::Setfonttest(char n)
{
    writeMyCom(command(0x1B, 0x4D, n));
}

void PrinterCtl::Setstate()
{
    writeMyCom(command(0x1B, 0x76));
}

void PrinterCtl::PFeed(char n)
{
    writeMyCom(command(0x1B, 0x4A, n));
}

void PrinterCtl::printEncoded(const QString &text, const char *codec)
{
    writeMyCom(encode(text, codec) + '\n');
}

bool PrinterCtl::LPrint(QString text)
{
    // Always GB2312, whatever the language; the true result does not reflect the write.
    printEncoded(text, kGb2312);
    return true;
}

bool PrinterCtl::LPrint_other(QString text)
{
    return LPrint_other(text, typeForLanguage(GlobalVariable::slanguage));
}

bool PrinterCtl::LPrint_other(QString text, int type)
{
    // A language without a single-byte code page prints through GB2312
    // rather than as an empty line.
    const CodePage page = codePageForType(type);
    printEncoded(text, page.codec ? page.codec : kGb2312);
    return true;
}

bool PrinterCtl::PrintLine(const QString &text)
{
    writeMyCom(encodeLine(text, GlobalVariable::slanguage) + '\n');
    return true;
}

QByteArray PrinterCtl::encodeLine(const QString &text, int language)
{
    // Example: Russian maps to type 1, so the text is encoded as CP1251; a language with no
    // mapping is encoded as GB2312.
    const CodePage page = codePageForType(typeForLanguage(language));
    return encode(text, page.codec ? page.codec : kGb2312);
}

QByteArray PrinterCtl::Readstate()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // One read of at most 1024 bytes: m_recv holds only this read's bytes, and a copy is returned,
    // empty when nothing was waiting.
    m_recv->clear();
    char buffer[kReadMax];
    const qint64 n = m_line.read(buffer, sizeof(buffer));
    if (n > 0)
        m_recv->append(buffer, int(n));
    return *m_recv;
}

PrinterCtl::PaperState PrinterCtl::paperState()
{
    Readstate(); // drop anything stale
    Setstate();
    // Returns as soon as the printer answers.
    m_line.waitForReadable(int(Clock::replyTimeout(kStatusWaitMs)));
    const QByteArray reply = Readstate();
    if (reply.isEmpty())
        return PrinterAbsent;
    // No bytes within the wait means no printer; a first byte of 1 means paper out, and any other
    // value means paper present.
    return reply.at(0) == 1 ? PaperOut : PaperPresent;
}
