#pragma once

#include <QString>

namespace ravero {

// Starts a sibling program of the suite with the command line
// "ZOVIROsistemas " + user and waits for it to end, while this program
// keeps handling its events (repaint, timers, clicks). The wait also ends
// when the application is asked to quit.
//
// arquivo is looked up in pasta (the program's own folder when empty);
// where programs have no ".exe", the same name without it is accepted.
// A missing file shows descricao + " não instalado" under "ERRO" and
// abandons the caller's action silently. A file that cannot be started
// returns without a message.
void ExecutaPrograma(const QString &arquivo, const QString &usuario, const QString &descricao,
                     const QString &pasta = QString());

// The file ExecutaPrograma would start, or empty when there is none.
QString localizaPrograma(const QString &arquivo, const QString &pasta = QString());

} // namespace ravero
