/// How one kind of cell looks and answers the user. One object serves all such cells of a grid.
#pragma once

#include "platform/grid/model/cell.h"
#include "platform/grid/model/position.h"

#include <QRect>

#include <memory>
#include <vector>

class QKeyEvent;
class QPainter;
class QPalette;

namespace grid {

class GridView;

/// px between a cell's edge and its text, on the side the text is aligned to.
inline constexpr int cellMargin = 4;
/// px of a cell's width that its text does not get: the margin and one more on the other side.
inline constexpr int textMargins = cellMargin + 1;

/// The painter arrives with the cell's font and text colour set and its background filled.
struct CellCanvas {
    QPainter& painter;
    const QPalette& palette;
    QRect rect;
    Position at;
    bool focused = false;  ///< the current cell of a grid that has the focus
};

struct CellContext {
    GridView& view;
    Position at;
    const Cell& cell;
};

/// What a cell type tells its grid.
struct CellNotice {
    enum Message { listOpening = 100, listChosen = 101, checked = 102, buttonClicked = 103 };

    int type = cell_type::normal;
    Position at;
    int message = 0;
    int value = 0;  ///< the chosen item's number, or the new check state
    QString text;   ///< the chosen item's text

    bool changesValue() const {
        return type == cell_type::checkBox || (type == cell_type::dropList && message == listChosen);
    }
};

/// The base class is the plain text cell. Input reaches a cell type only where the cell may be changed;
/// a handler answers true if it has used the input.
class CellType {
public:
    virtual ~CellType() = default;

    virtual void paint(const CellCanvas& canvas, const Cell& cell) const;
    virtual bool opensEditor() const { return true; }

    /// The left button went down at `point` in the cell's `rect`.
    virtual bool press(const CellContext&, const QRect& /*rect*/, QPoint /*point*/, bool /*wasCurrent*/) {
        return false;
    }
    /// The second press of a double click on the current cell; by default a press like any other.
    virtual bool doublePress(const CellContext& context, const QRect& rect, QPoint point) {
        return press(context, rect, point, true);
    }
    /// The mouse moved over the grid's cells, with the left button held or not.
    virtual void pointerMoved(GridView&, QPoint /*point*/, bool /*leftHeld*/) {}
    /// The left button came up over the grid's cells.
    virtual void released(GridView&) {}
    virtual bool key(const CellContext&, const QKeyEvent&) { return false; }
    virtual bool character(const CellContext&, int /*code*/) { return false; }
    /// Ends input that is still under way, storing it or not.
    virtual void endInput(GridView&, bool /*store*/) {}

protected:
    /// Draws `text` into `rect` by the cell's alignment and style, with "…" where it does not fit.
    static void paintText(const CellCanvas& canvas, QRect rect, const Cell& cell, const QString& text);
    /// A small filled triangle in the painter's pen colour.
    static void paintArrow(QPainter& painter, QPointF center, Qt::ArrowType direction);
};

/// The room that a single line of the cell's text gets in `rect`: a wider text is cut short with "…".
QRect textRoom(QRect rect, const Cell& cell, Position at);

/// One object of each built-in type, in the order of `cell_type`.
std::vector<std::shared_ptr<CellType>> builtInCellTypes();

}  // namespace grid
