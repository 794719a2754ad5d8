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
    Q_UNUSED(section)
    m_port = new SimSerialPort(QStringLiteral("/dev/ttymxc5"), this);
    connect(m_port, &SimSerialPort::received, this, [this](const QByteArray &data) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received.append(data);
    });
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
    if (event.value(QStringLiteral("event")).toString() == QLatin1String("send"))
        send(BtFrame::fromEvent(event));
}

bool BtModuleModel::command(const QString &line, QString *answer)
{
    if (line == QLatin1String("btModule received")) {
        *answer = QString::fromLatin1(received().toHex());
        return true;
    }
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

QByteArray BtModuleModel::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}
