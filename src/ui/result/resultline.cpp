/*
 * Builds the "|"-separated result and patient lines that pages and printouts read by position, and
 * the field texts they share. getTestStr writes eleven patient fields and then one "#"-joined
 * field per result entry into ctx.resultLine. Each entry field comes from cells(), which raises
 * belowFloor when an entry falls below its display floor; that flag drives ctx.repeat and the
 * blood-ammonia notice. getPatientStr writes the shorter line that a failed check's page reads.
 * reportCells wraps cells() for a stored record and carries the TG value across entries, so a
 * later LDL-C can be blanked.
 */
#include "resultline.h"

#include "belowrange.h"
#include "data/panelcatalog.h"
#include "resultprintcontext.h"

#include "platform/clock.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {

const QChar kSep = QLatin1Char('|');
// The fan-filter reminder is raised only for 747 firmware versions below this number.
const int kFanFilterFirmware = 147;
const qint64 kFanFilterPeriodS = 1382399; // 16 days less one second
// Eight hours in milliseconds, taken off the clock reading before it is turned into seconds.
const qint64 kChinaOffsetMs = 28800000;

QString tr(const char *text)
{
    return QCoreApplication::translate("CheckResultDialog", text);
}

// Fields are name, value, flag, range and unit, joined with "#" so they nest inside one "|" field.
// cells() only ever raises belowFloor, so one flag collects the result across all entries.
QString itemField(const ResultPrintContext &ctx, const TestDB &entry, bool &belowFloor)
{
    const ResultLine::Cells c = ResultLine::cells(entry, ctx.unitType, belowFloor);
    // When Chinese names are printed, a code missing from the map gives an empty name.
    const QString name
            = ctx.chineseNamesPrinted() ? ctx.chineseNames.value(entry.name) : entry.name;
    return QStringList {name, c.value, c.flag, c.range, entry.unit}.join(QLatin1Char('#'));
}

} // namespace

namespace ResultLine {

QString ageText(int days)
{
    // An age of -1 gives an empty field, and getTestStr turns that empty field into the
    // missing-age notice.
    if (days == -1)
        return QString();
    // Years are tested before months. For example, 730 days is 2 years, 360 days is 12 months and
    // 45 days stays 45 days. Zero days counts as zero years.
    if (days % 365 == 0)
        return QString::number(days / 365) + QLatin1Char(' ') + tr("岁");
    if (days % 30 != 0)
        return QString::number(days) + QLatin1Char(' ') + tr("天");
    return QString::number(days / 30) + QLatin1Char(' ') + tr("月");
}

QString sexText(const QString &stored)
{
    // Only the exact lowercase stored words are translated; any other text is shown as stored.
    if (stored == QLatin1String("male"))
        return tr("男");
    if (stored == QLatin1String("female"))
        return tr("女");
    return stored;
}

QString sampleTypeText(const QString &stored)
{
    // A record keeps the caption of the language it was checked in: show the
    // one of the language now in use.
    static const QStringList wholeBlood {
            QStringLiteral("全血"),          QStringLiteral("whole blood"),
            QStringLiteral("Whole Blood"),   QStringLiteral("Sangue intero"),
            QStringLiteral("Цельная кровь"), QStringLiteral("Vollblut"),
            QStringLiteral("Sangue Total"),  QStringLiteral("Sangre total"),
            QStringLiteral("전혈")};
    static const QStringList serum {QStringLiteral("血清"),      QStringLiteral("serum"),
                                    QStringLiteral("Serum"),     QStringLiteral("Siero"),
                                    QStringLiteral("Сыворотка"), QStringLiteral("Soro"),
                                    QStringLiteral("Suero"),     QStringLiteral("혈청")};
    static const QStringList plasma {QStringLiteral("血浆"), QStringLiteral("plasma"),
                                     QStringLiteral("Plasma"), QStringLiteral("Плазма"),
                                     QStringLiteral("혈장")};
    // A caption in none of the three lists, for example an empty one, is returned unchanged.
    if (wholeBlood.contains(stored))
        return QCoreApplication::translate("SelectSwatchTypeDialog", "全血");
    if (serum.contains(stored))
        return QCoreApplication::translate("SelectSwatchTypeDialog", "血清");
    if (plasma.contains(stored))
        return QCoreApplication::translate("SelectSwatchTypeDialog", "血浆");
    return stored;
}

QString serumIndexText(int errcode, int grade)
{
    QStringList parts;
    // Bit 0x1 adds the first index with a grade from bits 0x01–0x04, where the highest set bit
    // wins. For example, grade 0x03 gives " 2+".
    if (errcode & 0x1) {
        QString t = tr("黄疸");
        if (grade & 0x04)
            t += QLatin1String(" 3+");
        else if (grade & 0x02)
            t += QLatin1String(" 2+");
        else if (grade & 0x01)
            t += QLatin1String(" 1+");
        parts << t;
    }
    // Bit 0x2 grades the second index the same way, using bits 0x08–0x20.
    if (errcode & 0x2) {
        QString t = tr("溶血");
        if (grade & 0x20)
            t += QLatin1String(" 3+");
        else if (grade & 0x10)
            t += QLatin1String(" 2+");
        else if (grade & 0x08)
            t += QLatin1String(" 1+");
        parts << t;
    }
    // The third index never carries a grade.
    if (errcode & 0x4)
        parts << tr("脂血");
    return parts.isEmpty() ? QStringLiteral(" ") : parts.join(QLatin1Char(' '));
}

QString checkTimeText(const QDate &date, const QTime &time, int language)
{
    // Only language 1 writes year first; every other value writes day first.
    const QString format
            = language == 1 ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("dd/MM/yyyy");
    return date.toString(format) + QLatin1Char(' ') + time.toString(QStringLiteral("hh:mm"));
}

QString printTimeText(int language)
{
    // The instrument's clock: the operator may have set it apart from the host's.
    const QDateTime now = Clock::currentDateTime();
    return checkTimeText(now.date(), now.time(), language);
}

QString limitText(double value)
{
    // For example, 0.5 gives "0.5" and 1234567 gives "1.23457e+06".
    return QString::number(value, 'g', 6);
}

QString stampText(quint32 seconds)
{
    // Unlike the QC table's own helper, this adds no leading "-"; the callers add it.
    if (seconds == 0)
        return QStringLiteral("0");
    return QDateTime::fromSecsSinceEpoch(qint64(seconds) + 28800)
            .toString(QStringLiteral("yyyyMMddhhmm"));
}

// The value text comes from the report range. At or above rangeHigh it is "≥" and the limit; at or
// below rangeLow it goes to lessRRvalueHandle, which may raise belowFloor; otherwise the value is
// formatted in unitType. The noResult and implausible tests run last and override both value and
// flag.
Cells cells(const TestDB &e, int unitType, bool &belowFloor)
{
    const bool ag = e.name == QLatin1String("A/G");
    Cells c;
    if (e.value >= e.rangeHigh)
        c.value = QStringLiteral("≥") + limitText(e.rangeHigh);
    else if (e.value <= e.rangeLow)
        c.value = lessRRvalueHandle(e.name, e.value, e.rangeLow, unitType, belowFloor);
    else
        c.value = AnalyzeResult::getResultStr(e.name, e.value, unitType);
    // A positive A/G ratio is written as "x/1", matching its range text.
    if (ag && e.value > 0)
        c.value += QLatin1String("/1");

    // A value of zero or less is never flagged.
    if (e.value <= 0)
        c.flag = QStringLiteral(" ");
    else if (e.value >= e.rangeHigh)
        // At or above the linear limit the value is unknown beyond it: never low.
        c.flag = e.value > e.refHigh ? QStringLiteral("↑") : QStringLiteral(" ");
    else if (e.value < e.refLow)
        c.flag = e.refLow > 0 ? QStringLiteral("↓") : QStringLiteral(" ");
    else if (e.value > e.refHigh)
        c.flag = QStringLiteral("↑");
    else
        c.flag = QStringLiteral(" ");

    c.range = limitText(e.refLow) + QLatin1Char('-') + limitText(e.refHigh);
    if (ag)
        c.range += QLatin1String("/1");

    // noResult is tested first, so an entry that is both missing and implausible shows a blank
    // flag.
    if (e.noResult()) {
        // Below every display floor, CK-MB's missing one included.
        belowFloor = true;
        c.value = QStringLiteral("---");
        c.flag = QStringLiteral(" ");
    } else if (e.implausible()) {
        c.value = QStringLiteral("---");
        c.flag = QString::fromLatin1(kImplausibleFlag);
    }
    return c;
}

Cells reportCells(const TestDB &e, double &tgValue, int &unitType)
{
    // The unit type comes from each entry's own stored unit rather than from the caller, and is
    // handed back so the caller keeps it.
    unitType = AnalyzeResult::getUnittype(e.name, e.unit);
    bool belowFloor = false;
    Cells c = cells(e, unitType, belowFloor);
    // Both bounds are strict, so a value equal to either report limit counts as out of range.
    const bool inRange = e.value < e.rangeHigh && e.value > e.rangeLow;
    // TG keeps its value only when in range and is 0 otherwise. A later LDL-C then passes that
    // value to ldlWithoutValue.
    if (e.name == QLatin1String("TG"))
        tgValue = inRange ? e.value : 0;
    // Out-of-range entries, LDL-C included, keep the texts cells() gave them.
    if (!inRange)
        return c;
    if (e.name == QLatin1String("LDL-C") && AnalyzeResult::ldlWithoutValue(tgValue, unitType))
        c.value = QStringLiteral("---");
    return c;
}

Fields::Fields(const QString &line)
    : m_parts(line.split(kSep, Qt::KeepEmptyParts))
{ }

} // namespace ResultLine

// The notices are always listed in this order: fan filter, missing age, blood ammonia.
QStringList ResultLineNotices::texts() const
{
    QStringList out;
    if (fanFilter)
        out << tr("请清洁风扇过滤网");
    if (missingAge)
        out << tr("未输入年龄，默认成人参考范围。");
    if (bloodAmmonia)
        out << tr("样本异常会影响血氨检测。如为严重黄疸样本，可将血浆样本稀释一倍后复测。"
                  "（不可使用全血样本直接稀释）");
    return out;
}

ResultLineNotices getTestStr(ResultPrintContext &ctx, const QString &firmware747, int &reminderTime,
                             qint64 nowMs)
{
    using namespace ResultLine;
    AnalyzeResult &r = ctx.record;
    // Reset on every call, so a repeat flag from an earlier line never carries over.
    ctx.repeat = false;
    bool belowFloor = false;
    if (ctx.chineseNamesPrinted())
        AnalyzeResult::setchinesename(ctx.chineseNames);

    // Fixed positions 0–10, which the pages read by index (7 is check time, 8 serum index, 9 disc
    // type, 10 identity). Entry fields start at index 11.
    QStringList fields {r.getPatientName(),
                        r.getPatientId(),
                        ageText(r.getPatientAge()),
                        sexText(r.getPatientSex()),
                        r.getPatientOffices(),
                        r.getPatientType(),
                        sampleTypeText(r.getswatchType()),
                        checkTimeText(r.getDate(), r.getTime(), ctx.language),
                        serumIndexText(r.getPanelErrcode(), r.getPanelGrade()),
                        r.getDiscType(),
                        r.getPatientIdentity()};
    for (const TestDB &entry : r.getTestDB())
        fields << itemField(ctx, entry, belowFloor);
    // The line ends with a separator after its last field.
    ctx.resultLine = fields.join(kSep) + kSep;

    const int errcode = r.getPanelErrcode();
    // ctx.repeat follows belowFloor only when none of the index bits 0x1–0x4 is set; otherwise it
    // stays false.
    if ((errcode & 0x7) == 0)
        ctx.repeat = belowFloor;

    ResultLineNotices notices;
    bool versionOk = false;
    // Version text that is not a number leaves versionOk false, and no reminder is raised.
    const int version = firmware747.toInt(&versionOk);
    if ((errcode & 0x800 || errcode & 0x80000) && versionOk && version < kFanFilterFirmware) {
        // qAbs makes a clock moved backwards past the period also trigger the reminder. A stored
        // reminderTime of 0 fires at once.
        const qint64 now = (nowMs - kChinaOffsetMs) / 1000;
        if (qAbs(now - reminderTime) > kFanFilterPeriodS) {
            // reminderTime is replaced only when the reminder fires; the caller keeps the new
            // value.
            reminderTime = int(now);
            notices.fanFilter = true;
        }
    }
    notices.missingAge = fields.at(2).isEmpty();
    // Raised when any entry of a blood-ammonia panel fell below its floor.
    notices.bloodAmmonia = belowFloor && ctx.panelId == PanelCatalog::kBloodAmmonia;
    return notices;
}

void getPatientStr(ResultPrintContext &ctx)
{
    using namespace ResultLine;
    AnalyzeResult &r = ctx.record;
    const QString when = checkTimeText(r.getDate(), r.getTime(), ctx.language);
    // Cleared first, so an analyzeType other than 0 or 1 leaves the line empty.
    ctx.patientLine.clear();
    if (ctx.analyzeType == 0) {
        const PatientInfo &p = ctx.patient;
        // Uses the same positions as the first eleven fields of the result line, so patientBlock
        // can read either line. Name, sex, ward and sample type come from ctx.patient; id and age
        // come from the record. Field 8 is left empty.
        ctx.patientLine = QStringList {p.Name(),
                                       r.getPatientId(),
                                       ageText(r.getPatientAge()),
                                       sexText(p.Sex()),
                                       p.Offices(),
                                       p.Patienttype(),
                                       sampleTypeText(p.Swatchtype()),
                                       when,
                                       QString(),
                                       r.getDiscType(),
                                       p.Identity()}
                                  .join(kSep);
    } else if (ctx.analyzeType == 1) {
        // The QC fault page reads the check time at position 0 and the disc type at position 2.
        ctx.patientLine = QStringList {when, QString(), r.getDiscType()}.join(kSep);
    }
}
