#ifndef TEMPCTL_H
#define TEMPCTL_H

#include <QObject>
#include <QString>

#include <atomic>

class Comdata;

// The three temperatures the board last reported, in the order of its
// reports BoardReport::kTemperature1 to 3; 255.0 until a report came.
struct TempValues
{
    double temp1 = 255.0;
    double temp2 = 255.0;
    double temp3 = 255.0;
};

// Heaters, fan, temperature adjustment, temperature-board self-check and the
// board's firmware version. Sends and never waits for an answer: reported
// values are read from the link.
class TempCtl : public QObject
{
    Q_OBJECT
public:
    static TempCtl *Instance();
    // Asks the board's firmware version at once.
    explicit TempCtl(Comdata *link, QObject *parent = nullptr);

    void Halt();
    int SetTemp(ushort celsius);
    QByteArray syncSetTemp(ushort celsius) const;
    TempValues GetTemp();
    void Get747VersionCMD();
    QString Get747Version() const;
    static QString versionText(const QByteArray &versionBytes);
    // A temperature as the screens show it: always two decimals, so readings
    // side by side line up; "--" while the board has not reported one.
    static QString displayText(double celsius);
    void TempManualAdjust(int value);
    void TempAutoAdjust();
    void Fan_start();
    void Fan_stop();
    bool getTempstate();
    bool SelfChk();
    int Init();
    int errorCode() const { return m_errorCode; }
    static uchar GetCK(const QByteArray &bytes);

    // Sends the adjustment query and waits up to waitMs for the board's answer
    // to it: a reply that arrives after the query, never one kept from
    // earlier. False when none came (*value is then 0).
    bool queryAdjust(qint16 *value, int waitMs);

public slots:
    void TempQueryAdjust();

private:
    Comdata *m_link;
    std::atomic<double> m_temp1 {255.0};
    std::atomic<double> m_temp2 {255.0};
    std::atomic<double> m_temp3 {255.0};
    std::atomic<int> m_errorCode {0};
};

#endif // TEMPCTL_H
