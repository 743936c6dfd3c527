#include "data/tdm.h"
#include "platform/dialogs/dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace ravero;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ravero"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTranslator qtbase;
    if (qtbase.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtbase);

    TDM dm;
    try {
        dm.DataModuleCreate();
    } catch (const DbError &e) {
        Dialogs::instance().message(
            QStringLiteral("Não foi possível conectar ao banco de dados (%1:%2, banco \"%3\").\n\n%4\n\n"
                           "Confira o servidor e o arquivo Vadir.ini na pasta do programa.")
                .arg(dm.localSettings().host.isEmpty() ? QStringLiteral("localhost") : dm.localSettings().host)
                .arg(dm.localSettings().port)
                .arg(dm.localSettings().database, e.message()),
            QStringLiteral("Ravero"), Dialogs::Icon::Error);
        return 1;
    }

    QLabel placeholder(QStringLiteral("Ravero"));
    placeholder.show();
    return app.exec();
}
