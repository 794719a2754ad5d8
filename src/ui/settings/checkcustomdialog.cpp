/*
 * Two menus of picture tiles for the check settings. One opens the print, basic information,
 * reference range, unit, item language and remarks screens. The other opens the hospital name and
 * offices screens. Every tile is made by tile and then given its caption and font, and each slot
 * hands a new screen, parented to the menu, to runScreen. The interface language decides which
 * tiles are shown and where they sit.
 */
#include "checkcustomdialog.h"

#include "officesdialogs.h"
#include "optionscreens.h"
#include "printcustomdialog.h"
#include "reporttextdialogs.h"
#include "rrsetdialog.h"
#include "settingsstyle.h"

#include "data/globalvariable.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

using SettingsStyle::runScreen;

namespace {

// Places a tile with its picture but no caption or font of its own; callers set both afterwards.
TVXPushButton *tile(QDialog *menu, const char *name, int x, int y, const char *picture)
{
    return TVXPushButton::create(menu, name, QLatin1String(picture), QString(), QFont(),
                                 QPoint(x, y));
}

} // namespace

CheckCustomDialog::CheckCustomDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    setObjectName(QStringLiteral("CheckCustomDialog"));
    setWindowTitle(tr("Dialog"));
    resize(800, 600);
    InitDialog();
}

CheckCustomDialog::~CheckCustomDialog() = default;

void CheckCustomDialog::InitDialog()
{
    // One row of the menu table: object name, caption, position, picture and the slot to run. A
    // null slot makes the tile close the menu.
    struct Entry
    {
        const char *name;
        QString caption;
        int x, y;
        const char *picture;
        void (CheckCustomDialog::*action)();
    };
    // Three columns at x 89, 309 and 529 on rows 206 and 296, with the back tile alone at (89,
    // 511) on its own picture.
    const Entry entries[] = {
            {"pushButton_report", tr("基础信息"), 89, 206, ":/images/button",
             &CheckCustomDialog::reportCustom},
            {"pushButton_referencerange", tr("参考范围"), 309, 206, ":/images/button",
             &CheckCustomDialog::referencerangeCustom},
            {"pushButton_print", tr("打    印"), 529, 206, ":/images/button",
             &CheckCustomDialog::printCustom},
            {"pushButton_unit", tr("单    位"), 89, 296, ":/images/button",
             &CheckCustomDialog::unitCustom},
            {"pushButton_testlanguage", tr("项目语言"), 309, 296, ":/images/button",
             &CheckCustomDialog::testlanguageCustom},
            {"pushButton_remark", tr("备    注"), 529, 296, ":/images/button",
             &CheckCustomDialog::setRemarks},
            {"pushButton_back", tr("返    回"), 89, 511, ":/images/bubutton", nullptr},
    };
    const bool chinese = UiStyle::isChinese();
    const QFont font = SettingsStyle::font(14);
    // Hidden tiles keep their place in the grid, so outside Chinese the second row shows only the
    // unit tile, at the left.
    for (const Entry &e : entries) {
        TVXPushButton *b = tile(this, e.name, e.x, e.y, e.picture);
        b->setText(e.caption);
        b->setFont(font, false);
        // Each tile is bound to its own member slot through the table's member pointer.
        if (e.action)
            connect(b, &TVXPushButton::clicked, this, e.action);
        else
            connect(b, &TVXPushButton::clicked, this, &QDialog::close);
        // Item language and remarks are Chinese-only settings.
        if (!chinese
            && (qstrcmp(e.name, "pushButton_testlanguage") == 0
                || qstrcmp(e.name, "pushButton_remark") == 0))
            b->hide();
    }
}

void CheckCustomDialog::printCustom()
{
    runScreen(new PrintCustomDialog(this));
}

void CheckCustomDialog::reportCustom()
{
    runScreen(new ReportCustomDialog(this));
}

void CheckCustomDialog::referencerangeCustom()
{
    runScreen(new RRSelectSexDialog(this));
}

void CheckCustomDialog::testlanguageCustom()
{
    runScreen(new testLanguageCustomDialog(this));
}

void CheckCustomDialog::unitCustom()
{
    runScreen(new UnitSetDialog(this));
}

void CheckCustomDialog::setRemarks()
{
    runScreen(new RemarksSetDialog(this));
}

ReportCustomDialog::ReportCustomDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    setObjectName(QStringLiteral("ReportCustomDialog"));
    setWindowTitle(tr("Dialog"));
    resize(800, 600);
    InitDialog();
}

ReportCustomDialog::~ReportCustomDialog() = default;

void ReportCustomDialog::InitDialog()
{
    const bool chinese = UiStyle::isChinese();
    // In Chinese the hospital tile sits at 204, beside the office tile at 424. Otherwise the
    // office tile is hidden and the hospital tile moves to 309, the middle column of the other
    // menu.
    TVXPushButton *hospital
            = tile(this, "pushButton_hospital", chinese ? 204 : 309, 249, ":/images/button");
    TVXPushButton *office = tile(this, "pushButton_office", 424, 249, ":/images/button");
    TVXPushButton *back = tile(this, "pushButton_Back", 89, 511, ":/images/bubutton");
    hospital->setText(tr("医院名称"));
    office->setText(tr("科    室"));
    back->setText(tr("返    回"));
    // German captions run long: the tiles take a smaller size.
    const QFont tileFont
            = SettingsStyle::font(GlobalVariable::slanguage == GlobalVariable::German ? 12 : 14);
    hospital->setFont(tileFont, false);
    office->setFont(tileFont, false);
    // The back tile keeps size 14 in every language.
    back->setFont(SettingsStyle::font(14), false);
    office->setVisible(chinese);
    connect(hospital, &TVXPushButton::clicked, this, &ReportCustomDialog::hospitalCustom);
    connect(office, &TVXPushButton::clicked, this, &ReportCustomDialog::officeCustom);
    connect(back, &TVXPushButton::clicked, this, &QDialog::close);
}

void ReportCustomDialog::hospitalCustom()
{
    runScreen(new OrganizationCustomDialog(this));
}

void ReportCustomDialog::officeCustom()
{
    runScreen(new OfficesSetDialog(this));
}
