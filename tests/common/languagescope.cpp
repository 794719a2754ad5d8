#include "languagescope.h"

#include "data/globalvariable.h"

#include <QCoreApplication>
#include <QHash>

QString EnglishCaptions::translate(const char *context, const char *sourceText,
                                   const char *disambiguation, int n) const
{
    Q_UNUSED(context)
    Q_UNUSED(disambiguation)
    Q_UNUSED(n)
    static const QHash<QString, QString> english = {
            {QStringLiteral("确定"), QStringLiteral("Confirm")},
            {QStringLiteral("是"), QStringLiteral("Yes")},
            {QStringLiteral("否"), QStringLiteral("No")},
            {QStringLiteral("取    消"), QStringLiteral("Cancel")},
            {QStringLiteral("上一页"), QStringLiteral("Page Up")},
            {QStringLiteral("下一页"), QStringLiteral("Page Down")},
            {QStringLiteral("返    回"), QStringLiteral("Back")},
            {QStringLiteral("输入不能超出%1,请重新输入"),
             QStringLiteral("Input exceed %1, please input again")},
            {QStringLiteral("删除"), QStringLiteral("Delete")},
            {QStringLiteral("空格"), QStringLiteral("Space")},
            {QStringLiteral("大写"), QStringLiteral("Capital")},
            {QStringLiteral("小写"), QStringLiteral("Lower")},
            {QStringLiteral("英文"), QStringLiteral("English")},
            {QStringLiteral("中文"), QStringLiteral("Chinese")},
            {QStringLiteral("符号"), QStringLiteral("Sign")},
            {QStringLiteral("生化检测"), QStringLiteral("Analyze")},
            {QStringLiteral("质控检测"), QStringLiteral("Control")},
            {QStringLiteral("结果查询"), QStringLiteral("Results")},
            {QStringLiteral("系统设置"), QStringLiteral("Setting")},
            {QStringLiteral("系统自检中..."), QStringLiteral("System self-checking...")},
            {QStringLiteral("账户"), QStringLiteral("Accounts")},
            {QStringLiteral("："), QStringLiteral(":")},
            {QStringLiteral("血清基质质控"), QStringLiteral("Serum Matrix\nControl")},
            {QStringLiteral("非血清基质质控"), QStringLiteral("Other Matrix\nControl")},
            {QStringLiteral("男    性"), QStringLiteral("Male")},
            {QStringLiteral("女    性"), QStringLiteral("Female")},
            {QStringLiteral("其    他"), QStringLiteral("Other")},
            {QStringLiteral("请扫描盘片信息"), QStringLiteral("Scan QR code")},
            {QStringLiteral("复测：%1\n请扫描盘片信息"),
             QStringLiteral("Retest: %1\nScan QR code")},
            {QStringLiteral("出舱中..."), QStringLiteral("Opening Drawer…")},
            {QStringLiteral("请将盘片放入机器"), QStringLiteral("Place the rotor in the drawer")},
            {QStringLiteral("进舱中..."), QStringLiteral("Closing Drawer…")},
            {QStringLiteral("关闭舱门"), QStringLiteral("Close")},
    };
    return english.value(QString::fromUtf8(sourceText));
}

LanguageScope::LanguageScope(int language)
    : m_old(GlobalVariable::slanguage)
{
    GlobalVariable::slanguage = language;
    if (language != 1)
        m_installed = QCoreApplication::installTranslator(&m_english);
}

LanguageScope::~LanguageScope()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_english);
    GlobalVariable::slanguage = m_old;
}
