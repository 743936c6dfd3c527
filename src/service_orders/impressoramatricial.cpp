/*
 * Reads the dot-matrix queue name from the MATRICIAL key of the ini's IMPRESSORA section, trimmed,
 * and builds an ASCII TextPrinter for it; the overloads without a path use TDM's default ini.
 */
#include "service_orders/impressoramatricial.h"

#include "data/inifile.h"
#include "data/tdm.h"

namespace ravero {

const QString ImpressoraMatricial::Secao = QStringLiteral("IMPRESSORA");
const QString ImpressoraMatricial::Chave = QStringLiteral("MATRICIAL");

QString ImpressoraMatricial::fila(const IniFile &ini)
{
    // Trimming makes a key of only blanks count as empty.
    return ini.readString(Secao, Chave).trimmed();
}

QString ImpressoraMatricial::fila(const QString &iniPath)
{
    return fila(IniFile(iniPath));
}

TextPrinter ImpressoraMatricial::impressora()
{
    return impressora(TDM::defaultIniPath());
}

TextPrinter ImpressoraMatricial::impressora(const QString &iniPath)
{
    return TextPrinter(fila(iniPath), TextCharset::Encoding::Ascii);
}

} // namespace ravero
