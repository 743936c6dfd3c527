/*
 * Shared SQL for the quote actions: inserts with bound values and texts cut to their column
 * widths, the quote's header row and its state, employee and branch lookups, item totals, and
 * reading and re-spreading the payment plan. Money is added and split as whole cents and turned
 * back into doubles only when bound. refazParcelas counts the plan through planoAtual, then
 * rewrites every row in id order on the caller's connection.
 */
#include "quotes/orcamentosql.h"

#include "app/arredonda.h"
#include "app/centavos.h"
#include "platform/db/sqlutil.h"

#include <QSqlQuery>
#include <algorithm>

namespace ravero {

// Looks up the column's width on the connection and cuts the text to it with cutToWidth.
QString cortaTexto(Connection &c, const QString &tabela, const QString &coluna, const QString &texto)
{
    return cutToWidth(texto, c.columnWidth(tabela, coluna));
}

// For two columns this builds INSERT INTO t (a, b) VALUES (:v0, :v1): placeholders are numbered in
// column order, so no column name can clash with a bound name.
QVariant insereLinha(Connection &c, const QString &tabela, const Colunas &colunas)
{
    QStringList nomes;
    QStringList marcas;
    Params params;
    int i = 0;
    for (const auto &[coluna, valor] : colunas) {
        const QString marca = QStringLiteral("v%1").arg(i++);
        nomes << quoteIdentifier(coluna);
        marcas << QLatin1Char(':') + marca;
        QVariant v = valor;
        // Only non-null text is cut; a null string is bound as NULL unchanged, and numbers and
        // dates pass as they are.
        if (v.typeId() == QMetaType::QString && !v.isNull())
            v = cortaTexto(c, tabela, coluna, v.toString());
        params.insert(marca, v);
    }
    const QString sql
        = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(quoteIdentifier(tabela), nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    return c.exec(sql, params).lastInsertId();
}

EstadoOrcamento estadoDoOrcamento(const QSqlRecord &orc)
{
    if (orc.isEmpty())
        return EstadoOrcamento::Inexistente;
    const bool aprovado = !orc.value(QStringLiteral("DataPago")).isNull();
    const bool cancelado = !orc.value(QStringLiteral("datacencelado")).isNull();
    if (aprovado && cancelado)
        return EstadoOrcamento::Invalido;
    if (aprovado)
        return EstadoOrcamento::Aprovado;
    return cancelado ? EstadoOrcamento::Cancelado : EstadoOrcamento::Aberto;
}

QSqlRecord leOrcamento(Connection &c, double nota, bool bloqueia)
{
    // The quote number is bound through wholeNumber; FOR UPDATE is appended only when bloqueia, so
    // the lock lasts for the caller's transaction.
    QSqlQuery q = c.exec(QStringLiteral("SELECT * FROM orc WHERE CodigoNota = :n")
            + (bloqueia ? QStringLiteral(" FOR UPDATE") : QString()),
        {{QStringLiteral("n"), wholeNumber(nota)}});
    return q.next() ? q.record() : QSqlRecord();
}

QString recusaSeNaoAberto(const QSqlRecord &orc)
{
    switch (estadoDoOrcamento(orc)) {
    case EstadoOrcamento::Aberto:
        return {};
    case EstadoOrcamento::Inexistente:
        return QStringLiteral("Nâo existe Numero do Orçamento !!!");
    case EstadoOrcamento::Aprovado:
        return QStringLiteral("Este orçamento já foi aprovado: seus itens e parcelas não podem ser alterados.");
    case EstadoOrcamento::Cancelado:
        return QStringLiteral("Este orçamento foi cancelado: seus itens e parcelas não podem ser alterados.");
    case EstadoOrcamento::Invalido:
        break;
    }
    return QStringLiteral("Este orçamento tem data de aprovação e de cancelamento: seus itens e parcelas não podem "
                          "ser alterados.");
}

Funcionario funcionarioDoUsuario(Connection &c, const QString &usuario)
{
    // With repeated names the lowest employee code wins; the match is on the exact stored name.
    QSqlQuery q = c.exec(QStringLiteral("SELECT codigofuncionario, nomefuncionario FROM funcionario "
                                        "WHERE nomefuncionario = :nome ORDER BY codigofuncionario LIMIT 1"),
        {{QStringLiteral("nome"), usuario}});
    Funcionario f;
    if (q.next()) {
        f.codigo = asNumber(q.value(0));
        f.nome = asText(q.value(1));
    }
    return f;
}

Filial filialConfigurada(Connection &c)
{
    QSqlQuery q = c.exec(QStringLiteral("SELECT Controle, Nome FROM configuracao ORDER BY Controle LIMIT 1"));
    Filial f;
    if (q.next()) {
        f.codigo = asNumber(q.value(0));
        f.nome = asText(q.value(1));
    }
    return f;
}

TotaisItens totaisDosItens(Connection &c, double nota)
{
    QSqlQuery q = c.exec(QStringLiteral("SELECT Preco, Qt, precocheio FROM itensorc WHERE Codigonota = :n"),
        {{QStringLiteral("n"), wholeNumber(nota)}});
    TotaisItens t;
    // Each line is rounded to cents before it is added, so the total is a sum of rounded lines;
    // Preco 10.00, Qt 3 and precocheio 12.50 add 3000 to total and 750 to desconto.
    while (q.next()) {
        const double preco = asNumber(q.value(0));
        const double qt = asNumber(q.value(1));
        ++t.itens;
        t.total += EmCentavos(preco * qt);
        t.desconto += EmCentavos(qt * (asNumber(q.value(2)) - preco));
    }
    return t;
}

bool ehEntrada(const QVariant &condicao)
{
    return asText(condicao).trimmed().toUpper() == QStringLiteral("ENTRADA");
}

// linhas counts every row and parcelas only the non-ENTRADA ones, so linhas > parcelas exactly
// when an ENTRADA row exists; only the first ENTRADA row in id order sets entrada.
PlanoAtual planoAtual(Connection &c, double nota)
{
    QSqlQuery q = c.exec(QStringLiteral("SELECT condicao, entrada FROM orcamentoparcelas WHERE codigonota = :n "
                                        "ORDER BY id"),
        {{QStringLiteral("n"), wholeNumber(nota)}});
    PlanoAtual p;
    bool achouEntrada = false;
    while (q.next()) {
        ++p.linhas;
        if (!ehEntrada(q.value(0))) {
            ++p.parcelas;
        } else if (!achouEntrada) {
            achouEntrada = true;
            p.entrada = EmCentavos(asNumber(q.value(1)));
        }
    }
    return p;
}

Rateio refazParcelas(Connection &c, double nota, const OpcoesRateio &o)
{
    const PlanoAtual atual = planoAtual(c, nota);
    Rateio r;
    // a plan without a down-payment row has nowhere to keep one: the
    // instalments then carry the whole total
    const bool temLinhaDeEntrada = atual.linhas > atual.parcelas;
    // The entry is the requested amount, or the current one when none is given, held between 0 and
    // the total: a request of 1500 cents on a total of 1000 becomes 1000.
    r.entrada = temLinhaDeEntrada
                    ? std::clamp(o.entrada.value_or(atual.entrada), qint64(0), std::max(o.total, qint64(0)))
                    : 0;
    r.parcelas = atual.parcelas;
    const qint64 resto = o.total - r.entrada;
    std::vector<qint64> partes;
    if (r.parcelas > 0) {
        // For 10000 cents over 3 instalments the value is 33.33, that is 3333 cents, and
        // ParcelasComResto gives the shares, the last taking what is left.
        r.valor = EmCentavos(ArredondaCentavos(DeCentavos(resto) / r.parcelas));
        partes = ParcelasComResto(resto, r.parcelas, r.valor);
    }

    QSqlQuery q = c.exec(QStringLiteral("SELECT id, condicao FROM orcamentoparcelas WHERE codigonota = :n ORDER BY id"),
        {{QStringLiteral("n"), wholeNumber(nota)}});
    QList<QPair<int, bool>> linhas;
    while (q.next())
        linhas.append({q.value(0).toInt(), ehEntrada(q.value(1))});

    const QVariant nulo(QMetaType(QMetaType::Double));
    const QVariant total = DeCentavos(o.total);
    int j = 0;
    // Each row gets its own UPDATE; j walks the instalment shares in id order and is advanced
    // before the due date is set.
    for (const auto &[id, entrada] : linhas) {
        QStringList sets {QStringLiteral("valororiginal = :total"), QStringLiteral("entrada = :entrada"),
            QStringLiteral("parcelas = :parcela")};
        Params p {{QStringLiteral("id"), id}, {QStringLiteral("total"), total}};
        QVariant valor;
        if (entrada) {
            valor = r.entrada > 0 ? QVariant(DeCentavos(r.entrada)) : nulo;
            p.insert(QStringLiteral("entrada"), valor);
            p.insert(QStringLiteral("parcela"), valor);
        } else {
            valor = DeCentavos(partes[size_t(j)]);
            ++j;
            p.insert(QStringLiteral("entrada"), o.redata ? QVariant(0.0) : nulo);
            p.insert(QStringLiteral("parcela"), valor);
        }
        if (o.redata) {
            sets << QStringLiteral("valor = :parcela") << QStringLiteral("datavencimento = :vence");
            // j is already advanced here, so the first instalment falls due 30 days after hoje,
            // the second 60, and the down payment on hoje itself.
            p.insert(QStringLiteral("vence"), entrada ? o.hoje : o.hoje.addDays(30 * j));
        }
        if (o.desconto) {
            sets << QStringLiteral("desconto = :desconto");
            p.insert(QStringLiteral("desconto"), DeCentavos(*o.desconto));
        }
        c.exec(
            QStringLiteral("UPDATE orcamentoparcelas SET %1 WHERE id = :id").arg(sets.join(QStringLiteral(", "))), p);
    }
    return r;
}

} // namespace ravero
