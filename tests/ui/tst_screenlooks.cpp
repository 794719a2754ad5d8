#include "screenshot.h"
#include "testmain.h"

#include "data/globalvariable.h"
#include "languagescope.h"
#include "logger.h"
#include "network/wificonfig.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "ui/aging/agingdialog.h"
#include "ui/check/selectofficedialog.h"
#include "ui/check/selectswatchtypedialog.h"
#include "ui/network/networksetdialog.h"
#include "ui/network/wificonfiguredialog.h"
#include "ui/settings/netlisdialog.h"
#include "ui/settings/operatesetdialog.h"
#include "ui/settings/settinguserinfodialog.h"
#include "ui/settings/systemsettingdialog.h"
#include "ui/update/databasedialog.h"
#include "ui/update/deviceinfodialog.h"
#include "ui/update/filemanagementdialog.h"
#include "widgets/basestyledialog.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

using Make = std::function<QDialog *()>;

// Share of the pixels of area where shot shows what reference shows.
double sameShare(const QImage &shot, const QImage &reference, const QRect &area)
{
    int same = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            same += shot.pixel(x, y) == reference.pixel(x, y) ? 1 : 0;
    return double(same) / (area.width() * area.height());
}

bool near(const QColor &c, const QColor &want, int tolerance = 40)
{
    return qAbs(c.red() - want.red()) + qAbs(c.green() - want.green())
            + qAbs(c.blue() - want.blue())
            <= tolerance;
}

// Rows of area holding at least `least` pixels for which match holds.
int fullRows(const QImage &shot, const QRect &area, int least,
             const std::function<bool(const QColor &)> &match)
{
    int rows = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        rows += countPixels(shot, QRect(area.left(), y, area.width(), 1), match) >= least ? 1 : 0;
    return rows;
}

// Mean height of the pixels of area for which match holds; -1 without any.
double meanY(const QImage &shot, const QRect &area,
             const std::function<bool(const QColor &)> &match)
{
    double sum = 0;
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (match(QColor(shot.pixel(x, y)))) {
                sum += y;
                ++n;
            }
    return n == 0 ? -1 : sum / n;
}

// The border of tick boxes and options, unchosen and chosen.
bool isFrame(const QColor &c)
{
    return near(c, QColor(91, 134, 176)) || near(c, QColor(43, 92, 138));
}

} // namespace

Q_DECLARE_METATYPE(std::function<QDialog *()>)

// What the screens must show: the common background, readable texts, whole
// tick boxes and captions beside their options.
class tst_ScreenLooks : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root.reset(new TempRoot);
        m_wlan.reset(new WiFiConfig);
    }
    // The WLAN screens' link goes with the test: none of its scans outlives the root.
    void cleanup()
    {
        m_wlan.reset();
        m_root.reset();
    }

    void commonBackground_data()
    {
        QTest::addColumn<Make>("make");
        static SampleTypeSelect offer;
        offer.Serum = 1;
        offer.Plasma = 1;
        QTest::newRow("settings menu") << Make([] { return new SystemSettingDialog(nullptr); });
        QTest::newRow("database") << Make([] { return new DatabaseDialog; });
        QTest::newRow("operation") << Make([] { return new OperateSetDialog; });
        QTest::newRow("accounts") << Make([] { return new SettingUserInfoDialog; });
        QTest::newRow("LIS") << Make([] { return new netlisdialog; });
        QTest::newRow("QC parameters") << Make([] { return new QualityControlParametersDialog; });
        QTest::newRow("communication") << Make([] { return new NetworkSetDialog; });
        QTest::newRow("WLAN list")
                << Make([this] { return new WiFiConfigureDialog(nullptr, m_wlan.get()); });
        QTest::newRow("file manager") << Make([] { return new FileManagementDialog; });
        QTest::newRow("sample type") << Make([] { return new SelectSwatchTypeDialog(offer); });
        QTest::newRow("office picker") << Make([] { return new SelectOfficeDialog; });
        QTest::newRow("basic information") << Make([] { return new DeviceInfoDialog; });
    }
    void commonBackground()
    {
        QFETCH(Make, make);
        LanguageScope lang(GlobalVariable::Chinese);
        BaseStyleDialog plain;
        const QImage reference = grabPicture(&plain, QStringLiteral("background_reference"))
                                         .convertToFormat(QImage::Format_RGB32);
        std::unique_ptr<QDialog> screen(make());
        const QImage shot = grabPicture(screen.get(),
                                        QStringLiteral("background_%1")
                                                .arg(QString::fromLatin1(QTest::currentDataTag())))
                                    .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), reference.size());
        // Widgets cover parts of it; the rest, the header band included, is
        // the common picture, not a flat colour.
        const QRect band(0, 0, 800, 60);
        QVERIFY2(sameShare(shot, reference, band) > 0.5,
                 qPrintable(QString::number(sameShare(shot, reference, band))));
        const QRect whole(0, 0, 800, 600);
        QVERIFY2(sameShare(shot, reference, whole) > 0.3,
                 qPrintable(QString::number(sameShare(shot, reference, whole))));
    }

    // The WLAN list's status text stands out from what lies behind it on the
    // screen as shown: the ink of its glyphs in a grab of the window against
    // the colour most of the label's area shows.
    void wlanStatusReadable()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        WiFiConfigureDialog screen(nullptr, m_wlan.get());
        auto *status = screen.findChild<QLabel *>(QStringLiteral("cloundconnect_label"));
        QVERIFY(status);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        const auto shown = [&screen] {
            return screen.windowHandle()
                    ->screen()
                    ->grabWindow(screen.winId())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
        };
        for (const QString &text :
             {QStringLiteral("没有连接网络"), QStringLiteral("成功连接至服务器")}) {
            QImage shot = shown();
            QVERIFY(!shot.isNull());
            if (status->text() != text) {
                // The cloud session came up over the WLAN: the new text is
                // looked at once the window shows it.
                const QImage before = shot;
                emit m_wlan->Signals_UpdateState();
                QTRY_COMPARE(status->text(), text);
                const QRect area = areaIn(status, &screen);
                QTRY_VERIFY((shot = shown()).copy(area) != before.copy(area));
            }
            const QRect area = areaIn(status, &screen);
            const QColor behind = commonestColour(shot, area);
            const QColor ink = inkAgainst(shot, area, behind);
            QVERIFY2(contrastRatio(ink, behind) >= 4.5,
                     qPrintable(QStringLiteral("%1: ink %2 on %3, ratio %4")
                                        .arg(text, ink.name(), behind.name())
                                        .arg(contrastRatio(ink, behind))));
            // Whole glyphs, not a stray pixel.
            const int glyphs = countPixels(
                    shot, area, [&](const QColor &c) { return contrastRatio(c, behind) >= 3.0; });
            QVERIFY2(glyphs > 40, qPrintable(QString::number(glyphs)));
        }
    }

    // The device information's last synchronisation reads as the rows above
    // it: a blank after the colon and letters nearly as tall as theirs.
    void deviceInformationSyncLine()
    {
        LanguageScope lang(GlobalVariable::English);
        const bool before = GlobalVariable::gs_LastCalibrateResult;
        GlobalVariable::gs_LastCalibrateResult = true; // the line shows the time now
        DeviceInfoDialog screen;
        GlobalVariable::gs_LastCalibrateResult = before;
        const QImage shot = grabPicture(&screen, QStringLiteral("look_device_information"))
                                    .convertToFormat(QImage::Format_RGB32);
        auto *sync = screen.findChild<QLabel *>(QStringLiteral("label_syncTime"));
        auto *caption = screen.findChild<QLabel *>(QStringLiteral("label_log"));
        QVERIFY(sync && caption);
        QVERIFY2(sync->text().contains(QRegularExpression(QStringLiteral(": \\d{4}-"))),
                 qPrintable(sync->text()));
        // Height of the ink, ascenders to descenders ("Last ... synchronisation", "Log:").
        const auto inkHeight = [&](QLabel *label) {
            const QRect area = areaIn(label, &screen);
            const QColor behind = commonestColour(shot, area);
            int top = -1;
            int bottom = -1;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                const QRect row(area.left(), y, area.width(), 1);
                if (countPixels(shot, row,
                                [&](const QColor &c) { return contrastRatio(c, behind) >= 3.0; })
                    > 0) {
                    top = top < 0 ? y : top;
                    bottom = y;
                }
            }
            return top < 0 ? 0 : bottom - top + 1;
        };
        const int line = inkHeight(sync);
        const int rows = inkHeight(caption);
        QVERIFY2(rows > 0 && line * 4 >= rows * 3,
                 qPrintable(QStringLiteral("line %1 px, captions %2 px").arg(line).arg(rows)));
    }

    // A tick box in a row lower than its picture shows all four sides, and the
    // privacy page scrolls only up and down, with a whole bar.
    void privacyPage()
    {
        LanguageScope lang(GlobalVariable::English);
        PrivacyDialog screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        const QImage shot = grabPicture(&screen, QStringLiteral("look_privacy"));
        auto *agree = screen.findChild<QCheckBox *>(QStringLiteral("checkBox_AgreePrivacy"));
        QVERIFY(agree);
        const QRect box = areaIn(agree, &screen);
        const QRect indicator(box.left(), box.top(), 40, box.height());
        const auto frame = isFrame;
        // Top and bottom sides: rows with a long run of the frame colour.
        QVERIFY2(fullRows(shot, indicator, 15, frame) >= 2,
                 qPrintable(QString::number(fullRows(shot, indicator, 15, frame))));

        auto *policy = screen.findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
        QVERIFY(policy);
        QVERIFY(!policy->horizontalScrollBar()->isVisible());
        QScrollBar *bar = policy->verticalScrollBar();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->maximum() > 0);
        const QImage barShot = bar->grab().toImage();
        const int handle = countPixels(barShot, barShot.rect(), frame);
        QVERIFY2(handle > bar->width() * 20, qPrintable(QString::number(handle)));
    }

    // Option captions sit level with their options.
    void optionCaptionsLevel()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        OperateSetDialog screen;
        const QImage shot = grabPicture(&screen, QStringLiteral("look_options"));
        auto *option = screen.findChild<QWidget *>(QStringLiteral("pushButton_bluefilm"));
        QVERIFY(option);
        const QRect at = areaIn(option, &screen);
        const double box
                = meanY(shot, QRect(at.left(), at.top() - 10, 55, at.height() + 20), isFrame);
        const double caption
                = meanY(shot, QRect(at.left() + 55, at.top() - 10, 120, at.height() + 40), isBlack);
        QVERIFY(box > 0 && caption > 0);
        QVERIFY2(qAbs(box - caption) <= 5,
                 qPrintable(QStringLiteral("%1 %2").arg(box).arg(caption)));
    }

    // The aging screen: arrows clear of Top and End, a readable log, and help
    // texts in the face of the other texts.
    void agingScreen()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        Logger::gLogDir = m_root->appDir() + QStringLiteral("/Log");
        QDir().mkpath(Logger::gLogDir);
        AgingDialog screen;
        screen.appendMessage(QStringLiteral("0202 drawer fault"));
        QCoreApplication::processEvents();
        const QImage shot = grabPicture(&screen, QStringLiteral("look_aging"));
        QCOMPARE(misplacedWidgets(&screen), QStringList());
        QTextBrowser *pane = screen.pane();
        const QRect area = areaIn(pane, &screen);
        QVERIFY2(countPixels(shot, area, [](const QColor &c) { return c.lightness() < 90; }) > 40,
                 "the log pane's text is pale");
        auto *info = screen.findChild<QTextBrowser *>(QStringLiteral("textBrowser_info"));
        QVERIFY(info);
        const QFont help = info->document()->begin().charFormat().font();
        const QString face = QFontInfo(help).family();
        QVERIFY2(!face.contains(QLatin1String("Serif")) && face != QLatin1String("Nimbus Roman"),
                 qPrintable(face));
    }

private:
    std::unique_ptr<TempRoot> m_root;
    std::unique_ptr<WiFiConfig> m_wlan;
};

VK7_TEST(tst_ScreenLooks)
#include "tst_screenlooks.moc"
