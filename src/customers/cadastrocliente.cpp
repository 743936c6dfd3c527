#include "customers/cadastrocliente.h"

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

struct Snapshot {
    bool inserting = false;
    QVariant contador;
    QVariantMap values;
};

Snapshot takeSnapshot(const Dataset &q)
{
    Snapshot s;
    s.inserting = q.state() == Dataset::State::Insert;
    s.contador = q.value(QStringLiteral("Contador"));
    for (const QString &f : q.fieldNames())
        s.values.insert(f, q.value(f));
    return s;
}

// Puts the record back into its editing state with the values it had before
// the failed save: the rows are read again (a rolled-back insert is gone)
// and the typed values are set once more.
void restore(Dataset &q, const Snapshot &s)
{
    if (q.isEditing())
        q.cancel();
    q.refresh();
    QVariantMap current;
    if (s.inserting || !q.locate(QStringLiteral("Contador"), s.contador)) {
        q.append();
    } else {
        q.edit();
        for (const QString &f : q.fieldNames())
            current.insert(f, q.value(f));
    }
    for (auto it = s.values.constBegin(); it != s.values.constEnd(); ++it) {
        if (it.key().compare(QLatin1String("Contador"), Qt::CaseInsensitive) == 0 || !q.hasField(it.key()))
            continue;
        if (s.inserting ? !it.value().isNull() : current.value(it.key()) != it.value())
            q.setValue(it.key(), it.value());
    }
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
    const Snapshot before = takeSnapshot(q);
    bool posted = false; // the record left its editing state
    try {
        q.connection()->transaction([&] {
            // a lost session rolled everything back: start from the typed values
            if (posted)
                restore(q, before);
            posted = false;
            q.post();
            posted = true;
            if (q.number(QStringLiteral("Codigocliente")) == 0) {
                q.edit();
                q.setValue(QStringLiteral("Codigocliente"), q.number(QStringLiteral("Contador")));
                q.post();
            }
            const QString cgc = q.text(QStringLiteral("Cgc"));
            if (!cgc.isEmpty()
                && (q.text(QStringLiteral("Cgccpf")) != cgc || q.text(QStringLiteral("cnpjcpf")) != cgc)) {
                q.edit();
                q.setValue(QStringLiteral("Cgccpf"), cgc);
                q.setValue(QStringLiteral("cnpjcpf"), cgc);
                q.post();
            }
        });
    } catch (...) {
        // a failed first post leaves the record as it was; after it, the
        // rows are read again and the typed values put back
        if (posted)
            restore(q, before);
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
