#ifndef SIMUEVENT_H
#define SIMUEVENT_H

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Sends hot-plug events as the kernel does: one datagram per event,
// "add@/devices/..." then NUL-separated KEY=VALUE fields, to the program's
// datagram socket at /run/uevent under the root.
class SimUevent
{
public:
    using Fields = QList<QPair<QString, QString>>;

    // ACTION, DEVPATH and SEQNUM are added; fields follow in the given order.
    static QByteArray format(const QString &action, const QString &devpath, const Fields &fields,
                             quint64 seqnum);

    // False when no one listens (the program is not running): not an error.
    bool send(const QString &action, const QString &devpath, const Fields &fields);

private:
    quint64 m_seqnum = 0;
};

#endif // SIMUEVENT_H
