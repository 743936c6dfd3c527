#pragma once

#include <QDate>
#include <QString>

namespace ravero {

// The long Portuguese date of the status bar, from the date itself (never
// from a locale's date text), so any host locale gives the same words:
// comDiaSemana 1 -> "Quarta, 09 de Dezembro de 2026"; any other value ->
// "09 de Dezembro de 2026".
QString DataPorExtenso(int comDiaSemana, const QDate &data);

} // namespace ravero
