#include "readerloop.h"

#include <QThread>

void ReaderLoop::start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = false;
    if (m_looping)
        return;
    // A run that has decided to end takes no lock any more: wait for it, as
    // QThread::start does nothing while it is still returning.
    if (QThread::currentThread() != m_thread)
        m_thread->wait();
    m_looping = true;
    m_thread->start();
}

void ReaderLoop::stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
}

bool ReaderLoop::keepGoing()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_stop)
        return true;
    m_looping = false;
    return false;
}
