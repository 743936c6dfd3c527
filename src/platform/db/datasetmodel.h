#pragma once

#include "platform/db/dataset.h"

#include <QAbstractTableModel>
#include <functional>

class QTableView;

namespace ravero {

// A table model over a Dataset. Columns show the fields a screen asks for,
// each with its title and formatting; a view bound with bindView() keeps its
// current row and the dataset's current row in step.
//
// Columns a screen marks editable are edited in place: the first change
// starts Dataset::edit() on that row and writes through setValue(); the row
// is posted (through the dataset's before-post hooks) when the user leaves
// it - another row chosen in the view, the focus leaving the view, or an
// explicit leaveEditedRow(). What happens to a row being edited when the
// user moves away is the screen's choice (LeavePolicy); a refused post is
// shown through Dialogs and the view goes back to the edited row, which
// keeps what was typed. No error leaves the model as an exception.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // How a column is edited in place; None keeps it read-only.
    enum class Editor { None, Text, UpperText, Money, Date, Count, Choice };

    // An entry of a drop-down column: the text shown and the value stored.
    struct Choice {
        QString text;
        QVariant value;
    };

    struct Column {
        QString field = {};
        QString title = {};
        std::function<QString(const QVariant &)> format = {}; // default: the value as text
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        int width = 0; // pixels; 0 leaves it to the view
        // A calculated column: its value from the row (field may then be empty).
        std::function<QVariant(const Dataset &, int row)> compute = {};
        Editor editor = Editor::None;
        // The field an edit writes, when it is not the one shown (a lookup
        // column shows the looked-up text and stores the key field).
        QString editField = {};
        // Entries of a Choice column, read each time the drop-down opens.
        std::function<QList<Choice>()> choices = {};
    };

    // Extra roles for the grid's editors.
    enum Role {
        EditorRole = Qt::UserRole + 1, // int(Editor)
        ChoicesRole, // QVariantList of QVariantList{text, value}
        MaxLengthRole // width of the edited text column, -1 unknown
    };

    // What leaving a row that is being edited does.
    enum class LeavePolicy {
        Post, // post it; a refusal keeps the user on the row
        Ask, // ask whether to save: Yes posts, No cancels the edit
        Save, // run the screen's own save function
        Block // refuse to move until the user saves or cancels
    };

    explicit DatasetModel(Dataset *dataset, QObject *parent = nullptr);

    Dataset *dataset() const { return m_dataset; }
    void setColumns(const QList<Column> &columns);
    const QList<Column> &columns() const { return m_columns; }
    void addColumn(const Column &column);
    bool hasEditableColumns() const;

    // Entries for a Choice column: fixed texts stored as they are shown
    // ("SIM", "NAO"), or the rows of another dataset (shows textField,
    // stores keyField).
    static std::function<QList<Choice>()> fixedChoices(const QStringList &texts);
    static std::function<QList<Choice>()> datasetChoices(
        Dataset *source, const QString &keyField, const QString &textField);

    // save: for LeavePolicy::Save, the screen's save routine; it returns
    // true when the row was saved (it may throw; the error is shown).
    void setLeavePolicy(LeavePolicy policy, std::function<bool()> save = {});
    LeavePolicy leavePolicy() const { return m_policy; }
    // Settles the row being edited under the leave policy; true when the
    // dataset is no longer editing and the user may move on.
    bool leaveEditedRow();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Row colours and similar per-row decoration.
    std::function<QVariant(int row, int role)> rowData;

    // Binds a view: selecting a row moves the dataset (under the leave
    // policy while a row is edited), moving the dataset selects the row.
    // Applies the columns' widths.
    void bindView(QTableView *view);
    // Shows model in view a row at a time, one row selected, each column
    // as wide as columns says (the set-up every list's view shares).
    static void setUpView(QTableView *view, QAbstractItemModel *model, const QList<Column> &columns);

private:
    QString editField(const Column &c) const { return c.editField.isEmpty() ? c.field : c.editField; }
    void selectCurrent(QTableView *view);
    void rowChosen(QTableView *view, int row);
    bool postEditedRow();

    Dataset *m_dataset;
    QList<Column> m_columns;
    LeavePolicy m_policy = LeavePolicy::Post;
    std::function<bool()> m_save;
    bool m_editedHere = false; // the edit was started by a cell of this model
    bool m_settling = false; // inside leaveEditedRow()
};

} // namespace ravero
