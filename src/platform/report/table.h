/// A table from rows that were gathered beforehand. Its heads repeat on every page, long texts wrap,
/// and the decimal separators of a column stand under each other.
#pragma once

#include "platform/core/variant.h"
#include "platform/report/report.h"

namespace report {

struct Column {
    QString caption;
    int width = 0;                ///< columns without one share what is left
    std::optional<int> decimals;  ///< makes it a column of numbers
    QString unit;                 ///< under the caption, as given
    bool blankZero = false;
    std::optional<Align> align;  ///< numbers are flush right and texts flush left by default
    QString over;                ///< a head above the caption, shared by neighbours that name the same
    bool markup = false;         ///< its texts are symbols such as "q_{h}"
};

/// A text, a number, or a Boolean, which shows as a check box. A text in a column of numbers is flush right too.
struct Cell {
    Cell() = default;
    template <std::convertible_to<core::Variant> Value>
    Cell(Value&& content) : value(std::forward<Value>(content)) {}

    core::Variant value;
    int columns = 1;
    std::optional<int> places;
    std::optional<Align> alignment;
    bool isBold = false;
    bool isItalic = false;

    Cell span(int count) const;
    Cell decimals(int count) const;
    Cell aligned(Align align) const;
    Cell bold(bool on = true) const;
    Cell italic(bool on = true) const;
};

struct TableStyle {
    Font font;
    int left = 0;
    int width = contentWidth;  ///< only counts if a column has no width of its own
    bool lines = true;         ///< without them, and without captions, it is a plain list of names and values
    int spaceBelow = rowHeight / 2;
};

class Table : public Report {
public:
    explicit Table(std::vector<Column> columns, const TableStyle& style = {});

    /// Missing cells stay empty.
    void addRow(std::vector<Cell> cells);
    /// Bold under a rule, and never alone at the top of a page.
    void addSum(std::vector<Cell> cells);
    /// A caption across all columns, kept with the row after it.
    void addCaptionRow(const QString& text, const ContentsPath& contents = {});

private:
    enum class RowKind { Plain, Sum, Caption };
    struct Row {
        RowKind kind;
        std::vector<Cell> cells;
        ContentsPath contents;
    };

    void append(RowKind kind, std::vector<Cell> cells);
    void buildHead(Section& head) const;
    TextBox& buildHeadCell(Section& head, const Box& box, const QString& text) const;
    void buildRow(const Row& row);
    TextBox& buildCell(const Cell& cell, std::size_t column);
    Box boxOf(std::size_t column, int span, int top, int height) const;
    int lineBoxHeight() const;

    std::vector<Column> columns_;
    TableStyle style_;
    std::vector<int> edges_;         ///< of the columns, one more than there are columns
    std::vector<int> mostDecimals_;  ///< per column
    std::vector<Row> rows_;
    std::size_t nextRow_ = 0;
};

}  // namespace report
