/*
 * Tests the office list: the defaults on first start, adding offices through the menu and add
 * screen, deleting on the paged delete screen, writes that fail or hit a full disk, damaged store
 * files, and how the screens look. Each test builds a fresh TempRoot, fixes the language with a
 * LanguageScope, and then reloads or seeds the OfficeInterface singleton before opening any
 * screen. Modal screens run under a ModalDriver whose queued handlers tap through them and collect
 * every message box shown. Results are checked twice: in memory through m_officeList, and on disk
 * through office.json.
 */
#include "modaldriver.h"

#include "diskfull.h"
#include "idlepaints.h"
#include "input/phoneticcfg.h"
#include "languagescope.h"
#include "screenshot.h"
#include "settings/officeinterface.h"
#include "temproot.h"
#include "testmain.h"
#include "ui/settings/officesdialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

namespace {

// A store of n offices, "office 1" first.
QStringList writeOffices(const TempRoot &root, int n)
{
    // The names are written as a JSON array of strings, and the singleton is reloaded so that the
    // memory list matches the file before any screen opens.
    QStringList names;
    for (int i = 1; i <= n; ++i)
        names << QStringLiteral("office %1").arg(i);
    root.writeFile(QStringLiteral("office.json"),
                   QJsonDocument(QJsonArray::fromStringList(names)).toJson());
    OfficeInterface::Instance()->reload();
    return names;
}

// Reads office.json from the working directory as an array of strings. If the file cannot be
// opened, it returns a single marker entry, so a comparison with an expected list, even an empty
// one, still fails.
QStringList fileOffices()
{
    QFile f(QStringLiteral("office.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("unreadable")};
    QStringList out;
    for (const QJsonValue &v : QJsonDocument::fromJson(f.readAll()).array())
        out << v.toString();
    return out;
}

QStringList listed()
{
    QStringList out;
    // Every entry of the singleton's list is converted with toString(), so the helper reports the
    // list the screens are built from.
    for (const QVariant &v : OfficeInterface::Instance()->m_officeList)
        out << v.toString();
    return out;
}

// A directory where the file goes: as root no permission stops a write, this does.
void blockWrites()
{
    // The file is removed first because mkdir fails when something already exists at that path.
    QFile::remove(QStringLiteral("office.json"));
    QDir().mkdir(QStringLiteral("office.json"));
}

// Returns the positions of the office buttons whose parent is the given page, in officeButtons()
// order. The positions are relative to that page.
QList<QPoint> pagePlaces(OfficesDelDialog &d, int page)
{
    QList<QPoint> out;
    for (TVXPushButton *b : d.officeButtons())
        if (b->parentWidget() == d.stackedWidget()->widget(page))
            out << b->pos();
    return out;
}

// The name field's pinyin keyboard reads its dictionary once.
void dictionary(const TempRoot &root)
{
    // The dictionary file has to be in place before the first call to PhoneticCfg::Instance(),
    // because the keyboard reads it only once.
    root.writeFile(QStringLiteral("pinyin/ziku"), QByteArray("a\xe5\x95\x8a\r\n"));
    PhoneticCfg::Instance();
}

void showScreen(QWidget &w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The short wait after exposure gives deferred layout and paint events time to run before the
    // test inspects geometry.
    QTest::qWait(20);
}

// The add screen from the office menu: the name as the keyboard hands it
// over, saved, and the menu left once the add screen is gone.
void addThroughMenu(ModalDriver &driver, const QString &name, bool staysOpen)
{
    // The three handlers are queued in the order the screens should appear: the menu opens the add
    // screen, the add screen saves, and then the menu is left. The caller later checks
    // driver.done().
    driver.on<OfficesSetDialog>(
            [](OfficesSetDialog *menu) { windowTap(menu->pushButton_addoffices); });
    driver.on<OfficesAddDialog>([=](OfficesAddDialog *add) {
        // The name goes in through setCommitString(), the way the keyboard delivers text, and not
        // by typing into the line edit.
        add->setCommitString(name);
        windowTap(add->pushButton_Save);
        QCOMPARE(add->isVisible(), staysOpen);
        // When the save is refused, the add screen stays open and must be left with Back, so that
        // the menu handler can run next.
        if (staysOpen) {
            QCOMPARE(add->lineEdit->text(), name); // kept for mending
            windowTap(add->pushButton_Back);
        }
    });
    driver.on<OfficesSetDialog>([](OfficesSetDialog *menu) { windowTap(menu->pushButton_Back); });
}

} // namespace

class tst_Offices : public QObject
{
    Q_OBJECT

private slots:
    // First start: sixteen defaults in the language of the moment, ICU fourth.
    void firstStart_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("names");
        // The order of this list is the order expected in memory and on disk.
        QTest::newRow("CH") << 1 << QStringList {"肛肠科",   "心血管内科", "急诊科",   "ICU",
                                                 "消化内科", "肿瘤内科",   "神经内科", "肿瘤外科",
                                                 "普外科",   "骨科",       "神经外科", "产科",
                                                 "妇科",     "儿科",       "外科",     "内科"};
        QTest::newRow("EN") << 2
                            << QStringList {"Anorectal department",
                                            "Cardiovascular medicine",
                                            "Emergency Medicine",
                                            "ICU",
                                            "Gastroenterology",
                                            "Medical oncology",
                                            "Neurology",
                                            "Oncological surgery",
                                            "General surgery",
                                            "Orthopedic",
                                            "Neurosurgery",
                                            "Obstetrics",
                                            "Gynecology",
                                            "Pediatrics",
                                            "Surgery",
                                            "Internal Medicine"};
    }
    void firstStart()
    {
        QFETCH(int, language);
        QFETCH(QStringList, names);
        TempRoot root;
        LanguageScope scope(language);
        // A fresh root has no stored list, so reload must build the defaults in the current
        // language and write them out. The second comparison checks the write.
        OfficeInterface::Instance()->reload();
        QCOMPARE(listed(), names);
        QCOMPARE(fileOffices(), names);
    }

    // Refusals and additions as the add screen judges them.
    void add_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("added");
        // Each row gives the interface language, the name handed over by the keyboard, the message
        // boxes expected (joined with '|'), and whether the name ends up first in the list.
        QTest::newRow("new, in front") << 1 << "眼科"
                                       << "保存成功" << true;
        QTest::newRow("listed") << 1 << "内科"
                                << "已有'内科'科室" << false;
        QTest::newRow("empty") << 1 << ""
                               << "请输入新增科室名称" << false;
        // The duplicate check ignores case on the Chinese screen but not on the English one, so
        // "icu" passes next to "ICU" only in the Chinese row.
        QTest::newRow("other case, Chinese screen") << 1 << "icu"
                                                    << "保存成功" << true;
        QTest::newRow("other case, English screen") << 2 << "icu"
                                                    << "‘icu’ existed!" << false;
        // A leading blank makes the name different from "ICU", so it is added. The name is not
        // trimmed before the duplicate check.
        QTest::newRow("leading blank") << 2 << " ICU"
                                       << "Saved" << true;
    }
    void add()
    {
        QFETCH(int, language);
        QFETCH(QString, name);
        QFETCH(QString, box);
        QFETCH(bool, added);
        TempRoot root;
        dictionary(root);
        LanguageScope chinese(1);
        // The Chinese defaults are loaded before the row's language takes effect, so every row
        // starts from the same list, whatever language the screen then uses.
        OfficeInterface::Instance()->reload(); // the Chinese defaults
        LanguageScope scope(language);
        const QStringList before = listed();
        ModalDriver driver;
        // A refused name leaves the add screen open, so staysOpen is simply the opposite of added.
        addThroughMenu(driver, name, !added);
        OfficesSetDialog menu;
        menu.exec();
        QVERIFY(driver.done());
        // Joining the boxes with '|' and comparing with one message also proves that exactly one
        // box appeared.
        QCOMPARE(driver.boxes.join('|'), box);
        // New offices go to the front. For example, "眼科" over the sixteen defaults gives seventeen
        // names, with "眼科" first.
        const QStringList after = added ? QStringList {name} + before : before;
        QCOMPARE(listed(), after);
        QCOMPARE(fileOffices(), after);
    }

    // A list that cannot be written: told, and the list stays as it was.
    void addNotWritten()
    {
        TempRoot root;
        dictionary(root);
        LanguageScope chinese(1);
        // Three offices are written while writes still work, and only then is office.json replaced
        // by a directory.
        const QStringList before = writeOffices(root, 3);
        blockWrites();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("office not added"));
        ModalDriver driver;
        addThroughMenu(driver, QStringLiteral("眼科"), true);
        OfficesSetDialog menu;
        menu.exec();
        QVERIFY(driver.done());
        QCOMPARE(driver.boxes, QStringList {"保存失败"});
        // Only the memory list is compared, because office.json is now a directory and
        // fileOffices() would report it as unreadable.
        QCOMPARE(listed(), before);
    }

    // On a full disk the add screen says the office was not saved: the list
    // stays as it was, in memory and on disk (Qt's own save reports success
    // there with an empty file in place).
    void addOnFullDisk()
    {
        // Outside the full-disk preload, the test reruns only this function in a child process
        // under the preload. The child's output becomes the failure message when the exit code is
        // not zero.
        if (!underFullDiskPreload()) {
            QByteArray output;
            const int code = rerunOnFullDisk("tst_Offices", "addOnFullDisk", &output);
            QVERIFY2(code == 0, output.constData());
            return;
        }
        TempRoot root;
        dictionary(root);
        LanguageScope chinese(1);
        const QStringList before = writeOffices(root, 3);
        // The file's bytes are captured before the disk fills, so the check at the end can prove
        // that the failed save did not truncate or replace them.
        const QByteArray file = root.readFile(QStringLiteral("office.json"));
        fillDisk(QFileInfo(root.appDir()).canonicalFilePath());
        ModalDriver driver;
        addThroughMenu(driver, QStringLiteral("眼科"), true);
        OfficesSetDialog menu;
        menu.exec();
        // The disk is released before any check, because a failing QCOMPARE returns at once and
        // would otherwise leave it full.
        fillDisk(QString());
        QVERIFY(driver.done());
        QCOMPARE(driver.boxes, QStringList {"保存失败"});
        QCOMPARE(listed(), before);
        QCOMPARE(root.readFile(QStringLiteral("office.json")), file);
    }

    // Nine a page; a last page of one to six is centred.
    void deleteLayouts_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QList<QPoint>>("lastPage");
        // The full page is a three-by-three grid with columns at x 0, 220 and 440 and rows at y 0,
        // 90 and 180, relative to the page.
        const QList<QPoint> grid {{0, 0},    {220, 0}, {440, 0},   {0, 90},   {220, 90},
                                  {440, 90}, {0, 180}, {220, 180}, {440, 180}};
        // A single button sits in the centre cell. Four buttons take two rows, moved down by 45 so
        // that the pair is centred in the 180 of row span.
        QTest::newRow("1") << 1 << 1 << QList<QPoint> {{220, 90}};
        QTest::newRow("4") << 4 << 1 << QList<QPoint> {{0, 45}, {220, 45}, {440, 45}, {0, 135}};
        QTest::newRow("8") << 8 << 1 << grid.mid(0, 8);
        QTest::newRow("9") << 9 << 1 << grid;
        // Ten offices fill one page of nine and leave one button, which is centred. Eleven leave
        // two buttons, which are centred across the row at x 110 and 330.
        QTest::newRow("10") << 10 << 2 << QList<QPoint> {{220, 90}};
        QTest::newRow("11") << 11 << 2 << QList<QPoint> {{110, 90}, {330, 90}};
        // Sixteen offices leave seven buttons on the second page. Seven is more than six, so they
        // keep the plain grid positions and are not centred.
        QTest::newRow("16") << 16 << 2 << grid.mid(0, 7);
    }
    void deleteLayouts()
    {
        QFETCH(int, n);
        QFETCH(int, pages);
        QFETCH(QList<QPoint>, lastPage);
        TempRoot root;
        LanguageScope chinese(1);
        const QStringList names = writeOffices(root, n);
        OfficesDelDialog d;
        showScreen(d);
        QCOMPARE(d.stackedWidget()->count(), pages);
        QCOMPARE(d.stackedWidget()->geometry(), QRect(89, 161, 622, 246));
        for (int p = 0; p < pages; ++p)
            QCOMPARE(d.stackedWidget()->widget(p)->objectName(), QStringLiteral("page1"));
        QCOMPARE(d.stackedWidget()->currentIndex(), 0);
        QCOMPARE(pagePlaces(d, pages - 1), lastPage);
        QStringList captions;
        for (TVXPushButton *b : d.officeButtons())
            captions << b->text();
        // The captions, read across all pages, must follow the stored order exactly.
        QCOMPARE(captions, names);
        QCOMPARE(d.pushButton_left->isVisible(), n > 9);
        QCOMPARE(d.pushButton_right->isVisible(), n > 9);
        if (n > 9) {
            QVERIFY(!d.pushButton_left->isEnabled());
            QCOMPARE(d.pushButton_left->getPicName(), QStringLiteral(":/images/leftbutton_x"));
            windowTap(d.pushButton_right);
            QTest::qWait(20);
            QCOMPARE(d.stackedWidget()->currentIndex(), 1);
            // QTRY_VERIFY polls, because the right arrow is not expected to be disabled yet when
            // the page index has already changed.
            QTRY_VERIFY(!d.pushButton_right->isEnabled());
            QVERIFY(d.pushButton_left->isEnabled());
            QCOMPARE(d.pushButton_right->getPicName(), QStringLiteral(":/images/rightbutton_x"));
        }
    }

    // The office on the second page of ten goes: one page left, no arrows.
    // "否" leaves everything; a write that fails is told and nothing goes.
    void deleteOffice_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("removed");
        // Each row gives the answer to the confirmation box, whether office.json can be written,
        // the boxes expected, and whether "office 10" is gone.
        const QString ask = QStringLiteral("确定删除'office 10'科室");
        QTest::newRow("yes") << true << true << QStringList {ask} << true;
        QTest::newRow("no") << false << true << QStringList {ask} << false;
        QTest::newRow("not written") << true << false << QStringList {ask, "删除失败"} << false;
    }
    void deleteOffice()
    {
        QFETCH(bool, yes);
        QFETCH(bool, writable);
        QFETCH(QStringList, boxes);
        QFETCH(bool, removed);
        TempRoot root;
        LanguageScope chinese(1);
        const QStringList names = writeOffices(root, 10);
        if (!writable) {
            blockWrites();
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("office not removed"));
        }
        ModalDriver driver;
        driver.answerNext(yes);
        OfficesDelDialog d;
        showScreen(d);
        // The right arrow is tapped first, because "office 10" is the only button on the second
        // page.
        windowTap(d.pushButton_right);
        QTest::qWait(20);
        // The button tapped is the last one, which is "office 10".
        windowTap(d.officeButtons().last());
        QTest::qWait(50); // the old pages go with the event loop
        QCOMPARE(driver.boxes, boxes);
        // A removal keeps the first nine names, which fit on one page. That is why a single page,
        // index 0 and no arrows are expected.
        const QStringList left = removed ? QStringList(names.mid(0, 9)) : names;
        QCOMPARE(listed(), left);
        // The file is compared only when it is writable. Otherwise office.json is a directory.
        if (writable)
            QCOMPARE(fileOffices(), left);
        QCOMPARE(d.stackedWidget()->count(), removed ? 1 : 2);
        QCOMPARE(d.stackedWidget()->currentIndex(), removed ? 0 : 1);
        QCOMPARE(d.officeButtons().size(), left.size());
        // QTRY_COMPARE polls, because the arrow's visibility is expected to settle only after the
        // pages are rebuilt.
        QTRY_COMPARE(d.pushButton_right->isVisible(), !removed);
        // Exactly one stacked widget may remain among the dialog's children, so rebuilding the
        // pages must not leave an old one behind.
        QCOMPARE(d.findChildren<QStackedWidget *>().size(), 1);
    }

    // The last office stays: told, and the delete screen closes.
    // A file that does not read is kept beside byte for byte, the defaults
    // take its place, and the start says so; a whole file says nothing.
    void damagedFileIsKept_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("damaged");
        // An empty array still parses as a list of names and counts as whole. Cut-off JSON, an
        // object, and an array of numbers count as damaged.
        QTest::newRow("whole") << QByteArray("[\"Ward 9\"]") << false;
        QTest::newRow("empty list") << QByteArray("[]") << false;
        QTest::newRow("cut short") << QByteArray("[\"Ward 9\", \"IC") << true;
        QTest::newRow("no list") << QByteArray("{\"Ward 9\": 1}") << true;
        QTest::newRow("no names") << QByteArray("[1, 2]") << true;
    }
    void damagedFileIsKept()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, damaged);
        TempRoot root;
        LanguageScope scope(1);
        // Any .damaged file left by an earlier row is removed, so the existence check reflects
        // only this reload.
        QFile::remove(QStringLiteral("office.json.damaged"));
        QVERIFY(root.writeFile(QStringLiteral("office.json"), file));
        OfficeInterface::Instance()->reload();
        QCOMPARE(QFile::exists(QStringLiteral("office.json.damaged")), damaged);
        // The start notice is empty exactly when the file was whole. When it is damaged, the
        // notice must name the kept copy.
        QCOMPARE(OfficeInterface::Instance()->startNotice().isEmpty(), !damaged);
        if (!damaged)
            return;
        QCOMPARE(root.readFile(QStringLiteral("office.json.damaged")), file);
        QVERIFY(OfficeInterface::Instance()->startNotice().contains(
                QStringLiteral("office.json.damaged")));
        // After damage, the defaults replace the list both in memory and in office.json.
        QCOMPARE(listed(), OfficeInterface::defaultOffices());
        QCOMPARE(fileOffices(), OfficeInterface::defaultOffices());
    }

    // The sixteen defaults need two pages; at rest the screen paints nothing.
    void idleDeleteScreenDoesNotPaint()
    {
        TempRoot root;
        LanguageScope scope(1);
        writeOffices(root, 16);
        OfficesDelDialog d;
        showScreen(d);
        QCOMPARE(d.stackedWidget()->count(), 2);
        // After the screen is shown, idlePaints() must count zero paints, even with a second page
        // present.
        QCOMPARE(idlePaints(&d), 0);
    }

    void lastOfficeStays()
    {
        TempRoot root;
        LanguageScope chinese(1);
        writeOffices(root, 1);
        ModalDriver driver;
        driver.on<OfficesDelDialog>(
                [](OfficesDelDialog *d) { windowTap(d->officeButtons().first()); });
        OfficesDelDialog d;
        // exec() returns only once the dialog has closed, so reaching the checks shows that the
        // refusal also closed the delete screen.
        d.exec();
        QVERIFY(driver.done());
        QCOMPARE(driver.boxes, QStringList {"只有一个科室，不能删除"});
        QCOMPARE(listed(), QStringList {"office 1"});
        QCOMPARE(fileOffices(), QStringList {"office 1"});
    }

    void looks_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("CH") << 1;
        QTest::newRow("EN") << 2;
    }
    void looks()
    {
        QFETCH(int, language);
        TempRoot root;
        dictionary(root);
        LanguageScope scope(language);
        // Reloading in the row's language gives the sixteen localized defaults, which fill two
        // pages on the delete screen.
        OfficeInterface::Instance()->reload();
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        OfficesSetDialog menu;
        VK7_LOOK(&menu, "offices_menu_" + tag);
        OfficesAddDialog add;
        QImage picture;
        VK7_LOOK(&add, "offices_add_" + tag, &picture);
        // The prompt line above the field.
        QVERIFY(countPixels(picture, QRect(200, 238, 400, 30), isBlack) > 50);
        OfficesDelDialog del;
        // Each page is made current in turn, so that every page gets its own picture.
        for (int page = 0; page < del.stackedWidget()->count(); ++page) {
            del.stackedWidget()->setCurrentIndex(page);
            VK7_LOOK(&del, QStringLiteral("offices_delete_%1_%2").arg(tag).arg(page));
        }
    }
};

VK7_TEST(tst_Offices)
#include "tst_offices.moc"
