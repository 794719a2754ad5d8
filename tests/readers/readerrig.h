#ifndef READERRIG_H
#define READERRIG_H

#include "instrumentrig.h"
#include "panelcodes.h"
#include "settings/xxtea.h"
#include "simthread.h"
#include "temproot.h"

#include <QJsonObject>

// A reader's signals as a screen receives them: queued into the test's thread,
// since they are emitted in the reader's own thread.
class Caught : public QObject
{
public:
    template<typename Sender, typename... Args>
    Caught(Sender *sender, void (Sender::*signal)(Args...))
    {
        connect(
                sender, signal, this,
                [this](Args... args) { calls << QVariantList {QVariant::fromValue(args)...}; },
                Qt::QueuedConnection);
    }
    int count() const { return calls.size(); }
    QVariantList at(int i) const { return calls.at(i); }

    QList<QVariantList> calls;
};

// Simulated devices in a fresh root, in a thread of their own so that the
// readers may block (as they do on the instrument) while the devices answer.
// The clock runs no faster than the rigs' floor: the readers' answer waits
// (a second to open, three for a card reply) must stay long on a busy machine.
class SimRig
{
    TimeScaleFloor m_floor; // first: the models run on the floor's clock

public:
    // Starts the model with its scenario section; null when it would not start.
    template<typename Model>
    Model *add(Model *model, const QJsonObject &section = QJsonObject())
    {
        QString error;
        if (!thread.add(model, section, &error)) {
            qWarning() << "model did not start:" << error;
            return nullptr;
        }
        return model;
    }

    template<typename F>
    static auto onModel(QObject *model, F f) -> decltype(f())
    {
        return SimThread::onModel(model, f);
    }
    static void event(SimModel *model, const QJsonObject &e) { SimThread::event(model, e); }

    TempRoot root;
    SimThread thread; // after the root: the models stop before it goes
};

#endif // READERRIG_H
