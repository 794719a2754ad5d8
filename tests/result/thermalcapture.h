#ifndef THERMALCAPTURE_H
#define THERMALCAPTURE_H

#include "device/printerctl.h"
#include "instrumentrig.h"
#include "simthermalprinter.h"

#include <QStringList>
#include <QTest>
#include <QTextCodec>

// k7sim's thermal printer in a thread of its own and the program's printer
// driver on it. A printout reads back as its commands by name and its
// printed lines as "> text", decoded the way the printer decodes them.
class ThermalCapture
{
public:
    ThermalCapture()
        : printer(std::make_unique<PrinterCtl>())
    { }

    bool ok() const { return sim.started && printer->isOpen(); }
    int count() const { return sim.model->printouts().size(); }

    // Waits for printout n and returns it as tokens.
    QStringList take(int n)
    {
        if (!QTest::qWaitFor([&] { return count() > n; }, 20000))
            return {QStringLiteral("no printout")};
        const SimThermalPrinter::Printout p = sim.model->printouts().at(n);
        QStringList out = tokens(p);
        // The driver sets the printer up when it opens the port.
        if (n == 0 && out.mid(0, 2) == QStringList {"SetArray 6", "SetFont 1"})
            out = out.mid(2);
        return out;
    }
    QByteArray bytes(int n) const { return sim.model->printouts().at(n).bytes; }

    static QStringList tokens(const SimThermalPrinter::Printout &p)
    {
        QStringList out;
        const QByteArray &b = p.bytes;
        int line = 0;
        for (int i = 0; i < b.size();) {
            const char c = b.at(i);
            if (c == 0x1C) {
                out << (b.at(i + 1) == '.' ? QStringLiteral("Setcanclemode")
                                           : QStringLiteral("FS %1").arg(int(b.at(i + 1))));
                i += 2;
                continue;
            }
            if (c == 0x1B) {
                const char op = b.at(i + 1);
                if (op == '@') {
                    out << QStringLiteral("Reset");
                    i += 2;
                    continue;
                }
                const int n = quint8(b.at(i + 2));
                static const QMap<char, QString> names {
                        {'1', "SetArray"},     {'U', "SetFont"},     {'{', "Setdirection"},
                        {'!', "Setprintmode"}, {'t', "Setcodepage"}, {'J', "PFeed"}};
                out << names.value(op, QStringLiteral("ESC %1").arg(int(op))) + QLatin1Char(' ')
                                + QString::number(n);
                i += 3;
                continue;
            }
            const int end = b.indexOf('\n', i);
            out << QStringLiteral("> ") + p.lines.value(line++);
            i = end < 0 ? b.size() : end + 1;
        }
        return out;
    }

    ModelThread<SimThermalPrinter> sim;
    std::unique_ptr<PrinterCtl> printer;
};

// What the printer shows for a line sent in the language's encoding while it
// decodes with code table `table` (0: outside Chinese mode, the printer's own table).
inline QStringList shown(const QString &text, int language, int table)
{
    const char *codec = table == 6 ? "CP1251"
            : table == 16          ? "CP1252"
            : table == 32          ? "CP1254"
                                   : "IBM 437";
    QStringList out;
    for (const QByteArray &line : PrinterCtl::encodeLine(text, language).split('\n'))
        out << QStringLiteral("> ") + QTextCodec::codecForName(codec)->toUnicode(line);
    return out;
}

// Entries printed in GB2312 (the printer in Chinese mode).
inline QStringList shownGb(const QString &text)
{
    QStringList out;
    for (const QString &line : text.split(QLatin1Char('\n')))
        out << QStringLiteral("> ") + line;
    return out;
}

#endif // THERMALCAPTURE_H
