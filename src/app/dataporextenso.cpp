/*
 * Builds the long Portuguese date from fixed month and weekday tables indexed by the date's own
 * numbers. The day is padded to two digits and the year to four. The weekday is put in front only
 * when comDiaSemana is 1.
 */
#include "app/dataporextenso.h"

namespace ravero {

QString DataPorExtenso(int comDiaSemana, const QDate &data)
{
    static const char *const diasSemana[] = {"Domingo", "Segunda", "Terça", "Quarta",
                                             "Quinta",  "Sexta",   "Sábado"};
    static const char *const meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // An invalid date returns before its month is used as a table index.
    if (!data.isValid())
        return QString();
    const QString dia = QStringLiteral("%1").arg(data.day(), 2, 10, QLatin1Char('0'));
    // Example: the year 987 gives "0987".
    const QString ano = QStringLiteral("%1").arg(data.year(), 4, 10, QLatin1Char('0'));
    const QString texto = dia + QStringLiteral(" de ") + QString::fromUtf8(meses[data.month() - 1])
        + QStringLiteral(" de ") + ano;
    if (comDiaSemana != 1)
        return texto;
    // QDate counts Monday as 1 and Sunday as 7
    const QString diaSemana = QString::fromUtf8(diasSemana[data.dayOfWeek() % 7]);
    return diaSemana + QStringLiteral(", ") + texto;
}

} // namespace ravero
