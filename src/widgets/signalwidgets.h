#ifndef SIGNALWIDGETS_H
#define SIGNALWIDGETS_H

#include <QWidget>

#include <functional>

class QTimer;

// 28 x 28 WLAN strength icon: four arcs lit by the joined network's signal.
class WifiSignalWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WifiSignalWidget(QWidget *parent = nullptr);

    // 0 to 4 arcs for the record of the network in use (signal text 0 to 100).
    static int levelFor(const QString &ssid, const QString &signalText, const QString &joinedName);

    // Where the icon reads the record of the network in use (SSID, signal
    // text): the WLAN link sits on a higher floor, so the application sets it.
    using ConnectionSource = std::function<void(QString *ssid, QString *signalText)>;
    static void setConnectionSource(ConnectionSource source);

public slots:
    void Slots_updateSignal();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *m_timer = nullptr;
};

// 28 x 28 cellular strength icon: five bars lit by the modem's +CSQ value.
class InternetOfThingsSignalWidget : public QWidget
{
    Q_OBJECT

public:
    explicit InternetOfThingsSignalWidget(QWidget *parent = nullptr);

    static int levelFor(int csq);
    int level() const { return m_level; }

    // Connects a new icon to the modem service (signal_getSignal() to its
    // signal read, its answer to slots_currentSignal): the cellular link sits
    // on a higher floor, so the application sets it.
    using ModemConnector = std::function<void(InternetOfThingsSignalWidget *icon)>;
    static void setModemConnector(ModemConnector connector);

signals:
    void signal_getSignal();

public slots:
    void Slots_updateSignal();
    void slots_currentSignal(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_level = -1;
    QTimer *m_timer = nullptr;
};

#endif // SIGNALWIDGETS_H
