/*
 * Checks that each records screen shows the shared background picture rather than plain grey, in
 * Chinese and in English. The data rows pair a factory for a fresh dialog with a language. The
 * test body then builds that dialog under a temporary root and that language, and grabs a picture
 * of it. It compares three corner pixels with the same pixels of the background image scaled to
 * the screen size.
 */
#include "data/dbcondition.h"
#include "data/globalvariable.h"
#include "languagescope.h"
#include "screenshot.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "testmain.h"
#include "ui/records/qcselectdialogs.h"
#include "ui/records/resultdialog.h"
#include "ui/records/resulttabledialog.h"

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(std::function<QDialog *()>)

// The records screens stand on the same background picture as every other
// screen: its blue bands at the top and behind the buttons, not plain grey
// (the query form: tst_ResultQuery).
class tst_RecordsBackground : public QObject
{
    Q_OBJECT

private slots:
    void screensShowTheBackground_data()
    {
        using Make = std::function<QDialog *()>;
        QTest::addColumn<Make>("make");
        QTest::addColumn<int>("language");
        // Each row is built twice: once with the Chinese constant and once with 2, which the tag
        // calls English. Tags come out as, for example, "hub zh" and "hub en".
        for (int language : {int(GlobalVariable::Chinese), 2}) {
            const char *tag = language == 2 ? "en" : "zh";
            // Each factory builds a new dialog on each call, so no row shares a widget with
            // another.
            QTest::addRow("hub %s", tag) << Make([] { return new ResultDialog; }) << language;
            QTest::addRow("qc dates %s", tag)
                    << Make([] { return new QCDateTimeSelectDialog; }) << language;
            QTest::addRow("list %s", tag)
                    << Make([] { return new ResultTableDialog(DbCondition(), 0); }) << language;
        }
    }
    void screensShowTheBackground()
    {
        QFETCH(std::function<QDialog *()>, make);
        QFETCH(int, language);
        TempRoot root;
        // The settings are reloaded after the temporary root exists and before the dialog is
        // built, so the dialog reads them from that root.
        DeviceSettingIni::Instance()->reloadIni();
        LanguageScope lang(language);
        // The unique_ptr owns the dialog and deletes it when the row ends, even if a comparison
        // fails.
        std::unique_ptr<QDialog> dialog(make());
        // Scaling to 800×600 and converting to RGB32 gives the reference the same size and pixel
        // format as the grabbed shot, so their colours compare directly.
        const QImage background = QImage(QStringLiteral(":/images/background.png"))
                                          .scaled(800, 600)
                                          .convertToFormat(QImage::Format_RGB32);
        QVERIFY(!background.isNull());
        // The data tag names the picture with spaces turned into underscores: the row "qc dates
        // en" saves as "background_qc_dates_en".
        const QImage shot = grabPicture(dialog.get(),
                                        QStringLiteral("background_%1")
                                                .arg(QString::fromLatin1(QTest::currentDataTag())
                                                             .replace(' ', '_')))
                                    .convertToFormat(QImage::Format_RGB32);
        // A corner of the top band and of the button band, where no widget lies.
        for (const QPoint p : {QPoint(2, 2), QPoint(2, 590), QPoint(797, 590)})
            QCOMPARE(QColor(shot.pixel(p)).name(), QColor(background.pixel(p)).name());
    }
};

VK7_TEST(tst_RecordsBackground)
#include "tst_recordsbackground.moc"
