#pragma once

#include <QString>

namespace ravero {

// The name this computer is known by on the network.
QString NomeComputador();

} // namespace ravero
