/*
 * Runs simulator models in a dedicated QThread and lets the caller run work there synchronously
 * through onModel(), which blocks on a queued call. The constructor starts the thread, and add()
 * moves each model into it and starts it there. The destructor stops every model in that thread,
 * then quits and joins the thread and deletes the models. order(), postBegin() and postEnd() only
 * make Qt's existing ordering visible to the thread sanitizer.
 */
#include "simthread.h"

#include <atomic>

#ifdef __SANITIZE_THREAD__
extern "C" void AnnotateIgnoreWritesBegin(const char *file, int line);
extern "C" void AnnotateIgnoreWritesEnd(const char *file, int line);
#endif

namespace {
// Its value is never read: the acquire-release increments on both sides are what give the
// sanitizer its ordering edge.
std::atomic<unsigned> calls {0};
}

void SimThread::order()
{
    calls.fetch_add(1, std::memory_order_acq_rel);
}

void SimThread::postBegin()
{
#ifdef __SANITIZE_THREAD__
    // Without the sanitizer these hooks compile to empty functions.
    AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
#endif
}

void SimThread::postEnd()
{
#ifdef __SANITIZE_THREAD__
    AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
#endif
}

SimThread::SimThread()
{
    // The thread's last steps, before wait() returns in the destructor.
    QObject::connect(&m_thread, &QThread::finished, [] { order(); });
    m_thread.start();
}

SimThread::~SimThread()
{
    // The stops must run while the thread's event loop still runs: a blocking queued call after
    // quit() would never be answered.
    for (SimModel *model : qAsConst(m_models))
        onModel(model, [model] {
            model->stop();
            return true;
        });
    m_thread.quit();
    m_thread.wait();
    // Pairs with the order() in the finished handler, so the sanitizer sees the thread's last
    // steps before the deletes.
    order();
    qDeleteAll(m_models);
}

bool SimThread::add(SimModel *model, const QJsonObject &section, QString *error)
{
    // The model is listed even when start fails, so the destructor still stops and deletes it.
    model->moveToThread(&m_thread);
    m_models << model;
    QString ignored; // models write their reason unasked
    // Models write their reason even when the caller passed no pointer, so it goes to a local
    // string instead.
    QString *reason = error ? error : &ignored;
    return onModel(model, [&] { return model->start(section, reason); });
}

void SimThread::event(SimModel *model, const QJsonObject &e)
{
    onModel(model, [&] {
        model->event(e);
        return true;
    });
}
