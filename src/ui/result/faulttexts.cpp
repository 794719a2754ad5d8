/*
 * Picks the one fault message for a failed check by testing the run's fault bits (ctx.iqcBits) one
 * at a time in a fixed priority order and returning the text of the first bit that is set. In the
 * Chinese interface most branches return fixed UTF-8 texts built with s(), which skip translation.
 * Other languages get tr() texts in the CheckResultDialog context, with ctx.serviceMail filled
 * into %1. Codes 0214, 0215 and 0216 also read per-code counters from the context to choose
 * between two Chinese texts.
 */
#include "faulttexts.h"

#include "resultprintcontext.h"

#include <QCoreApplication>

namespace {

// Uses the CheckResultDialog context, so these source texts share their translations with the
// dialog's own strings.
QString tr(const char *text)
{
    return QCoreApplication::translate("CheckResultDialog", text);
}

// Wraps a literal as UTF-8 without passing it through translation, so a translation file cannot
// replace the Chinese-interface texts.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Shared Chinese body for the disc faults 0233, 0210, 0211 and 0238.
const char kDisc[]
        = "试剂盘异常，请更换试剂盘检测。如重复报错，请中断检测并联系官微《拓维泽客户服务中心》。";

} // namespace

QString Geterrcontent(const ResultPrintContext &ctx)
{
    const quint32 bits = ctx.iqcBits;
    const bool zh = ctx.chinese();
    const QString mail = ctx.serviceMail;
    // Yields 1 when bit n of the fault word is set. For example, bits 0x100 gives set(8) = 1 and
    // set(9) = 0.
    auto set = [bits](int bit) { return (bits >> bit) & 1u; };
    // Source texts of the other languages name the dealer or the service address.
    const QString restart = tr("软件运行异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联"
                               "系当地经销商或%1。")
                                    .arg(mail);
    const QString disc
            = tr("试剂盘异常，请更换试剂盘检测。如重复报错，请中断检测并联系当地经销商或%1。")
                      .arg(mail);

    // The order of these tests is the priority. With bits 20 and 3 both set, only 0206 is
    // returned.
    if (set(20))
        return zh ? s("0206  "
                      "电机转速异常，请联系官微《拓维泽客户服务中心》进行远程诊断并获取动态密码。")
                  : tr("0206  "
                       "电机转速异常，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经"
                       "销商或%1。")
                            .arg(mail);
    if (set(10)) {
        if (!zh)
            return tr("0214  "
                      "光学窗口脏污，请重启仪器再用于样本检测，如重复报错，请中断检测并联系当地经销"
                      "商或%1。")
                    .arg(mail);
        // A count0214 of exactly 1 selects the first Chinese text; any other count, 0 included,
        // selects the second.
        return ctx.count0214 == 1
                ? s("0214  光学窗口脏污，设备进舱后将重启，请更换试剂盘重新检测。")
                : s("0214  "
                    "光学窗口脏污，请联系官微《拓维泽客户服务中心》进行远程诊断并获取动态密码。");
    }
    // Bits 8 and 9 share one branch. When both are set, bit 8 wins and the code is 0215.
    if (set(8) || set(9)) {
        const bool is15 = set(8);
        const QString code = is15 ? s("0215") : s("0216");
        if (!zh)
            return code + QLatin1Char(' ') + restart;
        const int counter = is15 ? ctx.count0215 : ctx.count0216;
        return counter == 1 ? code + s("  软件运行异常，设备进舱后将重启。")
                            : code
                        + s("  "
                            "软件运行异常，请联系官微《拓维泽客户服务中心》进行远程诊断并获取验证码"
                            "。");
    }
    if (set(3))
        return tr("02081  "
                  "血样加样量不足或样本中小凝块堵塞流道。请更换试剂盘并加入足量合格抗凝样本检测。");
    if (set(22))
        return tr("02082  样本与稀释液加反。请更换试剂盘，正确加样后检测。");
    if (set(4))
        return tr(
                "0209  "
                "稀释液加样不足。请查看加样枪并确保吸头插紧，更换试剂盘并加入足量稀释液进行检测。");
    if (set(7))
        return zh ? s("0233  ") + s(kDisc) : s("0233 ") + disc;
    if (set(5))
        return zh ? s("0210  ") + s(kDisc) : s("0210 ") + disc;
    if (set(24))
        return zh ? s("0236  光源故障，如重复报错，请中断检测并联系官微《拓维泽客户服务中心》。")
                  : tr("0236  光源故障，如重复报错，请中断检测并联系当地经销商或%1。").arg(mail);
    if (set(17))
        return tr("0231  样本严重溶血，请重新采血后检测。");
    if (set(18))
        return zh ? s("0232  样本脂血程度较高。建议对样本高速离心（10000转/分钟，离心10分钟），"
                      "吸取脂层以下浅黄色的血浆进行复测。")
                  : tr("0232  样本脂血程度较高，可以高速离心处理样本后吸取脂层以下合格的血浆复测，"
                       "勿稀释样本。如重复报错，请选用其他方式检测。");
    if (set(14))
        return zh ? s("0235  样本凝血或者血容积过高等原因堵塞流道，建议离心后进行检测，"
                      "如重复报错，请联系官微《拓维泽客户服务中心》。")
                  : tr("0235  "
                       "全血样本可能凝血或者血容积过高堵塞流道，建议离心成血清或者血浆进行检测，"
                       "如重复报错，请中断检测并联系当地经销商或%1。")
                            .arg(mail);
    if (set(21))
        return zh
                ? s("0234  试剂盘异常，请更换试剂盘检测。请确认试剂盘是否存在超温运输或超温储存"
                    "（超过2-8℃）的情况。如重复报错，请中断检测并联系官微《拓维泽客户服务中心》。")
                : s("0234 ")
                        + tr("试剂盘异常，请更换试剂盘检测。请确认试剂盘是否存在超温运输或超温储存"
                             "（超过2-8℃）的情况。如重复报错，请中断检测并联系当地经销商或%1。")
                                  .arg(mail);
    if (set(6))
        return zh ? s("0211  ") + s(kDisc) : s("0211 ") + disc;
    // Unlike every other branch, this text carries no fault code before it.
    if (set(16))
        return zh ? s("稀释液加量过多，请注意稀释液加样量并重新检测，若重复出现，"
                      "请中断检测并联系官微《拓维泽客户服务中心》。")
                  : tr("稀释液加量过多，请注意稀释液加样量并重新检测，若重复出现，"
                       "请中断检测并联系当地经销商或%1。")
                            .arg(mail);
    if (set(28))
        return tr("0237  样本异常会影响血氨检测。如为严重黄疸样本，可将血浆样本稀释一倍后复测。"
                  "（不可使用全血样本直接稀释）");
    if (set(29))
        return zh ? s("0238  ") + s(kDisc) : s("0238 ") + disc;
    if (set(31))
        return s("0207 ") + tr("软件运行异常，设备进舱后会自动重启，请重启后再试。");
    // Reached when none of the tested bits is set, for example when only bit 0 is set; the caller
    // gets an empty string.
    return QString();
}
