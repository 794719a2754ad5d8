/*
 * Supplies English captions for the check screens' Chinese source texts through a translator hook.
 * The object registers itself with the application for as long as it exists. It ignores the
 * context and disambiguation arguments and answers from one fixed table keyed by source text
 * alone. In the Chinese interface it answers nothing, so other translators and the source text
 * decide the caption.
 */
#ifndef CHECKCAPTIONS_H
#define CHECKCAPTIONS_H

#include "data/globalvariable.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

// English captions of the check screens for the English grabs, searched
// before the common ones while the object lives.
class CheckCaptions : public QTranslator
{
public:
    // Registering in the constructor means the object must be built after the application object
    // and kept alive for as long as these captions should show.
    CheckCaptions() { QCoreApplication::installTranslator(this); }
    // Unregistering on destruction stops the application from calling into a translator that no
    // longer exists.
    ~CheckCaptions() override { QCoreApplication::removeTranslator(this); }

    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        // An empty result makes the lookup fall through to the next translator, or to the source
        // text if no translator answers.
        if (GlobalVariable::slanguage == GlobalVariable::Chinese)
            return QString();
        // Keys keep the padding spaces and full-width colons of the source strings, so "全    血"
        // and "全血" are distinct entries that share one English word.
        static const QHash<QString, QString> english = {
                {QStringLiteral("全    血"), QStringLiteral("Whole Blood")},
                {QStringLiteral("血    清"), QStringLiteral("Serum")},
                {QStringLiteral("血    浆"), QStringLiteral("Plasma")},
                {QStringLiteral("全血"), QStringLiteral("Whole Blood")},
                {QStringLiteral("门    诊"), QStringLiteral("Outpatient")},
                {QStringLiteral("住    院"), QStringLiteral("Inpatient")},
                {QStringLiteral("门诊"), QStringLiteral("Outpatient")},
                {QStringLiteral("住院"), QStringLiteral("Inpatient")},
                {QStringLiteral("上一步"), QStringLiteral("Previous")},
                {QStringLiteral("下一步"), QStringLiteral("Next")},
                {QStringLiteral("跳    过"), QStringLiteral("Skip")},
                {QStringLiteral("不再提示"), QStringLiteral("Don't show again")},
                {QStringLiteral("盘片是否已撕掉蓝色膜?"),
                 QStringLiteral("Has the blue film been removed from the rotor?")},
                {QStringLiteral("删    除"), QStringLiteral("Delete")},
                {QStringLiteral("病历号"), QStringLiteral("ID")},
                {QStringLiteral("姓名"), QStringLiteral("Name")},
                {QStringLiteral("性别"), QStringLiteral("Gender")},
                {QStringLiteral("出生日期"), QStringLiteral("Birth Date")},
                {QStringLiteral("科室"), QStringLiteral("Department")},
                {QStringLiteral("病区"), QStringLiteral("Patient Area")},
                {QStringLiteral("男性"), QStringLiteral("Male")},
                {QStringLiteral("女性"), QStringLiteral("Female")},
                {QStringLiteral("其他"), QStringLiteral("Other")},
                {QStringLiteral("姓    名："), QStringLiteral("Name:")},
                {QStringLiteral("*年    龄："), QStringLiteral("*Age:")},
                {QStringLiteral("*性    别："), QStringLiteral("*Gender:")},
                {QStringLiteral("病 历 号："), QStringLiteral("ID:")},
                {QStringLiteral("科    室："), QStringLiteral("Department:")},
                {QStringLiteral("病    区："), QStringLiteral("Patient Area:")},
                {QStringLiteral("带 * 为必填选项"),
                 QStringLiteral("All fields marked with * are required and must be filled")},
                {QStringLiteral("岁"), QStringLiteral("Year")},
                {QStringLiteral("月"), QStringLiteral("Month")},
                {QStringLiteral("天"), QStringLiteral("Day")},
        };
        // A source text missing from the table yields an empty string, deferring to the other
        // translators, just as in the Chinese case.
        return english.value(QString::fromUtf8(sourceText));
    }
    // The base class reports empty when no file was loaded; returning false keeps this
    // table-backed translator from being treated as having nothing to offer.
    bool isEmpty() const override { return false; }
};

#endif // CHECKCAPTIONS_H
