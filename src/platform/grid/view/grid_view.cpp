// The view's sheets, cells, position, layout and drawing.
#include "platform/grid/view/grid_view.h"

#include "platform/core/error.h"
#include "platform/grid/view/cell_editor.h"

#include <QApplication>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace grid {
namespace {

constexpr int dragScrollIntervalMs = 50;

// Headings have negative indexes. If they are all that is on screen, the result is -1, even when
// the last band is, say, -2.
int lastIndexOf(const std::vector<Band>& bands) {
    return bands.empty() ? -1 : std::max(bands.back().index, -1);
}

}  // namespace

GridView::GridView(QWidget* parent)
    : QAbstractScrollArea(parent), cellTypes_(builtInCellTypes()), editor_(new CellEditor(*this)) {
    // sheet() indexes the list without a check, so there must be a sheet from the start.
    sheets_.push_back(std::make_unique<Sheet>());
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setMouseTracking(true);

    dragScroll_.setInterval(dragScrollIntervalMs);
    // Repeats the drag with the remembered point, so that scrolling goes on while the mouse is
    // held still beyond the edge.
    connect(&dragScroll_, &QTimer::timeout, this, [this] { guarded([this] { dragTo(dragPoint_); }); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        const auto follow = [this] { guarded([this] { followFocus(); }); };
        // The focus also goes nowhere while the window is being destroyed, when nobody may be called any more.
        // A message box that closes leaves it nowhere for a moment too, but that is no loss of ours.
        if (now)
            follow();
        else if (before == this || before == editor_)
            QMetaObject::invokeMethod(this, follow, Qt::QueuedConnection);
    });
}

GridView::~GridView() {
    // The base destructors delete the editor and the viewport, which can move the focus. The
    // handler would then run on members that no longer exist.
    disconnect(qApp, nullptr, this, nullptr);
}

// Exceptions must not pass through Qt's event handling, so they end here. What `work` did before
// it failed is not undone.
bool GridView::guarded(const std::function<void()>& work) noexcept {
    try {
        work();
        return true;
    } catch (...) {
        reportFailure();
        return false;
    }
}

void GridView::reportFailure() noexcept {
    core::showCaught("GridView");
}

QSize GridView::sizeHint() const {
    return {360, 180};
}

bool GridView::setSheetCount(int count) {
    if (count < 1 || count > maxSheets || !finishEdit())
        return false;
    // Lowered before the list shrinks, so that sheet() stays valid: with sheet 4 of five shown, a
    // count of 3 leads to sheet 2.
    sheetNumber_ = std::min(sheetNumber_, count - 1);
    while (sheetCount() < count) {
        auto added = std::make_unique<Sheet>();
        added->rows().setDefaultSize(sheet().rows().defaultSize());
        added->rows().setHeadingExtent(sheet().rows().defaultSize());
        sheets_.push_back(std::move(added));
        // Lets the hook find the new sheet through sheet(). The rollback returns to the shown
        // sheet even if the hook throws.
        const QScopedValueRollback shown(sheetNumber_, sheetCount() - 1);
        sheetAdded(sheetNumber_);
    }
    sheets_.resize(count);
    redraw();
    return true;
}

bool GridView::showSheet(int number) {
    // The number is tested first, so a wrong one leaves a running edit alone.
    if (number < 0 || number >= sheetCount() || !finishEdit())
        return false;
    sheetNumber_ = number;
    redraw();
    return true;
}

Cell GridView::fetch(Position at) {
    Cell cell = sheet().composed(at);
    // Headings, with their negative indexes, reach the hook too; positions past the end get only
    // what the sheet composes.
    if (at.row < sheet().rowCount() && at.col < sheet().columnCount())
        cellFetched(at, cell);
    return cell;
}

bool GridView::store(Position at, Cell& cell) {
    if (at.col >= sheet().columnCount())
        return false;
    // The hook comes before the write and may alter the cell that the source gets.
    cellStoring(at, cell);
    sheet().source().write(sheet().translated(at), cell);
    return true;
}

bool GridView::modify(Position at, const std::function<void(Cell&)>& change) {
    Cell cell;
    // Read from the source rather than through fetch(), or what cellFetched adds for display would
    // be written back.
    sheet().read(at, cell);
    change(cell);
    return store(at, cell);
}

CellType& GridView::typeOf(const Cell& cell) {
    static CellType plainText;
    // A negative type turns into a huge unsigned number, fails the range test and falls back to
    // plain text like an unknown one.
    const auto type = static_cast<std::size_t>(cell.type());
    return type < cellTypes_.size() && cellTypes_[type] ? *cellTypes_[type] : plainText;
}

ListItems GridView::listItems(Position, const Cell& cell) {
    return cell.items() ? *cell.items() : ListItems{};
}

void GridView::notify(CellNotice notice) {
    if (!notice.changesValue())
        return;
    modify(notice.at, [&](Cell& cell) {
        if (notice.type == cell_type::checkBox)
            cell.setNumber(notice.value);
        else
            cell.setText(notice.text);
    });
    redraw();
}

bool GridView::gotoCell(Position at) {
    if (!finishEdit())
        return false;
    // Comes before the existence test, so that the hook can add the missing rows. With 10 rows,
    // going to row 12 reports 3 rows past the end.
    if (at.row >= sheet().rowCount())
        hitBottom(at.row - sheet().rowCount() + 1);
    if (!sheet().hasRow(at.row) || at.col < -1 || at.col >= sheet().columnCount())
        return false;
    // Any cell of a join stands for the whole, so the move goes to its first cell.
    if (at != current() && sheet().options.joins && at.isData())
        at = sheet().joinedRange(at).start;
    if (at != current() && !mayMove(current(), at))
        return false;

    // Leaving a row can remove it.
    at.row = std::min(at.row, sheet().rowCount() - 1);
    // The current position changes before showCell, so hooks called while scrolling see the new
    // one. It is read only now because mayMove may have changed it, and moved() comes last, when
    // layout and position agree.
    const Position from = std::exchange(sheet().current, at);
    showCell(at);
    redraw();
    if (from != at)
        moved(from, at);
    return true;
}

int GridView::bottomRow() const {
    return lastIndexOf(rowBands());
}

int GridView::rightColumn() const {
    return lastIndexOf(columnBands());
}

bool GridView::scrollTo(Position first) {
    Axis& cols = sheet().cols();
    Axis& rows = sheet().rows();
    const QSize area = cellArea();
    const Position from = firstCell();
    // Locked columns and rows are never scrolled, so the first one cannot lie before them; nor can
    // it lie so far on that room is left after the end.
    const Position to{std::clamp(first.col, cols.locked(), cols.lastFirst(area.width())),
                      std::clamp(first.row, rows.locked(), rows.lastFirst(area.height()))};
    if (to == from)
        return true;
    const bool allowed = mayScroll(from, to);
    if (allowed) {
        cols.setFirst(to.col);
        rows.setFirst(to.row);
    }
    // Also needed after a refusal: the user may have moved the scroll bar already, and laying out
    // puts it back.
    redraw();
    if (allowed)
        scrolled(from, to);
    return allowed;
}

void GridView::showCell(Position at) {
    const QSize area = cellArea();
    scrollTo({sheet().cols().firstShowing(at.col, area.width()), sheet().rows().firstShowing(at.row, area.height())});
}

bool GridView::isSelected(Position at) const {
    return sheet().selection.contains(at) || (!editable_ && at.isData() && at.row == current().row);
}

QSize GridView::cellArea() const {
    // Worked out rather than taken from the viewport, which follows only once the widget is shown.
    const QSize bars(verticalBar_ ? scrollBarExtent(Qt::Vertical) : 0,
                     horizontalBar_ ? scrollBarExtent(Qt::Horizontal) : 0);
    const QSize headings(sheet().cols().headingExtent(), sheet().rows().headingExtent());
    // Depends on the two bar flags, so it changes while chooseScrollBars decides. For a 400 by 300
    // widget with bars of 16, headings 40 wide and 20 high and a footer of 20, it is 344 by 244.
    return contentsRect().size().shrunkBy(viewportMargins()) - bars - headings;
}

std::vector<Band> GridView::columnBands() const {
    return sheet().cols().bands(cellArea().width());
}

std::vector<Band> GridView::rowBands() const {
    return sheet().rows().bands(cellArea().height());
}

QRect GridView::cellRect(Position at) {
    if (!sheet().cols().contains(at.col) || !sheet().rows().contains(at.row))
        return {};
    return rectOf(sheet().options.joins ? sheet().joinedRange(at) : Range{at, at}, columnBands(), rowBands());
}

Hit GridView::hitAt(QPoint point) const {
    const std::vector<Band> cols = columnBands();
    const std::vector<Band> rows = rowBands();
    const Band* col = bandAt(cols, point.x());
    const Band* row = bandAt(rows, point.y());
    if (!col || !row)
        return {};
    // A negative index marks a heading: row -1 with column 3 is the top heading, and both negative
    // are the corner.
    const Section section = row->index < 0 ? (col->index < 0 ? Section::Corner : Section::TopHeading)
                                           : (col->index < 0 ? Section::SideHeading : Section::Cells);
    return {section, {col->index, row->index}};
}

Section GridView::sectionUnderMouse() const {
    // The window that the mouse is over, not merely one that lies under it somewhere: a window above the grid,
    // or the editor in it, hides the grid's parts.
    const QPoint mouse = QCursor::pos();
    const QWidget* under = QApplication::widgetAt(mouse);
    const auto over = [under](const QWidget* widget) { return widget && widget == under; };
    if (over(viewport())) {
        const QPoint point = viewport()->mapFromGlobal(mouse);
        const bool side = point.x() < sheet().cols().headingExtent();
        if (point.y() < sheet().rows().headingExtent())
            return side ? Section::Corner : Section::TopHeading;
        return side ? Section::SideHeading : Section::Cells;
    }
    if (over(horizontalScrollBar()))
        return Section::HorizontalBar;
    if (over(verticalScrollBar()))
        return Section::VerticalBar;
    return footer_ && under && (footer_ == under || footer_->isAncestorOf(under)) ? Section::Footer : Section::None;
}

int GridView::scrollBarExtent(Qt::Orientation orientation) const {
    return orientation == Qt::Vertical ? verticalScrollBar()->sizeHint().width()
                                       : horizontalScrollBar()->sizeHint().height();
}

void GridView::setScrollBarExtent(Qt::Orientation orientation, int extent) {
    // The scroll area lays its bars out by their size hints, which only a style sheet changes.
    const bool vertical = orientation == Qt::Vertical;
    (vertical ? verticalScrollBar() : horizontalScrollBar())
        ->setStyleSheet(QString("QScrollBar { %1: %2px }").arg(vertical ? "width" : "height").arg(extent));
    redraw();
}

void GridView::allowHorizontalBar(bool allowed) {
    horizontalBarAllowed_ = allowed;
    redraw();
}

void GridView::setFooter(QWidget* footer) {
    if (footer_)
        footer_->hide();
    footer_ = footer;
    if (footer_) {
        footer_->setParent(this);
        // The footer was hidden above if it is the same one as before, and setParent hides a
        // widget too, so showing it comes last.
        footer_->show();
    }
    // The bottom margin reserves the footer's room, and cellArea subtracts it.
    setViewportMargins(0, 0, 0, footer_ ? footer_->sizeHint().height() : 0);
    redraw();
}

void GridView::chooseScrollBars() {
    // Both flags start at false, or a bar would go on taking room that justifies it.
    const bool hadVerticalBar = std::exchange(verticalBar_, false);
    horizontalBar_ = false;
    // Each bar takes room and can call for the other.
    for (int pass = 0; pass < 2; ++pass) {
        // Say the rows need 195 of 200 pixels, the columns 410 of 400, and a bar takes 16. The
        // first pass finds only the horizontal bar necessary; that leaves a height of 184, so the
        // second adds the vertical one.
        verticalBar_ = sheet().rowCount() > 0 && !sheet().rows().fits(cellArea().height());
        horizontalBar_ = horizontalBarAllowed_ && !sheet().cols().fits(cellArea().width());
    }
    // Only when the vertical bar comes or goes, so that column widths set at other times are kept.
    if (!horizontalBarAllowed_ && verticalBar_ != hadVerticalBar)
        stretchLastColumn();
    const auto policy = [](bool shown) { return shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff; };
    const bool changed =
        verticalScrollBarPolicy() != policy(verticalBar_) || horizontalScrollBarPolicy() != policy(horizontalBar_);
    setVerticalScrollBarPolicy(policy(verticalBar_));
    setHorizontalScrollBarPolicy(policy(horizontalBar_));
    // While it is hidden, and still while it is being shown, the scroll area leaves its bars as they were: a bar
    // that is no longer wanted would stay over the last column.
    if (changed && !isVisible()) {
        QEvent request(QEvent::LayoutRequest);
        QAbstractScrollArea::event(&request);
    }
}

void GridView::stretchLastColumn() {
    Axis& cols = sheet().cols();
    int last = -1;
    int rest = cellArea().width();
    for (int col = 0; col < cols.count(); ++col) {
        rest -= cols.size(col);
        last = cols.size(col) > 0 ? col : last;
    }
    // The rest may be negative and then narrows the column: for an area of 384 and columns of 300
    // and 100 it is -16, and the last becomes 84. A column that would shrink to nothing is left as
    // it is. Hidden columns were passed over above.
    if (last >= 0 && cols.size(last) + rest > 0)
        cols.setSize(last, cols.size(last) + rest);
}

void GridView::syncScrollBar(QScrollBar& bar, const Axis& axis, int area) {
    // The bars count scroll steps, not pixels. If the end of the axis is at step 100 and the last
    // possible first index at step 80, the range is 0 to 80 and a page is 20.
    const int lastStep = axis.scrollStepOf(axis.lastFirst(area));
    bar.setRange(0, lastStep);
    bar.setPageStep(std::max(axis.scrollStepOf(axis.count()) - lastStep, 1));
    bar.setValue(axis.scrollStepOf(axis.first()));
}

void GridView::layOut() {
    // Setting the bars calls scrollContentsBy, which must not take that for scrolling by the user.
    const QScopedValueRollback syncing(syncingBars_, true);
    // The bars are chosen first because the area for everything below depends on them.
    chooseScrollBars();
    const QSize area = cellArea();
    Axis& cols = sheet().cols();
    Axis& rows = sheet().rows();
    // After the area has grown or the sheet has shrunk, the first index moves back so that no
    // needless room stays empty at the end.
    cols.setFirst(std::min(cols.first(), cols.lastFirst(area.width())));
    rows.setFirst(std::min(rows.first(), rows.lastFirst(area.height())));
    syncScrollBar(*horizontalScrollBar(), cols, area.width());
    syncScrollBar(*verticalScrollBar(), rows, area.height());
    if (footer_) {
        const QPoint corner = contentsRect().topLeft() + QPoint(0, rows.headingExtent() + area.height());
        footer_->setGeometry(QRect(corner, QSize(cols.headingExtent() + area.width(), viewportMargins().bottom())));
    }
}

void GridView::scrollContentsBy(int dx, int) {
    if (syncingBars_)
        return;
    guarded([&] {
        // The bar's value is turned into whole columns and rows; the redraw in scrollTo then sets
        // the bar to match.
        scrollTo({sheet().cols().indexAtScrollStep(horizontalScrollBar()->value()),
                  sheet().rows().indexAtScrollStep(verticalScrollBar()->value())});
        if ((dx != 0 ? horizontalScrollBar() : verticalScrollBar())->isSliderDown())
            showHint({dx != 0 ? Section::HorizontalBar : Section::VerticalBar, firstCell()}, QCursor::pos());
    });
}

void GridView::redraw() {
    layOut();
    // Many changes in a row share one queued flush, as only the first finds the flag down. The
    // layout is still renewed each time, so geometry can be asked for at once.
    if (!std::exchange(redrawDue_, true))
        QMetaObject::invokeMethod(this, &GridView::flush, Qt::QueuedConnection);
    laidOut();
    placeEditor();
}

void GridView::flush() {
    // A direct call to flush() may have done the work before the queued one arrives.
    if (!redrawDue_)
        return;
    // Redraws asked for by those who supply the cells would never come to an end, so the flag stays up meanwhile.
    bool failed = false;
    scene_ = composeScene(sheet(), columnBands(), rowBands(), [&](Position at) {
        Cell cell;
        // After the first failure the remaining cells stay blank, so one broken source gives one
        // report instead of one for each cell.
        failed = failed || !guarded([&] { cell = fetch(at); });
        return cell;
    });
    redrawDue_ = false;

    const Position here = current();
    const CurrentMark mark = sheet().options.currentMark;
    for (Tile& tile : scene_.tiles) {
        const Position at = tile.range.start;
        const bool inCurrentRow = at.isData() && at.row == here.row;
        tile.current = mark == CurrentMark::Cell && at.isData() && tile.range.contains(here);
        // Side headings have negative columns and are tested as column 0, so they are tinted along
        // with their row.
        tile.selected = isSelected({std::max(at.col, 0), at.row}) || (inCurrentRow && mark == CurrentMark::Row);
        // Only tiles of the current row ask the hook; a selection in other rows is tinted
        // regardless.
        if (tile.selected && inCurrentRow)
            tile.selected = takesHighlight(tile.cell);
    }
    viewport()->update();
}

void GridView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().base());
    painter.setFont(font());
    // Set at painting time, so a change of focus needs a repaint but no new reading of cells.
    scene_.focused = focusWithin_;
    paintScene(painter, scene_, palette(), cellTypes_);
}

}  // namespace grid
