#ifndef SIMTHREAD_H
#define SIMTHREAD_H

#include "simmodel.h"

#include <QJsonObject>
#include <QList>
#include <QThread>

// Simulator models in a thread of their own, for tests and benchmarks that
// drive the program from theirs: its blocking serial, SPI and GPIO calls are
// answered meanwhile. At the end the models are stopped in their thread and
// deleted.
class SimThread
{
public:
    SimThread();
    ~SimThread();
    SimThread(const SimThread &) = delete;
    SimThread &operator=(const SimThread &) = delete;

    // Moves model into the thread, which owns it from now on, and starts it
    // there with its scenario section; false, with the reason in error, when
    // it would not start.
    bool add(SimModel *model, const QJsonObject &section = QJsonObject(), QString *error = nullptr);

    // Runs f in model's thread and returns its result.
    template<typename F>
    static auto onModel(QObject *model, F f) -> decltype(f())
    {
        decltype(f()) result {};
        order();
        postBegin();
        QMetaObject::invokeMethod(
                model,
                [&] {
                    order();
                    result = f();
                    order();
                },
                Qt::BlockingQueuedConnection);
        postEnd();
        order();
        return result;
    }
    static void event(SimModel *model, const QJsonObject &e);

private:
    // Qt's queue, semaphores and QThread::wait() order the caller and the
    // model's thread, but a Qt built without the thread sanitizer hides that
    // from it: an atomic both sides touch shows it the same order, and the
    // call object Qt builds while posting is kept out of its view.
    static void order();
    static void postBegin();
    static void postEnd();

    QThread m_thread;
    QList<SimModel *> m_models;
};

#endif // SIMTHREAD_H
