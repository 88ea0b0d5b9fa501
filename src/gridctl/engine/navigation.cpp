/*
 * Works out the cell that a key leads to and leaves the actual move to the caller. OnKeyAction()
 * turns away unknown keys and empty sheets, then chooses between editing and browsing. While
 * editing, most keys become a start position and a direction for one of two searches, which ask
 * `isReadOnly` about visible cells. An empty result means that the current cell stays.
 */
#include "gridctl/engine/navigation.h"

#include "corelib/errors/exception.h"

namespace gridctl {

bool Navigation::handles(int key) {
    static constexpr int keys[] = {Qt::Key_Tab,    Qt::Key_Backtab,  Qt::Key_Return, Qt::Key_Enter,
                                   Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End,    Qt::Key_Home,
                                   Qt::Key_Left,   Qt::Key_Up,       Qt::Key_Right,  Qt::Key_Down};
    return std::ranges::find(keys, key) != std::end(keys);
}

Navigation::Target Navigation::OnKeyAction(int key, Qt::KeyboardModifiers modifiers, grid::Position from) const {
    if (!handles(key))
        ZQ_UNREACH("Es wurde ein Key übergeben, für den keine Aktion definiert ist");
    if (sheet.rowCount() == 0)
        return std::nullopt;
    return editable ? editingTarget(key, modifiers, from) : browsingTarget(key, from);
}

// Needs at least one row, since std::clamp requires the upper bound not to be below the lower;
// OnKeyAction() sees to that.
int Navigation::rowWithin(int row) const {
    return std::clamp(row, 0, sheet.rowCount() - 1);
}

Navigation::Target Navigation::editingTarget(int key, Qt::KeyboardModifiers modifiers, grid::Position from) const {
    const bool control = modifiers & Qt::ControlModifier;
    // editableCell() runs on into other rows. Without Ctrl, Home and End must not leave their row,
    // so such a find is dropped.
    const auto inRowOnly = [&](Target found) {
        return control || (found && found->row == from.row) ? found : std::nullopt;
    };
    switch (key) {
    case Qt::Key_Backtab:
    case Qt::Key_Left: return editableCell(from, -1);
    case Qt::Key_Right: return editableCell(from, 1);
    case Qt::Key_Up: return editableRow(from, -1);
    case Qt::Key_Down: return editableRow(from, 1);
    // The search takes one step before it looks, so starting a column to the left makes the
    // present column the first candidate. From column 5 it begins at 4 + 1.
    case Qt::Key_PageUp: return editableCell({from.col - 1, rowWithin(from.row - rowsPerPage)}, 1);
    // The mirror image: one column to the right, then backwards. A heading column of -1 is raised
    // to 0, or the search would begin in the row above the target.
    case Qt::Key_PageDown: return editableCell({std::max(from.col, 0) + 1, rowWithin(from.row + rowsPerPage)}, -1);
    case Qt::Key_Home: return inRowOnly(editableCell({-1, control ? 0 : from.row}, 1));
    case Qt::Key_End:
        return inRowOnly(editableCell({sheet.columnCount(), control ? sheet.rowCount() - 1 : from.row}, -1));
    default: return editableCell(from, modifiers & Qt::ShiftModifier ? -1 : 1);
    }
}

Navigation::Target Navigation::browsingTarget(int key, grid::Position from) const {
    int row = from.row;
    switch (key) {
    case Qt::Key_Up: row -= 1; break;
    case Qt::Key_Down: row += 1; break;
    case Qt::Key_PageUp: row -= rowsPerPage; break;
    case Qt::Key_PageDown: row += rowsPerPage; break;
    case Qt::Key_Home: row = 0; break;
    case Qt::Key_End: row = sheet.rowCount() - 1; break;
    default: break;
    }
    row = rowWithin(row);
    // Near the end a page is cut short: with 100 rows, 95 + 10 gives 99. Keys that do not change
    // the row, such as Tab or Left, end up with no target.
    return row == from.row ? std::nullopt : Target({from.col, row});
}

Navigation::Target Navigation::editableCell(grid::Position from, int step) const {
    const int rowStart = step > 0 ? 0 : sheet.columnCount() - 1;
    // The start may lie beyond the last column, or at -1 when going backwards; the inner loop then
    // finds nothing and the search goes on in the next row.
    for (grid::Position at{std::max(from.col + step, step > 0 ? 0 : -1), from.row}; sheet.hasRow(at.row);
         at = {rowStart, at.row + step}) {
        if (sheet.rows().size(at.row) == 0)
            continue;
        for (; sheet.hasColumn(at.col); at.col += step)
            if (sheet.cols().size(at.col) > 0 && !isReadOnly(at))
                return at;
    }
    return std::nullopt;
}

Navigation::Target Navigation::editableRow(grid::Position from, int step) const {
    for (from.row += step; sheet.hasRow(from.row); from.row += step)
        if (sheet.rows().size(from.row) > 0 && !isReadOnly(from))
            return from;
    return std::nullopt;
}

}  // namespace gridctl
