#include "screenshot.h"
#include "temproot.h"
#include "testmain.h"
#include "widgets/basestyledialog.h"
#include "widgets/datetimewidget.h"
#include "widgets/helpdialog.h"
#include "widgets/mymessagebox.h"
#include "widgets/numberkeyboardwidget.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/qcustomcalendarwidget.h"
#include "widgets/signalwidgets.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"
#include "widgets/waveimage.h"
#include "widgetsfixture.h"

#include <QLineEdit>
#include <QtMath>

// Pictures of every widget and box in Chinese and English, for looking at.
class tst_WidgetGrabs : public QObject
{
    Q_OBJECT

    QString m_suffix;
    bool m_chinese = true;

    QString pick(const char *zh, const char *en) const
    {
        return QString::fromUtf8(m_chinese ? zh : en);
    }
    void grab(QWidget *widget, const char *name)
    {
        const QString file = grabToPng(widget, QLatin1String(name) + m_suffix);
        QVERIFY2(!file.isEmpty(), name);
        widget->close();
    }

private slots:
    void grabs_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("zh") << 1;
        QTest::newRow("en") << 2;
    }
    void grabs()
    {
        QFETCH(int, language);
        TempRoot root;
        LanguageScope scope(language);
        m_chinese = language == 1;
        m_suffix = m_chinese ? QStringLiteral("_zh") : QStringLiteral("_en");

        BaseStyleDialog screen;
        grab(&screen, "basestyledialog");

        myMessageBox one(pick("结果已保存", "The result has been saved"), 1,
                         pick("提示", "Notice"));
        grab(&one, "messagebox_one");
        myMessageBox two(pick("试剂盘已过期，是否仍然继续检测？请确认试剂盘批号与有效期后再选择。",
                              "The panel has expired. Continue the check anyway? Please check the "
                              "panel lot and expiry date first."),
                         2);
        grab(&two, "messagebox_two");

        myMessageBoxtwo password(
                QString(), 2, pick("请输入管理员密码", "Please enter the administrator password"));
        password.setLineEditVisible(true);
        password.setpassword();
        password.inputEdit->setText(QStringLiteral("123456"));
        grab(&password, "messageboxtwo_password");

        myMessageBoxtwo prompt(QString(), 1);
        prompt.setprompt(pick("舱门将在 10 秒后关闭\n请勿将手放入舱内",
                              "The drawer closes in 10 s\nKeep your hands clear"),
                         0);
        prompt.setprompt(pick("<试剂盘编号: 12>", "<panel no. 12>"), 1);
        grab(&prompt, "messageboxtwo_prompt");

        myMessageBoxtwo notice(pick("扫码失败", "Scanning failed"), 1,
                               pick("请检查扫码器连接", "Check the code reader's cable"),
                               pick("故障码：0203", "Fault code: 0203"));
        notice.setcolor();
        grab(&notice, "messageboxtwo_notice");

        auto *wait = new PleaseWaitWidget(pick("请等待", "Waiting"), 0);
        grab(wait, "pleasewait");
        auto *compress = new PleaseWaitWidget(pick("正在压缩", "Compressing"), 1);
        grab(compress, "pleasewait_cancel");

        HelpDialog help;
        grab(&help, "help_first");
        HelpDialog helpLast;
        helpLast.show();
        for (int i = 0; i < helpLast.lastPage(); ++i)
            QMetaObject::invokeMethod(&helpLast, "pagenext");
        grab(&helpLast, "help_last");

        QCustomCalendarWidget calendar;
        calendar.setSelectedDate(QDate(2026, 3, 18));
        grab(&calendar, "calendar");

        QWidget steppers;
        steppers.resize(200, 180);
        DateTimeWidget hours(80, 50, 60, 50, &steppers);
        hours.move(10, 10);
        hours.setvalue(9, true);
        DateTimeWidget minutes(80, 50, 60, 50, &steppers);
        minutes.move(110, 10);
        minutes.setvalue(45, true);
        grab(&steppers, "datetimewidget");

        QWidget keypadHost;
        keypadHost.resize(204, 300);
        QLineEdit edit(&keypadHost);
        edit.setGeometry(10, 10, 184, 34);
        edit.setFont(UiStyle::robotoFont(14));
        NumberKeyBoardWidget keypad(edit, 6, &keypadHost);
        keypad.move(10, 50);
        keypad.setText(QStringLiteral("36.5"));
        grab(&keypadHost, "numberkeyboard");

        QWidget icons;
        icons.resize(800, 130);
        icons.setStyleSheet(QStringLiteral("background:white"));
        WifiSignalWidget wifi(&icons);
        wifi.move(10, 10);
        InternetOfThingsSignalWidget cellular(&icons);
        cellular.move(50, 10);
        cellular.slots_currentSignal(12);
        TVXSpecialButton row(QStringLiteral("1"), QStringLiteral("Ward-3-Lab"),
                             pick("强", "Strong"), QStringLiteral("wifi_lock.png"), &icons);
        row.move(10, 45);
        grab(&icons, "signal_icons");

        QWidget plotHost;
        plotHost.resize(400, 260);
        WaveImage plot(0, 0, 400, 260, true, &plotHost, 40, 0, true);
        QVector<WaveMap> curves(2);
        curves[0].lineColor = Qt::green;
        curves[0].pointColor = Qt::yellow;
        curves[1].lineColor = Qt::cyan;
        curves[1].pointColor = Qt::red;
        for (int i = 0; i < 40; ++i) {
            curves[0].data.append(1000 + 800 * qSin(i / 6.0));
            curves[1].data.append(300 + 25 * i);
        }
        plotHost.show();
        plot.paint(curves);
        grab(&plotHost, "waveimage");
    }
};

VK7_TEST(tst_WidgetGrabs)
#include "tst_widgetgrabs.moc"
