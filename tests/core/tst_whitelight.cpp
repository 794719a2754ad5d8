/*
 * Checks that TestRes::saveMhole turns a pair of raw readings into an absorbance for a test at any
 * wavelength index from 0 to 9. Dark levels are read from CfgSetting.ini and subtracted from both
 * readings before the ratio is taken. Index 9, the white channel, has no dark level.
 */
#include "data/testinfo.h"
#include "data/testres.h"
#include "settings/cfgsettingini.h"
#include "temproot.h"
#include "testmain.h"

#include <cmath>

// A reading at any index of the wavelength table is valid when its data are.
class tst_WhiteLight : public QObject
{
    Q_OBJECT

private slots:
    void everyWavelengthIndexGivesAnAbsorbance_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("340nm") << 0;
        QTest::newRow("800nm") << 8;
        QTest::newRow("WHT") << 9;
    }
    void everyWavelengthIndexGivesAnAbsorbance()
    {
        QFETCH(int, index);
        TempRoot root;
        // The dark levels as the self-check stores them: the nine measured channels.
        QVERIFY(root.writeFile(QStringLiteral("CfgSetting.ini"),
                               "[mcucfg]\nwl1id=0##10#10#10#10#10#10#10#10#10#\n"
                               "wl2id=1##10#10#10#10#10#10#10#10#10#\n"));
        // The settings singleton keeps what it loaded earlier, so it must reread this root's file.
        CfgSettingIni::Instance()->reloadIni();
        TestInfo item;
        QVERIFY(item.setWl1(quint8(index)));
        QVERIFY(item.setWl2(quint8(index)));
        TestRes result(item, QStringLiteral("P"));
        ads_hole reading;
        reading.ad1 = 1010;
        reading.ad2 = 110;
        reading.scale1 = reading.scale2 = 1;
        result.saveMhole(reading);
        // For index 0, (1010 - 10) / (110 - 10) = 10, so A1 = -1; for index 9, 1010 / 110 gives A1
        // of about -0.963.
        QVERIFY2(std::fabs(result.A1 - (-std::log10((1010.0 - d(index)) / (110.0 - d(index)))))
                         < 1e-9,
                 qPrintable(QString::number(result.A1)));
    }

private:
    // The nine dark levels in the file cover indexes 0 to 8, so index 9 subtracts nothing.
    static double d(int index) { return index == 9 ? 0 : 10; }
};

VK7_TEST(tst_WhiteLight)
#include "tst_whitelight.moc"
