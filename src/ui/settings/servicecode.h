#ifndef SERVICECODE_H
#define SERVICECODE_H

#include <QDateTime>
#include <QString>

#include <functional>

class QDialog;
class QWidget;
class WrongEntryLimiter;

// The dynamic service code that customer service issues for the date and
// time a prompt shows, and the prompt that asks it (the main window's
// service lock and the calibration lot step).
namespace ServiceCode {

// The code for a prompt time (to the minute): the date as yyyyMMdd plus and
// minus powers of time digits raised to date digits, as the recipe names
// them; the right-most eight characters. Empty when the recipe is unreadable.
QString forTime(const QDateTime &at);
QString forTime(const QDateTime &at, const QString &recipe);

// The one limiter of every service-code prompt: leaving a screen does not
// start a new run of tries.
WrongEntryLimiter &limiter();

// Asks the code for the current time (masked entry) and tells a wrong one.
// While the limiter holds, refuses with its message without asking. A prompt
// closed without its button tries no code; dismissedIsWrong still tells it
// as wrong. run executes each box modally (exec() when empty).
bool ask(QWidget *parent, bool dismissedIsWrong = false,
         const std::function<int(QDialog &)> &run = {});

} // namespace ServiceCode

#endif // SERVICECODE_H
