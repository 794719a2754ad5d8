/*
 * Downloads an Intel HEX firmware image to the 747 board over the serial link, and reloads the
 * FPGA. readfile checks the whole file and spreads its bytes over 96 program rows, 8 EEPROM rows
 * and one config row; Update747 then sends the download request. After that the caller polls
 * getfinsh, which acts on the word the link last reported: handshakes, one frame per row holding
 * data, a closing frame, resends, or a failure after kSilentPolls polls without a known word.
 * m_phase, m_rowIndex, m_handCount and m_pollCount carry this state from one poll to the next.
 */
#include "updatehardware.h"

#include "boardcommands.h"
#include "comdata.h"
#include "fpgaloader.h"
#include "platform/clock.h"
#include "platform/gpioport.h"
#include "settings/devicesettingini.h"

#include <QDebug>
#include <QDir>
#include <QFile>

namespace {

constexpr int kProgramRows = 96;
constexpr int kEepromRows = 8;
constexpr quint32 kEepromBase = 0xFFE000;
constexpr quint32 kConfigBase = 0x1F00000;
constexpr quint32 kClosingWordAddress = 0x00F80000;
constexpr int kMaxLine = 4095;

void appendU32(QByteArray &list, quint32 v)
{
    list.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

// One record of an Intel HEX line, checked whole: colon, hex digits, length
// matching its byte count, and a checksum that brings the sum of all its bytes to 0.
struct HexRecord
{
    int count = 0;
    quint32 offset = 0;
    int type = 0;
    QByteArray data;

    bool parse(const QString &line)
    {
        // The shortest record is 11 characters: ':' plus two count, four offset, two type and two
        // checksum digits. An odd count of digits cannot be whole bytes.
        if (line.size() < 11 || line.size() > kMaxLine || !line.startsWith(QLatin1Char(':'))
            || (line.size() - 1) % 2 != 0)
            return false;
        const QByteArray bytes = QByteArray::fromHex(line.mid(1).toLatin1());
        if (bytes.size() * 2 != line.size() - 1)
            return false; // a character that is not a hex digit
        uchar sum = 0;
        for (char c : bytes)
            sum = uchar(sum + uchar(c));
        count = uchar(bytes.at(0));
        // For example, ':0300300002337A1E' has count 3, offset 0x0030, type 0 and data 02 33 7A,
        // eight bytes in all, which is 3 + 5; its bytes sum to 0x100, which is 0 modulo 256.
        if (sum != 0 || bytes.size() != count + 5)
            return false;
        offset = quint32(uchar(bytes.at(1)) << 8 | uchar(bytes.at(2)));
        type = uchar(bytes.at(3));
        data = bytes.mid(4, count);
        return true;
    }
};

} // namespace

mem_cMemRow::mem_cMemRow(eType type, quint32 base, int index)
    : m_type(type)
    , m_address(base + quint32(index) * kRowBytes)
    , m_data(kRowBytes, 0xFFFF)
{ }

bool mem_cMemRow::InsertData(quint32 address, const QString &text)
{
    if (!contains(address))
        return false;
    bool ok = false;
    // Only the first two hex digits count; text that does not parse stores 0xFF, which still marks
    // the slot as holding data.
    const int value = text.left(2).toInt(&ok, 16);
    m_data[int(address - m_address)] = quint16(ok ? value & 0xFF : 0xFF);
    m_empty = false;
    return true;
}

UpdateHardWare *UpdateHardWare::Instance()
{
    static UpdateHardWare *instance = new UpdateHardWare(Comdata::Instance());
    return instance;
}

UpdateHardWare::UpdateHardWare(Comdata *link, QObject *parent)
    : QObject(parent)
    , m_link(link)
    , m_rowData(mem_cMemRow::kRowBytes, 0xFFFF)
{
    Init_747();
}

void UpdateHardWare::Init_747()
{
    // The request and the handshake are a command followed by the guard or handshake value, high
    // byte first; m_frame is the start of every row frame, and rowFrame rebuilds it from here each
    // time.
    m_request = QByteArray(1, char(BoardCommand::kDownloadRequest));
    m_request.append(char(Comdata::kDownloadGuard >> 8))
            .append(char(Comdata::kDownloadGuard & 0xFF));
    m_handshake = QByteArray(1, char(BoardCommand::kDownloadHandshake));
    m_handshake.append(char(Comdata::kHandshakeValue >> 8))
            .append(char(Comdata::kHandshakeValue & 0xFF));
    m_frame = QByteArray(1, char(Comdata::kFrameStart));
    m_frame.append(char(BoardCommand::kDownloadRow));
}

void UpdateHardWare::Update747()
{
    // Every download starts its exchange from the request, whatever an
    // earlier one left behind.
    m_phase = 0;
    m_handCount = 0;
    m_rowIndex = 0;
    m_pollCount = 0;
    // The next getfinsh reads m_refused, reports failed once and clears it.
    m_refused = !readfile();
    if (m_refused) {
        qDebug() << "747 firmware image refused: nothing sent, the board keeps its firmware";
        return;
    }
    sendupdate();
}

bool UpdateHardWare::readfile()
{
    m_rows.clear();
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "cannot open Vantorial_747.hex";
        return false;
    }
    QVector<mem_cMemRow> rows;
    rows.reserve(kRows);
    for (int r = 0; r < kProgramRows; ++r)
        rows.append(mem_cMemRow(mem_cMemRow::Program, 0, r));
    for (int r = 0; r < kEepromRows; ++r)
        rows.append(mem_cMemRow(mem_cMemRow::EEPROM, kEepromBase, r));
    // The config row sits alone at kConfigBase; an extended address record with data 01 F0 reaches
    // it, as 0x01F0 << 16 is 0x1F00000.
    rows.append(mem_cMemRow(mem_cMemRow::Config, kConfigBase, 0));

    // The whole file is checked before any of it may reach the board: a
    // damaged record, a missing end record, a record after the end record or
    // an image without data refuses it. A byte no row can hold is skipped.
    quint32 extended = 0;
    bool endSeen = false;
    bool anyData = false;
    int lineNo = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        ++lineNo;
        if (line.isEmpty())
            continue;
        if (endSeen) {
            qDebug() << "Bad Hex file: record after the end record at line" << lineNo;
            return false;
        }
        HexRecord rec;
        if (!rec.parse(line)) {
            qDebug() << "Bad Hex file: damaged record at line" << lineNo;
            return false;
        }
        switch (rec.type) {
        case 0x00:
            for (int j = 0; j < rec.count; ++j) {
                // The address is computed in 64 bits so that offset, extended base and index
                // cannot wrap; an address above 32 bits fits no row and is skipped.
                const quint64 address = quint64(rec.offset) + extended + quint64(j);
                // Data digits start at character 9, after ':' and two count, four offset and two
                // type characters; byte j is at 9 + 2j.
                const QString text = line.mid(9 + 2 * j, 2);
                bool stored = false;
                for (mem_cMemRow &row : rows) {
                    if (address <= 0xFFFFFFFFu && row.InsertData(quint32(address), text)) {
                        stored = true;
                        break;
                    }
                }
                if (stored)
                    anyData = true;
                else
                    qDebug().noquote()
                            << QString::asprintf("Bad Hex file: 0x%llxAddress out of range\n",
                                                 static_cast<unsigned long long>(address));
            }
            break;
        case 0x01:
            endSeen = true;
            break;
        case 0x04:
            if (rec.count != 2) {
                qDebug() << "Bad Hex file: damaged record at line" << lineNo;
                return false;
            }
            extended = quint32(uchar(rec.data.at(0)) << 8 | uchar(rec.data.at(1))) << 16;
            break;
        default:
            qDebug() << "Unknown hex record type\n";
            break;
        }
    }
    if (!endSeen) {
        qDebug() << "Bad Hex file: no end-of-file record, the image is cut short";
        return false;
    }
    if (!anyData) {
        qDebug() << "Bad Hex file: no data for the board in the image";
        return false;
    }
    // m_rows changes only for an accepted file; a refused file leaves it empty, as cleared above.
    m_rows = rows;
    return true;
}

void UpdateHardWare::sendupdate()
{
    m_pollCount = 0;
    Clock::sleepMs(1);
    // writeMyCom takes a non-const reference, so a copy is sent and m_request stays as built.
    QByteArray request = m_request;
    m_link->writeMyCom(request);
}

void UpdateHardWare::sendhand()
{
    m_pollCount = 0;
    // The first three hand replies each get another handshake; the fourth starts phase 1 with the
    // first row holding data. readfile's anyData check makes sure such a row exists.
    if (m_handCount < 3) {
        QByteArray handshake = m_handshake;
        m_link->writeMyCom(handshake);
        m_rowIndex = 0;
        ++m_handCount;
        return;
    }
    m_phase = 1;
    m_handCount = 0;
    for (; m_rowIndex < m_rows.size(); ++m_rowIndex) {
        if (loadRowIfUsed()) {
            setdata();
            return;
        }
    }
}

void UpdateHardWare::sendnext()
{
    if (m_phase != 1)
        return;
    ++m_rowIndex;
    // After the closing frame m_rowIndex is kRows, so a further next only moves it past kRows and
    // sends nothing.
    if (m_rowIndex > kRows)
        return;
    for (; m_rowIndex < kRows && m_rowIndex < m_rows.size(); ++m_rowIndex) {
        if (loadRowIfUsed()) {
            setdata();
            return;
        }
    }
    m_rowIndex = kRows;
    Clock::sleepMs(1);
    QByteArray closing = closingFrame();
    m_link->writeMyCom_updateHardware(closing);
}

void UpdateHardWare::sendagain()
{
    // Phase 0 repeats the request; phase 1 resends the frame built from m_rowData, which is the
    // row getdata loaded last.
    if (m_phase == 0)
        sendupdate();
    else
        setdata();
}

bool UpdateHardWare::loadRowIfUsed()
{
    getdata();
    // A row holds data when at least one of its slots is not 0xFFFF.
    return m_emptyCount < mem_cMemRow::kRowBytes;
}

void UpdateHardWare::getdata()
{
    if (m_rowIndex < 0 || m_rowIndex >= m_rows.size())
        return;
    const mem_cMemRow &row = m_rows.at(m_rowIndex);
    m_emptyCount = 0;
    for (int i = 0; i < mem_cMemRow::kRowBytes; ++i) {
        m_rowData[i] = row.getData(i);
        if (m_rowData[i] == 0xFFFF)
            ++m_emptyCount;
    }
    // Row addresses count bytes, while the frame carries word addresses: the config row's
    // 0x1F00000 goes out as 0xF80000.
    m_wordAddress = row.getAddress() / 2;
}

QByteArray UpdateHardWare::rowFrame()
{
    Init_747();
    appendU32(m_frame, m_wordAddress);
    // Only the low byte of each slot is sent, so an empty 0xFFFF slot goes out as 0xFF.
    for (quint16 slot : qAsConst(m_rowData))
        m_frame.append(char(slot & 0xFF));
    m_frame.append(getverification(m_frame));
    // The length is taken after the checksum is appended, so it counts command, address, data and
    // checksum but not FC or itself. The frame reads FC, length, command, address, data, checksum.
    m_frame.insert(1, getframe(m_frame));
    return m_frame;
}

void UpdateHardWare::setdata()
{
    m_pollCount = 0;
    QByteArray frame = rowFrame();
    Clock::sleepMs(1);
    m_link->writeMyCom_updateHardware(frame);
}

QByteArray UpdateHardWare::closingFrame()
{
    QByteArray frame(1, char(Comdata::kFrameStart));
    frame.append(char(BoardCommand::kDownloadRow));
    // This address equals kConfigBase / 2. The frame carries no data: FC, the command and four
    // address bytes, then a checksum of the command byte plus 0xF8, with length 7 inserted after
    // FC.
    appendU32(frame, kClosingWordAddress);
    frame.append(getverification(frame));
    frame.insert(1, getframe(frame));
    return frame;
}

QByteArray UpdateHardWare::getverification(const QByteArray &list)
{
    quint16 sum = 0;
    for (int i = 1; i < list.size(); ++i)
        sum = quint16(sum + uchar(list.at(i)));
    QByteArray out;
    out.append(char(sum >> 8)).append(char(sum & 0xFF));
    return out;
}

QByteArray UpdateHardWare::getframe(const QByteArray &list)
{
    const quint16 len = quint16(list.size() - 1);
    QByteArray out;
    out.append(char(len >> 8)).append(char(len & 0xFF));
    return out;
}

void UpdateHardWare::release()
{
    m_rows.clear();
    m_rows.squeeze();
}

QString UpdateHardWare::getfinsh()
{
    // reset is returned while the download is still running; success and failed end it.
    m_status = QStringLiteral("reset");
    if (m_refused) {
        m_refused = false;
        m_status = QStringLiteral("failed");
        return m_status;
    }
    const QString word = m_link->command_back();
    if (word == QLatin1String("next")) {
        sendnext();
    } else if (word == QLatin1String("again")) {
        sendagain();
    } else if (word == QLatin1String("hand")) {
        sendhand();
    } else if (word == QLatin1String("finshed")) {
        m_status = QStringLiteral("success");
        release();
    } else if (word == QLatin1String("failed")) {
        m_status = QStringLiteral("failed");
        release();
    } else if (++m_pollCount == kSilentPolls) {
        m_status = QStringLiteral("failed");
        release();
    }
    return m_status;
}

int UpdateHardWare::Getval(int high, int pin)
{
    // The pin number goes in bits 0 to 30 and the level in bit 31: Getval(1, 4) is 0x80000004, a
    // negative int.
    return int((quint32(pin) & 0x7fffffffu) | (high ? 0x80000000u : 0u));
}

bool UpdateHardWare::UpdateFPGA()
{
    FpgaLoader loader(GpioPort::instance());
    if (!loader.startConfiguration())
        return false;
    // The FPGA type from the device settings picks the image name, as in loadAtStartup, but no
    // backup image is tried here.
    const int type = DeviceSettingIni::Instance()->getFPGA();
    const QString name = FpgaLoader::imageName(type);
    QFile image(QDir::current().filePath(name));
    if (!image.open(QIODevice::ReadOnly)) {
        qWarning() << QStringLiteral("cannot open %1").arg(name);
        return false;
    }
    return loader.clockImage(image, type) && loader.finishConfiguration();
}
