/*
 * Checks the reference-range editors: RRSetDialog for one sex and age table, RangeSetDialog for
 * the patient's own table, and the greying of their buttons while a numeric keypad is up. init
 * makes a TempRoot and a Chinese LanguageScope, reloads the device ini, and generates the
 * reference-range file, so each test starts from the default 38-item tables. The helpers read a
 * table through ReferenceRangeInterface, cut the male adult table down, count rows by their two
 * line edits, and find a limit field by its object name. Each saved item maps to a list of unit,
 * low and high.
 */
#include "languagescope.h"
#include "screenshot.h"
#include "settingsrig.h"
#include "temproot.h"
#include "testmain.h"

#include "data/dbcondition.h"
#include "data/globalvariable.h"
#include "input/numberinputpanelcontext.h"
#include "refrange/referencerangeinterface.h"
#include "settings/devicesettingini.h"
#include "ui/settings/calibritechangedialog.h"
#include "ui/settings/rangesetdialog.h"
#include "ui/settings/rrsetdialog.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>

namespace {

// Reads the stored map for one sex and age group into a fresh QMap.
QMap<QString, QVariant> table(const QString &sex, const QString &age)
{
    QMap<QString, QVariant> t;
    ReferenceRangeInterface::Instance()->getReferenceRange(sex, age, t);
    return t;
}

// The male adult table cut to its first n items.
void keepItems(int n)
{
    // QMap keeps its keys sorted, so removing from the end keeps the first n names in key order.
    QMap<QString, QVariant> t = table("male", "adult");
    while (t.size() > n)
        t.erase(std::prev(t.end()));
    QVERIFY(ReferenceRangeInterface::Instance()->setReferenceRange("male", "adult", t));
}

int rowsOn(QWidget *page)
{
    // Each row has a low and a high line edit, so half the edits on a page gives its row count.
    return page->findChildren<QLineEdit *>().size() / 2;
}

QLineEdit *field(QWidget *d, const char *side, const QString &item)
{
    // Object names take the form low_ITEM or high_ITEM, for example low_TP.
    return d->findChild<QLineEdit *>(QStringLiteral("%1_%2").arg(QLatin1String(side), item));
}

} // namespace

class tst_ReferenceRanges : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root.reset(new TempRoot);
        m_language.reset(new LanguageScope(GlobalVariable::Chinese));
        DeviceSettingIni::Instance()->reloadIni();
        // Generating the file after the ini reload gives the default tables that the tests count
        // on.
        QVERIFY(ReferenceRangeInterface::Instance()->GenerateRRfile());
    }
    void cleanup()
    {
        m_language.reset();
        m_root.reset();
    }

    // Pages of ten with the arrows that follow them; a last page of five
    // lies one line lower.
    void pages_data()
    {
        // 38 items fill three pages of ten and one of eight, and 15 items fill pages of 10 and 5.
        // On the five-row page the first field sits at y 85 instead of 25.
        QTest::addColumn<int>("items");
        QTest::addColumn<QList<int>>("perPage");
        QTest::addColumn<int>("lastPageTop");
        QTest::newRow("default 38") << 38 << QList<int> {10, 10, 10, 8} << 25;
        QTest::newRow("15") << 15 << QList<int> {10, 5} << 85;
        QTest::newRow("10") << 10 << QList<int> {10} << 25;
    }
    void pages()
    {
        QFETCH(int, items);
        QFETCH(QList<int>, perPage);
        QFETCH(int, lastPageTop);
        // The default table already has 38 items, so only the other sizes cut it down.
        if (items != 38)
            keepItems(items);
        // Editor 0 is RRSetDialog for female adult, and editor 1 is RangeSetDialog for other
        // adult, given the male adult names. Both must page the same way.
        for (int editor = 0; editor < 2; ++editor) {
            std::unique_ptr<QDialog> d;
            QStackedWidget *stack = nullptr;
            if (editor == 0) {
                auto *rr = new RRSetDialog("female", "adult");
                stack = rr->pages();
                d.reset(rr);
            } else {
                auto *range = new RangeSetDialog("other", "adult", table("male", "adult").keys());
                stack = range->pages();
                d.reset(range);
            }
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d.get()));
            QCOMPARE(stack->count(), perPage.size());
            auto *left = d->findChild<TVXPushButton *>("pushButton_left");
            auto *right = d->findChild<TVXPushButton *>("pushButton_right");
            for (int p = 0; p < perPage.size(); ++p) {
                QCOMPARE(stack->currentIndex(), p);
                QCOMPARE(rowsOn(stack->widget(p)), perPage.at(p));
                d->repaint();
                // The arrows show only when there is more than one page. Left is disabled, with a
                // picture ending in _x, on page 0, and right is disabled on the last page.
                QCOMPARE(left->isVisible(), perPage.size() > 1);
                if (perPage.size() > 1) {
                    QCOMPARE(left->isEnabled(), p > 0);
                    QCOMPARE(right->isEnabled(), p < perPage.size() - 1);
                    QCOMPARE(left->getPicName().endsWith("_x"), p == 0);
                }
                if (p == perPage.size() - 1) {
                    QLineEdit *first = stack->widget(p)->findChildren<QLineEdit *>().first();
                    QCOMPARE(first->y(), lastPageTop);
                    lookAt(d.get(),
                           QStringLiteral("ranges_%1_%2_%3").arg(editor).arg(items).arg(p));
                } else {
                    // Tapping right moves to the next page, which the next turn of the loop checks
                    // as current.
                    windowTap(right);
                }
            }
        }
    }

    // Potassium rows show what they are and save under the store's keys; the
    // edited table takes the male adult units; limits are refused as a whole.
    void saveFemaleChildren()
    {
        // CRE's unit is spoilt and TP removed before the editor opens. This shows that saving
        // restores the male adult units and that a missing item appears as empty fields.
        QMap<QString, QVariant> female = table("female", "children");
        QList<QVariant> cre = female.value("CRE").toList();
        cre[0] = QStringLiteral("odd");
        female.insert("CRE", cre);
        female.remove("TP"); // an item the table lacks: empty fields to fill
        QVERIFY(ReferenceRangeInterface::Instance()->setReferenceRange("female", "children",
                                                                       female));
        RRSelectSexDialog sex;
        sex.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sex));
        // No button carries that caption in the Chinese interface.
        QVERIFY(!captioned(&sex, QStringLiteral("其    他"))); // not in the Chinese interface
        QStringList boxes;
        bool done = false;
        // The answers are nested because each tap opens the next modal: the sex dialog opens the
        // age dialog, which opens the editor.
        answerNextModal(&sex, [&](QWidget *age) {
            answerNextModal(age, [&](QWidget *w) {
                auto *editor = qobject_cast<RRSetDialog *>(w);
                QVERIFY(editor);
                QStringList captions;
                for (const RRSetDialog::ReferenceRange &r : editor->rows())
                    captions << r.name->text();
                QVERIFY(captions.contains("K+(血清)"));
                QVERIFY(captions.contains("K+(其他)"));
                QCOMPARE(field(editor, "low", "TP")->text(), QString());
                // Each save arms a confirmer first, since every tap of Save here raises a box.
                const auto save = [&] {
                    confirmNextBox(editor, &boxes);
                    windowTap(editor->findChild<TVXPushButton *>("pushButton_save"));
                };
                save(); // TP is empty
                QTRY_COMPARE(boxes.size(), 1);
                field(editor, "low", "TP")->setText("60.00");
                field(editor, "high", "TP")->setText("50.00");
                save();
                QTRY_COMPARE(boxes.size(), 2);
                field(editor, "high", "TP")->setText("80.00");
                field(editor, "high", "K")->setText("5.10");
                save();
                QTRY_COMPARE(boxes.size(), 3);
                // done is set only after all three boxes have come, and the outer QTRY_VERIFY
                // waits for it.
                done = true;
                // The successful save closes the editor, and the age dialog is then closed by
                // hand.
                QTRY_VERIFY(!editor->isVisible());
                age->close();
            });
            windowTap(age->findChild<TVXPushButton *>("pushButton_Children"));
        });
        windowTap(sex.findChild<TVXPushButton *>("pushButton_Female"));
        QTRY_VERIFY(done);
        QVERIFY2(boxes.at(0).contains("TP：请输入正确的数值"), qPrintable(boxes.at(0)));
        QVERIFY2(boxes.at(1).contains("TP：低值不能高于高值"), qPrintable(boxes.at(1)));
        QVERIFY2(boxes.at(2).contains("保存成功"), qPrintable(boxes.at(2)));
        const QMap<QString, QVariant> saved = table("female", "children");
        // The saved table has all 38 items again, including TP with the unit g/L.
        QCOMPARE(saved.size(), 38);
        QCOMPARE(saved.value("TP").toList(), (QVariantList {"g/L", 60.0, 80.0}));
        QCOMPARE(saved.value("K").toList().at(2).toDouble(), 5.1);
        // K+ is compared from index 1 on, because index 0 holds the unit, which saving takes from
        // male adult.
        QCOMPARE(saved.value("K+").toList().mid(1), female.value("K+").toList().mid(1));
        QCOMPARE(saved.value("CRE").toList().at(0).toString(),
                 ReferenceRangeInterface::Instance()->getUnit("CRE"));
    }

    // The patient's own editor: a whole table handed to the check's patient.
    void patientTable()
    {
        // A fresh PatientInfo, so that the table read back comes only from this save.
        GlobalVariable::spatient = PatientInfo();
        QMap<QString, QVariant> other = table("other", "children");
        other.remove("ALT");
        QVERIFY(ReferenceRangeInterface::Instance()->setReferenceRange("other", "children", other));
        // Only ALT and a-HBDH are listed for editing, and ALT is missing from the store, so its
        // fields start empty.
        RangeSetDialog d("other", "children", {"ALT", "a-HBDH"});
        QSignalSpy finished(&d, &RangeSetDialog::finsh);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(field(&d, "low", "ALT")->text(), QString());
        QCOMPARE(d.rows().at(1).name->font().pointSize(), 11);
        lookAt(&d, QStringLiteral("rangeset"));
        field(&d, "low", "ALT")->setText("1.00");
        field(&d, "high", "ALT")->setText("40.00");
        windowTap(d.findChild<TVXPushButton *>("pushButton_save"));
        // Save emits finsh once and hides the dialog.
        QCOMPARE(finished.size(), 1);
        QVERIFY(!d.isVisible());
        const QMap<QString, QVariant> given = GlobalVariable::spatient.OtherSexReferrencerange();
        // The patient receives the whole table, keyed like the male adult one, not just the two
        // edited items. The unedited TP keeps its stored limits.
        QCOMPARE(given.keys(), table("male", "adult").keys());
        QCOMPARE(given.value("ALT").toList(), (QVariantList {"U/L", 1.0, 40.0}));
        QCOMPARE(given.value("TP").toList().mid(1), other.value("TP").toList().mid(1));
    }

    // While the numeric keypad is up the editors' Save and Back wait, greyed.
    void keypadLocksTheButtons()
    {
        NumberInputPanelContext keypad;
        // g_ic points at the local keypad only while the three editors are built, and it is
        // restored before the keypad leaves scope.
        NumberInputPanelContext *const before = g_ic;
        g_ic = &keypad;
        RRSetDialog rr("male", "adult");
        RangeSetDialog range("other", "adult", {"ALT"});
        CalibriteChangeDialog factors(DbCondition(), "none", "000000");
        g_ic = before;
        const QVector<QPair<QWidget *, QStringList>> editors
                = {{&rr, {"pushButton_save", "pushButton_Back"}},
                   {&range, {"pushButton_save"}},
                   {&factors, {"pushButton_save", "pushButton_back"}}};
        // panelshow must disable each listed button and switch it to its _x picture, and panelhide
        // must undo both.
        for (bool up : {true, false}) {
            if (up)
                emit keypad.panelshow();
            else
                emit keypad.panelhide();
            for (const auto &e : editors) {
                for (const QString &name : e.second) {
                    auto *b = e.first->findChild<TVXPushButton *>(name);
                    // Names the button that could not be found.
                    QVERIFY2(b, qPrintable(name));
                    QCOMPARE(b->isEnabled(), !up);
                    QCOMPARE(b->getPicName().endsWith("_x"), up);
                }
            }
        }
    }

private:
    std::unique_ptr<TempRoot> m_root;
    std::unique_ptr<LanguageScope> m_language;
};

VK7_TEST(tst_ReferenceRanges)
#include "tst_referenceranges.moc"
