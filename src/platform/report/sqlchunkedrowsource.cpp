#include "sqlchunkedrowsource.h"

#include <QSqlQuery>
#include <algorithm>

namespace ravero {

SqlChunkedRowSource::SqlChunkedRowSource(
    Connection *connection, const QString &keysSql, const QString &rowsSql, const Params &params, int documentsPerBatch)
    : m_conn(connection)
    , m_rowsSql(rowsSql)
    , m_params(params)
    , m_batch(size_t(std::max(1, documentsPerBatch)))
{
    QSqlQuery q = m_conn->exec(keysSql, params);
    if (q.size() > 0)
        m_keys.reserve(size_t(q.size()));
    while (q.next())
        m_keys.push_back(q.value(0));
    // the first rows now: a report without any is known to be empty at once
    fetchMore();
}

bool SqlChunkedRowSource::fetchMore() const
{
    const int before = rowCount();
    // a batch whose documents have no rows (in the period) gives none: the
    // next one is read at once
    while (rowCount() == before && m_next < m_keys.size()) {
        const size_t last = std::min(m_keys.size(), m_next + m_batch) - 1;
        Params params = m_params;
        params.insert(QStringLiteral("wl_de"), m_keys[m_next]);
        params.insert(QStringLiteral("wl_ate"), m_keys[last]);
        m_next = last + 1;
        QSqlQuery q = m_conn->exec(m_rowsSql, params);
        append(q);
    }
    return rowCount() > before;
}

} // namespace ravero
