/*
 * Checks PanelAcceptance, which decides what happens to a scanned panel code. Each table row
 * encodes a code from baseCode with its own changes, stores it in VorikaCode, sets the clock to
 * noon on a chosen day and runs acceptance with a scripted ask callback. The row then compares the
 * Outcome (Accept, Rearm or Close) and the texts of every box in order; on acceptance it also
 * checks the lot, project, global panel lot index and correction records written back through the
 * references given to the constructor. init resets the root, version, catalog and the global
 * retest, patient and sample-type state so rows stay independent. Further tests cover the
 * confirmation's wording per language, the cap on returned records and project file paths.
 */
#include "testmain.h"

#include "data/globalvariable.h"
#include "data/panelcatalog.h"
#include "data/panelcodeencoder.h"
#include "data/projectinfo.h"
#include "data/sqliteinterface.h"
#include "dbfixture.h"
#include "languagescope.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "ui/check/panelacceptance.h"

#include <QDir>

using Member = PanelAcceptance::Member;
using Outcome = PanelAcceptance::Outcome;
// Registers both enums with Qt's meta-type system, so they can be held in a QVariant.
Q_DECLARE_METATYPE(PanelAcceptance::Member)
Q_DECLARE_METATYPE(PanelAcceptance::Outcome)

namespace {

// Used both as the device version set in init and as baseCode's minimum; a code asking for one
// more closes with the upgrade notice.
constexpr int kVersion = 7;

// A code of panel 2 (plasma/serum advice), lot date 2023-05-10, lot 230551.
PanelCodeEncoder::Fields baseCode()
{
    // Year 23, month 5 and lotNN 51 read as lot 230551, which the first row checks; the same
    // pattern makes year 88, month 8, lotNN 8 the lot 880808 of two rows. The day completes the
    // lot date 2023-05-10 but is not part of the number.
    PanelCodeEncoder::Fields f;
    f.year = 23;
    f.month = 5;
    f.day = 10;
    f.lotNN = 51;
    f.panelId = 2;
    f.panelSerial = 100;
    f.minSoftVersion = kVersion;
    // The single record every accepted row expects back, with k 1.5 and b 0.25.
    CorrectInfo r;
    r.method = 1;
    r.hole = 25;
    r.contHole = 29;
    r.wl2 = 1;
    r.k = 1.5;
    r.b = 0.25;
    f.records = {r};
    return f;
}

// One row of the acceptance table; before runs ahead of everything else, so it can seed the
// database or the retest globals.
struct Case
{
    const char *name;
    // Passed to PanelAcceptance; with the same code, a false answer rearms for Serial but closes
    // for Phone or Camera in the rows given.
    Member member;
    // Changes applied to baseCode; left empty, the base code is used as is.
    std::function<void(PanelCodeEncoder::Fields &)> code;
    QDate today;
    QList<bool> answers; // to the boxes in order; the last is repeated
    Outcome outcome;
    QStringList texts; // of every box shown, text then prompt when there is one
    std::function<void()> before = [] {};
};

// One day before the first anniversary of the lot date 2023-05-10; the anniversary itself is
// refused as expired.
const QDate kDayBefore(2024, 5, 9);

// Joins text, info1 and prompt with a bar, leaving out empty parts; a box with empty text and one
// other part gives a string starting with a bar, as the version row expects.
QString texts(const PanelAcceptance::Box &b)
{
    QString t = b.text;
    if (!b.info1.isEmpty())
        t += QLatin1Char('|') + b.info1;
    if (!b.prompt.isEmpty())
        t += QLatin1Char('|') + b.prompt;
    return t;
}

// Records a past check of that panel id, lot and serial for reuse detection to match: stored
// serial 100 makes the base code a reuse, serial 101 of the same lot is still accepted, and a
// stored serial 0 does not stop a serial-0 code.
void storeUse(int panelId, const QString &lot, int serial)
{
    QMap<int, QString> names;
    SqliteInterface::Instance()->getProjectName(names); // creates the schema
    QVERIFY(DbFixture::exec(QStringLiteral("insert into PanelChkResult(panelid,panellot,"
                                           "panelindex,chkdatetime) values(?,?,?,?)"),
                            {panelId, lot, serial, QStringLiteral("2023-06-01 10:00:00")}));
}

// Expected texts shared by many rows; kConfirm quotes the display name of panel 2.
const QString kConfirm = QStringLiteral("确定检测：\"肾功能检测盘\"?");
const QString kExpired = QStringLiteral("盘片已过期,请更换盘片|故障码：0212");
const QString kClockWrong = QStringLiteral("仪器日期有误，请先设置日期和时间");
const QString kUnreadable = QStringLiteral("二维码信息有误,请重新扫描");

const QVector<Case> &cases()
{
    // The date rows trace the expiry rule: lot date 2022-05-10 is accepted on 2023-05-09 and
    // refused on 2023-05-10, and 2024-02-29 is accepted through 2025-02-28 but refused on
    // 2025-03-01. A today before the lot date, such as 2023-05-09 for a lot of 2023-05-10, means
    // the clock is wrong. The demonstration kit is accepted even with year 19 or an invalid date,
    // while for other panels an invalid date such as 31 April counts as expired.
    static const QVector<Case> all = {
            {"accepted the day before the anniversary",
             Member::Serial,
             {},
             kDayBefore,
             {true},
             Outcome::Accept,
             {kConfirm}},
            {"refused on the anniversary",
             Member::Serial,
             {},
             QDate(2024, 5, 10),
             {true},
             Outcome::Rearm,
             {kExpired}},
            {"phone: expired, no closes",
             Member::Phone,
             {},
             QDate(2024, 5, 10),
             {false},
             Outcome::Close,
             {kExpired}},
            {"lot made the day before",
             Member::Serial,
             {},
             QDate(2023, 5, 11),
             {true},
             Outcome::Accept,
             {kConfirm}},
            {"lot made today",
             Member::Serial,
             {},
             QDate(2023, 5, 10),
             {true},
             Outcome::Accept,
             {kConfirm}},
            {"lot made tomorrow: the clock is wrong",
             Member::Serial,
             {},
             QDate(2023, 5, 9),
             {true},
             Outcome::Rearm,
             {kClockWrong}},
            {"clock lost to 1970",
             Member::Camera,
             {},
             QDate(1970, 1, 1),
             {true},
             Outcome::Rearm,
             {kClockWrong}},
            {"phone: clock lost to 2000, no closes",
             Member::Phone,
             {},
             QDate(2000, 1, 1),
             {false},
             Outcome::Close,
             {kClockWrong}},
            {"364-day window: last day",
             Member::Serial,
             [](auto &f) { f.year = 22; },
             QDate(2023, 5, 9),
             {true},
             Outcome::Accept,
             {kConfirm}},
            {"364-day window: expired",
             Member::Serial,
             [](auto &f) { f.year = 22; },
             QDate(2023, 5, 10),
             {true},
             Outcome::Rearm,
             {kExpired}},
            {"29 February: through 28 February",
             Member::Serial,
             [](auto &f) { f.year = 24, f.month = 2, f.day = 29; },
             QDate(2025, 2, 28),
             {true},
             Outcome::Accept,
             {kConfirm}},
            {"29 February: 1 March expired",
             Member::Serial,
             [](auto &f) { f.year = 24, f.month = 2, f.day = 29; },
             QDate(2025, 3, 1),
             {true},
             Outcome::Rearm,
             {kExpired}},
            {"invalid date is expired",
             Member::Camera,
             [](auto &f) { f.day = 31, f.month = 4; },
             kDayBefore,
             {true},
             Outcome::Rearm,
             {kExpired}},
            {"demonstration kit never expires",
             Member::Serial,
             [](auto &f) { f.panelId = PanelCatalog::kDemoKit, f.year = 19; },
             kDayBefore,
             {true},
             Outcome::Accept,
             {QStringLiteral("确定检测：\"演示套装\"?")}},
            {"demonstration kit, invalid date",
             Member::Serial,
             [](auto &f) { f.panelId = PanelCatalog::kDemoKit, f.day = 31, f.month = 4; },
             kDayBefore,
             {true},
             Outcome::Accept,
             {QStringLiteral("确定检测：\"演示套装\"?")}},
            {"lot 880808: yes re-arms",
             Member::Serial,
             [](auto &f) { f.year = 88, f.month = 8, f.lotNN = 8; },
             kDayBefore,
             {true},
             Outcome::Rearm,
             {QStringLiteral("演示二维码无法使用，请重新扫描")}},
            {"lot 880808: no closes",
             Member::Camera,
             [](auto &f) { f.year = 88, f.month = 8, f.lotNN = 8; },
             kDayBefore,
             {false},
             Outcome::Close,
             {QStringLiteral("演示二维码无法使用，请重新扫描")}},
            {"foil bag serial",
             Member::Serial,
             [](auto &f) { f.panelSerial = 1552222; },
             kDayBefore,
             {false},
             Outcome::Rearm,
             {QStringLiteral("请扫描铝箔袋上二维码")}},
            {"phone: foil bag serial, no closes",
             Member::Phone,
             [](auto &f) { f.panelSerial = 1552222; },
             kDayBefore,
             {false},
             Outcome::Close,
             {QStringLiteral("请扫描铝箔袋上二维码")}},
            {"foil bag before reuse",
             Member::Serial,
             [](auto &f) { f.panelSerial = 1552222; },
             kDayBefore,
             {true},
             Outcome::Rearm,
             {QStringLiteral("请扫描铝箔袋上二维码")},
             [] { storeUse(2, QStringLiteral("230551"), 1552222); }},
            {"reused panel",
             Member::Serial,
             {},
             kDayBefore,
             {false},
             Outcome::Rearm,
             {QStringLiteral("盘片二维码已使用过,请勿重复扫描")},
             [] { storeUse(2, QStringLiteral("230551"), 100); }},
            {"phone: reused, no closes",
             Member::Phone,
             {},
             kDayBefore,
             {false},
             Outcome::Close,
             {QStringLiteral("盘片二维码已使用过,请勿重复扫描")},
             [] { storeUse(2, QStringLiteral("230551"), 100); }},
            {"other serial of a used lot",
             Member::Serial,
             [](auto &f) { f.panelSerial = 101; },
             kDayBefore,
             {true},
             Outcome::Accept,
             {kConfirm},
             [] { storeUse(2, QStringLiteral("230551"), 100); }},
            {"serial 0 skips reuse",
             Member::Serial,
             [](auto &f) { f.panelSerial = 0; },
             kDayBefore,
             {true},
             Outcome::Accept,
             {kConfirm},
             [] { storeUse(2, QStringLiteral("230551"), 0); }},
            {"unreadable database is said so",
             Member::Serial,
             {},
             kDayBefore,
             {true},
             Outcome::Rearm,
             {QStringLiteral("数据库无法读取,无法确认盘片是否使用过")},
             [] { QVERIFY(QDir().mkpath(QStringLiteral("./database.db3/blocked"))); }},
            {"version equal passes",
             Member::Serial,
             {},
             kDayBefore,
             {true},
             Outcome::Accept,
             {kConfirm}},
            {"version greater closes",
             Member::Serial,
             [](auto &f) { f.minSoftVersion = kVersion + 1; },
             kDayBefore,
             {true},
             Outcome::Close,
             {QStringLiteral("|当前软件版本不是最新版，为不影响使用，请前往“系统设置”→“设备信息”"
                             "完成软件升级。")}},
            {"retest, other panel refused before expiry",
             Member::Serial,
             {},
             QDate(2025, 1, 1),
             {true},
             Outcome::Rearm,
             {QStringLiteral("请使用：肝功能检测盘")},
             [] {
                 // A non-empty critical-items map with a stored panel id makes this a retest;
                 // panel 1 differs from the code's panel 2, so the box names the panel to use.
                 GlobalVariable::g_mapCriticalItems.insert(QStringLiteral("K"), 1);
                 GlobalVariable::spanellotindex.panelid = 1;
             }},
            {"retest, same panel",
             Member::Serial,
             {},
             kDayBefore,
             {true},
             Outcome::Accept,
             {QStringLiteral("确认复测：\"肾功能检测盘\"?")},
             [] {
                 // Same panel as the code, so the box asks to confirm a retest instead of a test.
                 GlobalVariable::g_mapCriticalItems.insert(QStringLiteral("K"), 1);
                 GlobalVariable::spanellotindex.panelid = 2;
             }},
            {"unknown panel id",
             Member::Serial,
             [](auto &f) { f.panelId = 11; },
             kDayBefore,
             {false},
             Outcome::Rearm,
             {kUnreadable}},
            {"camera: unknown panel id, no closes",
             Member::Camera,
             [](auto &f) { f.panelId = 11; },
             kDayBefore,
             {false},
             Outcome::Close,
             {kUnreadable}},
            {"declined confirmation closes",
             Member::Engine,
             {},
             kDayBefore,
             {false},
             Outcome::Close,
             {kConfirm}},
            {"serum advice for whole blood",
             Member::Serial,
             {},
             kDayBefore,
             {true},
             Outcome::Accept,
             {kConfirm + QStringLiteral("|建议使用抗凝血浆、血清\n溶血样本可能导致异常结果")},
             [] { GlobalVariable::spatient.setSwatchType(QStringLiteral("全血")); }},
            {"heparin advice always",
             Member::Serial,
             [](auto &f) { f.panelId = PanelCatalog::kBloodAmmonia; },
             kDayBefore,
             {true},
             Outcome::Accept,
             {QStringLiteral("确定检测：\"血氨检测盘\"?|建议使用肝素锂抗凝管采血\n采血后立即检测\n"
                             "无需添加稀释液\n请勿使用溶血样本")}},
    };
    return all;
}

} // namespace

class tst_PanelAcceptance : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each row gets a fresh temporary root, and the settings singleton is reloaded after it,
        // before the version is set.
        m_root.reset(new TempRoot);
        DeviceSettingIni::Instance()->reloadIni();
        DeviceSettingIni::Instance()->setVersion(kVersion);
        PanelCatalog::initResources();
        // These globals are written by the retest and whole-blood rows' before hooks and by
        // accepted runs, so every row starts with them reset.
        GlobalVariable::g_mapCriticalItems.clear();
        GlobalVariable::spanellotindex = PanelLotIndex();
        GlobalVariable::spatient = PatientInfo();
        GlobalVariable::ssampletype = 0;
    }
    void cleanup()
    {
        GlobalVariable::g_mapCriticalItems.clear();
        m_root.reset();
    }

    void outcomes_data()
    {
        // Rows carry only an index into cases(), named by the case's name.
        QTest::addColumn<int>("index");
        for (int i = 0; i < cases().size(); ++i)
            QTest::newRow(cases().at(i).name) << i;
    }
    void outcomes()
    {
        QFETCH(int, index);
        const Case &c = cases().at(index);
        LanguageScope lang(GlobalVariable::Chinese);
        // Runs first, so a stored use, the directory at ./database.db3 or the retest globals are
        // in place before the code is stored and acceptance runs.
        c.before();
        Clock::setCurrentDateTime(QDateTime(c.today, QTime(12, 0)));
        PanelCodeEncoder::Fields f = baseCode();
        if (c.code)
            c.code(f);
        QVERIFY(VorikaCode::Instance()->setNewCodes_QR(PanelCodeEncoder::encodeNew(f)));

        // Output targets: acceptance writes the lot, the project and the correction records into
        // these.
        int lot = 0;
        ProjectInfo project;
        // Two placeholder records, so an accepted run must replace them with the code's single
        // record.
        QVector<CorrectInfo> corrections {CorrectInfo(), CorrectInfo()};
        PanelAcceptance acceptance(c.member, lot, project, corrections);
        // Project names are loaded before run, since getProjectName builds paths from them, as
        // projectPaths shows.
        SqliteInterface::Instance()->getProjectName(acceptance.projectNames);
        QStringList shown;
        QList<bool> answers = c.answers;
        // Each box is recorded with its text, info1 and prompt; answers are taken from the front
        // while more than one remains, so a list {true, false} would give true, then false for
        // every later box.
        acceptance.setAsk([&](const PanelAcceptance::Box &box) {
            shown << texts(box);
            return answers.size() > 1 ? answers.takeFirst() : answers.first();
        });
        QCOMPARE(acceptance.run(), c.outcome);
        QCOMPARE(shown, c.texts);
        // Only the first row pins the number itself: the base code's lot is 230551.
        if (index == 0)
            QCOMPARE(lot, 230551);
        // An accepted code sets the lot from the stored code and copies panel id, lot and serial
        // into the global panel lot index.
        if (c.outcome == Outcome::Accept) {
            QCOMPARE(lot, VorikaCode::Instance()->snapshot().lotNumber);
            QCOMPARE(project.panelid, f.panelId);
            QCOMPARE(GlobalVariable::spanellotindex.panelid, f.panelId);
            QCOMPARE(GlobalVariable::spanellotindex.panellot, QString::number(lot));
            QCOMPARE(GlobalVariable::spanellotindex.panelindex, f.panelSerial);
            QCOMPARE(corrections.size(), 1); // the list is emptied first
            QCOMPARE(corrections.at(0).k, 1.5);
            QCOMPARE(corrections.at(0).b, 0.25);
            QVERIFY(corrections.at(0).name.isEmpty());
        }
    }

    // The question's lead and the quoted panel name stand apart in every
    // language: the Chinese colon is wide, the others' need a blank.
    void confirmationLeadStandsApart_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("retest");
        // Rows for each language value from Chinese up to 8, each both as a plain test and as a
        // retest of panel 2.
        for (int language = GlobalVariable::Chinese; language <= 8; ++language) {
            QTest::addRow("%d", language) << language << false;
            QTest::addRow("%d retest", language) << language << true;
        }
    }
    void confirmationLeadStandsApart()
    {
        QFETCH(int, language);
        QFETCH(bool, retest);
        LanguageScope lang(language);
        if (retest) {
            GlobalVariable::g_mapCriticalItems.insert(QStringLiteral("K"), 1);
            GlobalVariable::spanellotindex.panelid = 2;
        }
        Clock::setCurrentDateTime(QDateTime(kDayBefore, QTime(12, 0)));
        QVERIFY(VorikaCode::Instance()->setNewCodes_QR(PanelCodeEncoder::encodeNew(baseCode())));
        int lot = 0;
        ProjectInfo project;
        QVector<CorrectInfo> corrections;
        PanelAcceptance acceptance(Member::Serial, lot, project, corrections);
        SqliteInterface::Instance()->getProjectName(acceptance.projectNames);
        QString question;
        acceptance.setAsk([&](const PanelAcceptance::Box &box) {
            question = box.text;
            return true;
        });
        QCOMPARE(acceptance.run(), Outcome::Accept);
        const QString name = PanelAcceptance::displayName(baseCode().panelId);
        QVERIFY2(question.endsWith(QLatin1Char('"') + name + QStringLiteral("\"?")),
                 qPrintable(question));
        // Strips the name, both quotes and the question mark: for 确定检测："肾功能检测盘"? that is 14 − 6 −
        // 3 = 5 characters, leaving 确定检测：.
        const QString lead = question.left(question.size() - name.size() - 3);
        // The Chinese lead ends in a full-width colon with no blank; every other language needs a
        // colon and a blank.
        if (language == GlobalVariable::Chinese)
            QCOMPARE(lead, retest ? QStringLiteral("确认复测：") : QStringLiteral("确定检测："));
        else
            QVERIFY2(lead.endsWith(QStringLiteral(": ")), qPrintable(question));
    }

    // The project's tests cap the records handed back.
    void correctionsAreCappedByTests()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        Clock::setCurrentDateTime(QDateTime(kDayBefore, QTime(12, 0)));
        PanelCodeEncoder::Fields f = baseCode();
        f.records.clear();
        // Thirty records with k from 1 to 30, more than the project has tests.
        for (int i = 0; i < 30; ++i) {
            CorrectInfo r;
            r.k = 1 + i;
            f.records << r;
        }
        QVERIFY(VorikaCode::Instance()->setNewCodes_QR(PanelCodeEncoder::encodeNew(f)));
        int lot = 0;
        ProjectInfo project;
        QVector<CorrectInfo> corrections;
        PanelAcceptance acceptance(Member::Serial, lot, project, corrections);
        SqliteInterface::Instance()->getProjectName(acceptance.projectNames);
        acceptance.setAsk([](const PanelAcceptance::Box &) { return true; });
        QCOMPARE(acceptance.run(), Outcome::Accept);
        QVERIFY(project.Tests().size() < 30);
        QCOMPARE(corrections.size(), project.Tests().size());
        // Records are kept from the front in order: with n tests, the last one kept has k = n.
        QCOMPARE(corrections.last().k, double(corrections.size()));
    }

    void projectPaths()
    {
        QMap<int, QString> names;
        SqliteInterface::Instance()->getProjectName(names);
        int lot = 0;
        ProjectInfo project;
        QVector<CorrectInfo> corrections;
        // getProjectName is called directly, without run.
        PanelAcceptance acceptance(Member::Engine, lot, project, corrections);
        acceptance.projectNames = names;
        QCOMPARE(acceptance.getProjectName(2), QStringLiteral(":/VORIKA_Project/ShenGong.pob"));
        // Sample type 2 appends _wholeblood to the same base name.
        GlobalVariable::ssampletype = 2;
        QCOMPARE(acceptance.getProjectName(2),
                 QStringLiteral(":/VORIKA_Project/ShenGong_wholeblood.pob"));
        // The internal check panel does not depend on the database's names.
        acceptance.projectNames.clear();
        QCOMPARE(acceptance.getProjectName(PanelCatalog::kInternalCheck),
                 QStringLiteral(":/VORIKA_Project/NeiBuDianJieZhi_wholeblood.pob"));
        // With the names cleared, panel 2 keeps only the suffix, so its base name comes from
        // projectNames while the internal check panel's does not.
        QCOMPARE(acceptance.getProjectName(2), QStringLiteral(":/VORIKA_Project/_wholeblood.pob"));
    }

private:
    // Owns the temporary root; init replaces it and cleanup destroys it.
    QScopedPointer<TempRoot> m_root;
};

VK7_TEST(tst_PanelAcceptance)
#include "tst_panelacceptance.moc"
