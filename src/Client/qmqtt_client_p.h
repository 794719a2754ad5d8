#ifndef QMQTT_CLIENT_P_H
#define QMQTT_CLIENT_P_H

#include "qmqtt_message.h"
#include "qmqtt_network.h"

#include <QPointer>
#include <QTimer>

namespace QMQTT {

class ClientPrivate
{
public:
    ClientPrivate(const QString &host, quint32 port)
        : m_host(host)
        , m_port(port)
    { }

    // The id to use now; never 0, also after 65535.
    quint16 takeId()
    {
        const quint16 id = m_nextId++;
        if (m_nextId == 0)
            m_nextId = 1;
        return id;
    }

    QString m_host;
    quint32 m_port;
    quint16 m_nextId = 1;
    QString m_clientId;
    QString m_username;
    QString m_password;
    bool m_cleanSession = true;
    int m_keepAlive = 300;
    QPointer<Will> m_will;
    QPointer<Network> m_network;
    QPointer<QTimer> m_keepAliveTimer;
    bool m_connackTaken = false; // the connection's one answer to its log-in has come
};

} // namespace QMQTT

#endif // QMQTT_CLIENT_P_H
