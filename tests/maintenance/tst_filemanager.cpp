/*
 * Drives the file management dialog through the window system, as a finger would. Each test seeds
 * files under a TempRoot and may start a simulated USB disk through SimThread. It then shows the
 * dialog in a Screen and taps tree rows, row check boxes and named buttons. The dialog's
 * QStackedWidget holds one QTableWidget per page; column 0 of a row carries a QCheckBox and column
 * 1 the entry name. ModalAnswers records the texts of message boxes shown while it lives, and
 * CommandRunner's journal shows which shell commands ran and in what order.
 */
#include "idlepaints.h"
#include "modalanswers.h"
#include "screenshot.h"
#include "simthread.h"
#include "temproot.h"
#include "testmain.h"
#include "usbdiskmodel.h"
#include "windowtap.h"

#include "device/usbctl.h"
#include "platform/commandrunner.h"
#include "ui/update/filemanagementdialog.h"

#include <QCheckBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

namespace {

// A tap on the tree row with that text, as the finger gives it.
bool tapTreeRow(QTreeView *tree, const QString &text)
{
    auto *model = qobject_cast<QStandardItemModel *>(tree->model());
    // MatchRecursive searches nested rows too, so when the same text sits at several levels the
    // first match returned is the one tapped.
    const QList<QStandardItem *> found
            = model->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    const QModelIndex index = found.first()->index();
    // Scrolling to the row and expanding its parent give it an on-screen rect; visualRect is empty
    // for a row that is not shown, and the click would then land elsewhere.
    tree->scrollTo(index);
    tree->expand(index.parent());
    if (!handleDueEvents()) // the view lays out its rows
        return false;
    // The row centre is in viewport coordinates; mapping it to the top-level window lets the click
    // go in through the window handle, as a real touch does.
    const QPoint at = tree->viewport()->mapTo(tree->window(), tree->visualRect(index).center());
    QTest::mouseClick(tree->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

// Returns the first table under that page of the stacked widget; the page index must be in range.
QTableWidget *pageTable(FileManagementDialog &d, int page)
{
    return d.findChild<QStackedWidget *>()->widget(page)->findChild<QTableWidget *>();
}

// Gathers column 1 texts across all pages in page order, skipping rows without an item there, so a
// part-filled last page adds only its filled rows.
QStringList names(FileManagementDialog &d)
{
    QStringList out;
    auto *pages = d.findChild<QStackedWidget *>();
    for (int p = 0; p < pages->count(); ++p) {
        QTableWidget *t = pageTable(d, p);
        for (int r = 0; r < t->rowCount(); ++r)
            if (t->item(r, 1))
                out << t->item(r, 1)->text();
    }
    return out;
}

// Ticks the listed entry of that name through the window system.
bool tick(FileManagementDialog &d, const QString &name)
{
    // Pages are searched in order, so the first row of that name is the one tapped.
    auto *pages = d.findChild<QStackedWidget *>();
    for (int p = 0; p < pages->count(); ++p) {
        QTableWidget *t = pageTable(d, p);
        for (int r = 0; r < t->rowCount(); ++r) {
            if (t->item(r, 1) && t->item(r, 1)->text() == name) {
                // The page must be current before the tap, since a check box on a hidden page has
                // no place on screen to click.
                pages->setCurrentIndex(p);
                if (!handleDueEvents())
                    return false;
                windowTap(t->cellWidget(r, 0));
                // Returns the box's state after the tap, so tapping an already ticked entry
                // unticks it and yields false; openDatabaseStays relies on this.
                return qobject_cast<QCheckBox *>(t->cellWidget(r, 0))->isChecked();
            }
        }
    }
    // False also when no row of that name is listed at all.
    return false;
}

// Looks the button up by object name anywhere under the dialog and taps it through the window
// system.
void tap(FileManagementDialog &d, const char *button)
{
    windowTap(d.findChild<QWidget *>(QLatin1String(button)));
}

// Due events are flushed first so visibility reflects the latest paint; the test is failed if
// events never run out.
bool visible(FileManagementDialog &d, const char *name)
{
    // The paint places the page buttons.
    if (!handleDueEvents())
        QTest::qFail("events never ran out", __FILE__, __LINE__);
    return d.findChild<QWidget *>(QLatin1String(name))->isVisible();
}

// Owns the dialog for one test; the constructor shows it and waits for exposure, so later taps
// have a mapped window to go through.
struct Screen
{
    Screen()
    {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            QTest::qFail("the screen was not exposed", __FILE__, __LINE__);
    }
    FileManagementDialog dialog;
    QTreeView *tree() { return dialog.findChild<QTreeView *>(); }
};

} // namespace

class tst_FileManager : public QObject
{
    Q_OBJECT

private slots:
    // Rows sit on each side of every 1024 boundary. A figure just below the next unit stays in the
    // smaller one: 1048575 / 1024 = 1023.999 prints as 1024.00KB, not 1.00MB. Below 1024,
    // negatives included, the raw byte count is shown.
    void sizeTexts_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("text");
        QTest::newRow("negative") << qint64(-5) << "-5B";
        QTest::newRow("1023") << qint64(1023) << "1023B";
        QTest::newRow("1024") << qint64(1024) << "1.00KB";
        QTest::newRow("1536") << qint64(1536) << "1.50KB";
        QTest::newRow("1048575") << qint64(1048575) << "1024.00KB";
        QTest::newRow("1048576") << qint64(1048576) << "1.00MB";
        QTest::newRow("1073741823") << qint64(1073741823) << "1024.00MB";
        QTest::newRow("1073741824") << qint64(1073741824) << "1.00GB";
    }
    void sizeTexts()
    {
        QFETCH(qint64, size);
        QFETCH(QString, text);
        QCOMPARE(FileManagementDialog::GetSizeStr(size), text);
    }

    // Ten entries a page; hidden entries never listed; directories join the
    // tree at their first listing.
    void listingAndPaging()
    {
        // The folder "ten" fills exactly one page. The folder "eleven" holds ten visible files, a
        // hidden file and a subdirectory, so its 11 listed entries need two pages.
        TempRoot root;
        for (int i = 0; i < 10; ++i)
            QVERIFY(root.writeFile(QStringLiteral("fm/ten/f%1.txt").arg(i), "x"));
        QVERIFY(root.writeFile(QStringLiteral("fm/eleven/.hidden"), "secret"));
        for (int i = 0; i < 10; ++i)
            QVERIFY(root.writeFile(QStringLiteral("fm/eleven/F%1.txt").arg(i),
                                   QByteArray(1536, 'k')));
        QVERIFY(root.writeFile(QStringLiteral("fm/eleven/sub/inner/deep.txt"), "d"));
        Screen s;
        FileManagementDialog &d = s.dialog;
        // The root row is tapped first; listing it adds "fm" to the tree, so the later taps can
        // find it.
        QVERIFY(tapTreeRow(s.tree(), QStringLiteral("/usr/local/VantorialK7")));
        // The listed path is the tapped path with a trailing slash added.
        QCOMPARE(d.listedPath(), QStringLiteral("/usr/local/VantorialK7/"));
        QVERIFY(names(d).contains(QStringLiteral("fm")));
        QVERIFY(tapTreeRow(s.tree(), QStringLiteral("fm")));
        QVERIFY(tapTreeRow(s.tree(), QStringLiteral("ten")));
        QCOMPARE(d.listedPath(), QStringLiteral("/usr/local/VantorialK7/fm/ten/"));
        // Ten entries fit one page, so neither page button shows.
        QCOMPARE(d.findChild<QStackedWidget *>()->count(), 1);
        QVERIFY(!visible(d, "nextpage"));
        QVERIFY(!visible(d, "previouspage"));

        QVERIFY(tapTreeRow(s.tree(), QStringLiteral("eleven")));
        QCOMPARE(d.findChild<QStackedWidget *>()->count(), 2);
        QVERIFY(!names(d).contains(QStringLiteral(".hidden")));
        QCOMPARE(names(d).size(), 11);
        // Page 0 opens with F0.txt; the eleventh entry, the directory sub, opens page 1 with an
        // empty size cell.
        QCOMPARE(pageTable(d, 0)->item(0, 1)->text(), QStringLiteral("F0.txt"));
        QCOMPARE(pageTable(d, 0)->item(0, 2)->text(), QStringLiteral("1.50KB"));
        QCOMPARE(pageTable(d, 1)->item(0, 1)->text(), QStringLiteral("sub"));
        QCOMPARE(pageTable(d, 1)->item(0, 2)->text(), QString());
        QVERIFY(!pageTable(d, 1)->item(1, 1));
        QVERIFY(visible(d, "nextpage"));
        QVERIFY(!visible(d, "previouspage"));
        // Moving to the next page swaps which page button shows; at the last page only previous
        // remains.
        tap(d, "nextpage");
        QCOMPARE(d.findChild<QStackedWidget *>()->currentIndex(), 1);
        QVERIFY(!visible(d, "nextpage"));
        QVERIFY(visible(d, "previouspage"));
        tap(d, "previouspage");
        QCOMPARE(d.findChild<QStackedWidget *>()->currentIndex(), 0);
        // The subdirectory is in the tree now, its own child only once listed.
        auto *model = qobject_cast<QStandardItemModel *>(s.tree()->model());
        // A directory joins the tree once its parent is listed, but its own child "inner" appears
        // only after sub itself is tapped.
        QCOMPARE(model->findItems("sub", Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
        QVERIFY(model->findItems("inner", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
        QVERIFY(tapTreeRow(s.tree(), QStringLiteral("sub")));
        QCOMPARE(model->findItems("inner", Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
        VK7_LOOK(&d, QStringLiteral("filemanager"));
    }

    // Blanks and a leading "-" stay parts of one path each way; ticks on
    // two pages go in one command.
    void copiesBothWays()
    {
        TempRoot root;
        SimThread sim;
        // The simulated disk is reported present as sdb1; QTRY waits until USBCtl gives its mount
        // path.
        QVERIFY(sim.add(new UsbDiskModel, {{"present", true}, {"name", "sdb1"}}));
        QTRY_COMPARE(USBCtl::Instance()->USBname(), QStringLiteral("/media/sdb1/"));
        for (int i = 0; i < 10; ++i)
            QVERIFY(root.writeFile(QStringLiteral("out/a%1.txt").arg(i), "a"));
        // A blank inside a name and a leading dash in another check that each name stays one path
        // argument.
        QVERIFY(root.writeFile(QStringLiteral("out/z b.txt"), "blank"));
        QVERIFY(root.writeFile(QStringLiteral("out/-n.txt"), "dash"));
        QVERIFY(root.writeFile(QStringLiteral("out/my dir/inside.txt"), "inside"));
        QVERIFY(root.writeFile(QStringLiteral("/media/sdb1/-in.txt"), "from disk"));
        QVERIFY(root.writeFile(QStringLiteral("/media/sdb1/in 2.txt"), "second"));
        Screen s;
        FileManagementDialog &d = s.dialog;
        QVERIFY(tapTreeRow(s.tree(), QStringLiteral("/usr/local/VantorialK7")));
        QVERIFY(tapTreeRow(s.tree(), QStringLiteral("out")));
        // Ten a*.txt files plus these three make thirteen entries over two pages, so the ticks
        // fall on more than one page.
        for (const char *name : {"z b.txt", "-n.txt", "my dir"})
            QVERIFY2(tick(d, QLatin1String(name)), name);
        {
            // The copy must end with exactly one message, the success text.
            ModalAnswers answers;
            tap(d, "pushButton_copytoU");
            QCOMPARE(answers.texts, QStringList {"复制成功"});
        }
        QCOMPARE(root.readFile("/media/sdb1/z b.txt"), QByteArray("blank"));
        QCOMPARE(root.readFile("/media/sdb1/-n.txt"), QByteArray("dash"));
        QCOMPARE(root.readFile("/media/sdb1/my dir/inside.txt"), QByteArray("inside"));
        const QString journal = CommandRunner::journal().join('\n');
        // The "--" ends cp's options, so a name such as -n.txt is taken as a path rather than an
        // option.
        QVERIFY2(journal.contains(QStringLiteral("cp -a --")), qPrintable(journal));
        // The sync must come after the copy in the journal, so the data is flushed to the disk
        // after it is written.
        QVERIFY(journal.indexOf(QStringLiteral(" sync"))
                > journal.indexOf(QStringLiteral("cp -a")));

        QVERIFY(tapTreeRow(s.tree(), QStringLiteral("/media/sdb1/")));
        // The tapped row text already ends in a slash and listing appends another, hence the
        // double slash.
        QCOMPARE(d.listedPath(), QStringLiteral("/media/sdb1//"));
        QVERIFY(tick(d, QStringLiteral("-in.txt")));
        QVERIFY(tick(d, QStringLiteral("in 2.txt")));
        {
            ModalAnswers answers;
            tap(d, "pushButton_copyfromU");
            QCOMPARE(answers.texts, QStringList {"复制成功"});
        }
        // Copies from the disk land at the TempRoot's top level, read back here by relative name.
        QCOMPARE(root.readFile(QStringLiteral("-in.txt")), QByteArray("from disk"));
        QCOMPARE(root.readFile(QStringLiteral("in 2.txt")), QByteArray("second"));
    }

    void nothingTickedRunsNothing()
    {
        TempRoot root;
        SimThread sim;
        QVERIFY(sim.add(new UsbDiskModel, {{"present", true}, {"name", "sdb1"}}));
        QTRY_COMPARE(USBCtl::Instance()->USBname(), QStringLiteral("/media/sdb1/"));
        Screen s;
        QVERIFY(tapTreeRow(s.tree(), QStringLiteral("/usr/local/VantorialK7")));
        // One ModalAnswers spans all three taps, so their texts add up; each button answers with
        // the same prompt.
        ModalAnswers answers;
        for (const char *button :
             {"pushButton_copytoU", "pushButton_copyfromU", "pushButton_delete"})
            tap(s.dialog, button);
        QCOMPARE(answers.texts, (QStringList {"请选择文件", "请选择文件", "请选择文件"}));
        const QString journal = CommandRunner::journal().join('\n');
        // The spaces around cp and rm keep other journal words that merely contain them from
        // matching.
        QVERIFY(!journal.contains(QStringLiteral(" cp ")));
        QVERIFY(!journal.contains(QStringLiteral(" rm ")));
    }

    void noDiskNoCopy()
    {
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("keep.txt"), "k"));
        Screen s;
        auto *model = qobject_cast<QStandardItemModel *>(s.tree()->model());
        // With no disk present, the tree holds only the local root row.
        QCOMPARE(model->rowCount(), 1);
        QVERIFY(tapTreeRow(s.tree(), QStringLiteral("/usr/local/VantorialK7")));
        QVERIFY(tick(s.dialog, QStringLiteral("keep.txt")));
        ModalAnswers answers;
        tap(s.dialog, "pushButton_copytoU");
        tap(s.dialog, "pushButton_copyfromU");
        // Both copy directions refuse with the same text even though a file is ticked.
        QCOMPARE(answers.texts, (QStringList {"请插入U盘", "请插入U盘"}));
    }

    // A delete asks first, with the number of entries; no keeps them.
    void deleteAsksFirst()
    {
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("del/-x.txt"), "1"));
        QVERIFY(root.writeFile(QStringLiteral("del/y y/inner.txt"), "2"));
        QVERIFY(root.writeFile(QStringLiteral("del/stay.txt"), "3"));
        Screen s;
        QVERIFY(tapTreeRow(s.tree(), QStringLiteral("/usr/local/VantorialK7")));
        QVERIFY(tapTreeRow(s.tree(), QStringLiteral("del")));
        QVERIFY(tick(s.dialog, QStringLiteral("-x.txt")));
        QVERIFY(tick(s.dialog, QStringLiteral("y y")));
        {
            // Answering no leaves every entry in place; the question carries the count of ticked
            // entries, here 2.
            ModalAnswers no(false);
            tap(s.dialog, "pushButton_delete");
            QCOMPARE(no.texts, QStringList {"确定删除选中的2项?"});
        }
        QVERIFY(QFile::exists(QStringLiteral("del/-x.txt")));
        {
            ModalAnswers yes(true);
            tap(s.dialog, "pushButton_delete");
            // A yes brings the question and then the success text; the directory "y y" goes with
            // its contents.
            QCOMPARE(yes.texts, (QStringList {"确定删除选中的2项?", "删除成功"}));
        }
        QVERIFY(!QFile::exists(QStringLiteral("del/-x.txt")));
        QVERIFY(!QFile::exists(QStringLiteral("del/y y")));
        QVERIFY(QFile::exists(QStringLiteral("del/stay.txt")));
    }

    // A copy from the disk never lands over the open database or a program
    // the start or the launcher runs; a neighbour of such a name goes.
    void copyNeverReplacesLiveFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("said");
        const QString db = QStringLiteral("数据库正在使用，不能在此覆盖");
        const QString program = QStringLiteral("程序文件不能在此覆盖，请使用软件更新");
        // The database's -journal and -wal companions are guarded like the database itself, while
        // the .bak and .txt neighbours below copy normally.
        QTest::newRow("database") << "database.db3" << db;
        QTest::newRow("its journal") << "database.db3-journal" << db;
        QTest::newRow("its log") << "database.db3-wal" << db;
        QTest::newRow("program") << "VantorialK7" << program;
        QTest::newRow("previous program") << "VantorialK7_old" << program;
        QTest::newRow("launcher") << "Tollwick" << program;
        QTest::newRow("a copy of the database") << "database.db3.bak"
                                                << "复制成功";
        QTest::newRow("a program's notes") << "VantorialK7.txt"
                                           << "复制成功";
    }
    void copyNeverReplacesLiveFiles()
    {
        QFETCH(QString, name);
        QFETCH(QString, said);
        TempRoot root;
        SimThread sim;
        QVERIFY(sim.add(new UsbDiskModel, {{"present", true}, {"name", "sdb1"}}));
        QTRY_COMPARE(USBCtl::Instance()->USBname(), QStringLiteral("/media/sdb1/"));
        // The same name exists locally and on the disk, so an allowed copy changes the local
        // content.
        QVERIFY(root.writeFile(name, "live"));
        QVERIFY(root.writeFile(QStringLiteral("/media/sdb1/") + name, "from disk"));
        QVERIFY(root.writeFile(QStringLiteral("/media/sdb1/notes.txt"), "notes"));
        Screen s;
        QVERIFY(tapTreeRow(s.tree(), QStringLiteral("/media/sdb1/")));
        // notes.txt is ticked as well, so a refusal is seen to stop the whole batch and not just
        // the guarded name.
        QVERIFY(tick(s.dialog, QStringLiteral("notes.txt")));
        QVERIFY(tick(s.dialog, name));
        {
            ModalAnswers answers;
            tap(s.dialog, "pushButton_copyfromU");
            QCOMPARE(answers.texts, QStringList {said});
        }
        // Whether the copy ran is read from the expected text itself: only the success text means
        // it did.
        const bool copied = said == QStringLiteral("复制成功");
        QCOMPARE(root.readFile(name), copied ? QByteArray("from disk") : QByteArray("live"));
        // Refused whole: nothing of the ticked entries is copied.
        QCOMPARE(QFile::exists(QStringLiteral("notes.txt")), copied);
        QCOMPARE(CommandRunner::journal().join('\n').contains(QStringLiteral(" cp ")), copied);
    }

    // The open database is not deleted here: the screen says why and where
    // it is cleared; a file beside it goes as asked.
    void openDatabaseStays()
    {
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("database.db3"), "SQLite format 3"));
        QVERIFY(root.writeFile(QStringLiteral("notes.txt"), "1"));
        Screen s;
        QVERIFY(tapTreeRow(s.tree(), QStringLiteral("/usr/local/VantorialK7")));
        QVERIFY(tick(s.dialog, QStringLiteral("database.db3")));
        QVERIFY(tick(s.dialog, QStringLiteral("notes.txt")));
        {
            ModalAnswers yes(true);
            tap(s.dialog, "pushButton_delete");
            // With the database ticked, the delete refuses before asking anything, and notes.txt
            // stays too.
            QCOMPARE(yes.texts, QStringList {"数据库正在使用，不能在此删除，请在数据库界面清除"});
        }
        QVERIFY(QFile::exists(QStringLiteral("database.db3")));
        QVERIFY(QFile::exists(QStringLiteral("notes.txt")));
        // A second tap unticks the database, leaving only notes.txt ticked.
        QVERIFY(!tick(s.dialog, QStringLiteral("database.db3"))); // untick it
        {
            ModalAnswers yes(true);
            tap(s.dialog, "pushButton_delete");
            // The count in the question now reads 1.
            QCOMPARE(yes.texts, (QStringList {"确定删除选中的1项?", "删除成功"}));
        }
        QVERIFY(QFile::exists(QStringLiteral("database.db3")));
        QVERIFY(!QFile::exists(QStringLiteral("notes.txt")));
    }
};

VK7_TEST(tst_FileManager)
#include "tst_filemanager.moc"
