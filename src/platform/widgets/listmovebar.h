#pragma once

#include "platform/widgets/dbnavigator.h"

#include <QList>
#include <QWidget>

class QPushButton;

namespace ravero {

class WindowedListModel;

// The small bar beside a hub's search box that walks its list: first,
// prior, next, last and refresh, with the navigator's icons and tips. The
// buttons stay enabled and take no focus (the search box keeps it); a click
// acts only while the list is open, and an error it meets is shown through
// Dialogs.
class ListMoveBar : public QWidget {
    Q_OBJECT
public:
    ListMoveBar(WindowedListModel *list, QWidget *parent);

    // First, Prior, Next, Last or Refresh; nullptr for any other.
    QPushButton *button(DbNavigator::Button which) const;

private:
    QList<std::pair<DbNavigator::Button, QPushButton *>> m_buttons;
};

} // namespace ravero
