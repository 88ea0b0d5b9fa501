/// The text box that a grid lays over the cell being edited.
#pragma once

#include "platform/grid/model/cell.h"

#include <QElapsedTimer>
#include <QLineEdit>

namespace grid {

class GridView;

/// It stores nothing itself: keys that end the edit, typed characters and clicks all go to the grid.
class CellEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit CellEditor(GridView& view);

    /// Takes on the cell's text and look, selects all and takes the focus.
    void open(const Cell& cell, bool masked);
    /// As if the user had typed the character (see characters.h), the grid's check included.
    void type(int code);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    GridView& view_;
    /// The click that opens the editor goes to the grid, so the second half of a double click arrives here alone.
    QElapsedTimer sinceOpening_;
    bool doubleClicked_ = false;
};

}  // namespace grid
