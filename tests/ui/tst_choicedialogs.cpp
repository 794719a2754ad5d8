/*
 * Checks the generic SelectDialog and the control-type and sex pickers. The checks cover paging
 * with nine choices per page, the arrows' enabled state and images, what a choice or Back returns,
 * and which globals or signals each choice sets. Each test starts from a fresh TempRoot with the
 * device settings reloaded from it. Choices are clicked by zero-delay timers, so they fire inside
 * exec()'s loop.
 */
#include "screenshot.h"
#include "testmain.h"

#include "data/globalvariable.h"
#include "languagescope.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "ui/check/choicedialogs.h"
#include "widgets/tvxpushbutton.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

namespace {

QStringList shownCaptions(const SelectDialog &d)
{
    QStringList shown;
    for (TVXPushButton *b : d.buttons())
        if (b->isVisibleTo(const_cast<SelectDialog *>(&d)))
            shown << b->text();
    return shown;
}

// Names run from user0 to user(n-1), so with ten names the last page holds "user9".
QVector<QString> names(int n)
{
    QVector<QString> v;
    for (int i = 0; i < n; ++i)
        v << QStringLiteral("user%1").arg(i);
    return v;
}

} // namespace

class tst_ChoiceDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root.reset(new TempRoot);
        // The settings singleton is reloaded so it reads from the new root rather than from an
        // earlier test's.
        DeviceSettingIni::Instance()->reloadIni();
    }
    void cleanup() { m_root.reset(); }

    void selectPages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("onFirst");
        QTest::newRow("none") << 0 << 0 << 0;
        // Nine choices fill one page; a tenth opens a second page, while the first page still
        // shows nine.
        QTest::newRow("nine") << 9 << 1 << 9;
        QTest::newRow("ten") << 10 << 2 << 9;
    }
    void selectPages()
    {
        QFETCH(int, count);
        QFETCH(int, pages);
        QFETCH(int, onFirst);
        LanguageScope lang(GlobalVariable::Chinese);
        SelectDialog d(names(count));
        QCOMPARE(d.getTotalPage(), pages);
        VK7_LOOK(&d, QStringLiteral("select_%1").arg(count));
        QCOMPARE(shownCaptions(d).size(), onFirst);
        const bool arrows = pages > 1;
        // The arrows are shown only with more than one page; Back is always shown.
        QCOMPARE(d.previousArrow()->isVisible(), arrows);
        QCOMPARE(d.nextArrow()->isVisible(), arrows);
        QVERIFY(d.backButton()->isVisible());

        // Previous on the first page changes nothing.
        d.previousArrow()->click();
        QCOMPARE(d.page(), 0);
        if (!arrows)
            return;
        QVERIFY(!d.previousArrow()->isEnabled());
        QCOMPARE(d.previousArrow()->getPicName(), QStringLiteral(":/images/leftbutton_x"));
        d.nextArrow()->click();
        QCOMPARE(d.page(), 1);
        d.repaint();
        QCOMPARE(shownCaptions(d), QStringList {QStringLiteral("user9")});
        // The one choice of the last page sits at the top left of the grid.
        QCOMPARE(d.buttons().first()->pos(), QPoint(110, 161));
        QVERIFY(!d.nextArrow()->isEnabled());
        QCOMPARE(d.nextArrow()->getPicName(), QStringLiteral(":/images/rightbutton_x"));
        QVERIFY(d.previousArrow()->isEnabled());
        // The next arrow is disabled on the last page, so the click leaves the page at 1.
        d.nextArrow()->click(); // disabled: nothing
        QCOMPARE(d.page(), 1);
        VK7_LOOK(&d, QStringLiteral("select_10_page2"));
    }

    void selectChoiceOrBack()
    {
        LanguageScope lang(GlobalVariable::English);
        {
            SelectDialog d(names(3));
            // Clicking the third button makes getChoiceName return "user2"; Back leaves it empty.
            QTimer::singleShot(0, d.buttons().at(2), &QPushButton::click);
            d.exec();
            QCOMPARE(d.getChoiceName(), QStringLiteral("user2"));
        }
        {
            SelectDialog d(names(3));
            VK7_LOOK(&d, QStringLiteral("select_3_en"));
            QTimer::singleShot(0, d.backButton(), &QPushButton::click);
            d.exec();
            QCOMPARE(d.getChoiceName(), QString());
        }
    }

    void controlType_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("value");
        QTest::newRow("serum") << "pushButton_serum" << 1 << 0;
        QTest::newRow("other matrix") << "pushButton_noserum" << 1 << 1;
        // Serum writes 0 and the other matrix 1; Back leaves the 7 set before each run.
        QTest::newRow("back keeps the caller's value") << "pushButton_back" << 0 << 7;
    }
    void controlType()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        QFETCH(int, value);
        // Both languages are run for each row; the screenshot is taken only on the Back row, once
        // per language.
        for (int language : {int(GlobalVariable::Chinese), int(GlobalVariable::English)}) {
            LanguageScope lang(language);
            GlobalVariable::scontroltype = 7;
            QPointer<SelectControlTypeDialog> d = new SelectControlTypeDialog;
            if (button == QLatin1String("pushButton_back"))
                VK7_LOOK(d, QStringLiteral("controltype_%1").arg(language == 1 ? "zh" : "en"));
            auto *b = d->findChild<TVXPushButton *>(button);
            QVERIFY(b);
            QTimer::singleShot(0, b, &QPushButton::click);
            QCOMPARE(d->exec(), result);
            QCOMPARE(GlobalVariable::scontroltype, value);
            // The dialog deletes itself on close, which nulls the QPointer.
            QTRY_VERIFY(d.isNull()); // deleted on close
        }
    }

    void sexModes_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("sent");
        // In mode 0 a choice is stored in spatient, exec() returns 1 and nothing is sent, while
        // Cancel returns 0 and stores nothing. In mode 1 a choice is sent through sendsex, exec()
        // returns 0 and nothing is stored.
        QTest::newRow("zh mode 0 female") << 1 << 0 << "pushButton_Female" << 1 << "female"
                                          << "";
        QTest::newRow("zh mode 0 cancel") << 1 << 0 << "pushButton_Cancel" << 0 << ""
                                          << "";
        QTest::newRow("en mode 0 other") << 2 << 0 << "pushButton_Other" << 1 << "other"
                                         << "";
        QTest::newRow("zh mode 1 male") << 1 << 1 << "pushButton_Male" << 0 << ""
                                        << "male";
        QTest::newRow("en mode 1 other") << 2 << 1 << "pushButton_Other" << 0 << ""
                                         << "other";
    }
    void sexModes()
    {
        QFETCH(int, language);
        QFETCH(int, mode);
        QFETCH(QString, button);
        QFETCH(int, result);
        QFETCH(QString, stored);
        QFETCH(QString, sent);
        LanguageScope lang(language);
        GlobalVariable::spatient.setSex(QString());
        QPointer<SelectSexDialog> d = new SelectSexDialog(mode);
        QSignalSpy spy(d.data(), &SelectSexDialog::sendsex);
        VK7_LOOK(d, QStringLiteral("sex_%1_mode%2").arg(language == 1 ? "zh" : "en").arg(mode));
        // "Other" is offered only outside Chinese, and Cancel only in mode 0.
        QCOMPARE(d->pushButton_Other->isVisible(), language != 1);
        QCOMPARE(d->pushButton_Cancel->isVisible(), mode == 0);
        if (language == 1) {
            // In Chinese the two remaining buttons sit at 204 and 424 on y 256.
            QCOMPARE(d->pushButton_Male->pos(), QPoint(204, 256));
            QCOMPARE(d->pushButton_Female->pos(), QPoint(424, 256));
        }
        auto *b = d->findChild<TVXPushButton *>(button);
        QTimer::singleShot(0, b, &QPushButton::click);
        QCOMPARE(d->exec(), result);
        QCOMPARE(GlobalVariable::spatient.Sex(), stored);
        QCOMPARE(spy.count(), sent.isEmpty() ? 0 : 1);
        if (!sent.isEmpty())
            QCOMPARE(spy.at(0).at(0).toString(), sent);
        QTRY_VERIFY(d.isNull());
    }

private:
    QScopedPointer<TempRoot> m_root;
};

VK7_TEST(tst_ChoiceDialogs)
#include "tst_choicedialogs.moc"
