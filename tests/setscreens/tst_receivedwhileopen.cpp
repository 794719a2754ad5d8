/*
 * Checks that a settings screen left open while a new Setting.ini arrives keeps both the received
 * values and the operator's own changes. Each ReceivedRow stores a starting value, opens one
 * screen, supplies the received ini text and the operator's touches, and gives the expected result
 * as one string. bothKept runs one row per data row: it opens the screen modally, and from the
 * first modal step it calls adoptReceived and then the touches. It then compares the result in
 * memory and again after reloadIni reads the file back.
 */
#include "testmain.h"

#include "data/globalvariable.h"
#include "input/phoneticcfg.h"
#include "languagescope.h"
#include "modaldriver.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "ui/settings/operatesetdialog.h"
#include "ui/settings/optionscreens.h"
#include "ui/settings/printcustomdialog.h"
#include "ui/settings/reporttextdialogs.h"

#include <QLineEdit>

#include <memory>

// A Setting.ini received while a settings screen is open, then the operator's
// change there: the screen saves only what the operator changed, so the file
// and the program hold both.
namespace {

// One case. Each function is called at its own stage of bothKept, and expected is compared with
// the string that setting returns.
struct ReceivedRow
{
    const char *name;
    std::function<void(DeviceSettingIni *)> store; // before the screen opens
    // Returns a new dialog, which bothKept owns through a unique_ptr.
    std::function<QDialog *()> open;
    const char *received; // the put that arrives while the screen is open
    std::function<void(QWidget *)> change; // the operator's touches; then Back
    // Joins the values under test into one string so one comparison covers them all.
    std::function<QString(DeviceSettingIni *)> setting;
    const char *expected;
};

// Returns null when w has no such button.
TVXPushButton *button(QWidget *w, const char *name)
{
    return w->findChild<TVXPushButton *>(QLatin1String(name));
}

void tapOption(const char *name, QWidget *w)
{
    windowTap(button(w, name));
}

// Taps the field first so it takes focus the way a touch gives it, then sets the text directly.
void type(QWidget *w, const char *field, const QString &text)
{
    auto *edit = w->findChild<QLineEdit *>(QLatin1String(field));
    windowTap(edit);
    edit->setText(text);
}

// The three hospital fields joined by '|', in the order title, phone, dealer.
QString hospital(DeviceSettingIni *s)
{
    const HosptialInfo h = s->getHosptialinfo();
    return h.reporttitle + QLatin1Char('|') + h.phone + QLatin1Char('|') + h.dealer;
}

void storeHospital(DeviceSettingIni *s)
{
    // Starting values: Hosp1, 111 and Deal1.
    s->setHosptialinfo({QStringLiteral("Hosp1"), QStringLiteral("111"), QStringLiteral("Deal1")});
}

// Built once, on the first call; bothKept_data and bothKept index the same list, so the row
// numbers match.
const QList<ReceivedRow> &rows()
{
    static const QList<ReceivedRow> table {
            {"report header", storeHospital, [] { return new OrganizationCustomDialog; },
             "[report]\nphone=222\ndealer=Deal2\n",
             [](QWidget *w) {
                 // The received text changed phone and dealer and the operator changes only the
                 // title, so all three new values are expected.
                 type(w, "lineEdit_hospital", QStringLiteral("Hosp2"));
                 tapOption("pushButton_Back", w);
             },
             hospital, "Hosp2|222|Deal2"},
            {"replacement form", storeHospital, [] { return new SetCompensateDialog; },
             "[report]\nphone=222\n",
             [](QWidget *w) {
                 // Here the operator changes the dealer and submits, while the title keeps its
                 // stored Hosp1.
                 type(w, "lineEdit_dealer", QStringLiteral("Deal3"));
                 tapOption("pushButton_set", w);
             },
             hospital, "Hosp1|222|Deal3"},
            {"remark, untouched", [](DeviceSettingIni *s) { s->setRemarks(QStringLiteral("R1")); },
             [] { return new RemarksSetDialog; }, "[report]\nremarks=R2\n",
             [](QWidget *w) { tapOption("pushButton_Back", w); },
             [](DeviceSettingIni *s) { return s->getRemarks(); }, "R2"},
            {"sound",
             [](DeviceSettingIni *s) {
                 // Starts from volume 1 and button 0; the received file sets button 1, the quiet
                 // option sets volume 0, giving "0 1".
                 s->setVolume({1, 0}, s->getVolume());
             },
             [] { return new SoundSetDialog; }, "[sound]\nbutton=1\n",
             [](QWidget *w) {
                 tapOption("sound_quiet", w);
                 tapOption("pushButton_Back", w);
             },
             [](DeviceSettingIni *s) {
                 const Sound sound = s->getVolume();
                 return QStringLiteral("%1 %2").arg(sound.volume).arg(sound.button);
             },
             "0 1"},
            {"print",
             [](DeviceSettingIni *s) {
                 // Starts from 0 0; the cueprint option gives printtips 1 and the received file
                 // gives printmodel 2.
                 s->setPrinttips({0, 0}, s->getPrinttips());
             },
             [] { return new PrintCustomDialog; }, "[print]\nprintmodel=2\n",
             [](QWidget *w) {
                 tapOption("cueprint", w);
                 tapOption("pushButton_Back", w);
             },
             [](DeviceSettingIni *s) {
                 const Print p = s->getPrinttips();
                 return QStringLiteral("%1 %2").arg(p.printtips).arg(p.printmodel);
             },
             "1 2"},
            {"sample types",
             [](DeviceSettingIni *s) {
                 // Starts with only the first type on; serum comes from the touch and plasma from
                 // the received file, giving "1 1 1" in the order whole blood, serum, plasma.
                 s->setSampleTypeSelect({1, 0, 0}, s->getSampleTypeSelect());
             },
             [] { return new SampleTypeSelectDialog; }, "[sampletype]\nPlasma=1\n",
             [](QWidget *w) {
                 tapOption("serum", w);
                 tapOption("pushButton_Back", w);
             },
             [](DeviceSettingIni *s) {
                 const SampleTypeSelect t = s->getSampleTypeSelect();
                 return QStringLiteral("%1 %2 %3").arg(t.WholeBlood).arg(t.Serum).arg(t.Plasma);
             },
             "1 1 1"},
            {"operation options",
             [](DeviceSettingIni *s) {
                 // Both start at 0; the received file sets bluefilm to 1 and the waterbox touch
                 // changes the other value to 1.
                 s->setBluefilmPrompt(0);
                 s->setPanelTypeHelpIsNeed(0);
             },
             [] { return new OperateSetDialog; }, "[Paneltypehelp]\nbluefilm=1\n",
             [](QWidget *w) {
                 tapOption("pushButton_waterbox", w);
                 tapOption("pushButton_Back", w);
             },
             [](DeviceSettingIni *s) {
                 return QStringLiteral("%1 %2")
                         .arg(s->getBluefilmPrompt())
                         .arg(s->getPanelTypeHelpIsNeed());
             },
             "1 1"},
            {"test-name language, untouched", [](DeviceSettingIni *s) { s->setPrinttype(1); },
             [] { return new testLanguageCustomDialog; }, "[print]\nprinttype=0\n",
             [](QWidget *w) { tapOption("pushButton_Back", w); },
             [](DeviceSettingIni *s) { return QString::number(s->getPrinttype()); }, "0"},
    };
    return table;
}

} // namespace

class tst_ReceivedWhileOpen : public QObject
{
    Q_OBJECT

private slots:
    void bothKept_data()
    {
        // One data row per table entry, named after the entry.
        QTest::addColumn<int>("row");
        for (int i = 0; i < rows().size(); ++i)
            QTest::newRow(rows().at(i).name) << i;
    }
    void bothKept()
    {
        QFETCH(int, row);
        const ReceivedRow &r = rows().at(row);
        // A temporary root that lasts only for this run of the test function.
        TempRoot root;
        QVERIFY(root.isValid());
        // The text fields' pinyin keyboard reads its dictionary once.
        QVERIFY(root.writeFile(QStringLiteral("pinyin/ziku"), QByteArray("a\xe5\x95\x8a\r\n")));
        PhoneticCfg::Instance();
        LanguageScope scope(GlobalVariable::Chinese);
        DeviceSettingIni *settings = DeviceSettingIni::Instance();
        // Rereads the file so the singleton starts from this root's contents before store writes
        // the starting value.
        settings->reloadIni();
        r.store(settings);

        QString why;
        bool adopted = false;
        {
            ModalDriver driver;
            // The step runs once the screen is the active modal: the received file is adopted
            // first, then the touches run, so the screen still shows the values it loaded before
            // the arrival.
            driver.then([&](QWidget *screen) {
                adopted = settings->adoptReceived(QByteArray(r.received), &why);
                r.change(screen);
                return true;
            });
            std::unique_ptr<QDialog> screen(r.open());
            // exec returns once the touches have closed the screen.
            screen->exec();
            QVERIFY(driver.done());
            // No message box may appear during the case.
            QCOMPARE(driver.boxes, QStringList());
        }
        QVERIFY2(adopted, qPrintable(why));
        QCOMPARE(r.setting(settings), QLatin1String(r.expected));
        // The second comparison, after rereading, shows that the file and not just memory holds
        // both changes.
        settings->reloadIni(); // what the file holds
        QCOMPARE(r.setting(settings), QLatin1String(r.expected));
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
};

VK7_TEST(tst_ReceivedWhileOpen)
#include "tst_receivedwhileopen.moc"
