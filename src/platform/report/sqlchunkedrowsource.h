#pragma once

#include "platform/db/connection.h"
#include "sqlqueryrowsource.h"

#include <vector>

namespace ravero {

// The rows of a long report read in parts, so that its first page shows
// before the last rows are read. The documents the report lists are found
// first (their keys, in the report's order), then their rows a batch of
// documents at a time as the layout reaches them: the rows statement takes
// the batch's first and last keys as :wl_de and :wl_ate and must give the
// rows of those documents only, in the report's order.
class SqlChunkedRowSource : public SqlQueryRowSource
{
public:
    SqlChunkedRowSource(Connection *connection, const QString &keysSql, const QString &rowsSql,
        const Params &params, int documentsPerBatch = 200);

    // Reads the rows of the next batch of documents holding any; false when
    // every batch has been read.
    bool fetchMore() const override;
    // Documents found, rows or not.
    int documentCount() const { return int(m_keys.size()); }
    bool isComplete() const { return m_next >= m_keys.size(); }

private:
    Connection *m_conn;
    QString m_rowsSql;
    Params m_params;
    size_t m_batch;
    std::vector<QVariant> m_keys;
    mutable size_t m_next = 0; // first key of the next batch
};

} // namespace ravero
