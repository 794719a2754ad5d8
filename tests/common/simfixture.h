#ifndef SIMFIXTURE_H
#define SIMFIXTURE_H

#include <QJsonObject>
#include <QProcess>
#include <QString>

class TempRoot;

// The real k7sim program (path from K7SIM) running on a test's root: started
// by the constructor, stopped (killed if it will not stop) by the destructor.
class SimFixture
{
public:
    explicit SimFixture(const TempRoot &root, const QJsonObject &scenario = QJsonObject());
    ~SimFixture();

    // True once the instrument is up (its ready file exists).
    bool isReady() const { return m_ready; }
    QString error() const { return m_error; }

    // Sends one control line and returns the answer line (empty on failure).
    QString command(const QString &line);

    // Stops on request and waits (bounded); true when it exited cleanly.
    bool stop();
    QProcess &process() { return m_process; }

private:
    QString m_root;
    QProcess m_process;
    QString m_error;
    bool m_ready = false;
};

#endif // SIMFIXTURE_H
