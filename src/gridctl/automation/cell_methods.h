/// Single cells and their properties: through the control's working cell, or in one call.
#pragma once

#include "gridctl/automation/facet.h"

#include <QDateTime>

namespace gridctl {

/// The working cell is `CGridctlCtrl::cell`. While there is none, the methods on it answer false, 0 or nothing.
/// A bound grid keeps what is written only in the row being added.
class CellMethods : public Facet {
public:
    using Facet::Facet;

    // Loading and storing the working cell

    /// What the source holds, without defaults. False if it holds nothing.
    bool GetCell(int col, int row);
    /// As it is drawn.
    bool GetCellIndirect(int col, int row);
    bool SetCell(int col, int row);
    bool SetCellRange(grid::Range range);
    bool DeleteCell(int col, int row);
    bool GetColumnDefault(int col) { return sheet().hasColumn(col) && load(sheet().column(col).defaults); }
    bool SetColumnDefault(int col) { return sheet().hasColumn(col) && save(sheet().column(col).defaults); }
    bool GetGridDefault() { return load(sheet().gridDefault); }
    bool SetGridDefault() { return save(sheet().gridDefault); }
    bool GetHeadingDefault() { return load(sheet().headingDefault); }
    bool SetHeadingDefault() { return save(sheet().headingDefault); }

    // Its properties. The flags are bits of `grid::property`.

    bool CellIsPropertySet(std::uint32_t propFlag) const { return (GetPropertyFlags() & propFlag) != 0; }
    bool CellClearProperty(std::uint32_t propFlag) { return set(&Cell::unset, propFlag); }
    std::uint32_t GetPropertyFlags() const { return get(&Cell::flags); }
    bool SetPropertyFlags(std::uint32_t propFlags) { return set(&Cell::setFlags, propFlags); }

    bool CellSetText(const QString& text) { return set(&Cell::setText, text, grid::data_type::text); }
    QString CellGetText() const { return get(&Cell::text); }
    bool CellAppendText(const QString& text) { return CellSetText(get(&Cell::lastText) + text); }
    int CellGetTextLength() const { return static_cast<int>(CellGetText().size()); }
    bool CellSetMask(const QString& text) { return set(&Cell::setMask, text); }
    QString CellGetMask() const { return get(&Cell::mask); }
    bool CellSetLabel(const QString& text) { return set(&Cell::setLabel, text); }
    QString CellGetLabel() const { return get(&Cell::label); }
    bool CellSetBool(bool state) { return set(&Cell::setBoolean, state); }
    bool CellGetBool() const { return get(&Cell::boolean); }
    bool CellSetNumber(double number) { return set(&Cell::setNumber, number); }
    double CellGetNumber() const { return get(&Cell::number); }
    bool CellSetDataType(int type) { return set(&Cell::setDataType, type); }
    int CellGetDataType() const { return get(&Cell::dataType); }
    /// A moment that is not valid gives an empty text.
    bool CellSetTime(const QDateTime& moment);

    /// A colour that is not set reads as the palette's.
    bool CellSetTextColor(QColor color) { return set(&Cell::setTextColor, color); }
    QColor CellGetTextColor() const { return colorOr(&Cell::textColor, QPalette::Text); }
    bool CellSetBackColor(QColor color) { return set(&Cell::setBackColor, color); }
    QColor CellGetBackColor() const { return colorOr(&Cell::backColor, QPalette::Base); }
    bool CellSetHTextColor(QColor color) { return set(&Cell::setHighlightTextColor, color); }
    QColor CellGetHTextColor() const { return colorOr(&Cell::highlightTextColor, QPalette::HighlightedText); }
    bool CellSetHBackColor(QColor color) { return set(&Cell::setHighlightBackColor, color); }
    QColor CellGetHBackColor() const { return colorOr(&Cell::highlightBackColor, QPalette::Highlight); }

    bool CellSetAlignment(int align) { return set(&Cell::setAlignment, align); }
    int CellGetAlignment() const { return get(&Cell::alignment); }
    /// These two answer false for a number that `AddFont` or `AddBitmap` has not given.
    bool CellSetFont(int fontID) { return font(fontID) && set(&Cell::setFont, font(fontID)); }
    bool CellSetBitmap(int bitmapID) { return !bitmap(bitmapID).isNull() && set(&Cell::setBitmap, bitmap(bitmapID)); }
    /// A cell holds its font and bitmap themselves, not their numbers, so these two have nothing to tell: 0.
    int CellGetFont() const { return 0; }
    int CellGetBitmap() const { return 0; }
    /// Only the low 16 bits count.
    bool CellSetBorder(int flags) { return set(&Cell::setBorder, static_cast<std::int16_t>(flags)); }
    int CellGetBorder() const { return get(&Cell::border); }
    bool CellSetReadOnly(bool state) { return set(&Cell::setReadOnly, state); }
    bool CellGetReadOnly() const { return get(&Cell::readOnly); }
    bool CellSetCellType(int typeID) { return set(&Cell::setType, typeID); }
    int CellGetCellType() const { return get(&Cell::type); }
    bool CellSetCellTypeEx(int typeEx) { return set(&Cell::setStyle, typeEx); }
    int CellGetCellTypeEx() const { return get(&Cell::style); }

    // One property of one cell, past the working cell

    Status SetText(int col, int row, const QString& text) { return QuickSetText(col, row, text); }
    Status QuickSetText(int col, int row, const QString& text);
    Status QuickSetMask(int col, int row, const QString& mask) {
        return quick(grid::Position{col, row}, &Cell::setMask, mask);
    }
    Status QuickSetLabel(int col, int row, const QString& label) {
        return quick(grid::Position{col, row}, &Cell::setLabel, label);
    }
    Status QuickSetNumber(int col, int row, double number) {
        return quick(grid::Position{col, row}, &Cell::setNumber, number);
    }
    Status QuickSetTextColor(int col, int row, QColor color) {
        return quick(grid::Position{col, row}, &Cell::setTextColor, color);
    }
    Status QuickSetBackColor(int col, int row, QColor color) {
        return quick(grid::Position{col, row}, &Cell::setBackColor, color);
    }
    Status QuickSetHTextColor(int col, int row, QColor color);
    Status QuickSetHBackColor(int col, int row, QColor color);
    Status QuickSetAlignment(int col, int row, int flags) {
        return quick(grid::Position{col, row}, &Cell::setAlignment, flags);
    }
    Status QuickSetBorder(int col, int row, int flags) {
        return quick(grid::Position{col, row}, &Cell::setBorder, flags);
    }
    /// An unknown font is a failure; an unknown bitmap takes the cell's away.
    Status QuickSetFont(int col, int row, int fontID);
    Status QuickSetBitmap(int col, int row, int bitmapID);
    Status QuickSetCellType(int col, int row, int typeID) {
        return quick(grid::Position{col, row}, &Cell::setType, typeID);
    }
    Status QuickSetCellTypeEx(int col, int row, int typeEx) {
        return quick(grid::Position{col, row}, &Cell::setStyle, typeEx);
    }
    /// Stores the working cell.
    Status QuickSetRange(grid::Range range) { return status(SetCellRange(range)); }
    /// Of the cell being edited, what the editor shows.
    QString QuickGetText(int col, int row);

    // What cells refer to by number. The lists serve all sheets; -1 is the answer for what is not in them.

    /// The height is in pixels, with either sign; the weight is 400 for normal and 700 for bold.
    int AddFont(const QString& faceName, int height, int weight);
    int AddBitmap(const QString& fileName);
    int AddCellType(std::shared_ptr<grid::CellType> type);
    bool RemoveCellType(int typeID);
    int GetCellTypeID(const grid::CellType* type) const;

private:
    using Cell = grid::Cell;

    template <class Result>
    std::decay_t<Result> get(Result (Cell::*getter)() const) const {
        return control_.cell() ? (control_.cell()->*getter)() : std::decay_t<Result>{};
    }
    template <class Setter, class... Values>
    bool set(Setter setter, const Values&... values) {
        if (control_.cell())
            (control_.cell()->*setter)(values...);
        return control_.cell() != nullptr;
    }
    template <class Setter, class... Values>
    Status quick(Named<grid::Position> at, Setter setter, const Values&... values) {
        return modify(
            at.target, [&](Cell& cell) { (cell.*setter)(values...); }, at.where);
    }
    Status modify(grid::Position at, const std::function<void(Cell&)>& change,
                  std::source_location where = std::source_location::current());
    bool load(const Cell& from);
    bool save(Cell& to);
    QColor colorOr(QColor (Cell::*getter)() const, QPalette::ColorRole role) const;
    std::shared_ptr<const QFont> font(int id) const;
    QIcon bitmap(int id) const;

    std::vector<std::shared_ptr<const QFont>> fonts_;
    std::vector<QIcon> bitmaps_;
};

}  // namespace gridctl
