#pragma once

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/windowedlistmodel.h"

#include <QString>

namespace ravero {

// The customer registry's decisions, apart from its window: the searches,
// the save rules and the delete check.
class CadastroCliente {
public:
    enum class Busca { Nome, Cpf, Codigo, Telefone };

    // The first list: the first 100 customers by name.
    static QString sqlInicial();
    static WindowedListModel::Query consultaInicial();
    // The list of a search, read as the grid scrolls: the columns the grid
    // shows and the key, in the search's order. Name and telephone find the
    // typed text anywhere, literally; CPF and code match the whole value,
    // where the user may type the wildcards % and _. A code without
    // wildcards written as a whole number is compared as a number, so the
    // code's index answers it.
    static WindowedListModel::Query consulta(Busca busca, const QString &digitado);
    // The customer under the list's cursor, read by its key (:Contador).
    static QString sqlRegistro();
    // The value a search binds to :texto. Name and telephone find the typed text
    // anywhere, literally; CPF and code match the whole value, where the
    // user may type the wildcards % and _.
    static QString textoBusca(Busca busca, const QString &digitado);
    static QString msgNaoEncontrado(Busca busca);
    static QString msgEmBranco(Busca busca);

    // Saves the record being inserted or edited, with the save rules: a
    // customer without a code gets its Contador as code, and a filled Cgc is
    // copied into Cgccpf and cnpjcpf. All of it is one transaction of
    // statements, so no customer is ever left with code 0; the record leaves
    // its editing state only after the commit. When it fails the record
    // stays in its editing state with the values typed and the error is
    // thrown; when the customer was deleted behind the screen the row is
    // read again (it leaves the list) and the conflict is thrown.
    static void salvar(Dataset &qry1);

    // Why the customer with this code may not be deleted (receivables,
    // quotes or vehicles refer to it); empty when it may.
    static QString motivoParaNaoExcluir(Connection &connection, double codigoCliente);
};

} // namespace ravero
