/*
 * Builds one push button per list move and forwards each click to the matching WindowedListModel
 * method through guarded. The table of moves fixes both the order of the buttons and which ones
 * exist. m_buttons keeps the same pairs so button() can hand any of them back.
 */
#include "platform/widgets/listmovebar.h"

#include "platform/db/windowedlistmodel.h"
#include "platform/dialogs/abort.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace ravero {

ListMoveBar::ListMoveBar(WindowedListModel *list, QWidget *parent)
    : QWidget(parent)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    using Move = void (WindowedListModel::*)();
    // Each entry pairs the navigator kind, which picks the icon and tip, with the list method a
    // click calls.
    const std::pair<DbNavigator::Button, Move> moves[] = {
        {DbNavigator::First, &WindowedListModel::first},
        {DbNavigator::Prior, &WindowedListModel::prior},
        {DbNavigator::Next, &WindowedListModel::next},
        {DbNavigator::Last, &WindowedListModel::last},
        {DbNavigator::Refresh, &WindowedListModel::refresh},
    };
    for (const auto &[which, move] : moves) {
        auto *b = new QPushButton(DbNavigator::buttonIcon(which, style()), QString(), this);
        b->setToolTip(DbNavigator::buttonTip(which));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [list, move] {
            guarded([&] {
                // A click on a list that is not open does nothing.
                if (list->isOpen())
                    (list->*move)();
            });
        });
        h->addWidget(b);
        m_buttons.append({which, b});
    }
}

QPushButton *ListMoveBar::button(DbNavigator::Button which) const
{
    // Linear search over the pairs; a kind not in the table gives nullptr.
    for (const auto &[w, b] : m_buttons)
        if (w == which)
            return b;
    return nullptr;
}

} // namespace ravero
