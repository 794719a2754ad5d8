#include "platform/clock.h"
#include "logger.h"
#include "temproot.h"
#include "testmain.h"

#include <QDir>
#include <QFile>

class tst_Logger : public QObject
{
    Q_OBJECT

    static QString logFile(const QDate &d)
    {
        return QStringLiteral("./Log/%1_log.html").arg(d.toString(QStringLiteral("yyyy-MM-dd")));
    }
    static QByteArray read(const QString &name)
    {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void cleanup() { qInstallMessageHandler(nullptr); }

    void keepsTheNewestThirtyFiles()
    {
        TempRoot root;
        QDir().mkpath(QStringLiteral("Log"));
        const QDate first(2026, 1, 1);
        for (int i = 0; i < 35; ++i)
            QVERIFY(root.writeFile(logFile(first.addDays(i)), "x"));
        Logger::initLog(QStringLiteral("Log"), 30, true);
        const QStringList left = QDir(QStringLiteral("Log")).entryList(QDir::Files, QDir::Name);
        QCOMPARE(left.size(), 30);
        QCOMPARE(left.first(), QStringLiteral("2026-01-06_log.html"));
        QCOMPARE(Logger::gLogDir, QStringLiteral("./Log"));
    }

    void lineFormatAndEscaping_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected"); // after the stamp
        QTest::newRow("debug") << int(QtDebugMsg) << "motor ok" << "motor ok";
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
        const char letter = "dwcf"[type];
        QCOMPARE(Logger::formatLine(QtMsgType(type), stamp, message),
                 QStringLiteral("<div class=\"%1\">%2 %3</div>\r\n")
                         .arg(QLatin1Char(letter))
                         .arg(stamp, expected));
    }

    void messagesGoToTheDaysFileAndSwitchAtMidnight()
    {
        TempRoot root;
        const double scale = Clock::timeScale();
        Clock::setTimeScale(1.0); // half a second before midnight must outlast a busy machine's pause
        Logger::initLog(QStringLiteral("Log"), 30, true);
        const QDate day(2026, 3, 4);
        Clock::setCurrentDateTime(QDateTime(day, QTime(23, 59, 59, 500)));
        qDebug("before midnight");
        Clock::sleepMs(1000);
        qWarning("after <midnight>");
        qInstallMessageHandler(nullptr);
        Clock::setTimeScale(scale);

        const QByteArray before = read(logFile(day));
        const QByteArray after = read(logFile(day.addDays(1)));
        QVERIFY2(before.startsWith("<div class=\"d\">2026-03-04 23:59:59 before midnight</div>\r\n"),
                 before.constData());
        QVERIFY2(after.startsWith("<div class=\"w\">2026-03-05 00:00:0"), after.constData());
        QVERIFY(after.endsWith(" after &lt;midnight&gt;</div>\r\n"));
        Clock::setCurrentDateTime(QDateTime::currentDateTime());
    }
};

VK7_TEST(tst_Logger)
#include "tst_logger.moc"
