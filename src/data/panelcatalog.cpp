/*
 * Holds one fixed table of reagent panels, built on first use and kept for the program's life, so
 * pointers returned by find stay valid. Lookups by id walk the table. projectName and displayName
 * turn the matched entry's text into QString. projectPath builds a resource path after making sure
 * the built-in project files are registered.
 */
#include "panelcatalog.h"

#include <QtGlobal>

// The project files live in a static library: register them before first use.
static int registerProjectFiles()
{
    // Wrapped in a function returning int so that a function-local static can make the
    // registration happen exactly once.
    Q_INIT_RESOURCE(VORIKA_Project);
    return 0;
}

void PanelCatalog::initResources()
{
    // Initialising a local static runs once even when first calls come at the same time; later
    // calls find it done and do nothing.
    static const int once = registerProjectFiles();
    Q_UNUSED(once)
}

// Two pairs of ids share a display name: the second production line of the
// multi-item and liver panels.
const QVector<PanelCatalog::Entry> &PanelCatalog::entries()
{
    // Ids are not contiguous (11, 12 and 29 are absent), so entries are found by search, not by
    // index. Ids 0 and 9, and ids 1 and 10, share display text, so a display name does not lead
    // back to a single id. The 999 entry's text is not wrapped in QT_TRANSLATE_NOOP, so it is left
    // out of translation.
    static const QVector<Entry> table = {
            {0, "ZongHe", QT_TRANSLATE_NOOP("EnginecodeDialog", "综合生化检测盘"), false, false},
            {1, "GanGong", QT_TRANSLATE_NOOP("EnginecodeDialog", "肝功能检测盘"), false, false},
            {2, "ShenGong", QT_TRANSLATE_NOOP("EnginecodeDialog", "肾功能检测盘"), true, false},
            {3, "GanShen", QT_TRANSLATE_NOOP("EnginecodeDialog", "肝肾功能检测盘"), false, false},
            {4, "YanShi", QT_TRANSLATE_NOOP("EnginecodeDialog", "演示套装"), false, false},
            {5, "DianJieZhi", QT_TRANSLATE_NOOP("EnginecodeDialog", "电解质检测盘"), true, false},
            {6, "XinJiMei", QT_TRANSLATE_NOOP("EnginecodeDialog", "心肌酶检测盘"), false, false},
            {7, "TangZhi", QT_TRANSLATE_NOOP("EnginecodeDialog", "糖脂检测盘"), false, false},
            {8, "JiZhen", QT_TRANSLATE_NOOP("EnginecodeDialog", "急诊检测盘"), true, false},
            {9, "ZongHe2", QT_TRANSLATE_NOOP("EnginecodeDialog", "综合生化检测盘"), false, false},
            {10, "GanGong2", QT_TRANSLATE_NOOP("EnginecodeDialog", "肝功能检测盘"), false, false},
            {13, "XinJiTangZhi", QT_TRANSLATE_NOOP("EnginecodeDialog", "心肌酶糖脂检测盘"), false,
             false},
            {14, "GanGongDongGan", QT_TRANSLATE_NOOP("EnginecodeDialog", "冻干肝功能检测盘"), false,
             false},
            {15, "ShenGongDongGan", QT_TRANSLATE_NOOP("EnginecodeDialog", "冻干肾功能检测盘"), true,
             false},
            {16, "DianJieZhiDongGan", QT_TRANSLATE_NOOP("EnginecodeDialog", "冻干电解质检测盘"),
             true, false},
            {17, "JiZhenDongGan", QT_TRANSLATE_NOOP("EnginecodeDialog", "冻干急诊检测盘"), true,
             false},
            {18, "XinXueGuan", QT_TRANSLATE_NOOP("EnginecodeDialog", "心血管风险检测盘"), false,
             false},
            {19, "XinXueGuanDongGan", QT_TRANSLATE_NOOP("EnginecodeDialog", "冻干心血管风险检测盘"),
             false, false},
            {20, "ZongHe20", QT_TRANSLATE_NOOP("EnginecodeDialog", "综合生化20项检测盘"), true,
             false},
            {21, "TangZhiDongGan", QT_TRANSLATE_NOOP("EnginecodeDialog", "冻干糖脂检测盘"), false,
             false},
            {22, "ZongHeDongGan", QT_TRANSLATE_NOOP("EnginecodeDialog", "冻干综合生化检测盘"), true,
             false},
            {23, "GanShenDongGan", QT_TRANSLATE_NOOP("EnginecodeDialog", "冻干肝肾功能检测盘"),
             true, false},
            {24, "TongFeng", QT_TRANSLATE_NOOP("EnginecodeDialog", "痛风检测盘"), false, false},
            {25, "TiJian", QT_TRANSLATE_NOOP("EnginecodeDialog", "体检检测盘"), false, false},
            {26, "YiXian", QT_TRANSLATE_NOOP("EnginecodeDialog", "胰腺检测盘"), false, false},
            {27, "XueAn", QT_TRANSLATE_NOOP("EnginecodeDialog", "血氨检测盘"), false, true},
            {28, "ShuQian", QT_TRANSLATE_NOOP("EnginecodeDialog", "术前检测盘"), false, false},
            {30, "GanDan", QT_TRANSLATE_NOOP("EnginecodeDialog", "肝胆检测盘"), false, false},
            {999, "NeiBuDianJieZhi", "内部电解质测试盘", false, false},
    };
    return table;
}

const PanelCatalog::Entry *PanelCatalog::find(int panelId)
{
    // First match wins. An unknown id gives a null pointer, which the two name methods turn into
    // an empty string.
    for (const Entry &e : entries()) {
        if (e.id == panelId)
            return &e;
    }
    return nullptr;
}

QString PanelCatalog::projectName(int panelId)
{
    const Entry *e = find(panelId);
    return e ? QString::fromLatin1(e->projectName) : QString();
}

QString PanelCatalog::displayName(int panelId)
{
    const Entry *e = find(panelId);
    // The display text is non-ASCII source text, so it is decoded as UTF-8 here, while the project
    // name is read as Latin-1.
    return e ? QString::fromUtf8(e->displayName) : QString();
}

QString PanelCatalog::projectPath(const QString &projectName, bool wholeBlood)
{
    initResources();
    // For example, GanGong with wholeBlood true gives a path ending in GanGong_wholeblood.pob;
    // with false the suffix is dropped.
    return QStringLiteral(":/VORIKA_Project/") + projectName
            + (wholeBlood ? QStringLiteral("_wholeblood") : QString()) + QStringLiteral(".pob");
}
