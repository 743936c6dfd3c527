/*
 * Selects the Dialogs implementation in use: setInstance() stores a borrowed pointer, and
 * instance() returns it or else a WidgetDialogs.
 */
#include "platform/dialogs/dialogs.h"

#include "platform/dialogs/widgetdialogs.h"

#include <QCoreApplication>

namespace ravero {

namespace {
Dialogs *g_current = nullptr;
}

Dialogs::~Dialogs() = default;

void Dialogs::showError(const QString &text)
{
    message(text, applicationTitle(), Icon::Error);
}

Dialogs &Dialogs::instance()
{
    if (g_current)
        return *g_current;
    // Built on the first fallback only, so while an instance is installed no widget dialogs are
    // ever created.
    static WidgetDialogs widgets;
    return widgets;
}

void Dialogs::setInstance(Dialogs *dialogs)
{
    g_current = dialogs;
}

QString applicationTitle()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Ravero") : name;
}

} // namespace ravero
