#pragma once

#include "quotes/inclusaoitemorcamento.h"

#include <functional>

class QWidget;

namespace ravero {

// The screens the quote hub opens that live in their own files: the program
// (or a test) sets each once, before the hub is shown. Each opens its
// screen modally over `parent` and returns when it closes. An entry left
// empty is reported as not available.
struct GanchosOrcamento {
    // "&Inclusão " of the hub: the quote entry form, for a new quote.
    static inline std::function<void(QWidget *parent)> inclusaoOrcamento;
    // "&Inclusão" of the "Dados" page: the product search of the hub for
    // open quote `nota`; it adds the chosen product with
    // InclusaoItemOrcamento(connection, Host::Hub).inclui(nota, codigo,
    // contexto). The hub reads the quote again when it returns.
    static inline std::function<void(QWidget *parent, double nota, const ContextoItem &contexto)> buscaProduto;
    // "Tipos de Relatorios" of the "Relatorios" menu: the period report's
    // options.
    static inline std::function<void(QWidget *parent)> relatorioPeriodo;
};

} // namespace ravero
