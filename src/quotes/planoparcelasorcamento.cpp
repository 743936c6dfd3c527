/*
 * Generates, deletes and edits the payment-plan rows of a quote, each through a MoneyAction chain.
 * The check step runs the refusal test on the plain connection, so a bad entry is refused before
 * any transaction; the write step repeats it with the quote's row locked and throws
 * DbError::conflict on a refusal, so a quote approved, cancelled or given a plan in between is
 * still caught. Amounts are compared and split as whole cents.
 */
#include "quotes/planoparcelasorcamento.h"

#include "app/arredonda.h"
#include "app/centavos.h"
#include "platform/db/dberror.h"
#include "platform/db/moneyaction.h"
#include "platform/db/sqlutil.h"
#include "platform/dialogs/dialogs.h"
#include "quotes/orcamentosql.h"

#include <QDateTime>
#include <QSqlQuery>
#include <cmath>

namespace ravero {

// Caption of every refusal and of the success message these actions show.
const QString PlanoParcelasOrcamento::Titulo = QStringLiteral("Zoviro Sistemas, Atenção !!!");

namespace {

const QString kSemOrcamento
    = QStringLiteral("Nenhum orçamento selecionado. Selecione um orçamento na listagem (um orçamento novo é feito pela "
                     "\"Inclusão\").");

// Only these two types are spread into instalments; for any other the down payment must be the
// whole total.
bool espalha(const QString &tipo)
{
    return tipo == QStringLiteral("BOLETO") || tipo == QStringLiteral("CREDIARIO");
}

int linhasDoPlano(Connection &c, double nota)
{
    return c
        .scalar(QStringLiteral("SELECT COUNT(*) FROM orcamentoparcelas WHERE codigonota = :n"),
            {{QStringLiteral("n"), wholeNumber(nota)}})
        .toInt();
}

} // namespace

PlanoParcelasOrcamento::PlanoParcelasOrcamento(Connection &connection, const QString &usuario)
    : m_conn(connection)
    , m_usuario(usuario)
{ }

// Returns the first refusal found, typed-data checks before any query, or an empty text when the
// plan may be generated; with bloqueia the quote's row is read FOR UPDATE.
QString PlanoParcelasOrcamento::recusaDoPlano(double nota, const DadosPlano &d, bool bloqueia)
{
    // Both choices are compared trimmed and in upper case, so " sim" counts as SIM.
    const QString tipo = d.tipoPagamento.trimmed().toUpper();
    const QString entrada = d.entrada.trimmed().toUpper();
    if (nota == 0)
        return kSemOrcamento;
    if (tipo.isEmpty())
        return QStringLiteral("Ops, Alguma Coisa Errada, Selecione O Tipo de Pagamento !!!");
    if (entrada.isEmpty())
        return QStringLiteral("Ops, Alguma Coisa Errada, Selecione se vai irá haver entrada !!!");
    if (entrada != QStringLiteral("SIM") && entrada != QStringLiteral("NAO"))
        return QStringLiteral("Ops, Alguma Coisa Errada, Em \"Vai ter entrada\" informe SIM ou NAO !!!");
    if (d.parcelas == 0)
        return QStringLiteral("Ops, Alguma Coisa Errada, Selecione a Quantidade de Parcela(s) !!!");
    // A NaN count fails every comparison and is refused too; 2.5 is refused because its floor
    // differs.
    if (!(d.parcelas >= 1 && d.parcelas <= 99 && d.parcelas == std::floor(d.parcelas)))
        return QStringLiteral("Ops, Alguma Coisa Errada, A Quantidade de Parcela(s) deve ser um número inteiro de 1 "
                              "a 99 !!!");
    const bool sim = entrada == QStringLiteral("SIM");
    // An entry of zero cents or less, or a non-finite one, counts as empty.
    if (sim && !(std::isfinite(d.valorEntrada) && EmCentavos(d.valorEntrada) > 0))
        return QStringLiteral("Ops, Alguma Coisa Errada, Valor da Entrada esta vazio !!!");

    const QSqlRecord orc = leOrcamento(m_conn, nota, bloqueia);
    if (orc.isEmpty())
        return QStringLiteral("Nâo existe Numero do Orçamento !!!");
    const QString fechado = recusaSeNaoAberto(orc);
    if (!fechado.isEmpty())
        return fechado;
    // A quote keeps at most one plan: exclui must remove the old rows first.
    if (linhasDoPlano(m_conn, nota) > 0)
        return QStringLiteral("Este orçamento já possui parcelas. Exclua as parcelas antes de gerar outras.");
    const qint64 total = EmCentavos(asNumber(orc.value(QStringLiteral("Total"))));
    if (total <= 0)
        return QStringLiteral("Ops, Alguma Coisa Errada, O orçamento não tem total para gerar parcelas !!!");
    // With NAO the down payment is 0 whatever was typed in valorEntrada.
    const qint64 e = sim ? EmCentavos(d.valorEntrada) : 0;
    if (e > total)
        return QStringLiteral("Ops, Alguma Coisa Errada, O Valor da Entrada não pode ser maior que o Total do "
                              "Orçamento !!!");
    // On a total of 500.00, BOLETO with an entry of 500.00 is refused since nothing is left to
    // spread; DINHEIRO passes only with SIM and 500.00, and with NAO gives e = 0 and is refused.
    if (espalha(tipo) && e == total)
        return QStringLiteral("Ops, Alguma Coisa Errada, Com entrada igual ao Total do Orçamento não há parcelas "
                              "a gerar: o Valor da Entrada deve ser menor que o Total !!!");
    if (!espalha(tipo) && e != total)
        return QStringLiteral("Ops, Alguma Coisa Errada, O tipo de pagamento %1 não gera parcelas: informe entrada "
                              "SIM com o Total do Orçamento !!!")
            .arg(tipo);
    return {};
}

bool PlanoParcelasOrcamento::gera(double nota, const DadosPlano &d)
{
    // The check runs unlocked before the transaction; write repeats it with bloqueia so the state
    // is tested again under the row lock.
    return MoneyAction(m_conn)
        .refusalCaption(Titulo)
        .check([&] { return recusaDoPlano(nota, d, false); })
        .write([&](Connection &c) {
            const QString recusa = recusaDoPlano(nota, d, true);
            if (!recusa.isEmpty())
                throw DbError::conflict(recusa);
            // Read again inside the transaction, after the locking read, so Total and the client
            // match what was just checked.
            const QSqlRecord orc = leOrcamento(c, nota);
            const QString tipo = d.tipoPagamento.trimmed().toUpper();
            const bool sim = d.entrada.trimmed().toUpper() == QStringLiteral("SIM");
            const qint64 total = EmCentavos(asNumber(orc.value(QStringLiteral("Total"))));
            const qint64 e = sim ? EmCentavos(d.valorEntrada) : 0;
            const int n = int(d.parcelas);
            const QDate hoje = QDate::currentDate();
            const QTime agora = QTime::currentTime();
            const Funcionario func = funcionarioDoUsuario(c, m_usuario);
            const QString numero = wholeNumber(nota);
            const Colunas comuns {{QStringLiteral("codigonota"), nota}, {QStringLiteral("tipopagamento"), tipo},
                {QStringLiteral("codigocliente"), asNumber(orc.value(QStringLiteral("CodigoCliente")))},
                {QStringLiteral("nome"), asText(orc.value(QStringLiteral("NomeCliente")))},
                {QStringLiteral("codigofuncionario"), func.codigo}, {QStringLiteral("nomefuncionario"), func.nome},
                {QStringLiteral("valororiginal"), DeCentavos(total)}, {QStringLiteral("dataemissao"), hoje},
                {QStringLiteral("vezes"), wholeNumber(d.parcelas)}, {QStringLiteral("usuario"), m_usuario},
                {QStringLiteral("hora"), agora}, {QStringLiteral("obs"), d.obs}};
            // The down-payment row is settled at once: due and paid today, valorpg equal to the
            // entry, control number nota/1.
            if (sim)
                insereLinha(c, QStringLiteral("orcamentoparcelas"),
                    comuns
                        + Colunas {{QStringLiteral("condicao"), QStringLiteral("ENTRADA")},
                            {QStringLiteral("controle"), numero + QStringLiteral("/1")},
                            {QStringLiteral("datavencimento"), hoje}, {QStringLiteral("dataquitacao"), hoje},
                            {QStringLiteral("valorpg"), DeCentavos(e)}, {QStringLiteral("entrada"), DeCentavos(e)},
                            {QStringLiteral("parcelas"), DeCentavos(e)}});
            // Types that are not spread stop here, after the down payment, which the checks made
            // equal to the total.
            if (!espalha(tipo))
                return;
            const qint64 resto = total - e;
            // Total 1000.00, entry 100.00 and 3 instalments give resto 90000 cents and shares of
            // 30000; with no entry the shares are 33333, 33333 and 33334 cents.
            const std::vector<qint64> partes
                = ParcelasComResto(resto, n, EmCentavos(ArredondaValor(2, DeCentavos(resto) / n)));
            // Instalment i is labelled "iº PARCELA", controlled as nota/i and due today + 30 x i
            // days.
            for (int i = 1; i <= n; ++i)
                insereLinha(c, QStringLiteral("orcamentoparcelas"),
                    comuns
                        + Colunas {{QStringLiteral("condicao"), QStringLiteral("%1º PARCELA").arg(i)},
                            {QStringLiteral("controle"), numero + QStringLiteral("/%1").arg(i)},
                            {QStringLiteral("datavencimento"), hoje.addDays(30 * i)},
                            {QStringLiteral("parcelas"), DeCentavos(partes[size_t(i - 1)])}});
        })
        .success(QStringLiteral("Gerado com Sucesso !!!"), Titulo)
        .run();
}

bool PlanoParcelasOrcamento::exclui(double nota)
{
    // Shared by check and write; a zero nota is refused before any query.
    auto recusa = [&](Connection &c, bool bloqueia) {
        return nota == 0 ? kSemOrcamento : recusaSeNaoAberto(leOrcamento(c, nota, bloqueia));
    };
    return MoneyAction(m_conn)
        .refusalCaption(Titulo)
        .ask([] { return Dialogs::instance().confirm(QStringLiteral("Deseja excluir ?"), QStringLiteral("Exclusão")); })
        .check([&] { return recusa(m_conn, false); })
        .write([&](Connection &c) {
            const QString r = recusa(c, true);
            if (!r.isEmpty())
                throw DbError::conflict(r);
            // Every row of the quote goes, the down payment and paid rows alike.
            c.exec(QStringLiteral("DELETE FROM orcamentoparcelas WHERE codigonota = :n"),
                {{QStringLiteral("n"), wholeNumber(nota)}});
        })
        .run();
}

bool PlanoParcelasOrcamento::altera(int id, const LinhaPlano &l)
{
    auto recusa = [&](Connection &c, bool bloqueia) -> QString {
        // Values are checked before the row is looked up; NaN, infinite or negative amounts after
        // rounding to cents are refused.
        if (!std::isfinite(l.parcela) || !std::isfinite(l.valorPago) || EmCentavos(l.parcela) < 0
            || EmCentavos(l.valorPago) < 0)
            return QStringLiteral("O valor da parcela não pode ser negativo.");
        if (!l.vencimento.isValid())
            return QStringLiteral("Data de vencimento inválida.");
        // The row's quote is found through its id; a row gone meanwhile yields conflictMessage.
        const QVariant nota = c.scalar(
            QStringLiteral("SELECT codigonota FROM orcamentoparcelas WHERE id = :id"), {{QStringLiteral("id"), id}});
        if (!nota.isValid())
            return conflictMessage();
        return recusaSeNaoAberto(leOrcamento(c, asNumber(nota), bloqueia));
    };
    return MoneyAction(m_conn)
        .refusalCaption(Titulo)
        .check([&] { return recusa(m_conn, false); })
        .write([&](Connection &c) {
            const QString r = recusa(c, true);
            if (!r.isEmpty())
                throw DbError::conflict(r);
            const QString t = QStringLiteral("orcamentoparcelas");
            // Amounts pass through EmCentavos and back so they are stored in whole cents; condicao
            // and usuario are cut to their column widths.
            execExpecting(c,
                QStringLiteral("UPDATE orcamentoparcelas SET condicao = :c, datavencimento = :d, "
                               "parcelas = :p, valorpg = :v, usuario = :u WHERE id = :id"),
                {{QStringLiteral("c"), cortaTexto(c, t, QStringLiteral("condicao"), l.condicao)},
                    {QStringLiteral("d"), l.vencimento}, {QStringLiteral("p"), DeCentavos(EmCentavos(l.parcela))},
                    {QStringLiteral("v"), DeCentavos(EmCentavos(l.valorPago))},
                    {QStringLiteral("u"), cortaTexto(c, t, QStringLiteral("usuario"), l.usuario)},
                    {QStringLiteral("id"), id}});
        })
        .run();
}

} // namespace ravero
