/*
 * Prints the components of the current variant facade by facade, with their sums and a total over
 * the facades. `gatherFacades` first copies everything into plain structures, calculating each
 * facade on the way, and the constructor then lays out those copies without touching the
 * recordsets again. The variant's recordset must therefore stand on the variant to be printed when
 * the report is constructed. The calculation works on the hub's shared facade recordset, whose
 * position is saved before the loop and put back after it. The component table has 19 columns, on
 * which the cells of the rows and the spans of the sums both depend.
 */
#include "energymod/hub/data_hub.h"
#include "energymod/hub/vocabulary.h"
#include "energymod/reports/project/boxes.h"
#include "energymod/reports/project/project_reports.h"
#include "partscalc/rules/component_rules.h"
#include "platform/report/table.h"
#include "printout/frame/layout_rules.h"

namespace energymod {
namespace {

using namespace report;
using corelib::IZqRecordset;
using datalink::CEnumsCollection;

using boxes::addBox;
using boxes::addFrame;
using boxes::addList;
using boxes::number;
constexpr int boxGap = boxes::gap;
constexpr int boxPadding = boxes::padding;
// Masking with the lowest bit gives 0 or 1, and this result is itself the code looked up in the
// list of deductions: `Flags` of 5 gives 1, `Flags` of 4 gives 0. A higher bit would have to be
// shifted down first.
constexpr int bitDeducted = 0x1;
constexpr double tableSize = 7;  // pt

// One row of the component table, copied out of the recordset so that the recordset can move on to
// the next facade.
struct Component {
    int line = 0;
    QString kind;  ///< short codes, as the facade page shows them
    QString position;
    QString name;
    QString direction;
    double tilt = 0;  ///< °
    int count = 0;
    double width = 0;   ///< m
    double height = 0;  ///< m
    double area = 0;    ///< m²
    QString deduction;
    double netArea = 0;  ///< m²
    double u = 0;        ///< W/(m²·K)
    double absorption = 0;
    double g = 0;
    double glassShare = 0;  ///< %
    double shading = 0;
    double fx = 0;
    double HT = 0;  ///< W/K
};

// What is printed of one facade. The annex fields are filled for every facade read, but they count
// for the print only where `annex` is set.
struct Facade {
    QString name;
    int order = 0;
    double perimeter = 0;        ///< m
    QString bridges;             ///< how the thermal bridges are taken into account
    double bridgeSurcharge = 0;  ///< ΔU_WB, W/(m²·K)
    bool groundWater = false;
    bool annex = false;
    QString annexGlazing;
    double annexG = 0;
    double annexGlassShare = 0;  ///< %
    double annexShading = 0;
    double annexFloorArea = 0;  ///< m²
    double annexAbsorption = 0;
    energycalc::FacadeResults results;
    std::vector<Component> components;
};

/// The lists whose short codes the component table shows.
struct Codes {
    Codes() {
        partscalc::modComRB::FillEnumBauteilArt(kinds);
        // The same list as the component grid offers: eight points, horizontal, and no ground contact.
        partscalc::modComBT::AddEnumsHimmelsrichtung(directions, false, true, true, true);
        partscalc::modComBT::AddEnumsAbzug(deductions);
        FillEnumBruecken(bridges);
        FillEnumVerglasung(glazings);
    }

    // The types belong to a kind, so their list is filled anew for the kind asked for, whereas the
    // lists held as members are filled once. A type must not be looked up without its kind.
    QString position(int kind, int type) const {
        CEnumsCollection types;
        partscalc::modComEV::FillEnumBauteilTyp(kind, types);
        return types.GetKurzbez(type);
    }

    CEnumsCollection kinds;
    CEnumsCollection directions;
    CEnumsCollection deductions;
    CEnumsCollection bridges;
    CEnumsCollection glazings;
};

// Expects the block of one facade to have been read already, and leaves `rows` on the block's last
// row. An empty block gives an empty list.
std::vector<Component> readComponents(IZqRecordset& rows, const Codes& codes) {
    std::vector<Component> components;
    for (int i = 0; i < rows.BlockSize(); ++i) {
        rows.goToPos(i);
        const int kind = rows.integer("ElTyp");
        components.push_back({.line = rows.integer("Zeile"),
                              .kind = codes.kinds.GetKurzbez(kind),
                              .position = codes.position(kind, rows.integer("eBauteilTyp")),
                              .name = rows.text("KurzBez"),
                              .direction = codes.directions.GetKurzbez(rows.integer("HiRichtu")),
                              .tilt = figureOf(rows, "Neigung"),
                              .count = rows.integer("AnzBT"),
                              .width = figureOf(rows, "Breite"),
                              .height = figureOf(rows, "Hoehe"),
                              .area = figureOf(rows, "A_BT"),
                              .deduction = codes.deductions.GetKurzbez(rows.integer("Flags") & bitDeducted),
                              .netArea = figureOf(rows, "A_Netto"),
                              .u = figureOf(rows, "k_Wert"),
                              .absorption = figureOf(rows, "AbsKoeff"),
                              .g = figureOf(rows, "gVergl"),
                              .glassShare = figureOf(rows, "Gl_Anteil"),
                              .shading = figureOf(rows, "fF_S"),
                              .fx = figureOf(rows, "fFx"),
                              .HT = figureOf(rows, "fHTrans")});
    }
    return components;
}

/// The facades of the current variant that have components, calculated, in their order. The shared facade
/// recordset stands where it stood.
std::vector<Facade> gatherFacades(CData_t_& data) {
    const Codes codes;
    const QString variant = data.Variante()->text("Variante");
    // The clones have positions of their own. The loop can walk through the facades and read
    // components while the shared recordset is moved for the calculation.
    const corelib::RecordsetPtr list = data.EVCalc().Fassade()->clone();
    const corelib::RecordsetPtr rows = data.EVCalc().Didiraz()->clone();
    const corelib::RecordsetPtr shared = data.EVCalc().Fassade();
    corelib::ZqBookMark mark;
    shared->saveIterPos(mark);

    std::vector<Facade> facades;
    list->readBlockOf({variant});
    for (int i = 0; i < list->BlockSize(); ++i) {
        list->goToPos(i);
        const QString name = list->text("Fassade");
        // A facade without components is passed over before it is calculated, so it gets no
        // heading and adds nothing to the totals.
        if (!rows->readBlockOf({variant, name}))
            continue;
        const int flags = list->integer("eFlag");
        // The reference into the vector holds until the next `emplace_back`, so it must not be
        // kept beyond this pass of the loop.
        Facade& facade =
            facades.emplace_back(Facade{.name = name,
                                        .order = list->integer("OrderNum"),
                                        .perimeter = figureOf(*list, "fPerimeter"),
                                        .bridges = codes.bridges.GetDescription(list->integer("eBruecken")),
                                        .bridgeSurcharge = figureOf(*list, "fdUWB"),
                                        .groundWater = (flags & energycalc::EV_GrundwasserFliessend) != 0,
                                        .annex = (flags & energycalc::EV_GlasvorbauFassade) != 0,
                                        .annexGlazing = codes.glazings.GetDescription(list->integer("eBauteilTyp")),
                                        .annexG = figureOf(*list, "fgWertVorbau"),
                                        .annexGlassShare = figureOf(*list, "fF_F"),
                                        .annexShading = figureOf(*list, "fF_S"),
                                        .annexFloorArea = figureOf(*list, "fA_Glasvorbau"),
                                        .annexAbsorption = figureOf(*list, "fAbsorptionsKoeffizient")});
        // `getCalcResultsFassade` is told no facade, so the shared recordset has to be placed on
        // the right one first. Without this step the results would not belong to the name and the
        // components stored beside them.
        shared->seek({variant, name});
        facade.results = data.EVCalc().getCalcResultsFassade();
        // The block that was read is the one that the calculation has updated.
        facade.components = readComponents(*rows, codes);
    }
    shared->loadIterPos(mark);
    // Stable, so facades with the same order number keep the order in which they were read: the
    // numbers 2, 1, 1 print as the second, the third and the first.
    std::ranges::stable_sort(facades, {}, &Facade::order);
    return facades;
}

// Without heads, captions and units are empty but the widths are the same, so the totals over the
// facades stand under the columns of the tables before them.
std::vector<Column> componentColumns(bool withHeads) {
    const auto head = [&](const char* text) { return withHeads ? QString(text) : QString(); };
    const auto unit = [&](const char* text) { return withHeads ? QString(text) : QString(); };
    // The same text goes above three neighbouring columns, g, Glas and F_{S}, which describe the
    // glazing.
    const QString window = withHeads ? "Fenster" : "";
    return {
        {.caption = "", .width = 330, .decimals = 0},
        {.caption = head("KB"), .width = 380},
        {.caption = head("Typ"), .width = 380},
        {.caption = head("BT")},
        {.caption = head("HI"), .width = 380},
        {.caption = head("Neig"), .width = 400, .decimals = 0, .unit = unit("[°]")},
        {.caption = head("n"), .width = 300, .decimals = 0},
        {.caption = head("b"), .width = 520, .decimals = 2, .unit = unit("[m]"), .blankZero = true},
        {.caption = head("h"), .width = 520, .decimals = 2, .unit = unit("[m]"), .blankZero = true},
        {.caption = head("A"), .width = 620, .decimals = 2, .unit = unit("[m²]")},
        {.caption = head("-"), .width = 230, .align = Align::Center},
        {.caption = head("A-Netto"), .width = 680, .decimals = 2, .unit = unit("[m²]")},
        {.caption = head("U-Wert"), .width = 620, .decimals = 2, .unit = unit("[W/m²K]")},
        {.caption = head("Abs-\nkoeff"), .width = 480, .decimals = 2, .blankZero = true},
        {.caption = head("g"), .width = 440, .decimals = 2, .blankZero = true, .over = window},
        {.caption = head("Glas"), .width = 440, .decimals = 0, .unit = unit("[%]"), .blankZero = true, .over = window},
        {.caption = head("F_{S}"), .width = 440, .decimals = 2, .blankZero = true, .over = window},
        {.caption = head("F_{x}"), .width = 440, .decimals = 2, .blankZero = true},
        {.caption = head("Trans"), .width = 620, .decimals = 2, .unit = unit("[W/K]"), .blankZero = true}};
}

/// The two lines of sums under the components of a facade, or of all of them.
void addSums(Table& table, const QString& caption, double netArea, const QString& middle, double HT, double loss) {
    // The spans have to add up to the 19 columns: 11 + 1 + 6 + 1 puts the area under A-Netto and
    // the loss per kelvin under Trans. A column added or removed in `componentColumns` changes a
    // span here too.
    table.addSum({Cell(caption).span(11), netArea, Cell(middle).span(6), HT});
    // Again 19 columns, as 11 + 1 + 7. The yearly loss stands in the A-Netto column, whose 2
    // decimals it overrides with none.
    table.addSum({Cell("Transmissionswärmebedarf").span(11), Cell(loss).decimals(0), Cell("kWh/a").span(7)});
}

}  // namespace

Font narrowFont(double size) {
    // The columns have fixed widths, so the wider "Arial" is set at four fifths of the size to fit
    // them: 7 pt becomes 5.6 pt.
    if (printout::modARCommon::hasArialNarrow())
        return {.family = "Arial Narrow", .size = size};
    return {.family = "Arial", .size = 0.8 * size};
}

zqrptFassaden_t_::zqrptFassaden_t_(CData_t_& data, const ContentsPath& prefix) {
    // Calculates the facades before anything is laid out. If none has components, the loop below
    // does nothing and the report consists of its title and totals of 0.
    const std::vector<Facade> facades = gatherFacades(data);
    const ContentsPath path = prefix + ContentsPath{"Bauteile"};
    addTitle("Bauteile", path);

    double netArea = 0;
    double HT = 0;
    double loss = 0;
    for (const Facade& facade : facades) {
        const energycalc::FacadeResults& results = facade.results;
        addHeading(facade.name, path + ContentsPath{facade.name});

        // The thermal bridges have the longest labels.
        constexpr int groundWidth = 2900;
        constexpr int bridgeWidth = 4300;
        constexpr int bridgeLeft = groundWidth + boxGap;
        // With the gaps of 114 the boxes start at 0, 3014 and 7428; the last one takes whatever is
        // left of the content width.
        constexpr int specialLeft = bridgeLeft + bridgeWidth + boxGap;
        constexpr boxes::Widths narrowValues{.value = 750, .unit = 700};
        // Room for the title and four lines. Both lists fill it, the left with four figures and
        // the middle with the line of text and three figures, so a further entry needs a higher
        // box.
        constexpr int boxHeight = 2 * boxPadding + 5 * rowHeight;
        // The band is higher than its boxes by one gap, which is the space before whatever
        // follows.
        Section& head = addBand(boxHeight + boxGap);
        // Keeps the boxes with the band or table after them, so that a facade's data are not
        // parted from its components by a page break.
        head.keepWithNext = true;
        addBox(head, {0, 0, groundWidth, boxHeight}, "Grundfläche",
               {number("Umfang P", facade.perimeter, 2, "m"), number("Kenngröße B'", results.floorDimension, 1),
                number("R-Wert R_{f}, R_{W}", results.floorResistance, 2, "m²K/W"),
                number("Grundfläche A_{G}", results.groundArea, 1, "m²")},
               {}, narrowValues);
        addBox(head, {bridgeLeft, 0, bridgeWidth, boxHeight}, "Wärmebrücken-Einfluss",
               {number("spez. Wärmebrücken-Zuschlag", facade.bridgeSurcharge, 2, "W/m²K"),
                number("spez. Transmissionswärmebedarf", results.HTBridges(), 2, "W/K"),
                number("berücksichtigte Fläche", results.bridgeArea, 2, "m²")},
               facade.bridges, narrowValues);
        const Box special{specialLeft, 0, contentWidth - specialLeft, boxHeight};
        // Drawn piece by piece because `addBox` fills a box with labelled values, not with check
        // boxes. The title takes the first row, so the two check boxes are set one and two rows
        // lower.
        head.frame(special);
        head.label({special.left + boxPadding, boxPadding, special.width - 2 * boxPadding, rowHeight}, "Besonderheiten")
            .bold();
        head.checkBox({special.left + boxPadding, boxPadding + rowHeight, special.width - 2 * boxPadding, rowHeight},
                      "fließendes Grundwasser", facade.groundWater);
        head.checkBox(
            {special.left + boxPadding, boxPadding + 2 * rowHeight, special.width - 2 * boxPadding, rowHeight},
            "Glasvorbau", facade.annex);

        if (facade.annex) {
            // The title and three lines, as many as the longer list on the right has.
            constexpr int annexHeight = 2 * boxPadding + 4 * rowHeight;
            Section& annex = addBand(annexHeight + boxGap);
            annex.keepWithNext = true;
            const Box inside = addFrame(annex, {0, 0, contentWidth, annexHeight}, "Glasvorbau");
            // The right list takes the remainder, so an odd width loses nothing: 9001 inside gives
            // 4443 on the left and 9001 - 4443 - 114 = 4444 on the right.
            const int half = (inside.width - boxGap) / 2;
            addList(annex, {inside.left, inside.top, half, inside.height},
                    {number("g-Wert", facade.annexG, 2), number("Glasanteil", facade.annexGlassShare, 0, "%")},
                    "Fensterart: " + facade.annexGlazing);
            addList(annex, {inside.left + half + boxGap, inside.top, inside.width - half - boxGap, inside.height},
                    {number("Verschattung F_{S}", facade.annexShading, 2),
                     number("Bodenfläche", facade.annexFloorArea, 2, "m²"),
                     number("Abs.-koeff Fussboden", facade.annexAbsorption, 2)});
        }

        Table& table = addTable(componentColumns(true), {.font = narrowFont(tableSize)});
        // The cells are matched to the columns by position alone, so their order must be that of
        // `componentColumns`.
        for (const Component& c : facade.components)
            table.addRow({c.line, c.kind, c.position, c.name, c.direction, c.tilt, c.count, c.width, c.height, c.area,
                          c.deduction, c.netArea, c.u, c.absorption, c.g, c.glassShare, c.shading, c.fx, c.HT});
        // The sums are those of the facade's calculation and are not added up from the rows above.
        addSums(table, "Summe", results.area, "Transmission ind. Wärmebrücken-Zuschlag", results.HT,
                results.annualLoss());
        // Added before rounding, so the totals may differ in the last digit from the sum of the
        // printed figures.
        netArea += results.area;
        HT += results.HT;
        loss += results.annualLoss();
    }
    // A table of its own, as the totals belong to no single facade. It holds just the two lines of
    // sums.
    Table& totals = addTable(componentColumns(false), {.font = narrowFont(tableSize)});
    addSums(totals, "Summe aller Fassaden", netArea, "", HT, loss);
}

}  // namespace energymod
