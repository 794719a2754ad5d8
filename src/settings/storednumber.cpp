/*
 * Turns stored values into numbers under one rule set. finite takes numeric variants or trimmed
 * text and refuses any non-finite result. whole reads the variant as text and keeps integers
 * inside an inclusive range. Neither writes its output unless it returns true.
 */
#include "storednumber.h"

namespace StoredNumber {

bool finite(const QVariant &stored, double *value)
{
    bool ok = false;
    double v = 0;
    switch (stored.userType()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        v = stored.toDouble(&ok);
        break;
    case QMetaType::QString:
        // Qt reads "1e400" as infinite and says it failed: either way nothing.
        v = stored.toString().trimmed().toDouble(&ok);
        break;
    // Booleans, lists and empty variants land here and fail.
    default:
        break;
    }
    if (!ok || !qIsFinite(v))
        return false;
    if (value)
        *value = v;
    return true;
}

bool whole(const QVariant &stored, qint64 low, qint64 high, qint64 *value)
{
    bool ok = false;
    const qint64 v = stored.toString().trimmed().toLongLong(&ok);
    if (!ok || v < low || v > high)
        return false;
    if (value)
        *value = v;
    return true;
}

} // namespace StoredNumber
