#ifndef STEPTRAIL_H
#define STEPTRAIL_H

#include <QVector>

// The steps a run thread goes through, as its starter sees them. The trail
// begins with the step read before the start: the thread's first act
// replaces it, often before a look after the start can find it (a starter
// descheduled as QThread::start returns). Each later look adds the step it
// finds when that differs from the last.
class StepTrail
{
public:
    explicit StepTrail(int before)
        : m_steps {before}
    { }
    void look(int step)
    {
        if (m_steps.last() != step)
            m_steps.append(step);
    }
    const QVector<int> &steps() const { return m_steps; }

private:
    QVector<int> m_steps;
};

#endif // STEPTRAIL_H
