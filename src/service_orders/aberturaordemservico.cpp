/*
 * Opens and deletes service-order openings for a vehicle plate through Connection. recusaAbertura
 * and recusaExclusao return a refusal text, or an empty string when nothing stops the action, and
 * MoneyAction runs them as checks before its transaction. Each write lambda then locks rows and
 * repeats the deciding check under the lock, throwing DbError::conflict when another workstation
 * got there first. kOsAberta serves both the early check and the locked re-check, so both read the
 * same rule of what counts as open.
 */
#include "service_orders/aberturaordemservico.h"

#include "platform/db/connection.h"
#include "platform/db/moneyaction.h"
#include "platform/db/sqlutil.h"
#include "platform/dialogs/dialogs.h"

#include <QDateTime>
#include <QSqlQuery>

namespace ravero {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// The vehicle rows of a plate, locked; their current order and its state.
const QString kTravaVeiculo
    = QStringLiteral("SELECT CONTROLE, Veiculo, CORPREDOMI, codigocliente, nomecliente, numeroosatual, fechadoos "
                     "FROM veiculo WHERE PLACA = :placa ORDER BY CONTROLE FOR UPDATE");

// The order open for a plate: fechadoos "N" and the opening it names not
// closed.
const QString kOsAberta = QStringLiteral("SELECT v.numeroosatual FROM veiculo v "
                                         "WHERE v.PLACA = :placa AND v.fechadoos = 'N' "
                                         "AND NOT EXISTS (SELECT 1 FROM conteos c WHERE c.id = v.numeroosatual "
                                         "AND (c.datafechamento IS NOT NULL OR c.fechado = 'S')) "
                                         "ORDER BY v.CONTROLE LIMIT 1");

// Adds the rows of os and of itensos whose numeroos is the number; any total above zero means work
// was already recorded under it. Both callers bind the number as text.
const QString kOsComNumero = QStringLiteral("SELECT (SELECT COUNT(*) FROM os WHERE numeroos = :numero) + "
                                            "(SELECT COUNT(*) FROM itensos WHERE numeroos = :numero)");

} // namespace

const QString AberturaOrdemServico::MsgSemVeiculo = QStringLiteral("Escolha o veículo antes de salvar a OS.");
const QString AberturaOrdemServico::MsgVeiculoNaoCadastrado
    = QStringLiteral("Não há veículo cadastrado com esta placa.");

QString AberturaOrdemServico::msgOsAberta(const QString &numero)
{
    return QStringLiteral("Já existe a OS nº ") + numero + QStringLiteral(" em aberto para esta placa.");
}

QString AberturaOrdemServico::perguntaExclusao(int numero)
{
    return QStringLiteral("Deseja excluir a abertura da OS nº %1?").arg(numero);
}

QString AberturaOrdemServico::msgExclusaoComOs(int numero)
{
    return QStringLiteral("A OS nº %1 já tem ordem de serviço lançada e não pode ser excluída.").arg(numero);
}

AberturaOrdemServico::AberturaOrdemServico(Connection &connection)
    : m_conn(connection)
{ }

// Takes the first open number in vehicle CONTROLE order for the trimmed plate; an empty
// numeroosatual on that row comes back as "0", never as an empty string.
std::optional<QString> AberturaOrdemServico::ExisteOSAberta(const QString &placa)
{
    QSqlQuery q = m_conn.exec(kOsAberta, {{QStringLiteral("placa"), placa.trimmed()}});
    if (!q.next())
        return std::nullopt;
    return codeText(q.value(0)).isEmpty() ? QStringLiteral("0") : codeText(q.value(0));
}

// Checks run in order: no plate, no vehicle row with it, an order already open; the first failure
// gives its message. For "  ABC1234 " every query uses "ABC1234".
QString AberturaOrdemServico::recusaAbertura(const QString &placa)
{
    if (placa.trimmed().isEmpty())
        return MsgSemVeiculo;
    if (!m_conn
             .scalar(QStringLiteral("SELECT 1 FROM veiculo WHERE PLACA = :placa LIMIT 1"),
                 {{QStringLiteral("placa"), placa.trimmed()}})
             .isValid())
        return MsgVeiculoNaoCadastrado;
    if (const auto aberta = ExisteOSAberta(placa))
        return msgOsAberta(*aberta);
    return {};
}

std::optional<AberturaOrdemServico::Abertura> AberturaOrdemServico::abre(const QString &placa, const QString &usuario)
{
    const QString chave = placa.trimmed();
    // one reading of the clock for the opening and the vehicle's copy
    const QDateTime agora = QDateTime::currentDateTime();
    Abertura abertura;
    abertura.data = agora.date();
    // Drops the milliseconds, so 14:03:27.815 is stored as 14:03:27, the same value in conteos and
    // in the vehicle rows.
    abertura.hora = QTime(agora.time().hour(), agora.time().minute(), agora.time().second());
    const bool feito
        = MoneyAction(m_conn)
              .check([&] { return recusaAbertura(chave); })
              .write([&](Connection &c) {
                  const Params pPlaca {{QStringLiteral("placa"), chave}};
                  // Locks every vehicle row of the plate before reading; the first row by CONTROLE
                  // supplies the model, colour and owner copied into the opening. A plate gone
                  // since the check abandons the transaction.
                  QSqlQuery v = lockRows(c, kTravaVeiculo, pPlaca);
                  if (!v.next())
                      throw DbError::conflict(MsgVeiculoNaoCadastrado);
                  const Params dono {
                      {QStringLiteral("modelo"), v.value(1)},
                      {QStringLiteral("cor"), v.value(2)},
                      {QStringLiteral("codigo"), v.value(3)},
                      {QStringLiteral("nome"), v.value(4)},
                  };
                  // veiculos counts every locked row and goes to execExpecting below, because the
                  // UPDATE by PLACA touches each of them; two rows for one plate give 2.
                  int veiculos = 1;
                  while (v.next())
                      ++veiculos;
                  // another workstation may have opened it after the check
                  QSqlQuery aberta = c.exec(kOsAberta, pPlaca);
                  // Runs under the vehicle locks, so a second workstation opening the same plate
                  // waits and then finds the first one's order open.
                  if (aberta.next())
                      throw DbError::conflict(msgOsAberta(codeText(aberta.value(0))));
                  Params p = dono;
                  p.insert(QStringLiteral("placa"), chave);
                  p.insert(QStringLiteral("data"), abertura.data);
                  p.insert(QStringLiteral("hora"), abertura.hora);
                  p.insert(QStringLiteral("usuario"), cutToWidth(usuario, 50));
                  QSqlQuery ins = c.exec(QStringLiteral("INSERT INTO conteos (placa, dataabertura, horaabertura, "
                                                        "modeloveiculo, cor, codigocliente, nomecliente, usuario) "
                                                        "VALUES (:placa, :data, :hora, :modelo, :cor, :codigo, :nome, "
                                                        ":usuario)"),
                      p);
                  // The number is the id the database generated for the new conteos row; the
                  // vehicle rows receive it as numeroosatual.
                  abertura.numero = ins.lastInsertId().toInt();
                  execExpecting(c,
                      QStringLiteral("UPDATE veiculo SET numeroosatual = :numero, "
                                     "dataosatual = :data, horaosatual = :hora, "
                                     "fechadoos = 'N' WHERE PLACA = :placa"),
                      {{QStringLiteral("numero"), abertura.numero}, {QStringLiteral("data"), abertura.data},
                          {QStringLiteral("hora"), abertura.hora}, {QStringLiteral("placa"), chave}},
                      veiculos);
              })
              .run();
    if (!feito)
        return std::nullopt;
    return abertura;
}

QString AberturaOrdemServico::recusaExclusao(int numero)
{
    // Runs outside the transaction for the early warning; the write repeats it under the conteos
    // lock, since an order may be recorded in between.
    if (m_conn.scalar(kOsComNumero, {{QStringLiteral("numero"), QString::number(numero)}}).toInt() > 0)
        return msgExclusaoComOs(numero);
    return {};
}

bool AberturaOrdemServico::exclui(int numero)
{
    return MoneyAction(m_conn)
        .ask([&] { return Dialogs::instance().confirm(perguntaExclusao(numero), QStringLiteral("Exclusão")); })
        .check([&] { return recusaExclusao(numero); })
        .write([&](Connection &c) {
            const Params pNumero {{QStringLiteral("numero"), numero}};
            QSqlQuery linha
                = lockRows(c, QStringLiteral("SELECT placa FROM conteos WHERE id = :numero FOR UPDATE"), pNumero);
            // No conteos row with this id, deleted meanwhile or never there, stops the transaction
            // with a conflict.
            if (!linha.next())
                throw DbError::conflict();
            const QString placa = linha.value(0).toString();
            if (c.scalar(kOsComNumero, {{QStringLiteral("numero"), QString::number(numero)}}).toInt() > 0)
                throw DbError::conflict(msgExclusaoComOs(numero));
            // The vehicle update that follows is a plain exec: it matches nothing when the vehicle
            // already points at another number or is not open, and that is allowed.
            execExpecting(c, QStringLiteral("DELETE FROM conteos WHERE id = :numero"), pNumero);
            // the vehicle it marked takes its next order again
            c.exec(QStringLiteral("UPDATE veiculo SET fechadoos = 'S' "
                                  "WHERE PLACA = :placa AND numeroosatual = :numero AND fechadoos = 'N'"),
                {{QStringLiteral("placa"), placa}, {QStringLiteral("numero"), numero}});
        })
        .run();
}

} // namespace ravero
