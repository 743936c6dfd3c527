#pragma once

#include "platform/textprint/textprinter.h"

#include <QString>

namespace ravero {

class IniFile;

// The shop's dot-matrix printer: the print queue named in Vadir.ini,
//   [IMPRESSORA]
//   MATRICIAL=<queue>
// taking the raw ESC/P bytes, with accented letters printed as plain ones
// (the printers are set to ASCII). An empty or missing key leaves the queue
// to be chosen in the print preview.
class ImpressoraMatricial {
public:
    static const QString Secao;
    static const QString Chave;

    static QString fila(const IniFile &ini);
    static QString fila(const QString &iniPath);
    // The printer of the Vadir.ini beside the program.
    static TextPrinter impressora();
    static TextPrinter impressora(const QString &iniPath);
};

} // namespace ravero
