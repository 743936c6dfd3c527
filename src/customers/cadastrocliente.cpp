#include "customers/cadastrocliente.h"

#include "platform/db/moneyaction.h"
#include "platform/db/sqlutil.h"

#include <QCoreApplication>

namespace ravero {

namespace {

// Only the backslash is escaped, so % and _ keep their LIKE meaning.
QString keepWildcards(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return out;
}

} // namespace

QString CadastroCliente::sqlInicial()
{
    return QStringLiteral("select * from cliente order by nome asc limit 100");
}

namespace {

// The grid's columns, a page at a time: the keys of a page come from an
// index alone (the name index for a name, the name and telephone index for
// a telephone), then its rows by key.
WindowedListModel::Query listaDeClientes(const QString &where, const QStringList &ordem)
{
    WindowedListModel::Query q;
    q.select = QStringLiteral("Contador, Codigocliente, Nome, Endereco, Bairro, Tel1");
    q.from = QStringLiteral("cliente");
    q.where = where;
    q.orderBy = ordem + QStringList{QStringLiteral("Contador")};
    q.key = QStringLiteral("Contador");
    q.pageByKey = true;
    return q;
}

// "12" but not "012", "12.0" or "1e3": the text a whole code reads as, so
// comparing the number finds exactly what matching the text would
bool codigoInteiro(const QString &t)
{
    if (t.isEmpty() || t.size() > 15 || (t.size() > 1 && t.startsWith(QLatin1Char('0'))))
        return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

WindowedListModel::Query CadastroCliente::consultaInicial()
{
    WindowedListModel::Query q = listaDeClientes({}, {QStringLiteral("Nome")});
    q.limit = 100;
    return q;
}

WindowedListModel::Query CadastroCliente::consulta(Busca busca, const QString &digitado)
{
    const QString t = digitado.trimmed();
    const Params texto{{QStringLiteral("texto"), textoBusca(busca, digitado)}};
    WindowedListModel::Query q;
    switch (busca) {
    case Busca::Nome:
    case Busca::Telefone: {
        const bool nome = busca == Busca::Nome;
        const QString coluna = nome ? QStringLiteral("Nome") : QStringLiteral("Tel1");
        // an empty box matches every text the column holds: no pattern to
        // test. In name order; equal names by telephone, which the name and
        // telephone index gives without reading the rows.
        q = listaDeClientes(t.isEmpty() ? coluna + QStringLiteral(" IS NOT NULL") : coluna + QStringLiteral(" LIKE :texto"),
                            nome ? QStringList{QStringLiteral("Nome")}
                                 : QStringList{QStringLiteral("Nome"), QStringLiteral("Tel1")});
        if (!t.isEmpty()) {
            q.params = texto;
            // "contains": no index range serves the pattern, so the keys
            // are read once from the index that holds the order (one scan
            // instead of a count and a page that would each read it all)
            q.keysOnce = true;
        }
        return q;
    }
    case Busca::Cpf:
        q = listaDeClientes(QStringLiteral("Cpf LIKE :texto"), {QStringLiteral("Cpf")});
        q.params = texto;
        return q;
    case Busca::Codigo:
        break;
    }
    if (codigoInteiro(t)) {
        q = listaDeClientes(QStringLiteral("Codigocliente = :codigo"), {QStringLiteral("Codigocliente")});
        q.params.insert(QStringLiteral("codigo"), t.toDouble());
    } else {
        q = listaDeClientes(QStringLiteral("Codigocliente LIKE :texto"), {QStringLiteral("Codigocliente")});
        q.params = texto;
    }
    return q;
}

QString CadastroCliente::sqlRegistro()
{
    return QStringLiteral("select * from cliente where Contador = :Contador");
}

QString CadastroCliente::textoBusca(Busca busca, const QString &digitado)
{
    const QString t = digitado.trimmed();
    if (busca == Busca::Nome || busca == Busca::Telefone)
        return QLatin1Char('%') + escapeLike(t) + QLatin1Char('%');
    return keepWildcards(t);
}

QString CadastroCliente::msgNaoEncontrado(Busca busca)
{
    switch (busca) {
    case Busca::Nome:
        return QStringLiteral("Nome do Cliente não Encontrado!!!");
    case Busca::Telefone:
        return QStringLiteral("Telefone do Cliente não Encontrado!!!");
    case Busca::Cpf:
    case Busca::Codigo:
        break;
    }
    return QStringLiteral("Codigo do Cliente não Encontrado!!!");
}

QString CadastroCliente::msgEmBranco(Busca busca)
{
    switch (busca) {
    case Busca::Nome:
        return QStringLiteral("Nome do Cliente em Branco !!!");
    case Busca::Telefone:
        return QStringLiteral("Telefone do Cliente em Branco !!!");
    case Busca::Cpf:
    case Busca::Codigo:
        break;
    }
    return QStringLiteral("Codigo do Cliente em Branco !!!");
}

void CadastroCliente::salvar(Dataset &q)
{
    if (!q.isEditing())
        return;
    Connection &conn = *q.connection();
    const Dataset::Write registro = q.prepareWrite();
    // the copies of Cgc hold what their columns can
    const QString cgc = cutToWidth(q.text(QStringLiteral("Cgc")),
                                   conn.columnWidth(QStringLiteral("cliente"), QStringLiteral("Cgccpf")));
    QVariant contador;
    MoneyAction acao(conn);
    acao.write([&](Connection &c) {
        contador = Dataset::runWrite(c, registro);
        const Params chave{{QStringLiteral("k"), contador}};
        c.exec(QStringLiteral("UPDATE cliente SET Codigocliente = Contador "
                              "WHERE Contador = :k AND IFNULL(Codigocliente, 0) = 0"),
               chave);
        if (!cgc.isEmpty())
            execExpecting(c, QStringLiteral("UPDATE cliente SET Cgccpf = :cgc, cnpjcpf = :cgc WHERE Contador = :k"),
                          {{QStringLiteral("k"), contador}, {QStringLiteral("cgc"), cgc}});
    });
    acao.afterCommit([&] { q.written(contador); });
    try {
        acao.run();
    } catch (const DbError &e) {
        // the customer was deleted behind the screen: show the list as it is
        if (e.isConflict()) {
            try {
                q.rereadCurrent();
            } catch (const DbError &) {
                // the conflict is the message to show
            }
        }
        throw;
    }
}

QString CadastroCliente::motivoParaNaoExcluir(Connection &c, double codigo)
{
    if (codigo == 0)
        return {};
    const Params p{{QStringLiteral("codigo"), codigo}};
    QStringList refs;
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM receber WHERE CodigoCliente = :codigo"), p).toLongLong() > 0)
        refs << QStringLiteral("contas a receber");
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM orc WHERE CodigoCliente = :codigo"), p).toLongLong() > 0)
        refs << QStringLiteral("orçamentos");
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM veiculo WHERE codigocliente = :codigo"), p).toLongLong() > 0)
        refs << QStringLiteral("veículos");
    if (refs.isEmpty())
        return {};
    QString lista = refs.first();
    if (refs.size() == 2)
        lista = refs.at(0) + QStringLiteral(" e ") + refs.at(1);
    else if (refs.size() == 3)
        lista = refs.at(0) + QStringLiteral(", ") + refs.at(1) + QStringLiteral(" e ") + refs.at(2);
    return QStringLiteral("Este cliente não pode ser excluído: há %1 com o seu código.").arg(lista);
}

} // namespace ravero
