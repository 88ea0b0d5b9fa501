/// The widget that shows one of several sheets, scrolls it by whole rows and columns, and edits its cells.
#pragma once

#include "platform/grid/cells/cell_type.h"
#include "platform/grid/model/sheet.h"
#include "platform/grid/view/scene.h"

#include <QAbstractScrollArea>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

namespace grid {

class CellEditor;

enum class Section { None, Cells, TopHeading, SideHeading, Corner, HorizontalBar, VerticalBar, Footer, Editor };

/// What lies under a point.
struct Hit {
    Section section = Section::None;
    Position at{-1, -1};

    bool operator==(const Hit&) const = default;
};

struct Click : Hit {
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers modifiers;
    bool down = true;
    bool processed = false;  ///< the cell's type has used it
};

/// The view reports input and changes to a subclass through the protected hooks, and leaves it to that class
/// what a click or a key means.
///
/// Cells are read when a redraw falls due, just before painting and never during it.
class GridView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int maxSheets = 1024;

    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

    // Sheets

    /// The sheet being shown.
    Sheet& sheet() { return *sheets_[sheetNumber_]; }
    const Sheet& sheet() const { return *sheets_[sheetNumber_]; }
    int sheetCount() const { return static_cast<int>(sheets_.size()); }
    bool setSheetCount(int count);
    int sheetNumber() const { return sheetNumber_; }
    bool showSheet(int number);

    // Cells

    /// The cell as it is drawn: defaults, source and `cellFetched`.
    Cell fetch(Position at);
    /// Hands the cell to `cellStoring` and then to the source. False only for a column beyond the last.
    bool store(Position at, Cell& cell);
    /// Reads the source's cell, lets `change` alter it, and stores it.
    bool modify(Position at, const std::function<void(Cell&)>& change);
    /// The index is the cell's type. Entries may be added, and set to null.
    std::vector<std::shared_ptr<CellType>>& cellTypes() { return cellTypes_; }
    /// The entries that a drop-down list offers for `cell`.
    virtual ListItems listItems(Position at, const Cell& cell);
    /// Called by cell types. Stores the new value, if there is one.
    virtual void notify(CellNotice notice);

    // Position

    Position current() const { return sheet().current; }
    /// Ends a running edit, moves and scrolls there. False if the cell does not exist or the move is refused.
    bool gotoCell(Position at);
    int topRow() const { return sheet().rows().first(); }
    int leftColumn() const { return sheet().cols().first(); }
    /// The last row and column that are at least partly on screen; -1 if there is none.
    int bottomRow() const;
    int rightColumn() const;
    /// Makes `first` the left column and top row, as far as the sheet reaches. False if that is refused.
    bool scrollTo(Position first);
    void showCell(Position at);
    /// Dragging past the edge scrolls, at every interval, by the mouse's distance in rows to this power.
    void setDragScrollPower(int power) { dragScrollPower_ = power; }
    void setDragScrollInterval(int milliseconds) { dragScroll_.setInterval(milliseconds); }
    /// In the selection, or in the current row of a grid that cannot be edited.
    bool isSelected(Position at) const;

    // Geometry, in the viewport's pixels, which include the headings

    /// The room for data cells.
    QSize cellArea() const;
    /// Empty while the cell is off screen.
    QRect cellRect(Position at);
    Hit hitAt(QPoint point) const;
    Section sectionUnderMouse() const;
    int scrollBarExtent(Qt::Orientation orientation) const;
    void setScrollBarExtent(Qt::Orientation orientation, int extent);
    bool showsVerticalBar() const { return verticalBar_; }
    /// Without the horizontal bar the last column makes room for the vertical bar.
    bool horizontalBarAllowed() const { return horizontalBarAllowed_; }
    void allowHorizontalBar(bool allowed);
    /// Shows a widget, such as sheet tabs, below the cells; null for none. The view becomes its parent.
    void setFooter(QWidget* footer);

    // Drawing

    /// Takes up every change of the sheet: lays it out at once, and reads and paints its cells soon.
    void redraw();
    /// Reads the cells now if a redraw is due.
    void flush();
    /// The cells as the next paint shows them; `flush` brings it up to date.
    const Scene& scene() const { return scene_; }

    // Editing

    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    /// Moves to the cell and opens the editor on it. A `character` is typed into it.
    bool startEdit(Position at, int character = 0);
    bool isEditing() const { return editing_; }
    Position editedCell() const { return editedCell_; }
    CellEditor& editor() { return *editor_; }
    /// Stores what is being typed. False if the value is refused, and the editor then stays open.
    bool finishEdit();
    void cancelEdit();
    /// Closes the editor without asking or telling anybody.
    void dropEdit();

    /// The grid, its editor, or a menu or list opened from there has the keyboard.
    bool hasFocusWithin() const { return focusWithin_; }

    /// Runs `work` and hands a failure to `reportFailure`; false then.
    bool guarded(const std::function<void()>& work) noexcept;

    QSize sizeHint() const override;

protected:
    /// Only called inside a catch block.
    virtual void reportFailure() noexcept;

    virtual void sheetAdded(int /*number*/) {}
    virtual void cellFetched(Position, Cell&) {}
    virtual void cellStoring(Position, Cell&) {}
    /// False keeps a cell of the current row from being tinted as selected.
    virtual bool takesHighlight(const Cell&) const { return true; }
    /// Other rows may have come into view. The place for a source to read ahead.
    virtual void laidOut() {}
    virtual void resized() {}

    virtual bool mayMove(Position /*from*/, Position /*to*/) { return true; }
    virtual void moved(Position /*from*/, Position /*to*/) {}
    virtual void hitBottom(int /*rowsPast*/) {}
    /// The positions are left column and top row.
    virtual bool mayScroll(Position /*from*/, Position /*to*/) { return true; }
    virtual void scrolled(Position /*from*/, Position /*to*/) {}

    /// The left button went down on a data cell, which has not seen the press yet.
    virtual void cellPressed(const Click& click) { gotoCell(click.at); }
    virtual void clicked(const Click&) {}
    /// Takes the place of the second press and its release, and comes at the release.
    virtual void doubleClicked(const Click&) {}
    /// The mouse has reached another `row` since `press`, with the left button held.
    virtual void dragged(const Click& /*press*/, int /*row*/) {}
    virtual void hovered(const Hit&) {}
    /// The tool tip of a cell or, with the section of a scroll bar, of the place being scrolled to.
    virtual QString hint(const Hit&) { return {}; }
    /// True if the key has been used. `character` is what it types, or 0 for nothing; `processed` tells that the
    /// cell's type has used the key already.
    virtual bool keyPressed(const QKeyEvent&, int /*character*/, bool /*processed*/) { return false; }
    virtual void focusEntered() {}
    virtual void focusLeft() {}

    virtual bool mayEdit(Position) { return true; }
    virtual void editorOpened() {}
    /// May change the typed character; 0 drops it.
    virtual void editorCharacter(int& /*character*/) {}
    /// A key that neither types nor ends the edit. True keeps it from the editor.
    virtual bool editorKey(const QKeyEvent&) { return false; }
    /// Stores the text unless the edit was cancelled. False keeps the editor open.
    virtual bool editFinishing(Position at, const QString& text, bool cancelled);
    /// Tab, Enter, Up, Down or a page key has finished the edit.
    virtual void editLeftBy(const QKeyEvent&) {}
    /// While true, losing the focus leaves the editor open.
    virtual bool holdsEdit() const { return false; }

    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class CellEditor;

    std::vector<Band> columnBands() const;
    std::vector<Band> rowBands() const;
    Position firstCell() const { return {leftColumn(), topRow()}; }
    CellType& typeOf(const Cell& cell);

    void layOut();
    void chooseScrollBars();
    void stretchLastColumn();
    void syncScrollBar(QScrollBar& bar, const Axis& axis, int area);
    void placeEditor();

    bool endEdit(bool cancelled);
    void endCellInput(bool store);
    void followFocus();

    bool handleMouse(QEvent* event);
    void press(const QMouseEvent& event, bool second);
    void release(const QMouseEvent& event);
    void dragTo(QPoint point);
    void hover(const Hit& hit);
    void showHint(const Hit& hit, QPoint globalPoint);
    bool handleKey(const QKeyEvent& event);
    Click editorClick(const QMouseEvent& event, bool down) const;

    std::vector<std::unique_ptr<Sheet>> sheets_;
    int sheetNumber_ = 0;
    std::vector<std::shared_ptr<CellType>> cellTypes_;
    Scene scene_;
    bool redrawDue_ = false;

    bool horizontalBarAllowed_ = false;
    bool horizontalBar_ = false;
    bool verticalBar_ = false;
    bool syncingBars_ = false;
    QWidget* footer_ = nullptr;

    CellEditor* editor_;
    Position editedCell_;
    bool editable_ = true;
    bool editing_ = false;
    bool finishing_ = false;
    bool focusWithin_ = false;

    std::optional<Click> leftPress_;
    bool doubleClickPending_ = false;
    int draggedRow_ = 0;
    QPoint dragPoint_;
    QTimer dragScroll_;
    int dragScrollPower_ = 0;
    Hit hovered_;
};

}  // namespace grid
