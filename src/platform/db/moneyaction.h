#pragma once

#include "platform/db/connection.h"

#include <QSqlQuery>
#include <QString>
#include <functional>
#include <vector>

namespace ravero {

class Dataset;

// An action that writes money or several rows, always in five steps:
//   1. ask every question (ask): a No ends it, nothing written;
//   2. run every check (check): a refusal is shown as a warning, nothing
//      written;
//   3. write everything in one Connection::transaction of plain statements
//      (write): no dataset posts, no dialogs, no printing in the body;
//   4. inside it, lock what the action depends on (lockRows: SELECT ... FOR
//      UPDATE) and write conditional statements whose affected rows are
//      checked (execExpecting);
//   5. after the commit: re-read the screen's datasets (reread, afterCommit),
//      show the success message (success), print (print).
// The body may run a second time after a lost session (the server rolled
// the first run back), so it takes its inputs from its captures and the
// database only and sets its results afresh on each run.
class MoneyAction {
public:
    explicit MoneyAction(Connection &connection);

    MoneyAction &ask(std::function<bool()> question);
    // A non-empty text refuses the action.
    MoneyAction &check(std::function<QString()> refusal);
    MoneyAction &write(std::function<void(Connection &)> statements);
    MoneyAction &reread(Dataset *dataset);
    MoneyAction &afterCommit(std::function<void()> step);
    MoneyAction &success(const QString &message, const QString &caption = QStringLiteral("Atenção"));
    MoneyAction &print(std::function<void()> printing);
    MoneyAction &refusalCaption(const QString &caption);

    // Runs the steps in their order whatever the order they were given in.
    // True when the statements were committed; false when a question or a
    // check ended the action. A failed write throws its DbError with nothing
    // written; when it was a conflict (a row changed by another workstation)
    // the datasets are read again first.
    bool run();

private:
    Connection &m_conn;
    std::vector<std::function<bool()>> m_questions;
    std::vector<std::function<QString()>> m_checks;
    std::function<void(Connection &)> m_statements;
    std::vector<Dataset *> m_datasets;
    std::vector<std::function<void()>> m_afterCommit;
    QString m_success;
    QString m_successCaption;
    std::function<void()> m_print;
    QString m_refusalCaption = QStringLiteral("Atenção");
};

// Inside the action's transaction: runs a SELECT ... FOR UPDATE, which
// holds the rows it reads until the commit, and returns its query before the
// first row.
QSqlQuery lockRows(Connection &connection, const QString &sql, const Params &params = {});

// Runs a write and requires `expected` affected rows (rows found, for an
// UPDATE); any other count throws DbError::conflict(conflict), which rolls
// the transaction back.
int execExpecting(
    Connection &connection, const QString &sql, const Params &params, int expected = 1, const QString &conflict = {});

} // namespace ravero
