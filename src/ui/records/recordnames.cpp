/*
 * Turns stored record values (panel ids, project names, QC check types, ages in days, sex words
 * and fault bits) into the texts the records screens show, translating through the context the
 * caller passes. The panel lookups all end in panelName: panelNameByProject and qcTypeName strip a
 * "_wholeblood" suffix, find the catalog id and hand it on. ageText and sexText translate only
 * their unit or word. faultCode asks the run fault table before its own bit test. The marked-text
 * array exists only so the translation tool extracts these texts under each caller's context.
 */
#include "recordnames.h"

#include "data/panelcatalog.h"
#include "ui/check/runfaultcodes.h"

#include <QCoreApplication>

namespace RecordNames {

// The callers' contexts reach the lookups below as a variable, which lupdate
// cannot follow: the texts each caller looks up are marked here.
[[maybe_unused]] const char *const kLookedUp[] = {
        QT_TRANSLATE_NOOP("ResultTableDialog", "综合生化检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "肝功能检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "肾功能检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "肝肾功能检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "演示套装"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "电解质检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "心肌酶检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "糖脂检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "急诊检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "心肌酶糖脂检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "冻干肝功能检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "冻干肾功能检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "冻干电解质检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "冻干急诊检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "心血管风险检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "冻干心血管风险检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "综合生化20项检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "冻干糖脂检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "冻干综合生化检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "冻干肝肾功能检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "痛风检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "体检检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "胰腺检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "血氨检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "术前检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "肝胆检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "综合生化检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "肝功能检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "肾功能检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "肝肾功能检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "演示套装"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "电解质检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "心肌酶检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "糖脂检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "急诊检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "心肌酶糖脂检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "冻干肝功能检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "冻干肾功能检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "冻干电解质检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "冻干急诊检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "心血管风险检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "冻干心血管风险检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "综合生化20项检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "冻干糖脂检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "冻干综合生化检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "冻干肝肾功能检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "痛风检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "体检检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "胰腺检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "血氨检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "术前检测盘"),
        QT_TRANSLATE_NOOP("QCChkTypeSelectDialog", "肝胆检测盘"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "岁"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "月"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "天"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "男"),
        QT_TRANSLATE_NOOP("ResultTableDialog", "女"),
};

// The catalog name is itself the translation key, so a translation has to be entered under that
// exact source text in the caller's context; with none entered, translate gives back the source
// text.
QString panelName(int panelId, const char *context)
{
    const QString name = PanelCatalog::displayName(panelId);
    // An empty name means the catalog does not know the id and is returned as is; the internal
    // check's name is returned as stored, never translated.
    if (name.isEmpty() || panelId == PanelCatalog::kInternalCheck)
        return name;
    // translate takes its source text as UTF-8 bytes, so the catalog name is converted back for
    // the lookup.
    return QCoreApplication::translate(context, name.toUtf8().constData());
}

QString panelNameByProject(const QString &projectName, const char *context)
{
    QString base = projectName;
    // A whole-blood project shares its panel with the plain project: "X_wholeblood" is matched as
    // "X".
    if (base.endsWith(QLatin1String("_wholeblood")))
        base.chop(int(qstrlen("_wholeblood")));
    // A linear scan in catalog order; the first entry whose project name matches wins, and no
    // match gives an empty string.
    for (const PanelCatalog::Entry &e : PanelCatalog::entries()) {
        if (base == QLatin1String(e.projectName))
            return panelName(e.id, context);
    }
    return QString();
}

QString qcTypeName(const QString &type, const char *context)
{
    QString base = type;
    if (base.endsWith(QLatin1String("_wholeblood")))
        base.chop(int(qstrlen("_wholeblood")));
    bool number = false;
    // toInt succeeds only when the whole stripped text is an integer: "12_wholeblood" gives id 12,
    // while a project name fails and goes to the name lookup.
    const int id = base.toInt(&number);
    // The unstripped type is passed to the project lookup, which strips the suffix itself.
    const QString name = number ? panelName(id, context) : panelNameByProject(type, context);
    // Falling back to the stored text keeps an unknown type visible in the list instead of blank.
    return name.isEmpty() ? type : name;
}

QString ageText(int days, const char *context)
{
    // -1 marks an age that was not entered.
    if (days == -1)
        return QString();
    // Years are tested first, so a multiple of 365 shows as years even when it is also a multiple
    // of 30: 730 gives 2 years, 60 gives 2 months, 45 gives 45 days. Zero is a multiple of 365 and
    // shows as 0 years.
    if (days % 365 == 0)
        return QStringLiteral("%1 %2")
                .arg(days / 365)
                .arg(QCoreApplication::translate(context, "岁"));
    if (days % 30 == 0)
        return QStringLiteral("%1 %2").arg(days / 30).arg(
                QCoreApplication::translate(context, "月"));
    return QStringLiteral("%1 %2").arg(days).arg(QCoreApplication::translate(context, "天"));
}

QString sexText(const QString &stored, const char *context)
{
    // Only the two stored words are translated; any other stored value, such as "other" or the
    // empty all choice, is shown unchanged.
    if (stored == QLatin1String("male"))
        return QCoreApplication::translate(context, "男");
    if (stored == QLatin1String("female"))
        return QCoreApplication::translate(context, "女");
    return stored;
}

QString faultCode(int errorBits)
{
    // The run fault table has priority; the bit below is tested only when the table gives no code
    // for these bits.
    const QString code = GetRunFaultCode(errorBits);
    if (!code.isEmpty())
        return code;
    // The bits are tested as unsigned; with bit 0x4000000 set and no table code the result is
    // "0239", otherwise empty.
    return (quint32(errorBits) & 0x4000000u) ? QStringLiteral("0239") : QString();
}

} // namespace RecordNames
