#ifndef DBCONDITION_H
#define DBCONDITION_H

#include <QString>
#include <QVariant>
#include <QVector>

class QSqlQuery;

// A WHERE clause over the database's columns: terms joined by AND, each a
// column name and a value that is always bound, never spliced into the text.
// Date-times, dates and times are bound in the text forms the tables store.
class DbCondition
{
public:
    enum Op { Equal, Less, LessEqual, Greater, GreaterEqual, OneOf };

    DbCondition &add(const QString &column, Op op, const QVariant &value);
    DbCondition &equal(const QString &column, const QVariant &value)
    {
        return add(column, Equal, value);
    }
    // column >= from and column < to; an invalid bound is left out.
    DbCondition &window(const QString &column, const QVariant &from, const QVariant &to);
    // The column holds one of values; a null column (a row older than the
    // column) reads as nullAs.
    DbCondition &oneOf(const QString &column, const QVariantList &values, const QVariant &nullAs);

    bool isEmpty() const { return m_terms.isEmpty(); }
    // False when a column name is not a plain identifier; such a condition matches nothing.
    bool isValid() const;
    // The same condition with every term on column from moved to column to.
    DbCondition renamed(const QString &from, const QString &to) const;

    QString sql() const; // "a = ? and b >= ?"; a bad column name gives "0"
    void bind(QSqlQuery &query) const; // adds the values in the order of sql()

    // The stored text forms.
    static QVariant storedForm(const QVariant &value);
    static QString dateTimeText(const QDateTime &dt); // "yyyy-MM-ddTHH:mm:ss"

private:
    struct Term
    {
        QString column;
        Op op;
        QVariant value; // OneOf: the list of values
        QVariant nullAs; // OneOf only
    };
    QVector<Term> m_terms;
};

#endif // DBCONDITION_H
