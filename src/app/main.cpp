/*
 * Starts the program. It sets the Brazilian Portuguese locale and Qt's own translations, and keeps
 * a second copy from running. It then opens the database, registers the menu screens, and builds
 * and shows the main window before running the event loop. A database error during startup shows a
 * message and ends with exit code 1.
 */
#include "app/telasmenu.h"
#include "app/tfrmprincipal.h"
#include "data/tdm.h"
#include "platform/dialogs/dialogs.h"
#include "platform/system/idletracker.h"
#include "platform/system/singleinstance.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

using namespace ravero;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ravero"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTranslator qtbase;
    // If the translation file is not found, the program goes on with Qt's untranslated texts.
    if (qtbase.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtbase);

    // a second start brings the running copy forward and ends quietly
    SingleInstance instancia(QApplication::applicationName());
    if (!instancia.acquire())
        return 0;
    IdleTracker::instance();

    TDM dm;
    try {
        dm.DataModuleCreate();
    } catch (const DbError &e) {
        // The message shows the host (localhost when none is set), the port, the database name and
        // the error text.
        Dialogs::instance().message(
            QStringLiteral("Não foi possível conectar ao banco de dados (%1:%2, banco \"%3\").\n\n%4\n\n"
                           "Confira o servidor e o arquivo Vadir.ini na pasta do programa.")
                .arg(dm.localSettings().host.isEmpty() ? QStringLiteral("localhost") : dm.localSettings().host)
                .arg(dm.localSettings().port)
                .arg(dm.localSettings().database, e.message()),
            QStringLiteral("Ravero"), Dialogs::Icon::Error);
        return 1;
    }

    // Runs before the main window is built, so the menu's screens are registered when it is
    // created and shown.
    registraTelasDoMenu();
    std::unique_ptr<TFrmPrincipal> principal;
    try {
        principal = std::make_unique<TFrmPrincipal>();
    } catch (const DbError &e) {
        Dialogs::instance().showError(e.message());
        return 1;
    }
    // The SingleInstance lives in main's scope until exec returns. For that whole time, a second
    // start's request brings this window forward.
    QObject::connect(&instancia, &SingleInstance::activationRequested, principal.get(),
                     &TFrmPrincipal::trazParaFrente);
    principal->exibe();
    return app.exec();
}
