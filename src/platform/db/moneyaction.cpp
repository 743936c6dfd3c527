/*
 * Implements MoneyAction, a builder whose setters only store questions, checks, one write body,
 * datasets and after-steps. run() then executes them in a fixed order: questions, checks, one
 * transaction, re-reads, after-commit steps, the success message, printing. Also the two helpers a
 * write body calls inside that transaction: one locks rows, the other requires an exact
 * affected-row count.
 */
#include "platform/db/moneyaction.h"

#include "platform/db/dataset.h"
#include "platform/dialogs/dialogs.h"

#include <QRegularExpression>

namespace ravero {

MoneyAction::MoneyAction(Connection &connection)
    : m_conn(connection)
{
}

MoneyAction &MoneyAction::ask(std::function<bool()> question)
{
    m_questions.push_back(std::move(question));
    return *this;
}

MoneyAction &MoneyAction::check(std::function<QString()> refusal)
{
    m_checks.push_back(std::move(refusal));
    return *this;
}

MoneyAction &MoneyAction::write(std::function<void(Connection &)> statements)
{
    m_statements = std::move(statements);
    return *this;
}

MoneyAction &MoneyAction::reread(Dataset *dataset)
{
    m_datasets.push_back(dataset);
    return *this;
}

MoneyAction &MoneyAction::afterCommit(std::function<void()> step)
{
    m_afterCommit.push_back(std::move(step));
    return *this;
}

MoneyAction &MoneyAction::success(const QString &message, const QString &caption)
{
    m_success = message;
    m_successCaption = caption;
    return *this;
}

MoneyAction &MoneyAction::print(std::function<void()> printing)
{
    m_print = std::move(printing);
    return *this;
}

MoneyAction &MoneyAction::refusalCaption(const QString &caption)
{
    m_refusalCaption = caption;
    return *this;
}

bool MoneyAction::run()
{
    // the commit below must be the real one, after which the screen is read
    if (m_conn.inTransaction())
        throw DbError(QStringLiteral("Uma ação que grava valores não pode rodar dentro de outra transação."));

    // Questions run in the order added; the first No returns false at once, so later questions are
    // never asked.
    for (const auto &question : m_questions)
        if (!question())
            return false;
    // Only the first refusal is shown; the checks after it are not run.
    for (const auto &check : m_checks) {
        const QString refusal = check();
        if (!refusal.isEmpty()) {
            Dialogs::instance().warning(refusal, m_refusalCaption);
            return false;
        }
    }
    try {
        // With no write body set nothing is written, yet the datasets are still re-read and the
        // success message shown.
        if (m_statements)
            m_conn.transaction([this] { m_statements(m_conn); });
    } catch (const DbError &e) {
        // Only DbError is caught here; any other exception leaves run() with no re-read.
        if (e.isConflict()) {
            // the conflict is what the user must read, even when the
            // screen cannot be read again now
            try {
                for (Dataset *d : m_datasets)
                    if (d->isOpen())
                        d->refresh();
            } catch (const DbError &) {
            }
        }
        // The rethrow keeps the write's own error, never one from the re-read, which the empty
        // catch above drops.
        throw;
    }
    // Reached only after the commit, so from here on an exception from a re-read or a step no
    // longer means nothing was written.
    for (Dataset *d : m_datasets)
        d->refresh();
    for (const auto &step : m_afterCommit)
        step();
    if (!m_success.isEmpty())
        Dialogs::instance().info(m_success, m_successCaption);
    if (m_print)
        m_print();
    return true;
}

QSqlQuery lockRows(Connection &c, const QString &sql, const Params &params)
{
    static const QRegularExpression forUpdate(
        QStringLiteral(R"(\bfor\s+update\b)"), QRegularExpression::CaseInsensitiveOption);
    // Refused outside a transaction, and for SQL with no FOR UPDATE. The words are matched in any
    // case and with any spacing between them.
    if (!c.inTransaction() || !forUpdate.match(sql).hasMatch())
        throw DbError(QStringLiteral("Bloqueio de registros fora de uma transação ou sem FOR UPDATE."));
    return c.exec(sql, params);
}

int execExpecting(Connection &c, const QString &sql, const Params &params, int expected, const QString &conflict)
{
    // Example: expected 1 and an UPDATE whose WHERE found no row gives 0, which throws the
    // conflict; a count of 2 would throw too.
    const int affected = c.exec(sql, params).numRowsAffected();
    if (affected != expected)
        throw DbError::conflict(conflict);
    return affected;
}

} // namespace ravero
