/// A report that has been laid out: pages of display items, which preview, printer and exports replay.
#pragma once

#include "platform/report/controls.h"

#include <QStringList>

#include <variant>
#include <vector>

namespace report {

enum class Script { Normal, Lowered, Raised };

/// A piece of a line in one size.
struct TextRun {
    QString text;
    Script script = Script::Normal;
    int left = 0;  ///< from the left edge of the item
    int width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    int top = 0;  ///< from the top edge of the item
};

struct TextItem {
    Box box;
    Font font;
    QColor color;
    Align align = Align::Left;
    std::vector<TextLine> lines;
    std::optional<Number> number;
    int columnSpan = 1;

    /// The lines joined with blanks.
    QString plainText() const;
};

struct FillItem {
    Box box;
    QColor color;
};

/// From the top left to the bottom right corner of the box.
struct LineItem {
    Box box;
    Stroke stroke;
};

struct CheckItem {
    Box box;
    bool checked = false;
};

struct PictureItem {
    Box box;
    QImage image;
};

struct ChartItem {
    Box box;
    std::shared_ptr<const chart::Chart> chart;
};

using Item = std::variant<TextItem, FillItem, LineItem, CheckItem, PictureItem, ChartItem>;

Box& boxOf(Item& item);
const Box& boxOf(const Item& item);

struct Page {
    std::vector<Item> items;  ///< back to front, measured from the corner of the paper

    /// One line per row of texts, with tabs between them.
    QString plainText() const;
};

struct ContentsEntry {
    QStringList path;
    int page = 0;  ///< from 0
    int top = 0;
};

struct Document {
    QString title;
    PageSettings page;
    std::vector<Page> pages;
    std::vector<ContentsEntry> contents;
};

/// A text, a check mark or a value of a chart's table, as one cell of a row.
struct RowCell {
    QString text;
    const TextItem* item = nullptr;  ///< none for a check mark or a chart's value
    int column = 0;
    std::optional<Number> number;
};

/// The texts of a page in reading order, for the formats that know only rows and columns. A chart that shows its
/// values in a table under the plot gives that table as rows, with its title above, where the chart stands.
std::vector<std::vector<RowCell>> rowsOf(const Page& page);

}  // namespace report
