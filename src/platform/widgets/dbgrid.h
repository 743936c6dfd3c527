#pragma once

#include <QTableView>

namespace ravero {

class DatasetModel;
class WindowedListModel;

// The data grid of the screens: whole-row selection, read-only cells, and
// Ctrl+Delete swallowed (it must never delete a row from a grid). Enter is
// reported as enterPressed(), Ins as insertPressed() and the numeric
// keypad's "+" and "-" as plusPressed() and minusPressed(); the grid itself
// does nothing else with those keys.
class DbGrid : public QTableView {
    Q_OBJECT
public:
    explicit DbGrid(QWidget *parent = nullptr);

    // Shows the model (DatasetModel::bindView). When it has editable
    // columns the grid edits them in place (double-click, F2 or typing)
    // with the editors of DbGridDelegate.
    void setDatasetModel(DatasetModel *model);
    // The same for a list read a page at a time (WindowedListModel::bindView).
    void setListModel(WindowedListModel *model);

signals:
    void enterPressed();
    void insertPressed();
    void plusPressed();
    void minusPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setEditable(bool editable);
};

} // namespace ravero
