#include "MiQC/miqc.h"
#include "data/globalvariable.h"
#include "device/qdevicewatcher.h"
#include "instrumentrig.h"
#include "languagescope.h"
#include "mainwindow.h"
#include "platform/clock.h"
#include "screenshot.h"
#include "settings/devicesettingini.h"
#include "testmain.h"
#include "ui/check/checkstart.h"
#include "ui/check/linkedlist.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTimer>

#include <sys/stat.h>

#include <functional>
#include <memory>

namespace {

// Answers each modal screen as it opens, by clicks, and notes its class.
class Operator
{
public:
    explicit Operator(std::function<void(QWidget *)> act)
        : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || w == m_last || !w->isVisible())
                return;
            m_last = w;
            seen << QString::fromLatin1(w->metaObject()->className());
            m_act(w);
        });
        m_timer.start(20);
    }

    QStringList seen;

private:
    std::function<void(QWidget *)> m_act;
    QPointer<QWidget> m_last;
    QTimer m_timer;
};

TVXPushButton *buttonWithText(QWidget *w, const QString &text)
{
    for (TVXPushButton *b : w->findChildren<TVXPushButton *>())
        if (b->text().remove(QLatin1Char(' ')) == text)
            return b;
    return nullptr;
}

void click(QWidget *w, const QString &text)
{
    TVXPushButton *b = buttonWithText(w, text);
    QVERIFY2(b, qPrintable(text));
    QTest::mouseClick(b, Qt::LeftButton);
}

QString labels(QWidget *w)
{
    QStringList out;
    for (QLabel *l : w->findChildren<QLabel *>())
        if (!l->text().isEmpty())
            out << l->text();
    return out.join(QLatin1Char('|'));
}

// The main window beside an instrument whose board runs the given firmware
// (-1: the board was never asked); serum and plasma are offered, so a check
// that passes the start asks the sample type first.
struct StartRig
{
    explicit StartRig(int firmware)
        : rig(QJsonObject {{"firmware", qMax(firmware, 140)}}, QJsonObject())
    {
        MiQC::setDevices({rig.temp.get(), rig.motor.get(), rig.mcu.get(), rig.flash.get(),
                          rig.collect.get()});
        DeviceSettingIni::Instance()->reloadIni();
        Print print;
        print.printtips = 2;
        DeviceSettingIni::Instance()->setPrinttips(print);
        SampleTypeSelect offer;
        offer.Serum = 1;
        offer.Plasma = 1;
        DeviceSettingIni::Instance()->setSampleTypeSelect(offer);
        GlobalVariable::g_mapCriticalItems.clear();
        GlobalVariable::patientvec.clear();
        if (firmware >= 0)
            rig.temp->Get747VersionCMD();
        window = std::make_unique<MainWindow>();
    }
    ~StartRig()
    {
        window.reset();
        delete GlobalVariable::gs_watcher;
        GlobalVariable::gs_watcher = nullptr;
        MiQC::setDevices({});
    }
    void tap(const char *tile)
    {
        QTest::mouseClick(window->findChild<TVXPushButton *>(QLatin1String(tile)), Qt::LeftButton);
    }

    InstrumentRig rig;
    std::unique_ptr<MainWindow> window;
};

} // namespace

class tst_StartFlow : public QObject
{
    Q_OBJECT

private slots:
    void serviceCode_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<QString>("code");
        const QDateTime morning(QDate(2026, 12, 12), QTime(10, 37));
        // 20261212 + 1^2 - 7^2 + 3^6
        QTest::newRow("three terms") << morning << "+h1^D2-m2^M2+m1^Y4"
                                     << "20261893";
        // ... + 0^1 - 7^2 + 3^1
        QTest::newRow("built-in") << morning << QString() << "20261847";
        // Leading zeros count: 09:05 on 2027-01-03, 9^7 ten times.
        QTest::newRow("leading zeros") << QDateTime(QDate(2027, 1, 3), QTime(9, 5))
                                       << QString("+h2^Y4").repeated(10) << "68099793";
        // 20270103 + 20 * 9^7 = 115929483: the right-most eight.
        QTest::newRow("nine digits") << QDateTime(QDate(2027, 1, 3), QTime(9, 5))
                                     << QString("+h2^Y4").repeated(20) << "15929483";
        QTest::newRow("seconds ignored")
                << QDateTime(QDate(2026, 12, 12), QTime(10, 37, 59)) << "+h1^D2-m2^M2+m1^Y4"
                << "20261893";
        QTest::newRow("unreadable") << morning << "+x1^D2" << QString();
        QTest::newRow("cut short") << morning << "+h1^D2-m2" << QString();
    }
    void serviceCode()
    {
        QFETCH(QDateTime, at);
        QFETCH(QString, recipe);
        QFETCH(QString, code);
        TempRoot root;
        if (recipe.isEmpty())
            QCOMPARE(MainWindow::getpassword(at), code);
        else
            QCOMPARE(MainWindow::getpassword(at, recipe), code);
    }

    // The recipe is a secret: only the private secret store overrides it.
    void serviceCodeRecipeFromTheSecretStore()
    {
        TempRoot root;
        const QDateTime at(QDate(2026, 12, 12), QTime(10, 37));
        QVERIFY(root.writeFile("secrets.ini", "[security]\nservicecode=+h1^D2-m2^M2+m1^Y4\n"));
        QVERIFY(::chmod("secrets.ini", 0600) == 0);
        QCOMPARE(MainWindow::getpassword(at), QStringLiteral("20261893"));
        QVERIFY(::chmod("secrets.ini", 0644) == 0); // open to others: ignored
        QCOMPARE(MainWindow::getpassword(at), QStringLiteral("20261847"));
    }

    void firmwareGate_data()
    {
        QTest::addColumn<int>("firmware");
        QTest::addColumn<bool>("refused");
        QTest::newRow("147") << 147 << true;
        QTest::newRow("never answered") << -1 << true;
        QTest::newRow("148") << 148 << false;
    }
    void firmwareGate()
    {
        QFETCH(int, firmware);
        QFETCH(bool, refused);
        for (const char *tile : {"pushButton_NewCheck", "pushButton_Quality"}) {
            StartRig s(firmware);
            QVERIFY2(s.rig.ok(), qPrintable(s.rig.error()));
            if (firmware >= 0)
                QTRY_VERIFY(!s.rig.temp->Get747Version().isEmpty());
            LanguageScope lang(GlobalVariable::Chinese);
            QStringList prompts;
            Operator op([&](QWidget *w) {
                if (qobject_cast<myMessageBoxtwo *>(w)) {
                    const QString text = w->findChild<QTextBrowser *>()->toPlainText();
                    prompts << text;
                    if (text.contains(QStringLiteral("硬件1升级"))) {
                        lookAt(w, QStringLiteral("firmwaregate"));
                        click(w, QStringLiteral("确定"));
                    } else {
                        click(w, QStringLiteral("否")); // the QC confirmation
                    }
                    return;
                }
                click(w, QStringLiteral("返回")); // the sample type: leave the check
            });
            s.tap(tile);
            QTRY_VERIFY(!op.seen.isEmpty());
            const bool hinted = prompts.value(0).contains(QStringLiteral("硬件1升级"));
            QCOMPARE(hinted, refused);
            if (refused)
                QCOMPARE(op.seen.size(), 1);
        }
    }
};

VK7_TEST(tst_StartFlow)
#include "tst_startflow.moc"
