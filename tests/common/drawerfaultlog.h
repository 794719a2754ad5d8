#ifndef DRAWERFAULTLOG_H
#define DRAWERFAULTLOG_H

#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

// While it lives, notes the drawer fault lines the program logs ("ChamberOut
// 0202", "ChamberIn 0203", whatever comes before them), so that a test takes
// the code a box must show from the same run's line instead of spelling it.
class DrawerFaultLog
{
public:
    DrawerFaultLog()
    {
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            s_lines.clear();
        }
        s_previous = qInstallMessageHandler(
                [](QtMsgType type, const QMessageLogContext &context, const QString &text) {
                    static const QRegularExpression line(QStringLiteral("Chamber(Out|In) \\d{4}$"));
                    if (line.match(text).hasMatch()) {
                        std::lock_guard<std::mutex> lock(s_mutex);
                        s_lines << text;
                    }
                    if (s_previous)
                        s_previous(type, context, text);
                });
    }
    ~DrawerFaultLog() { qInstallMessageHandler(s_previous); }

    QStringList lines() const
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_lines;
    }
    // The code of the failed move out (opening) or in as its lines give it:
    // empty unless they all give one and the same.
    QString code(bool opening) const
    {
        const QRegularExpression move(opening ? QStringLiteral("ChamberOut (\\d{4})$")
                                              : QStringLiteral("ChamberIn (\\d{4})$"));
        QString code;
        for (const QString &text : lines()) {
            const QRegularExpressionMatch m = move.match(text);
            if (!m.hasMatch())
                continue;
            if (!code.isEmpty() && code != m.captured(1))
                return QString();
            code = m.captured(1);
        }
        return code;
    }

private:
    static inline std::mutex s_mutex;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

#endif // DRAWERFAULTLOG_H
