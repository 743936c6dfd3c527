#pragma once

#include <QString>

namespace ravero {

// True when the permission string grants the function at position (counted
// from 1): the character there is "S" or "s". Beyond the end: false.
bool TemAcesso(const QString &permissao, int posicao);

} // namespace ravero
