#pragma once

#include <QSqlQuery>
#include <QSqlResult>
#include <memory>

namespace ravero {

// The rows of a statement that stays prepared on the server, handed to the
// caller as its own QSqlQuery. Dropping that query leaves the statement
// prepared for its next run (a QSqlQuery of its own would close it). The
// rows read are the statement's latest: running the same statement again
// replaces them.
class PreparedResult : public QSqlResult {
public:
    PreparedResult(const QSqlDriver *driver, std::shared_ptr<QSqlQuery> statement);

protected:
    QVariant data(int i) override;
    bool isNull(int i) override;
    bool reset(const QString &sql) override;
    bool fetch(int i) override;
    bool fetchNext() override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    QVariant lastInsertId() const override;

private:
    std::shared_ptr<QSqlQuery> m_statement;
};

} // namespace ravero
