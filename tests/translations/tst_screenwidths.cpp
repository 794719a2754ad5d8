#include "languagescope.h"
#include "screenshot.h"
#include "temproot.h"
#include "testmain.h"

#include "data/globalvariable.h"
#include "data/projectinfo.h"
#include "device/qdevicewatcher.h"
#include "input/englishtavrinpinyin.h"
#include "input/numberinputpanel.h"
#include "mainwindow.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "ui/check/choicedialogs.h"
#include "ui/check/errinfodialog.h"
#include "ui/check/panelscandialogs.h"
#include "ui/records/uploadselectdialog.h"
#include "ui/settings/netlisdialog.h"
#include "ui/startup/progressbarsplashscreen.h"
#include "widgets/helpdialog.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"

#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Asked before the language's file: notes every text a screen looks up, and
// answers nothing so that the file still answers.
class LookupRecorder : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        seen.insert(qMakePair(QString::fromUtf8(context), QString::fromUtf8(sourceText)));
        return QString();
    }
    bool isEmpty() const override { return false; }

    mutable QSet<QPair<QString, QString>> seen;
};

} // namespace

// Every screen that needs no instrument, built in each interface language with
// that language's built-in translation file: no text may be wider than its
// widget, nothing may stick out of its parent (lookAt). The screens that run
// on the instrument are looked at in every language by their own tests.
class tst_ScreenWidths : public QObject
{
    Q_OBJECT

private slots:
    void screens_data()
    {
        QTest::addColumn<int>("language");
        const char *names[] = {"", "CH", "EN", "RU", "IT", "DE", "POR", "SP", "KO"};
        for (int language = 1; language <= 8; ++language)
            QTest::newRow(names[language]) << language;
    }
    void screens()
    {
        QFETCH(int, language);
        TempRoot root;
        Clock::setCurrentDateTime(QDateTime(QDate(2031, 5, 10), QTime(10, 20)));
        LanguageScope scope(language);
        LookupRecorder recorder;
        QCoreApplication::installTranslator(&recorder);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const auto look = [&](QWidget *w, const char *screen) {
            lookAt(w, QStringLiteral("lang_%1_%2").arg(tag, QLatin1String(screen)));
        };

        {
            auto window = std::make_unique<MainWindow>();
            window->translateLanguage();
            look(window.get(), "mainwindow");
            window.reset();
            delete GlobalVariable::gs_watcher;
            GlobalVariable::gs_watcher = nullptr;
        }
        {
            ProgressBarSplashScreen splash;
            splash.setCurProcess(ProgressBarSplashScreen::Process_Drawer);
            look(&splash, "splash");
        }
        {
            SelectControlTypeDialog d;
            look(&d, "controltype");
        }
        for (int mode : {0, 1}) {
            SelectSexDialog d(mode);
            look(&d, mode == 0 ? "sex" : "sex_other");
        }
        {
            SelectDialog d({QStringLiteral("ICU"), QStringLiteral("ER"), QStringLiteral("A&E")});
            look(&d, "select");
        }
        {
            ErrInfoDialog d;
            look(&d, "errinfo");
        }
        {
            int first = 0;
            int lot = 0;
            ProjectInfo project;
            QVector<CorrectInfo> corrections;
            EnginecodeDialog d(first, lot, project, corrections);
            look(&d, "panelscan");
        }
        {
            UploadSelectDialog d({});
            look(&d, "uploadselect");
        }
        {
            netlisdialog d;
            look(&d, "lissettings");
        }
        {
            myMessageBox box(
                    QCoreApplication::translate("PanelScanDialog",
                                                "取消复测将无法校验上次检测结果。确认取消复测？"),
                    2);
            look(&box, "messagebox_yesno");
            myMessageBox one(QCoreApplication::translate("CheckResultDialog", "没有连接打印机!"),
                             1);
            look(&one, "messagebox_ok");
        }
        {
            PleaseWaitWidget wait(
                    QCoreApplication::translate("CheckCancelDialog", "检测取消中,请等待"), 1);
            look(&wait, "pleasewait");
        }
        {
            HelpDialog help;
            look(&help, "help");
        }
        {
            EnglishTavrinPinyin board;
            look(&board, "keyboard");
            NumberInputPanel numbers;
            look(&numbers, "numbers");
        }
        QCoreApplication::removeTranslator(&recorder);

        // Outside Chinese no Chinese text was shown for want of a translation.
        if (language != GlobalVariable::Chinese) {
            static const QRegularExpression han(QStringLiteral("\\p{Han}"));
            QStringList missing;
            for (const auto &lookup : qAsConst(recorder.seen)) {
                if (lookup.second.contains(han)
                    && scope.translator()
                               .translate(qPrintable(lookup.first), qPrintable(lookup.second))
                               .isNull())
                    missing << lookup.first + QStringLiteral(": ") + lookup.second;
            }
            QVERIFY(recorder.seen.size() > 20);
            QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
        }
    }
};

VK7_TEST(tst_ScreenWidths)
#include "tst_screenwidths.moc"
