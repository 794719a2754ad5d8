#ifndef BOOTFIXTURE_H
#define BOOTFIXTURE_H

#include "simfixture.h"
#include "temproot.h"

#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include <memory>

// The content of an authentic service marker file.
extern const QByteArray kMarkerContent;
// Instrument time scale of whole-program runs: the board's echo waits must
// stay long against the scheduling pauses of a busy machine.
extern const char kBootTimeScale[];

// A scenario whose photometer and factory data pass the power-on self-check.
QJsonObject passingScenario();
// The scenario with the WLAN "K7Lab" (WPA2, password "k7labnet") in the air,
// which gives a lease.
QJsonObject withLabWlan(QJsonObject scenario);

// k7sim on a fresh root with the factory data and the pinyin dictionary in
// place, and the real program (VK7_PROGRAM) started on it.
class BootFixture
{
public:
    explicit BootFixture(const QJsonObject &scenario = passingScenario());
    ~BootFixture();

    TempRoot root;
    std::unique_ptr<SimFixture> sim;

    // Starts one more instance of the program; env entries as "NAME=value".
    QProcess *start(const QStringList &env = QStringList());
    // Accounts on, with one administrator: the program's start waits at its
    // log-in, past its services and before its main window.
    bool accountsOn();
    // Reads the program's log echo until it holds `line` (real milliseconds).
    bool waitForLine(QProcess *program, const QString &line, int timeoutMs = 90000);
    QString output(QProcess *program);
    // The splash phases in the order the program logged them.
    QList<int> phases(QProcess *program);
    // Programs of the command journal that are not in the allowed list.
    QStringList unexpectedCommands() const;
    QStringList journal() const;

private:
    QByteArray m_oldScale;
    QList<QProcess *> m_programs;
    QHash<QProcess *, QString> m_output;
};

#endif // BOOTFIXTURE_H
