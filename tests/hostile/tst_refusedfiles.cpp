#include "settings/officeinterface.h"
#include "temproot.h"
#include "testmain.h"

// Stored files a person or another program can edit: what is not of the
// file's form is refused entry by entry, and a damaged file never reads as
// an empty one. Each refused row stands beside an accepted neighbour.
class tst_RefusedFiles : public QObject
{
    Q_OBJECT

private slots:
    void officeListKeepsOnlyNames_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("offices");
        const QStringList defaults = OfficeInterface::defaultOffices();
        QTest::newRow("names taken")
                << QByteArray(R"(["Ward 3","ICU"])") << QStringList {"Ward 3", "ICU"};
        QTest::newRow("empty list taken") << QByteArray("[]") << QStringList();
        QTest::newRow("number, object and empty names refused")
                << QByteArray(R"(["Ward 3", 42, {"a":1}, "", "  ", null, ["x"], "ICU"])")
                << QStringList {"Ward 3", "ICU"};
        QTest::newRow("object is no list: defaults")
                << QByteArray(R"({"offices":["Ward 3"]})") << defaults;
        QTest::newRow("nothing but refused entries: defaults")
                << QByteArray(R"([1, 2, ""])") << defaults;
        QTest::newRow("not JSON: defaults") << QByteArray("[\"Ward") << defaults;
    }

    void officeListKeepsOnlyNames()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, offices);
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("office.json"), file));
        OfficeInterface::Instance()->reload();
        QStringList got;
        for (const QVariant &v : OfficeInterface::Instance()->m_officeList)
            got << v.toString();
        QCOMPARE(got, offices);
    }
};

VK7_TEST(tst_RefusedFiles)
#include "tst_refusedfiles.moc"
