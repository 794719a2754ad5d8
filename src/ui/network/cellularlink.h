#ifndef CELLULARLINK_H
#define CELLULARLINK_H

#include <QObject>
#include <QString>

// What the network screens use of the cellular link: its object (signals
// Signals_3gConnected(), Signals_3gNotConnected(), Signals_3gTimeout() and the
// slot ConnectTo3G()) and the three values other threads may read. The
// program's link is handed in by the start-up; without one no modem is known.
class CellularLink
{
public:
    virtual ~CellularLink() = default;
    virtual QObject *object() const = 0;
    virtual QString peerName() const = 0;
    virtual int signalValue() const = 0;
    virtual int resultCode() const = 0;

    static CellularLink *program();
    // Takes ownership; the start-up gives the program's link once.
    static void setProgram(CellularLink *link);
};

// The view of any link class with those names, e.g.
// CellularLink::setProgram(new CellularLinkOf<Net3GConfigThread>(Net3GConfigThread::Instance())).
template<class Link>
class CellularLinkOf : public CellularLink
{
public:
    explicit CellularLinkOf(Link *link)
        : m_link(link)
    { }
    QObject *object() const override { return m_link; }
    QString peerName() const override { return m_link->peerName(); }
    int signalValue() const override { return m_link->signalValue(); }
    int resultCode() const override { return m_link->resultCode(); }

private:
    Link *m_link;
};

#endif // CELLULARLINK_H
