/*
 * Provides the vehicle registry's list queries, messages and save and delete rules, all working on
 * a Dataset or Connection handed in by the caller. The list queries share one shape from
 * listaDeVeiculos, paged by CONTROLE. preparaRegistro binds a dataset to one veiculo row by
 * CONTROLE and hooks regrasDeGravacao before every post. grava writes the pending change in a
 * transaction that re-reads the plate's rows under lock, retrying once on a deadlock.
 * motivoParaNaoExcluir looks for the plate in conteos, os and itensos before a delete.
 */
#include "service_orders/cadastroveiculo.h"

#include "platform/db/sqlutil.h"
#include "platform/dialogs/abort.h"

#include <QSqlQuery>

namespace ravero {

namespace {

// Every vehicle list is paged by CONTROLE, and CONTROLE is always the last sort key, so rows
// sharing a plate or model still come in one fixed order.
WindowedListModel::Query listaDeVeiculos(const QString &where, const QString &ordem)
{
    WindowedListModel::Query q;
    q.select = QStringLiteral("CONTROLE, CORPREDOMI, PLACA, MARCAMODEL, nomecliente");
    q.from = QStringLiteral("veiculo");
    q.where = where;
    // An empty ordem sorts by CONTROLE alone; ordem "PLACA" gives PLACA, then CONTROLE.
    q.orderBy
        = ordem.isEmpty() ? QStringList {QStringLiteral("CONTROLE")} : QStringList {ordem, QStringLiteral("CONTROLE")};
    q.key = QStringLiteral("CONTROLE");
    q.pageByKey = true;
    return q;
}

} // namespace

const QString CadastroVeiculo::MsgPlacaVazia = QStringLiteral("Informe a placa do veículo.");
const QString CadastroVeiculo::PerguntaExclusao = QStringLiteral("Deseja excluir o Registro do Veiculo?");

QString CadastroVeiculo::msgPlacaRepetida(const QString &placa)
{
    return QStringLiteral("Já existe um veículo cadastrado com a placa %1.").arg(placa);
}

QString CadastroVeiculo::msgExclusaoComOs(const QString &placa)
{
    return QStringLiteral("O veículo da placa %1 tem ordens de serviço e não pode ser excluído.").arg(placa);
}

WindowedListModel::Query CadastroVeiculo::consultaInicial()
{
    return listaDeVeiculos({}, {});
}

WindowedListModel::Query CadastroVeiculo::consulta(Busca busca, const QString &digitado)
{
    // The column name comes only from these two literals; the typed text reaches the SQL only as
    // the :texto parameter.
    const QString coluna = busca == Busca::Placa ? QStringLiteral("PLACA") : QStringLiteral("MARCAMODEL");
    WindowedListModel::Query q = listaDeVeiculos(coluna + QStringLiteral(" LIKE :texto"), coluna);
    // For example, Busca::Placa with "  abc " binds "abc%", so plates beginning with abc are
    // listed; the escaping makes a typed % or _ match itself, leaving the appended % as the only
    // wildcard.
    q.params.insert(QStringLiteral("texto"), escapeLike(digitado.trimmed()) + QLatin1Char('%'));
    return q;
}

QString CadastroVeiculo::msgEmBranco(Busca busca)
{
    return busca == Busca::Placa ? QStringLiteral("Placa do Veiculo em Branco !!!")
                                 : QStringLiteral("Marca do Veiculo do Veiculo em Branco !!!");
}

QString CadastroVeiculo::sqlRegistro()
{
    return QStringLiteral("SELECT * FROM veiculo WHERE CONTROLE = :CONTROLE");
}

QString CadastroVeiculo::sqlProprietarios()
{
    return QStringLiteral("select codigocliente,nome,negativado from cliente\n"
                          "where negativado<>'S' or negativado is null\n"
                          "order by nome");
}

CaixaBusca::Consulta CadastroVeiculo::consultaProprietarios()
{
    return {.chave = QStringLiteral("codigocliente"),
        .texto = QStringLiteral("nome"),
        .from = QStringLiteral("cliente"),
        .where = QStringLiteral("negativado<>'S' or negativado is null"),
        .orderBy = {QStringLiteral("nome"), QStringLiteral("Contador")},
        .detalhe = QStringLiteral("codigocliente")};
}

void CadastroVeiculo::regrasDeGravacao(Dataset &v)
{
    // The trimmed plate is both what is checked and, further down, what is written back, so "
    // ABC1234 " is stored as "ABC1234".
    const QString placa = v.text(QStringLiteral("PLACA")).trimmed();
    if (placa.isEmpty())
        throw UserError(MsgPlacaVazia);
    Connection &c = *v.connection();
    // On insert the comparison is against 0, so any row with this plate and a CONTROLE other than
    // 0 is a clash; on edit the record's own CONTROLE is excluded, so keeping its plate passes.
    const QVariant controle = v.state() == Dataset::State::Insert ? QVariant(0) : v.value(QStringLiteral("CONTROLE"));
    // A valid result means some other vehicle already has the plate.
    if (c.scalar(QStringLiteral("SELECT 1 FROM veiculo WHERE PLACA = :placa AND CONTROLE <> :controle LIMIT 1"),
             {{QStringLiteral("placa"), placa}, {QStringLiteral("controle"), controle}})
            .isValid())
        throw UserError(msgPlacaRepetida(placa));
    v.setValue(QStringLiteral("PLACA"), placa);
    // nome stays invalid with no owner or when the code matches no cliente row, and both cases
    // store an empty string; ORDER BY Contador picks one row when the code repeats.
    QVariant nome;
    if (!v.isNull(QStringLiteral("codigocliente")))
        nome = c.scalar(
            QStringLiteral("SELECT nome FROM cliente WHERE codigocliente = :codigo ORDER BY Contador LIMIT 1"),
            {{QStringLiteral("codigo"), v.value(QStringLiteral("codigocliente"))}});
    v.setValue(QStringLiteral("nomecliente"), nome.isValid() ? nome : QVariant(QString()));
    v.setValue(QStringLiteral("Veiculo"), v.value(QStringLiteral("MARCAMODEL")));
}

void CadastroVeiculo::preparaRegistro(Dataset &veiculo)
{
    veiculo.setSql(sqlRegistro());
    veiculo.setParam(QStringLiteral("CONTROLE"), QVariant());
    veiculo.setUpdateTable(QStringLiteral("veiculo"), QStringLiteral("CONTROLE"));
    // Every post of this dataset runs the save rules first, and a UserError they throw refuses the
    // post.
    veiculo.addBeforePost([](Dataset &ds) { regrasDeGravacao(ds); });
}

void CadastroVeiculo::grava(Dataset &v)
{
    // A record that is neither being edited nor inserted has nothing to write, so the call returns
    // without touching the database.
    if (!v.isEditing())
        return;
    constexpr int deadlock = 1213;
    Connection &c = *v.connection();
    // The write and the plate are taken once, before the loop, so a retry writes exactly the same
    // values.
    const Dataset::Write w = v.prepareWrite();
    const QString placa = v.text(QStringLiteral("PLACA"));
    QVariant chave;
    for (int tentativa = 0;; ++tentativa) {
        try {
            c.transaction([&] {
                // locks the plate's rows and the gap where a new one would
                // go, so a second save of the plate waits for this one
                QSqlQuery q = c.exec(QStringLiteral("SELECT CONTROLE FROM veiculo WHERE PLACA = :placa FOR UPDATE"),
                    {{QStringLiteral("placa"), placa}});
                // Any row refuses an insert; on an update only a row whose CONTROLE differs from
                // the record's own key (w.whereKey) refuses.
                while (q.next())
                    if (w.insert || q.value(0) != w.whereKey)
                        throw UserError(msgPlacaRepetida(placa));
                // chave keeps what the write returns (the new key after an insert) and is handed
                // to the dataset only after the transaction has committed.
                chave = Dataset::runWrite(c, w);
            });
            break;
        } catch (const DbError &e) {
            // A deadlock on attempt 0 loops once more. A second deadlock, or any other DbError,
            // propagates. A UserError is not caught here and propagates at once.
            if (e.nativeCode() != deadlock || tentativa > 0)
                throw;
        }
    }
    v.written(chave);
}

QString CadastroVeiculo::motivoParaNaoExcluir(Connection &c, const QString &placa)
{
    // A blank plate is never looked up and returns an empty reason, so the vehicle may be deleted.
    if (placa.trimmed().isEmpty())
        return {};
    // LIMIT 1 applies to the whole union, so a single row in any of the three tables makes the
    // result valid.
    const QVariant usado = c.scalar(QStringLiteral("SELECT 1 FROM conteos WHERE placa = :placa UNION ALL "
                                                   "SELECT 1 FROM os WHERE placa = :placa UNION ALL "
                                                   "SELECT 1 FROM itensos WHERE placa = :placa LIMIT 1"),
        {{QStringLiteral("placa"), placa.trimmed()}});
    return usado.isValid() ? msgExclusaoComOs(placa.trimmed()) : QString();
}

} // namespace ravero
