/*
 * Deletes a quote together with its items and payment plan after a confirmation, in one
 * transaction run by MoneyAction. recusa turns the quote's state into a refusal message. It runs
 * once as a check before the transaction and again inside the write on a fresh read, so a quote
 * approved in between is refused with a conflict. The items and plan rows are deleted before the
 * header.
 */
#include "quotes/exclusaoorcamento.h"

#include "platform/db/dberror.h"
#include "platform/db/moneyaction.h"
#include "platform/db/sqlutil.h"
#include "platform/dialogs/dialogs.h"
#include "quotes/orcamentosql.h"

namespace ravero {

const QString ExclusaoOrcamento::Aprovado
    = QStringLiteral("Este orçamento já foi aprovado e faturado (venda e contas a receber): não pode ser excluído.");

namespace {

// An empty result lets the deletion go ahead. A missing quote gets its own message, approved and
// invalid states share the Aprovado message, and every other state returns empty.
QString recusa(const QSqlRecord &orc)
{
    switch (estadoDoOrcamento(orc)) {
    case EstadoOrcamento::Inexistente:
        return QStringLiteral("Não existe registro de Orcamento(s) !!!");
    case EstadoOrcamento::Aprovado:
    case EstadoOrcamento::Invalido:
        return ExclusaoOrcamento::Aprovado;
    default:
        return {};
    }
}

} // namespace

ExclusaoOrcamento::ExclusaoOrcamento(Connection &connection)
    : m_conn(connection)
{ }

bool ExclusaoOrcamento::exclui(double nota)
{
    const Params n {{QStringLiteral("n"), wholeNumber(nota)}};
    return MoneyAction(m_conn)
        .ask([] {
            return Dialogs::instance().confirm(
                QStringLiteral("Deseja excluir o Registro ?"), QStringLiteral("Exclusão"));
        })
        .check([&] { return recusa(leOrcamento(m_conn, nota)); })
        .write([&](Connection &c) {
            // This is the same test as the check, repeated on the row read inside the transaction;
            // throwing a conflict ends the write with nothing deleted.
            const QString r = recusa(leOrcamento(c, nota, true));
            if (!r.isEmpty())
                throw DbError::conflict(r);
            c.exec(QStringLiteral("DELETE FROM itensorc WHERE Codigonota = :n"), n);
            c.exec(QStringLiteral("DELETE FROM orcamentoparcelas WHERE codigonota = :n"), n);
            // The header goes last, after the rows that carry its number.
            execExpecting(c, QStringLiteral("DELETE FROM orc WHERE CodigoNota = :n"), n);
        })
        .run();
}

} // namespace ravero
