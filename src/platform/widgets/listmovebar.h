#pragma once

#include <QWidget>

#include <array>

class QPushButton;

namespace ravero {

class WindowedListModel;

// The small bar beside a hub's search box that walks its list: first,
// prior, next, last and refresh, icons with their tips. The buttons stay
// enabled and take no focus (the search box keeps it); a click acts only
// while the list is open, and an error it meets is shown through Dialogs.
class ListMoveBar : public QWidget {
    Q_OBJECT
public:
    enum Move { First, Prior, Next, Last, Refresh };

    ListMoveBar(WindowedListModel *list, QWidget *parent);

    QPushButton *button(Move move) const { return m_buttons.at(move); }

private:
    std::array<QPushButton *, 5> m_buttons {};
};

} // namespace ravero
