#pragma once

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/widgets/caixabusca.h"

#include <QString>

namespace ravero {

// The vehicle registry's decisions, apart from its window: the lists and
// searches, the save rules and the delete check.
class CadastroVeiculo {
public:
    enum class Busca { Placa, Modelo };

    // Every vehicle, in the table's own order (its key).
    static WindowedListModel::Query consultaInicial();
    // The vehicles whose plate (or make and model) begins with the typed
    // text, blanks at both ends removed, matched literally; in that
    // column's order. Blanks only list every vehicle that has the column.
    static WindowedListModel::Query consulta(Busca busca, const QString &digitado);
    static QString msgEmBranco(Busca busca);
    // The vehicle under the list's cursor, read by its key (:CONTROLE).
    static QString sqlRegistro();
    // The owners offered: customers not flagged as defaulters ("S"), those
    // without a flag included, by name.
    static QString sqlProprietarios();
    // The same owners found by name as it is typed (a page per keystroke).
    static CaixaBusca::Consulta consultaProprietarios();

    static const QString MsgPlacaVazia;
    static QString msgPlacaRepetida(const QString &placa);
    static const QString PerguntaExclusao; // "Deseja excluir o Registro do Veiculo?"
    static QString msgExclusaoComOs(const QString &placa);

    // Before every post of the record: the plate must be filled and not
    // belong to another vehicle (it links orders, items and vehicles);
    // nomecliente is the chosen owner's name read by code (also when the
    // owner is no longer offered), empty without an owner; Veiculo is a
    // copy of MARCAMODEL. Throws UserError to refuse.
    static void regrasDeGravacao(Dataset &veiculo);

    // Makes a dataset the registry's record: the vehicle read by its key
    // (:CONTROLE, none until set), written to veiculo under the save rules.
    static void preparaRegistro(Dataset &veiculo);
    // Saves the record being edited under the save rules in one transaction
    // that first locks the plate's range of the plate index: two
    // workstations saving the same new plate at once give one vehicle and
    // one refusal (a deadlock between them is retried once, and the retry
    // finds the other's vehicle). Throws UserError or DbError; the record
    // then stays in edit with what was typed.
    static void grava(Dataset &veiculo);

    // Why the vehicle with this plate may not be deleted (openings or
    // service orders refer to it); empty when it may.
    static QString motivoParaNaoExcluir(Connection &connection, const QString &placa);
};

} // namespace ravero
