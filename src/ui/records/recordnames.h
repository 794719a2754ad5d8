#ifndef RECORDNAMES_H
#define RECORDNAMES_H

#include <QString>

// Texts the records screens show for stored values.
namespace RecordNames {

// Display name of a panel id, translated in the given screen's context; the
// internal check keeps its name, an unknown id gives "".
QString panelName(int panelId, const char *context);
// The same, keyed by project name with or without "_wholeblood"; "" when unknown.
QString panelNameByProject(const QString &projectName, const char *context);
// Display name of a stored QC check type (a panel id or a project name, with
// or without "_wholeblood"); the stored text itself when it names no panel.
QString qcTypeName(const QString &type, const char *context);
// Age in days as years, months or days; "" for -1.
QString ageText(int days, const char *context);
// "male"/"female" as the translated word; anything else unchanged.
QString sexText(const QString &stored, const char *context);
// The fault code the list shows for a failed check: the run fault table, then 0239.
QString faultCode(int errorBits);

} // namespace RecordNames

#endif // RECORDNAMES_H
