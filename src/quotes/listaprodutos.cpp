#include "quotes/listaprodutos.h"

#include "platform/db/connection.h"
#include "platform/db/sqlutil.h"
#include "platform/text/brformat.h"

#include <QSqlQuery>
#include <algorithm>
#include <charconv>

namespace ravero {

namespace {

enum Coluna { Codigo, Descricao, Quantidade, Preco, Colunas };

// A LIKE pattern over a text: "%" stands for any run of characters, "_"
// for any one.
bool comoLike(QStringView texto, QStringView padrao)
{
    qsizetype t = 0, p = 0, estrela = -1, retorno = 0;
    while (t < texto.size()) {
        if (p < padrao.size() && (padrao[p] == u'_' || padrao[p] == texto[t])) {
            ++t;
            ++p;
        } else if (p < padrao.size() && padrao[p] == u'%') {
            estrela = p++;
            retorno = t;
        } else if (estrela >= 0) {
            p = estrela + 1;
            t = ++retorno;
        } else {
            return false;
        }
    }
    while (p < padrao.size() && padrao[p] == u'%')
        ++p;
    return p == padrao.size();
}

bool temCuringa(const QString &texto)
{
    return texto.contains(u'%') || texto.contains(u'_');
}

bool soDigitos(const QString &texto)
{
    return !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

ListaProdutos::ListaProdutos(QObject *parent)
    : QAbstractTableModel(parent)
{ }

void ListaProdutos::carrega(Connection &connection)
{
    // "Descricao > ''" is one range of the description's index, which holds
    // the rows in (Descricao, controle) order already: no sort on the server
    QSqlQuery q = connection.exec(QStringLiteral("SELECT CodigoProduto, Descricao, quantidade, PrecoVenda, Referencia "
                                                 "FROM produto WHERE Descricao > '' ORDER BY Descricao, controle"));
    std::vector<Produto> lidos;
    if (q.size() > 0)
        lidos.reserve(size_t(q.size()));
    while (q.next()) {
        Produto p;
        p.codigo = asNumber(q.value(0));
        p.descricao = q.value(1).toString();
        p.quantidade = asNumber(q.value(2));
        p.preco = asNumber(q.value(3));
        p.referencia = q.value(4).toString();
        p.descricaoMaiuscula = p.descricao.toUpper();
        p.referenciaMaiuscula = p.referencia.toUpper();
        lidos.push_back(std::move(p));
    }
    beginResetModel();
    m_produtos = std::move(lidos);
    m_visiveis.clear();
    m_todos = true;
    m_filtro.clear();
    endResetModel();
}

bool ListaProdutos::encontra(const Produto &p, const QString &t, bool digitos, double codigo) const
{
    if (digitos && p.codigo == codigo)
        return true;
    if (!temCuringa(t))
        return p.descricaoMaiuscula.startsWith(t) || p.referenciaMaiuscula.contains(t);
    return comoLike(p.descricaoMaiuscula, QString(t + u'%'))
        || comoLike(p.referenciaMaiuscula, QString(u'%' + t + u'%'));
}

void ListaProdutos::filtra(const QString &texto)
{
    const QString t = texto.trimmed().toUpper();
    beginResetModel();
    m_filtro = t;
    m_visiveis.clear();
    m_todos = t.isEmpty() || t == QStringLiteral("%") || t == QStringLiteral("*");
    if (!m_todos) {
        const bool digitos = soDigitos(t);
        double codigo = -1;
        if (digitos) {
            const QByteArray b = t.toLatin1();
            std::from_chars(b.constData(), b.constData() + b.size(), codigo);
        }
        for (int i = 0; i < int(m_produtos.size()); ++i)
            if (encontra(m_produtos[size_t(i)], t, digitos, codigo))
                m_visiveis.push_back(i);
    }
    endResetModel();
}

const ListaProdutos::Produto *ListaProdutos::produto(int row) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    return &m_produtos[size_t(m_todos ? row : m_visiveis[size_t(row)])];
}

int ListaProdutos::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_todos ? int(m_produtos.size()) : int(m_visiveis.size());
}

int ListaProdutos::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Colunas;
}

QVariant ListaProdutos::data(const QModelIndex &index, int role) const
{
    const Produto *p = produto(index.row());
    if (!p)
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == Descricao ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                           : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Codigo:
        return codeText(p->codigo);
    case Descricao:
        return p->descricao;
    case Quantidade:
        return BrFormat::money(p->quantidade);
    case Preco:
        return BrFormat::money(p->preco);
    default:
        return {};
    }
}

QVariant ListaProdutos::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Codigo:
        return QStringLiteral("Codigo");
    case Descricao:
        return QStringLiteral("Descrição do Produto");
    case Quantidade:
        return QStringLiteral("Quant.");
    case Preco:
        return QStringLiteral("Pr.Prazo");
    default:
        return {};
    }
}

int ListaProdutos::largura(int coluna)
{
    static const int larguras[Colunas] = {90, 420, 80, 90};
    return coluna >= 0 && coluna < Colunas ? larguras[coluna] : 0;
}

double ListaProdutos::codigo(int row) const
{
    const Produto *p = produto(row);
    return p ? p->codigo : 0;
}

QString ListaProdutos::descricao(int row) const
{
    const Produto *p = produto(row);
    return p ? p->descricao : QString();
}

QString ListaProdutos::referencia(int row) const
{
    const Produto *p = produto(row);
    return p ? p->referencia : QString();
}

} // namespace ravero
