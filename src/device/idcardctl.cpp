#include "idcardctl.h"

#include "platform/clock.h"
#include "platform/platformroot.h"
#include "readerserialport.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

namespace {
constexpr int kPollMs = 50;
constexpr int kAfterCommandMs = 50;
constexpr int kOpenAnswerMs = 1000;
constexpr qint32 kBaudRate = 115200;

constexpr int kHeaderSize = 7; // preamble and length
constexpr int kMinLength = 4; // three status bytes and the checksum
// Longer than any answer of the module (text, photo and more): a length beyond
// it is noise, and it bounds what an incomplete frame may hold back.
constexpr int kMaxLength = 4096;
constexpr int kRecordOffset = 14;
// Each reply acted on writes a command and pauses 50 ms: a burst of replies
// in one poll is acted on up to the length of the whole sequence and the rest
// dropped, so a poll ends in bounded time.
constexpr int kMaxRepliesPerPoll = 4;

enum CardCommand { Init = 0, FindCard = 1, ChooseCard = 2, ReadCard = 3 };

const unsigned char kPreamble[] = {0xAA, 0xAA, 0xAA, 0x96, 0x69};

const QByteArray kInitAnswer = QByteArray::fromHex("aaaaaa9669000400009094");

bool preambleAt(const QVector<unsigned char> &bytes, int at)
{
    for (int i = 0; i < 5; ++i)
        if (bytes.at(at + i) != kPreamble[i])
            return false;
    return true;
}

QString ucs2(const QByteArray &record, int offset, int characters)
{
    const QByteArray bytes = record.mid(offset, characters * 2);
    QString text;
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(ushort(uchar(bytes.at(i)) | (uchar(bytes.at(i + 1)) << 8))));
    return text.trimmed();
}
} // namespace

IDCardCtl *IDCardCtl::Instance()
{
    static IDCardCtl *const instance = new IDCardCtl;
    return instance;
}

IDCardCtl::~IDCardCtl()
{
    CloseComm();
}

QString IDCardCtl::getcomm()
{
    QFile file(Platform::path(QStringLiteral("/proc/tty/driver/usbserial")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "Cannot　open　usbserial";
        return QStringLiteral(" ");
    }
    QTextStream in(&file);
    QStringList lines;
    const QString first = in.readLine();
    if (first.contains(QLatin1String("vendor"))) {
        lines << first;
    } else {
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.contains(QLatin1String("vendor")))
                lines << line;
        }
    }
    QString port = QStringLiteral(" ");
    for (const QString &line : qAsConst(lines)) {
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() < 4 || parts.at(2) != QLatin1String("vendor:067b"))
            continue;
        if (parts.at(3) != QLatin1String("product:2303")
            && parts.at(3) != QLatin1String("product:23a3"))
            continue;
        const QStringList number = parts.at(0).split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (!number.isEmpty())
            port = QStringLiteral("ttyUSB") + number.first();
    }
    return port;
}

bool IDCardCtl::StartComm()
{
    if (isOpen())
        return true;
    auto *port = new ReaderSerialPort(QStringLiteral("/dev/") + getcomm());
    if (!port->open(kBaudRate, true)) {
        delete port;
        qDebug() << "can't open ttyUSB";
        return false;
    }
    m_port = port;
    port->readAll(); // whatever the line held before the module was asked
    Send_Init();
    Clock::ElapsedTimer waited;
    waited.start();
    Clock::sleepMs(kOpenAnswerMs);
    QByteArray answer;
    // On a fast clock a module the machine held back gets the rest of the
    // answer wait's floor.
    Clock::waitForReply(
            waited, kOpenAnswerMs,
            [&] {
                answer += readMyCom();
                return answer.contains(kInitAnswer);
            },
            kPollMs);
    m_awaitingSince = -1;
    if (answer.size() < kInitAnswer.size() || !answer.contains(kInitAnswer)) {
        CloseComm();
        return false;
    }
    return true;
}

void IDCardCtl::Start()
{
    m_busy = false;
    m_loop.start();
    Send_Init();
}

void IDCardCtl::Stop()
{
    m_loop.stop();
}

void IDCardCtl::StopThread()
{
    m_loop.stop();
    if (QThread::currentThread() != this)
        wait();
}

bool IDCardCtl::CloseComm()
{
    StopThread();
    delete m_port.exchange(nullptr);
    // A frame begun on this line must not take its end from the next one
    // opened. The thread has ended, unless it closes the port itself.
    if (QThread::currentThread() != this)
        m_carry.clear();
    return true;
}

bool IDCardCtl::isOpen() const
{
    const ReaderSerialPort *port = m_port;
    return port && port->isOpen();
}

void IDCardCtl::Send_Init()
{
    send(Init, QByteArray::fromHex("11ff"));
}

void IDCardCtl::Find_card()
{
    send(FindCard, QByteArray::fromHex("2001"));
}

void IDCardCtl::Choose_card()
{
    send(ChooseCard, QByteArray::fromHex("2002"));
}

void IDCardCtl::Read_card()
{
    send(ReadCard, QByteArray::fromHex("3001"));
}

void IDCardCtl::send(int command, const QByteArray &body)
{
    m_lastCommand = command;
    m_awaitingSince = Clock::monotonicMs();
    WriteMyCom(body);
}

void IDCardCtl::WriteMyCom(QByteArray body)
{
    m_busy = true;
    const int length = body.size() + 1;
    QVector<unsigned char> summed {uchar(length >> 8), uchar(length)};
    for (char c : qAsConst(body))
        summed << uchar(c);
    QByteArray frame = QByteArray::fromHex("aaaaaa9669");
    frame.append(char(length >> 8)).append(char(length)).append(body).append(char(GetPCC(summed)));
    if (ReaderSerialPort *port = m_port)
        port->write(frame);
    Clock::sleepMs(kAfterCommandMs);
    m_busy = false;
}

unsigned char IDCardCtl::GetPCC(QVector<unsigned char> bytes)
{
    unsigned char sum = 0;
    for (unsigned char b : qAsConst(bytes))
        sum ^= b;
    return sum;
}

QByteArray IDCardCtl::readMyCom()
{
    ReaderSerialPort *port = m_port;
    return port ? port->readAll() : QByteArray();
}

void IDCardCtl::run()
{
    for (;;) {
        Clock::sleepMs(kPollMs);
        if (!m_loop.keepGoing())
            break;
        if (m_busy)
            continue;
        // The time is read before the line: an answer there now came within
        // the wait, however late this thread ran.
        const qint64 now = Clock::monotonicMs();
        QByteArray bytes = readMyCom();
        unpack(bytes);
        // A lost answer, or one dropped for its checksum, must not leave the
        // sequence waiting for ever: begin again with initialise.
        const qint64 since = m_awaitingSince;
        if (since >= 0 && now - since > Clock::replyTimeout(kReplyTimeoutMs)) {
            m_carry.clear();
            Send_Init();
        }
    }
}

void IDCardCtl::unpack(QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    m_work = m_carry;
    for (char c : qAsConst(bytes))
        m_work << uchar(c);
    m_carry.clear();

    const int size = m_work.size();
    int at = 0;
    int replies = 0;
    while (at < size) {
        if (replies == kMaxRepliesPerPoll) {
            qWarning() << "ID card: burst of replies," << size - at << "bytes dropped";
            m_carry.clear();
            break;
        }
        if (m_work.at(at) != 0xAA) {
            ++at;
            continue;
        }
        // Not enough bytes to judge yet: keep them for the next poll.
        if (size - at < kHeaderSize) {
            const int have = size - at;
            bool prefix = true;
            for (int i = 0; i < have && i < 5; ++i)
                prefix = prefix && m_work.at(at + i) == kPreamble[i];
            if (prefix) {
                m_carry = m_work.mid(at);
                break;
            }
            ++at;
            continue;
        }
        if (!preambleAt(m_work, at)) {
            ++at; // this byte may still start the preamble one place on
            continue;
        }
        const int length = (m_work.at(at + 5) << 8) | m_work.at(at + 6);
        if (length < kMinLength || length > kMaxLength) {
            ++at;
            continue;
        }
        const int end = at + kHeaderSize + length; // one past the checksum
        if (end > size) {
            m_carry = m_work.mid(at);
            break;
        }
        unsigned char sum = uchar(m_work.at(at + 5) ^ m_work.at(at + 6));
        for (int i = at + kHeaderSize; i < end - 1; ++i)
            sum ^= m_work.at(i);
        if (sum != m_work.at(end - 1)) {
            ++at; // dropped; what looked like its body may hold the next frame
            continue;
        }
        actOnFrame(m_work.mid(at, end - at));
        ++replies;
        at = end;
    }
}

void IDCardCtl::actOnFrame(const QVector<unsigned char> &frame)
{
    const unsigned char s0 = frame.at(7), s1 = frame.at(8), s2 = frame.at(9);
    const bool ok90 = s0 == 0x00 && s1 == 0x00 && s2 == 0x90;
    switch (m_lastCommand) {
    case Init:
        ok90 ? Find_card() : Send_Init();
        break;
    case FindCard:
        (s0 == 0x00 && s1 == 0x00 && s2 == 0x9F) ? Choose_card() : Find_card();
        break;
    case ChooseCard:
        ok90 ? Read_card() : Send_Init();
        break;
    case ReadCard:
        // The text block must lie whole before the checksum.
        if (!ok90 || frame.size() - 1 < kRecordOffset + kRecordSize) {
            Send_Init();
            break;
        }
        m_awaitingSince = -1;
        m_record = QByteArray(reinterpret_cast<const char *>(frame.constData()) + kRecordOffset,
                              kRecordSize);
        emit GetPatient(m_record);
        break;
    default:
        break;
    }
}

IDCardCtl::CardRecord IDCardCtl::parseRecord(const QByteArray &record)
{
    CardRecord card;
    if (record.size() < kRecordSize)
        return card;
    card.name = ucs2(record, 0, 15);
    const QString sex = ucs2(record, 30, 1);
    card.sex = sex == QLatin1String("1") ? 1 : (sex == QLatin1String("2") ? 2 : 0);
    card.birthText = ucs2(record, 36, 8);
    card.birthDate = QDate::fromString(card.birthText, QStringLiteral("yyyyMMdd"));
    card.idNumber = ucs2(record, 122, 18);
    return card;
}

int IDCardCtl::ageYears(const QDate &birthDate, const QDate &today)
{
    if (!birthDate.isValid() || !today.isValid())
        return -1;
    int age = today.year() - birthDate.year();
    if (today.month() < birthDate.month()
        || (today.month() == birthDate.month() && today.day() < birthDate.day()))
        --age;
    if (age < 0 || age > kMaxAgeYears) {
        qWarning().noquote() << "ID card: birth date" << birthDate.toString(Qt::ISODate)
                             << "gives no age a patient can have; the age is left empty";
        return -1;
    }
    return age;
}
