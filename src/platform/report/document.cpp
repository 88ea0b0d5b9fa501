/*
 * Turns a laid-out page into rows of cells for the formats that know only rows and columns. rowsOf
 * sorts texts and check marks by their tops, gathers those of nearly equal height into one row,
 * orders each row from left to right and numbers its columns. The value tables of bar charts are
 * slotted in between by the tops of their charts. Page::plainText prints the same rows with tabs.
 */
#include "platform/report/document.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace report {
namespace {

/// Texts whose tops differ by less stand in one row.
constexpr int rowTolerance = 100;

// Takes a text or a check mark only; std::get throws for other items, so rowsOf filters them out
// first.
RowCell cellOf(const Item& item, int column) {
    if (const auto* text = std::get_if<TextItem>(&item))
        return {text->plainText(), text, column, text->number};
    return {std::get<CheckItem>(item).checked ? "[x]" : "[ ]", nullptr, column};
}

/// The title, a row of the categories, and a row of values for each series.
std::vector<std::vector<RowCell>> tableOf(const chart::BarChart& chart) {
    std::vector<std::vector<RowCell>> rows;
    if (!chart.title.isEmpty())
        rows.push_back({{.text = chart.title}});
    // This reference holds only until the next row is added, because growing the outer vector may
    // move its rows.
    std::vector<RowCell>& head = rows.emplace_back();
    // Categories start in column 1, since column 0 belongs to the names of the series.
    for (int category = 0; category < chart.categories.size(); ++category)
        head.push_back({.text = chart.categories[category], .column = category + 1});
    for (const chart::Series& series : chart.series) {
        std::vector<RowCell>& row = rows.emplace_back();
        row.push_back({.text = series.name});
        // A value that is not finite gets no cell, but the others keep their columns: 4, NaN, 6
        // fill columns 1 and 3.
        for (int category = 0; category < std::ssize(series.values); ++category)
            if (const double value = series.values[category]; std::isfinite(value))
                row.push_back({.text = core::fixedText(value, chart.decimals, true),
                               .column = category + 1,
                               .number = Number{value, chart.decimals}});
    }
    // Without categories the head row is empty and is dropped here.
    std::erase_if(rows, [](const std::vector<RowCell>& row) { return row.empty(); });
    return rows;
}

}  // namespace

QString TextItem::plainText() const {
    QString text;
    for (const TextLine& line : lines) {
        // A line that ends in a hyphen is joined to the next without a blank, and the hyphen
        // stays.
        if (!text.isEmpty() && !text.endsWith('-'))
            text += ' ';
        for (const TextRun& run : line.runs)
            text += run.text;
    }
    return text;
}

Box& boxOf(Item& item) {
    return std::visit([](auto& each) -> Box& { return each.box; }, item);
}

const Box& boxOf(const Item& item) {
    return std::visit([](const auto& each) -> const Box& { return each.box; }, item);
}

// The cells point into page.items, so the page must outlive the rows and stay unchanged meanwhile.
std::vector<std::vector<RowCell>> rowsOf(const Page& page) {
    std::vector<const Item*> items;
    for (const Item& item : page.items)
        if (std::holds_alternative<TextItem>(item) || std::holds_alternative<CheckItem>(item))
            items.push_back(&item);
    std::ranges::stable_sort(items, {}, [](const Item* item) { return boxOf(*item).top; });

    // The charts' tables, by the tops of their charts.
    std::vector<std::pair<int, const chart::BarChart*>> tables;
    for (const Item& item : page.items)
        if (const auto* drawn = std::get_if<ChartItem>(&item); drawn && drawn->chart)
            if (const auto* bars = std::get_if<chart::BarChart>(drawn->chart.get()); bars && bars->valueTable)
                tables.emplace_back(drawn->box.top, bars);
    std::ranges::stable_sort(tables, {}, &std::pair<int, const chart::BarChart*>::first);
    auto table = tables.begin();

    std::vector<std::vector<RowCell>> rows;
    const auto addTablesAbove = [&](int top) {
        // The iterator only moves forward, so a table is added once. One whose chart has the same
        // top as a row follows that row.
        for (; table != tables.end() && table->first < top; ++table)
            std::ranges::move(tableOf(*table->second), std::back_inserter(rows));
    };
    for (auto first = items.begin(); first != items.end();) {
        addTablesAbove(boxOf(**first).top);
        // Measured from the topmost text of the row, not from its neighbour: of the tops 0, 60 and
        // 120, the first two share a row and 120 starts another.
        const int limit = boxOf(**first).top + rowTolerance;
        const auto last = std::find_if(first, items.end(), [&](const Item* item) { return boxOf(*item).top >= limit; });
        std::ranges::stable_sort(first, last, {}, [](const Item* item) { return boxOf(*item).left; });
        std::vector<RowCell> row;
        for (int column = 0; first != last; ++first) {
            const RowCell& cell = row.emplace_back(cellOf(**first, column));
            // A text that spans three columns from column 0 puts its neighbour in column 3.
            column += cell.item ? cell.item->columnSpan : 1;
        }
        if (std::ranges::any_of(row, [](const RowCell& cell) { return !cell.text.isEmpty(); }))
            rows.push_back(std::move(row));
    }
    // Adds the tables of charts that no row lies below.
    addTablesAbove(std::numeric_limits<int>::max());
    return rows;
}

QString Page::plainText() const {
    QString text;
    for (const std::vector<RowCell>& row : rowsOf(*this)) {
        int column = 0;
        for (const RowCell& cell : row) {
            // One tab per column advanced: a cell in column 0 gets none, and one in column 3 after
            // it gets three.
            text += QString(cell.column - column, '\t') + cell.text;
            column = cell.column;
        }
        text += '\n';
    }
    return text;
}

}  // namespace report
