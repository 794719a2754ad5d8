/*
 * Checks that TestInfo::getSaveStr writes fifteen fields separated by '*' in a fixed order, and
 * that the TestInfo string constructor reads them back, whatever characters the item's name holds.
 * The rows put QString::arg placeholders, an ampersand and non-ASCII text into the name.
 */
#include "data/testinfo.h"
#include "temproot.h"
#include "testmain.h"

#include <QStringList>

// A project file line keeps every field whatever the item's name holds.
class tst_TestInfoLine : public QObject
{
    Q_OBJECT

private slots:
    void nameNeverShiftsTheFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "ALT";
        // These names hold %n markers that QString::arg would substitute if the name reached a
        // format string together with later arguments.
        QTest::newRow("%1") << "A%1";
        QTest::newRow("%15") << "%15";
        QTest::newRow("%9 and %10") << "%9%10";
        QTest::newRow("ampersand") << "A&B";
        QTest::newRow("non-ASCII") << QStringLiteral("尿素%2µ");
    }
    void nameNeverShiftsTheFields()
    {
        QFETCH(QString, name);
        TempRoot root;
        TestInfo item;
        item.setName(name);
        item.setMethod(1);
        item.setHole(9);
        item.setContHole(26);
        item.setWl1(4);
        item.setWl2(9);
        item.setLlimit(0.5);
        item.setUlimit(250);
        item.setK(1.25);
        item.setB(-3);
        item.setKexponent(2);
        item.setBexponent(-1);
        item.setMode(1);
        item.setTres(0.03);
        item.setFlexRange(0.01);
        QString line = item.getSaveStr();
        // The fifteen fields in order are: name, method, hole, ContHole, wl1, wl2, the two limits,
        // k, b, the two exponents, mode, Tres and FlexRange; whole numbers such as 250 are printed
        // without decimals.
        QCOMPARE(line.split(QLatin1Char('*')),
                 QStringList({name, "1", "9", "26", "4", "9", "0.5", "250", "1.25", "-3", "2", "-1",
                              "1", "0.03", "0.01"}));
        const TestInfo back(line);
        QCOMPARE(back.Name(), name);
        // Saving the reloaded item again must give the very same line.
        QCOMPARE(back.getSaveStr(), item.getSaveStr());
    }
};

VK7_TEST(tst_TestInfoLine)
#include "tst_testinfo.moc"
