/*
 * Builds the HL7 2.3.1 messages the result links send: results (ORU^R01 with PID, OBR and one OBX
 * per test), QC groups, and acknowledgements (ACK^Q03 with MSA and, when accepted, ERR). Segment
 * fills fields by number and escapes the values; assemble() encodes the segments in GB2312 and
 * puts in front an MSH with a fresh control ID and the character set the bytes need. The other
 * helpers turn record values into report text: out-of-range values, floors, abnormal flags, birth
 * dates from an age in days and the sample-quality words. unescaped() reverses escaped() for
 * values from a peer.
 */
#include "hl7msg.h"

#include "data/bulkrecordreader.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"

#include <QTextCodec>

#include <atomic>

namespace {

// MSH-1, the field separator, and MSH-2, the encoding characters, written as one piece.
const char kHeader[] = "MSH|^~\\&";
const QChar kSep = QLatin1Char('|');

// A segment as its fields by number; written up to the last one, then one more "|".
class Segment
{
public:
    Segment(const char *id, int lastField)
    {
        // Fields 0 to lastField, field 0 the segment ID; set() and value() must stay within that
        // range. E.g. Segment("PID", 3) with field 1 set to "1" gives "PID|1|||".
        for (int i = 0; i <= lastField; ++i)
            m_fields << QString();
        m_fields[0] = QLatin1String(id);
    }
    Segment &set(int field, const QString &text)
    {
        m_fields[field] = text;
        return *this;
    }
    // A value from a record or a peer: escaped.
    Segment &value(int field, const QString &text) { return set(field, HL7msg::escaped(text)); }
    QString text() const { return m_fields.join(kSep) + kSep; }

private:
    QStringList m_fields;
};

QString g(double v)
{
    // Six significant digits: 0.0585 stays "0.0585", 1234567 becomes "1.23457e+06".
    return QString::number(v, 'g', 6);
}

enum MessageKind { Result, Qc, Ack };

QString mshSegment(MessageKind kind, const QString &charset, const QString &controlId,
                   const QString &now)
{
    // MSH-1 and MSH-2 are the header itself; fields from MSH-3 on.
    QStringList f;
    // f[i] is MSH-(i+3): f[4] the time (MSH-7), f[6] the message type (MSH-9), f[7] the control ID
    // (MSH-10), f[10] the device ID (MSH-13, left out of acknowledgements), f[13] MSH-16 and f[15]
    // the character set (MSH-18).
    for (int i = 0; i < 18; ++i)
        f << QString();
    f[0] = QStringLiteral("1");
    f[1] = QStringLiteral("VantorialK");
    f[4] = now;
    f[5] = QStringLiteral("2");
    f[6] = kind == Ack ? QStringLiteral("ACK^Q03") : QStringLiteral("ORU^R01");
    f[7] = controlId;
    f[8] = QStringLiteral("p");
    f[9] = QStringLiteral("2.3.1");
    if (kind != Ack)
        f[10] = HL7msg::escaped(DeviceSettingIni::Instance()->getDeviceID());
    if (kind == Result)
        f[13] = QStringLiteral("0");
    else if (kind == Qc)
        f[13] = QStringLiteral("2");
    f[15] = charset;
    return QLatin1String(kHeader) + kSep + f.join(kSep) + kSep;
}

// The segments in GB2312, each ended by a carriage return. MSH-18 names what
// was sent: plain ASCII, or GB 2312 ("ISO IR58") once any byte is Chinese.
QByteArray assemble(MessageKind kind, const QStringList &segments)
{
    QTextCodec *codec = QTextCodec::codecForName("GB2312");
    QByteArray body;
    for (const QString &s : segments)
        body += codec->fromUnicode(s) + '\r';
    const auto wide = [](const QByteArray &b) {
        for (char c : b) {
            if (uchar(c) >= 0x80)
                return true;
        }
        return false;
    };
    // The control ID and time are taken once, so the ASCII and the GB 2312 MSH differ only in
    // MSH-18.
    const QString controlId = HL7msg::nextControlId();
    const QString now = Clock::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QByteArray msh = codec->fromUnicode(mshSegment(kind, QStringLiteral("ASCII"), controlId, now));
    // GB2312 writes Chinese as bytes of 0x80 and above and ASCII as itself, so any high byte in
    // the body or in the MSH (the device ID) means GB 2312.
    if (wide(body) || wide(msh))
        msh = codec->fromUnicode(mshSegment(kind, QStringLiteral("ISO IR58"), controlId, now));
    return msh + '\r' + body;
}

// The record's word of one group, written in the interface's language; an
// unknown word stays as it is.
QString rewrite(const QString &text,
                const QVector<QPair<QStringList, QPair<QString, QString>>> &groups)
{
    // A text found in any of a group's words comes back in the group's Chinese word under a
    // Chinese interface and its English word otherwise, e.g. "Vollblut" gives "whole blood" under
    // an English one.
    const bool chinese = GlobalVariable::slanguage == GlobalVariable::Chinese;
    for (const auto &group : groups) {
        if (group.first.contains(text))
            return chinese ? group.second.first : group.second.second;
    }
    return text;
}

QString patientTypeText(const QString &text)
{
    static const QVector<QPair<QStringList, QPair<QString, QString>>> groups = {
            {{QStringLiteral("住院"), QStringLiteral("inpatient"), QStringLiteral("In-patient"),
              QStringLiteral("Paziente interno"), QStringLiteral("Стационарный пациент"),
              QStringLiteral("Stationaerer Patient"), QStringLiteral("Paciente internado"),
              QStringLiteral("Paciente hospitalizado"), QStringLiteral("입원 환자")},
             {QStringLiteral("住院"), QStringLiteral("inpatient")}},
            {{QStringLiteral("门诊"), QStringLiteral("outpatient"), QStringLiteral("Out-patient"),
              QStringLiteral("Paziente esterno"), QStringLiteral("Амбулаторный пациент"),
              QStringLiteral("Ambulanter Patient"), QStringLiteral("Paciente ambulatorial"),
              QStringLiteral("Paciente ambulatorio"), QStringLiteral("외래 환자")},
             {QStringLiteral("门诊"), QStringLiteral("outpatient")}}};
    return rewrite(text, groups);
}

QString sampleTypeText(const QString &text)
{
    static const QVector<QPair<QStringList, QPair<QString, QString>>> groups = {
            {{QStringLiteral("全血"), QStringLiteral("whole blood"), QStringLiteral("Whole Blood"),
              QStringLiteral("Sangue intero"), QStringLiteral("Цельная кровь"),
              QStringLiteral("Vollblut"), QStringLiteral("Sangue Total"),
              QStringLiteral("Sangre total"), QStringLiteral("전혈")},
             {QStringLiteral("全血"), QStringLiteral("whole blood")}},
            {{QStringLiteral("血清"), QStringLiteral("serum"), QStringLiteral("Serum"),
              QStringLiteral("Siero"), QStringLiteral("Сыворотка"), QStringLiteral("Soro"),
              QStringLiteral("Suero"), QStringLiteral("혈청")},
             {QStringLiteral("血清"), QStringLiteral("serum")}},
            {{QStringLiteral("血浆"), QStringLiteral("plasma"), QStringLiteral("Plasma"),
              QStringLiteral("Плазма"), QStringLiteral("혈장")},
             {QStringLiteral("血浆"), QStringLiteral("plasma")}}};
    return rewrite(text, groups);
}

double floorOf(const QString &name, int unitType)
{
    // The conventional-unit floors are the SI ones converted and kept to two decimals.
    const auto conv = [unitType](double si, double factor) {
        // Unit type 1 keeps the SI floor; any other multiplies by factor and rounds to two
        // decimals, e.g. TBIL: -2 * 0.0585 = -0.117, written "-0.12".
        return unitType == 1 ? si : QString::number(si * factor, 'f', 2).toDouble();
    };
    if (name == QLatin1String("TBIL"))
        return conv(-2, 0.0585);
    if (name == QLatin1String("DBIL"))
        return conv(-1, 0.0585);
    // UREA's conventional floor is a fixed value, not derived.
    if (name == QLatin1String("UREA"))
        return unitType == 1 ? -1 : -6.01;
    if (name == QLatin1String("ALT") || name == QLatin1String("AST") || name == QLatin1String("GGT")
        || name == QLatin1String("ALP"))
        return -5;
    if (name == QLatin1String("CK"))
        return -20;
    if (name == QLatin1String("AMY"))
        return -10;
    // Items not named above have a floor of 0.
    return 0;
}

} // namespace

HL7msg *HL7msg::Instance()
{
    static HL7msg *const instance = new HL7msg;
    return instance;
}

QString HL7msg::nextControlId()
{
    static std::atomic<unsigned> counter {0};
    // fetch_add gives concurrent callers distinct numbers; the count wraps after 10000 and is
    // padded to four digits, so an ID is the 14-digit time and e.g. "0042".
    const unsigned n = counter.fetch_add(1) % 10000;
    return Clock::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))
            + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

QString HL7msg::escaped(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '|':
            out += QLatin1String("\\F\\");
            break;
        case '^':
            out += QLatin1String("\\S\\");
            break;
        case '~':
            out += QLatin1String("\\R\\");
            break;
        case '\\':
            out += QLatin1String("\\E\\");
            break;
        case '&':
            out += QLatin1String("\\T\\");
            break;
        default:
            // No carriage return or framing byte may stand inside a value.
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\X%1\\")
                               .arg(c.unicode(), 2, 16, QLatin1Char('0'))
                               .toUpper();
            else
                out += c;
        }
    }
    return out;
}

QString HL7msg::unescaped(const QString &value)
{
    QString out;
    int i = 0;
    while (i < value.size()) {
        const int end
                = value.at(i) == QLatin1Char('\\') ? value.indexOf(QLatin1Char('\\'), i + 1) : -1;
        if (end < 0) {
            out += value.at(i++);
            continue;
        }
        const QString code = value.mid(i + 1, end - i - 1);
        if (code == QLatin1String("F"))
            out += QLatin1Char('|');
        else if (code == QLatin1String("S"))
            out += QLatin1Char('^');
        else if (code == QLatin1String("R"))
            out += QLatin1Char('~');
        else if (code == QLatin1String("E"))
            out += QLatin1Char('\\');
        else if (code == QLatin1String("T"))
            out += QLatin1Char('&');
        else if (code.startsWith(QLatin1Char('X')) && code.size() > 1 && code.size() % 2 == 1) {
            bool ok = true;
            QString hex;
            for (int k = 1; ok && k < code.size(); k += 2)
                hex += QChar(code.mid(k, 2).toUShort(&ok, 16));
            if (!ok) {
                out += value.at(i++);
                continue;
            }
            out += hex;
        } else {
            out += value.at(i++);
            continue;
        }
        i = end + 1;
    }
    return out;
}

QString HL7msg::lessRRvalueHandle(const QString &name, double value, double lower, int unitType)
{
    // CK-MB is always its plain number, whatever its floor.
    if (name == QLatin1String("CK-MB"))
        return g(value);
    const double floor = floorOf(name, unitType);
    // E.g. ALT (floor -5) with lower limit 5: -3 gives "<=5", -7 gives "---".
    if (value >= floor && value <= lower)
        return QStringLiteral("<=") + g(lower);
    if (value < floor)
        return QStringLiteral("---");
    return g(value);
}

QString HL7msg::abnormalFlag(const TestDB &item)
{
    // No range applies to a missing result (empty, as HL7 has it); an
    // implausible one is abnormal ("A"); at or above the linear limit the
    // value is only known not to be lower, so it is never "L".
    if (item.noResult())
        return QString();
    if (item.implausible())
        return QStringLiteral("A");
    // At or above the linear limit only "H" (above the reference high) or nothing, e.g. limit 500,
    // reference high 40, value 600 gives "H".
    if (item.value >= item.rangeHigh)
        return item.value > item.refHigh ? QStringLiteral("H") : QString();
    // Inside the linear range: "L" below the reference low, "H" above the reference high,
    // otherwise "N".
    return item.value < item.refLow    ? QStringLiteral("L")
            : item.value > item.refHigh ? QStringLiteral("H")
                                        : QStringLiteral("N");
}

QString HL7msg::qcValueText(const QualityControlResult &item)
{
    // A QC item without a result goes out as "---", the rest as six significant digits.
    return item.noResult() ? QStringLiteral("---") : g(item.result);
}

QStringList HL7msg::valueTexts(const QVector<TestDB> &items)
{
    QStringList texts;
    // The TG before LDL-C, as the reports read it: one rule for what a
    // derived LDL-C shows on screen, on paper and at the LIS.
    double tg = AnalyzeResult::kNoTg;
    // A TG in range passes its value, any other TG 0; with no TG before it an LDL-C sees kNoTg, so
    // TG must come first in items for the rule to use it.
    for (const TestDB &item : items) {
        const int unitType = AnalyzeResult::getUnittype(item.name, item.unit);
        // Both limits are strict: a value equal to either is out of range.
        const bool inRange = item.value < item.rangeHigh && item.value > item.rangeLow;
        if (item.name == QLatin1String("TG"))
            tg = inRange ? item.value : 0;
        QString text;
        // E.g. a value at or above a limit of 500 gives ">=500".
        if (item.value >= item.rangeHigh) {
            text = QStringLiteral(">=") + g(item.rangeHigh);
        } else if (item.value <= item.rangeLow) {
            text = lessRRvalueHandle(item.name, item.value, item.rangeLow, unitType);
        } else {
            const bool ldlUnknown = item.name == QLatin1String("LDL-C")
                    && AnalyzeResult::ldlWithoutValue(tg, unitType);
            text = ldlUnknown ? QStringLiteral("---")
                              : AnalyzeResult::getResultStr(item.name, item.value, unitType);
        }
        // A positive A/G ratio reads as a ratio to 1, e.g. "1.5/1", the ">=" and "<=" forms
        // included.
        if (item.name == QLatin1String("A/G") && item.value > 0)
            text += QStringLiteral("/1");
        // A missing or implausible value goes out as no number at all.
        if (!item.reportable())
            text = QStringLiteral("---");
        texts << text;
    }
    return texts;
}

QString HL7msg::birthDate(int ageDays, const QDate &checkDate)
{
    // Whole years give only the year, whole 30-day months the year and month, anything else the
    // full date: 730 days go back two years, 60 days two months, 45 days 45 days. Age 0 gives the
    // check date's year.
    if (ageDays < 0)
        return QString();
    if (ageDays % 365 == 0)
        return checkDate.addYears(-ageDays / 365).toString(QStringLiteral("yyyy"));
    if (ageDays % 30 == 0)
        return checkDate.addMonths(-ageDays / 30).toString(QStringLiteral("yyyyMM"));
    return checkDate.addDays(-ageDays).toString(QStringLiteral("yyyyMMdd"));
}

QString HL7msg::sampleQuality(int errcode, int grade, bool chinese)
{
    // Bits 0 to 2 of errcode choose icterus (1), hemolysis (2) and lipemia (4) in any mix; grade
    // bits 0 to 2 grade the icterus and bits 3 to 5 the hemolysis, the highest set bit winning.
    // E.g. errcode 3 and grade 0x12 give "icterus 2+ hemolysis 2+"; lipemia has no grade.
    const int e = errcode & 7;
    const QString icterus = grade & 0x04 ? QStringLiteral(" 3+")
            : grade & 0x02               ? QStringLiteral(" 2+")
            : grade & 0x01               ? QStringLiteral(" 1+")
                                         : QString();
    const QString hemolysis = grade & 0x20 ? QStringLiteral(" 3+")
            : grade & 0x10                 ? QStringLiteral(" 2+")
            : grade & 0x08                 ? QStringLiteral(" 1+")
                                           : QString();
    const QString ict = chinese ? QStringLiteral("黄疸") : QStringLiteral("icterus");
    const QString hem = chinese ? QStringLiteral("溶血") : QStringLiteral("hemolysis");
    const QString lip = chinese ? QStringLiteral("脂血") : QStringLiteral("lipemia");
    switch (e) {
    case 1:
        return ict + icterus;
    case 2:
        // The Chinese words carry the grade without a blank.
        return hem + (chinese ? hemolysis.trimmed() : hemolysis);
    case 3:
        return ict + icterus + QLatin1Char(' ') + hem + hemolysis;
    case 4:
        return lip;
    case 5:
        return ict + icterus + QLatin1Char(' ') + lip;
    case 6:
        return hem + hemolysis + QLatin1Char(' ') + lip;
    case 7:
        return ict + icterus + QLatin1Char(' ') + hem + hemolysis + QLatin1Char(' ') + lip;
    default:
        return QString();
    }
}

QByteArray HL7msg::packmessage(const AnalyzeResult &result, const PatientGet &order)
{
    const QString when = result.checkDate.toString(QStringLiteral("yyyyMMdd"))
            + result.checkTime.toString(QStringLiteral("HHmmss"));
    // Any sex other than "male" or "female", empty included, goes out as "O".
    const QString sex = result.patientSex == QLatin1String("male") ? QStringLiteral("M")
            : result.patientSex == QLatin1String("female")         ? QStringLiteral("F")
                                                                   : QStringLiteral("O");
    // A worklist order's birthday and ward win over the record's age and patient type when they
    // are not empty; the same holds for its sample type in OBR-15.
    Segment pid("PID", 30);
    pid.set(1, QStringLiteral("1"))
            .value(3, result.patientId)
            .value(5, result.patientName)
            .value(7,
                   !order.birthday.isEmpty()
                           ? order.birthday
                           : birthDate(result.patientAge, result.getDateTime().date()))
            .set(8, sex)
            .value(18, !order.ward.isEmpty() ? order.ward : patientTypeText(result.patientType))
            .value(21, result.patientIdentity);

    Segment obr("OBR", 48);
    obr.set(1, QStringLiteral("1"))
            .value(3, result.patientId)
            .set(4, QStringLiteral("1^1"))
            .set(7, when)
            .value(15, !order.dsp26.isEmpty() ? order.dsp26 : sampleTypeText(result.swatchType))
            .value(17, result.patientOffices)
            .value(18,
                   sampleQuality(result.panelErrcode, result.panelGrade,
                                 GlobalVariable::slanguage == GlobalVariable::Chinese))
            .value(44, result.discType)
            .value(45, result.panelID)
            .value(46, result.panelLot)
            .set(47, QString::number(result.panelIndex));
    // This error bit adds a fixed Chinese remark in OBR-48, written without escaping.
    if (result.panelErrcode & 0x8000000)
        obr.set(48, QStringLiteral("样本极度异常"));

    QStringList segments {pid.text(), obr.text()};
    // The texts are made for the whole list at once since the TG value carries across items; index
    // i matches testDB's.
    const QStringList values = valueTexts(result.testDB);
    for (int i = 0; i < result.testDB.size(); ++i) {
        const TestDB &item = result.testDB.at(i);
        const QString flag = abnormalFlag(item);
        Segment obx("OBX", 19);
        // OBX-5 and OBX-13 both carry the value text, OBX-7 the reference range as "low-high",
        // OBX-18 and OBX-19 the linear range.
        obx.set(1, QString::number(i + 1))
                .set(2, QStringLiteral("ST"))
                .value(4, item.name)
                .value(5, values.at(i))
                .value(6, item.unit)
                .set(7, g(item.refLow) + QLatin1Char('-') + g(item.refHigh))
                .set(8, flag)
                .value(13, values.at(i))
                .set(14, when)
                .set(18, g(item.rangeLow))
                .set(19, g(item.rangeHigh));
        segments << obx.text();
    }
    return assemble(Result, segments);
}

QByteArray HL7msg::packqcmessage(const QVector<QualityControlResult> &group)
{
    Segment pid("PID", 30);
    pid.set(1, QStringLiteral("1"));
    Segment obr("OBR", 47);
    obr.set(1, QStringLiteral("1")).set(4, QStringLiteral("1^1"));
    // The disc fields come from the first record's disc type; an empty group gives PID and OBR
    // with no disc fields and no OBX.
    if (!group.isEmpty()) {
        const BulkRecordReader::DiscFields disc
                = BulkRecordReader::readDiscType(group.first().discType);
        obr.value(44, group.first().discType)
                .value(45, disc.panelId)
                .value(46, disc.lot)
                .value(47, disc.index);
    }
    QStringList segments {pid.text(), obr.text()};
    for (int i = 0; i < group.size(); ++i) {
        const QualityControlResult &r = group.at(i);
        Segment obx("OBX", 19);
        obx.set(1, QString::number(i + 1))
                .set(2, QStringLiteral("ST"))
                .value(4, r.name)
                .set(5, qcValueText(r))
                .value(6, r.unit)
                .value(9, r.analyzeType)
                .value(10, r.lot)
                .set(13, qcValueText(r))
                .set(14,
                     r.analyzeDate.toString(QStringLiteral("yyyyMMdd"))
                             + r.analyzeTime.toString(QStringLiteral("HHmmss")));
        segments << obx.text();
    }
    return assemble(Qc, segments);
}

QByteArray HL7msg::ackmessage(bool accepted, const QString &controlId)
{
    // A peer message without a control ID is answered with "1".
    const QString id = controlId.isEmpty() ? QStringLiteral("1") : escaped(controlId);
    QStringList segments;
    // Accepted: MSA code AA, error code 0 and an ERR segment; otherwise AE, "Segment sequence
    // error" and error code 100, with no ERR.
    if (accepted) {
        segments << QStringLiteral("MSA|AA|%1|Message accepted|||0|").arg(id)
                 << QStringLiteral("ERR|0|");
    } else {
        segments << QStringLiteral("MSA|AE|%1|Segment sequence error|||100|").arg(id);
    }
    return assemble(Ack, segments);
}
