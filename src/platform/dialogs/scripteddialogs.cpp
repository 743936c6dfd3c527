/*
 * A test double for Dialogs that records each box in m_shown and answers questions from first-in,
 * first-out queues filled by answerYes, answerNo and answerInput. Instances form a stack through
 * m_previous. Each constructor installs itself as Dialogs::instance(), and the destructor restores
 * the one before it or unlinks itself from the middle of the stack. A question with no queued
 * answer throws std::logic_error instead of waiting.
 */
#include "platform/dialogs/scripteddialogs.h"

#include <stdexcept>

namespace ravero {

namespace {
Dialogs *g_scripted = nullptr;
}

ScriptedDialogs::ScriptedDialogs()
{
    m_previous = g_scripted;
    g_scripted = this;
    Dialogs::setInstance(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    // unlink from the chain of scripted instances, whatever the order of
    // destruction (a test may make the next one before dropping this one)
    if (g_scripted == this) {
        g_scripted = m_previous;
        Dialogs::setInstance(m_previous);
        return;
    }
    // Walks from the newest instance down to the one whose predecessor is this one, and splices
    // this one out. g_scripted and m_previous only ever hold ScriptedDialogs here, so the casts
    // hold.
    for (auto *s = static_cast<ScriptedDialogs *>(g_scripted); s; s = static_cast<ScriptedDialogs *>(s->m_previous)) {
        if (s->m_previous == this) {
            s->m_previous = m_previous;
            break;
        }
    }
}

void ScriptedDialogs::message(const QString &text, const QString &caption, Icon icon)
{
    m_shown.append({Shown::Message, text, caption, icon});
}

bool ScriptedDialogs::confirm(const QString &text, const QString &caption, Icon icon)
{
    m_shown.append({Shown::Confirm, text, caption, icon});
    // The box is recorded before the throw, so a failing test can still read its text from
    // shown().
    if (m_confirms.empty())
        throw std::logic_error("unscripted confirmation: " + text.toStdString());
    const bool answer = m_confirms.front();
    m_confirms.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::input(const QString &caption, const QString &prompt,
                                              const QString &)
{
    // The prompt is stored as the text and the initial value is ignored.
    m_shown.append({Shown::Input, prompt, caption, Icon::None});
    if (m_inputs.empty())
        throw std::logic_error("unscripted input box: " + prompt.toStdString());
    auto answer = m_inputs.front();
    m_inputs.pop_front();
    return answer;
}

void ScriptedDialogs::answerYes(int times)
{
    for (int i = 0; i < times; ++i)
        m_confirms.push_back(true);
}

void ScriptedDialogs::answerNo(int times)
{
    for (int i = 0; i < times; ++i)
        m_confirms.push_back(false);
}

void ScriptedDialogs::answerInput(const QString &text)
{
    m_inputs.push_back(text);
}

void ScriptedDialogs::answerInputCancel()
{
    m_inputs.push_back(std::nullopt);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const auto &s : m_shown)
        out << s.text;
    return out;
}

QString ScriptedDialogs::lastText() const
{
    return m_shown.isEmpty() ? QString() : m_shown.last().text;
}

void ScriptedDialogs::clear()
{
    m_shown.clear();
    m_confirms.clear();
    m_inputs.clear();
}

} // namespace ravero
