#include "simthread.h"

SimThread::SimThread()
{
    m_thread.start();
}

SimThread::~SimThread()
{
    for (SimModel *model : qAsConst(m_models))
        onModel(model, [model] {
            model->stop();
            return true;
        });
    m_thread.quit();
    m_thread.wait();
    qDeleteAll(m_models);
}

bool SimThread::add(SimModel *model, const QJsonObject &section, QString *error)
{
    model->moveToThread(&m_thread);
    m_models << model;
    QString ignored; // models write their reason unasked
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
