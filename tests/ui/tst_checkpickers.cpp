/*
 * Checks the pickers used while entering a check: the sample-type, patient-type and office
 * dialogs. The checks cover the buttons shown, their exact positions, the globals or signals a
 * choice writes, and screenshots in both languages. Office names come from office.json in a fresh
 * TempRoot per test; writeOffices rewrites that file and makes the OfficeInterface singleton
 * reload it. SelectOfficeDialog then pages those names into a stacked widget.
 */
#include "screenshot.h"
#include "testmain.h"

#include "checkcaptions.h"
#include "data/globalvariable.h"
#include "languagescope.h"
#include "settings/devicesettingini.h"
#include "settings/officeinterface.h"
#include "temproot.h"
#include "ui/check/selectofficedialog.h"
#include "ui/check/selectpatienttypedialog.h"
#include "ui/check/selectswatchtypedialog.h"
#include "widgets/tvxpushbutton.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>

namespace {

// An office store holding names "office 1" (first in the list) to "office n".
void writeOffices(const TempRoot &root, const QStringList &names)
{
    // The singleton keeps its list in memory, so it is reloaded after each write for the dialog to
    // see the new names.
    QVERIFY(root.writeFile(QStringLiteral("office.json"),
                           QJsonDocument(QJsonArray::fromStringList(names)).toJson()));
    OfficeInterface::Instance()->reload();
}

// Builds names with the prefix and numbers 1 to n, so the tests can tell by the number where an
// entry ended up.
QStringList numbered(int n)
{
    QStringList names;
    for (int i = 1; i <= n; ++i)
        names << QStringLiteral("科室%1").arg(i);
    return names;
}

// Visibility is judged relative to the page, so hidden buttons are excluded even when the dialog
// itself was never shown.
QVector<TVXPushButton *> visibleOn(QWidget *page)
{
    QVector<TVXPushButton *> shown;
    for (TVXPushButton *b : page->findChildren<TVXPushButton *>())
        if (b->isVisibleTo(page))
            shown << b;
    return shown;
}

} // namespace

class tst_CheckPickers : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a fresh root, so office.json and the settings never carry over.
    void init() { m_root.reset(new TempRoot); }
    void cleanup() { m_root.reset(); }

    void sampleTypeOffer_data()
    {
        QTest::addColumn<int>("serum");
        QTest::addColumn<int>("plasma");
        QTest::addColumn<QString>("second");
        QTest::newRow("serum only") << 1 << 0 << "pushButton_serum";
        QTest::newRow("plasma only") << 0 << 1 << "pushButton_plasm";
        // Both types offered and neither type offered lead to the same full set of three buttons.
        QTest::newRow("both") << 1 << 1 << QString();
        QTest::newRow("neither") << 0 << 0 << QString();
    }
    void sampleTypeOffer()
    {
        QFETCH(int, serum);
        QFETCH(int, plasma);
        QFETCH(QString, second);
        LanguageScope lang(GlobalVariable::Chinese);
        SampleTypeSelect offer;
        offer.Serum = serum;
        offer.Plasma = plasma;
        QPointer<SelectSwatchTypeDialog> d = new SelectSwatchTypeDialog(offer);
        const QVector<TVXPushButton *> shown = visibleOn(d);
        if (second.isEmpty()) {
            // With three types the buttons sit 220 px apart on one row: 89, 309, 529 at y 251.
            QCOMPARE(shown.size(), 4); // three types and back
            QCOMPARE(d->pushButton_whole->pos(), QPoint(89, 251));
            QCOMPARE(d->pushButton_serum->pos(), QPoint(309, 251));
            QCOMPARE(d->pushButton_plasm->pos(), QPoint(529, 251));
            if (serum == 1)
                VK7_LOOK(d, QStringLiteral("swatchtype_3_zh"));
        } else {
            // With one type offered, whole blood and that type are shown, moved inward to 204 and
            // 424 at y 256.
            QCOMPARE(shown.size(), 3);
            QCOMPARE(d->pushButton_whole->pos(), QPoint(204, 256));
            QCOMPARE(d->findChild<TVXPushButton *>(second)->pos(), QPoint(424, 256));
            // Screenshots are taken only for the serum rows, so each layout is captured once. The
            // English variant needs CheckCaptions set up while the English scope is active.
            if (serum == 1) {
                VK7_LOOK(d, QStringLiteral("swatchtype_2_zh"));
                LanguageScope english(GlobalVariable::English);
                CheckCaptions captions;
                SelectSwatchTypeDialog en(offer);
                VK7_LOOK(&en, QStringLiteral("swatchtype_2_en"));
            }
        }
        // Deleted through QPointer, so the dialog is freed even though it was never exec()ed.
        delete d.data();
    }

    void sampleTypeChoice_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::newRow("whole blood") << "pushButton_whole" << 1 << "全血" << 2;
        QTest::newRow("serum") << "pushButton_serum" << 1 << "血清" << 0;
        QTest::newRow("plasma") << "pushButton_plasm" << 1 << "血浆" << 1;
        QTest::newRow("back keeps the record") << "pushButton_back" << 0 << "untouched" << 7;
    }
    void sampleTypeChoice()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        QFETCH(QString, text);
        QFETCH(int, type);
        LanguageScope lang(GlobalVariable::Chinese);
        // Sentinel values: if Back writes nothing, both must still read "untouched" and 7.
        GlobalVariable::spatient.setSwatchType(QStringLiteral("untouched"));
        GlobalVariable::ssampletype = 7;
        SampleTypeSelect offer;
        offer.Serum = 1;
        offer.Plasma = 1;
        QPointer<SelectSwatchTypeDialog> d = new SelectSwatchTypeDialog(offer);
        // A zero-delay click fires inside exec()'s own loop. exec() returns 1 for a type and 0 for
        // Back.
        QTimer::singleShot(0, d->findChild<TVXPushButton *>(button), &QPushButton::click);
        QCOMPARE(d->exec(), result);
        QCOMPARE(GlobalVariable::spatient.Swatchtype(), text);
        // Each type writes its own code: whole blood 2, serum 0, plasma 1.
        QCOMPARE(GlobalVariable::ssampletype, type);
        // The dialog deletes itself after closing, which nulls the QPointer.
        QTRY_VERIFY(d.isNull()); // deletes itself
    }

    void patientType()
    {
        for (int language : {GlobalVariable::Chinese, GlobalVariable::English}) {
            LanguageScope lang(language);
            CheckCaptions captions;
            SelectPatientTypeDialog d;
            // language 1 is the Chinese scope here, and it selects the "zh" screenshot name.
            VK7_LOOK(&d, QStringLiteral("patienttype_%1").arg(language == 1 ? "zh" : "en"));
            QSignalSpy sent(&d, &SelectPatientTypeDialog::sendpatienttype);
            // The inpatient button emits sendpatienttype exactly once, with its caption in the
            // current language.
            d.pushButton_in->click();
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent.at(0).at(0).toString(),
                     language == 1 ? QStringLiteral("住院") : QStringLiteral("Inpatient"));
        }
    }

    // The store: defaults when missing or unreadable, the newest office first.
    void officeStore()
    {
        // Without the file, reload falls back to a default list of 16 offices.
        QFile::remove(QStringLiteral("office.json"));
        OfficeInterface *store = OfficeInterface::Instance();
        store->reload();
        QCOMPARE(store->m_officeList.size(), 16);
        QCOMPARE(store->m_officeList.first().toString(), QStringLiteral("肛肠科"));
        QCOMPARE(store->m_officeList.last().toString(), QStringLiteral("内科"));

        // A name already present is refused, and so is deleting a name that is absent. After one
        // add and one delete the list is back to 16, with the new office first.
        QVERIFY(store->addoffice(QStringLiteral("眼科")));
        QVERIFY(!store->addoffice(QStringLiteral("眼科")));
        QVERIFY(store->deleteoffice(QStringLiteral("骨科")));
        QVERIFY(!store->deleteoffice(QStringLiteral("骨科")));
        store->reload(); // as the file holds it
        QCOMPARE(store->m_officeList.size(), 16);
        QCOMPARE(store->m_officeList.first().toString(), QStringLiteral("眼科"));

        // A truncated JSON array also falls back to the defaults.
        QVERIFY(m_root->writeFile(QStringLiteral("office.json"), "[\"ICU\", "));
        store->reload();
        QCOMPARE(store->m_officeList.size(), 16);
        // Valid JSON that is no list is damage too: never "no offices".
        QVERIFY(m_root->writeFile(QStringLiteral("office.json"), "{\"a\": 1}"));
        store->reload();
        QCOMPARE(store->m_officeList.size(), 16);
    }

    void officePages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QVector<QPoint>>("lastPage");
        // Nine offices fit on a page in a 3x3 grid, 220 px apart across and 90 px down. Ten leave
        // one on page two, centred at (220, 90). Eleven leave two, centred on the middle row.
        // Thirteen leave four, in two rows moved to y 45 and 135.
        QTest::newRow("none") << 0 << 0 << QVector<QPoint>();
        QTest::newRow("nine") << 9 << 1 << QVector<QPoint> {{0, 0},   {220, 0},   {440, 0},
                                                            {0, 90},  {220, 90},  {440, 90},
                                                            {0, 180}, {220, 180}, {440, 180}};
        QTest::newRow("ten") << 10 << 2 << QVector<QPoint> {{220, 90}};
        QTest::newRow("eleven") << 11 << 2 << QVector<QPoint> {{110, 90}, {330, 90}};
        QTest::newRow("thirteen") << 13 << 2
                                  << QVector<QPoint> {{0, 45}, {220, 45}, {440, 45}, {0, 135}};
    }
    void officePages()
    {
        QFETCH(int, count);
        QFETCH(int, pages);
        QFETCH(QVector<QPoint>, lastPage);
        LanguageScope lang(GlobalVariable::Chinese);
        writeOffices(*m_root, numbered(count));
        SelectOfficeDialog d;
        QCOMPARE(d.stackedWidget->count(), pages);
        QCOMPARE(d.officeButtons().size(), count);
        // The arrows are shown only with ten offices or more, that is, with more than one page.
        QCOMPARE(!d.pushButton_left->isHidden(), count >= 10);
        QCOMPARE(!d.pushButton_right->isHidden(), count >= 10);
        if (count >= 10) {
            // On the first page the left arrow is disabled and shows its greyed image.
            QVERIFY(!d.pushButton_left->isEnabled());
            QCOMPARE(d.pushButton_left->getPicName(), QStringLiteral(":/images/leftbutton_x"));
            VK7_LOOK(&d, QStringLiteral("office_%1_zh").arg(count));
            // Moves to the last page. The repaint lets the arrow update its image before it is
            // checked.
            d.pushButton_right->click();
            d.repaint();
            QVERIFY(!d.pushButton_right->isEnabled());
            QCOMPARE(d.pushButton_right->getPicName(), QStringLiteral(":/images/rightbutton_x"));
            d.pushButton_right->click(); // last page: stays
            QCOMPARE(d.stackedWidget->currentIndex(), 1);
        } else if (count == 9) {
            VK7_LOOK(&d, QStringLiteral("office_9_zh"));
        }
        // Positions are read on the current page, which is the last page after the clicks above or
        // the only page otherwise.
        QVector<QPoint> shown;
        if (pages > 0)
            for (TVXPushButton *b : visibleOn(d.stackedWidget->currentWidget()))
                shown << b->pos();
        QCOMPARE(shown, lastPage);
        if (count > 0) {
            // Laid out from the list's last entry: the first button is the oldest.
            QCOMPARE(d.officeButtons().first()->text(), QStringLiteral("科室%1").arg(count));
            QCOMPARE(d.officeButtons().last()->text(), QStringLiteral("科室1"));
        }
    }

    void officeCaption()
    {
        const QString name = QStringLiteral("Department of Internal Medicine");
        writeOffices(*m_root, {name, QStringLiteral("ICU")});
        {
            LanguageScope lang(GlobalVariable::English);
            QPointer<SelectOfficeDialog> d = new SelectOfficeDialog;
            TVXPushButton *b = d->officeButtons().last();
            // In English a long name is wrapped after its first word; the signal still carries the
            // name unwrapped.
            QCOMPARE(b->text(), QStringLiteral("Department\nof Internal Medicine"));
            QCOMPARE(d->officeButtons().first()->text(), QStringLiteral("ICU"));
            VK7_LOOK(d, QStringLiteral("office_en"));
            QSignalSpy sent(d.data(), &SelectOfficeDialog::sendoffice);
            b->click();
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent.at(0).at(0).toString(), name);
            // A choice sends the office and hides the dialog.
            QVERIFY(!d->isVisible());
            delete d.data();
        }
        LanguageScope lang(GlobalVariable::Chinese);
        SelectOfficeDialog d;
        // In Chinese the same name is shown as stored, without a break.
        QCOMPARE(d.officeButtons().last()->text(), name);
    }

private:
    QScopedPointer<TempRoot> m_root;
};

VK7_TEST(tst_CheckPickers)
#include "tst_checkpickers.moc"
