/*
 * Lists products for the product search as a windowed model over produto. The list is paged by the
 * key controle, ordered by Descricao then controle, and limited to rows with a non-blank
 * description. carrega loads the unfiltered list and records its count in m_total. filtra replaces
 * the query with a filter that matches a description prefix, a reference substring and, for
 * all-digit text, an exact code. largura, codigo, descricao and referencia give out-of-range
 * callers 0 or empty.
 */
#include "quotes/listaprodutos.h"

#include "platform/db/connection.h"
#include "platform/db/sqlutil.h"
#include "platform/text/brformat.h"

#include <algorithm>
#include <charconv>

namespace ravero {

namespace {

enum Coluna { Codigo, Descricao, Quantidade, Preco, Colunas };

// The widths follow the order of Coluna, whose last enumerator Colunas is the column count.
const int kLarguras[Colunas] = {90, 420, 80, 90};

// "Descricao > ''" is one range of the description's index, which holds the
// rows in (Descricao, controle) order already
const QString kComDescricao = QStringLiteral("Descricao > ''");

// Only ASCII digits count, and an empty text is false.
bool soDigitos(const QString &texto)
{
    return !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The text as a LIKE pattern with "|" as the escape: "%" and "_" stay
// wildcards, every other character (a backslash too) stands for itself.
QString padrao(const QString &texto)
{
    QString out = texto;
    // Doubling the escape character makes a typed "|" match itself under ESCAPE '|'.
    out.replace(QLatin1Char('|'), QStringLiteral("||"));
    return out;
}

WindowedListModel::Query consulta(const QString &where, const Params &params)
{
    WindowedListModel::Query q;
    q.select = QStringLiteral("controle, CodigoProduto, Descricao, quantidade, PrecoVenda, Referencia");
    q.from = QStringLiteral("produto");
    q.where = where;
    q.orderBy = {QStringLiteral("Descricao"), QStringLiteral("controle")};
    q.key = QStringLiteral("controle");
    q.params = params;
    q.pageByKey = true;
    return q;
}

} // namespace

ListaProdutos::ListaProdutos(Connection &connection, QObject *parent)
    : WindowedListModel(&connection, QStringLiteral("tbProduto"), parent)
{
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    auto dinheiro = [](const QVariant &v) { return BrFormat::money(asNumber(v)); };
    setColumns({
        {.field = QStringLiteral("CodigoProduto"),
            .title = QStringLiteral("Codigo"),
            .format = [](const QVariant &v) { return codeText(v); },
            .alignment = direita,
            .width = kLarguras[Codigo]},
        {.field = QStringLiteral("Descricao"),
            .title = QStringLiteral("Descrição do Produto"),
            .width = kLarguras[Descricao]},
        {.field = QStringLiteral("quantidade"),
            .title = QStringLiteral("Quant."),
            .format = dinheiro,
            .alignment = direita,
            .width = kLarguras[Quantidade]},
        {.field = QStringLiteral("PrecoVenda"),
            .title = QStringLiteral("Pr.Prazo"),
            .format = dinheiro,
            .alignment = direita,
            .width = kLarguras[Preco]},
    });
}

void ListaProdutos::carrega()
{
    // m_total is set only here, so later filtering leaves it at the unfiltered count.
    m_filtro.clear();
    setQuery(consulta(kComDescricao, {}));
    open();
    m_total = count();
}

void ListaProdutos::filtra(const QString &texto)
{
    const QString t = texto.trimmed().toUpper();
    m_filtro = t;
    // A blank text, "%" or "*" shows every product, while m_filtro still keeps what was typed.
    if (t.isEmpty() || t == QStringLiteral("%") || t == QStringLiteral("*")) {
        setQuery(consulta(kComDescricao, {}));
        open();
        return;
    }
    // the texts compared in upper case with a binary collation: no accent or
    // case folding beyond the upper case of both sides
    QString where = kComDescricao
        + QStringLiteral(" AND (UPPER(Descricao) COLLATE utf8mb4_bin LIKE :descricao ESCAPE '|'"
                         " OR UPPER(Referencia) COLLATE utf8mb4_bin LIKE :referencia ESCAPE '|'");
    // The description must start with the text, while the reference may contain it anywhere: "CAN"
    // becomes "CAN%" and "%CAN%".
    Params params {{QStringLiteral("descricao"), QString(padrao(t) + u'%')},
        {QStringLiteral("referencia"), QString(u'%' + padrao(t) + u'%')}};
    // All-digit text also matches the code exactly: "123" finds code 123 as well as descriptions
    // starting with 123.
    if (soDigitos(t)) {
        double codigo = -1;
        const QByteArray b = t.toLatin1();
        // codigo stays at −1 when the conversion fails, for example when the value is out of
        // range.
        std::from_chars(b.constData(), b.constData() + b.size(), codigo);
        where += QStringLiteral(" OR CodigoProduto = :codigo");
        params.insert(QStringLiteral("codigo"), codigo);
    }
    where += u')';
    setQuery(consulta(where, params));
    open();
}

int ListaProdutos::largura(int coluna)
{
    // A column outside the range gets width 0.
    return coluna >= 0 && coluna < Colunas ? kLarguras[coluna] : 0;
}

double ListaProdutos::codigo(int row) const
{
    // A row outside the model gives 0, as descricao and referencia give an empty text.
    return row >= 0 && row < rowCount() ? asNumber(value(row, QStringLiteral("CodigoProduto"))) : 0;
}

QString ListaProdutos::descricao(int row) const
{
    return row >= 0 && row < rowCount() ? asText(value(row, QStringLiteral("Descricao"))) : QString();
}

QString ListaProdutos::referencia(int row) const
{
    return row >= 0 && row < rowCount() ? asText(value(row, QStringLiteral("Referencia"))) : QString();
}

} // namespace ravero
