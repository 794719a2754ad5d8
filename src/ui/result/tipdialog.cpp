/*
 * Shows the guidance for one fault code or hint as a frameless full-screen dialog. The constructor
 * picks the background picture, and InitDialog styles the widgets and hides the wizard controls.
 * Settext then fills the text browser from the static pageText, which the page shows over the
 * picture. Next and Up, reached from the two form buttons, walk m_step through the pages: the
 * Chinese "02081" wizard has three pages, and other codes close on the first or second Next unless
 * "02134" or "02135" powers the instrument off. Exit closes the dialog and then emits Finshed.
 */
#include "tipdialog.h"
#include "tipdialog_p.h"

#include "resultprintcontext.h"

#include "MiQC/miqc.h"
#include "data/globalvariable.h"
#include "logger.h"
#include "settings/devicesettingini.h"

#include <QPainter>

namespace {

// The plain background, used for every non-Chinese page and for the wizard's text results.
const QString kPlainBackground = QStringLiteral(":/images/background.png");
// The background of the wizard's residue question, set by showResidueQuestion.
const QString kWizardBackground = QStringLiteral(":/images/02081background.png");
const QString kService = QStringLiteral("请联系官微《拓维泽客户服务中心》");

// Translates in the "TipDialog" context, the same context the form's retranslateUi uses, so one
// set of translations serves both.
QString trTip(const QString &source)
{
    return QCoreApplication::translate("TipDialog", source.toUtf8().constData());
}

// Codes whose guidance is a picture in the Chinese interface.
bool pictureInChinese(const QString &code)
{
    // These are the codes whose Chinese page has no text: pageText returns an empty string for
    // them and Settext hides the text browser, so chineseBackground must give each of them its own
    // picture.
    for (const char *c : {"02134", "0233", "0209", "0231", "0232", "EDTA", "Sponge"}) {
        if (code == QLatin1String(c))
            return true;
    }
    return false;
}

// Gives the Chinese background for a code. For example, "0231" gives
// ":/images/0231background.png". Any code not listed, including "02081", gets the plain
// background.
QString chineseBackground(const QString &code)
{
    if (code == QLatin1String("EDTA"))
        return QStringLiteral(":/images/EDTAbackground.png");
    if (code == QLatin1String("Sponge"))
        return QStringLiteral(":/images/spongebackground.png");
    for (const char *c : {"02134", "0209", "0233", "0231", "0232"}) {
        if (code == QLatin1String(c))
            return QStringLiteral(":/images/%1background.png").arg(code);
    }
    return kPlainBackground;
}

// The codes known() accepts. In Chinese each of them except "02081" gets the confirm label and
// closes on the first Next.
const char *const kCodes[]
        = {"0206", "02082", "0210",   "0211",  "02133",    "0214",  "0215", "0216",   "0240",
           "0250", "0234",  "0235",   "02134", "02081",    "0233",  "0209", "0231",   "0232",
           "0236", "EDTA",  "Saline", "Water", "guangxue", "02141", "0304", "Sponge", "0237",
           "0238", "0239",  "02135",  "0207",  "Critical", "Cancel"};

} // namespace

// Exact, case-sensitive match against kCodes, so an empty or lower-cased code is unknown.
bool TipDialog::known(const QString &code)
{
    for (const char *c : kCodes) {
        if (code == QLatin1String(c))
            return true;
    }
    return false;
}

// Builds the text by testing the code against fixed strings in order, and the first match wins. In
// Chinese most texts are fixed and untranslated. Other languages get the translated text with mail
// put in for %1. An unmatched code gives an empty string.
QString TipDialog::pageText(const QString &code, int mode, int language, const QString &mail)
{
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    // Reads the language from the parameter rather than from GlobalVariable::slanguage, so any
    // language's text can be asked for.
    const bool zh = language == GlobalVariable::Chinese;
    // The service address enters as %1 after the translation, as in the printouts.
    const auto trTip = [&mail](const QString &source) {
        // The qualified name reaches the file-level helper that this lambda's own name hides.
        const QString text = ::trTip(source);
        // QString::arg on a text with no placeholder makes Qt print a warning, so only texts that
        // still hold %1 after translation get the address.
        return text.contains(QLatin1String("%1")) ? text.arg(mail) : text;
    };
    // Chinese ending for 0206, and for 0214, 0215 and 0216 when their counter setting is not 1.
    const QString remote
            = QStringLiteral("请联系官微《拓维泽客户服务中心》进行远程诊断并获取验证码。");
    // Non-Chinese disc text, shared by 0210, 0211, 0238 and 0233.
    const QString discOther = trTip(QStringLiteral(
            "试剂盘异常，请更换试剂盘检测。如重复报错，请中断检测并联系当地经销商或%1。"));
    const QString discZh = QStringLiteral("试剂盘异常，请更换试剂盘检测。如重复报错，请中断检测并联"
                                          "系官微《拓维泽客户服务中心》。");
    // Non-Chinese text for 0215 and 0216.
    const QString softwareOther
            = trTip(QStringLiteral("软件运行异常，请重启仪器再用于样本检测，如重复报错，请中断检测"
                                   "并联系当地经销商或%1。"));

    // Texts of a fault shown again from a stored result, in every language.
    if (mode == 1) {
        // These five checks run before the picture test and the counter settings, so a stored
        // result shows the same short text whatever getCheck0214error and the other counters hold.
        if (code == QLatin1String("0206"))
            return trTip(QStringLiteral("0206  "
                                        "电机转速异常，请重启仪器再用于样本检测，如重复报错，请中断"
                                        "检测并联系当地经销商或%1。"));
        if (code == QLatin1String("0214"))
            return trTip(QStringLiteral("0214  光学窗口脏污。"));
        if (code == QLatin1String("0215"))
            return trTip(QStringLiteral("0215  软件运行异常。"));
        if (code == QLatin1String("0216"))
            return trTip(QStringLiteral("0216  软件运行异常。"));
        if (code == QLatin1String("0207"))
            return QStringLiteral("0207 ") + trTip(QStringLiteral("软件运行异常"));
    }

    // The seven picture codes stop here in Chinese. None of the mode-1 codes is among them.
    if (zh && pictureInChinese(code))
        return QString();

    if (code == QLatin1String("0206"))
        return zh ? QStringLiteral("0206  电机转速异常，") + remote
                  : trTip(QStringLiteral("0206  "
                                         "电机转速异常，请重启仪器再用于样本检测，如重复报错，请中"
                                         "断检测并联系当地经销商或%1。"));
    if (code == QLatin1String("02082"))
        return trTip(QStringLiteral("02082  样本与稀释液加反。请更换试剂盘，正确加样后检测。"));
    if (code == QLatin1String("0210") || code == QLatin1String("0211")
        || code == QLatin1String("0238"))
        return zh ? code + QStringLiteral("  ") + discZh : code + QStringLiteral(" ") + discOther;
    // Only non-Chinese languages reach this, because in Chinese "0233" returned empty at the
    // picture test.
    if (code == QLatin1String("0233"))
        return QStringLiteral("0233 ") + discOther;
    if (code == QLatin1String("02133"))
        return zh
                ? QStringLiteral("02133  "
                                 "仪器控温异常，仪器正常使用环境温度范围为10-"
                                 "30℃，若环境温度正常请联系官微《拓维泽客户服务中心》。")
                : trTip(QStringLiteral("02133  "
                                       "仪器控温异常，仪器正常使用环境温度范围为10-30℃，若环境温度"
                                       "正常,请中断检测并联系当地经销商或%1。"));
    if (code == QLatin1String("0214")) {
        if (!zh)
            return trTip(QStringLiteral("0214  "
                                        "光学窗口脏污，请重启仪器再用于样本检测，如重复报错，请中断"
                                        "检测并联系当地经销商或%1。"));
        // A counter of 1 announces a restart; any other value asks for remote diagnosis.
        return settings->getCheck0214error() == 1
                ? QStringLiteral("0214  光学窗口脏污，设备进舱后将重启，请更换试剂盘重新检测。")
                : QStringLiteral("0214  光学窗口脏污，") + remote;
    }
    if (code == QLatin1String("0215") || code == QLatin1String("0216")) {
        if (!zh)
            return code + QStringLiteral(" ") + softwareOther;
        // Each of the two codes reads its own counter setting.
        const int counter = code == QLatin1String("0215") ? settings->getCheck0215error()
                                                          : settings->getCheck0216error();
        return counter == 1 ? code + QStringLiteral("  软件运行异常，设备进舱后将重启。")
                            : code + QStringLiteral("  软件运行异常，") + remote;
    }
    if (code == QLatin1String("0240"))
        return zh ? QStringLiteral(
                       "0240  稀释液可能受污染，请检查加样枪头和稀释液等，确保无误后重新进行检测。")
                  : trTip(QStringLiteral("0240  稀释液可能受污染，请更换稀释液进行检测。"));
    if (code == QLatin1String("0250"))
        return trTip(QStringLiteral(
                "0250  试剂盘运输或储存期间温度失控导致试剂盘异常，如重复报错，请联系经销商。"));
    if (code == QLatin1String("0234")) {
        return zh
                ? QStringLiteral("0234  试剂盘异常，请更换试剂盘检测。请确认试剂盘是否存在超温运输"
                                 "或超温储存（超过2-8℃）的情况。如重复报错，请中断检测并联系官微"
                                 "《拓维泽客户服务中心》。")
                : QStringLiteral("0234 ")
                        + trTip(QStringLiteral("试剂盘异常，请更换试剂盘检测。请确认试剂盘是否存在"
                                               "超温运输或超温储存（超过2-8℃）的情况。如重复报错，"
                                               "请中断检测并联系当地经销商或%1。"));
    }
    if (code == QLatin1String("0235"))
        return zh ? QStringLiteral("0235  "
                                   "样本凝血或者血容积过高等原因堵塞流道，建议离心后进行检测，如重"
                                   "复报错，请联系官微《拓维泽客户服务中心》。")
                  : trTip(QStringLiteral(
                          "0235  "
                          "全血样本可能凝血或者血容积过高堵塞流道，建议离心成血清或"
                          "者血浆进行检测，如重复报错，请中断检测并联系当地经销商或%1。"));
    if (code == QLatin1String("02134"))
        return trTip(QStringLiteral("02134  "
                                    "仪器内部超温，需清理或更换仪器后部风扇防尘海绵。为方便操作，仪"
                                    "器将会自动关机，防尘海绵更换步骤请参照说明书。"));
    if (code == QLatin1String("02081"))
        return trTip(QStringLiteral(
                "02081  "
                "血样加样量不足或样本中小凝块堵塞流道。请更换试剂盘并加入足量合格抗凝样本检测。"));
    if (code == QLatin1String("0209"))
        return trTip(QStringLiteral("0209  "
                                    "稀释液加样不足。请查看加样枪并确保吸头插紧，更换试剂盘并加入足"
                                    "量稀释液进行检测。"));
    if (code == QLatin1String("0231"))
        return trTip(QStringLiteral("0231  样本严重溶血，请重新采血后检测。"));
    if (code == QLatin1String("0232"))
        return trTip(QStringLiteral("0232  "
                                    "样本脂血程度较高，可以高速离心处理样本后吸取脂层以下合格的血浆"
                                    "复测，勿稀释样本。如重复报错，请选用其他方式检测。"));
    if (code == QLatin1String("0236"))
        return zh ? QStringLiteral(
                       "0236  光源故障，,如重复报错，请中断检测并联系官微《拓维泽客户服务中心》。")
                  : trTip(QStringLiteral(
                          "0236  光源故障，如重复报错，请中断检测并联系当地经销商或%1。"));
    if (code == QLatin1String("EDTA"))
        return trTip(QStringLiteral("请确认采血管抗凝剂是否错误。使用含EDTA成分采血管采血，会导致Ca"
                                    "、Mg、ALP项目出异常低值或不出值，K+异常高值。"));
    if (code == QLatin1String("Saline"))
        return trTip(QStringLiteral("稀释液使用错误。使用生理盐水做稀释液会导致K+、Na+、Cl-"
                                    "的检测结果出现异常高值，请更换合格的稀释液进行检测。"));
    if (code == QLatin1String("Water"))
        return trTip(QStringLiteral("稀释液使用错误。不合格的稀释液如：自来水、矿泉水等会导致离子项"
                                    "目的检测结果出现异常高值，请更换合格的稀释液进行检测。"));
    if (code == QLatin1String("guangxue"))
        return zh
                ? QStringLiteral("光学窗口脏污，请清洁后重启仪器再用于样本检测，若重复出现，请中断"
                                 "检测并联系官微《拓维泽客户服务中心》。")
                : trTip(QStringLiteral("光学窗口脏污，请清洁后重启仪器再用于样本检测，若重复出现，"
                                       "请中断检测并联系当地经销商或%1。"));
    if (code == QLatin1String("02141"))
        return zh
                ? QStringLiteral("稀释液加量过多，请注意稀释液加样量并重新检测，若重复出现，请中断"
                                 "检测并联系官微《拓维泽客户服务中心》。")
                : trTip(QStringLiteral("稀释液加量过多，请注意稀释液加样量并重新检测，若重复出现，"
                                       "请中断检测并联系当地经销商或%1。"));
    if (code == QLatin1String("0304"))
        return zh ? QStringLiteral(
                       "0304  硬件故障，如重复报错，请中断检测并联系官微《拓维泽客户服务中心》。")
                  : trTip(QStringLiteral(
                          "0304 硬件故障，如重复报错，请中断检测并联系当地经销商或%1。"));
    if (code == QLatin1String("Sponge"))
        return trTip(QStringLiteral("为保证分析仪的正常控温能力，请关闭仪器并按照说明书中的流程清理"
                                    "或更换仪器后部风扇上的防尘海绵。"));
    if (code == QLatin1String("0237"))
        return trTip(QStringLiteral("0237  "
                                    "样本异常会影响血氨检测。如为严重黄疸样本，可将血浆样本稀释一倍"
                                    "后复测。（不可使用全血样本直接稀释）"));
    // This text is the same, untranslated, in every language.
    if (code == QLatin1String("0239"))
        return QStringLiteral("0239  结果极度异常, 请立即复测。");
    if (code == QLatin1String("02135"))
        return trTip(QStringLiteral("02135  温度采集软件故障，请关闭电源后重新开机。"));
    if (code == QLatin1String("0207")) {
        if (!zh)
            return QStringLiteral("0207 ") + trTip(QStringLiteral("软件运行异常"));
        // Same rule as 0214: a counter of 1 asks for a restart, any other value for a return of
        // the device.
        return settings->getCheck0207error() == 1
                ? QStringLiteral("0207  软件异常，请重启设备。")
                : QStringLiteral("0207  请联系《拓维泽客户服务中心》，并安排进行设备返厂");
    }
    if (code == QLatin1String("Critical"))
        return trTip(QStringLiteral("结果极度异常, 请尽快处理。"));
    if (code == QLatin1String("Cancel"))
        return trTip(QStringLiteral("主动取消检测。"));
    // For an unmatched code in mode 0, Settext replaces this empty text with an unknown-code
    // message.
    return QString();
}

TipDialog::TipDialog(const QString &code, int mode, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::TipDialog)
    , m_code(code)
    , m_mode(mode)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);
    // The form is 800 x 600, so at the origin the frameless dialog covers the whole screen.
    move(0, 0);
    const bool zh = GlobalVariable::slanguage == GlobalVariable::Chinese;
    // The language is read once here. A later language change does not repick the picture.
    setBackground(zh ? chineseBackground(code) : kPlainBackground);
    InitDialog();
}

TipDialog::~TipDialog()
{
    delete ui;
}

void TipDialog::setBackground(const QString &name)
{
    // Kept for backgroundName(). A resource that fails to load leaves a null pixmap, which is only
    // logged.
    m_backgroundName = name;
    m_background = QPixmap(name);
    if (m_background.isNull())
        qCWarning(lcUi) << "guidance picture missing:" << name;
}

void TipDialog::InitDialog()
{
    const bool zh = GlobalVariable::slanguage == GlobalVariable::Chinese;
    // These settings make the browser frameless, unscrollable and transparent, so the background
    // picture shows through around the text.
    ui->textBrowser->setFrameShape(QFrame::NoFrame);
    ui->textBrowser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->textBrowser->setTextInteractionFlags(Qt::NoTextInteraction);
    ui->textBrowser->setStyleSheet(
            QStringLiteral("QTextBrowser{border: 0px;background-color: rgba(255, 255, 255, 0);}"));

    ui->pushButton_up->setPicName(QStringLiteral(":/images/bubutton"));
    ui->pushButton_next->setPicName(QStringLiteral(":/images/bubutton"));
    // The back button gets its text now but stays hidden until the residue question shows it.
    ui->pushButton_up->setText(trTip(QStringLiteral("上一步")));
    // Non-Chinese pages always show the translated confirm label. Chinese known codes other than
    // "02081" get the confirm label, while "02081" and unknown codes get the next-step label.
    if (!zh)
        ui->pushButton_next->setText(trTip(QStringLiteral("确  定")));
    else if (m_code != QLatin1String("02081") && known(m_code))
        ui->pushButton_next->setText(QStringLiteral("确  定"));
    else
        ui->pushButton_next->setText(QStringLiteral("下一步"));

    const QString family = zh ? QStringLiteral("方正兰亭,Roboto") : QStringLiteral("Roboto");
    const QFont buttonFont(family, zh ? 16 : 14);
    ui->pushButton_up->setFont(buttonFont, false);
    ui->pushButton_next->setFont(buttonFont, false);
    const QFont textFont(family, zh ? 14 : 12);
    for (QWidget *w : std::initializer_list<QWidget *> {
                 ui->label, ui->label_2, ui->radioButton_whole, ui->radioButton_serum,
                 ui->checkBox_1, ui->checkBox_2, ui->textBrowser})
        w->setFont(textFont);

    // Only the text browser and the next button stay visible on a plain page.
    for (QWidget *w : std::initializer_list<QWidget *> {
                 ui->pushButton_up, ui->label, ui->label_2, ui->radioButton_whole,
                 ui->radioButton_serum, ui->checkBox_1, ui->checkBox_2})
        w->hide();
    const QString boxStyle = QStringLiteral(
            "QCheckBox::indicator{width:40px;height:40px;} "
            "QCheckBox::indicator:checked{image: url(:/images/checkbox_checked.png)} "
            "QCheckBox::indicator:unchecked{image: url(:/images/checkbox_unchecked.png)}");
    ui->checkBox_1->setStyleSheet(boxStyle);
    ui->checkBox_2->setStyleSheet(boxStyle);

    // The Chinese "02081" dialog opens on the wizard's sample-type question in place of any text.
    if (m_code == QLatin1String("02081") && zh) {
        ui->textBrowser->hide();
        ui->label->show();
        ui->label_2->show();
        ui->radioButton_whole->show();
        ui->radioButton_serum->show();
    } else {
        Settext();
    }
}

void TipDialog::Settext()
{
    const bool zh = GlobalVariable::slanguage == GlobalVariable::Chinese;
    // Chinese picture codes need no text, and an empty browser is hidden rather than shown blank.
    if (zh && pictureInChinese(m_code)) {
        ui->textBrowser->hide();
        return;
    }
    // Takes the service address from the same context as the printouts, so screen and paper give
    // the same address.
    const QString mail = ResultPrintContext::fromGlobals().serviceMail;
    QString text = pageText(m_code, m_mode, GlobalVariable::slanguage, mail);
    // A code typed on the lookup that no guidance covers: an empty page
    // would look like a fault of the screen.
    if (text.isEmpty() && m_mode == 0 && !m_code.isEmpty())
        text = tr("未知的故障码：%1").arg(m_code);
    ui->textBrowser->setText(text);
}

// The page of step 0, and the page Up restores when it leaves step 1.
void TipDialog::showWizardStart()
{
    ui->label->show();
    ui->label_2->show();
    ui->radioButton_whole->show();
    ui->radioButton_serum->show();
    ui->checkBox_1->hide();
    ui->checkBox_2->hide();
    ui->pushButton_up->hide();
    ui->textBrowser->hide();
    setBackground(kPlainBackground);
    ui->pushButton_next->setText(QStringLiteral("下一步"));
}

// The page of step 1. Up also returns here from a step-2 result, showing the check boxes again
// with their earlier ticks.
void TipDialog::showResidueQuestion()
{
    ui->pushButton_up->show();
    ui->pushButton_next->show();
    ui->pushButton_next->setText(QStringLiteral("下一步"));
    ui->label->hide();
    ui->label_2->hide();
    ui->radioButton_whole->hide();
    ui->radioButton_serum->hide();
    ui->textBrowser->hide();
    ui->checkBox_1->show();
    ui->checkBox_2->show();
    setBackground(kWizardBackground);
}

void TipDialog::Next()
{
    const bool zh = GlobalVariable::slanguage == GlobalVariable::Chinese;
    const bool wizard = zh && m_code == QLatin1String("02081");
    // m_step counts the pages passed. Every path that closes or powers off returns before the
    // increment at the end.
    if (m_step == 0) {
        // A lookup only explains the code, so it skips the power-off.
        if (!m_lookup && (m_code == QLatin1String("02134") || m_code == QLatin1String("02135"))) {
            qCInfo(lcUi) << m_code << "powers the instrument off";
            MiQC::shutdown();
            return;
        }
        // In Chinese an unknown code falls through both tests and only reaches step 1, so it
        // closes on the second Next.
        if (!zh || (known(m_code) && !wizard)) {
            Exit();
            return;
        }
        if (wizard) {
            // 1 means whole blood and 2 means serum or plasma. With neither radio button checked
            // it is 0.
            m_sampleType = ui->radioButton_whole->isChecked() ? 1
                    : ui->radioButton_serum->isChecked()      ? 2
                                                              : 0;
            showResidueQuestion();
        }
    } else if (m_step == 1) {
        if (!wizard) {
            Exit();
            return;
        }
        const bool right = ui->checkBox_1->isChecked();
        const bool left = ui->checkBox_2->isChecked();
        // Bit 1 is the right box (checkBox_1) and bit 2 the left box (checkBox_2). For example,
        // ticking only the left box gives 2 and ticking both gives 3.
        m_residue = (right ? 1 : 0) | (left ? 2 : 0);
        // Only the left box ticked shows the first result picture. A value of 3 has the right bit
        // set and goes to the next branch.
        if (m_residue == 2) {
            ui->checkBox_1->hide();
            ui->checkBox_2->hide();
            setBackground(QStringLiteral(":/images/result1background.png"));
            ui->pushButton_next->setText(QStringLiteral("确  定"));
        } else if (right) {
            if (m_sampleType == 1) {
                ui->checkBox_1->hide();
                ui->checkBox_2->hide();
                setBackground(QStringLiteral(":/images/result2background.png"));
                ui->pushButton_next->setText(QStringLiteral("确  定"));
            } else if (m_sampleType == 2) {
                ui->textBrowser->setText(QStringLiteral(
                        "样本离心不完全，小凝块阻塞流道。建议用4000转/分钟离心10分钟后重新检测。"));
                ui->textBrowser->show();
                ui->checkBox_1->hide();
                ui->checkBox_2->hide();
                setBackground(kPlainBackground);
                ui->pushButton_next->setText(QStringLiteral("确  定"));
            }
            // No sample type chosen: the page stays as it is.
        } else {
            ui->textBrowser->setText(QStringLiteral("未检测到样本，请更换盘片重新加样检测。"));
            ui->textBrowser->show();
            ui->checkBox_1->hide();
            ui->checkBox_2->hide();
            setBackground(kPlainBackground);
            ui->pushButton_next->setText(QStringLiteral("确  定"));
        }
    } else {
        Exit();
        return;
    }
    // This is reached only when the dialog stays open, so a step-2 Next always exits.
    ++m_step;
    update();
}

void TipDialog::Up()
{
    // Restores the previous page before the decrement. The back button is visible only on steps 1
    // and 2.
    if (m_step == 1)
        showWizardStart();
    else if (m_step == 2)
        showResidueQuestion();
    update();
    --m_step;
}

void TipDialog::Exit()
{
    // The dialog is already closed when receivers of Finshed run.
    close();
    emit Finshed();
}

void TipDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    // Drawn after the base paint at the top-left, unscaled. Child widgets paint over it.
    painter.drawPixmap(0, 0, m_background);
}
