/*
 * Removes one item line from a quote and rebalances the quote. After the delete, the item totals
 * are summed again, the installment plan is rebuilt through refazParcelas, and orc's valor, Total
 * and Parcela are updated. For Host::Hub, the confirmation names the item, each remaining line's
 * Descvalor is recomputed, and redata and the discount go into the rebuild. For the other host,
 * the messages are shorter and only the total is passed.
 */
#include "quotes/exclusaoitemorcamento.h"

#include "app/centavos.h"
#include "platform/db/dberror.h"
#include "platform/db/moneyaction.h"
#include "platform/db/sqlutil.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/brformat.h"
#include "quotes/orcamentosql.h"

#include <QDate>
#include <QSqlQuery>

namespace ravero {

namespace {

const QString kZoviro = QStringLiteral("Zoviro Sistemas");
const QString kUltimo
    = QStringLiteral("O orçamento deve possuir pelo menos um produto. Não é permitido excluir o último item.");
const QString kNaoLocalizado = QStringLiteral("Produto selecionado não foi localizado para exclusão.");

QString dinheiro(qint64 centavos)
{
    return BrFormat::number(DeCentavos(centavos), QStringLiteral("0.00"));
}

// Counts the quote's item lines. It is used before asking and again inside the write.
int contaItens(Connection &c, double nota)
{
    return c
        .scalar(QStringLiteral("SELECT COUNT(*) FROM itensorc WHERE Codigonota = :n"),
            {{QStringLiteral("n"), wholeNumber(nota)}})
        .toInt();
}

} // namespace

ExclusaoItemOrcamento::ExclusaoItemOrcamento(Connection &connection, Host host)
    : m_conn(connection)
    , m_host(host)
{ }

bool ExclusaoItemOrcamento::exclui(double nota, int contador)
{
    Dialogs &dlg = Dialogs::instance();
    const bool hub = m_host == Host::Hub;
    // The count is taken before anything is asked. No items gives a host-specific message, and a
    // single item is refused because a quote keeps at least one product.
    const int itens = contaItens(m_conn, nota);
    if (itens == 0) {
        if (hub)
            dlg.warning(QStringLiteral("Não existe item para excluir."));
        else
            dlg.info(QStringLiteral("Não há produto selecionado para excluir."), kZoviro);
        return false;
    }
    if (itens == 1) {
        dlg.warning(kUltimo, kZoviro);
        return false;
    }
    // The item's name is read here for the hub's confirmation. A missing line is not refused at
    // this point but by the second check below.
    QSqlQuery q = m_conn.exec(QStringLiteral("SELECT Produto FROM itensorc WHERE Contador = :c AND Codigonota = :n"),
        {{QStringLiteral("c"), contador}, {QStringLiteral("n"), wholeNumber(nota)}});
    const bool existe = q.next();
    const QString produto = existe ? asText(q.value(0)) : QString();

    QString mensagem;
    return MoneyAction(m_conn)
        .refusalCaption(kZoviro)
        .ask([&] {
            return hub ? dlg.confirm(QStringLiteral("Deseja realmente excluir o item:\n") + produto + QLatin1Char('?'),
                       QStringLiteral("Zoviro Sistemas - Exclusão"))
                       : dlg.confirm(QStringLiteral("Deseja realmente excluir o produto selecionado do orçamento?"),
                           QStringLiteral("Zoviro Sistemas - Confirmação"));
        })
        .check([&] { return recusaSeNaoAberto(leOrcamento(m_conn, nota)); })
        .check([&] { return existe ? QString() : kNaoLocalizado; })
        .write([&](Connection &c) {
            // The open check runs again under the quote's lock. A quote closed by another
            // workstation after the first check is refused before any line is deleted.
            const QString recusa = recusaSeNaoAberto(leOrcamento(c, nota, true));
            if (!recusa.isEmpty())
                throw DbError::conflict(recusa);
            // Exactly one line must be deleted; otherwise the write fails with kNaoLocalizado, for
            // example when another workstation removed the same line first.
            execExpecting(c, QStringLiteral("DELETE FROM itensorc WHERE Contador = :c AND Codigonota = :n"),
                {{QStringLiteral("c"), contador}, {QStringLiteral("n"), wholeNumber(nota)}}, 1, kNaoLocalizado);
            // If no lines remain after the delete, for example because other deletions ran at the
            // same time, the write is refused with kUltimo.
            if (contaItens(c, nota) < 1)
                throw DbError::conflict(kUltimo);
            if (hub) {
                // each remaining line's discount amount, to the cent
                QSqlQuery linhas = c.exec(QStringLiteral("SELECT Contador, Qt, precocheio, Preco FROM itensorc "
                                                         "WHERE Codigonota = :n"),
                    {{QStringLiteral("n"), wholeNumber(nota)}});
                // The discounts are collected before any update, so this result is fully read
                // first. Each discount is quantity times the gap between precocheio and Preco, in
                // cents: Qt 2, precocheio 10.00 and Preco 9.50 give 100 cents, stored as 1.00.
                QList<QPair<int, qint64>> descontos;
                while (linhas.next()) {
                    const double qt = asNumber(linhas.value(1));
                    descontos.append({linhas.value(0).toInt(),
                        EmCentavos(qt * (asNumber(linhas.value(2)) - asNumber(linhas.value(3))))});
                }
                for (const auto &[linha, d] : descontos)
                    c.exec(QStringLiteral("UPDATE itensorc SET Descvalor = :d WHERE Contador = :c"),
                        {{QStringLiteral("d"), DeCentavos(d)}, {QStringLiteral("c"), linha}});
            }
            const TotaisItens t = totaisDosItens(c, nota);
            OpcoesRateio o;
            o.total = t.total;
            o.redata = hub;
            o.hoje = QDate::currentDate();
            if (hub)
                o.desconto = t.desconto;
            const Rateio r = refazParcelas(c, nota, o);
            // valor and Total both receive the remaining items' total, and Parcela receives the
            // rebuilt per-installment amount.
            c.exec(QStringLiteral("UPDATE orc SET valor = :s, Total = :s, Parcela = :v WHERE CodigoNota = :n"),
                {{QStringLiteral("s"), DeCentavos(t.total)}, {QStringLiteral("v"), DeCentavos(r.valor)},
                    {QStringLiteral("n"), wholeNumber(nota)}});
            // The message is built inside the write but shown only by afterCommit, so nothing is
            // reported when the write throws.
            mensagem = hub ? QStringLiteral("Item excluído com sucesso.\nTotal líquido: %1\nDesconto total: %2\n"
                                            "Entrada mantida: %3\nQuantidade de parcelas mantida: %4\n"
                                            "Novo valor por parcela: %5")
                                 .arg(dinheiro(t.total), dinheiro(t.desconto), dinheiro(r.entrada))
                                 .arg(r.parcelas)
                                 .arg(dinheiro(r.valor))
                           : QStringLiteral("Produto selecionado excluído com sucesso.\n"
                                            "Orçamento e parcelas recalculados automaticamente.");
        })
        .afterCommit([&] { dlg.info(mensagem, kZoviro); })
        .run();
}

} // namespace ravero
