/*
 * Drives the patient-entry dialog inside a temporary root and checks five kinds of behaviour: how
 * it validates age and identity number, how it fills fields from simulated card and code readers,
 * how it shows a retest record, how it asks for reference ranges for sex "other", and how it
 * cancels. Each test first builds an Entry, which resets the shared patient record and global
 * flags before any dialog is made. Results are read back from GlobalVariable::spatient and from
 * d.result(). Boxes installs a modal runner that records and accepts each box handed to it instead
 * of blocking, and it removes that runner when destroyed.
 */
#include "screenshot.h"
#include "testmain.h"
#include "timescalefloor.h"

#include "TestCfg/projectthread.h"
#include "acmreadermodel.h"
#include "checkcaptions.h"
#include "data/globalvariable.h"
#include "device/barcodectl.h"
#include "device/idcardctl.h"
#include "device/qrctrl.h"
#include "device/scanenginectl.h"
#include "idcardmodel.h"
#include "languagescope.h"
#include "platform/clock.h"
#include "qrcameramodel.h"
#include "readersclosed.h"
#include "refrange/referencerangeinterface.h"
#include "settings/devicesettingini.h"
#include "simthread.h"
#include "temproot.h"
#include "ui/check/patientinformationdialog.h"
#include "ui/settings/rangesetdialog.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

namespace {

// The texts of the message boxes the screen showed, each answered with its button.
struct Boxes
{
    Boxes()
    {
        // Each dialog handed to the runner is logged by class name and by the text of every
        // non-empty label, then reported as accepted without being shown, so tests can compare
        // which boxes appeared and in what order.
        PatientInformationDialog::setModalRunner([this](QDialog &box) {
            classes << QString::fromLatin1(box.metaObject()->className());
            for (QLabel *l : box.findChildren<QLabel *>())
                if (!l->text().isEmpty())
                    texts << l->text();
            return int(QDialog::Accepted);
        });
    }
    // Clearing the runner here stops later dialogs from calling a lambda whose captured this is
    // gone, so a Boxes must live as long as the calls it is meant to catch.
    ~Boxes() { PatientInformationDialog::setModalRunner(nullptr); }
    QStringList texts;
    QStringList classes;
};

// Members are constructed before the constructor body, so the temporary root exists before the
// dictionary file is written and the settings are reloaded from it.
struct Entry
{
    Entry()
    {
        // The name field's pinyin keyboard reads its dictionary once.
        root.writeFile(QStringLiteral("pinyin/ziku"), "li\xe6\x9d\x8e\r\n");
        // The critical items, the patient record and the scanner type are globals shared by every
        // test, and resetting them keeps one row's leftovers from steering the next.
        GlobalVariable::g_mapCriticalItems.clear();
        GlobalVariable::spatient = PatientInfo();
        GlobalVariable::scannertype = 0;
        // Settings are reread from the fresh root, then a Sound whose volume is zero is stored
        // through setVolume.
        DeviceSettingIni::Instance()->reloadIni();
        Sound quiet;
        quiet.volume = 0;
        DeviceSettingIni::Instance()->setVolume(quiet, DeviceSettingIni::Instance()->getVolume());
    }
    TempRoot root;
    ProjectInfo project;
    // The thread takes the project's address, so project must be declared above it; member order
    // then also destroys the thread first.
    ProjectThread thread {&project};
};

} // namespace

class tst_PatientEntry : public QObject
{
    Q_OBJECT

    enum Reader { Handheld, Engine, Camera };

private slots:
    // The unit column is the combo box index, and the rows pair 0 with years, 1 with months and 2
    // with days: "2" with unit 1 is stored as 60 days, "400" with unit 2 as 400. Rows with days -2
    // must be refused with the one message given.
    void age_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("days"); // -2: refused
        QTest::addColumn<QString>("message");
        QTest::newRow("2 months") << "2" << 1 << 60 << QString();
        QTest::newRow("0 years") << "0" << 0 << 0 << QString();
        QTest::newRow("400 days") << "400" << 2 << 400 << QString();
        QTest::newRow("empty") << "" << 0 << -2 << "请输入病人年龄";
        QTest::newRow("decimal") << "1.5" << 0 << -2 << "请输入正确的年龄";
        QTest::newRow("negative") << "-3" << 0 << -2 << "请输入正确的年龄";
        QTest::newRow("too long") << "9999999999" << 0 << -2 << "请输入正确的年龄";
    }
    void age()
    {
        QFETCH(QString, typed);
        QFETCH(int, unit);
        QFETCH(int, days);
        QFETCH(QString, message);
        Entry e;
        LanguageScope lang(GlobalVariable::Chinese);
        Boxes boxes;
        // Starting from -1 lets a refusal be told apart from any age the dialog might store.
        GlobalVariable::spatient.setAge(-1);
        PatientInformationDialog d(e.thread, e.project);
        d.lineEdit_age->setText(typed);
        d.comboBox->setCurrentIndex(unit);
        // A record number is filled in so that only the age decides whether Next is accepted.
        d.lineEdit_id->setText(QStringLiteral("123"));
        d.pushButton_Next->click();
        if (days == -2) {
            QCOMPARE(boxes.texts, QStringList {message});
            QCOMPARE(d.result(), 0);
            QCOMPARE(GlobalVariable::spatient.Age(), -1); // record untouched
            // isIDwidget stays set while the entry is refused and is cleared once it is accepted.
            QVERIFY(GlobalVariable::isIDwidget);
        } else {
            QVERIFY(boxes.texts.isEmpty());
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(GlobalVariable::spatient.Age(), days);
            QVERIFY(!GlobalVariable::isIDwidget);
        }
    }

    // 17 and 19 characters are refused with a length message; 18 characters or an empty field are
    // accepted, and an empty field keeps the earlier identity in the record.
    void identityNumber_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("message");
        QTest::newRow("17") << 17 << "未达到18位！";
        QTest::newRow("18") << 18 << QString();
        QTest::newRow("19") << 19 << "超过18位！";
        QTest::newRow("none") << 0 << QString();
    }
    void identityNumber()
    {
        QFETCH(int, length);
        QFETCH(QString, message);
        Entry e;
        LanguageScope lang(GlobalVariable::Chinese);
        Boxes boxes;
        GlobalVariable::spatient.setIdentity(QStringLiteral("earlier"));
        GlobalVariable::spatient.setName(QStringLiteral("earlier"));
        PatientInformationDialog d(e.thread, e.project);
        d.lineEdit_name->setText(QStringLiteral("王五"));
        d.lineEdit_age->setText(QStringLiteral("30"));
        d.lineEdit_id->setText(QStringLiteral("7"));
        // For example, the row with length 18 types eighteen '1' characters.
        const QString number = QString(length, QLatin1Char('1'));
        d.lineEdit_identity->setText(number);
        d.next();
        if (message.isEmpty()) {
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(GlobalVariable::spatient.Identity(),
                     length ? number : QStringLiteral("earlier"));
            QCOMPARE(GlobalVariable::spatient.Name(), QStringLiteral("王五"));
        } else {
            QCOMPARE(boxes.texts, QStringList {message});
            QCOMPARE(d.result(), 0);
            // Refused before anything was written.
            QCOMPARE(GlobalVariable::spatient.Name(), QStringLiteral("earlier"));
        }
    }

    // An empty record number takes the next number of the day.
    void automaticRecordNumber()
    {
        Entry e;
        // The clock is pinned so that the day's count starts in a fresh root on a known day, which
        // makes the first automatic number ID1.
        Clock::setCurrentDateTime(QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
        Boxes boxes;
        PatientInformationDialog d(e.thread, e.project);
        d.lineEdit_age->setText(QStringLiteral("1"));
        d.next();
        QCOMPARE(GlobalVariable::spatient.ID(), QStringLiteral("ID1"));
    }

    // The card of the simulated reader fills name, sex, age and number.
    void identityCard()
    {
        Entry e;
        LanguageScope lang(GlobalVariable::Chinese);
        Clock::setCurrentDateTime(QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
        SimThread sim;
        const QJsonObject card {{"name", QString::fromUtf8("李四")},
                                {"sex", "2"},
                                {"birth", "19900115"},
                                {"id", "110101199001150022"}};
        // The simulated reader reports a card as present, carrying these fields.
        QVERIFY(sim.add(new IdCardModel, {{"present", true}, {"card", card}}));
        IDCardCtl *reader = IDCardCtl::Instance();
        {
            // The module answers the open within a second of its own: on a
            // busy machine that must stay longer than a scheduling pause.
            TimeScaleFloor floor(0.2);
            QVERIFY(reader->StartComm());
        }
        PatientInformationDialog d(e.thread, e.project);
        // The reader starts only after the dialog exists, so the card it reads reaches the open
        // dialog; QTRY_COMPARE polls until the identity field is filled.
        reader->Start();
        QTRY_COMPARE(d.lineEdit_identity->text(), QStringLiteral("110101199001150022"));
        // The reader is stopped and its port closed before the remaining checks, so no further
        // reads can change the fields while they are compared.
        reader->StopThread();
        reader->CloseComm();
        QCOMPARE(d.lineEdit_name->text().trimmed(), QStringLiteral("李四"));
        QCOMPARE(d.pushButton_sex->text(), QStringLiteral("女性"));
        // The card's birth and the pinned clock give 34 full years, shown with the year unit.
        QCOMPARE(d.lineEdit_age->text(), QStringLiteral("34"));
        QCOMPARE(d.comboBox->currentText(), QStringLiteral("岁"));
        VK7_LOOK(&d, QStringLiteral("patiententry_card_zh"));
        Boxes boxes;
        // On confirmation, card sex "2" is stored as the word female and the age as 34 × 365 =
        // 12410 days.
        d.next();
        QCOMPARE(GlobalVariable::spatient.Sex(), QStringLiteral("female"));
        QCOMPARE(GlobalVariable::spatient.Age(), 34 * 365);
    }

    // A code from each reader lands in the record number.
    void readers_data()
    {
        // scannerType is the value the dialog must leave in GlobalVariable::scannertype for each
        // reader: 1 handheld, 3 engine, 2 camera.
        QTest::addColumn<int>("reader");
        QTest::addColumn<int>("scannerType");
        QTest::addColumn<QString>("code");
        QTest::newRow("handheld barcode reader") << int(Handheld) << 1 << "4711";
        QTest::newRow("scan engine") << int(Engine) << 3 << "6923";
        QTest::newRow("camera") << int(Camera) << 2 << "5812";
    }
    void readers()
    {
        QFETCH(int, reader);
        QFETCH(int, scannerType);
        QFETCH(QString, code);
        Entry e;
        LanguageScope lang(GlobalVariable::English);
        CheckCaptions captions;
        SimThread sim;
        // Declared before the dialog's block, so the guard runs only after the dialog has been
        // destroyed.
        ReadersClosed closed;
        SimModel *model = nullptr;
        QJsonObject section {{"present", true}};
        // The camera and the engine are given the code in their section and send it on their own;
        // the handheld reader is fed a scan event once the dialog is up.
        if (reader == Camera) {
            model = new QrCameraModel;
            section.insert(QStringLiteral("text"), code);
        } else if (reader == Engine) {
            model = new AcmReaderModel(AcmReaderModel::ScanEngine);
            section.insert(QStringLiteral("type"), 1);
            // The engine's text ends in CR LF, yet the field must equal the bare code, so the
            // dialog has to drop the line ending.
            section.insert(QStringLiteral("text"), code + QStringLiteral("\r\n"));
        } else {
            model = new AcmReaderModel(AcmReaderModel::BarcodeReader);
        }
        QVERIFY(sim.add(model, section));
        // The camera control is initialised before the dialog is built and must report 1.
        if (reader == Camera)
            QCOMPARE(QRCtrl::InitQRCtrl(), 1);
        {
            // The block destroys the dialog before the handheld port check that follows it.
            PatientInformationDialog d(e.thread, e.project);
            QCOMPARE(GlobalVariable::scannertype, scannerType);
            if (reader == Handheld) {
                QVERIFY(d.lineEdit_identity->isHidden());
                VK7_LOOK(&d, QStringLiteral("patiententry_en"));
                SimThread::event(model, {{"event", "scan"}, {"text", code}});
            }
            // Polls the record number field for up to 30 seconds until the code arrives.
            QTRY_COMPARE_WITH_TIMEOUT(d.lineEdit_id->text(), code, 30000);
            // The two serial readers are unplugged while the dialog still exists; the camera is
            // not unplugged.
            if (reader != Camera)
                SimThread::event(model, {{"event", "unplug"}});
        }
        // The handheld reader's port closes on its unplug; nothing here
        // watches the engine's, which the readers' guard closes.
        if (reader == Handheld)
            QVERIFY(!BarCodeCtl::Instance()->isOpen());
    }

    void retest_data()
    {
        // A stored age in days comes back in a display unit: 730 is shown as 2 years and 60 as 2
        // months, while 400 stays in days.
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("unit");
        QTest::newRow("400 days") << 400 << "400"
                                  << "天";
        QTest::newRow("730 days") << 730 << "2"
                                  << "岁";
        QTest::newRow("60 days") << 60 << "2"
                                 << "月";
    }
    void retest()
    {
        QFETCH(int, days);
        QFETCH(QString, shown);
        QFETCH(QString, unit);
        Entry e;
        LanguageScope lang(GlobalVariable::Chinese);
        GlobalVariable::spatient.setAge(days);
        GlobalVariable::spatient.setName(QStringLiteral("赵六"));
        GlobalVariable::spatient.setID(QStringLiteral("88"));
        GlobalVariable::spatient.setSex(QStringLiteral("male"));
        GlobalVariable::spatient.setOffices(QStringLiteral("内科"));
        // A critical item that is present while the dialog is built makes it show the stored
        // record locked and hide Cancel; the map is cleared right afterwards so the item cannot
        // reach later tests.
        GlobalVariable::g_mapCriticalItems.insert(QStringLiteral("K"), 1);
        PatientInformationDialog d(e.thread, e.project);
        GlobalVariable::g_mapCriticalItems.clear();
        QCOMPARE(d.lineEdit_age->text(), shown);
        QCOMPARE(d.comboBox->currentText(), unit);
        QCOMPARE(d.lineEdit_name->text(), QStringLiteral("赵六"));
        QCOMPARE(d.pushButton_sex->text(), QStringLiteral("男性"));
        QCOMPARE(d.pushButton_office->text(), QStringLiteral("内科"));
        for (QWidget *w : std::initializer_list<QWidget *> {d.lineEdit_age, d.comboBox,
                                                            d.lineEdit_name, d.pushButton_sex,
                                                            d.lineEdit_id, d.lineEdit_identity})
            QVERIFY(!w->isEnabled());
        QVERIFY(d.pushButton_Cancel->isHidden());
        if (days == 400)
            VK7_LOOK(&d, QStringLiteral("patiententry_retest_zh"));
        d.next();
        // Confirming a retest leaves the stored age in days unchanged.
        QCOMPARE(GlobalVariable::spatient.Age(), days);
    }

    void otherSexAgeGroup()
    {
        // 5109 days still counts as children and 5110 is the first adult age.
        QCOMPARE(PatientInformationDialog::ageGroup(5109), QStringLiteral("children"));
        QCOMPARE(PatientInformationDialog::ageGroup(5110), QStringLiteral("adult"));
    }

    // Sex "other" with an item of the panel lacking limits opens the range
    // editor with the panel's items; its save hands the patient a whole table
    // and only then does the entry go on.
    void otherSexRanges()
    {
        Entry e;
        int finished = 0;
        QStringList editorItems;
        // The runner acts as the user in the range editor: it lists the item rows, puts 60 to 80
        // into TP and into every row whose low limit is empty, and presses save. Any other dialog
        // is simply accepted.
        PatientInformationDialog::setModalRunner([&](QDialog &box) {
            auto *editor = qobject_cast<RangeSetDialog *>(&box);
            if (!editor)
                return int(QDialog::Accepted);
            // finsh is counted to prove that save completed exactly once.
            QObject::connect(editor, &RangeSetDialog::finsh, [&] { ++finished; });
            for (const RangeSetDialog::ReferenceRange &row : editor->rows()) {
                editorItems << row.item;
                if (row.low->text().isEmpty() || row.item == QLatin1String("TP")) {
                    row.low->setText(QStringLiteral("60.00"));
                    row.high->setText(QStringLiteral("80.00"));
                }
            }
            editor->findChild<TVXPushButton *>(QStringLiteral("pushButton_save"))->click();
            return int(QDialog::Rejected); // the editor closes itself
        });
        // The stored adult table for "other" is kept as original, then TP's limits at positions 1
        // and 2 are zeroed and written back so TP lacks limits; the original is restored at the
        // end.
        QMap<QString, QVariant> table;
        QVERIFY(ReferenceRangeInterface::Instance()->getReferenceRange(
                QStringLiteral("other"), QStringLiteral("adult"), table));
        QVERIFY(table.contains(QStringLiteral("TP")));
        const QMap<QString, QVariant> original = table;
        QList<QVariant> tp = table.value(QStringLiteral("TP")).toList();
        tp[1] = 0;
        tp[2] = 0;
        table.insert(QStringLiteral("TP"), tp);
        QVERIFY(ReferenceRangeInterface::Instance()->setReferenceRange(
                QStringLiteral("other"), QStringLiteral("adult"), table));
        // Three tests are added, each built from a star-separated line whose first field names the
        // item; CM must stay out of the editor.
        for (const char *line : {"TP", "ALB", "CM"}) {
            TestInfo t;
            QString text = QStringLiteral("%1*1*25*29*1*1*1*1*1*1*1*1*1*1*1").arg(line);
            QVERIFY(t.update(text));
            e.project.tests << t;
        }
        PatientInformationDialog d(e.thread, e.project);
        QSignalSpy asked(&d, &PatientInformationDialog::rangesNeeded);
        d.setsex(QStringLiteral("other"));
        // 5110 with unit index 2 means 5110 days, the first adult age, so the adult table is the
        // one asked for.
        d.lineEdit_age->setText(QStringLiteral("5110"));
        d.comboBox->setCurrentIndex(2);
        d.next();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).at(0).toString(), QStringLiteral("adult"));
        const QStringList items = asked.at(0).at(1).toStringList();
        QCOMPARE(items.mid(0, 2), (QStringList {"TP", "ALB"}));
        QVERIFY(!items.contains(QStringLiteral("CM")));
        QCOMPARE(editorItems, items);
        QCOMPARE(finished, 1);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(GlobalVariable::spatient.Sex(), QStringLiteral("other"));
        const QMap<QString, QVariant> given = GlobalVariable::spatient.OtherSexReferrencerange();
        QCOMPARE(given.size(), original.size());
        // The patient receives a table with as many items as the stored one, and TP carries the 60
        // and 80 typed into the editor.
        QCOMPARE(given.value(QStringLiteral("TP")).toList().mid(1), (QVariantList {60.0, 80.0}));
        // This test sets the runner without Boxes, so it clears the runner and restores the stored
        // table itself.
        PatientInformationDialog::setModalRunner(nullptr);
        QVERIFY(ReferenceRangeInterface::Instance()->setReferenceRange(
                QStringLiteral("other"), QStringLiteral("adult"), original));
    }

    // Confirmed: the readers are released and the waiting screen stops the run.
    void cancel()
    {
        Entry e;
        Boxes boxes;
        GlobalVariable::scancel = false;
        PatientInformationDialog d(e.thread, e.project);
        // Cancel first runs a myMessageBox and then a CheckCancelDialog, both accepted by the
        // runner; across the two, only one label text is recorded.
        d.pushButton_Cancel->click();
        QVERIFY(GlobalVariable::scancel);
        QCOMPARE(boxes.texts.size(), 1);
        QCOMPARE(boxes.classes, (QStringList {"myMessageBox", "CheckCancelDialog"}));
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), 0);
    }
};

VK7_TEST(tst_PatientEntry)
#include "tst_patiententry.moc"
