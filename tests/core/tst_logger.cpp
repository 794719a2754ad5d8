/*
 * Exercises Logger, which writes Qt messages into one HTML file per day under a log directory. The
 * tests check that initLog prunes old day files, and they check the exact line format and HTML
 * escaping produced by formatLine. They also show that messages sent through any subsystem
 * category appear in the file exactly like plain ones, and that output switches to a new file at
 * midnight. Time is driven through Clock so that stamps and file names are predictable. Each test
 * that logs puts Qt's default message handler back afterwards.
 */
#include "platform/clock.h"
#include "logger.h"
#include "temproot.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

class tst_Logger : public QObject
{
    Q_OBJECT

    static QString logFile(const QDate &d)
    {
        // Day files are named yyyy-MM-dd_log.html under ./Log, relative to the working directory.
        return QStringLiteral("./Log/%1_log.html").arg(d.toString(QStringLiteral("yyyy-MM-dd")));
    }
    // Pairs a category's expected name with the function that returns its QLoggingCategory, so
    // data rows can be keyed by text while the test still reaches the category object.
    struct Category
    {
        const char *name;
        const QLoggingCategory &(*category)();
    };
    static const QVector<Category> &categories()
    {
        // Built once on the first call; each of the thirteen entries gives one debug data row
        // below.
        static const QVector<Category> all {
                {"vk7.run", lcRun},          {"vk7.link747", lcLink747}, {"vk7.fpga", lcFpga},
                {"vk7.readers", lcReaders},  {"vk7.print", lcPrint},     {"vk7.db", lcDb},
                {"vk7.lis", lcLis},          {"vk7.cloud", lcCloud},     {"vk7.net", lcNet},
                {"vk7.update", lcUpdate},    {"vk7.ui", lcUi},           {"vk7.console", lcConsole},
                {"vk7.launcher", lcLauncher}};
        return all;
    }
    static QByteArray read(const QString &name)
    {
        QFile f(name);
        // A missing file reads as empty, so a file that was never written fails the comparison
        // instead of stopping the test.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    // Restores Qt's default handler after each test, so the output of later tests does not reach
    // the logger a previous test set up.
    void cleanup() { qInstallMessageHandler(nullptr); }

    void keepsTheNewestThirtyFiles()
    {
        TempRoot root;
        QDir().mkpath(QStringLiteral("Log"));
        const QDate first(2026, 1, 1);
        // Thirty-five consecutive days, oldest first, so the file names sort by date.
        for (int i = 0; i < 35; ++i)
            QVERIFY(root.writeFile(logFile(first.addDays(i)), "x"));
        // With a limit of 30, the five oldest files go: indexes 0 to 4 are removed, and index 5
        // becomes the first file left.
        Logger::initLog(QStringLiteral("Log"), 30, true);
        const QStringList left = QDir(QStringLiteral("Log")).entryList(QDir::Files, QDir::Name);
        QCOMPARE(left.size(), 30);
        QCOMPARE(left.first(), QStringLiteral("2026-01-06_log.html"));
        // The directory is stored with a "./" prefix even though "Log" was passed.
        QCOMPARE(Logger::gLogDir, QStringLiteral("./Log"));
    }

    void lineFormatAndEscaping_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected"); // after the stamp
        QTest::newRow("debug") << int(QtDebugMsg) << "motor ok" << "motor ok";
        // The characters &, < and > become entities; the % and the line break in the other rows
        // pass through unchanged.
        QTest::newRow("warning") << int(QtWarningMsg) << "a<b & c>d" << "a&lt;b &amp; c&gt;d";
        QTest::newRow("critical") << int(QtCriticalMsg) << "100% done" << "100% done";
        QTest::newRow("line break kept") << int(QtDebugMsg) << "one\ntwo" << "one\ntwo";
    }
    void lineFormatAndEscaping()
    {
        QFETCH(int, type);
        QFETCH(QString, message);
        QFETCH(QString, expected);
        const QString stamp = QStringLiteral("2026-12-12 10:11:12");
        // QtMsgType values index this table: debug 0 gives 'd', warning 1 gives 'w' and critical 2
        // gives 'c'.
        const char letter = "dwcf"[type];
        // Line shape: a div whose class is the letter, then the stamp, one space and the escaped
        // text, ending in CRLF.
        QCOMPARE(Logger::formatLine(QtMsgType(type), stamp, message),
                 QStringLiteral("<div class=\"%1\">%2 %3</div>\r\n")
                         .arg(QLatin1Char(letter))
                         .arg(stamp, expected));
    }

    // A subsystem's category leaves no trace of its own in the file.
    void categoryMessagesLookLikePlainOnes_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("type");
        for (const Category &c : categories())
            QTest::newRow(c.name) << QString::fromLatin1(c.name) << int(QtDebugMsg);
        QTest::newRow("vk7.run info") << "vk7.run" << int(QtInfoMsg);
        QTest::newRow("vk7.run warning") << "vk7.run" << int(QtWarningMsg);
        QTest::newRow("vk7.link747 critical") << "vk7.link747" << int(QtCriticalMsg);
    }
    void categoryMessagesLookLikePlainOnes()
    {
        QFETCH(QString, category);
        QFETCH(int, type);
        const auto found = std::find_if(categories().begin(), categories().end(),
                                        [&](const Category &c) { return category == c.name; });
        QVERIFY(found != categories().end());
        const QLoggingCategory &lc = found->category();
        // Guards the table: the function found must really return the category of that name.
        QCOMPARE(QString::fromLatin1(lc.categoryName()), category);

        TempRoot root;
        // A day of its own per row: the day's file stays open from the row before.
        static int row = 0;
        // The row counter is static, so each row gets the next day after the base date and
        // therefore a fresh file.
        const QDate day = QDate(2026, 5, 6).addDays(row++);
        // Noon on the row's day, so both lines land in that day's file and carry a 12:00 stamp.
        Clock::setCurrentDateTime(QDateTime(day, QTime(12, 0)));
        Logger::initLog(QStringLiteral("Log"), 30, true);
        const char text[] = "lamp <on> & 100%";
        switch (QtMsgType(type)) {
        case QtDebugMsg:
            // The same text goes once through the category and once plainly, so the file must hold
            // two identical lines.
            qCDebug(found->category, "%s", text);
            qDebug("%s", text);
            break;
        case QtInfoMsg:
            qCInfo(found->category, "%s", text);
            qInfo("%s", text);
            break;
        case QtWarningMsg:
            qCWarning(found->category, "%s", text);
            qWarning("%s", text);
            break;
        default:
            qCCritical(found->category, "%s", text);
            qCritical("%s", text);
            break;
        }
        // Detaches the logger before the clock is reset, so nothing else reaches this file.
        qInstallMessageHandler(nullptr);
        Clock::setCurrentDateTime(QDateTime::currentDateTime());

        // The two lines alike but for the seconds of their stamps.
        QString file = QString::fromUtf8(read(logFile(day)));
        // The clock may tick between the two messages; masking the seconds lets both lines compare
        // equal.
        file.replace(QRegularExpression(QStringLiteral("12:00:\\d\\d ")),
                     QStringLiteral("12:00:ss "));
        // Info is 4 in QtMsgType, which is why this table has a fifth letter, 'i'.
        const QString line = QStringLiteral("<div class=\"%1\">%2 12:00:ss "
                                            "lamp &lt;on&gt; &amp; 100%</div>\r\n")
                                     .arg(QLatin1Char("dwcfi"[type]))
                                     .arg(day.toString(Qt::ISODate));
        // Exactly two lines and nothing else: the category name adds nothing to the file.
        QCOMPARE(file, line + line);
    }

    void messagesGoToTheDaysFileAndSwitchAtMidnight()
    {
        TempRoot root;
        // Saved so that the scale other tests use is restored at the end.
        const double scale = Clock::timeScale();
        Clock::setTimeScale(1.0); // half a second before midnight must outlast a busy machine's pause
        Logger::initLog(QStringLiteral("Log"), 30, true);
        const QDate day(2026, 3, 4);
        // Half a second before midnight, so the 1000 ms sleep below carries the clock into the
        // next day.
        Clock::setCurrentDateTime(QDateTime(day, QTime(23, 59, 59, 500)));
        qDebug("before midnight");
        Clock::sleepMs(1000);
        // This message must go to the next day's file, so the logger has to notice the date change
        // between two messages.
        qWarning("after <midnight>");
        qInstallMessageHandler(nullptr);
        Clock::setTimeScale(scale);

        const QByteArray before = read(logFile(day));
        const QByteArray after = read(logFile(day.addDays(1)));
        QVERIFY2(before.startsWith("<div class=\"d\">2026-03-04 23:59:59 before midnight</div>\r\n"),
                 before.constData());
        // Only the tens digit of the seconds is fixed, which allows up to nine seconds of delay on
        // a slow machine.
        QVERIFY2(after.startsWith("<div class=\"w\">2026-03-05 00:00:0"), after.constData());
        QVERIFY(after.endsWith(" after &lt;midnight&gt;</div>\r\n"));
        // Real time is restored so later tests see the current date.
        Clock::setCurrentDateTime(QDateTime::currentDateTime());
    }
};

VK7_TEST(tst_Logger)
#include "tst_logger.moc"
