// Result texts, unit systems, item names and the calibration stamps of a check.
#include "analyzeresult.h"

#include "globalvariable.h"
#include "settings/devicesettingini.h"

namespace {

// Seconds between the instrument's UTC+8 wall time and the stamps it sends.
constexpr qint64 kUtc8Seconds = 8 * 3600;
// All bits set is stored as the stamp when a time text does not parse.
constexpr quint32 kInvalidStamp = 0xFFFFFFFFu;

// An exact, case-sensitive match against the listed codes.
bool in(const QString &code, std::initializer_list<const char *> codes)
{
    for (const char *c : codes) {
        if (code == QLatin1String(c))
            return true;
    }
    return false;
}

// Decimals of a value: the lowest band first, each band an upper bound.
int band(double value, std::initializer_list<std::pair<double, int>> bands, int top)
{
    // Bounds must be listed in ascending order, and the first bound the value is below wins. With
    // {{10, 2}, {100, 1}} and top 0, 5 gives 2, 50 gives 1 and 150 gives 0. Negative values fall
    // in the lowest band.
    for (const auto &b : bands) {
        if (value < b.first)
            return b.second;
    }
    return top;
}

// si picks the SI column. CHOL in SI at 9.5 gives 2 decimals, and in conventional units at 150
// gives 0. Codes with one answer ignore si, and unlisted codes get 1.
int decimals(const QString &code, double v, bool si)
{
    if (in(code, {"ALB", "TP", "GLO", "IBIL"}))
        return si ? 1 : 2;
    if (in(code, {"CRE", "UA"}))
        return si ? 0 : 2;
    if (in(code, {"TBIL", "DBIL"}))
        return si ? band(v, {{100, 1}}, 0) : 2;
    if (in(code, {"CHOL", "GLU"}))
        return si ? band(v, {{10, 2}}, 1) : band(v, {{100, 1}}, 0);
    if (code == QLatin1String("TG"))
        return si ? band(v, {{10, 2}}, 1) : 0;
    if (code == QLatin1String("HDL-C"))
        return si ? band(v, {{10, 2}}, 1) : 1;
    if (code == QLatin1String("LDL-C"))
        return si ? 2 : 1;
    if (in(code, {"Ca2+", "K+", "Mg2+", "P"}))
        return 2;
    if (in(code, {"UREA", "GSP", "HCY"}))
        return band(v, {{10, 2}}, 1);
    if (code == QLatin1String("TBA"))
        return band(v, {{10, 2}, {100, 1}}, 0);
    if (in(code, {"ALT", "AST", "CK", "CK-MB", "GGT"}))
        return band(v, {{10, 1}}, 0);
    if (in(code, {"Cl-", "Hb"}))
        return band(v, {{100, 1}}, 0);
    if (in(code, {"Na+", "AG", "ALP", "AMY", "CHE", "LDH", "a-HBDH"}))
        return 0;
    return 1;
}

// Seconds since 1970 of a local time text, less the UTC+8 offset.
quint32 stamp(const QString &text, const QString &format)
{
    // The text is read with the given format. A text that does not match the format, or an empty
    // text, gives an invalid time.
    const QDateTime t = QDateTime::fromString(text, format);
    if (!t.isValid())
        return kInvalidStamp;
    return quint32(t.toSecsSinceEpoch() - kUtc8Seconds);
}

// The number of characters Change lets a line hold before it breaks the line. Languages not listed
// get 0.
int lineWidth(int language, int type)
{
    switch (language) {
    case GlobalVariable::Chinese: {
        static const int widths[] = {23, 70, 50, 50};
        return type >= 0 && type < 4 ? widths[type] : 50;
    }
    case GlobalVariable::English: {
        static const int widths[] = {46, 131, 114, 137};
        return type >= 0 && type < 4 ? widths[type] : 0;
    }
    case GlobalVariable::Italian:
        return 40;
    case GlobalVariable::Russian:
    case GlobalVariable::German:
    case GlobalVariable::Portuguese:
    case GlobalVariable::Spanish:
    case GlobalVariable::Korean:
        return 30;
    default:
        return 0;
    }
}

// A line that starts with a blank takes back the "-" that ended the line before.
void joinBrokenWord(const QString &line, QStringList &out)
{
    if (!line.startsWith(QLatin1Char(' ')) || out.isEmpty())
        return;
    // Removes the last character of the previous line: the "-" added when that line broke, or its
    // trailing blank when no "-" was added.
    out.last().chop(1);
}

} // namespace

QString AnalyzeResult::getResultStr(const QString &code, double value, int unitType)
{
    // unitType 0 formats in conventional units and any other value in SI. CHOL 5.126 in SI gives
    // "5.13", and 195.4 in conventional units gives "195".
    return QString::number(value, 'f', decimals(code, value, unitType != 0));
}

bool AnalyzeResult::ldlWithoutValue(double tgValue, int unitType)
{
    // This is checked first because kNoTg would otherwise match the test for zero or below.
    if (tgValue == kNoTg)
        return false;
    // Conventional TG 450 is at least 400.02, and 0 is at most 0, so both give true. SI TG 3.1
    // gives false.
    const double tgLimit = unitType == 0 ? 400.02 : 4.52;
    return tgValue <= 0 || tgValue >= tgLimit;
}

int AnalyzeResult::getUnittype(const QString &code, const QString &unit)
{
    // Built once, on the first call.
    static const QMap<QString, QString> conventional = [] {
        QMap<QString, QString> m;
        for (const char *c : {"ALB", "GLO", "TP"})
            m.insert(QLatin1String(c), QStringLiteral("g/dL"));
        for (const char *c : {"CHOL", "CRE", "Ca2+", "DBIL", "GLU", "HDL-C", "IBIL", "LDL-C",
                              "Mg2+", "P", "TBIL", "TG", "UA", "UREA"})
            m.insert(QLatin1String(c), QStringLiteral("mg/dL"));
        return m;
    }();
    const auto it = conventional.constFind(code);
    // 0 only when the code is listed and its unit matches exactly. CHOL in "mmol/L" gives 1, and
    // an unlisted code such as ALT always gives 1.
    return it != conventional.cend() && *it == unit ? 0 : 1;
}

bool TestDB::isImplausible(const QString &name, double value)
{
    // The no-result marker is never counted as implausible, so the two cases stay apart.
    if (isNoResult(value))
        return false;
    // Both are U/L in either unit system: the SI decimals are the shown ones.
    if (name == QLatin1String("CK-MB"))
        return AnalyzeResult::getResultStr(name, value, 1).toDouble() <= 1.0;
    if (name == QLatin1String("ALT"))
        return AnalyzeResult::getResultStr(name, value, 1).toDouble() < -5.0;
    return false;
}

QString AnalyzeResult::qcResultStr(const QualityControlResult &item)
{
    // The marker is shown as "---" and never formatted as a number.
    if (item.noResult())
        return QStringLiteral("---");
    // The unit system comes from the unit stored with this item, not from the current settings.
    return getResultStr(item.name, item.result, getUnittype(item.name, item.unit));
}

void AnalyzeResult::setchinesename(QMap<QString, QString> &names)
{
    static const char *const table[][2] = {
            {"a-HBDH", "a-羟丁酸脱氢酶"},
            {"A/G", "白球比"},
            {"AG", "阴离子间隙"},
            {"ALB", "白蛋白"},
            {"ALP", "碱性磷酸酶"},
            {"ALT", "丙氨酸氨基转移酶"},
            {"AMY", "淀粉酶"},
            {"AST", "天门冬氨酸氨基转移酶"},
            {"CHOL", "胆固醇"},
            {"CK", "肌酸激酶"},
            {"CK-MB", "肌酸激酶同工酶"},
            {"CRE", "肌酐"},
            {"Ca2+", "钙"},
            {"Cl-", "氯"},
            {"DBIL", "直接胆红素"},
            {"GGT", "γ-谷氨酰基转移酶"},
            {"GLO", "球蛋白"},
            {"GLU", "葡萄糖"},
            {"GSP", "糖化血清蛋白"},
            {"HDL-C", "高密度脂蛋白胆固醇"},
            {"Hb", "血红蛋白"},
            {"HbA1c", "糖化血红蛋白"},
            {"IBIL", "间接胆红素"},
            {"K+", "钾"},
            {"LDH", "乳酸脱氢酶"},
            {"LDL-C", "低密度脂蛋白胆固醇"},
            {"Mg2+", "镁"},
            {"Na+", "钠"},
            {"P", "无机磷"},
            {"tCO2", "二氧化碳"},
            {"CO2", "二氧化碳"},
            {"TBIL", "总胆红素"},
            {"TG", "甘油三酯"},
            {"TP", "总蛋白"},
            {"UA", "尿酸"},
            {"UREA", "尿素"},
            {"HCY", "同型半胱氨酸"},
            {"NH3", "血氨"},
            {"CHE", "胆碱酯酶"},
            {"TBA", "总胆汁酸"},
    };
    // The map is emptied, so it ends up holding exactly these rows.
    names.clear();
    for (const auto &row : table)
        names.insert(QString::fromUtf8(row[0]), QString::fromUtf8(row[1]));
}

// Splits text into printable lines. The width depends on the current language and on type.
void AnalyzeResult::Change(const QString &text, int type, QStringList &out)
{
    out.clear();
    const int language = GlobalVariable::slanguage;
    const bool chinese = language == GlobalVariable::Chinese;
    const int width = lineWidth(language, type);
    QString line;
    for (int i = 0; i < text.size(); ++i) {
        line.append(text.at(i));
        // A newline ends the line early and is dropped, so a text of "\n" alone adds one empty
        // line.
        if (line.contains(QLatin1Char('\n'))) {
            line.remove(QLatin1Char('\n'));
            out.append(line);
            line.clear();
        }
        // The break happens once a line exceeds the width, but never on the last character, which
        // the tail below handles. At width 30 the line goes out when its 31st character arrives.
        if (line.size() > width && i != text.size() - 1) {
            // Chinese lines break at any character, with no hyphen and no joining.
            if (!chinese) {
                joinBrokenWord(line, out);
                if (!line.endsWith(QLatin1Char(' ')))
                    line.append(QLatin1Char('-'));
            }
            out.append(line);
            line.clear();
        }
    }
    // The remainder is flushed. An empty remainder adds no line.
    if (line.isEmpty())
        return;
    if (!chinese)
        joinBrokenWord(line, out);
    out.append(line);
}

void AnalyzeResult::setCurveStamp()
{
    // An empty or unparsable calibration time stores 0xFFFFFFFF.
    curveStamp = stamp(DeviceSettingIni::Instance()->getLastCalibratetime(),
                       QStringLiteral("yyyyMMddHHmm"));
}

void AnalyzeResult::setLastCalibrateTime()
{
    const QString text = DeviceSettingIni::Instance()->GetLastCalibrateSuccess();
    // An empty success time stores 0, unlike setCurveStamp. A non-empty text that does not parse
    // still gives 0xFFFFFFFF.
    lastCalibrateTime = text.isEmpty() ? 0 : stamp(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void AnalyzeResult::setBloodType(bool wholeBlood)
{
    // This text is sent as "bloodtype" in the check bodies.
    bloodType = wholeBlood ? QStringLiteral("wholeblood") : QStringLiteral("serum");
}
