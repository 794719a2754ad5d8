/*
 * Checks the project picker over a temporary project folder: which entries it lists and in what
 * order, how its pages split and turn, which taps pick a project, and what an empty folder shows.
 * init gives each test a fresh TempRoot and cleanup drops it, so files written by one test never
 * appear in another. A pick writes the chosen path into the string passed to the dialog and
 * accepts the dialog.
 */
#include "screenshot.h"
#include "testmain.h"

#include "data/globalvariable.h"
#include "languagescope.h"
#include "temproot.h"
#include "ui/check/projectselectdialog.h"
#include "widgets/tvxpushbutton.h"

#include <QDir>
#include <QStackedWidget>
#include <QTimer>

namespace {

void addFile(const TempRoot &root, const QString &name)
{
    // Only the file's name matters to the listing; its content is never checked.
    QVERIFY(root.writeFile(QStringLiteral("VORIKA_Project/") + name, "mix"));
}

// A tap on the dialog at p, in its own coordinates.
void tap(ProjectSelectDialog &d, const QPoint &p)
{
    QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, p);
}

} // namespace

class tst_ProjectSelect : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_root.reset(new TempRoot); }
    void cleanup() { m_root.reset(); }

    void listing()
    {
        for (const char *name : {"b.pob", "A.pob", "c.txt", "d.old.pob"})
            addFile(*m_root, QLatin1String(name));
        QVERIFY(QDir().mkpath(QStringLiteral("VORIKA_Project/e.pob")));
        QString path;
        LanguageScope lang(GlobalVariable::English);
        ProjectSelectDialog d(path);
        // The expected list shows that c.txt and d.old.pob are dropped and that the directory
        // e.pob is listed first, without its suffix.
        QCOMPARE(d.projects(), (QVector<QString> {"e", "A", "b"}));
        VK7_LOOK(&d, QStringLiteral("projectselect_en"));
        tap(d, QPoint(250, 30)); // second cell of the first row
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(path, QStringLiteral("./VORIKA_Project/A.pob"));
    }

    void pagesAndTaps()
    {
        // Thirty files, named p00 to p29 with two-digit padding, fill one page of 24 cells and a
        // second page of 6.
        for (int i = 0; i < 30; ++i)
            addFile(*m_root, QStringLiteral("p%1.pob").arg(i, 2, 10, QLatin1Char('0')));
        QString path;
        LanguageScope lang(GlobalVariable::Chinese);
        ProjectSelectDialog d(path);
        d.show();
        QCOMPARE(d.stackedWidget->count(), 2);
        QCOMPARE(d.stackedWidget->widget(0)->findChildren<QLabel *>().size(), 24);
        QCOMPARE(d.stackedWidget->widget(1)->findChildren<QLabel *>().size(), 6);
        VK7_LOOK(&d, QStringLiteral("projectselect_zh"));

        // The strip of 5 pixels below the sixth row opens nothing.
        tap(d, QPoint(100, 428));
        QVERIFY(path.isEmpty());
        // Page next stops on the last page, and page up stops on the first.
        d.pushButton_pagenext->click();
        QCOMPARE(d.stackedWidget->currentIndex(), 1);
        d.pushButton_pagenext->click();
        QCOMPARE(d.stackedWidget->currentIndex(), 1);
        tap(d, QPoint(500, 100)); // an empty cell of the last page
        QVERIFY(path.isEmpty());
        QVERIFY(d.isVisible());
        d.pushButton_pageup->click();
        d.pushButton_pageup->click();
        QCOMPARE(d.stackedWidget->currentIndex(), 0);
        // Rows hold four names, so the third name of the second row has index 6, which is p06.
        tap(d, QPoint(450, 100)); // third name of the second row
        QCOMPARE(path, QStringLiteral("./VORIKA_Project/p06.pob"));
    }

    // Without project files the page says so, in the interface language.
    void noFolder()
    {
        QString path;
        LanguageScope lang(GlobalVariable::English);
        ProjectSelectDialog d(path);
        QVERIFY(d.projects().isEmpty());
        QImage shot;
        VK7_LOOK(&d, QStringLiteral("projectselect_none_en"), &shot);
        auto *none = d.stackedWidget->currentWidget()->findChild<QLabel *>();
        QVERIFY(none);
        QCOMPARE(none->text(), lang.translator().translate("ProjectSelectDialog", "没有工程文件"));
        QVERIFY(!none->text().isEmpty());
        QVERIFY(countPixels(shot, areaIn(none, &d), isWhite) > 50);
        // The Back click is queued to run once exec's event loop starts, so exec returns Rejected
        // instead of blocking.
        QTimer::singleShot(0, d.pushButton_Back, &QPushButton::click);
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QVERIFY(path.isEmpty());
    }

private:
    QScopedPointer<TempRoot> m_root;
};

VK7_TEST(tst_ProjectSelect)
#include "tst_projectselect.moc"
