#include "recordnames.h"

#include "data/panelcatalog.h"
#include "ui/check/runfaultcodes.h"

#include <QCoreApplication>

namespace RecordNames {

QString panelName(int panelId, const char *context)
{
    const QString name = PanelCatalog::displayName(panelId);
    if (name.isEmpty() || panelId == PanelCatalog::kInternalCheck)
        return name;
    return QCoreApplication::translate(context, name.toUtf8().constData());
}

QString panelNameByProject(const QString &projectName, const char *context)
{
    QString base = projectName;
    if (base.endsWith(QLatin1String("_wholeblood")))
        base.chop(int(qstrlen("_wholeblood")));
    for (const PanelCatalog::Entry &e : PanelCatalog::entries()) {
        if (base == QLatin1String(e.projectName))
            return panelName(e.id, context);
    }
    return QString();
}

QString ageText(int days, const char *context)
{
    if (days == -1)
        return QString();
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
    if (stored == QLatin1String("male"))
        return QCoreApplication::translate(context, "男");
    if (stored == QLatin1String("female"))
        return QCoreApplication::translate(context, "女");
    return stored;
}

QString faultCode(int errorBits)
{
    const QString code = GetRunFaultCode(errorBits);
    if (!code.isEmpty())
        return code;
    return (quint32(errorBits) & 0x4000000u) ? QStringLiteral("0239") : QString();
}

} // namespace RecordNames
