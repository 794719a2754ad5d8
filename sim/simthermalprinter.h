#ifndef SIMTHERMALPRINTER_H
#define SIMTHERMALPRINTER_H

#include "simmodel.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <mutex>

class SimSerialPort;

// The built-in thermal printer on /dev/ttymxc4. It keeps the command bytes
// and the decoded text of every printout (a printout ends with the paper
// feed ESC J), answers the status request ESC v with 0 (paper) or 1 (out),
// and answers nothing while unplugged. Each printout is also written to
// /var/lib/k7sim/printer/<n>.bin and <n>.txt under the root.
//
// Scenario "printer": {"paper": true, "connected": true, "statusDelayMs": 0}
// (statusDelayMs: real milliseconds before a status answer, as a busy
// printer answers). Events: "paper-out" (optional "after_lines": n more
// lines first), "paper-in", "unplug", "plug", "status-delay" ("ms"). Control: "printer count", "printer text <n>"
// (the lines as a JSON array), "printer hex <n>".
class SimThermalPrinter : public SimModel
{
    Q_OBJECT
public:
    struct Printout
    {
        QByteArray bytes; // everything sent for it but status requests
        QStringList lines; // the printed lines, decoded as the printer does
    };

    explicit SimThermalPrinter(QObject *parent = nullptr);
    ~SimThermalPrinter() override;

    QString section() const override { return QStringLiteral("printer"); }
    bool start(const QJsonObject &section, QString *error) override;
    void stop() override;
    void event(const QJsonObject &event) override;
    bool command(const QString &line, QString *answer) override;

    // Thread-safe: tests read them while the model runs in its own thread.
    QList<Printout> printouts() const;
    Printout pending() const; // what came since the last feed
    int linesLost() const; // lines sent while the paper was out
    void setPaper(bool present, int afterLines = 0);
    void setConnected(bool connected);

signals:
    void printed(int index);

private:
    void received(const QByteArray &data);
    void handle(); // consumes whole commands from m_input
    void endLine();
    void finishPrintout();
    QString decode(const QByteArray &bytes) const;

    SimSerialPort *m_port = nullptr;
    mutable std::mutex m_mutex;
    QByteArray m_input; // bytes not yet consumed
    QByteArray m_line;
    Printout m_current;
    QList<Printout> m_printouts;
    QList<int> m_finished; // printouts to announce once the lock is released
    bool m_paper = true;
    int m_linesUntilOut = -1; // -1: no paper-out pending
    bool m_connected = true;
    bool m_chineseMode = true;
    int m_codeTable = 0;
    int m_linesLost = 0;
    int m_statusDelayMs = 0; // real time before a status answer: a busy printer
};

#endif // SIMTHERMALPRINTER_H
