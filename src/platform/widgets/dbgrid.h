#pragma once

#include <QTableView>

namespace ravero {

// The data grid of the screens: whole-row selection, read-only cells, and
// Ctrl+Delete swallowed (it must never delete a row from a grid). Enter is
// reported as activated() on the current row.
class DbGrid : public QTableView {
    Q_OBJECT
public:
    explicit DbGrid(QWidget *parent = nullptr);

signals:
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace ravero
