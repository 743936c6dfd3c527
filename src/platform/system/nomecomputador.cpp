/*
 * Returns Qt's host name unchanged as the computer name.
 */
#include "platform/system/nomecomputador.h"

#include <QSysInfo>

namespace ravero {

QString NomeComputador()
{
    return QSysInfo::machineHostName();
}

} // namespace ravero
