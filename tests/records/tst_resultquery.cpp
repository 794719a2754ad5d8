/*
 * Tests the records query form and its pickers: how typed fields and picked choices become a
 * database condition, how the form lays out per mode and language, and how the office picker
 * spreads its buttons over pages. Conditions are turned into one comparable string by preparing
 * them against a throwaway in-memory SQLite table and pasting the bound values in. The clock is
 * pinned to kToday so the proposed dates do not depend on the host. init and cleanup swap the
 * global login user for one named li and back, so authority changes in one test never reach the
 * next.
 */
#include "languagescope.h"
#include "screenshot.h"
#include "temproot.h"
#include "testmain.h"

#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "input/phoneticcfg.h"
#include "platform/clock.h"
#include "settings/officeinterface.h"
#include "ui/records/querydialog.h"
#include "ui/records/querypickers.h"
#include "widgets/tvxpushbutton.h"

#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>

namespace {

// The condition as text with its values put in, to compare whole.
QString shown(const DbCondition &c)
{
    QString out;
    {
        // The table lists every column the conditions can name, so the prepare succeeds and the
        // bind fills boundValues. db and q live in an inner block because removeDatabase below
        // needs every handle to the "shown" connection gone first.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "shown");
        db.setDatabaseName(":memory:");
        db.open();
        QSqlQuery q(db);
        q.exec("create table t(analyzeDate,chkdatetime,name,age,id,sex,office,division,"
               "test_User)");
        q.prepare("select 1 from t where " + c.sql());
        c.bind(q);
        out = c.sql();
        // Each '?' is replaced in order by the next bound value in quotes, unescaped. For example,
        // "age = ?" bound to 10950 becomes "age = '10950'".
        for (const QVariant &v : q.boundValues())
            out.replace(out.indexOf('?'), 1, "'" + v.toString() + "'");
    }
    QSqlDatabase::removeDatabase("shown");
    return out;
}

// The instrument's day, set far from the host's: the forms propose the instrument's date.
const QDate kToday(2031, 2, 3);

// With kToday, day(0) gives "2031-02-03" and day(1) gives "2031-02-04", the two bounds of the
// default window.
QString day(int offset)
{
    return kToday.addDays(offset).toString("yyyy-MM-dd");
}

// The picker is parented to the form and wired to both setters, one for the sex and one for the
// shown word. It is destroyed on return, after its click has already reached the form.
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
    // The dictionary holds a single entry and must exist under the temporary root before
    // PhoneticCfg::Instance first reads it.
    void initTestCase()
    {
        // The name field's keyboard reads its dictionary once.
        TempRoot root;
        QVERIFY(root.writeFile("pinyin/ziku", QByteArray("a啊\r\n")));
        PhoneticCfg::Instance();
    }

    // The records screens' field and type buttons take the size of their pictures.
    void buttonPictures_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("size");
        // The empty state gives the normal picture and "_pressed" gives the pressed one, and both
        // must have the same size.
        for (const char *state : {"", "_pressed"}) {
            QTest::addRow("pushbuttonedit%s", state)
                    << QStringLiteral(":/images/pushbuttonedit%1.png").arg(state) << QSize(130, 42);
            QTest::addRow("chktypebutton%s", state)
                    << QStringLiteral(":/images/chktypebutton%1.png").arg(state) << QSize(480, 44);
        }
    }
    void buttonPictures()
    {
        QFETCH(QString, picture);
        QTEST(QImage(picture).size(), "size");
    }

    // The real login user is kept in m_user and a blank one named li takes its place.
    // ordinaryUserSeesOwnRecords expects that name in its condition.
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
        // Mode 1 filters analyzeDate over the half-open day [today, tomorrow).
        const QString window
                = QStringLiteral("analyzeDate < '%1' and analyzeDate >= '%2'").arg(day(1), day(0));
        QTest::newRow("fresh") << 1 << ""
                               << ""
                               << "" << window;
        // In mode 2 the name and age are typed but do not appear, and the window moves to
        // chkdatetime.
        QTest::newRow("mode 2")
                << 2 << "Li"
                << "30"
                << ""
                << QStringLiteral("chkdatetime < '%1' and chkdatetime >= '%2'").arg(day(1), day(0));
        // The chosen end day becomes an exclusive bound on the next day, which rolls over the year
        // (2024-12-31 to 2025-01-01). The start stays today.
        QTest::newRow("end of year") << 1 << ""
                                     << ""
                                     << "2024-12-31"
                                     << QStringLiteral("analyzeDate < '2025-01-01' and "
                                                       "analyzeDate >= '%1'")
                                                .arg(day(0));
        // An age of 30 is stored in days: 30 × 365 = 10950.
        QTest::newRow("age 30") << 1 << ""
                                << "30"
                                << "" << window + " and age = '10950'";
        // A fractional age "2.5" yields the value '0' rather than a day count.
        QTest::newRow("age 2.5") << 1 << ""
                                 << "2.5"
                                 << "" << window + " and age = '0'";
        // The whole typed name is one bound value. The expected text looks like extra SQL only
        // because shown pastes values in unescaped.
        QTest::newRow("quote") << 1 << "x' or '1'='1"
                               << ""
                               << "" << window + " and name = 'x' or '1'='1'";
        // Blank names are kept as typed and still add a name condition.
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
        // The clock is set before the form is built, because the form proposes its dates from the
        // instrument's clock.
        Clock::setCurrentDateTime(QDateTime(kToday, QTime(10, 0)));
        queryDialog form(mode);
        form.field<QLineEdit>("lineEdit_name")->setText(name);
        form.field<QLineEdit>("lineEdit_age")->setText(age);
        if (!end.isEmpty())
            form.field<TVXPushButton>("pushButton_timeend")->setText(end);
        // set() must succeed before condition() is read.
        QVERIFY(form.set());
        QTEST(shown(form.condition()), "expected");
    }

    // The query hands the list a condition and its mode.
    void queryRunsTheList()
    {
        TempRoot root;
        queryDialog form(1);
        int runs = 0;
        // The runner stands in for the list screen. It is called with the condition, the form's
        // mode and the form as parent, and must run exactly once per click.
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
        // Languages 1 and 3 give different captions, yet the condition must still read 'female'.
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
        // Setting type 0 with value 1 is what GetIsOpenInfo reads back as true, and only then is
        // an ordinary user limited to their own records.
        Struct_Setting on;
        on.settingType = 0;
        on.settingValue = 1;
        on.createTime = on.modifyTime = QDateTime::currentDateTime();
        SqliteInterface::Instance()->InsertIsOpenInfo(on);
        QVERIFY(SqliteInterface::Instance()->GetIsOpenInfo());
        queryDialog form(2);
        // The authority is changed after the form is built, and each set() reads it again.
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
                // Mode 2 hides the name field and moves the start-date button up 35 pixels (from
                // 298 to 263).
                queryDialog form(mode);
                form.show();
                QCOMPARE(form.field<QLineEdit>("lineEdit_name")->isVisible(), mode == 1);
                QCOMPARE(form.field<TVXPushButton>("pushButton_timestart")->pos(),
                         mode == 1 ? QPoint(234, 298) : QPoint(234, 263));
                // The date pictures are missing in the host build: the captions fall to a
                // smaller box there, so the grab is only looked at.
                const QImage shot = grabPicture(
                        &form, QStringLiteral("querydialog-mode%1-%2").arg(mode).arg(language));
                // The background picture's bands, not plain grey, in free corners.
                const QImage background = QImage(QStringLiteral(":/images/background.png"))
                                                  .scaled(800, 600)
                                                  .convertToFormat(QImage::Format_RGB32);
                // Three corners free of widgets must match the background picture scaled to the
                // 800×600 form.
                for (const QPoint p : {QPoint(2, 2), QPoint(2, 590), QPoint(797, 590)})
                    QCOMPARE(QColor(shot.pixel(p)).name(), QColor(background.pixel(p)).name());
            }
        }
    }

    void pickers()
    {
        for (int language : {1, 2}) {
            LanguageScope scope(language);
            SexSelectDialog sex;
            sex.show();
            // Language 1 hides the Other button and places Male lower (251 against 206).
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
            // The out button sends its translated caption and closes the picker.
            type.button("pushButton_out")->click();
            QCOMPARE(sent, QCoreApplication::translate("PatientTypeSelectDialog", "门诊"));
            QVERIFY(!type.isVisible());
        }
    }

    void officeLayouts_data()
    {
        // The all button counts as one more button, and a page holds nine on a 220×90 grid. So 8
        // offices fill one page, 9 give two pages with one button left, 11 leave three on the
        // middle row, and 15 leave seven from the top. A lone button sits in the centre.
        QTest::addColumn<int>("offices");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QList<QPoint>>("lastPage");
        QTest::newRow("none") << 0 << 1 << QList<QPoint> {{220, 90}};
        QTest::newRow("8") << 8 << 1
                           << QList<QPoint> {{0, 0},    {220, 0}, {440, 0},   {0, 90},   {220, 90},
                                             {440, 90}, {0, 180}, {220, 180}, {440, 180}};
        QTest::newRow("9") << 9 << 2 << QList<QPoint> {{220, 90}};
        QTest::newRow("11") << 11 << 2 << QList<QPoint> {{0, 90}, {220, 90}, {440, 90}};
        QTest::newRow("15") << 15 << 2 << QList<QPoint> {{0, 0},    {220, 0},  {440, 0}, {0, 90},
                                                         {220, 90}, {440, 90}, {0, 180}};
    }
    void officeLayouts()
    {
        QFETCH(int, offices);
        QFETCH(QList<QPoint>, lastPage);
        TempRoot root;
        // The singleton's office list is replaced for the test and restored from kept at the end.
        QList<QVariant> &list = OfficeInterface::Instance()->m_officeList;
        const QList<QVariant> kept = list;
        list.clear();
        for (int i = 0; i < offices; ++i)
            list << QStringLiteral("科室%1").arg(i);
        OfficesSelectDialog picker;
        picker.show();
        QTEST(picker.pages()->count(), "pages");
        // The left arrow shows only when there is a second page, and on the first page it is
        // disabled.
        QCOMPARE(picker.button("pushButton_left")->isVisible(), offices >= 9);
        QList<QPoint> places;
        const auto last = picker.pages()->widget(picker.pages()->count() - 1);
        for (TVXPushButton *b : last->findChildren<TVXPushButton *>())
            places << b->pos();
        QCOMPARE(places, lastPage);
        if (offices >= 9)
            QVERIFY(!picker.button("pushButton_left")->isEnabled());
        // The all choice comes first; the last button is the list's first office.
        QCOMPARE(picker.pages()->widget(0)->findChildren<TVXPushButton *>().first()->text(),
                 QCoreApplication::translate("OfficesSelectDialog", "全部"));
        QString sent;
        connect(&picker, &OfficesSelectDialog::sendoffices, [&](const QString &t) { sent = t; });
        // With no offices, the last button is the all choice itself, so the all caption is sent.
        last->findChildren<TVXPushButton *>().last()->click();
        QCOMPARE(sent,
                 offices ? QStringLiteral("科室0")
                         : QCoreApplication::translate("OfficesSelectDialog", "全部"));
        if (offices == 15)
            grabPicture(&picker, "officeselect-15-1");
        list = kept;
    }

    // English: a two-word office shows on two lines, is sent and queried whole.
    void englishOfficeCaptions()
    {
        TempRoot root;
        LanguageScope scope(2);
        QList<QVariant> &list = OfficeInterface::Instance()->m_officeList;
        const QList<QVariant> kept = list;
        // The buttons list the offices in reverse, after the all button. A caption breaks at its
        // first space only, so "Eye Ear Nose" becomes "Eye\nEar Nose".
        list = {QStringLiteral("Internal Medicine"), QStringLiteral("Eye Ear Nose"),
                QStringLiteral("ICU")};
        OfficesSelectDialog picker;
        picker.show();
        const auto buttons = picker.pages()->widget(0)->findChildren<TVXPushButton *>();
        QCOMPARE(buttons.at(1)->text(), QStringLiteral("ICU"));
        QCOMPARE(buttons.at(2)->text(), QStringLiteral("Eye\nEar Nose"));
        QCOMPARE(buttons.at(3)->text(), QStringLiteral("Internal\nMedicine"));
        grabPicture(&picker, "officeselect-3-2");
        queryDialog form(1);
        connect(&picker, &OfficesSelectDialog::sendoffices, &form, &queryDialog::setoffices);
        buttons.at(3)->click();
        QCOMPARE(form.field<TVXPushButton>("pushButton_offices")->text(),
                 QStringLiteral("Internal\nMedicine"));
        form.set();
        // The query uses the office name with its space, not the two-line caption.
        QVERIFY(shown(form.condition()).endsWith(" and office = 'Internal Medicine'"));
        list = kept;
    }

private:
    // The login user saved by init and put back by cleanup.
    Struct_UserInfo m_user;
};

VK7_TEST(tst_ResultQuery)
#include "tst_resultquery.moc"
