#pragma once

#include "platform/dialogs/dialogs.h"

namespace ravero {

// Real modal boxes, parented to the active window so they stay on top of
// the modal chain.
class WidgetDialogs : public Dialogs {
public:
    void message(const QString &text, const QString &caption, Icon icon) override;
    bool confirm(const QString &text, const QString &caption, Icon icon) override;
    std::optional<QString> input(const QString &caption, const QString &prompt,
                                 const QString &initial) override;
};

} // namespace ravero
