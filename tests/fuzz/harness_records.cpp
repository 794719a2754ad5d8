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

VK7_FUZZ_TARGET(panelscript)
{
    const QString script = QString::fromUtf8(data);
    ChipCtl::combCMDs(ChipCtl::anaCMDs(script));
    ChipCtl::getCMDsTime_Except_HDL_C(script);
    ChipCtl::getCMDsTime_HDL_C(script);
}
