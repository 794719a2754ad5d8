#include "languagescope.h"
#include "screenshot.h"
#include "temproot.h"
#include "testmain.h"

#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "input/phoneticcfg.h"
#include "ui/records/querydialog.h"
#include "ui/records/querypickers.h"
#include "widgets/tvxpushbutton.h"

#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// The condition as text with its values put in, to compare whole.
QString shown(const DbCondition &c)
{
    QString out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "shown");
        db.setDatabaseName(":memory:");
        db.open();
        QSqlQuery q(db);
        q.exec("create table t(analyzeDate,chkdatetime,name,age,id,sex,office,division,"
               "test_User)");
        q.prepare("select 1 from t where " + c.sql());
        c.bind(q);
        out = c.sql();
        for (const QVariant &v : q.boundValues())
            out.replace(out.indexOf('?'), 1, "'" + v.toString() + "'");
    }
    QSqlDatabase::removeDatabase("shown");
    return out;
}

QString day(int offset)
{
    return QDate::currentDate().addDays(offset).toString("yyyy-MM-dd");
}

void pressAll(queryDialog &form, const char *choice)
{
    SexSelectDialog picker(&form);
    QObject::connect(&picker, &SexSelectDialog::sendsex, &form, &queryDialog::setsex);
    QObject::connect(&picker, &SexSelectDialog::sendsexword, &form, &queryDialog::setsexword);
    picker.button(choice)->click();
}

} // namespace

class tst_ResultQuery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The name field's keyboard reads its dictionary once.
        TempRoot root;
        QVERIFY(root.writeFile("pinyin/ziku", QByteArray("a啊\r\n")));
        PhoneticCfg::Instance();
    }

    void init()
    {
        m_user = GlobalVariable::g_LoginUser;
        GlobalVariable::g_LoginUser = Struct_UserInfo();
        GlobalVariable::g_LoginUser.name = QStringLiteral("li");
    }
    void cleanup() { GlobalVariable::g_LoginUser = m_user; }

    void conditions_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("expected");
        const QString window
                = QStringLiteral("analyzeDate < '%1' and analyzeDate >= '%2'").arg(day(1), day(0));
        QTest::newRow("fresh") << 1 << ""
                               << ""
                               << "" << window;
        QTest::newRow("mode 2")
                << 2 << "Li"
                << "30"
                << ""
                << QStringLiteral("chkdatetime < '%1' and chkdatetime >= '%2'").arg(day(1), day(0));
        QTest::newRow("end of year") << 1 << ""
                                     << ""
                                     << "2024-12-31"
                                     << QStringLiteral("analyzeDate < '2025-01-01' and "
                                                       "analyzeDate >= '%1'")
                                                .arg(day(0));
        QTest::newRow("age 30") << 1 << ""
                                << "30"
                                << "" << window + " and age = '10950'";
        QTest::newRow("age 2.5") << 1 << ""
                                 << "2.5"
                                 << "" << window + " and age = '0'";
        QTest::newRow("quote") << 1 << "x' or '1'='1"
                               << ""
                               << "" << window + " and name = 'x' or '1'='1'";
        QTest::newRow("blanks") << 1 << "   "
                                << ""
                                << "" << window + " and name = '   '";
    }
    void conditions()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(QString, age);
        QFETCH(QString, end);
        TempRoot root;
        queryDialog form(mode);
        form.field<QLineEdit>("lineEdit_name")->setText(name);
        form.field<QLineEdit>("lineEdit_age")->setText(age);
        if (!end.isEmpty())
            form.field<TVXPushButton>("pushButton_timeend")->setText(end);
        QVERIFY(form.set());
        QTEST(shown(form.condition()), "expected");
    }

    // The query hands the list a condition and its mode.
    void queryRunsTheList()
    {
        TempRoot root;
        queryDialog form(1);
        int runs = 0;
        form.setListRunner([&](const DbCondition &c, int mode, QWidget *parent) {
            ++runs;
            QCOMPARE(mode, 1);
            QCOMPARE(parent, &form);
            QVERIFY(!c.isEmpty());
        });
        form.field<TVXPushButton>("pushButton_Query")->click();
        QCOMPARE(runs, 1);
    }

    // The stored word comes from the button, so the sex condition works in
    // every language; the all choice removes it again.
    void sexFromTheButtonPressed()
    {
        TempRoot root;
        for (int language : {1, 3}) {
            LanguageScope scope(language);
            queryDialog form(1);
            pressAll(form, "pushButton_Female");
            form.set();
            QVERIFY(shown(form.condition()).endsWith(" and sex = 'female'"));
            pressAll(form, "pushButton_all");
            QCOMPARE(form.field<TVXPushButton>("pushButton_sex")->text(),
                     QCoreApplication::translate("SexSelectDialog", "全部"));
            form.set();
            QVERIFY(!shown(form.condition()).contains("sex"));
        }
    }

    void ordinaryUserSeesOwnRecords()
    {
        TempRoot root;
        Struct_Setting on;
        on.settingType = 0;
        on.settingValue = 1;
        on.createTime = on.modifyTime = QDateTime::currentDateTime();
        SqliteInterface::Instance()->InsertIsOpenInfo(on);
        QVERIFY(SqliteInterface::Instance()->GetIsOpenInfo());
        queryDialog form(2);
        GlobalVariable::g_LoginUser.authority = Authority_User;
        form.set();
        QVERIFY(shown(form.condition()).endsWith(" and test_User = 'li'"));
        GlobalVariable::g_LoginUser.authority = Authority_Admin;
        form.set();
        QVERIFY(!shown(form.condition()).contains("test_User"));
    }

    void modeTwoShowsDatesOnly()
    {
        TempRoot root;
        for (int language : {1, 2}) {
            LanguageScope scope(language);
            for (int mode : {1, 2}) {
                queryDialog form(mode);
                form.show();
                QCOMPARE(form.field<QLineEdit>("lineEdit_name")->isVisible(), mode == 1);
                QCOMPARE(form.field<TVXPushButton>("pushButton_timestart")->pos(),
                         mode == 1 ? QPoint(234, 298) : QPoint(234, 263));
                // The date pictures are missing in the host build: the captions fall to a
                // smaller box there, so the grab is only looked at.
                grabPicture(&form, QStringLiteral("querydialog-mode%1-%2").arg(mode).arg(language));
            }
        }
    }

    void pickers()
    {
        for (int language : {1, 2}) {
            LanguageScope scope(language);
            SexSelectDialog sex;
            sex.show();
            QCOMPARE(sex.button("pushButton_Other")->isVisible(), language != 1);
            QCOMPARE(sex.button("pushButton_Male")->pos(),
                     language == 1 ? QPoint(309, 251) : QPoint(309, 206));
            VK7_LOOK(&sex, QStringLiteral("sexselect-%1").arg(language));
            PatientTypeSelectDialog type;
            type.show();
            QString sent;
            connect(&type, &PatientTypeSelectDialog::sendpatienttype,
                    [&](const QString &t) { sent = t; });
            VK7_LOOK(&type, QStringLiteral("patienttypeselect-%1").arg(language));
            type.button("pushButton_out")->click();
            QCOMPARE(sent, QCoreApplication::translate("PatientTypeSelectDialog", "门诊"));
            QVERIFY(!type.isVisible());
        }
    }

private:
    Struct_UserInfo m_user;
};

VK7_TEST(tst_ResultQuery)
#include "tst_resultquery.moc"
