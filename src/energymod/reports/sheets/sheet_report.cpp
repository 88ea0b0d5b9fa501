/*
 * Lays out result sheets, which are lists of blocks of rows, as printed tables, and builds the two
 * system descriptions directly. The constructor of SheetReport sets the head, then passes each
 * main block, with the side block right after it, to addBlock, and ends with the notes. addBlock
 * first finds out which columns the rows need and then fills every row in that same order. Two
 * members carry state from block to block: firstTable_ decides on a column head, and grid_ keeps
 * the columns of the last grid for lists that follow it. The blocks must therefore be added in
 * their printed order.
 */
#include "energymod/reports/sheets/sheet_report.h"

#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "platform/report/table.h"

namespace energymod {
namespace {

using namespace report;
using plant::PlantKind;
using plant::Stage;

// Widths of the columns of a sheet, twips.
constexpr int signWidth = 300;
constexpr int symbolWidth = 1000;
constexpr int unitWidth = 950;
constexpr int figureWidth = 1050;
constexpr int cellSymbolWidth = 750;
constexpr int sumUnitWidth = 900;
constexpr int sumCaptionWidth = 650;
constexpr int gapWidth = 250;
constexpr int listWidth = 6500;

// The title bar of a strand sheet and the list of area and demand beside it.
constexpr int titleBarWidth = 6200;
constexpr int titleBarHeight = 420;
// Leaves 300 twips between the end of the title bar at 6200 and the list.
constexpr int headListLeft = 6500;

constexpr QColor noteFill{255, 192, 192};
const QString seeDetails = QStringLiteral("siehe detaillierte Beschreibung");

// Accepts a null block, for which no row passes. It looks at the rows proper and not at those
// above the heads.
template <class Test>
bool anyRow(const SheetBlock* block, Test test) {
    return block && std::ranges::any_of(block->rows, test);
}

// A figure without a value becomes a blank cell and not a zero. The cell brings its own number of
// decimals, whatever its column is set to.
Cell figureCell(const Figure& figure) {
    if (figure.isEmpty())
        return {};
    if (!figure.value)
        return Cell();
    return Cell(*figure.value).decimals(figure.decimals).bold(figure.highlighted).italic(figure.highlighted);
}

/// "Erzeuger" over "1", "2", "3" in the ventilation's words.
const QStringList& generatorNames(PlantKind kind) {
    // Built at the first call and kept for good, so the returned reference stays valid. Hot water
    // and heating share the numbered names.
    static const QStringList numbered{"Erzeuger 1", "Erzeuger 2", "Erzeuger 3"};
    static const QStringList air{"Erzeuger WÜT", "Erzeuger L/L-WP", "Erzeuger Heizregister"};
    return kind == PlantKind::Ventilation ? air : numbered;
}

/// The text of a cell of the system description: it only says where the detailed one has something.
QString seeDetailsIf(const plant::C4701Variante& variant, PlantKind kind, Stage stage) {
    return variant.chkBeschreibung(kind, stage) ? seeDetails : QString();
}

/// The white bar over a part of the form, "I. Eingaben".
void addBar(Report& report, const QString& text, const ContentsPath& contents = {}) {
    // The height is made of 120 of space, the bar of 320 and 100 below it, 540 in all.
    Section& band = report.addGroup(120 + 320 + 100).header;
    band.contents = contents;
    band.label({0, 120, contentWidth, 320}, text).bold().size(10).color(colors::paper).shaded(colors::dark).middle();
}

}  // namespace

// Puts the contents entry in one place: on the title if there is one, otherwise on the heading. In
// the strand look an empty heading still leaves a space that carries the entry; in the assessment
// look a sheet with neither title nor heading makes none.
SheetReport::SheetReport(const ResultSheet& sheet, const ContentsPath& contents, Look look, bool newPage)
    : look_(look) {
    if (!sheet.title.isEmpty()) {
        addTitleBar(sheet, contents);
    } else if (newPage) {
        // A band without height carries the page break, since without a title there is no other
        // band yet that could.
        addSpace(0).newPageBefore = true;
    }
    if (!sheet.strand.isEmpty()) {
        Section& band = addBand(rowHeight + 60);
        // Keeps the strand's name from being left alone at the foot of a page.
        band.keepWithNext = true;
        band.label({0, 0, 900, rowHeight}, "Strang:").bold();
        band.field({900, 0, contentWidth - 900, rowHeight}, sheet.strand).bold();
    }
    const ContentsPath headingEntry = sheet.title.isEmpty() ? contents : ContentsPath{};
    if (look == Look::Assessment) {
        if (!sheet.heading.isEmpty())
            addBar(*this, sheet.heading, headingEntry);
    } else if (!sheet.heading.isEmpty()) {
        addCaptionBand(sheet.heading, headingEntry);
    } else {
        addSpace(rowHeight).contents = headingEntry;
    }

    // Must be set before the first block: it lets the first table of a strand sheet with a heading
    // show "Dimension" over its units, even if the block has no heads.
    firstTable_ = look == Look::Strand && !sheet.heading.isEmpty();
    // A side block is looked for directly behind its main block. Main, Side, Main gives two calls,
    // the first with both blocks and the second with a null side. Head blocks are passed over, as
    // the title bar prints them.
    for (auto block = sheet.blocks.begin(); block != sheet.blocks.end(); ++block) {
        if (block->place != SheetBlock::Place::Main)
            continue;
        const auto next = std::next(block);
        const bool hasSide = next != sheet.blocks.end() && next->place == SheetBlock::Place::Side;
        addBlock(*block, hasSide ? &*next : nullptr);
    }
    addNotes(sheet.notes);
}

void SheetReport::addCaptionBand(const QString& text, const ContentsPath& contents) {
    Section& band = addGroup(160 + 360 + 60).header;
    band.contents = contents;
    band.label({0, 160, contentWidth, 360}, text).bold().size(12).middle();
}

// Reads look_, which the constructor has set in its initializer. In the assessment look the title
// is centred with a line below it, and a head block is not printed.
void SheetReport::addTitleBar(const ResultSheet& sheet, const ContentsPath& contents) {
    if (look_ == Look::Assessment) {
        addTitle(sheet.title, contents);
        addBand(360)
            .label({0, 0, contentWidth, 340}, "für ein Gebäude mit normalen Innentemperaturen")
            .size(12)
            .centered();
        return;
    }
    // Finds the first head block; without one the bar runs over the full width.
    const auto head = std::ranges::find(sheet.blocks, SheetBlock::Place::Head, &SheetBlock::place);
    Section& band = addBand(titleBarHeight);
    // A titled strand sheet starts a new page whatever the caller passed as newPage, which the
    // constructor asks for untitled sheets.
    band.newPageBefore = true;
    band.contents = contents;
    const int barWidth = head == sheet.blocks.end() ? contentWidth : titleBarWidth;
    band.label({0, 0, barWidth, titleBarHeight}, sheet.title).bold().size(12).shaded().middle();
    if (head == sheet.blocks.end())
        return;

    // The symbol column is 800 wide and the unit column 950; the figure between them has no width
    // of its own.
    auto list = std::make_unique<Table>(
        std::vector<Column>{{.width = symbolWidth - 200, .markup = true}, {.decimals = 3}, {.width = unitWidth}},
        TableStyle{.width = contentWidth - headListLeft, .lines = false, .spaceBelow = 0});
    // Each head row must have at least one figure, since front() of an empty list is undefined.
    for (const SheetRow& row : head->rows)
        list->addRow({Cell(row.symbol + " =").bold(), figureCell(row.figures.front()), row.unit});
    band.subReport({headListLeft, 0, contentWidth - headListLeft, titleBarHeight}).setReport(std::move(list));
}

// The order of the columns is fixed: sign, symbol, caption, units in front, figures, units behind,
// sum, side list. The columns built here and the cells built in rowCells must follow it alike and
// under the same conditions; a column added in one place and not in the other would shift all
// cells after it.
void SheetReport::addBlock(const SheetBlock& block, const SheetBlock* side) {
    const bool hasSign = anyRow(&block, [](const SheetRow& row) { return !row.sign.isEmpty(); });
    const bool hasSymbol = anyRow(&block, [](const SheetRow& row) { return !row.symbol.isEmpty(); });
    const bool hasUnit = anyRow(&block, [](const SheetRow& row) { return !row.unit.isEmpty(); });
    const bool hasSum = anyRow(&block, [](const SheetRow& row) { return !row.sum.isEmpty(); });
    // The widest row counts, those above the heads included, because both tables share the
    // columns. Shorter rows are filled with blank cells.
    std::size_t figureCount = 0;
    for (const auto* rows : {&block.above, &block.rows})
        for (const SheetRow& row : *rows)
            figureCount = std::max(figureCount, row.figures.size());
    // A column of figures takes a column for their symbols in front and one for their units behind, where they have.
    std::vector<bool> ownSymbol(figureCount, false);
    std::vector<bool> ownUnit(figureCount, false);
    for (const auto* rows : {&block.above, &block.rows})
        for (const SheetRow& row : *rows)
            for (std::size_t i = 0; i < row.figures.size(); ++i) {
                // One row with a symbol is enough to give the whole column its extra place, so the
                // figures of the other rows still align.
                ownSymbol[i] = ownSymbol[i] || !row.figures[i].symbol.isEmpty();
                ownUnit[i] = ownUnit[i] || !row.figures[i].unit.isEmpty();
            }

    // Where figures have symbols of their own, each head stands over its symbol and its figure alike.
    const bool headsOverSymbols = block.over.isEmpty() && std::ranges::find(ownSymbol, true) != ownSymbol.end();
    std::vector<Column> columns;
    if (hasSign)
        columns.push_back({.width = signWidth, .align = Align::Center});
    if (hasSymbol)
        columns.push_back({.width = symbolWidth, .markup = true});
    columns.push_back({.markup = true});
    // A single column of figures takes its units behind it; a grid of them has a column of units in front.
    const bool unitFirst = figureCount > 1 || !block.heads.isEmpty();
    // Read before firstTable_ is cleared below, so the first table of the sheet still sees it set.
    const bool unitHead = look_ == Look::Strand && (firstTable_ || !block.heads.isEmpty());
    if (hasUnit && unitFirst)
        columns.push_back({.caption = unitHead ? "Dimension" : "", .width = unitWidth});
    for (std::size_t i = 0; i < figureCount; ++i) {
        // There may be fewer heads than columns of figures; the rest go without a caption.
        const QString caption = i < static_cast<std::size_t>(block.heads.size()) ? block.heads[i] : QString();
        // The head becomes the upper caption of each part. If the first of two figures has a
        // symbol and a unit, its head is set on three columns and the second head on one.
        if (headsOverSymbols) {
            if (ownSymbol[i])
                columns.push_back({.width = cellSymbolWidth, .over = caption, .markup = true});
            columns.push_back({.width = figureWidth, .decimals = 3, .over = caption});
            if (ownUnit[i])
                columns.push_back({.width = unitWidth, .over = caption});
            continue;
        }
        // Here the common caption of the block, if any, stands over all figures with their symbols
        // and units, and the single heads stand below it.
        if (ownSymbol[i])
            columns.push_back({.width = cellSymbolWidth, .over = block.over, .markup = true});
        columns.push_back({.caption = caption, .width = figureWidth, .decimals = 3, .over = block.over});
        if (ownUnit[i])
            columns.push_back({.width = unitWidth, .over = block.over});
    }
    if (hasUnit && !unitFirst)
        columns.push_back({.caption = unitHead ? "Dimension" : "", .width = unitWidth});
    if (hasSum) {
        columns.push_back({.width = figureWidth, .decimals = 3});
        columns.push_back({.width = sumUnitWidth});
        columns.push_back({.width = sumCaptionWidth});
    }
    // The side list takes four columns: an empty one for the distance, then symbol, figure and
    // unit under its heading.
    if (side) {
        columns.push_back({.width = gapWidth});
        columns.push_back({.width = symbolWidth, .over = side->heading, .markup = true});
        columns.push_back({.width = figureWidth, .decimals = 3, .over = side->heading});
        columns.push_back({.width = unitWidth, .over = side->heading});
    }
    // Also decides whether the table gets lines: one without any head is printed without them.
    const bool hasHead = std::ranges::any_of(
        columns, [](const Column& column) { return !column.caption.isEmpty() || !column.over.isEmpty(); });
    // A short list keeps its figures near their captions; in the form of a variant, it lines up with the grid above.
    const bool list = figureCount == 1 && block.heads.isEmpty() && !side && !hasSum;
    if (list && look_ == Look::Assessment && !grid_.empty() && hasSymbol && !hasSign)
        return addUnderGrid(block);
    // These conditions keep the shape that addUnderGrid counts on: symbol first, caption second,
    // and at least two columns after them. The captions are cleared, as a list under the grid
    // would otherwise repeat them.
    if (figureCount > 1 && hasSymbol && !hasSign && !hasSum && !side && !headsOverSymbols) {
        grid_ = columns;
        for (Column& column : grid_)
            column.caption = column.over = {};
    }
    // A null row gives a full set of blank cells, which the side list needs when it is longer than
    // the block.
    const auto rowCells = [&](const SheetRow* row) {
        std::vector<Cell> cells;
        if (hasSign)
            cells.push_back(row ? Cell(row->sign).bold() : Cell());
        if (hasSymbol)
            cells.push_back(row ? row->symbol : QString());
        cells.push_back(row ? row->caption : QString());
        if (hasUnit && unitFirst)
            cells.push_back(row ? row->unit : QString());
        for (std::size_t i = 0; i < figureCount; ++i) {
            // Null where the row has fewer figures than the table has columns; symbol, figure and
            // unit then stay blank together.
            const Figure* figure = row && i < row->figures.size() ? &row->figures[i] : nullptr;
            // A figure that was not calculated leaves its symbol out too, as on screen.
            if (ownSymbol[i])
                cells.push_back(figure && figure->value && !figure->symbol.isEmpty() ? Cell(figure->symbol + " =")
                                                                                     : Cell());
            cells.push_back(figure ? figureCell(*figure) : Cell());
            if (ownUnit[i])
                cells.push_back(figure && figure->value ? figure->unit : QString());
        }
        if (hasUnit && !unitFirst)
            cells.push_back(row ? row->unit : QString());
        if (hasSum) {
            // The sum shares the unit of its row, and all three cells stay blank on a row without
            // one.
            const bool sum = row && !row->sum.isEmpty();
            cells.push_back(sum ? figureCell(row->sum) : Cell());
            cells.push_back(sum ? row->unit : QString());
            cells.push_back(sum ? "Summe" : "");
        }
        return cells;
    };
    // The rows above the heads stand in the same columns, without heads and lines, close over the table.
    if (!block.above.empty()) {
        // Works on a copy, because the columns themselves are moved into the main table
        // afterwards.
        std::vector<Column> bare = columns;
        for (Column& column : bare)
            column.caption = column.over = {};
        Table& above = addTable(std::move(bare), {.width = contentWidth, .lines = false, .spaceBelow = 0});
        for (const SheetRow& row : block.above)
            above.addRow(rowCells(&row));
    }
    // Moves the columns away, so whatever depends on them, such as hasHead and the remembered
    // grid, has to be settled before.
    Table& table = addTable(std::move(columns), {.width = list ? listWidth : contentWidth, .lines = hasHead});
    firstTable_ = false;

    if (!block.heading.isEmpty() && !side)
        table.addCaptionRow(block.heading);
    // Runs to the end of the longer list: with three rows and a side list of five, the last two
    // rows have blanks on the left.
    const std::size_t rowCount = std::max(block.rows.size(), side ? side->rows.size() : 0);
    for (std::size_t r = 0; r < rowCount; ++r) {
        const SheetRow* row = r < block.rows.size() ? &block.rows[r] : nullptr;
        std::vector<Cell> cells = rowCells(row);
        if (side && r < side->rows.size()) {
            const SheetRow& sideRow = side->rows[r];
            // The blank cell falls on the gap. Each side row must have a figure, as front() needs
            // one.
            cells.insert(cells.end(), {Cell(), sideRow.symbol, figureCell(sideRow.figures.front()), sideRow.unit});
        }
        // A row whose symbol is the sum sign is set as the sum of the table; the sign itself is
        // the mark, so it must not be changed in the sheet alone.
        if (row && row->symbol == "Σ")
            table.addSum(std::move(cells));
        else
            table.addRow(std::move(cells));
    }
}

// Sets a list of single figures into the columns of the grid above. In a grid of symbol, caption,
// unit and three figures, last is 5: the unit goes to column 4, the figure to column 5, and
// columns 2 and 3 stay blank. Each row needs a figure.
void SheetReport::addUnderGrid(const SheetBlock& block) {
    std::vector<Column> columns = grid_;
    const std::size_t last = columns.size() - 1;
    // Keeps the width but drops the number format, since this column now holds a unit, set right
    // against its figure.
    columns[last - 1] = {.width = columns[last - 1].width, .align = Align::Right};
    Table& table = addTable(std::move(columns), {.width = contentWidth, .lines = false});
    for (const SheetRow& row : block.rows) {
        std::vector<Cell> cells(last + 1);
        cells[0] = row.symbol;
        cells[1] = row.caption;
        cells[last - 1] = row.unit;
        cells[last] = figureCell(row.figures.front());
        table.addRow(std::move(cells));
    }
}

void SheetReport::addNotes(const QStringList& notes) {
    if (notes.isEmpty())
        return;
    constexpr int padding = 60;
    // The 40 is the distance between notes; the field itself is one row high. Two notes thus need
    // 120 of padding, three rows and 80 of distance.
    const int noteHeight = rowHeight + 40;
    Section& band = addBand(2 * padding + rowHeight + static_cast<int>(notes.size()) * noteHeight);
    band.keepWithNext = false;
    band.frame({0, 0, contentWidth, band.height});
    band.label({padding, padding, contentWidth - 2 * padding, rowHeight}, "Hinweis:").bold();
    for (int top = padding + rowHeight; const QString& note : notes) {
        band.field({padding, top, contentWidth - 2 * padding, noteHeight - 40}, note).bold().shaded(noteFill);
        top += noteHeight;
    }
}

zqrpt4701BewEing::zqrpt4701BewEing(const CData_t_& data, const ContentsPath& prefix)
    : SheetReport(inputSheet(data), prefix + ContentsPath{"Anlagenbewertung"}, Look::Assessment, true) {}

// Calculates all plants before the table asks the variant for its descriptions. The table has ten
// columns, one for the caption and three for each plant, and a cell that speaks for a whole plant
// spans three.
zqrpt4701BewSysBesch::zqrpt4701BewSysBesch(plant::C4701Variante& variant) {
    variant.Calc(plant::allPlants);
    addBar(*this, "II. Systembeschreibung");

    // Must stand in the order in which the loops below go through the plants, as the cells are
    // matched to these heads by position alone.
    const QString plants[] = {"TRINKWASSER-ERWÄRMUNG", "HEIZUNG", "LÜFTUNG"};
    std::vector<Column> columns{{.width = 1450}};
    for (const QString& plant : plants)
        for (int generator = 0; generator < 3; ++generator)
            columns.push_back({.align = Align::Center, .over = plant});
    Table& table = addTable(std::move(columns), {.font = {.size = 7.5}});

    // Makes one caption and three spanning cells, which together fill the ten columns. A plant to
    // which the stage does not apply gets a dash, which differs from the blank of a stage without
    // a description.
    const auto stageRow = [&](const QString& caption, Stage stage, bool withVentilation) {
        std::vector<Cell> cells{Cell(caption).bold()};
        for (PlantKind kind : {PlantKind::HotWater, PlantKind::Heating, PlantKind::Ventilation}) {
            const bool none = kind == PlantKind::Ventilation && !withVentilation;
            // The form leaves the transfer of hot water without a word.
            const bool described = !(kind == PlantKind::HotWater && stage == Stage::Transfer);
            cells.push_back(Cell(none        ? "–"
                                 : described ? seeDetailsIf(variant, kind, stage)
                                             : "")
                                .span(3)
                                .aligned(Align::Center));
        }
        table.addRow(std::move(cells));
    };
    stageRow("Übergabe", Stage::Transfer, true);
    stageRow("Verteilung", Stage::Distribution, true);
    stageRow("Speicherung", Stage::Storage, false);

    // The names take one column each, nine after the caption, while the row below has one spanning
    // cell for each plant.
    std::vector<Cell> heads{Cell("Erzeugung").bold()};
    std::vector<Cell> shares{Cell("Deckungsanteil").bold()};
    for (PlantKind kind : {PlantKind::HotWater, PlantKind::Heating, PlantKind::Ventilation}) {
        for (const QString& name : generatorNames(kind))
            heads.push_back(name);
        shares.push_back(Cell(seeDetailsIf(variant, kind, Stage::Generation)).span(3).aligned(Align::Center));
    }
    table.addRow(std::move(heads));
    table.addRow(std::move(shares));
    table.addRow({Cell("Erzeuger").bold()});
}

zqrpt4701BewErgeb::zqrpt4701BewErgeb(plant::C4701Variante& variant)
    : SheetReport(variantResultSheet(variant), {}, Look::Assessment, false) {}

// Collects the descriptions by stage over all strands of all plants, so each row of the table
// holds the texts of several strands, each under its plant and strand. The stages and the captions
// below must keep the same order, as they share an index.
zqrpt4701BewSysBeschDet::zqrpt4701BewSysBeschDet(plant::C4701Variante& variant, const ContentsPath& prefix) {
    const Stage stages[] = {Stage::Transfer, Stage::Distribution, Stage::Storage, Stage::Generation};
    std::array<QString, 4> texts;
    QString last;
    for (PlantKind kind : {PlantKind::HotWater, PlantKind::Heating, PlantKind::Ventilation}) {
        // The second test also moves to the first strand, which the loop below needs, since it
        // reads a strand before it asks for the next.
        if (!variant.setAnlage(kind) || !variant.FirstStrang())
            continue;
        do {
            const std::shared_ptr<plant::C4701Strang> strand = variant.getAktStrang();
            const QString head = plant::AnlageTypEnumToStr(kind) + " " + strand->Bezeichnung + ":";
            for (std::size_t k = 0; k < texts.size(); ++k) {
                const QString description = strand->getBeschreibung(stages[k]).trimmed();
                // Two strands with a text give head, text, head, text, each on new lines; a strand
                // without one leaves no empty head.
                if (!description.isEmpty())
                    texts[k] += (texts[k].isEmpty() ? "" : "\n") + head + "\n" + description;
            }
            // Overwritten by each strand, so the contents entry bears the name of the last one
            // visited.
            last = plant::AnlageTypEnumToStr(strand->AnlageTyp) + " - " + strand->Bezeichnung;
        } while (variant.NextStrang());
    }
    // Without a strand the entry stands on its own, without the variant's level.
    const ContentsPath entry = last.isEmpty() ? ContentsPath{"detaillierte Beschreibung"}
                                              : prefix + ContentsPath{last + " (detaillierte Beschreibung)"};

    addBar(*this, "detaillierte Systembeschreibung", entry);
    auto table = std::make_unique<Table>(std::vector<Column>{{.width = 1588}, {}}, TableStyle{.spaceBelow = 0});
    const QString captions[] = {"Übergabe", "Verteilung", "Speicherung", "Erzeugung"};
    for (std::size_t k = 0; k < texts.size(); ++k)
        table->addRow({Cell(captions[k]).bold(), texts[k]});
    // Framed, the table is a part of its band, and so moves to the next page as a whole unless it is longer than one.
    constexpr int seed = 10;
    // Frame and table start at a height of 10 and are to grow with the table; half a row stays
    // free below the frame.
    Section& band = addBand(seed + rowHeight / 2);
    band.frame({0, 0, contentWidth, seed});
    band.subReport({0, 0, contentWidth, seed}).setReport(std::move(table));
}

// The first of a strand's three sheets: it asks for a new page and makes the contents entry under
// the variant's level.
zqrpt4701ErgebWE::zqrpt4701ErgebWE(plant::C4701Strang& strand, const ContentsPath& prefix)
    : SheetReport(heatSheet(strand),
                  prefix + ContentsPath{plant::AnlageTypEnumToStr(strand.AnlageTyp) + " - " + strand.Bezeichnung},
                  Look::Strand, true) {}

// Follows on the same page and without an entry, as does the summary, unless its sheet has a
// title.
zqrpt4701ErgebHE::zqrpt4701ErgebHE(plant::C4701Strang& strand)
    : SheetReport(auxiliarySheet(strand), {}, Look::Strand, false) {}

zqrpt4701ErgebSumme::zqrpt4701ErgebSumme(plant::C4701Strang& strand)
    : SheetReport(summarySheet(strand), {}, Look::Strand, false) {}

}  // namespace energymod
