/*
 * Asks the platform to give back unused memory where it can, then processes pending events; other
 * platforms only process events.
 */
#include "platform/system/liberamemoria.h"

#include <QCoreApplication>

#ifdef Q_OS_WIN
#include <windows.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ravero {

void LiberaMemoria()
{
#ifdef Q_OS_WIN
    if (HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, GetCurrentProcessId())) {
        // Passing -1 for both sizes asks Windows to trim the working set.
        SetProcessWorkingSetSize(process, SIZE_T(-1), SIZE_T(-1));
        CloseHandle(process);
    }
#elif defined(__GLIBC__)
    malloc_trim(0);
#endif
    QCoreApplication::processEvents();
}

} // namespace ravero
