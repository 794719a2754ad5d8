/*
 * Drives the panel-type help dialog through clicks on its next, previous and go buttons, then
 * checks its page, which controls show, its result, screenshots and the two switches it leaves in
 * Setting.ini. init gives each test function and data row a fresh TempRoot and reloads the device
 * settings, and cleanup drops the root, so switches written in one row never reach the next.
 * switches reads both keys from the file itself, so a key never written comes back as an invalid
 * QVariant. Layout checks count dark pixels inside fixed rectangles of the screenshots.
 */
#include "screenshot.h"
#include "testmain.h"
#include "windowtap.h"

#include "checkcaptions.h"
#include "data/globalvariable.h"
#include "languagescope.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "ui/check/paneltypehelpdialog.h"
#include "widgets/tvxpushbutton.h"

#include <QCheckBox>
#include <QSettings>

namespace {

// The two switches as Setting.ini holds them (absent: never written).
QPair<QVariant, QVariant> switches(const TempRoot &root)
{
    // Reads the file directly instead of through DeviceSettingIni, so the checks see what reached
    // the disk.
    QSettings ini(root.appDir() + QStringLiteral("/Setting.ini"), QSettings::IniFormat);
    return {ini.value(QStringLiteral("Paneltypehelp/paneltypehelp")),
            ini.value(QStringLiteral("Paneltypehelp/bluefilm"))};
}

} // namespace

class tst_LoadingHelp : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root.reset(new TempRoot);
        // Reloaded after the new root exists so the singleton does not keep values read in an
        // earlier row.
        DeviceSettingIni::Instance()->reloadIni();
    }
    void cleanup() { m_root.reset(); }

    // Kinds 1 and 4: a walk through both pages, or skip, with or without the box.
    void helpPages_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("walk"); // n next, p previous, s skip
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QVariant>("help");
        // A ticked box writes help 1; the unticked row expects an invalid QVariant, meaning the
        // help key was never written at all.
        QTest::newRow("next previous next next, ticked") << 1 << "npnn" << true << QVariant(1);
        QTest::newRow("same walk, unticked") << 1 << "npnn" << false << QVariant();
        QTest::newRow("skip, ticked") << 1 << "s" << true << QVariant(1);
        // Kind 4 opens with two p steps on page 0, taking the else branch; the previous button is
        // disabled there and a disabled button ignores click().
        QTest::newRow("previous on page 0 does nothing") << 4 << "ppnn" << true << QVariant(1);
    }
    void helpPages()
    {
        QFETCH(int, kind);
        QFETCH(QString, walk);
        QFETCH(bool, ticked);
        QFETCH(QVariant, help);
        LanguageScope lang(GlobalVariable::Chinese);
        PanelTypeHelpDialog d(kind);
        d.show();
        QVERIFY(!d.pushButton_up->isEnabled());
        QCOMPARE(d.pushButton_up->getPicName(), QStringLiteral(":/images/bubutton_x"));
        // Ticked before the first step, because from page 1 on the box is hidden.
        d.checkBox->setChecked(ticked);
        // Worked walk npnn: n goes to page 1, p returns to page 0 with go and box shown again, n
        // goes to page 1, and the final n, taken on page 1, closes the dialog accepted. The
        // visibility check before each step means a walk may close the dialog only on its last
        // step.
        for (QChar step : walk) {
            QVERIFY(d.isVisible());
            if (step == QLatin1Char('n')) {
                d.pushButton_next->click();
                // The checks run only when the click left the dialog on page 1, not on the click
                // that closes it.
                if (d.page() == 1) {
                    QVERIFY(d.pushButton_up->isEnabled());
                    QVERIFY(!d.pushButton_Go->isVisible());
                    QVERIFY(!d.checkBox->isVisible());
                }
            } else if (step == QLatin1Char('p')) {
                const int before = d.page();
                d.pushButton_up->click();
                if (before == 1) {
                    QCOMPARE(d.page(), 0);
                    QVERIFY(d.pushButton_Go->isVisible());
                    QVERIFY(d.checkBox->isVisible());
                    QVERIFY(!d.pushButton_up->isEnabled());
                } else {
                    QCOMPARE(d.page(), 0);
                }
            } else {
                // s presses go on page 0, which accepts without visiting page 1.
                d.pushButton_Go->click();
            }
        }
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const auto written = switches(*m_root);
        QCOMPARE(written.first, help);
        // An invalid value converts to 0, so this passes whether the film key is absent or written
        // as 0.
        QCOMPARE(written.second.toInt(), 0); // never the film switch
    }

    // Kind 0: "否" rejects, "是" accepts; the box silences the film question.
    void filmQuestion()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        {
            PanelTypeHelpDialog d(0);
            QCOMPARE(d.pushButton_next->text(), QStringLiteral("否"));
            QCOMPARE(d.pushButton_Go->text(), QStringLiteral("是"));
            VK7_LOOK(&d, QStringLiteral("loadinghelp_0_zh"));
            QVERIFY(!d.pushButton_up->isVisible());
            // Ticking the box and then answering with next (否) rejects the dialog, yet writes
            // bluefilm 1 and leaves help at 0.
            d.checkBox->setChecked(true);
            d.pushButton_next->click();
            QCOMPARE(d.result(), int(QDialog::Rejected));
        }
        auto written = switches(*m_root);
        QCOMPARE(written.second, QVariant(1));
        QCOMPARE(written.first.toInt(), 0);
        PanelTypeHelpDialog yes(0);
        yes.show();
        yes.pushButton_Go->click();
        QCOMPARE(yes.result(), int(QDialog::Accepted));
    }

    void filmFreeNote()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        PanelTypeHelpDialog d(3);
        QImage picture;
        // The screenshot is kept for the note check: rows 269 to 348 across x 0 to 799 must hold
        // over 200 pixels with lightness under 80.
        VK7_LOOK(&d, QStringLiteral("loadinghelp_3_zh"), &picture);
        QVERIFY(d.pushButton_next->isVisible());
        QCOMPARE(d.pushButton_next->text(), QStringLiteral("下一步"));
        QVERIFY(!d.pushButton_Go->isVisible());
        QVERIFY(!d.pushButton_up->isVisible());
        QVERIFY(d.checkBox->isVisible());
        // The two lines of the note are drawn in the band around y 309.
        QVERIFY(countPixels(picture, QRect(0, 269, 800, 80),
                            [](const QColor &c) { return c.lightness() < 80; })
                > 200);
        d.pushButton_next->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    // Every page in both languages, to be looked at.
    void pictures()
    {
        for (int language : {GlobalVariable::Chinese, GlobalVariable::English}) {
            LanguageScope lang(language);
            CheckCaptions captions;
            const QString tag = language == 1 ? QStringLiteral("zh") : QStringLiteral("en");
            for (int kind : {1, 4}) {
                PanelTypeHelpDialog d(kind);
                QImage first;
                VK7_LOOK(&d, QStringLiteral("loadinghelp_%1_p1_%2").arg(kind).arg(tag), &first);
                if (language != 1)
                    QCOMPARE(d.pushButton_next->pos(), QPoint(603, 529));
                d.pushButton_next->click();
                QImage second;
                VK7_LOOK(&d, QStringLiteral("loadinghelp_%1_p2_%2").arg(kind).arg(tag), &second);
                QVERIFY(first != second);
            }
            if (language != 1) {
                PanelTypeHelpDialog d(0);
                VK7_LOOK(&d, QStringLiteral("loadinghelp_0_en"));
            }
        }
    }

    // The step texts stand above the two pictures in both languages: none of
    // their ink lies on a picture, between the columns or past the margin.
    void stepTextsStayOffThePictures()
    {
        // The dark ink of the step texts; the drawings are all lighter.
        const auto ink = [](const QColor &c) { return c.lightness() < 70; };
        // Step texts must fall in x 40–759, y 108–187; the pictures span x 46–373 and 426–753 over
        // y 196–463, so any dark ink there means a text ran onto a drawing.
        const QRect band(40, 108, 720, 80);
        const QRect leftPicture(46, 196, 328, 268);
        const QRect rightPicture(426, 196, 328, 268);
        for (int language : {GlobalVariable::Chinese, GlobalVariable::English}) {
            LanguageScope lang(language);
            const QString tag = language == 1 ? QStringLiteral("zh") : QStringLiteral("en");
            for (int kind : {1, 4}) {
                PanelTypeHelpDialog d(kind);
                d.show();
                QVERIFY(QTest::qWaitForWindowExposed(&d));
                for (int page : {0, 1}) {
                    const QString name = QStringLiteral("loadinghelp_%1_p%2_%3")
                                                 .arg(kind)
                                                 .arg(page + 1)
                                                 .arg(tag);
                    QImage shot;
                    VK7_LOOK(&d, name, &shot);
                    QCOMPARE(d.page(), page);
                    QVERIFY2(countPixels(shot, band, ink) > 300, qPrintable(name));
                    QVERIFY2(countPixels(shot, leftPicture, ink) == 0, qPrintable(name));
                    QVERIFY2(countPixels(shot, rightPicture, ink) == 0, qPrintable(name));
                    // The strip x 764–799, y 64–499 is the right margin that no text may reach.
                    QVERIFY2(countPixels(shot, QRect(764, 64, 36, 436), ink) == 0,
                             qPrintable(name));
                    // Page 1 also needs ink in each half of the band and none in the 32-pixel gap
                    // x 384–415 between the columns.
                    if (page == 1) {
                        // Step 2 over the left picture, step 3 over the right one.
                        QVERIFY2(countPixels(shot, QRect(40, 108, 340, 80), ink) > 200,
                                 qPrintable(name));
                        QVERIFY2(countPixels(shot, QRect(420, 108, 340, 80), ink) > 200,
                                 qPrintable(name));
                        QVERIFY2(countPixels(shot, QRect(384, 108, 32, 80), ink) == 0,
                                 qPrintable(name));
                    }
                    // The first tap turns to page 1 and the second, taken on page 1, closes the
                    // dialog, which must then be accepted.
                    windowTap(d.pushButton_next);
                }
                QCOMPARE(d.result(), int(QDialog::Accepted));
            }
        }
    }

private:
    QScopedPointer<TempRoot> m_root;
};

VK7_TEST(tst_LoadingHelp)
#include "tst_loadinghelp.moc"
