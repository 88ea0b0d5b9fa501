/// What a user does with a grid, for a form to start or allow: editing, selecting, the clipboard, finding, the
/// popup menu, dragging and printing.
#pragma once

#include "gridctl/automation/facet.h"
#include "platform/grid/tools/cell_text.h"
#include "platform/grid/tools/table_printer.h"

#include <QPointer>

class QMenu;
class QPrinter;

namespace grid {
class Gesture;
class HeldKeyGesture;
}  // namespace grid

namespace gridctl {

/// See `grid::PrintOptions`.
enum class PrintOption { TopHeading = 1, SideHeading, LeftMargin, TopMargin, RightMargin, BottomMargin, Frames = 10 };

class CommandMethods : public Facet {
public:
    explicit CommandMethods(CGridctlCtrl& control);
    ~CommandMethods();

    // Editing

    bool StartEdit() { return StartEdit2(engine().current().col, engine().current().row); }
    bool StartEdit2(int col, int row) { return StartEdit3(col, row, 0); }
    /// A `key` above 0 is typed into the editor.
    bool StartEdit3(int col, int row, int key);
    /// Switches `OnHint` on.
    bool EnableHints(bool state);

    // Selection and clipboard

    bool ClearSelections();
    bool Select(int col, int row) { return select({{col, row}, {col, row}}, false); }
    /// Also makes the range's end the current cell.
    bool SelectRange(grid::Range range) { return select(range, true); }
    bool IsSelected(int col, int row) const { return engine().isSelected({col, row}); }
    /// The selected cells as they were at the first call, row by row; none behind the last.
    std::optional<grid::Position> EnumFirstSelected();
    std::optional<grid::Position> ENumNextSelected();
    bool CopySelected();
    bool CutSelected();
    /// From the current cell on.
    bool Paste();

    // Finding. A bound grid finds nothing.

    Status FindFirst(const grid::Search& search) { return find(search, std::nullopt); }
    Status FindNext(const grid::Search& search) { return find(search, found_); }
    std::optional<grid::Position> found() const { return found_; }
    /// False while one of the two is open.
    bool FindDialog() { return openFindWindow(false); }
    bool ReplaceDialog() { return openFindWindow(true); }

    // The popup menu, which sends `OnMenuStart` and `OnMenuCommand`

    bool EnableMenu(bool state);
    bool AddMenuItem(const QString& menuText, int menuID);
    bool RemoveMenuItem(int menuID);
    bool EmptyMenu();

    // Mouse and held keys

    /// Offers the selected cells' text, and returns when the drag has ended.
    Status StartOleDragDrop();
    /// While it is one, the grid sends `OnOleDragEnter`, `OnOleDragOver` and `OnOleDragDrop`.
    void OleDragDropTarget(bool state);
    bool EnableColSwapping(bool state);
    /// Selecting past the edge scrolls by the mouse's distance in rows to the power of `mode`, 0 to 3, ...
    bool SetBallisticMode(int mode);
    /// ... every so many milliseconds.
    bool SetBallisticDelay(int delay);
    /// A held Up or Down key moves one row more after every `mode` repeats; 0 for never.
    bool SetBallisticKeyMode(int mode);
    /// The least time between its moves, in milliseconds.
    bool SetBallisticKeyDelay(int delay);

    // Printing. These four answer true also if the user cancels.

    bool PrintDlg() { return PrintRangeDlg(allCells()); }
    bool PrintPreview() { return PrintRangePreview(allCells()); }
    bool PrintRangeDlg(grid::Range range);
    bool PrintRangePreview(grid::Range range);
    /// A number that names no option is ignored, and reads as 0.
    Status PrintSetOption(PrintOption option, int value);
    int PrintGetOption(PrintOption option);
    /// Keeps what the user has chosen, from one print to the next.
    QPrinter& printer();

private:
    bool select(grid::Range range, bool moving);
    Status find(const grid::Search& search, std::optional<grid::Position> after);
    bool openFindWindow(bool replacing);
    QMenu& menu();
    grid::HeldKeyGesture& heldKeys();
    grid::Range allCells() const;
    int* printOption(PrintOption option);

    std::vector<grid::Position> enumerated_;  ///< those still to come, the next one last
    std::optional<grid::Position> found_;
    QPointer<QWidget> findWindow_;
    QMenu* menu_ = nullptr;
    grid::Hit menuHit_;
    std::unique_ptr<grid::Gesture> menuGesture_;
    std::unique_ptr<grid::Gesture> dropGesture_;
    std::unique_ptr<grid::Gesture> swapGesture_;
    std::unique_ptr<grid::HeldKeyGesture> heldKeys_;
    grid::PrintOptions printOptions_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace gridctl
