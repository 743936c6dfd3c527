/*
 * Validates and carries out the closing of a quote, either as a cancellation or as an approval
 * that bills it. recusa runs every check in a fixed order and returns the first refusal as text,
 * or empty text when there is none. confirma hands recusa to MoneyAction as the check and grava as
 * the write. grava locks the quote's row, runs recusa again inside its transaction, and only then
 * writes. The file-local helpers format cents, read a record column by name and normalise a plan
 * row's time.
 */
#include "quotes/confirmacaoorcamento.h"

#include "app/arredonda.h"
#include "app/centavos.h"
#include "platform/db/dberror.h"
#include "platform/db/moneyaction.h"
#include "platform/db/sqlutil.h"
#include "platform/text/brformat.h"
#include "quotes/orcamentosql.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <cmath>

namespace ravero {

const QString ConfirmacaoOrcamento::Titulo = QStringLiteral("Zoviro Sistemas, Atenção !!!");
const QString ConfirmacaoOrcamento::Concluido = QStringLiteral("Todo o processo concluido, Parabens !!!");

namespace {

const QString kOpa = QStringLiteral("Opa, Alguma coisa está errado, ");

// Formats an amount held in whole cents with two decimals, for the refusals that compare totals.
QString dinheiro(qint64 centavos)
{
    return BrFormat::number(DeCentavos(centavos), QStringLiteral("0.00"));
}

QVariant campo(const QSqlRecord &r, const char *nome)
{
    return r.value(QString::fromLatin1(nome));
}

// A null value gives empty text. A typed QTime is used as it is, and any other value is parsed as
// an ISO time. Text that does not parse gives an invalid time, whose toString is empty.
QString hora(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QTime t = v.typeId() == QMetaType::QTime ? v.toTime() : QTime::fromString(v.toString(), Qt::ISODate);
    return t.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

ConfirmacaoOrcamento::ConfirmacaoOrcamento(Connection &connection, const QString &usuario)
    : m_conn(connection)
    , m_usuario(usuario)
{ }

QString ConfirmacaoOrcamento::recusa(double nota, const DadosConfirmacao &d)
{
    Connection &c = m_conn;
    // Every statement here binds the quote number as the text wholeNumber makes.
    const Params n {{QStringLiteral("n"), wholeNumber(nota)}};
    if (nota == 0)
        return QStringLiteral("Nenhum orçamento selecionado.");
    // A quote number already stored as Contro in receber means the quote was billed. grava writes
    // the quote number there for each plan row, so this check refuses a second billing.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM receber WHERE Contro = :n"), n).toInt() > 0)
        return kOpa + QStringLiteral("este lançamento ja foi enviados para o Contas a Receber !!!");
    const bool aprova = d.aprovacao.isValid();
    const bool cancela = d.cancelamento.isValid();
    const bool motivo = !d.motivo.trimmed().isEmpty();
    // The input checks run in this order and stop at the first failure. For example, a reason with
    // neither date passes the first three checks and is refused by the last one, which asks for
    // one of the dates.
    if (!aprova && !cancela && !motivo)
        return kOpa + QStringLiteral("os campos não estão preenchidos !!!");
    if (aprova && cancela)
        return kOpa + QStringLiteral("as duas datas estão preenchidas, preencha a correta !!!");
    if (cancela && !motivo)
        return kOpa + QStringLiteral("motivo do cancelamento não está preenchidas !!!");
    if (!aprova && !cancela)
        return kOpa + QStringLiteral("informe a data de fechamento ou a data de cancelamento !!!");

    // The row is read under lock only when a transaction is already open. The call from inside
    // grava's transaction therefore reads under lock, and a call outside any transaction does not.
    const QSqlRecord orc = leOrcamento(c, nota, c.inTransaction());
    const EstadoOrcamento estado = estadoDoOrcamento(orc);
    if (estado == EstadoOrcamento::Inexistente)
        return QStringLiteral("Nâo existe Numero do Orçamento !!!");
    if (estado != EstadoOrcamento::Aberto)
        return kOpa + QStringLiteral("este orçamento já foi aprovado ou cancelado !!!");
    // A cancellation needs none of the money checks below. Only an approval must have matching
    // items, plan rows and products.
    if (cancela)
        return {};

    // Totals are compared in whole cents, so a one-cent gap refuses the approval, for example
    // items of 149.90 against a quote of 150.00.
    const qint64 total = EmCentavos(asNumber(campo(orc, "Total")));
    const TotaisItens itens = totaisDosItens(c, nota);
    if (itens.itens == 0)
        return kOpa + QStringLiteral("o orçamento não possui itens !!!");
    if (itens.total != total)
        return kOpa
            + QStringLiteral("o total dos itens (%1) é diferente do total do orçamento (%2) !!!")
                  .arg(dinheiro(itens.total), dinheiro(total));
    // Each plan row is turned into cents before it is added. Rows of 33.33, 33.33 and 33.34
    // therefore sum to exactly 10000 cents and match a total of 100.00.
    QSqlQuery plano = c.exec(QStringLiteral("SELECT parcelas FROM orcamentoparcelas WHERE codigonota = :n"), n);
    int linhas = 0;
    qint64 soma = 0;
    while (plano.next()) {
        ++linhas;
        soma += EmCentavos(asNumber(plano.value(0)));
    }
    if (linhas == 0)
        return kOpa + QStringLiteral("o orçamento não possui parcelas !!!");
    if (soma != total)
        return kOpa
            + QStringLiteral("a soma das parcelas (%1) é diferente do total do orçamento (%2) !!!")
                  .arg(dinheiro(soma), dinheiro(total));
    // Only the first item in Contador order whose product code has no row in produto is reported.
    // The approval is refused until every item's product exists.
    QSqlQuery faltando = c.exec(QStringLiteral("SELECT i.Codigoproduto FROM itensorc i WHERE i.Codigonota = :n AND "
                                               "NOT EXISTS (SELECT 1 FROM produto p "
                                               "WHERE p.CodigoProduto = i.Codigoproduto) ORDER BY i.Contador"),
        n);
    if (faltando.next())
        return kOpa
            + QStringLiteral("o produto %1 do orçamento não existe mais no cadastro !!!")
                  .arg(wholeNumber(asNumber(faltando.value(0))));
    return {};
}

// The success text depends only on whether an approval date is set, the same test grava uses to
// choose the approval path. The write runs grava, which works on m_conn in its own transaction.
bool ConfirmacaoOrcamento::confirma(double nota, const DadosConfirmacao &d)
{
    return MoneyAction(m_conn)
        .refusalCaption(Titulo)
        .check([&] { return recusa(nota, d); })
        .write([&](Connection &) { grava(nota, d); })
        .success(d.aprovacao.isValid() ? Concluido : QStringLiteral("Cancelamento do orçamento registrado !!!"), Titulo)
        .run();
}

void ConfirmacaoOrcamento::grava(double nota, const DadosConfirmacao &d)
{
    Connection &c = m_conn;
    c.transaction([&] {
        // the quote's row is locked before anything is read: a second
        // workstation waits here and then finds the quote no longer open
        leOrcamento(c, nota, true);
        // The full refusal check runs again under the lock. Any refusal becomes a
        // DbError::conflict, which ends the write before anything is stored.
        const QString r = recusa(nota, d);
        if (!r.isEmpty())
            throw DbError::conflict(r);
        const QString numero = wholeNumber(nota);
        const Params n {{QStringLiteral("n"), numero}};
        // An invalid approval date means the cancellation path, because recusa has already
        // required one of the two dates. The WHERE repeats the open-quote condition, so the
        // statement changes no row if the quote was closed after the check.
        if (!d.aprovacao.isValid()) {
            execExpecting(c,
                QStringLiteral("UPDATE orc SET datacencelado = :d, motivocancelamento = :m, "
                               "cancelamento = 'S' WHERE CodigoNota = :n AND DataPago IS NULL "
                               "AND datacencelado IS NULL"),
                {{QStringLiteral("d"), d.cancelamento},
                    {QStringLiteral("m"),
                        cortaTexto(c, QStringLiteral("orc"), QStringLiteral("motivocancelamento"), d.motivo)},
                    {QStringLiteral("n"), numero}});
            return;
        }
        execExpecting(c,
            QStringLiteral("UPDATE orc SET DataPago = :d WHERE CodigoNota = :n AND DataPago IS NULL "
                           "AND datacencelado IS NULL"),
            {{QStringLiteral("d"), d.aprovacao}, {QStringLiteral("n"), numero}});
        // The quote is read again after the update so that the sale header copies the DataPago
        // just stored.
        const QSqlRecord orc = leOrcamento(c, nota);
        const Filial filial = filialConfigurada(c);
        // Only an Aplicacao equal to DINHEIRO fills the header's due date (set to the quote date),
        // paid date, Parcela and valorpg, with the last two rounded to two places. Any other value
        // leaves these four null.
        const bool dinheiroVista = asText(campo(orc, "Aplicacao")) == QStringLiteral("DINHEIRO");
        const QVariant nada;

        // the sale header
        const QVariant venda = insereLinha(c, QStringLiteral("saida"),
            {{QStringLiteral("Data"), campo(orc, "Data")},
                {QStringLiteral("DataVenc"), dinheiroVista ? campo(orc, "Data") : nada},
                {QStringLiteral("datapago"), dinheiroVista ? campo(orc, "DataPago") : nada},
                {QStringLiteral("Parcela"),
                    dinheiroVista ? QVariant(ArredondaValor(2, asNumber(campo(orc, "Parcela")))) : nada},
                {QStringLiteral("valorpg"),
                    dinheiroVista ? QVariant(ArredondaValor(2, asNumber(campo(orc, "Valorpg")))) : nada},
                {QStringLiteral("hora"), campo(orc, "HORA")}, {QStringLiteral("horafim"), campo(orc, "Horafim")},
                {QStringLiteral("Codigoparcela"), 9999}, {QStringLiteral("Fechada"), QStringLiteral("1")},
                {QStringLiteral("Tipo"), QStringLiteral("1")}, {QStringLiteral("Aplicacao"), campo(orc, "Aplicacao")},
                {QStringLiteral("especie"), campo(orc, "Especie")},
                {QStringLiteral("Descparcela"), campo(orc, "DescParcela")},
                {QStringLiteral("Condicao"), QStringLiteral("ORCAMENTO")},
                {QStringLiteral("Total"), campo(orc, "Total")},
                {QStringLiteral("CodigoFilial"), campo(orc, "codigofilial")},
                {QStringLiteral("filial"), campo(orc, "filial")},
                {QStringLiteral("Codigocliente"), campo(orc, "CodigoCliente")},
                {QStringLiteral("Cliente"), campo(orc, "NomeCliente")}, {QStringLiteral("usuario"), m_usuario},
                {QStringLiteral("CodigoFuncionario"), campo(orc, "CodigoFuncionario")},
                {QStringLiteral("CodigoFunc01"), campo(orc, "CodigoFuncionario")},
                {QStringLiteral("nomefuncionario"), campo(orc, "funcionario")}});
        // The value insereLinha returns for the header is taken as the sale number. It becomes the
        // Codigonota of every sale line and, as text, the CodigoNota of every receivable.
        const QString numeroVenda = wholeNumber(venda.toDouble());

        // a sale line per item, the stock lowered in the statement
        QSqlQuery itens = c.exec(QStringLiteral("SELECT * FROM itensorc WHERE Codigonota = :n ORDER BY Contador"), n);
        // All item records are read into a list before the loop, so the statements the loop runs
        // on the same connection do not interleave with this result.
        QList<QSqlRecord> linhas;
        while (itens.next())
            linhas << itens.record();
        for (const QSqlRecord &item : linhas) {
            // Of the produto rows with this code, only the one with the lowest controle is locked
            // and lowered. FOR UPDATE holds that row until the transaction ends.
            QSqlQuery p = lockRows(c,
                QStringLiteral("SELECT controle FROM produto WHERE CodigoProduto = :c "
                               "ORDER BY controle LIMIT 1 FOR UPDATE"),
                {{QStringLiteral("c"), campo(item, "Codigoproduto")}});
            // A product removed after recusa ran stops the whole approval with a conflict, so no
            // partial sale is stored.
            if (!p.next())
                throw DbError::conflict(kOpa
                    + QStringLiteral("o produto %1 do orçamento não existe mais no "
                                     "cadastro !!!")
                          .arg(wholeNumber(asNumber(campo(item, "Codigoproduto")))));
            const int controle = p.value(0).toInt();
            const Params k {{QStringLiteral("k"), controle}};
            Params baixa = k;
            baixa.insert(QStringLiteral("q"), asNumber(campo(item, "Qt")));
            // A null stock counts as zero, so a product with no quantity and Qt 2 ends at -2. The
            // stock may go below zero.
            execExpecting(c,
                QStringLiteral("UPDATE produto SET quantidade = COALESCE(quantidade, 0) - :q "
                               "WHERE controle = :k"),
                baixa);
            // The product is read back after the decrement, so a stock of 10 with Qt 3 records 7.
            // The product's other columns are copied into the line as they stand at this moment.
            QSqlQuery lido = c.exec(QStringLiteral("SELECT * FROM produto WHERE controle = :k"), k);
            lido.next();
            const QSqlRecord prod = lido.record();
            insereLinha(c, QStringLiteral("itenssaida"),
                {{QStringLiteral("Codigonota"), venda.toDouble()}, {QStringLiteral("Qt"), campo(item, "Qt")},
                    {QStringLiteral("Preco"), campo(item, "Preco")},
                    {QStringLiteral("Produto"), campo(item, "Produto")},
                    {QStringLiteral("Codigoproduto"), std::round(asNumber(campo(item, "Codigoproduto")))},
                    {QStringLiteral("estoqueanterior"), campo(prod, "quantidade")},
                    {QStringLiteral("Referencia"), campo(prod, "Referencia")},
                    {QStringLiteral("PrecoCusto"), campo(prod, "PrecoCusto")},
                    {QStringLiteral("precocheio"), campo(prod, "PrecoVenda")},
                    {QStringLiteral("custoatual"), campo(prod, "custoatual")},
                    {QStringLiteral("custonovo"), campo(prod, "custonovo")},
                    {QStringLiteral("preconota"), campo(prod, "Preco")}, {QStringLiteral("ncm"), campo(prod, "ncm")},
                    {QStringLiteral("cfop"), campo(prod, "cfop")}, {QStringLiteral("cest"), campo(prod, "cest")},
                    {QStringLiteral("csosn"), campo(prod, "cson")},
                    {QStringLiteral("CodigoGrupo"), campo(prod, "CodigoGrupo")},
                    {QStringLiteral("Grupo"), campo(prod, "Descricaogrupo")},
                    {QStringLiteral("codigosubgrupo"), campo(prod, "CodigoSubGrupo")},
                    {QStringLiteral("subgrupo"), campo(prod, "SubGrupo")},
                    {QStringLiteral("CodigoGrife"), campo(prod, "CodigoGrife")},
                    {QStringLiteral("Grife"), campo(prod, "DescricaoGrife")},
                    {QStringLiteral("codbarra"), campo(prod, "codbarra")},
                    {QStringLiteral("codbarratrib"), campo(prod, "codbarratrib")},
                    {QStringLiteral("codbarrainterno"), campo(prod, "codbarrainterno")},
                    {QStringLiteral("fechada"), campo(orc, "Fechada")},
                    {QStringLiteral("CodigoFuncionario"), campo(orc, "CodigoFuncionario")},
                    {QStringLiteral("CodigoFunc01"), campo(orc, "CodigoFuncionario")},
                    {QStringLiteral("nomefunciionario"), campo(orc, "NomeFuncionario")},
                    {QStringLiteral("Funcionario"), campo(orc, "NomeFuncionario")},
                    {QStringLiteral("CodigoParcela"), campo(orc, "CodigoParcela")},
                    {QStringLiteral("DescParcela"), campo(orc, "DescParcela")},
                    {QStringLiteral("Data"), campo(orc, "Data")}, {QStringLiteral("DataVenc"), campo(orc, "DataVenc")},
                    {QStringLiteral("Codigocliente"), campo(orc, "CodigoCliente")},
                    {QStringLiteral("Cliente"), campo(orc, "NomeCliente")},
                    {QStringLiteral("NomeCliente"), campo(orc, "NomeCliente")},
                    {QStringLiteral("codigofilial"), campo(orc, "codigofilial")},
                    {QStringLiteral("filial"), campo(orc, "filial")}, {QStringLiteral("Usuario"), m_usuario},
                    {QStringLiteral("Hora"), campo(orc, "HORA")}, {QStringLiteral("Horafim"), campo(orc, "Horafim")}});
        }

        // a receivable per plan row, unless the first row was cancelled
        QSqlQuery plano
            = c.exec(QStringLiteral("SELECT * FROM orcamentoparcelas WHERE codigonota = :n ORDER BY id"), n);
        QList<QSqlRecord> parcelas;
        while (plano.next())
            parcelas << plano.record();
        // Only the first plan row's datacancelado is examined. If it is set, no row gets a
        // receivable; if it is null, every row gets one.
        if (!parcelas.isEmpty() && campo(parcelas.first(), "datacancelado").isNull()) {
            int k = 0;
            for (const QSqlRecord &p : parcelas) {
                // k numbers the rows from 1 in id order. For quote 57 with three rows, Controles
                // becomes 57/1, 57/2 and 57/3, and Condicao runs from 1º PARCELA to 3º PARCELA.
                ++k;
                const QString origem = wholeNumber(asNumber(campo(p, "codigonota")));
                const bool quitada = !campo(p, "dataquitacao").isNull();
                const QString h = hora(campo(p, "hora"));
                // Contro holds the quote number, which recusa counts to refuse a second billing.
                // CodigoNota holds the new sale's number.
                Colunas col {{QStringLiteral("Contro"), origem}, {QStringLiteral("CodigoNota"), numeroVenda},
                    {QStringLiteral("Controles"), origem + QStringLiteral("/%1").arg(k)},
                    {QStringLiteral("Condicao"), QStringLiteral("%1º PARCELA").arg(k)},
                    {QStringLiteral("Tipo"), QStringLiteral("2")}, {QStringLiteral("Fechada"), QStringLiteral("2")},
                    {QStringLiteral("DescParcela"), QStringLiteral("ORCAMENTO")},
                    {QStringLiteral("CodigoParcela"), 9999}, {QStringLiteral("CodigoFilial"), 1},
                    {QStringLiteral("NomeFilial"), filial.nome}, {QStringLiteral("filial"), filial.nome},
                    {QStringLiteral("CodigoCliente"), campo(p, "codigocliente")},
                    {QStringLiteral("Nome"), campo(p, "nome")}, {QStringLiteral("NomeCliente"), campo(p, "nome")},
                    {QStringLiteral("CodigoFuncionario"), campo(p, "codigofuncionario")},
                    {QStringLiteral("NomeFuncionario"), campo(p, "nomefuncionario")},
                    {QStringLiteral("Funcionario"), campo(p, "nomefuncionario")},
                    {QStringLiteral("Valor"), campo(p, "parcelas")},
                    {QStringLiteral("Total"), campo(p, "valororiginal")},
                    {QStringLiteral("DataEmissao"), campo(p, "dataemissao")},
                    {QStringLiteral("Data"), campo(p, "dataemissao")},
                    {QStringLiteral("DataVenc"), campo(p, "datavencimento")}, {QStringLiteral("usuario"), m_usuario},
                    {QStringLiteral("hora"), h}, {QStringLiteral("horafim"), h},
                    {QStringLiteral("Aplicacao"), campo(p, "condicao")},
                    {QStringLiteral("Condicaovenda"), campo(p, "condicao")},
                    {QStringLiteral("Opcaovenda"), campo(p, "condicao")},
                    {QStringLiteral("tipovenda"), campo(p, "condicao")}};
                // A row with a dataquitacao is stored as already paid, dated on that day, with its
                // valorpg as the amount paid.
                if (quitada)
                    col += Colunas {{QStringLiteral("Pago"), QStringLiteral("S")},
                        {QStringLiteral("DataQuitacao"), campo(p, "dataquitacao")},
                        {QStringLiteral("DataPago"), campo(p, "dataquitacao")},
                        {QStringLiteral("TotalPg"), campo(p, "valorpg")}};
                insereLinha(c, QStringLiteral("receber"), col);
            }
        }

        // the cash entry of the paid down payment, dated with the approval
        QList<QSqlRecord> pagas;
        // The paid rows are gathered separately from the receivables loop. This step therefore
        // runs even when the first plan row was cancelled and no receivable was written.
        for (const QSqlRecord &p : parcelas)
            if (!campo(p, "dataquitacao").isNull())
                pagas << p;
        // A cash entry is written only when exactly one plan row is paid; with none, or with two
        // or more, no caixa row is written. Its amount is that row's valorpg, its date is the
        // approval date and its time is the current time.
        if (pagas.size() == 1) {
            const QSqlRecord &p = pagas.first();
            insereLinha(c, QStringLiteral("caixa"),
                {{QStringLiteral("Tipo"), QStringLiteral("CREDITO")}, {QStringLiteral("Descricao"), campo(p, "nome")},
                    {QStringLiteral("Opcao"), QStringLiteral("2")}, {QStringLiteral("Tp"), QStringLiteral("1")},
                    {QStringLiteral("NomeFunciionario"), campo(p, "nomefuncionario")},
                    {QStringLiteral("CodigoCliente"), campo(p, "codigocliente")},
                    {QStringLiteral("CodigoFuncionario"), campo(p, "codigofuncionario")},
                    {QStringLiteral("Data"), d.aprovacao}, {QStringLiteral("Credito"), campo(p, "valorpg")},
                    {QStringLiteral("valor"), campo(p, "valorpg")},
                    {QStringLiteral("especie"), campo(p, "tipopagamento")},
                    {QStringLiteral("Condicao"), campo(p, "tipopagamento")}, {QStringLiteral("Hora"), HoraAtual()},
                    {QStringLiteral("es"), QStringLiteral("E")}, {QStringLiteral("Usuario"), m_usuario},
                    {QStringLiteral("CodigoNota"), wholeNumber(asNumber(campo(p, "codigonota")))},
                    {QStringLiteral("codigofilial"), 1}, {QStringLiteral("filial"), filial.nome},
                    {QStringLiteral("obssaida"), campo(p, "obs")}});
        }
    });
}

} // namespace ravero
