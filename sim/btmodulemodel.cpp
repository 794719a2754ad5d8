/*
 * Simulates the Bluetooth serial module behind a simulated serial port. The port's received
 * handler logs every byte the instrument writes, picks up an AT+NAME command and may answer it.
 * send writes peer bytes back, and command reports or clears the log. The log and name sit behind
 * a mutex so that received() and name() can be read from another thread.
 */
#include "btmodulemodel.h"

#include "btframe.h"
#include "simserialport.h"

BtModuleModel::BtModuleModel(QObject *parent)
    : SimModel(parent)
{ }

BtModuleModel::~BtModuleModel()
{
    stop();
}

bool BtModuleModel::start(const QJsonObject &section, QString *error)
{
    // Read once per start; the at-silent and at-answer events change it later.
    m_answersAt = section.value(QStringLiteral("answersAt")).toBool(true);
    m_port = new SimSerialPort(QStringLiteral("/dev/ttymxc5"), this);
    connect(m_port, &SimSerialPort::received, this, [this](const QByteArray &data) {
        bool named = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_received.append(data);
            // The module's own command: the name comes without a line end.
            const int at = data.indexOf("AT+NAME");
            if (at >= 0) {
                m_name = data.mid(at + 7);
                named = true;
            }
        }
        // The answer is written after the lock is released; send does not take the mutex.
        if (named && m_answersAt)
            send("OK+Set");
    });
    // On failure the port is deleted and nulled so that send and stop do nothing.
    if (!m_port->open(error)) {
        delete m_port;
        m_port = nullptr;
        return false;
    }
    return true;
}

void BtModuleModel::stop()
{
    delete m_port;
    m_port = nullptr;
}

void BtModuleModel::event(const QJsonObject &event)
{
    const QString name = event.value(QStringLiteral("event")).toString();
    if (name == QLatin1String("send"))
        send(BtFrame::fromEvent(event));
    else if (name == QLatin1String("at-silent") || name == QLatin1String("at-answer"))
        m_answersAt = name == QLatin1String("at-answer");
}

bool BtModuleModel::command(const QString &line, QString *answer)
{
    if (line == QLatin1String("btModule received")) {
        *answer = QString::fromLatin1(received().toHex());
        return true;
    }
    if (line == QLatin1String("btModule name")) {
        *answer = QString::fromLatin1(name());
        return true;
    }
    // Only the byte log is cleared; the last name stays.
    if (line == QLatin1String("btModule clear")) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received.clear();
        *answer = QStringLiteral("ok");
        return true;
    }
    return false;
}

void BtModuleModel::send(const QByteArray &bytes)
{
    if (m_port)
        m_port->write(bytes);
}

QByteArray BtModuleModel::name() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_name;
}

QByteArray BtModuleModel::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}
