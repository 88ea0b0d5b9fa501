/*
 * Builds the result sheets as plain data: each function lays out blocks of rows whose figures name
 * a column, has the plant model fill a temporary data source with those columns, and copies the
 * numbers back into the figures. The column name is the one link between layout, fill,
 * highlighting and blanking, so a name changed in one place must be changed in all of them. For
 * hot-water and heating strands the order matters: the fill comes first, then the user's own
 * values are highlighted, then figures that are not known are emptied. An empty value stands for
 * "not known" and differs from 0.
 */
#include "energymod/pages/plant/results/sheet.h"

#include "datalink/source/datasource.h"
#include "energymod/hub/data_hub.h"
#include "energymod/plant/result_sheets.h"
#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "platform/core/error.h"

namespace energymod {
namespace {

using datalink::CZQCMDatasource;
using plant::C4701Strang;
using plant::PlantKind;
using enum SheetBlock::Place;

constexpr const char* perArea = "kWh/m²a";
constexpr const char* perYear = "kWh/a";
constexpr const char* noUnit = "--";
constexpr int heatingPeriod = 185;    // d
constexpr float degreeHours = 69.6f;  // kKh/a

// These serve as headings, as the endings of column names and, less one, as the generator's slot,
// so they must stay consecutive digits from 1: "2" belongs to "eg2" and to slot 1.
const QStringList numberedGenerators{"1", "2", "3"};
// Headings only. Their order must match the figures of the ventilation rows: WRG, WP, Hr.
const QStringList airGenerators{"WRG mit WÜT", "L/L-WP", "Heizregister"};

// Visits figures block by block, the rows above the headings first, and in each row the figures
// before its sum. Empty figures only hold a place in the layout and are passed over, so `visit`
// can rely on a column name. As a template it serves both a const sheet and one whose figures are
// changed.
template <class Sheet, class Visit>
void forEachFigure(Sheet& sheet, Visit visit) {
    for (auto& block : sheet.blocks) {
        for (auto* rows : {&block.above, &block.rows})
            for (auto& row : *rows) {
                for (auto& figure : row.figures)
                    if (!figure.isEmpty())
                        visit(figure);
                if (!row.sum.isEmpty())
                    visit(row.sum);
            }
    }
}

/// Hands `fill` a data source with the sheet's columns, and takes the numbers from it.
ResultSheet filled(ResultSheet sheet, const std::function<void(CZQCMDatasource&)>& fill) {
    std::vector<datalink::ColumnSettings> columns;
    // The source gets just the columns that the sheet shows, with the decimals of each figure, so
    // a new figure in a layout brings its own column along.
    forEachFigure(sheet, [&](const Figure& f) { columns.push_back({.field = f.column, .decimals = f.decimals}); });
    CZQCMDatasource source(std::move(columns), datalink::dstVar);
    // Gives the columns their default values before the fill, so a figure that `fill` leaves out
    // still has something to be read back below.
    source.InitWithDefValues();
    fill(source);
    // Every figure has a value after this, also one that was never worked out. Emptying those is
    // left to the callers, which must do it afterwards, since this would overwrite it.
    forEachFigure(sheet, [&](Figure& figure) { figure.value = source.ValueNoConv(figure.column).toFloat(); });
    return sheet;
}

void put(CZQCMDatasource& source, std::initializer_list<std::pair<const char*, float>> values) {
    for (const auto& [column, value] : values)
        source.setValueNoConv(QString(column), datalink::currentRow, value);
}

// Names the columns that rest on the user's own values in place of standard ones. The list covers
// the heat and the auxiliary sheet together: "eg1" stands on the one, "qg1" on the other, and a
// name that a sheet lacks matches nothing there. An empty list also tells `notesOn` that no note
// on highlighting is needed.
QStringList highlightedColumns(const C4701Strang& strand) {
    const plant::BoldValues bold = strand.getBoldValues();
    QStringList columns;
    // The heat credit of the pipes follows their losses, so both are marked together; the storage
    // below is treated alike.
    if (bold.distribution)
        columns << "qd"
                << "qhTWd";
    if (bold.storage)
        columns << "qs"
                << "qhTWS";
    // The index moves on within the condition, so it keeps step with the number also where a
    // generator is not marked. With only the second one marked this gives "Alpha2", "eg2" and
    // "qg2".
    for (int index = 0; const QString& number : numberedGenerators)
        if (bold.generators[index++])
            columns << "Alpha" + number << "eg" + number << "qg" + number;
    return columns;
}

ResultSheet highlighted(ResultSheet sheet, const C4701Strang& strand) {
    const QStringList columns = highlightedColumns(strand);
    // Sets the mark for each figure anew, so one that is not in the list loses a mark it had.
    forEachFigure(sheet, [&](Figure& figure) { figure.highlighted = columns.contains(figure.column); });
    return sheet;
}

/// The figures of a hot-water or heating strand that are none: those of a generator without its product or its
/// efficiency, which yields next to nothing, what a storage without its product would lose or credit, and whatever
/// adds them up. The strand must have been refreshed and its factors worked out.
QStringList unknownColumns(const C4701Strang& strand, plant::Energy energy) {
    // A ventilation strand has none of these columns, and nothing on its sheets is emptied.
    if (!strand.carriesWater())
        return {};
    const bool heat = energy == plant::Energy::Heat;
    QStringList columns;
    for (const QString& number : numberedGenerators) {
        // Numbers count from 1 and slots from 0, hence the 1 taken off. A slot without a generator
        // gives null and is skipped: its figures stay as filled, as nothing is missing there.
        const plant::GeneratorPtr generator =
            FindErzeugerByID(strand.Erzeuger, static_cast<plant::Slot>(number.toInt() - 1));
        // Its auxiliary energy follows from its power, which only a missing product leaves out.
        if (!generator || (heat ? generator->hasResults() : !generator->productMissing()))
            continue;
        static const QStringList heatStems{"eg", "End", "Prim"};
        static const QStringList auxiliaryStems{"qg", "Alphaqg"};
        // For a second generator that is solar and has no results, the heat sheet loses "eg2",
        // "End2", "Prim2" and "Alpha2", and through the last step "EndSum" and "PrimSum" as well.
        for (const QString& stem : heat ? heatStems : auxiliaryStems)
            columns << stem + number;
        // A solar plant's share is what its product would collect.
        if (generator->Typ() == plant::GeneratorKind::Solar)
            columns << "Alpha" + number;
    }
    // The storage losses are part of the sum that the generators have to cover. Without them the
    // sum is unknown, and with it the final and primary energy of all three generators, even of
    // those that have results. A column may be listed twice, which does no harm, as the list is
    // only searched.
    if (heat && strand.Speicher && strand.Speicher->productMissing()) {
        columns << "qs"
                << "qhTWS"
                << "qhTWSum"
                << "qSumme";
        for (const QString& number : numberedGenerators)
            columns << "End" + number << "Prim" + number;
    }
    // One unknown part makes the totals unknown. On the auxiliary sheet "End" and "Prim" are
    // single figures for the whole strand, so they go too; on the heat sheet these names exist
    // only with a generator's number.
    if (!columns.isEmpty())
        columns << (heat ? QStringList{"EndSum", "PrimSum"} : QStringList{"End", "EndSum", "Prim", "PrimSum"});
    return columns;
}

ResultSheet withoutUnknown(ResultSheet sheet, const QStringList& columns) {
    forEachFigure(sheet, [&](Figure& figure) {
        // Only the value goes; symbol, caption, unit and highlighting stay, so the row keeps its
        // place on the sheet.
        if (columns.contains(figure.column))
            figure.value.reset();
    });
    return sheet;
}

std::vector<Figure> one(const QString& column, int decimals = 3) {
    return {Figure{column, decimals}};
}

/// In the middle of three columns.
std::vector<Figure> middle(const QString& column) {
    // The empty figures on both sides keep the place of the outer columns and get no column in the
    // data source.
    return {Figure{}, Figure{column}, Figure{}};
}

std::vector<Figure> three(const QString& stem, int decimals = 3) {
    // The stem "Alpha" gives "Alpha1", "Alpha2" and "Alpha3", the names that the highlighting and
    // the blanking build as well.
    return {Figure{stem + "1", decimals}, Figure{stem + "2", decimals}, Figure{stem + "3", decimals}};
}

SheetRow term(const char* sign, const QString& symbol, const QString& caption, std::vector<Figure> figures) {
    return {symbol, caption, perArea, std::move(figures), {}, sign};
}

SheetBlock demandBlock(const QString& index) {
    return {.place = Head,
            .rows = {{"Q_{" + index + "}", {}, perYear, one("Qabs", 0)},
                     {"A_{N}", {}, "m²", one("An", 2)},
                     {"q_{" + index + "}", {}, perArea, one("qa")}}};
}

// The prefix carries its own comma: "TW," makes "q_{TW,E}", and an empty one makes "q_{E}". It
// changes symbols only; the columns are the same for hot water and heating.
SheetBlock generatorBlock(const QString& prefix, const QString& factorSymbol) {
    return {.over = "Erzeuger",
            .heads = numberedGenerators,
            .rows = {{"α_{" + prefix + "g}", "Deckungsanteil", noUnit, three("Alpha")},
                     {"e_{" + prefix + "g}", "Aufwandszahl", noUnit, three("eg")},
                     {"q_{" + prefix + "E}", "Endenergie", perArea, three("End"), {"EndSum"}},
                     {factorSymbol, "Primärenergiefaktor", noUnit, three("fp")},
                     {"q_{" + prefix + "P}", "Primärenergie", perArea, three("Prim"), {"PrimSum"}}}};
}

std::vector<SheetBlock> hotWaterBlocks() {
    return {demandBlock("TW"),
            {.rows = {term("+", "q_{TW}", "Jahres-Heizwärmebedarf", one("q")),
                      term("+", "q_{TW,ce}", "Übergabeverluste", one("qce")),
                      term("+", "q_{TW,d}", "Verteilverluste", one("qd")),
                      term("+", "q_{TW,s}", "Speicherverluste", one("qs")),
                      {"Σ", "Summe", perArea, one("qSumme")}}},
            {.place = Side,
             .heading = "Heizwärmegutschrift",
             .rows = {{"q_{h,TW,d}", {}, perArea, one("qhTWd")},
                      {"q_{h,TW,s}", {}, perArea, one("qhTWS")},
                      {"q_{h,TW}", {}, perArea, one("qhTWSum")}}},
            generatorBlock("TW,", "f_{P,I}")};
}

std::vector<SheetBlock> heatingBlocks() {
    return {demandBlock("h"),
            {.rows = {{"q_{h}", "Jahres-Heizwärmebedarf", perArea, one("q")},
                      term("-", "q_{h,TW}", "Heizwärmegutschrift TW", one("qhTW")),
                      term("-", "q_{h,L}", "Heizwärmegutschrift Lüftung", one("qhL")),
                      term("+", "q_{c,e}", "Übergabeverluste", one("qce")),
                      term("+", "q_{d}", "Verteilverluste", one("qd")),
                      term("+", "q_{s}", "Speicherverluste", one("qs")),
                      {"Σ", "Summe", perArea, one("qSumme")}}},
            generatorBlock({}, "f_{P}")};
}

// Heat recovery, the first generator column, has no final energy, factor or primary energy, so
// empty figures there keep the other two under their headings.
std::vector<SheetBlock> ventilationBlocks() {
    return {{.place = Head,
             .rows = {{"A_{N}", {}, "m²", one("An", 2)},
                      {"F_{GT}", {}, "KKh/a", one("FGT", 1)},
                      {"n_{A}", {}, "1/h", one("nA", 2)},
                      {"f_{G}", {}, noUnit, one("fg")}}},
            {.over = "Erzeuger",
             .heads = airGenerators,
             .rows = {{"q_{L,g}", "Heizarbeit", noUnit, {{"qLWRG"}, {"qLWP"}, {"qLHr"}}},
                      {"e_{L,g}", "Aufwandszahl", noUnit, {{"eWRG"}, {"eWP"}, {"eHr"}}},
                      {"q_{L,g,E}", "Endenergie", perArea, {{}, {"EndWP"}, {"EndHr"}}, {"EndSum"}},
                      {"f_{P}", "Primärenergiefaktor", noUnit, {{}, {"fpWP"}, {"fpHr"}}},
                      {"q_{L,P}", "Primärenergie", perArea, {{}, {"PrimWP"}, {"PrimHr"}}, {"PrimSum"}}}},
            {.rows = {{"q_{L,d}", "Verteilung", perArea, one("qd")},
                      {"q_{L,ce}", "Übergabe", perArea, one("qce")},
                      {"q_{h,n}", "Luftwechsel Korrektur", perArea, one("qhn")},
                      {"q_{h,L}", "Lüftungsbeitrag", perArea, one("qhL")}}}};
}

// Adds the rows below the last row the block has, so it must be called once the generator rows are
// in place. The strand's single figure stands in the middle column and its total in the sum
// column.
void addAuxiliaryTotals(SheetBlock& block, const QString& prefix) {
    block.rows.push_back({"q_{" + prefix + "HE,E}", "Endenergie", perArea, middle("End"), {"EndSum"}});
    block.rows.push_back({"f_{P}", "Primärenergiefaktor", noUnit, middle("fp")});
    block.rows.push_back({"q_{" + prefix + "HE,P}", "Primärenergie", perArea, middle("Prim"), {"PrimSum"}});
}

QStringList notesOn(const C4701Strang& strand) {
    QStringList notes;
    if (strand.bfpRed)
        notes << "1.) Ausnahmeregelung: Strom mit fp=2,0 gerechnet";
    // The number "2.)" is set only if the note on electricity stands before it; alone, this note
    // has none.
    if (!highlightedColumns(strand).isEmpty())
        notes << QString(strand.bfpRed ? "2.) " : "") +
                     "Die hervorgehobenen Felder, wurden nicht mit Standard-Kennwerten berechnet. "
                     "In der Regel führen Standard-Kennwerte zu schlechteren Ergebnissen.";
    return notes;
}

/// A row across the three plants, each cell with its symbol.
std::vector<Figure> perPlant(const QString& stem, int decimals, const QString& symbol) {
    // Plant 1 is hot water, 2 heating and 3 ventilation, as in the sheet's headings. The stem
    // "qE0" gives "qE01" to "qE03", and "Q_{%1,E}" becomes "Q_{TW,E}", "Q_{H,E}" and "Q_{L,E}".
    std::vector<Figure> figures = three(stem, decimals);
    for (int index = 0; const char* plant : {"TW", "H", "L"})
        figures[index++].symbol = symbol.arg(plant);
    return figures;
}

}  // namespace

// Finds a figure by its column, sums included, and throws if the sheet has none. The reference
// points into this sheet and lasts no longer than it; should a column occur twice, the last one
// counts.
const Figure& ResultSheet::figure(const QString& column) const {
    const Figure* found = nullptr;
    forEachFigure(*this, [&](const Figure& figure) { found = figure.column == column ? &figure : found; });
    if (!found)
        throw core::Error("Feld/Spaltename '" + column + "' konnte nicht gefunden werden.");
    return *found;
}

ResultSheet heatSheet(C4701Strang& strand) {
    const auto sheet = [&](const QString& title, std::vector<SheetBlock> blocks) {
        return ResultSheet{title, strand.Bezeichnung, "WÄRME (WE)", std::move(blocks)};
    };
    if (strand.AnlageTyp == PlantKind::Ventilation) {
        return filled(sheet("LÜFTUNG", ventilationBlocks()), [&](CZQCMDatasource& source) {
            FillDsLueftungWE(source, strand);
            // Written after the fill, so these values stand whatever the fill has put into the
            // same columns. The degree hours are the fixed 69.6, not a value of the strand.
            put(source, {{"An", strand.An}, {"FGT", degreeHours}, {"nA", strand.na4701()}, {"fg", strand.Fg()}});
        });
    }
    // Whatever is neither ventilation nor hot water is laid out as heating.
    const ResultSheet blank = strand.AnlageTyp == PlantKind::HotWater ? sheet("TRINKWASSERERWÄRMUNG", hotWaterBlocks())
                                                                      : sheet("HEIZUNG", heatingBlocks());
    const auto fill = [&](CZQCMDatasource& source) {
        FillDsStrangWE(source, strand);
        FillDsStrangDaten(source, strand);
    };
    // Asked once the fill has refreshed the strand.
    const ResultSheet figures = highlighted(filled(blank, fill), strand);
    return withoutUnknown(figures, unknownColumns(strand, plant::Energy::Heat));
}

ResultSheet auxiliarySheet(C4701Strang& strand) {
    ResultSheet sheet{.heading = "HILFSENERGIE (HE)", .blocks = {}};
    if (strand.AnlageTyp == PlantKind::Ventilation) {
        sheet.blocks = {{.over = "Erzeuger",
                         .heads = airGenerators,
                         .rows = {{"q_{L,g,HE}", "Heizarbeit", "KWh/m²a", {{"qLWRG"}, {"qLWP"}, {"qLHr"}}},
                                  {"q_{L,ce,HE}", "Übergabe", perArea, middle("qce")},
                                  {"q_{L,d,HE}", "Verteilung", perArea, middle("qd")}}}};
        addAuxiliaryTotals(sheet.blocks.back(), "L,");
        return filled(sheet, [&](CZQCMDatasource& source) { FillDsLueftungHE(source, strand); });
    }
    sheet.blocks = {{.rows = {term("+", "q_{ce,HE}", "Übergabeverluste", middle("qce")),
                              term("+", "q_{d,HE}", "Verteilverluste", middle("qd")),
                              term("+", "q_{s,HE}", "Speicherverluste", middle("qs"))}},
                    {.over = "Erzeuger",
                     .heads = numberedGenerators,
                     .rows = {{"α_{g}", "Deckungsanteil", noUnit, three("Alpha")},
                              {"q_{g,HE}", "Hilfsenergie", perArea, three("qg")},
                              {{}, {}, perArea, three("Alphaqg")}}}};
    // The generator block must be the last one here, since the totals are added to the block at
    // the end.
    addAuxiliaryTotals(sheet.blocks.back(), {});
    const ResultSheet figures =
        highlighted(filled(sheet, [&](CZQCMDatasource& source) { FillDsStrangHE(source, strand); }), strand);
    return withoutUnknown(figures, unknownColumns(strand, plant::Energy::Auxiliary));
}

// Needs a strand that has been refreshed, since the notes are taken from it before the fill runs.
ResultSheet summarySheet(C4701Strang& strand) {
    const QString plant = strand.AnlageTyp == PlantKind::Heating       ? "H"
                          : strand.AnlageTyp == PlantKind::Ventilation ? "L"
                                                                       : "TW";
    const ResultSheet sheet{
        .blocks = {{.heading = "ENDENERGIE",
                    .rows = {{"Q_{" + plant + ",E}", "WÄRME", perYear, one("Wärme", 0)},
                             {{}, "HILFSENERGIE", perYear, one("Hilfs", 0)}}},
                   {.heading = "PRIMÄRENERGIE", .rows = {{"Q_{" + plant + ",P}", {}, perYear, one("Primär", 0)}}}},
        .notes = notesOn(strand)};
    const ResultSheet totals = filled(sheet, [&](CZQCMDatasource& source) { FillDsStrangAbs(source, strand); });
    // The totals rest on the figures of the other two sheets, as the last refresh left them.
    QStringList unknown;
    // The columns of this sheet have other names, so the lists only answer whether anything is
    // unknown. Primary energy contains both heat and auxiliary energy and is emptied by either;
    // the final energy of the other kind stays.
    if (!unknownColumns(strand, plant::Energy::Heat).isEmpty())
        unknown << "Wärme"
                << "Primär";
    if (!unknownColumns(strand, plant::Energy::Auxiliary).isEmpty())
        unknown << "Hilfs"
                << "Primär";
    return withoutUnknown(totals, unknown);
}

ResultSheet inputSheet(const CData_t_& data) {
    const ResultSheet sheet{
        .title = "Anlagenbewertung nach DIN 4701-10",
        .heading = "I. Eingaben",
        .blocks = {
            {.above = {{{}, {}, {}, {{"An", 2, "A_{N}", "m²"}, {"tHP", 0, "t_{HP}", "Tage"}, {}}}},
             .heads = {"TRINKWASSER-\nERWÄRMUNG", "HEIZUNG", "LÜFTUNG"},
             .rows = {
                 {{}, "absoluter Bedarf", {}, {{"QTWabs", 0, "Q_{tw}", perYear}, {"Qhabs", 0, "Q_{h}", perYear}, {}}},
                 {{}, "bezogner Bedarf", {}, {{"QTW", 3, "q_{tw}", perArea}, {"QH", 3, "q_{h}", perArea}, {}}}}}}};
    ResultSheet inputs = filled(sheet, [&](CZQCMDatasource& source) {
        const float area = data.Variante()->single("fAN");
        const float hotWater = data.Variante()->single("fQTW");
        const float heating = data.Variante()->single("fQh");
        put(source, {{"An", area}, {"tHP", heatingPeriod}, {"QTWabs", hotWater}, {"Qhabs", heating}});
        // Demand per area needs an area above 0; without one both columns keep their defaults.
        // With 100 m² and 1250 kWh/a the figure is 12.5 kWh/m²a.
        if (area > 0)
            put(source, {{"QTW", hotWater / area}, {"QH", heating / area}});
    });
    // Where only the envelope is checked no demand is worked out, and the 0 that the variant holds is none: such a
    // demand stays empty unless it was typed.
    const energycalc::VariantResults results = data.EVCalc().getCalcResultsVariante(false);
    const int flags = data.Variante()->integer("eFlag");
    // The 0 is only handed in to ask whether a demand counts as known; the answer's value is not
    // used. The flag tells that the user typed the demand.
    const bool hotWaterKnown = results.worked(0, (flags & energycalc::EV_QTWUser) != 0).has_value();
    const bool heatingKnown = results.worked(0, (flags & energycalc::EV_QHUser) != 0).has_value();
    forEachFigure(inputs, [&](Figure& figure) {
        // The absolute demand and the one per area come from the same number, so they are emptied
        // together. Area and heating period always stay.
        if ((!hotWaterKnown && QStringList{"QTWabs", "QTW"}.contains(figure.column)) ||
            (!heatingKnown && QStringList{"Qhabs", "QH"}.contains(figure.column)))
            figure.value.reset();
    });
    return inputs;
}

ResultSheet variantResultSheet(plant::C4701Variante& variant) {
    const ResultSheet sheet{.heading = "III. Ergebnisse",
                            .blocks = {{.heads = {"TRINKWASSER-\nERWÄRMUNG", "HEIZUNG", "LÜFTUNG"},
                                        .rows = {{{}, "Deckung von Q_{h}", perArea, perPlant("qh", 3, "q_{h,%1}")},
                                                 {{}, "WÄRME", perYear, perPlant("qE0", 0, "Q_{%1,E}")},
                                                 {{}, "HILFSENERGIE", perYear, three("qE1", 0)},
                                                 {{}, "PRIMÄRENERGIE", perYear, perPlant("qP", 0, "Q_{%1,P}")}}},
                                       {.heads = {perYear, perArea},
                                        .rows = {{"Q_{E}", "ENDENERGIE Σ WÄRME", {}, {{"ESum", 0}, {"ESumA"}}},
                                                 {{}, "ENDENERGIE Σ HILFSENERGIE", {}, {{"HESum", 0}, {"HESumA"}}},
                                                 {"Q_{P}", "Σ PRIMÄRENERGIE", {}, {{"PSum", 0}, {"PSumA"}}}}},
                                       {.rows = {{"e_{P}", "ANLAGENAUFWANDSZAHL", "[ - ]", one("eP")}}}}};
    ResultSheet results = filled(sheet, [&](CZQCMDatasource& source) { FillDsVarianteSumme(source, variant); });
    // Without a usable expenditure figure, or with a plant incomplete, the whole sheet is emptied,
    // including plants that were worked out, so that no partial sum passes for a result. The
    // negated comparison also catches a value that is not a number, which `eP() <= 0` would let
    // through.
    if (!(variant.eP() > 0) || variant.plantsIncomplete())
        forEachFigure(results, [](Figure& figure) { figure.value.reset(); });
    return results;
}

}  // namespace energymod
