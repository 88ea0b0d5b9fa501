/*
 * Reads and writes grid cells, either through the working cell that the control holds or by
 * changing one property of a cell in place. Loading fills the working cell and storing copies it
 * out; both answer false while there is none. The one-property setters meet in modify(), which
 * runs the change inside changing() and turns the outcome into a Status. Fonts, bitmaps and cell
 * types are kept in lists, and the index is the number callers use.
 */
#include "gridctl/automation/cell_methods.h"

#include "gridctl/checks.h"
#include "platform/core/locale.h"
#include "platform/grid/view/cell_editor.h"

namespace gridctl {

bool CellMethods::GetCell(int col, int row) {
    return control_.cell() && control_.framed(false, [&] { return sheet().read({col, row}, *control_.cell()); });
}

bool CellMethods::GetCellIndirect(int col, int row) {
    return control_.cell() && control_.framed(false, [&] { return load(engine().fetch({col, row})); });
}

bool CellMethods::SetCell(int col, int row) {
    return control_.cell() && changing([&] { return engine().store({col, row}, *control_.cell()); });
}

bool CellMethods::SetCellRange(grid::Range range) {
    // An end column past the sheet is cut back: with 5 columns, 9 becomes 4. Rows are taken as
    // given.
    range.end.col = std::min(range.end.col, sheet().columnCount() - 1);
    const auto store = [this](grid::Position at) { engine().store(at, *control_.cell()); };
    return control_.cell() && changing([&] { range.forEach(store); });
}

bool CellMethods::DeleteCell(int col, int row) {
    return col < sheet().columnCount() && changing([&] {
               // The source is addressed by the translated position, not by the one in the sheet.
               return sheet().source().erase(sheet().translated({col, row}));
           });
}

bool CellMethods::load(const Cell& from) {
    // Clearing first keeps properties of the former content from showing through the merge.
    // Without a working cell the first call answers false and the merge is skipped.
    return set(&Cell::clear) && set(&Cell::merge, from);
}

bool CellMethods::save(Cell& to) {
    return control_.cell() && changing([&] {
               to.clear();
               to.merge(*control_.cell());
           });
}

bool CellMethods::CellSetTime(const QDateTime& moment) {
    return set(&Cell::setText, moment.isValid() ? core::dateText(moment) : QString(), grid::data_type::time);
}

QColor CellMethods::colorOr(QColor (Cell::*getter)() const, QPalette::ColorRole role) const {
    // Three outcomes: a colour that is set is returned as it is, an unset one gives way to the
    // palette's, and without a working cell the answer stays an invalid colour.
    const QColor own = get(getter);
    return own.isValid() || !control_.cell() ? own : control_.palette().color(QPalette::Active, role);
}

// The place of the original call travels along in `where`, so that changing() is given that one
// and not a line in here.
Status CellMethods::modify(grid::Position at, const std::function<void(Cell&)>& change, std::source_location where) {
    return status(changing([&] { return engine().modify(at, change); }, where));
}

Status CellMethods::QuickSetText(int col, int row, const QString& text) {
    return quick(grid::Position{col, row}, &Cell::setText, text, grid::data_type::text);
}

Status CellMethods::QuickSetHTextColor(int col, int row, QColor color) {
    return quick(grid::Position{col, row}, &Cell::setHighlightTextColor, color);
}

Status CellMethods::QuickSetHBackColor(int col, int row, QColor color) {
    return quick(grid::Position{col, row}, &Cell::setHighlightBackColor, color);
}

Status CellMethods::QuickSetFont(int col, int row, int fontID) {
    return control_.framed(Status::NotDone, [&] {
        // font() gives null for a number that AddFont() has not handed out, so this is tested
        // before the cell is touched.
        check(font(fontID) != nullptr, "font");
        return quick(grid::Position{col, row}, &Cell::setFont, font(fontID));
    });
}

Status CellMethods::QuickSetBitmap(int col, int row, int bitmapID) {
    const QIcon picture = bitmap(bitmapID);
    return picture.isNull() ? quick(grid::Position{col, row}, &Cell::unset, grid::property::bitmap)
                            : quick(grid::Position{col, row}, &Cell::setBitmap, picture);
}

QString CellMethods::QuickGetText(int col, int row) {
    // While the cell is being edited, its current text is in the editor and the sheet may still
    // hold the old one.
    if (engine().isEditing() && engine().editedCell() == grid::Position{col, row})
        return engine().editor().text();
    Cell cell;
    control_.framed([&] { sheet().read({col, row}, cell); });
    return cell.text();
}

int CellMethods::AddFont(const QString& faceName, int height, int weight) {
    // Starting from the control's font keeps whatever the arguments leave open: a height of 0 or a
    // weight of 0 or less changes nothing. Heights of 12 and -12 both mean 12 pixels, and a weight
    // of 1000 is cut to 900.
    QFont added = control_.font();
    added.setFamily(faceName);
    if (height != 0)
        added.setPixelSize(std::abs(height));
    if (weight > 0)
        added.setWeight(static_cast<QFont::Weight>(std::clamp<int>(weight, QFont::Thin, QFont::Black)));
    fonts_.push_back(std::make_shared<QFont>(added));
    return static_cast<int>(fonts_.size()) - 1;
}

std::shared_ptr<const QFont> CellMethods::font(int id) const {
    return id >= 0 && id < std::ssize(fonts_) ? fonts_[id] : nullptr;
}

int CellMethods::AddBitmap(const QString& fileName) {
    const QImage image(fileName);
    // A file that cannot be read takes up no number.
    if (image.isNull())
        return -1;
    bitmaps_.emplace_back(QPixmap::fromImage(image));
    return static_cast<int>(bitmaps_.size()) - 1;
}

QIcon CellMethods::bitmap(int id) const {
    return id >= 0 && id < std::ssize(bitmaps_) ? bitmaps_[id] : QIcon();
}

int CellMethods::AddCellType(std::shared_ptr<grid::CellType> type) {
    if (!type)
        return -1;
    engine().cellTypes().push_back(std::move(type));
    return static_cast<int>(engine().cellTypes().size()) - 1;
}

bool CellMethods::RemoveCellType(int typeID) {
    auto& types = engine().cellTypes();
    // The slot is emptied, not erased, so the numbers of later types stay valid; removing the same
    // number twice answers false. An edit in progress has to finish first, or the type stays.
    return typeID >= 0 && typeID < std::ssize(types) && types[typeID] && engine().finishEdit() &&
           changing([&] { types[typeID].reset(); });
}

int CellMethods::GetCellTypeID(const grid::CellType* type) const {
    const auto& types = engine().cellTypes();
    const auto found = std::ranges::find_if(types, [type](const auto& known) { return known.get() == type; });
    // A null `type` would match the slot of a removed one, hence the test before the search result
    // is used.
    return type && found != types.end() ? static_cast<int>(found - types.begin()) : -1;
}

}  // namespace gridctl
