/*
 * Emulates a receipt printer on a pseudo-terminal serial port. Bytes from the program are split
 * into ESC/FS commands and text lines. Lines are decoded with the current code page and kept only
 * while paper is present. ESC J closes the current printout, which is kept in memory and saved as
 * raw bytes and text. Scenario events toggle paper and connection, and command() queries finished
 * printouts. One mutex guards parser state and printouts, and printed() is emitted only once it is
 * released.
 */
#include "simthermalprinter.h"

#include "platform/platformroot.h"
#include "simserialport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTextCodec>
#include <QTimer>

namespace {

const char kEsc = 0x1B;
const char kFs = 0x1C;

// ESC commands with one argument byte; the others have none.
bool escTakesArgument(char c)
{
    return c == '1' || c == 'U' || c == '{' || c == '!' || c == 't' || c == 'M' || c == 'J';
}

// Maps the table number set by ESC t to a codec name; any other number, including the 0 that ESC @
// sets, falls back to IBM 437.
const char *codecForTable(int table)
{
    switch (table) {
    case 6:
        return "CP1251";
    case 16:
        return "CP1252";
    case 32:
        return "CP1254";
    default:
        return "IBM 437";
    }
}

} // namespace

SimThermalPrinter::SimThermalPrinter(QObject *parent)
    : SimModel(parent)
{ }

SimThermalPrinter::~SimThermalPrinter()
{
    stop();
}

bool SimThermalPrinter::start(const QJsonObject &section, QString *error)
{
    setPaper(section.value(QStringLiteral("paper")).toBool(true));
    setConnected(section.value(QStringLiteral("connected")).toBool(true));
    // Milliseconds before a status reply goes out; 0 answers at once.
    m_statusDelayMs = section.value(QStringLiteral("statusDelayMs")).toInt(0);
    m_port = new SimSerialPort(QStringLiteral("/dev/ttymxc4"), this);
    connect(m_port, &SimSerialPort::received, this, &SimThermalPrinter::received);
    // On failure the port is discarded, so stop() and status replies see no port.
    if (!m_port->open(error)) {
        delete m_port;
        m_port = nullptr;
        return false;
    }
    return true;
}

void SimThermalPrinter::stop()
{
    delete m_port;
    m_port = nullptr;
}

void SimThermalPrinter::event(const QJsonObject &event)
{
    const QString name = event.value(QStringLiteral("event")).toString();
    // With after_lines above 0 this only arms a countdown; the paper runs out after that many more
    // lines.
    if (name == QLatin1String("paper-out"))
        setPaper(false, event.value(QStringLiteral("after_lines")).toInt(0));
    else if (name == QLatin1String("paper-in"))
        setPaper(true);
    else if (name == QLatin1String("unplug"))
        setConnected(false);
    else if (name == QLatin1String("plug"))
        setConnected(true);
    else if (name == QLatin1String("status-delay"))
        m_statusDelayMs = event.value(QStringLiteral("ms")).toInt(0);
}

bool SimThermalPrinter::command(const QString &line, QString *answer)
{
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Lines for another model are declined with false; any line starting with this section is
    // answered, errors included.
    if (words.value(0) != section())
        return false;
    const QList<Printout> all = printouts();
    const QString what = words.value(1);
    if (what == QLatin1String("count")) {
        *answer = QString::number(all.size());
        return true;
    }
    bool ok = false;
    const int n = words.value(2).toInt(&ok);
    // Checked before the subcommand, so an unknown subcommand with a bad index reports the index.
    if (!ok || n < 0 || n >= all.size()) {
        *answer = QStringLiteral("error no printout %1").arg(words.value(2));
        return true;
    }
    if (what == QLatin1String("text"))
        *answer = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(all.at(n).lines))
                                            .toJson(QJsonDocument::Compact));
    else if (what == QLatin1String("hex"))
        *answer = QString::fromLatin1(all.at(n).bytes.toHex(' '));
    else
        *answer = QStringLiteral("error printer count|text <n>|hex <n>");
    return true;
}

QList<SimThermalPrinter::Printout> SimThermalPrinter::printouts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_printouts;
}

SimThermalPrinter::Printout SimThermalPrinter::pending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_current;
}

int SimThermalPrinter::linesLost() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_linesLost;
}

void SimThermalPrinter::setPaper(bool present, int afterLines)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Paper stays as it is while the countdown runs; any other call sets the state directly and
    // cancels a pending countdown.
    if (!present && afterLines > 0) {
        m_linesUntilOut = afterLines;
        return;
    }
    m_paper = present;
    m_linesUntilOut = -1;
}

void SimThermalPrinter::setConnected(bool connected)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_connected = connected;
}

void SimThermalPrinter::received(const QByteArray &data)
{
    QList<int> finished;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Bytes sent while unplugged are dropped, not kept for later.
        if (!m_connected)
            return;
        m_input.append(data);
        handle();
        // Indexes are taken out under the lock and emitted after it, so a slot may call
        // printouts() without deadlocking on the non-recursive mutex.
        finished.swap(m_finished);
    }
    for (int index : qAsConst(finished))
        emit printed(index);
}

void SimThermalPrinter::handle()
{
    // An ESC or FS whose command is not fully buffered stops the pass and stays at the front of
    // m_input for the next received().
    int i = 0;
    while (i < m_input.size()) {
        const char c = m_input.at(i);
        if (c == kEsc || c == kFs) {
            if (i + 1 >= m_input.size())
                break;
            const char op = m_input.at(i + 1);
            // ESC with one of the argument letters takes three bytes, as ESC t n; every other ESC
            // and every FS command takes two.
            const int length = c == kEsc && escTakesArgument(op) ? 3 : 2;
            if (i + length > m_input.size())
                break;
            const QByteArray cmd = m_input.mid(i, length);
            i += length;
            if (c == kEsc && op == 'v') {
                // One byte: 0 with paper, 1 without.
                const QByteArray status(1, m_paper ? 0 : 1);
                if (m_port && m_statusDelayMs > 0)
                    QTimer::singleShot(m_statusDelayMs, this, [this, status] {
                        // stop() may have deleted the port before the delayed reply fires.
                        if (m_port)
                            m_port->write(status);
                    });
                else if (m_port)
                    m_port->write(status);
                continue; // a status request belongs to no printout
            }
            m_current.bytes.append(cmd);
            if (c == kFs) {
                // FS & switches GB2312 decoding on and any other FS command switches it off; ESC @
                // turns it on again with table 0.
                m_chineseMode = op == '&';
            } else if (op == '@') {
                m_chineseMode = true;
                m_codeTable = 0;
            } else if (op == 't') {
                m_codeTable = quint8(cmd.at(2));
            } else if (op == 'J') {
                finishPrintout();
            }
            continue;
        }
        // Every text byte, newline included, goes into the raw copy; only the others build the
        // line to decode.
        m_current.bytes.append(c);
        if (c == '\n')
            endLine();
        else
            m_line.append(c);
        ++i;
    }
    m_input.remove(0, i);
}

void SimThermalPrinter::endLine()
{
    if (m_paper)
        m_current.lines << decode(m_line);
    else
        ++m_linesLost;
    m_line.clear();
    // With after_lines 2 the next two lines print, paper clears as the second ends, and the third
    // counts as lost.
    if (m_linesUntilOut > 0 && --m_linesUntilOut == 0) {
        m_paper = false;
        m_linesUntilOut = -1;
    }
}

QString SimThermalPrinter::decode(const QByteArray &bytes) const
{
    QTextCodec *codec
            = QTextCodec::codecForName(m_chineseMode ? "GB2312" : codecForTable(m_codeTable));
    // Falls back to Latin-1 when the codec is not available.
    return codec ? codec->toUnicode(bytes) : QString::fromLatin1(bytes);
}

void SimThermalPrinter::finishPrintout()
{
    // The count before appending, so it is the printout's position in printouts() and command()'s
    // n.
    const int index = m_printouts.size();
    m_printouts << m_current;
    const QString dir = Platform::path(QStringLiteral("/var/lib/k7sim/printer"));
    QDir().mkpath(dir);
    // QSaveFile replaces the target only on commit(), so a reader never sees a half-written file;
    // a failed open skips that file.
    QSaveFile bin(QStringLiteral("%1/%2.bin").arg(dir).arg(index));
    if (bin.open(QIODevice::WriteOnly)) {
        bin.write(m_current.bytes);
        bin.commit();
    }
    QSaveFile text(QStringLiteral("%1/%2.txt").arg(dir).arg(index));
    if (text.open(QIODevice::WriteOnly)) {
        for (const QString &line : qAsConst(m_current.lines))
            text.write(line.toUtf8() + '\n');
        text.commit();
    }
    m_current = Printout();
    // Emitted by received() once the lock is released.
    m_finished << index;
}
