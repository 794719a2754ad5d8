#include "fuzztarget.h"

#include "data/bulkrecordreader.h"
#include "network/net3gconfigthread.h"
#include "network/wificonfig.h"
#include "network/wifipasswd.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"
#include "settings/officeinterface.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// The WLAN supplicant's answers, the modem's tables and pppd's log, and the
// stores a person or another program can edit.
namespace {

// More characters than pppd's output buffer keeps.
constexpr int kPastOutputBound = 70 * 1024;

void fail(const char *what)
{
    std::fprintf(stderr, "fuzz oracle: %s\n", what);
    std::abort();
}

// The supplicant's printing of a name: C escapes for quotes, backslashes and
// bytes outside printable ASCII.
QByteArray escaped(const QByteArray &name)
{
    QByteArray out;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u == '\\' || u == '"')
            out += '\\' + QByteArray(1, c);
        else if (u == '\n')
            out += "\\n";
        else if (u < 0x20 || u >= 0x7f)
            out += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
        else
            out += c;
    }
    return out;
}

} // namespace

// WLAN control events, scan results and escaped names. A name decodes to the
// bytes it was printed from, never to another, whatever code they are in.
VK7_FUZZ_TARGET(wlanevents)
{
    static WiFiConfig *wifi = new WiFiConfig;
    QByteArray event = data.left(4096);
    wifi->processMsg(event.data());
    QVector<WifiMessage> list;
    for (const QByteArray &bss : data.split('\f'))
        WiFiConfig::mergeEntry(list, WiFiConfig::parseBss(bss));
    WiFiConfig::authModeFromFlags(QString::fromUtf8(data));
    WiFiConfig::ssidText(data.left(32)); // a name as an access point sends it, of any encoding
    if (WiFiConfig::decodeSsid(escaped(data)) != data)
        fail("an escaped name decodes to other bytes");
}

// The modem's USB serial table, its AT answers and pppd's log lines, whole
// and in chunks. Each input is one dial's output: a modem object of its own,
// so that no input searches what the ones before it left in pppd's output
// buffer. The input repeated past the buffer's bound, in one chunk, reaches
// the trimming.
VK7_FUZZ_TARGET(modemlines)
{
    QString module;
    QVector<int> ports;
    Net3GConfigThread::peerFromUsbSerial(data, &module, &ports);
    Net3GConfigThread::resultFromOutput(QString::fromLocal8Bit(data));
    // Every module's ICCID answer prefix.
    for (const char *prefix : {"^ICCID", "+ZGETICCID", "+QCCID", "+CCID"}) {
        QString iccid;
        if (!Net3GConfigThread::iccidFromAnswer(data, QLatin1String(prefix), &iccid))
            continue;
        if (iccid.isEmpty())
            fail("an empty ICCID taken");
        for (const QChar c : iccid) {
            if (c.unicode() < 0x20)
                fail("an ICCID with a control character taken");
        }
    }
    int quality = 0;
    if (Net3GConfigThread::signalFromAnswer(data, &quality) && quality != 99
        && (quality < 0 || quality > 31))
        fail("a signal answer out of the modem's range taken");
    // With pppd's files in place a new modem object copies nothing: no process per input.
    static const bool pppdFiles = QDir().mkpath(Platform::path(QStringLiteral("/mnt/disk")));
    Q_UNUSED(pppdFiles);
    const auto check = [](const Net3GConfigThread &modem) {
        const int signal = modem.signalValue();
        if (signal != -3 && signal != 99 && (signal < 0 || signal > 31))
            fail("a signal value out of the modem's range taken");
    };
    {
        Net3GConfigThread modem;
        for (const QByteArray &chunk : data.split('\n'))
            modem.pppdOutput(chunk + '\n');
        check(modem);
    }
    const int chars = QString::fromLocal8Bit(data).size();
    if (chars > 0) {
        Net3GConfigThread modem;
        modem.pppdOutput(data.repeated(kPastOutputBound / chars + 1));
        check(modem);
    }
    // The object's start-up commands are recorded: the journal must not grow per input.
    QFile::remove(CommandRunner::journalPath());
}

VK7_FUZZ_TARGET(officejson)
{
    FuzzTarget::writeFile(QStringLiteral("office.json"), data);
    OfficeInterface::Instance()->reload();
    for (const QVariant &v : OfficeInterface::Instance()->m_officeList) {
        if (v.type() != QVariant::String || v.toString().trimmed().isEmpty())
            fail("an office that is no name taken");
    }
    const QJsonDocument doc = QJsonDocument::fromJson(data);
    if (OfficeInterface::Instance()->m_officeList.isEmpty()
        && !(doc.isArray() && doc.array().isEmpty()))
        fail("a file that is no empty list read as no offices");
}

VK7_FUZZ_TARGET(wifipasswd)
{
    FuzzTarget::writeFile(QStringLiteral("wifipasswd.ini"), data);
    if (getWifiCount() < 0)
        fail("a negative network count taken");
    QVector<WiFiConnectedInfo> list;
    getAllConnectedWiFiInfo(list);
    getWifiPasswd(QStringLiteral("Lab"));
    // A count of 0 hides the groups still in the file: the save then adds a
    // second group beside an older one, which the lookup may find first.
    const bool hidden = getWifiCount() == 0;
    if (!saveWifiPasswd(QStringLiteral("Fuzz"), QStringLiteral("fuzzpass")))
        fail("a new password was refused");
    list.clear();
    getAllConnectedWiFiInfo(list);
    const bool listed = std::any_of(list.cbegin(), list.cend(), [](const WiFiConnectedInfo &w) {
        return w.ssid == QLatin1String("Fuzz") && w.passwd == QLatin1String("fuzzpass");
    });
    if (!listed || (!hidden && getWifiPasswd(QStringLiteral("Fuzz")) != QLatin1String("fuzzpass")))
        fail("a saved network cannot be found again");
    RemoveWifi(QStringLiteral("Fuzz"));
}

// Another instrument's result database on a USB disk.
VK7_FUZZ_TARGET(usbresults)
{
    const QString file = FuzzTarget::writeFile(QStringLiteral("usbfuzz.db3"), data);
    QVector<AnalyzeResult> out;
    BulkRecordReader::readForeignChecks(file, DbCondition(), out);
    for (const AnalyzeResult &r : out) {
        if (!r.getDateTime().isValid() || r.patientAge < -1
            || r.patientAge > AnalyzeResult::kMaxAgeDays)
            fail("a damaged row listed");
    }
    QFile::remove(file);
    QFile::remove(file + QStringLiteral("-journal"));
}
