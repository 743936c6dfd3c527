/*
 * A search box over the customer table. It searches and shows Nome, keys on Codigocliente and
 * orders equal names by Contador, and each choice is passed on as clienteEscolhido.
 */
#include "quotes/caixacliente.h"

#include "platform/db/sqlutil.h"

namespace ravero {

CaixaCliente::CaixaCliente(Connection &connection, QWidget *parent)
    : CaixaBusca(connection,
        {.chave = QStringLiteral("Codigocliente"),
            .texto = QStringLiteral("Nome"),
            .from = QStringLiteral("cliente"),
            .orderBy = {QStringLiteral("Nome"), QStringLiteral("Contador")},
            .detalhe = QStringLiteral("Codigocliente")},
        parent)
{
    setPlaceholderText(QStringLiteral("Digite o nome do cliente"));
    connect(this, &CaixaBusca::escolhido, this, &CaixaCliente::clienteEscolhido);
}

std::optional<double> CaixaCliente::codigo() const
{
    // With no key chosen there is no code; otherwise the key is read as a number.
    if (!chave())
        return std::nullopt;
    return asNumber(*chave());
}

} // namespace ravero
