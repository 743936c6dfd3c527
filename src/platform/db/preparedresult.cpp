/*
 * Adapts a shared, already executed QSqlQuery as a forward-only QSqlResult. Every value, count and
 * record call is passed straight to that statement; only the row position is kept here, through
 * at().
 */
#include "platform/db/preparedresult.h"

#include <QSqlRecord>

namespace ravero {

PreparedResult::PreparedResult(const QSqlDriver *driver, std::shared_ptr<QSqlQuery> statement)
    : QSqlResult(driver)
    , m_statement(std::move(statement))
{
    setForwardOnly(true);
    setSelect(m_statement->isSelect());
    setActive(m_statement->isActive());
    setAt(QSql::BeforeFirstRow);
}

QVariant PreparedResult::data(int i)
{
    return m_statement->value(i);
}

bool PreparedResult::isNull(int i)
{
    return m_statement->isNull(i);
}

bool PreparedResult::reset(const QString &)
{
    // The result cannot run new SQL of its own.
    return false; // runs only through its connection
}

bool PreparedResult::fetchNext()
{
    if (!m_statement->next()) {
        setAt(QSql::AfterLastRow);
        return false;
    }
    // The position counts the rows read: BeforeFirstRow becomes 0, and each further row adds 1.
    setAt(at() < 0 ? 0 : at() + 1);
    return true;
}

bool PreparedResult::fetch(int i)
{
    // forward only: step on to row i
    while (at() < i)
        if (!fetchNext())
            return false;
    // A row behind the position cannot be reached: fetch(2) while on row 5 returns false.
    return at() == i;
}

bool PreparedResult::fetchFirst()
{
    // The first row can only be reached before any row is read, or when already on row 0.
    return at() == QSql::BeforeFirstRow ? fetchNext() : at() == 0;
}

bool PreparedResult::fetchLast()
{
    // Reads through every remaining row to find the last; with no row left it returns false.
    int last = -1;
    while (fetchNext())
        last = at();
    if (last < 0)
        return false;
    setAt(last); // the values read are those of the last row
    return true;
}

int PreparedResult::size()
{
    return m_statement->size();
}

int PreparedResult::numRowsAffected()
{
    return m_statement->numRowsAffected();
}

QSqlRecord PreparedResult::record() const
{
    return m_statement->record();
}

QVariant PreparedResult::lastInsertId() const
{
    return m_statement->lastInsertId();
}

} // namespace ravero
