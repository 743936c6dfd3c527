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

QString CadastroCliente::sqlBusca(Busca busca)
{
    switch (busca) {
    case Busca::Nome:
        return QStringLiteral("select * from cliente where nome like :texto order by nome");
    case Busca::Cpf:
        return QStringLiteral("select * from cliente where cpf like :texto order by cpf");
    case Busca::Codigo:
        return QStringLiteral("select * from cliente where codigocliente like :texto order by codigocliente");
    case Busca::Telefone:
        break;
    }
    return QStringLiteral("select * from cliente where tel1 like :texto order by nome");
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
        if (e.isConflict())
            q.rereadCurrent();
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
