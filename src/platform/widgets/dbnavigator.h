#pragma once

#include <QWidget>
#include <functional>

class QAbstractButton;
class QIcon;
class QStyle;

namespace ravero {

class Dataset;
class WindowedListModel;

// The navigator bar over a dataset: first, prior, next, last, insert,
// delete, edit, post, cancel, refresh; a screen shows the buttons it wants.
// Each button is enabled only where it can act (no moving past the ends, no
// post without an edit, nothing on a closed dataset). Every action is
// guarded: an error is shown through Dialogs and the dataset stays as it
// was (a refused post keeps the row in edit with what was typed).
class DbNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button {
        First = 0x1,
        Prior = 0x2,
        Next = 0x4,
        Last = 0x8,
        Insert = 0x10,
        Delete = 0x20,
        Edit = 0x40,
        Post = 0x80,
        Cancel = 0x100,
        Refresh = 0x200,
        Moves = First | Prior | Next | Last,
        All = 0x3ff
    };
    Q_DECLARE_FLAGS(Buttons, Button)
    Q_FLAG(Buttons)

    explicit DbNavigator(QWidget *parent = nullptr, Buttons buttons = All);

    void setDataset(Dataset *dataset);
    Dataset *dataset() const { return m_dataset; }
    // Over a list read a page at a time instead: moves, edit (nothing to
    // do: its cells are edited in place), post, cancel and refresh; it has
    // no insert or delete.
    void setList(WindowedListModel *list);
    WindowedListModel *list() const { return m_list; }
    // Which buttons are shown.
    void setButtons(Buttons buttons);
    QAbstractButton *button(Button which) const;

    // A button's icon (from the style) and tip, for a bar that walks a list
    // otherwise.
    static QIcon buttonIcon(Button which, const QStyle *style);
    static QString buttonTip(Button which);

    // Asked before a move or an insert while a row is being edited; false
    // keeps the user on the row. A grid's DatasetModel::leaveEditedRow()
    // gives the grid's leave policy. Without it the dataset posts the row
    // (and a refusal is shown).
    void setLeaveCheck(std::function<bool()> check) { m_leaveCheck = std::move(check); }
    // Whether Delete asks first (default: yes, "Deseja excluir o registro?").
    void setConfirmDelete(bool confirm) { m_confirmDelete = confirm; }

    // Does what the button does, when it is enabled.
    void click(Button which);

signals:
    // After the button's action ran to its end.
    void clicked(ravero::DbNavigator::Button which);

private:
    void updateButtons();
    bool run(Button which);
    bool runOnList(Button which);

    Dataset *m_dataset = nullptr;
    WindowedListModel *m_list = nullptr;
    QList<std::pair<Button, QAbstractButton *>> m_buttons;
    std::function<bool()> m_leaveCheck;
    bool m_confirmDelete = true;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DbNavigator::Buttons)

} // namespace ravero
