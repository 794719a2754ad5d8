/*
 * Decides whether a scanned panel code may start a check, working from one VorikaCode snapshot
 * through a fixed order of tests: retest panel match, date sanity, expiry, minimum software
 * version, demonstration code, foil-bag serial, reuse in the database, project file and display
 * name. Each refusal goes through refuse(), which turns the member type and refusal kind into
 * Rearm or Close. Passing every test stores the panel in spanellotindex and fills the caller's
 * lot, project and corrections, and a confirmation box then yields Accept or Close. Boxes are
 * shown through m_ask, and showBox turns a Box into a message box.
 */
#include "panelacceptance.h"

#include "data/globalvariable.h"
#include "data/panelcatalog.h"
#include "data/projectinfo.h"
#include "data/sqliteinterface.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "widgets/mymessagebox.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

// Lets the strings here share the translations of the EnginecodeDialog context.
QString tr(const char *text)
{
    return QCoreApplication::translate("EnginecodeDialog", text);
}

constexpr int kDemoLot = 880808;
constexpr int kFoilBagSerial = 1552222;

} // namespace

PanelAcceptance::PanelAcceptance(Member member, int &lot, ProjectInfo &project,
                                 QVector<CorrectInfo> &corrections)
    : m_member(member)
    , m_lot(lot)
    , m_project(project)
    , m_corrections(corrections)
{ }

// 365 when the year from lotDate passes a 29 February, else 364: a lot of 2023-03-10 gets 365
// (2024 is leap and the month is March), one of 2023-01-15 gets 364.
int PanelAcceptance::shelfWindowDays(const QDate &lotDate)
{
    const int y = lotDate.year();
    const int m = lotDate.month();
    const bool leapAhead = (QDate::isLeapYear(y + 1) && m > 2) || (QDate::isLeapYear(y) && m <= 2);
    return leapAhead ? 365 : 364;
}

// lotDateText is six digits read as 20yyMMdd, and an unreadable date counts as expired. A lot of
// 230310 is 366 days old on 2024-03-10, over its 365-day window.
bool PanelAcceptance::expired(const QString &lotDateText, int panelId, const QDate &today)
{
    if (panelId == PanelCatalog::kDemoKit)
        return false;
    const QDate lotDate
            = QDate::fromString(QStringLiteral("20") + lotDateText, QStringLiteral("yyyyMMdd"));
    if (!lotDate.isValid())
        return true;
    return lotDate.daysTo(today) > shelfWindowDays(lotDate);
}

bool PanelAcceptance::lotAfterToday(const QString &lotDateText, int panelId, const QDate &today)
{
    if (panelId == PanelCatalog::kDemoKit)
        return false;
    const QDate lotDate
            = QDate::fromString(QStringLiteral("20") + lotDateText, QStringLiteral("yyyyMMdd"));
    // An unreadable date is not called future here; expired() refuses it.
    return lotDate.isValid() && lotDate > today;
}

QString PanelAcceptance::displayName(int panelId)
{
    const PanelCatalog::Entry *e = PanelCatalog::find(panelId);
    // An unknown id gives an empty name, which run() treats as an unreadable code.
    if (!e)
        return QString();
    if (panelId == PanelCatalog::kInternalCheck)
        return QString::fromUtf8(e->displayName);
    return tr(e->displayName);
}

QString PanelAcceptance::getProjectName(int panelId) const
{
    const QString name = panelId == PanelCatalog::kInternalCheck
            ? PanelCatalog::projectName(panelId)
            : projectNames.value(panelId);
    // Whether ssampletype is 2 selects the path variant.
    return PanelCatalog::projectPath(name, GlobalVariable::ssampletype == 2);
}

bool PanelAcceptance::showBox(const Box &box)
{
    const int type = box.yesNo ? 2 : 1;
    if (box.threeLine) {
        myMessageBoxtwo dialog(box.text, type, box.info1);
        if (!box.prompt.isEmpty())
            dialog.setprompt(box.prompt, box.promptColour);
        return dialog.exec() == QDialog::Accepted;
    }
    myMessageBox dialog(box.text, type);
    return dialog.exec() == QDialog::Accepted;
}

// Phone gets yes/no for Expired, Foil, Reused and DatabaseUnreadable; Camera or Phone gets it for
// Unreadable. With a single-button box, or a yes, the result is Rearm; only a no on a yes/no box
// closes. Retest always re-arms.
PanelAcceptance::Outcome PanelAcceptance::refuse(Refusal kind, const Box &shown)
{
    // Which refusals ask "是"/"否" (yes re-arms, no closes) for which reader.
    bool yesNo = false;
    switch (kind) {
    case Refusal::Expired:
    case Refusal::Foil:
    case Refusal::Reused:
    case Refusal::DatabaseUnreadable:
        yesNo = m_member == Member::Phone;
        break;
    case Refusal::Unreadable:
        yesNo = m_member == Member::Camera || m_member == Member::Phone;
        break;
    case Refusal::Retest:
        break;
    }
    Box box = shown;
    box.yesNo = yesNo;
    const bool yes = m_ask(box);
    return !yesNo || yes ? Outcome::Rearm : Outcome::Close;
}

PanelAcceptance::Outcome PanelAcceptance::run()
{
    const PanelCodeFields code = VorikaCode::Instance()->snapshot();
    // A non-empty critical-item map marks a retest, which must use the same panel id as the stored
    // one.
    const bool retest = !GlobalVariable::g_mapCriticalItems.isEmpty();

    if (retest && code.panelId != GlobalVariable::spanellotindex.panelid) {
        Box box;
        box.text = tr("请使用：%1").arg(displayName(GlobalVariable::spanellotindex.panelid));
        return refuse(Refusal::Retest, box);
    }

    const QDate today = Clock::currentDateTime().date();
    // The demonstration code's date lies far ahead by design.
    if (code.lotNumber != kDemoLot && lotAfterToday(code.lotDate, code.panelId, today)) {
        Box box;
        box.text = tr("仪器日期有误，请先设置日期和时间");
        // Handled like an expiry when choosing between yes/no and a single button.
        return refuse(Refusal::Expired, box);
    }
    if (expired(code.lotDate, code.panelId, today)) {
        Box box;
        box.threeLine = true;
        box.text = tr("盘片已过期,请更换盘片");
        box.info1 = tr("故障码：0212");
        return refuse(Refusal::Expired, box);
    }

    // The caller's lot is set from here on, even when a later step refuses.
    m_lot = code.lotNumber;

    if (code.minSoftVersion > DeviceSettingIni::Instance()->getVersion()) {
        Box box;
        box.threeLine = true;
        box.prompt = tr(
                "当前软件版本不是最新版，为不影响使用，请前往“系统设置”→“设备信息”完成软件升级。");
        box.promptColour = 1;
        // The answer is ignored; an outdated build always closes.
        m_ask(box);
        return Outcome::Close;
    }

    // The demonstration code's future date makes daysTo negative, so it passes expired() and is
    // caught here; yes re-arms for any member.
    if (code.lotNumber == kDemoLot) {
        Box box;
        box.text = tr("演示二维码无法使用，请重新扫描");
        box.yesNo = true;
        return m_ask(box) ? Outcome::Rearm : Outcome::Close;
    }

    if (code.panelSerial == kFoilBagSerial) {
        Box box;
        box.text = tr("请扫描铝箔袋上二维码");
        return refuse(Refusal::Foil, box);
    }

    PanelLotIndex panel;
    panel.panelid = code.panelId;
    panel.panellot = QString::number(code.lotNumber);
    panel.panelindex = code.panelSerial;
    panel.panelmark = code.markText;
    panel.mixtype = code.mixSelector;

    // A zero serial skips the lookup, so such panels are never refused as reused.
    if (code.panelSerial != 0) {
        bool readable = false;
        const bool used = SqliteInterface::Instance()->isPanelLotIndexDuplicate(panel, &readable);
        if (!readable) {
            // Neither "used before" nor new: the operator must know we could not look.
            Box box;
            box.text = tr("数据库无法读取,无法确认盘片是否使用过");
            return refuse(Refusal::DatabaseUnreadable, box);
        }
        if (used) {
            Box box;
            box.text = tr("盘片二维码已使用过,请勿重复扫描");
            return refuse(Refusal::Reused, box);
        }
    }

    // Before loading: the loader picks the mix section by the selector stored here.
    GlobalVariable::spanellotindex = panel;

    Box unreadable;
    unreadable.text = tr("二维码信息有误,请重新扫描");
    QString path = getProjectName(code.panelId);
    // Reset before loading, so no earlier panel's project carries into this one.
    m_project = ProjectInfo();
    if (!m_project.loadFile(path) || m_project.Tests().isEmpty()) {
        qDebug() << "panel project not loaded:" << path;
        return refuse(Refusal::Unreadable, unreadable);
    }
    m_project.panelid = code.panelId;

    const QString name = displayName(code.panelId);
    if (name.isEmpty())
        return refuse(Refusal::Unreadable, unreadable);

    m_corrections.clear();
    const int tests = m_project.Tests().size();
    // Pairs past the test count are dropped: with 12 tests, 10 pairs give 10 corrections and 14
    // pairs give 12.
    for (int i = 0; i < code.corrections.size() && i < tests; ++i) {
        CorrectInfo c;
        c.k = code.corrections.at(i).k;
        c.b = code.corrections.at(i).b;
        m_corrections << c;
    }

    Box confirm;
    confirm.yesNo = true;
    confirm.text
            = QStringLiteral("%1\"%2\"?").arg(retest ? tr("确认复测：") : tr("确定检测："), name);
    const PanelCatalog::Entry *entry = PanelCatalog::find(code.panelId);
    // Serum advice shows only for a whole-blood sample; other samples still get the three-line
    // box, without a prompt.
    if (entry && entry->serumAdvice) {
        confirm.threeLine = true;
        if (GlobalVariable::spatient.Swatchtype() == tr("全血")) {
            confirm.prompt = tr("建议使用抗凝血浆、血清\n溶血样本可能导致异常结果");
            confirm.promptColour = 0;
        }
    } else if (entry && entry->heparinAdvice) {
        confirm.threeLine = true;
        confirm.prompt
                = tr("建议使用肝素锂抗凝管采血\n采血后立即检测\n无需添加稀释液\n请勿使用溶血样本");
        confirm.promptColour = 0;
    }
    return m_ask(confirm) ? Outcome::Accept : Outcome::Close;
}
