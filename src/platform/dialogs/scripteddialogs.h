#pragma once

#include "platform/dialogs/dialogs.h"

#include <QList>
#include <QStringList>
#include <deque>

namespace ravero {

// Dialogs for tests: records every box shown and answers confirmations and
// input boxes from a script. An unscripted question fails loudly instead of
// blocking the test.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        enum Kind { Message, Confirm, Input } kind;
        QString text;
        QString caption;
        Icon icon;
    };

    ScriptedDialogs();           // installs itself as Dialogs::instance()
    ~ScriptedDialogs() override; // restores the previous instance

    void message(const QString &text, const QString &caption, Icon icon) override;
    bool confirm(const QString &text, const QString &caption, Icon icon) override;
    std::optional<QString> input(const QString &caption, const QString &prompt,
                                 const QString &initial) override;

    void answerYes(int times = 1);
    void answerNo(int times = 1);
    void answerInput(const QString &text);
    void answerInputCancel();

    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    QString lastText() const;
    const Shown *last() const { return m_shown.isEmpty() ? nullptr : &m_shown.last(); }
    int pendingAnswers() const { return int(m_confirms.size() + m_inputs.size()); }
    void clear();

private:
    QList<Shown> m_shown;
    std::deque<bool> m_confirms;
    std::deque<std::optional<QString>> m_inputs;
    Dialogs *m_previous = nullptr;
};

} // namespace ravero
