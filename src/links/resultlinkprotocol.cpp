/*
 * Parses what a result link receives and sends HL7 results over it. Incoming bytes collect in
 * m_buffer. Each receive pass first takes out 0x0B…0x1C 0x0D frames and any transport-specific
 * frames, then drops a start byte left without its end, then acts on bare command words outside
 * frames, and finally caps the buffer. Worklist queries become orders in
 * GlobalVariable::patientvec and are always answered; a refusing acknowledgement resends the
 * process-wide current record, reusing the bytes sendResult kept under m_sentMutex. Bulk lists are
 * read from SQLite into m_results and m_qcGroups under m_bulkMutex and sent one message at a time
 * with the configured pause.
 */
#include "resultlinkprotocol.h"

#include "hl7msg.h"

#include "data/bulkrecordreader.h"
#include "data/sqliteinterface.h"
#include "logger.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTextCodec>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const char kStart = 0x0B;
const QByteArray kEnd("\x1c\x0d", 2);
const QByteArray kErgodic("MSG_ERGODIC");
// The word is 16 bytes: the first time starts at offset 16, the second at 27 after one separator
// byte, and the command ends at 37.
const QByteArray kTimestamp("MSG_M_TIMESTAMP_");
const QByteArray kConnect("MSG_CONNECT");
const QByteArray kUpdate("MSG_M_UPDATE");
const int kTimestampLength = 37; // the word, two 10-digit times and the byte between

QByteArray gb2312(const QString &text)
{
    // Plain command answers go out GB2312-encoded, as the HL7 messages do.
    return QTextCodec::codecForName("GB2312")->fromUnicode(text);
}

QString shortDeviceId()
{
    // Patient updates and the connect answer match against this six-character form of the id.
    return DeviceSettingIni::Instance()->getDeviceID().right(6);
}

QDate today()
{
    return Clock::currentDateTime().date();
}

// A Unix time of ten digits; anything else reads as 0.
qint64 unixTime(const QByteArray &digits)
{
    // "1700000000" gives 1700000000; "17000000x0" gives 0, which later maps to the epoch date plus
    // the offset.
    for (char c : digits) {
        if (c < '0' || c > '9')
            return 0;
    }
    return digits.toLongLong();
}

// Segments end in CR; many a LIS ends them in CR LF or LF alone.
QList<QByteArray> segmentsOf(const QByteArray &message)
{
    QList<QByteArray> out;
    // Splitting on CR and then on LF turns CR LF into one segment, and empty pieces are dropped,
    // so blank lines never count.
    for (const QByteArray &line : message.split('\r')) {
        for (const QByteArray &segment : line.split('\n')) {
            if (!segment.isEmpty())
                out << segment;
        }
    }
    return out;
}

bool hasControl(const QString &text)
{
    for (const QChar c : text) {
        // C0, DEL and the C1 range (NEL U+0085 breaks a line too), and the
        // line and paragraph separators U+2028 and U+2029.
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f)
            || c.unicode() == 0x2028 || c.unicode() == 0x2029)
            return true;
    }
    return false;
}

// Why a peer's patient update cannot be stored as it stands; empty when it can.
// The limits are those of the stored columns; a check time has to fit the
// stored time, or another check would be edited.
QString patientUpdateFault(const QJsonObject &o, const QString &age, const QString &sex,
                           qint64 *checkTime)
{
    // The patient fields are texts (a number reads as its digits); an object
    // or a list would be stored as an empty text, a boolean as "true".
    for (const char *key : {"name", "id", "age", "sex", "division", "office", "machineid"}) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isObject() || v.isArray() || v.isBool())
            return QLatin1String(key);
    }
    const QJsonValue time = o.value(QLatin1String("chkdatetime"));
    bool timeOk = false;
    if (time.isDouble()) {
        // Range first: casting a double beyond qint64 is undefined.
        const double t = time.toDouble();
        timeOk = t >= 0 && t <= double(std::numeric_limits<qint32>::max()) && t == std::floor(t);
        *checkTime = timeOk ? qint64(t) : 0;
    } else {
        *checkTime = time.toString().toLongLong(&timeOk);
    }
    // Both branches meet the same 0 to INT32_MAX bound, since the stored time is an int. A missing
    // key reads as empty text and fails to parse.
    if (!timeOk || *checkTime < 0 || *checkTime > std::numeric_limits<qint32>::max())
        return QStringLiteral("check time");
    // An absent age passes; the caller turns a present but empty age into -1, the unknown age,
    // which also passes.
    bool ageOk = age.isEmpty();
    if (!ageOk) {
        const int years = age.toInt(&ageOk);
        ageOk = ageOk && years >= -1 && years <= AnalyzeResult::kMaxAgeDays;
    }
    if (!ageOk)
        return QStringLiteral("age");
    // The empty entry lets an update leave sex unset; Chinese and capitalised words were already
    // mapped to male or female by the caller.
    static const QStringList sexes {QString(),
                                    QStringLiteral("male"),
                                    QStringLiteral("female"),
                                    QStringLiteral("other"),
                                    QStringLiteral("M"),
                                    QStringLiteral("F"),
                                    QStringLiteral("O")};
    if (!sexes.contains(sex))
        return QStringLiteral("sex");
    static const QList<QPair<const char *, int>> columns {
            {"name", 20}, {"id", 20}, {"division", 40}, {"office", 40}, {"machineid", 20}};
    for (const auto &c : columns) {
        const QString text = o.value(QLatin1String(c.first)).toVariant().toString();
        // Lengths count UTF-16 units, and a number is checked as its digits through toVariant.
        if (text.size() > c.second || hasControl(text))
            return QLatin1String(c.first);
    }
    return QString();
}

// Why a worklist order cannot be taken; empty when it can.
QString orderFault(const PatientGet &order)
{
    for (const QString &text : {order.name, order.id, order.birthday, order.sex, order.ward,
                                order.dsp26, order.department}) {
        if (hasControl(text))
            return QStringLiteral("control character");
    }
    // Orders take only the one-letter codes, unlike patient updates.
    if (!order.sex.isEmpty() && order.sex != QLatin1String("M") && order.sex != QLatin1String("F")
        && order.sex != QLatin1String("O"))
        return QStringLiteral("sex");
    // A birth date, optionally followed by the digits of a time of day.
    const QString birth = order.birthday.trimmed();
    if (birth.isEmpty())
        return QString();
    for (const char *format : {"yyyyMMdd", "yyyy-MM-dd", "yyyy/MM/dd"}) {
        const QString f = QLatin1String(format);
        // The date part is cut by the format's length: "19800512083000" checks "19800512" with
        // yyyyMMdd and leaves "083000" as time digits.
        if (!QDate::fromString(birth.left(f.size()), f).isValid())
            continue;
        const QString rest = birth.mid(f.size());
        if (std::all_of(rest.begin(), rest.end(), [](QChar c) { return c.isDigit(); }))
            return QString();
    }
    // Reached when no format yields a valid date followed only by digits, e.g. "1980-13-01" or
    // "19800512 08:30".
    return QStringLiteral("birth date");
}

// One finished check: when and on which panel it ran, and for whom.
QString sentCheckKey(const AnalyzeResult &result)
{
    // The time to the millisecond plus panel, lot and patient id pick out one check, so stored
    // bytes are resent only for that same check.
    return QStringList {result.checkDate.toString(Qt::ISODate),
                        result.checkTime.toString(QStringLiteral("HH:mm:ss.zzz")), result.panelID,
                        result.lotNo, result.patientId}
            .join(QLatin1Char('|'));
}

// Process-wide and shared by every link: the check last marked current, used to answer a negative
// acknowledgement.
struct CurrentRecord
{
    std::mutex mutex;
    bool set = false;
    AnalyzeResult result;
    PatientGet order;
};

CurrentRecord &current()
{
    // A function-local static, built once on first use.
    static CurrentRecord c;
    return c;
}

} // namespace

ResultLinkProtocol::ResultLinkProtocol(const Options &options)
    : m_options(options)
{ }

QByteArray ResultLinkProtocol::framed(const QByteArray &message)
{
    // "MSH|…" becomes 0x0B, the message, then 0x1C 0x0D.
    return kStart + message + kEnd;
}

void ResultLinkProtocol::setCurrentRecord(const AnalyzeResult &result, const PatientGet &order)
{
    CurrentRecord &c = current();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.set = true;
    c.result = result;
    c.order = order;
}

bool ResultLinkProtocol::currentRecord(AnalyzeResult *result, PatientGet *order)
{
    CurrentRecord &c = current();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (!c.set)
        return false;
    *result = c.result;
    *order = c.order;
    return true;
}

void ResultLinkProtocol::clearCurrentRecord()
{
    CurrentRecord &c = current();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.set = false;
    c.result = AnalyzeResult();
    c.order = PatientGet();
}

void ResultLinkProtocol::receive(const QByteArray &bytes)
{
    m_buffer += bytes;
    handleFrames();
    dropStrayStart();
    handleWords();
    // Applied after every handler has taken what it can; a limit of 0 or less keeps everything.
    if (m_options.bufferLimit > 0 && m_buffer.size() > m_options.bufferLimit) {
        qCInfo(lcLis) << "result link: dropped" << m_buffer.size() << "unrecognised bytes";
        m_buffer.clear();
    }
}

void ResultLinkProtocol::handleFrames()
{
    int from = 0;
    for (;;) {
        const int start = m_buffer.indexOf(kStart, from);
        // A transport frame that begins before the next start byte is handled first, so the buffer
        // is processed in arrival order.
        const int other = otherFrameStart(m_buffer, from);
        if (other >= 0 && (start < 0 || other < start)) {
            if (!takeOtherFrame(m_buffer, other))
                return; // still arriving: what follows waits behind it
            // The search resumes where that frame began.
            from = other;
            continue;
        }
        if (start < 0)
            return;
        const int end = m_buffer.indexOf(kEnd, start + 1);
        if (end < 0)
            return; // still arriving
        // A start byte that never got its end belongs to a broken frame: the
        // message is what follows the last start before this end.
        const int begin = m_buffer.lastIndexOf(kStart, end);
        // For 0x0B "ab" 0x0B "MSH…" 0x1C 0x0D, start is 0 and begin is 3: the message is "MSH…",
        // and the removal from start also discards the broken "ab".
        const QByteArray message = m_buffer.mid(begin + 1, end - begin - 1);
        m_buffer.remove(start, end + kEnd.size() - start);
        // Everything before start has been searched, so the next search begins where the removed
        // frame was.
        from = start;
        handleMessage(message);
    }
}

// A start byte whose end never comes would hold back every command word
// after it: after a while without its end it is dropped.
void ResultLinkProtocol::dropStrayStart()
{
    const int start = m_buffer.indexOf(kStart);
    // A start byte inside a transport frame that is still arriving is not stray.
    const int other = otherFrameStart(m_buffer, 0);
    // With no start byte, or one inside a transport frame still arriving, the wait clock is reset.
    if (start < 0 || (other >= 0 && other < start)) {
        m_startWaitingSince = -1;
        return;
    }
    const qint64 now = Clock::monotonicMs();
    if (m_startWaitingSince < 0)
        m_startWaitingSince = now;
    // left is the wait still owed: a byte first seen at t0 has kStrayStartMs - 400 left at t0 +
    // 400.
    const qint64 left = m_startWaitingSince + kStrayStartMs - now;
    if (left > 0) {
        // One later pass at a time, for a transport that waits for its peer.
        if (now >= m_passDueAt) {
            m_passDueAt = now + left;
            // The extra millisecond makes the requested pass land after the deadline, where left
            // is negative and the byte is dropped.
            passWanted(int(left) + 1);
        }
        return;
    }
    qCInfo(lcLis) << "result link: start byte without an end after" << kStrayStartMs
                  << "ms dropped," << m_buffer.size() - start - 1 << "bytes after it";
    // Only the start byte goes; the bytes after it stay for the word handler and later frame
    // searches.
    m_buffer.remove(start, 1);
    m_startWaitingSince = -1;
    m_passDueAt = 0;
    if (m_buffer.indexOf(kStart) >= 0)
        dropStrayStart(); // the next one gets its own wait
}

void ResultLinkProtocol::handleMessage(const QByteArray &message)
{
    // A worklist query is always answered, whether GetPatient takes it or not.
    if (message.contains("DSR^Q03")) {
        const bool taken = GetPatient(message);
        QByteArray controlId;
        for (const QByteArray &segment : segmentsOf(message)) {
            if (segment.startsWith("MSH|")) {
                // Index 9 is MSH-10, because the field separator itself counts as MSH-1 and the
                // split gives "MSH" at 0 and MSH-2 at 1.
                controlId = segment.split('|').value(9);
                break;
            }
        }
        writeAnswer(framed(HL7msg::Instance()->ackmessage(
                taken, HL7msg::unescaped(QString::fromUtf8(controlId)))));
        return;
    }
    if (message.contains("ACK^R01")) {
        // The answer is MSA-1 of the MSA segment: AA accepts, AE and AR refuse.
        QList<QByteArray> msa;
        for (const QByteArray &segment : segmentsOf(message)) {
            if (segment.startsWith("MSA|")) {
                msa = segment.split('|');
                break;
            }
        }
        // "MSA|AA|123" splits as MSA, AA, 123: index 1 is MSA-1 and index 2 the control id being
        // answered.
        const QByteArray code = msa.value(1);
        if (code == "AA")
            acknowledgementOf(true, msa.value(2));
        else if (code == "AE" || code == "AR")
            acknowledgementOf(false, msa.value(2));
        else
            qCInfo(lcLis) << "result link: acknowledgement without AA, AE or AR ignored:" << code;
    }
}

QByteArray ResultLinkProtocol::controlIdOf(const QByteArray &message)
{
    // The first segment is taken as MSH; the result is empty when it has fewer than ten fields.
    return segmentsOf(message).value(0).split('|').value(9);
}

void ResultLinkProtocol::acknowledgement(bool positive)
{
    // Only a refusal acts: the current record is sent again.
    if (positive)
        return;
    AnalyzeResult result;
    PatientGet order;
    if (!currentRecord(&result, &order)) {
        qCInfo(lcLis) << "result link: negative acknowledgement, no check to send again";
        return;
    }
    QByteArray again;
    {
        std::lock_guard<std::mutex> lock(m_sentMutex);
        // Stored bytes are reused only for the same check; otherwise sendResult rebuilds the
        // message and stores it as the new last send.
        if (m_sentKey == sentCheckKey(result))
            again = m_sentMessage;
    }
    if (again.isEmpty())
        sendResult(result, order);
    else
        writeMessage(again);
}

void ResultLinkProtocol::handleWords()
{
    // Words count only outside frames: before a frame that is still arriving.
    const auto outside = [this] {
        const int start = m_buffer.indexOf(kStart);
        return start < 0 ? m_buffer.size() : start;
    };
    int at = m_buffer.indexOf(kErgodic);
    // A word counts only if it ends before the first start byte. Each kind is handled at most once
    // per pass, so a second copy waits for the next pass.
    if (at >= 0 && at + kErgodic.size() <= outside()) {
        m_buffer.remove(at, kErgodic.size());
        listRequested(today(), today(), true);
    }
    at = m_buffer.indexOf(kTimestamp);
    if (at >= 0 && at + kTimestampLength <= outside()) {
        // Offsets 16 and 27 skip the word and the byte between the two times.
        const qint64 from = unixTime(m_buffer.mid(at + 16, 10));
        const qint64 to = unixTime(m_buffer.mid(at + 27, 10));
        m_buffer.remove(at, kTimestampLength);
        const auto dateOf = [this](qint64 t) {
            // timestampOffsetS shifts the peer's seconds before the date is taken in local time.
            return QDateTime::fromSecsSinceEpoch(t + m_options.timestampOffsetS).date();
        };
        listRequested(dateOf(from), dateOf(to), false);
    }
    if (m_options.answersConnect) {
        at = m_buffer.indexOf(kConnect);
        if (at >= 0 && at + kConnect.size() <= outside()) {
            m_buffer.remove(at, kConnect.size());
            const QString id = DeviceSettingIni::Instance()->getDeviceID();
            // The id "unset" is sent as it stands; any other id as its last six characters.
            const QString shown = id == QLatin1String("unset") ? id : id.right(6);
            writeToPeer(gb2312(QStringLiteral("MSG_CONNECT") + shown + QStringLiteral("END")));
        }
    }
    if (m_options.takesPatientUpdates) {
        at = m_buffer.indexOf(kUpdate);
        if (at >= 0 && at + kUpdate.size() <= outside())
            handlePatientUpdates(at);
    }
}

// The blocks "HEAD", JSON, "END" after the word. Whole blocks are handled and
// removed; the word stays while a block is still arriving.
bool ResultLinkProtocol::handlePatientUpdates(int wordAt)
{
    const int limit = [this] {
        const int start = m_buffer.indexOf(kStart);
        return start < 0 ? m_buffer.size() : start;
    }();
    // Blocks are looked for only before the first start byte, so a frame's bytes are never read as
    // an update.
    const QByteArray area = m_buffer.left(limit);
    int pos = wordAt + kUpdate.size();
    int consumedTo = pos;
    bool waiting = false;
    for (;;) {
        const int head = area.indexOf("HEAD", pos);
        if (head < 0)
            break;
        const int end = area.indexOf("END", head + 4);
        if (end < 0) {
            waiting = true;
            break;
        }
        const QByteArray json = area.mid(head + 4, end - head - 4);
        // consumedTo passes each whole block, even one refused below, so a bad block is never
        // parsed again.
        pos = consumedTo = end + 3;

        const QJsonObject o = QJsonDocument::fromJson(json).object();
        // Invalid JSON or a non-object gives an empty object, and the block is skipped.
        if (o.isEmpty())
            continue;
        const auto text = [&o](const char *key) {
            return o.value(QLatin1String(key)).toVariant().toString();
        };
        QString age = text("age");
        // A present but empty age becomes -1, the unknown age; an absent age stays empty.
        if (o.contains(QLatin1String("age")) && age.isEmpty())
            age = QStringLiteral("-1");
        QString sex = text("sex");
        if (sex == QStringLiteral("男") || sex == QLatin1String("Male"))
            sex = QStringLiteral("male");
        else if (sex == QStringLiteral("女") || sex == QLatin1String("Female"))
            sex = QStringLiteral("female");
        const QString machine = text("machineid");
        qint64 checkTime = 0;
        const QString fault = patientUpdateFault(o, age, sex, &checkTime);
        if (!fault.isEmpty()) {
            qCWarning(lcLis) << "result link: patient update refused, its" << fault
                             << "is out of range";
            continue;
        }
        // Only this instrument's rows; an absent id never matches.
        if (machine.isEmpty() || machine != shortDeviceId() || checkTime == 0) {
            qCInfo(lcLis) << "result link: patient update for machine" << machine << "time"
                          << checkTime << "dropped";
            continue;
        }
        // The confirmation, e.g. "MSG_M_UPDATE_123456_1700000000_END", goes out only when
        // updatePatientData returns true.
        if (SqliteInterface::Instance()->updatePatientData(text("name"), text("id"), age, sex,
                                                           text("division"), text("office"),
                                                           int(checkTime)))
            writeToPeer(
                    gb2312(QStringLiteral("MSG_M_UPDATE_%1_%2_END").arg(machine).arg(checkTime)));
    }
    // The word waits for its blocks while none has come whole, or one is still arriving.
    if (waiting || consumedTo == wordAt + kUpdate.size()) {
        // The handled blocks go and the word stays, so a block still arriving is parsed again from
        // its HEAD on a later pass.
        m_buffer.remove(wordAt + kUpdate.size(), consumedTo - wordAt - kUpdate.size());
        return false;
    }
    // The word and its handled blocks go; bytes after the last END stay.
    m_buffer.remove(wordAt, consumedTo - wordAt);
    return true;
}

bool ResultLinkProtocol::GetPatient(const QByteArray &message)
{
    // The DSP lines by number; the value is field 3, up to "|" or the segment's end.
    static const int kLines[] = {3, 1, 4, 5, 15, 26, 28};
    QString values[7];
    bool found[7] = {};
    for (const QByteArray &segment : segmentsOf(message)) {
        if (!segment.startsWith("DSP|"))
            continue;
        const QList<QByteArray> fields = segment.split('|');
        const int number = fields.value(1).toInt();
        for (int k = 0; k < 7; ++k) {
            // The text check refuses padded numbers: "03" converts to 3 but is not "3". The first
            // copy of each line wins.
            if (kLines[k] == number && !found[k] && fields.size() > 3
                && fields.value(1) == QByteArray::number(number)) {
                found[k] = true;
                values[k] = HL7msg::unescaped(QString::fromUtf8(fields.at(3)));
            }
        }
    }
    // All seven lines are needed; a query missing any of them is refused.
    for (bool f : found) {
        if (!f)
            return false;
    }
    PatientGet order;
    order.name = values[0];
    order.id = values[1];
    order.birthday = values[2];
    order.sex = values[3];
    order.ward = values[4];
    order.dsp26 = values[5];
    order.department = values[6];
    const QString fault = orderFault(order);
    if (!fault.isEmpty()) {
        qCWarning(lcLis) << "result link: worklist order refused, its" << fault << "is not valid";
        return false;
    }
    // A valid order counts as taken whether or not append adds it; orderAdded is called only when
    // append returns true.
    if (GlobalVariable::patientvec.append(order))
        orderAdded();
    return true;
}

QVector<AnalyzeResult> ResultLinkProtocol::readResults(const QDate &first, const QDate &last,
                                                       bool all)
{
    DbCondition where;
    if (!all)
        where.window(QStringLiteral("chkdatetime"), first, last.addDays(1));
    const QString device = shortDeviceId();
    QVector<AnalyzeResult> out;
    QSqlQuery q = SqliteInterface::Instance()->queryPatientData_new(where, false);
    while (q.next()) {
        const int valid = q.value(23).toInt();
        if (valid == 2 || valid == 3)
            continue; // failed, held back for a retest, or cancelled
        AnalyzeResult r = BulkRecordReader::checkFromRow(q, device);
        adjustQueried(r);
        out.append(r);
    }
    return out;
}

QMap<int, QVector<QualityControlResult>>
ResultLinkProtocol::readQcGroups(const QDate &first, const QDate &last, bool all)
{
    DbCondition where;
    if (!all)
        where.window(QStringLiteral("analyzeDate"), first, last.addDays(1));
    QVector<QualityControlResult> rows;
    SqliteInterface::Instance()->getQCResult(where, rows);
    // One group per run: type, lot, date and time; types, then their lots,
    // then their runs, each in the order they first appear.
    QMap<int, QVector<QualityControlResult>> groups;
    QStringList types;
    for (const QualityControlResult &r : rows) {
        if (!types.contains(r.analyzeType))
            types << r.analyzeType;
    }
    for (const QString &type : qAsConst(types)) {
        QStringList lots;
        for (const QualityControlResult &r : rows) {
            if (r.analyzeType == type && !lots.contains(r.lot))
                lots << r.lot;
        }
        for (const QString &lot : qAsConst(lots)) {
            QVector<QDateTime> runs;
            for (const QualityControlResult &r : rows) {
                const QDateTime at(r.analyzeDate, r.analyzeTime);
                if (r.analyzeType == type && r.lot == lot && !runs.contains(at))
                    runs << at;
            }
            for (const QDateTime &at : qAsConst(runs)) {
                // groups[groups.size()] creates the next key, so keys run 0, 1, 2… in build order,
                // and sending iterates in that order.
                QVector<QualityControlResult> &group = groups[groups.size()];
                for (const QualityControlResult &r : rows) {
                    if (r.analyzeType == type && r.lot == lot && r.analyzeDate == at.date()
                        && r.analyzeTime == at.time())
                        group << r;
                }
            }
        }
    }
    return groups;
}

void ResultLinkProtocol::querysearchResult(const QDate &first, const QDate &last, bool all)
{
    const QVector<AnalyzeResult> results = readResults(first, last, all);
    // Rows are read before the lock is taken, so a slow query does not hold up senders.
    std::lock_guard<std::mutex> lock(m_bulkMutex);
    m_results = results;
}

void ResultLinkProtocol::querysearchQCResult(const QDate &first, const QDate &last, bool all)
{
    const QMap<int, QVector<QualityControlResult>> groups = readQcGroups(first, last, all);
    std::lock_guard<std::mutex> lock(m_bulkMutex);
    m_qcGroups = groups;
}

QVector<AnalyzeResult> ResultLinkProtocol::resultQueue() const
{
    std::lock_guard<std::mutex> lock(m_bulkMutex);
    return m_results;
}

QMap<int, QVector<QualityControlResult>> ResultLinkProtocol::qcGroups() const
{
    std::lock_guard<std::mutex> lock(m_bulkMutex);
    return m_qcGroups;
}

bool ResultLinkProtocol::sendResultsLocked()
{
    bool ok = true;
    for (const AnalyzeResult &r : qAsConst(m_results)) {
        // writeMessage sits before &&, so every message is still tried after a failure.
        ok = writeMessage(HL7msg::Instance()->packmessage(r)) && ok;
        // The pause follows every message, sent or not.
        Clock::sleepMs(m_options.messagePauseMs);
    }
    return ok;
}

bool ResultLinkProtocol::sendQcLocked()
{
    bool ok = true;
    for (const QVector<QualityControlResult> &group : qAsConst(m_qcGroups)) {
        ok = writeMessage(HL7msg::Instance()->packqcmessage(group)) && ok;
        Clock::sleepMs(m_options.messagePauseMs);
    }
    return ok;
}

bool ResultLinkProtocol::sendwholeResultToVantorial()
{
    // Sends what the last query stored; nothing is read again.
    std::lock_guard<std::mutex> lock(m_bulkMutex);
    return sendResultsLocked();
}

bool ResultLinkProtocol::sendwholeQCResultToVantorial()
{
    std::lock_guard<std::mutex> lock(m_bulkMutex);
    return sendQcLocked();
}

void ResultLinkProtocol::listRequested(const QDate &first, const QDate &last, bool all)
{
    const QVector<AnalyzeResult> results = readResults(first, last, all);
    const QMap<int, QVector<QualityControlResult>> groups = readQcGroups(first, last, all);
    std::lock_guard<std::mutex> lock(m_bulkMutex);
    m_results = results;
    m_qcGroups = groups;
    // Results go first, then QC; QC is sent even when a result failed.
    const bool sent = sendResultsLocked();
    if (!(sendQcLocked() && sent))
        qCWarning(lcLis) << "result link: a message of the requested list did not leave whole";
}

bool ResultLinkProtocol::Sendwhole()
{
    // all is true, so the dates are not used and every stored row is read.
    const QVector<AnalyzeResult> results = readResults(today(), today(), true);
    const QMap<int, QVector<QualityControlResult>> groups = readQcGroups(today(), today(), true);
    std::lock_guard<std::mutex> lock(m_bulkMutex);
    m_results = results;
    m_qcGroups = groups;
    const bool sent = sendResultsLocked();
    return sendQcLocked() && sent;
}


bool ResultLinkProtocol::sendResult(const AnalyzeResult &result, const PatientGet &order)
{
    const QByteArray message = HL7msg::Instance()->packmessage(result, order);
    {
        std::lock_guard<std::mutex> lock(m_sentMutex);
        // Key and bytes are stored before the write, so a refusal that arrives meanwhile can
        // already resend them.
        m_sentKey = sentCheckKey(result);
        m_sentMessage = message;
    }
    return writeMessage(message);
}

bool ResultLinkProtocol::sendQCGroup(const QVector<QualityControlResult> &group)
{
    // QC messages are not kept for a resend.
    return writeMessage(HL7msg::Instance()->packqcmessage(group));
}
