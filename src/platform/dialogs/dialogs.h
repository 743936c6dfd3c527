#pragma once

#include <QString>
#include <optional>

namespace ravero {

// Every modal message, confirmation and input box of the program goes
// through this interface, so tests can script the answers.
class Dialogs {
public:
    enum class Icon { None, Information, Warning, Error, Question };

    virtual ~Dialogs();

    virtual void message(const QString &text, const QString &caption, Icon icon) = 0;
    // Yes/No question; No is the default button. True for Yes.
    virtual bool confirm(const QString &text, const QString &caption, Icon icon = Icon::Question) = 0;
    // Input box; nullopt when cancelled.
    virtual std::optional<QString> input(const QString &caption, const QString &prompt,
                                         const QString &initial = {}) = 0;

    // The application's standard error box, for errors no screen handles.
    void showError(const QString &text);
    void info(const QString &text, const QString &caption = QStringLiteral("Atenção"))
    {
        message(text, caption, Icon::Information);
    }
    void warning(const QString &text, const QString &caption = QStringLiteral("Atenção"))
    {
        message(text, caption, Icon::Warning);
    }
    void error(const QString &text, const QString &caption = QStringLiteral("Erro"))
    {
        message(text, caption, Icon::Error);
    }

    static Dialogs &instance();
    // Installs the implementation used by instance(); nullptr restores the
    // widget-based one. The caller keeps ownership.
    static void setInstance(Dialogs *dialogs);
};

// Caption of the standard error box: the application's title.
QString applicationTitle();

} // namespace ravero
