#include "platform/report/document.h"

#include <algorithm>

namespace report {
namespace {

/// Texts whose tops differ by less stand in one row.
constexpr int rowTolerance = 100;

RowCell cellOf(const Item& item, int column) {
    if (const auto* text = std::get_if<TextItem>(&item))
        return {text->plainText(), text, column};
    return {std::get<CheckItem>(item).checked ? "[x]" : "[ ]", nullptr, column};
}

}  // namespace

QString TextItem::plainText() const {
    QString text;
    for (const TextLine& line : lines) {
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

std::vector<std::vector<RowCell>> rowsOf(const Page& page) {
    std::vector<const Item*> items;
    for (const Item& item : page.items)
        if (std::holds_alternative<TextItem>(item) || std::holds_alternative<CheckItem>(item))
            items.push_back(&item);
    std::ranges::stable_sort(items, {}, [](const Item* item) { return boxOf(*item).top; });

    std::vector<std::vector<RowCell>> rows;
    for (auto first = items.begin(); first != items.end();) {
        const int limit = boxOf(**first).top + rowTolerance;
        const auto last = std::find_if(first, items.end(), [&](const Item* item) { return boxOf(*item).top >= limit; });
        std::ranges::stable_sort(first, last, {}, [](const Item* item) { return boxOf(*item).left; });
        std::vector<RowCell> row;
        for (int column = 0; first != last; ++first) {
            const RowCell& cell = row.emplace_back(cellOf(**first, column));
            column += cell.item ? cell.item->columnSpan : 1;
        }
        if (std::ranges::any_of(row, [](const RowCell& cell) { return !cell.text.isEmpty(); }))
            rows.push_back(std::move(row));
    }
    return rows;
}

QString Page::plainText() const {
    QString text;
    for (const std::vector<RowCell>& row : rowsOf(*this)) {
        int column = 0;
        for (const RowCell& cell : row) {
            text += QString(cell.column - column, '\t') + cell.text;
            column = cell.column;
        }
        text += '\n';
    }
    return text;
}

}  // namespace report
