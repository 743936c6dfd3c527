// A program guarded by SingleInstance under the title given as argument:
// exits 0 as the first copy, 3 as a second one.
#include "platform/system/singleinstance.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    ravero::SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    return instance.acquire() ? 0 : 3;
}
