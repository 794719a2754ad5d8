#ifndef GOAL_H
#define GOAL_H

#include <QString>

// The goal a figure must reach, as the benchmark page states it today, and
// the figure's ratio to it: above 1 the goal is missed.
inline QString goal(double value, double limit, const QString &unit)
{
    return QStringLiteral(" (goal <= %1%2, ratio to goal %3)")
            .arg(limit)
            .arg(unit)
            .arg(QString::number(value / limit, 'f', 3));
}

#endif // GOAL_H
