#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace ravero {

class Connection;

// Opening a service order for a vehicle and deleting an opening. An opening
// is a row of conteos whose id is the order number; the vehicle carries it
// in numeroosatual with fechadoos "N" while it is open.
//
// A vehicle has an order open while fechadoos is "N" and the opening named
// by numeroosatual is not closed (no closing date and fechado not "S"); a
// number whose opening is gone counts as open, so nothing is opened twice
// on a guess.
//
// Both writes follow the money-action steps: every check before the
// transaction, then one transaction that locks the vehicle rows of the plate
// (SELECT ... FOR UPDATE), checks again what another workstation may have
// changed meanwhile and writes conditionally. Refusals are shown as
// warnings through Dialogs; nothing is written then.
class AberturaOrdemServico {
public:
    explicit AberturaOrdemServico(Connection &connection);

    static QString msgOsAberta(const QString &numero); // "Já existe a OS nº … em aberto para esta placa."
    static const QString MsgSemVeiculo;
    static const QString MsgVeiculoNaoCadastrado;
    static QString perguntaExclusao(int numero);
    static QString msgExclusaoComOs(int numero);

    // ExisteOSAberta: the number of the order open for the plate, if any.
    std::optional<QString> ExisteOSAberta(const QString &placa);

    struct Abertura {
        int numero = 0; // the new conteos.id
        QDate data;
        QTime hora;
    };
    // Opens an order for the plate (leading and trailing blanks ignored),
    // stamped with one reading of the clock and the user's name. Returns
    // nullopt when refused (the warning was shown); throws DbError when the
    // write failed (nothing written), also when another workstation opened
    // the same plate between the check and the lock.
    std::optional<Abertura> abre(const QString &placa, const QString &usuario);

    // Deletes the opening after asking, while no service order carries its
    // number, and in the same transaction releases the vehicle it marked.
    // False when the user said No or it was refused.
    bool exclui(int numero);

private:
    QString recusaAbertura(const QString &placa);
    QString recusaExclusao(int numero);

    Connection &m_conn;
};

} // namespace ravero
