/*
 * Adds a product to a quote as a new item. inclui loads the product and refuses a quote that is
 * not open before asking anything. It then chains the questions into a MoneyAction: quantity, a
 * price when the product has none, discount and down payment. Those ask lambdas fill the shared
 * locals (qt, preco, desconto, entrada, totalNovo, plano, recusaOrcamento), which the checks and
 * the write then read. Inside the transaction the write re-reads the quote and the product and
 * inserts the item. It then either updates only the header totals or re-spreads the plan through
 * refazParcelas, and afterCommit shows any message the write left in mensagem.
 */
#include "quotes/inclusaoitemorcamento.h"

#include "app/centavos.h"
#include "platform/db/dberror.h"
#include "platform/db/moneyaction.h"
#include "platform/db/sqlutil.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/brformat.h"
#include "quotes/numerodigitado.h"
#include "quotes/orcamentosql.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

namespace ravero {

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kZoviroAtencao = QStringLiteral("Zoviro Sistemas - Atenção");
const QString kEntradaMaior = QStringLiteral("O valor da entrada não pode ser maior que o total do orçamento.");

// Turns cents into text with two decimals in Brazilian format, for the prompts and messages.
QString dinheiro(qint64 centavos)
{
    return BrFormat::number(DeCentavos(centavos), QStringLiteral("0.00"));
}

QSqlRecord leProduto(Connection &c, double codigo)
{
    // The rows are ordered by controle; when two rows share the code the result is empty, and the
    // caller reports the product as missing.
    QSqlQuery q = c.exec(QStringLiteral("SELECT * FROM produto WHERE CodigoProduto = :cod ORDER BY controle"),
        {{QStringLiteral("cod"), wholeNumber(codigo)}});
    if (!q.next())
        return {};
    QSqlRecord r = q.record();
    // more than one row with the code: not one product
    return q.next() ? QSqlRecord() : r;
}

} // namespace

InclusaoItemOrcamento::InclusaoItemOrcamento(Connection &connection, Host host)
    : m_conn(connection)
    , m_host(host)
{ }

bool InclusaoItemOrcamento::inclui(double nota, double codigoProduto, const ContextoItem &ctx)
{
    Dialogs &dlg = Dialogs::instance();
    // A code of 0 is not looked up at all and is reported as a missing product.
    const QSqlRecord produto = codigoProduto != 0 ? leProduto(m_conn, codigoProduto) : QSqlRecord();
    if (produto.isEmpty()) {
        dlg.warning(QStringLiteral("Não existe este Produto !!!"), kAtencao);
        return false;
    }
    // a quote that is not open is refused before any question
    if (const QString fechado = recusaSeNaoAberto(leOrcamento(m_conn, nota)); !fechado.isEmpty()) {
        dlg.warning(fechado, kZoviroAtencao);
        return false;
    }
    const QString descricao = asText(produto.value(QStringLiteral("Descricao")));

    double qt = 0;
    // The registered price is used as it stands; perguntaPreco only asks when this value is not
    // positive.
    double preco = asNumber(produto.value(QStringLiteral("PrecoVenda")));
    double desconto = 0;
    qint64 entrada = 0;
    qint64 totalNovo = 0;
    qint64 descontoNovo = 0;
    PlanoAtual plano;
    QString recusaOrcamento;

    // Each ask lambda returns false to end the whole action, after showing its warning when there
    // is one. Cancelling the input box ends it silently.
    auto perguntaQuantidade = [&] {
        const auto r = dlg.input(QStringLiteral("Zoviro Sistemas - Quantidade"),
            QStringLiteral("Informe a quantidade do produto:"), QStringLiteral("1"));
        if (!r)
            return false;
        if (r->trimmed().isEmpty()) {
            dlg.warning(QStringLiteral("Quantidade não informada."), kAtencao);
            return false;
        }
        // Text that does not parse becomes 0, which the next test refuses with the same message as
        // zero.
        qt = numeroDigitado(*r).value_or(0);
        if (!(qt > 0)) {
            dlg.warning(QStringLiteral("Informe uma quantidade válida maior que zero."), kAtencao);
            return false;
        }
        return true;
    };
    auto perguntaPreco = [&] {
        if (preco > 0)
            return true;
        const auto r = dlg.input(QStringLiteral("Zoviro Sistemas - Preço"),
            QStringLiteral("O produto \"%1\" não possui preço cadastrado.\nInforme o preço de "
                           "venda:")
                .arg(descricao),
            QStringLiteral("0,00"));
        if (!r)
            return false;
        if (r->trimmed().isEmpty()) {
            dlg.warning(QStringLiteral("Preço não informado. Operação cancelada."), kZoviroAtencao);
            return false;
        }
        preco = numeroDigitado(*r).value_or(0);
        if (!(preco > 0)) {
            dlg.warning(QStringLiteral("Preço inválido. Informe um valor maior que zero."), kZoviroAtencao);
            return false;
        }
        return true;
    };
    auto perguntaDesconto = [&] {
        const auto r = dlg.input(QStringLiteral("Zoviro Sistemas - Desconto"),
            QStringLiteral("Informe o desconto em % (0 = sem desconto):"), QStringLiteral("0"));
        if (!r)
            return false;
        // A blank answer counts as no discount.
        const QString texto = r->trimmed().isEmpty() ? QStringLiteral("0") : *r;
        const std::optional<double> d = numeroDigitado(texto);
        if (!d) {
            dlg.warning(QStringLiteral("O desconto informado não é um número válido."), kAtencao);
            return false;
        }
        desconto = *d;
        if (desconto < 0) {
            dlg.warning(QStringLiteral("O desconto não pode ser negativo."), kAtencao);
            return false;
        }
        if (desconto > 100) {
            dlg.warning(QStringLiteral("O desconto não pode ser maior que 100%."), kAtencao);
            return false;
        }
        return true;
    };
    // the item's amounts: the net price and the line total to the cent, the
    // line's discount what the full price loses
    auto precoLiquido = [&] { return DeCentavos(EmCentavos(preco - desconto / 100.0 * preco)); };
    auto totalDoItem = [&] { return EmCentavos(precoLiquido() * qt); };
    auto descontoDoItem = [&] { return EmCentavos(preco * qt) - totalDoItem(); };

    auto perguntaEntrada = [&] {
        // The quote is read again here, and a refusal is stored in recusaOrcamento rather than
        // ending the ask, so that the first check reports it through MoneyAction.
        const QSqlRecord orc = leOrcamento(m_conn, nota);
        recusaOrcamento = recusaSeNaoAberto(orc);
        if (!recusaOrcamento.isEmpty())
            return true; // the check below refuses
        const TotaisItens itens = totaisDosItens(m_conn, nota);
        // totalNovo is the items' total including this item, the figure the down payment is later
        // checked against.
        totalNovo = itens.total + totalDoItem();
        descontoNovo = itens.desconto + descontoDoItem();
        plano = planoAtual(m_conn, nota);
        entrada = plano.entrada;
        if (m_host == Host::Hub && plano.parcelas < 1)
            return true; // nothing to re-spread: the plan stays as it is
        if (plano.linhas == plano.parcelas)
            return true; // no down-payment row to keep a down payment in
        // The entry form only asks about the down payment when the new total exceeds the Total
        // recorded on the quote. An equal or lower total passes without a question, while the hub
        // always asks.
        if (m_host == Host::Entrada) {
            const qint64 anterior = EmCentavos(asNumber(orc.value(QStringLiteral("Total"))));
            if (totalNovo <= anterior)
                return true;
            dlg.message(QStringLiteral("O total dos produtos (%1) ultrapassa o valor do orçamento (%2).\n\n"
                                       "Diferença: %3.\nO orçamento será atualizado automaticamente e as "
                                       "parcelas serão recalculadas.")
                            .arg(dinheiro(totalNovo), dinheiro(anterior), dinheiro(totalNovo - anterior)),
                kZoviroAtencao, Dialogs::Icon::Information);
        }
        // Declining keeps the current down payment.
        if (!dlg.confirm(QStringLiteral("Deseja ALTERAR o valor da entrada?\nEntrada atual: ") + dinheiro(entrada),
                QStringLiteral("Zoviro Sistemas - Entrada")))
            return true;
        const auto r = dlg.input(QStringLiteral("Zoviro Sistemas - Entrada"),
            QStringLiteral("Informe o novo valor da entrada:"), dinheiro(entrada));
        if (!r)
            return false;
        // Text that is not a number keeps the previous down payment without a warning.
        if (const std::optional<double> e = numeroDigitado(*r))
            entrada = EmCentavos(*e);
        return true;
    };

    QString mensagem;
    bool refeitas = false;
    MoneyAction acao(m_conn);
    acao.refusalCaption(kZoviroAtencao)
        .ask(perguntaQuantidade)
        .ask(perguntaPreco)
        .ask(perguntaDesconto)
        .ask(perguntaEntrada)
        .check([&] { return recusaOrcamento; })
        .check([&] { return entrada > totalNovo ? kEntradaMaior : QString(); })
        .check([&] { return entrada < 0 ? QStringLiteral("O valor da entrada não pode ser negativo.") : QString(); })
        .write([&](Connection &c) {
            // The quote is re-read inside the transaction so that a state change since the
            // questions ends the write as a conflict.
            const QString recusa = recusaSeNaoAberto(leOrcamento(c, nota, true));
            if (!recusa.isEmpty())
                throw DbError::conflict(recusa);
            const QSqlRecord p = leProduto(c, codigoProduto);
            if (p.isEmpty())
                throw DbError::conflict(QStringLiteral("Não existe este Produto !!!"));
            auto campo = [&](const char *nome) { return p.value(QString::fromLatin1(nome)); };
            const Filial filial = filialConfigurada(c);
            const QString hora = ctx.hora.toString(QStringLiteral("HH:mm:ss"));
            // The item stores the net price in Preco, the full price in precocheio, the discount
            // both as a percentage and as an amount, and the reference cut to 10 characters.
            insereLinha(c, QStringLiteral("itensorc"),
                {{QStringLiteral("Codigonota"), nota},
                    {QStringLiteral("Codigoproduto"), asNumber(campo("CodigoProduto"))},
                    {QStringLiteral("Produto"), asText(campo("Descricao"))}, {QStringLiteral("Preco"), precoLiquido()},
                    {QStringLiteral("precocheio"), preco}, {QStringLiteral("Qt"), qt},
                    {QStringLiteral("Desconto"), desconto}, {QStringLiteral("Descvalor"), DeCentavos(descontoDoItem())},
                    {QStringLiteral("total"), DeCentavos(totalDoItem())},
                    {QStringLiteral("PrecoCusto"), campo("PrecoCusto")}, {QStringLiteral("ncm"), campo("ncm")},
                    {QStringLiteral("cest"), campo("cest")}, {QStringLiteral("cfop"), campo("cfop")},
                    {QStringLiteral("cst"), campo("cst")}, {QStringLiteral("cson"), campo("cson")},
                    {QStringLiteral("OrigemMercadoria"), campo("OrigemMercadoria")},
                    {QStringLiteral("referencia"), asText(campo("Referencia")).left(10)},
                    {QStringLiteral("CodigoGrupo"), campo("CodigoGrupo")},
                    {QStringLiteral("Grupo"), campo("Descricaogrupo")}, {QStringLiteral("un"), campo("un")},
                    {QStringLiteral("codigofornecedor"), campo("CodigoFornecedor")},
                    {QStringLiteral("CodigoCliente"), ctx.cliente}, {QStringLiteral("nomecliente"), ctx.nomeCliente},
                    {QStringLiteral("CodigoFuncionario"), ctx.funcionario},
                    {QStringLiteral("funcionario"), ctx.nomeFuncionario}, {QStringLiteral("Data"), ctx.data},
                    {QStringLiteral("datavenc"), ctx.dataVenc}, {QStringLiteral("Hora"), hora},
                    {QStringLiteral("Horafim"), hora}, {QStringLiteral("formapag"), QStringLiteral("BOLETO")},
                    {QStringLiteral("CodigoParcela"), 999999},
                    {QStringLiteral("DescParcela"), QStringLiteral("ORCAMENTO")},
                    {QStringLiteral("Fechada"), QStringLiteral("F")}, {QStringLiteral("filial"), filial.nome},
                    {QStringLiteral("codigofilial"), filial.codigo}});
            // the totals as the database now holds them
            const TotaisItens itens = totaisDosItens(c, nota);
            // The down payment is checked again against the totals the database holds after the
            // insert, which may differ from the totalNovo computed during the questions.
            if (entrada > itens.total)
                throw DbError::conflict(kEntradaMaior);
            // refeitas is set on both paths so that afterCommit picks the caption matching the
            // branch this write took.
            refeitas = false;
            const PlanoAtual atual = planoAtual(c, nota);
            const Params cabecalho {
                {QStringLiteral("n"), wholeNumber(nota)}, {QStringLiteral("s"), DeCentavos(itens.total)}};
            // On the hub, a quote with no instalments only gets its header totals updated, and the
            // message says so.
            if (m_host == Host::Hub && atual.parcelas < 1) {
                c.exec(QStringLiteral("UPDATE orc SET valor = :s, Total = :s WHERE CodigoNota = :n"), cabecalho);
                mensagem = QStringLiteral("Produto incluído; o total do orçamento passou a %1.\n"
                                          "Não existem parcelas para refazer.")
                               .arg(dinheiro(itens.total));
                return;
            }
            refeitas = true;
            // The boolean argument is true only for the hub, which per the class comment re-dates
            // the instalments; the entry form keeps its due dates.
            const Rateio r = refazParcelas(
                c, nota, {itens.total, entrada, itens.desconto, m_host == Host::Hub, QDate::currentDate()});
            Params comParcela = cabecalho;
            // The header's Parcela takes the instalment value that the re-spreading returned.
            comParcela.insert(QStringLiteral("v"), DeCentavos(r.valor));
            c.exec(QStringLiteral("UPDATE orc SET valor = :s, Total = :s, Parcela = :v WHERE CodigoNota = :n"),
                comParcela);
            // Only the hub reports the new plan; the entry form path clears the message, so
            // nothing is shown after the commit.
            if (m_host == Host::Hub)
                mensagem = QStringLiteral("Parcelas refeitas com sucesso.\nValor base: %1\nDesconto total: %2\n"
                                          "Entrada: %3\nParcelas: %4 x %5")
                               .arg(dinheiro(itens.total), dinheiro(itens.desconto), dinheiro(r.entrada))
                               .arg(r.parcelas)
                               .arg(dinheiro(r.valor));
            else
                mensagem.clear();
        })
        .afterCommit([&] {
            // The message is shown only after the commit, so a rolled-back write never reports
            // success.
            if (!mensagem.isEmpty())
                dlg.info(mensagem, refeitas ? QStringLiteral("Zoviro Sistemas") : kZoviroAtencao);
        });
    return acao.run();
}

} // namespace ravero
