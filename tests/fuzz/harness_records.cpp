#include "fuzztarget.h"

#include "data/analyzeresult.h"
#include "device/chipctl.h"
#include "refrange/referencerangeinterface.h"
#include "settings/devicesettingini.h"

// Stored results, the user's reference ranges and the panel script of a project file.
VK7_FUZZ_TARGET(resultblob)
{
    QVector<TestDB> items;
    TestDB::fromBlob(data, items);
}

VK7_FUZZ_TARGET(referencerange)
{
    static DeviceSettingIni *settings = new DeviceSettingIni;
    static ReferenceRangeInterface *ranges = new ReferenceRangeInterface(settings);
    FuzzTarget::writeFile(QStringLiteral("referencerange.json"), data);
    if (ranges->loadfromRRfile()) {
        QMap<QString, QVariant> table;
        ranges->getReferenceRange(QStringLiteral("male"), QStringLiteral("adult"), table);
        ranges->getUnit(QStringLiteral("K+"));
    }
}

// A script the check lets run carries no speed that the run command's byte
// of rpm / 25 cannot hold and no heater target at or above the overheat
// limit of 50 degrees; a command it refuses is one of the script's.
VK7_FUZZ_TARGET(panelscript)
{
    const QString script = QString::fromUtf8(data);
    const QVector<QString> commands = ChipCtl::anaCMDs(script);
    ChipCtl::combCMDs(commands);
    ChipCtl::getCMDsTime_Except_HDL_C(script);
    ChipCtl::getCMDsTime_HDL_C(script);
    const QString refused = ChipCtl::refusedCommand(script);
    if (!refused.isEmpty()) {
        if (!commands.contains(refused))
            FuzzTarget::fail("a command the script does not hold was refused");
        return;
    }
    for (const QString &command : commands) {
        const QStringList fields = command.split(QLatin1Char(':'));
        if (fields.size() < 2)
            continue; // not run
        const int value = fields.at(1).toInt();
        const QString &keyword = fields.first();
        if ((keyword == QLatin1String("SPEED") || keyword == QLatin1String("SPEEDUP")
             || keyword == QLatin1String("SPEEDDOWN"))
            && (value < 0 || value > 255 * 25))
            FuzzTarget::fail("a speed the run command cannot carry passed the check");
        if (keyword == QLatin1String("SETTEMP") && (value < 0 || value >= 50))
            FuzzTarget::fail("a heater target at or above the overheat limit passed the check");
    }
}
