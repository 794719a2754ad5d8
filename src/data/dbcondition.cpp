/*
 * Builds a parameterized WHERE clause. add, equal, window and oneOf append terms; sql() writes
 * them as text with ? placeholders, and bind() adds the values in the same order. Both must
 * therefore be called on the same unchanged condition. Column names are spliced into the text, so
 * each must pass the identifier check, while every value goes through storedForm.
 */
#include "dbcondition.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTime>

namespace {

bool isIdentifier(const QString &column)
{
    // Compiled once and shared by every call.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(column).hasMatch();
}

const char *opText(DbCondition::Op op)
{
    switch (op) {
    case DbCondition::Equal:
        return " = ?";
    case DbCondition::Less:
        return " < ?";
    case DbCondition::LessEqual:
        return " <= ?";
    case DbCondition::Greater:
        return " > ?";
    case DbCondition::GreaterEqual:
        return " >= ?";
    // OneOf is written by sql() itself; it falls through here to the " = ?" fallback.
    case DbCondition::OneOf:
        break;
    }
    return " = ?";
}

} // namespace

DbCondition &DbCondition::add(const QString &column, Op op, const QVariant &value)
{
    m_terms.append({column, op, value, QVariant()});
    return *this;
}

DbCondition &DbCondition::oneOf(const QString &column, const QVariantList &values,
                                const QVariant &nullAs)
{
    m_terms.append({column, OneOf, values, nullAs});
    return *this;
}

DbCondition &DbCondition::window(const QString &column, const QVariant &from, const QVariant &to)
{
    // A null or invalid bound adds no term; with both missing, the condition is unchanged.
    if (from.isValid() && !from.isNull())
        add(column, GreaterEqual, from);
    if (to.isValid() && !to.isNull())
        add(column, Less, to);
    return *this;
}

bool DbCondition::isValid() const
{
    for (const Term &t : m_terms) {
        if (!isIdentifier(t.column))
            return false;
    }
    return true;
}

DbCondition DbCondition::renamed(const QString &from, const QString &to) const
{
    DbCondition c = *this;
    for (Term &t : c.m_terms) {
        if (t.column == from)
            t.column = to;
    }
    return c;
}

QString DbCondition::sql() const
{
    // "0" is a false expression that matches nothing. bind() then adds no values, so the counts of
    // placeholders and values still agree.
    if (!isValid())
        return QStringLiteral("0");
    QStringList parts;
    for (const Term &t : m_terms) {
        if (t.op != OneOf) {
            parts.append(t.column + QLatin1String(opText(t.op)));
            continue;
        }
        QStringList marks;
        // One ? per list value: three values give "ifnull(col, ?) in (?, ?, ?)".
        for (int i = t.value.toList().size(); i > 0; --i)
            marks << QStringLiteral("?");
        parts.append(QStringLiteral("ifnull(%1, ?) in (%2)")
                             .arg(t.column, marks.join(QLatin1String(", "))));
    }
    // No terms give an empty string, which the caller can detect with isEmpty().
    return parts.join(QLatin1String(" and "));
}

void DbCondition::bind(QSqlQuery &query) const
{
    if (!isValid())
        return;
    for (const Term &t : m_terms) {
        if (t.op != OneOf) {
            query.addBindValue(storedForm(t.value));
            continue;
        }
        // nullAs is bound first because its ? comes before the list in sql()'s text.
        query.addBindValue(storedForm(t.nullAs));
        for (const QVariant &v : t.value.toList())
            query.addBindValue(storedForm(v));
    }
}

QString DbCondition::dateTimeText(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QVariant DbCondition::storedForm(const QVariant &value)
{
    // Qt 5 would bind these with milliseconds; the tables hold whole seconds.
    const QVariant null(QVariant::String);
    // An invalid date, time or date-time binds a string-typed null instead of malformed text.
    switch (value.userType()) {
    case QMetaType::QDateTime:
        return value.toDateTime().isValid() ? QVariant(dateTimeText(value.toDateTime())) : null;
    case QMetaType::QDate:
        return value.toDate().isValid()
                ? QVariant(value.toDate().toString(QStringLiteral("yyyy-MM-dd")))
                : null;
    case QMetaType::QTime:
        return value.toTime().isValid()
                ? QVariant(value.toTime().toString(QStringLiteral("HH:mm:ss")))
                : null;
    default:
        return value;
    }
}
