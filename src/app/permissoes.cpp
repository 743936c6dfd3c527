/*
 * Checks one position of a permission string, counted from 1, for "S" in either case.
 */
#include "app/permissoes.h"

namespace ravero {

bool TemAcesso(const QString &permissao, int posicao)
{
    if (posicao < 1 || posicao > permissao.size())
        return false;
    return permissao.at(posicao - 1).toUpper() == QLatin1Char('S');
}

} // namespace ravero
