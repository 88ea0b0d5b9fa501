/*
 * Rows gathered by the add methods are laid out as a repeating head and a single detail section
 * that is rebuilt for one row after another. The constructor turns column widths into edges and
 * sets the handlers; append checks a row against the columns and notes the most decimals in each.
 * While the report runs, onFormat takes the next row, and buildRow and buildCell fill the section
 * from it. The rows must be complete before that, because the indent that lines up the decimal
 * separators depends on mostDecimals_.
 */
#include "platform/report/table.h"

#include "platform/core/error.h"
#include "platform/report/layout/text_layout.h"

namespace report {
namespace {

constexpr Stroke hairline{colors::hairline, 6};
constexpr Stroke sumRule{colors::ink, 12};

Align alignmentOf(const Column& column) {
    return column.align.value_or(column.decimals ? Align::Right : Align::Left);
}

// Changes its own copy, so the setters below can be chained and leave the cell they are called on
// as it was.
template <class Member, class Value>
Cell with(Cell cell, Member Cell::*member, Value value) {
    cell.*member = value;
    return cell;
}

}  // namespace

Cell Cell::span(int count) const {
    return with(*this, &Cell::columns, std::max(count, 1));
}

Cell Cell::decimals(int count) const {
    return with(*this, &Cell::places, count);
}

Cell Cell::aligned(Align align) const {
    return with(*this, &Cell::alignment, align);
}

Cell Cell::bold(bool on) const {
    return with(*this, &Cell::isBold, on);
}

Cell Cell::italic(bool on) const {
    return with(*this, &Cell::isItalic, on);
}

Table::Table(std::vector<Column> columns, const TableStyle& style)
    : columns_(std::move(columns)), style_(style), edges_{style.left} {
    int spare = style.width;
    for (const Column& column : columns_)
        spare -= column.width;
    // Each sharing column takes its part of what is still left, so rounding loses nothing: 100
    // twips over three columns give 33, 33 and 34. If the fixed widths already use up the style's
    // width, these columns get 0.
    auto sharing = std::ranges::count(columns_, 0, &Column::width);
    for (const Column& column : columns_) {
        const int share = column.width == 0 ? std::max(spare, 0) / static_cast<int>(sharing--) : 0;
        spare -= share;
        edges_.push_back(edges_.back() + column.width + share);
        mostDecimals_.push_back(column.decimals.value_or(0));
    }

    addGroup(0, style.spaceBelow);
    Section& head = addGroup().header;
    head.repeatOnNewPage = true;
    buildHead(head);

    onStart = [this, &head] {
        nextRow_ = 0;
        head.keepWithNext = !rows_.empty();
    };
    detail.onFormat = [this] {
        if (nextRow_ == rows_.size())
            return;
        // nextRow_ is already past the row while it is being built; buildRow relies on that to
        // find the neighbours.
        buildRow(rows_[nextRow_++]);
        detail.printAgain();
    };
}

void Table::addRow(std::vector<Cell> cells) {
    append(RowKind::Plain, std::move(cells));
}

void Table::addSum(std::vector<Cell> cells) {
    append(RowKind::Sum, std::move(cells));
}

void Table::addCaptionRow(const QString& text, const ContentsPath& contents) {
    append(RowKind::Caption, {Cell(text).span(static_cast<int>(columns_.size())).aligned(Align::Left)});
    rows_.back().contents = contents;
}

void Table::append(RowKind kind, std::vector<Cell> cells) {
    std::size_t column = 0;
    for (const Cell& cell : cells) {
        if (column + cell.columns > columns_.size())
            throw core::Error(core::errc::outOfRange, "Die Tabellenzeile hat mehr Zellen als die Tabelle Spalten.");
        // A spanning cell counts towards the first column it covers.
        mostDecimals_[column] = std::max(mostDecimals_[column], cell.places.value_or(0));
        column += cell.columns;
    }
    // Adds one empty cell per uncovered column: with five columns and cells spanning 2 and 1,
    // column is 3 and the row grows from 2 cells to 4.
    cells.resize(cells.size() + columns_.size() - column);
    rows_.push_back({kind, std::move(cells)});
}

Box Table::boxOf(std::size_t column, int span, int top, int height) const {
    return {edges_[column], top, edges_[column + span] - edges_[column], height};
}

int Table::lineBoxHeight() const {
    return lineHeightOf(style_.font) + 2 * verticalPadding;
}

void Table::buildHead(Section& head) const {
    const auto anyHas = [&](QString Column::*text) {
        return std::ranges::any_of(columns_, [&](const Column& column) { return !(column.*text).isEmpty(); });
    };
    // A band for which no column has a text gets height 0, and the bands below it move up.
    const int overHeight = anyHas(&Column::over) ? lineBoxHeight() : 0;
    const int captionHeight = anyHas(&Column::caption) ? lineBoxHeight() : 0;
    const int unitHeight = anyHas(&Column::unit) ? lineHeightOf(style_.font) + verticalPadding : 0;
    head.height = overHeight + captionHeight + unitHeight;

    for (std::size_t index = 0; index < columns_.size(); ++index) {
        const Column& column = columns_[index];
        const auto sharesOver = [&](std::size_t other) {
            return other < columns_.size() && !column.over.isEmpty() && columns_[other].over == column.over;
        };
        // Only the first of a run of neighbours draws the shared head. The heads A, A, empty, B
        // give cells of span 2, 1 and 1; empty heads are not joined.
        if (overHeight > 0 && !(index > 0 && sharesOver(index - 1))) {
            int span = 1;
            while (sharesOver(index + span))
                ++span;
            buildHeadCell(head, boxOf(index, span, 0, overHeight), column.over).bold().centered().columnSpan = span;
        }
        if (captionHeight > 0) {
            TextBox& caption = buildHeadCell(head, boxOf(index, 1, overHeight, captionHeight), column.caption);
            caption.bold().aligned(alignmentOf(column)).aligned(VerticalAlign::Bottom);
            // buildHeadCell frames the sides only, so the border below a head above is added here.
            caption.style.edges.setFlag(TopEdge, style_.lines && !column.over.isEmpty());
        }
        if (unitHeight > 0) {
            TextBox& unit = buildHeadCell(head, boxOf(index, 1, head.height - unitHeight, unitHeight), column.unit);
            unit.size(style_.font.size - 1).aligned(alignmentOf(column)).middle();
        }
    }
    if (style_.lines && head.height > 0)
        for (const int y : {0, head.height})
            head.line(edges_.front(), y, edges_.back(), y);
}

TextBox& Table::buildHeadCell(Section& head, const Box& box, const QString& text) const {
    TextBox& cell = head.label(box, text);
    cell.style.font = style_.font;
    return style_.lines ? cell.shaded().framed(LeftEdge | RightEdge, hairline) : cell;
}

void Table::buildRow(const Row& row) {
    // The same section serves every row, so the boxes of the previous one go first. The height
    // must be set before buildCell, which reads it.
    detail.clear();
    detail.height = lineBoxHeight();
    detail.contents = row.contents;
    const bool beforeSum = nextRow_ < rows_.size() && rows_[nextRow_].kind == RowKind::Sum;
    detail.keepWithNext = beforeSum || row.kind == RowKind::Caption;

    std::size_t column = 0;
    for (const Cell& cell : row.cells) {
        TextBox& box = buildCell(cell, column);
        if (style_.lines)
            box.framed(AllEdges, hairline);
        if (row.kind != RowKind::Plain)
            box.bold().shaded(style_.lines ? colors::tint : QColor());
        column += cell.columns;
    }
    // nextRow_ - 2 is the row before this one. With sums at 4 and 5 after a plain row, the first
    // finds rows_[3] plain and gets the rule; the second finds rows_[4], a sum, and gets none.
    const bool afterSum = nextRow_ > 1 && rows_[nextRow_ - 2].kind == RowKind::Sum;
    if (row.kind == RowKind::Sum && !afterSum)
        detail.line(edges_.front(), 0, edges_.back(), 0, sumRule);
}

TextBox& Table::buildCell(const Cell& cell, std::size_t index) {
    const Column& column = columns_[index];
    const Box place = boxOf(index, cell.columns, 0, detail.height);
    const core::Variant& value = cell.value;
    if (value.type() == core::Variant::Type::Boolean)
        return detail.checkBox(place, {}, value.toBool()).centered();

    TextBox& box = detail.field(place).markup(column.markup);
    box.style.font = style_.font;
    box.bold(cell.isBold).italic(cell.isItalic).columnSpan = cell.columns;
    if (!value.isNumber()) {
        box.setText(value.hasValue() ? value.toString() : QString());
        // A text that spans columns starts at the left even over columns of numbers, unless the
        // cell says otherwise.
        return box.aligned(cell.alignment.value_or(cell.columns > 1 ? Align::Left : alignmentOf(column)));
    }

    // Plain widening would turn the float 0.1 into 0.10000000149, so floats take a path of their
    // own.
    const double number =
        value.type() == core::Variant::Type::Float ? core::ownDigits(value.toFloat()) : value.toDouble();
    const int decimals = cell.places.value_or(column.decimals.value_or(0));
    // The unrounded number is tested: with blankZero, 0.004 is still set in a column of two
    // decimals.
    if (number != 0 || !column.blankZero)
        box.setNumber(number, decimals);
    box.aligned(cell.alignment.value_or(column.align.value_or(Align::Right)));
    // Stands in for the digits that the number lacks. Where the column's most is 2, a number with
    // 1 decimal is indented by the width of "0", and one with none by "00,", since it has no
    // separator either.
    if (const int missing = mostDecimals_[index] - decimals; missing > 0 && box.style.align == Align::Right)
        box.style.rightIndent = widthOf(QString(missing, '0') + (decimals == 0 ? "," : ""), box.style.font);
    return box;
}

}  // namespace report
