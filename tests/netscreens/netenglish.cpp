/*
 * Supplies English texts for the network screens' Chinese captions through Qt's translator hook.
 * Only the source text is looked up; context, disambiguation and count are ignored.
 */
#include "netscreenrig.h"

#include <QHash>

// Overrides QTranslator::translate. A null result means no translation, so Qt falls back to the
// translators installed before this one, or to the source text.
QString NetEnglish::translate(const char *, const char *sourceText, const char *, int) const
{
    // A function-local static, built once on first use. Keys must match the source text exactly,
    // including the runs of spaces inside the two-character captions.
    static const QHash<QString, QString> english
            = {{QStringLiteral("扫    描"), QStringLiteral("Scan")},
               {QStringLiteral("返    回"), QStringLiteral("Back")},
               {QStringLiteral("连    接"), QStringLiteral("Connect")},
               {QStringLiteral("取    消"), QStringLiteral("Cancel")},
               {QStringLiteral("修    改"), QStringLiteral("Modify")},
               {QStringLiteral("删除网络"), QStringLiteral("Delete")},
               {QStringLiteral("请输入密码"), QStringLiteral("Please enter password!")},
               {QStringLiteral("没有连接网络"), QStringLiteral("No network connection")},
               {QStringLiteral("成功连接至服务器"), QStringLiteral("Server Connected")},
               {QStringLiteral("已断开网络连接"), QStringLiteral("Network disconnected")},
               {QStringLiteral("网络连接失败"), QStringLiteral("Network connection failed")},
               {QStringLiteral("已连接"), QStringLiteral("Connected")},
               {QStringLiteral("请等待"), QStringLiteral("Waiting")},
               {QStringLiteral("安全"), QStringLiteral("Safe")},
               {QStringLiteral("开放"), QStringLiteral("Open")},
               {QStringLiteral("无线局域网"), QStringLiteral("WLAN")},
               {QStringLiteral("蜂窝网络"), QStringLiteral("Cellular")},
               {QStringLiteral("密码错误!请重新连接!"),
                QStringLiteral("Password error! Reconnet network")}};
    // The source text is decoded as UTF-8 before the lookup. value() gives a null QString for any
    // caption not in the table.
    return english.value(QString::fromUtf8(sourceText));
}
