/*
 * Two 28 by 28 status icons, each redrawn on a 4000 ms timer handed to Clock::startTimer. The WLAN
 * icon reads its data at paint time from a process-wide ConnectionSource and checks the reported
 * SSID against GlobalVariable::gs_wificonnectname. The cellular icon is wired once, in its
 * constructor, through a process-wide ModemConnector. It then asks for a reading on each tick and
 * redraws when slots_currentSignal gets the answer. One mutex guards both callbacks, so the
 * connector must be set before a cellular icon is built.
 */
#include "signalwidgets.h"

#include "data/globalvariable.h"
#include "platform/clock.h"

#include <QDebug>
#include <QPainter>
#include <QTimer>

#include <mutex>

namespace {

constexpr int kPollMs = 4000;
const QColor kLit(0, 110, 200);
const QColor kDim(190, 190, 190);

void setUpIcon(QWidget *icon)
{
    icon->setGeometry(0, 0, 28, 28);
    icon->setWindowFlags(Qt::FramelessWindowHint);
}

} // namespace

WifiSignalWidget::WifiSignalWidget(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    setUpIcon(this);
    connect(m_timer, &QTimer::timeout, this, &WifiSignalWidget::Slots_updateSignal);
    Clock::startTimer(m_timer, kPollMs);
}

namespace {
std::mutex g_sourceMutex;
WifiSignalWidget::ConnectionSource g_source;
InternetOfThingsSignalWidget::ModemConnector g_modemConnector;

WifiSignalWidget::ConnectionSource connectionSource()
{
    // The callback is copied out under the lock and called after the lock is released, so a slow
    // source never holds up setConnectionSource.
    std::lock_guard<std::mutex> lock(g_sourceMutex);
    return g_source;
}
} // namespace

void WifiSignalWidget::setConnectionSource(ConnectionSource source)
{
    std::lock_guard<std::mutex> lock(g_sourceMutex);
    g_source = std::move(source);
}

// A record counts only when its SSID equals a non-empty joined name. Signal text 0..25 lights one
// arc, 26..50 two, 51..75 three and 76..100 four. For example "60" gives 3, while "abc" or "101"
// gives 0.
int WifiSignalWidget::levelFor(const QString &ssid, const QString &signalText,
                               const QString &joinedName)
{
    if (joinedName.isEmpty() || ssid != joinedName)
        return 0;
    bool ok = false;
    const int s = signalText.toInt(&ok);
    if (!ok || s < 0 || s > 100)
        return 0;
    if (s <= 25)
        return 1;
    if (s <= 50)
        return 2;
    if (s <= 75)
        return 3;
    return 4;
}

void WifiSignalWidget::Slots_updateSignal()
{
    update();
}

void WifiSignalWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);

    QString ssid;
    QString signalText;
    if (const ConnectionSource source = connectionSource())
        source(&ssid, &signalText);
    const QString joinedName = GlobalVariable::gs_wificonnectname;
    const int level = levelFor(ssid, signalText, joinedName);

    struct Arc
    {
        int x, y, side;
    };
    // Every arc's square is centred on (12, 20), for the largest 0 + 24/2 and 8 + 24/2, so the
    // arcs nest. Angles are in sixteenths of a degree: the arc starts at 35 degrees (560) and
    // sweeps 110 degrees (1760) to 145, even about straight up.
    const Arc arcs[4] = {{12, 20, 1}, {8, 16, 8}, {4, 12, 16}, {0, 8, 24}};
    for (int k = 0; k < 4; ++k) {
        painter.setPen(QPen(level > k ? kLit : kDim, 2));
        painter.drawArc(QRect(arcs[k].x, arcs[k].y, arcs[k].side, arcs[k].side), 560, 1760);
    }
}

// ---------------------------------------------------------------------------

void InternetOfThingsSignalWidget::setModemConnector(ModemConnector connector)
{
    std::lock_guard<std::mutex> lock(g_sourceMutex);
    g_modemConnector = std::move(connector);
}

InternetOfThingsSignalWidget::InternetOfThingsSignalWidget(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    setUpIcon(this);
    ModemConnector connector;
    {
        std::lock_guard<std::mutex> lock(g_sourceMutex);
        connector = g_modemConnector;
    }
    // The connector is copied under the lock and called outside it, so the call never runs while
    // the mutex is held.
    if (connector)
        connector(this);
    else
        qDebug() << "modem service not available: cellular icon not connected";
    connect(m_timer, &QTimer::timeout, this, &InternetOfThingsSignalWidget::Slots_updateSignal);
    Clock::startTimer(m_timer, kPollMs);
}

// +CSQ 2..3 gives 1, 4..6 gives 2, 7..10 gives 3 and 11..31 gives 4. 0, 1, negative values and
// values above 31 give 0. For example 8 gives 3.
int InternetOfThingsSignalWidget::levelFor(int csq)
{
    if (csq >= 2 && csq <= 3)
        return 1;
    if (csq >= 4 && csq <= 6)
        return 2;
    if (csq >= 7 && csq <= 10)
        return 3;
    if (csq >= 11 && csq <= 31)
        return 4;
    return 0;
}

void InternetOfThingsSignalWidget::Slots_updateSignal()
{
    emit signal_getSignal();
}

void InternetOfThingsSignalWidget::slots_currentSignal(int value)
{
    m_level = levelFor(value);
    update();
}

void InternetOfThingsSignalWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::NoPen);
    // Bars stand on row 24 inclusive: heights 6, 9, 12, 15 and 18.
    for (int i = 0; i < 5; ++i) {
        const int top = 19 - 3 * i;
        // m_level starts at -1, so every bar shows dim until the modem's first answer arrives.
        painter.setBrush(m_level > i ? kLit : kDim);
        painter.drawRect(QRect(QPoint(5 + 4 * i, top), QPoint(6 + 4 * i, 24)));
    }
}
