/*
 * Lays out the printed reports on building components as bands and tables. addComponentReports()
 * queues a step for each chosen report, and such a step reads its rows only when it runs. The
 * materials, the summary and the single element sheets are built completely in their constructors
 * from ready rows. The detailed report is a sequence instead: groupReport() turns a group into a
 * heading and further steps, each of which reads one element and picks the sheet for its kind. Its
 * steps work under one transaction, committed by the last. Steps hold the print driver by
 * reference, so it has to outlive them.
 */
#include "partsmod/reports/component_reports.h"

#include "corehub/database/connection.h"
#include "datalink/settings/enums_collection.h"
#include "partsmod/chart/temperature_chart.h"
#include "partsmod/reports/print_driver.h"
#include "platform/report/table.h"
#include "printout/frame/report_frame.h"

namespace partsmod {

namespace {

using namespace report;
using partscalc::ZQ_GR_ElementGruppe;
using partscalc::ZQ_GR_FensterTueren;
using partscalc::ZQ_GR_MehrflaechenElement;

constexpr int gap = 60;            ///< between a frame and what stands in it
constexpr int chartHeight = 3200;  ///< of a chart with its frame
constexpr int headGap = 120;       ///< above the head of an element

// The climate block of a wall: the dividers of its four columns, and where their numbers end.
constexpr int winterLeft = 2324;
constexpr int summerLeft = 4932;
constexpr int periodLeft = 7370;
constexpr int numberIndent = 120;

/// "Kurzbez.:" and "Didiraz :" of an element, kept with what follows.
Section& addElementHead(Report& report, const rows::ElementHead& head, bool newPage) {
    // The height ends one gap below the text, so what follows needs no space of its own above it.
    // keepWithNext stops a page from ending on the name of an element whose data begin on the next
    // one.
    Section& band = report.addBand(headGap + rowHeight + gap);
    band.keepWithNext = true;
    band.newPageBefore = newPage;
    band.label({0, headGap, 1134, rowHeight}, "Kurzbez.:");
    band.field({1181, headGap, 1400, rowHeight}, head.shortName).bold();
    band.label({2693, headGap, 1087, rowHeight}, "Didiraz :");
    // The short name has a fixed width of 1400; the long name takes all that is left from 3780 to
    // the right edge.
    band.field({3780, headGap, contentWidth - 3780, rowHeight}, head.name).bold();
    return band;
}

/// A number flush right against `right`, and its unit beside it.
void addValue(Section& band, int right, int top, int width, double value, int decimals, const QString& unit = {},
              int unitWidth = 1000) {
    // With right = 6350 and width = 900, as for the water amounts, the number stands from 5450 to
    // 6350 and its unit starts at 6410. An empty unit adds no label.
    band.number({right - width, top, width, rowHeight}, value, decimals);
    if (!unit.isEmpty())
        band.label({right + gap, top, unitWidth, rowHeight}, unit);
}

}  // namespace

// Cuts the rows wherever the group changes and does not sort them: groups 1, 1, 2, 1 make three
// tables, the last again under the caption of group 1. Without materials only the title is left.
zqrptBTBaustoffe_t_::zqrptBTBaustoffe_t_(const std::vector<rows::Material>& materials,
                                         const datalink::CEnumsCollection& groups, const ContentsPath& path) {
    const QString title = "Baustoffe";
    addTitle(title, path + ContentsPath{title});
    // No increment here, because the inner loop moves the iterator. That loop takes at least the
    // row whose group was just read, so each pass advances and the outer loop ends.
    for (auto material = materials.begin(); material != materials.end();) {
        const int group = material->group;
        const QString caption = groups.GetDescription(group).trimmed();
        // front() needs the subheading to hold at least one control; the first one gets the name.
        addSubheading(caption, path + ContentsPath{title, caption}).controls().front()->name = "lblGruppe";
        Table& table = addTable({{.caption = "Baustoff-Name"},
                                 {.caption = "Dichte", .width = 1300, .decimals = 0, .unit = "[kg/m³]"},
                                 {.caption = "Lambda", .width = 1300, .decimals = 3, .unit = "[W/mK]"},
                                 {.caption = "Diff-Wid.", .width = 1300, .decimals = 0}});
        for (; material != materials.end() && material->group == group; ++material)
            table.addRow({material->name, material->density, material->lambda, material->mu});
    }
}

zqrptBTBauteileZus_t_::zqrptBTBauteileZus_t_(const std::vector<rows::SummaryTable>& tables,
                                             const datalink::CEnumsCollection& groups, const ContentsPath& path) {
    const QString title = "Bauteile Zusammenfassung";
    addTitle(title, path + ContentsPath{title});
    for (const rows::SummaryTable& group : tables) {
        const QString caption = groups.GetDescription(group.group);
        addSubheading(caption, path + ContentsPath{title, caption}).controls().front()->name = "lblGruppe";
        // Element groups show no weight or U-values, so they get a table of two columns and
        // `continue` passes over the one with six.
        if (group.group == ZQ_GR_ElementGruppe) {
            Table& table = addTable({{.caption = "Didiraz-Name"}, {.caption = "Kurz-", .width = 3685, .unit = "bez."}});
            for (const rows::SummaryLine& line : group.lines)
                table.addRow({line.name, line.shortName});
            continue;
        }
        Table& table = addTable({{.caption = "Didiraz-Name"},
                                 {.caption = "Kurz-", .width = 1020, .unit = "bez."},
                                 {.caption = "F-Gew.", .width = 1000, .decimals = 1, .unit = "[kg/m²]"},
                                 {.caption = "U-Wert", .width = 1000, .decimals = 2, .unit = "[W/m²K]"},
                                 {.caption = "korr.", .width = 1000, .decimals = 2, .unit = "[W/m²K]"},
                                 {.caption = "U-korr.", .width = 1000, .decimals = 2, .unit = "[W/m²K]"}});
        // The correction is worked out here as the difference of the two U-values, before any
        // rounding: 0.24 and a corrected 0.29 print 0.05.
        for (const rows::SummaryLine& line : group.lines)
            table.addRow(
                {line.name, line.shortName, line.weight, line.uValue, line.uCorrected - line.uValue, line.uCorrected});
    }
}

zqrptBTDetWSchicht_t_::zqrptBTDetWSchicht_t_(const rows::Wall& wall, bool newPage, Charts charts) {
    // The calls set the order on the page. The head and the climate block both ask to stay with
    // what follows, so the two hang together with the layer table.
    addElementHead(*this, wall.head, newPage);
    addClimate(wall);
    addLayers(wall);
    addResults(wall);
    // Both charts are drawn from the diffusion results. A wall without any ends after the water
    // amounts, whatever `charts` asks for.
    if (wall.results.isEmpty())
        return;
    // One painter serves both charts; the second argument of DrawGrafik() chooses between them,
    // false for the temperatures and true for the Glaser diagram.
    const CBTTempGrafik painter{.bColor = false};
    if (charts.temperature)
        addChart("Temperaturverlauf", painter.DrawGrafik(wall.results, false));
    if (charts.glaser)
        addChart("Glaserdiagramm", painter.DrawGrafik(wall.results, true));
}

/// Surface resistances, and the climate of the condensation and the evaporation period.
void zqrptBTDetWSchicht_t_::addClimate(const rows::Wall& wall) {
    // Each position builds on the one above it, so a change of rowHeight or gap moves the whole
    // block. The divider lies half a gap (30) below the units and half a gap above the first row
    // of values.
    constexpr int numberWidth = 900;
    constexpr int top = gap;
    constexpr int captions = top + rowHeight;
    constexpr int units = captions + rowHeight;
    constexpr int divider = units + rowHeight + gap / 2;
    constexpr int inside = divider + gap / 2;
    constexpr int outside = inside + rowHeight;
    constexpr int height = outside + rowHeight + gap;

    // The band is one gap higher than its frame, which leaves 60 free before the layer table.
    Section& band = addBand(height + gap);
    band.keepWithNext = true;
    band.frame({0, 0, contentWidth, height});
    for (const int x : {winterLeft, summerLeft, periodLeft})
        band.line(x, 0, x, height);
    band.line(0, divider, contentWidth, divider);

    // Right edges of the number columns.
    const int rColumn = winterLeft - numberIndent;
    // Winter and summer are each halved, t on the left and phi on the right. For winter, t ends at
    // 2324 + 2608 / 2 - 120 = 3508 and phi at 4932 - 120 = 4812.
    const int winterT = winterLeft + (summerLeft - winterLeft) / 2 - numberIndent;
    const int winterPhi = summerLeft - numberIndent;
    const int summerT = summerLeft + (periodLeft - summerLeft) / 2 - numberIndent;
    const int summerPhi = periodLeft - numberIndent;
    const int hours = contentWidth - numberIndent;

    band.label({winterLeft, top, summerLeft - winterLeft, rowHeight}, "Winter").bold().centered();
    band.label({summerLeft, top, periodLeft - summerLeft, rowHeight}, "Sommer").bold().centered();
    // Takes the same right edge and width as the values below, so caption, unit and numbers of a
    // column end on one line.
    const auto heading = [&](int right, const QString& caption, const QString& unit) {
        band.label({right - numberWidth, captions, numberWidth, rowHeight}, caption).right();
        band.label({right - numberWidth, units, numberWidth, rowHeight}, unit).right();
    };
    heading(rColumn, "R-Wert", "[m²K/W]");
    heading(winterT, "t", "[°C]");
    heading(winterPhi, "phi", "[%]");
    heading(summerT, "t", "[°C]");
    heading(summerPhi, "phi", "[%]");
    heading(hours, "Dauer", "[h]");

    // The period and its length do not belong to the side named at the left. The two rows are used
    // a second time as a list of the periods: condensation stands in the row "Innen", evaporation
    // in the row "Aussen".
    const auto line = [&](int y, const QString& side, double resistance, const rows::Climate& winter,
                          const rows::Climate& summer, const QString& period, double length) {
        band.label({numberIndent, y, 1000, rowHeight}, side);
        band.number({rColumn - numberWidth, y, numberWidth, rowHeight}, resistance, 2);
        band.number({winterT - numberWidth, y, numberWidth, rowHeight}, winter.temperature, 1);
        band.number({winterPhi - numberWidth, y, numberWidth, rowHeight}, winter.humidity, 0);
        band.number({summerT - numberWidth, y, numberWidth, rowHeight}, summer.temperature, 1);
        band.number({summerPhi - numberWidth, y, numberWidth, rowHeight}, summer.humidity, 0);
        band.label({periodLeft + numberIndent, y, 1500, rowHeight}, period);
        band.number({hours - numberWidth, y, numberWidth, rowHeight}, length, 0);
    };
    line(inside, "Innen", wall.rInside, wall.insideWinter, wall.insideSummer, "Tauperiode", wall.hoursWinter);
    line(outside, "Aussen", wall.rOutside, wall.outsideWinter, wall.outsideSummer, "Verdunstungsp.", wall.hoursSummer);
}

/// From the inside. The temperatures are those of the faces, the pressures those of the inner face.
void zqrptBTDetWSchicht_t_::addLayers(const rows::Wall& wall) {
    // Ten columns, in the order in which addRow() below passes its ten values; a column added or
    // moved here has to be added or moved there too. The material column is the only one without a
    // width.
    Table& table = addTable({{.caption = "", .width = 330, .decimals = 0},
                             {.caption = "Baustoffe"},
                             {.caption = "Dicke", .width = 680, .decimals = 1, .unit = "[mm]"},
                             {.caption = "Lambda", .width = 793, .decimals = 3, .unit = "[W/mK]"},
                             {.caption = "R-Lambda", .width = 964, .decimals = 3, .unit = "[m²K/W]"},
                             {.caption = "t_{In}", .width = 680, .decimals = 1, .unit = "[°C]"},
                             {.caption = "t_{Au}", .width = 680, .decimals = 1, .unit = "[°C]"},
                             {.caption = "p", .width = 680, .decimals = 0, .unit = "[Pa]"},
                             {.caption = "p_{Satt}", .width = 680, .decimals = 0, .unit = "[Pa]"},
                             {.caption = "S_{d}", .width = 624, .decimals = 2, .unit = "[m]"}},
                            {.spaceBelow = gap});
    // The values come ready for these units from rows::wall(), the thickness already in
    // millimetres.
    for (const rows::Layer& layer : wall.layers)
        table.addRow({layer.line, layer.material, layer.thickness, layer.lambda, layer.resistance, layer.tInside,
                      layer.tOutside, layer.pressure, layer.saturation, layer.sd});
}

/// The U-value and the amounts of water, with their units beside them.
void zqrptBTDetWSchicht_t_::addResults(const rows::Wall& wall) {
    // Two rows with a gap above and below. The band reaches two more gaps past the frame, so 120
    // stay free before whatever comes next.
    constexpr int height = 2 * rowHeight + 2 * gap;
    constexpr int waterCaption = 2608;
    constexpr int waterRight = 6350;
    Section& band = addBand(height + 2 * gap);
    band.frame({0, 0, contentWidth, height});
    band.label({numberIndent, gap, 700, rowHeight}, "U-Wert").bold();
    band.number({900, gap, 800, rowHeight}, wall.uValue, 2).bold();
    // The number's box ends at 900 + 800 = 1700, and the unit follows one gap later.
    band.label({1700 + gap, gap, 800, rowHeight}, "W/m²K").bold();
    band.label({waterCaption, gap, 2700, rowHeight}, "Tauwassermenge");
    addValue(band, waterRight, gap, 900, wall.condensate, 2, "kg/m²");
    band.label({waterCaption, gap + rowHeight, 2700, rowHeight}, "Verdunstungswassermenge");
    addValue(band, waterRight, gap + rowHeight, 900, wall.evaporation, 2, "kg/m²");
}

/// Its caption and frame stay with it.
void zqrptBTDetWSchicht_t_::addChart(const QString& caption, chart::Chart chart) {
    // Caption, frame and one gap below it share this band. The drawing itself is set in by a gap
    // on all four sides, so of the frame's 3200 it gets 3080 in height.
    Section& band = addBand(rowHeight + chartHeight + gap);
    band.label({0, 0, contentWidth, rowHeight}, caption).bold();
    band.frame({0, rowHeight, contentWidth, chartHeight});
    band.chart({gap, rowHeight + gap, contentWidth - 2 * gap, chartHeight - 2 * gap}, std::move(chart));
}

/// One band, so that a sheet is never parted.
zqrptBTDetFensterSub_t_::zqrptBTDetFensterSub_t_(const rows::Window& window) {
    enum class Kind { Heading, Subheading, Value, Text };
    // The sheet is first written down as data, a list of entries for each column, and then drawn
    // by one loop. A further line needs only an entry; the height of the block follows by itself.
    struct Entry {
        Kind kind;
        QString caption;
        double value = 0;
        int decimals = 0;
        QString unit{};
    };
    const auto heading = [](const QString& caption) { return Entry{Kind::Heading, caption}; };
    const auto subheading = [](const QString& caption) { return Entry{Kind::Subheading, caption}; };
    const auto value = [](const QString& caption, double number, int decimals, const QString& unit = {}) {
        return Entry{Kind::Value, caption, number, decimals, unit};
    };
    const QString perMetre = "m³/h*m*Pa(2/3)";
    const QString perPiece = "m³/h*Pa(2/3)";
    const std::vector<Entry> columns[] = {
        {heading("Allgemeine Daten:"), value("Breite", window.width, 2, "m"), value("Höhe", window.height, 2, "m"),
         value("Rahmenanteil", window.frameShare, 0, "%"), value("U-Wert", window.uValue, 2, "W/m²K"),
         value("Energiedurchl. g", window.g, 2), subheading("Fugen:"),
         value("Anzahl waagerecht", window.horizontalJoints, 0), value("Anzahl senkrecht", window.verticalJoints, 0),
         value("Länge", window.jointLength, 2, "m")},
        {heading("Daten für Wärmebedarf:"), value("Sonnenkorr.", window.sunCorrection, 2, "W/m²K"),
         subheading("Durchlaßkoeffizient:"), value("Fugen aF", window.jointPermeability, 3, perMetre),
         value("Rolladen aK", window.shutterPermeability, 3, perMetre), subheading("Durchlässigkeit:"),
         value("Rolladen aD", window.strapPermeability, 3, perPiece),
         value("Permanentlüfter", window.ventPermeability, 3, perPiece)},
        {heading("Daten für Kühllast:"),
         subheading("Verglasung:"),
         value("Durchlassfaktor", window.glazingFactor, 2),
         value("Konvektivanteil", window.glazingConvection, 0, "%"),
         value("Exponent n", window.exponent, 2),
         subheading("Sonnenschutz:"),
         value("Durchlassfaktor", window.shadeFactor, 2),
         value("Konvektivanteil", window.shadeConvection, 0, "%"),
         {Kind::Text, "Lage"}}};
    // Widths of the three columns: the middle one has the longest units.
    constexpr int widths[] = {3200, 3900, contentWidth - 7100};
    // The middle column starts at 3200, its text at 3320, its numbers run from 4820 to 5470, and
    // from 5530 on 1450 are left for the unit. The first column leaves only 600 there, too little
    // for a unit like perMetre.
    constexpr int captionWidths[] = {1650, 1500, 1450};
    constexpr int numberWidth = 650;

    // The longest column sets the height. With 10, 8 and 9 entries the block is ten rows high,
    // plus a gap at top and bottom; the shorter columns stay blank at the foot.
    std::size_t lines = 0;
    for (const auto& column : columns)
        lines = std::max(lines, column.size());
    const int blockTop = headGap + rowHeight + gap;
    const int blockHeight = static_cast<int>(lines) * rowHeight + 2 * gap;

    Section& band = addBand(blockTop + blockHeight + 2 * gap);
    // The head is drawn into this band instead of through addElementHead(), which opens a band of
    // its own and so would split the sheet in two.
    band.label({0, headGap, 1134, rowHeight}, "Kurzbez.:");
    band.field({1181, headGap, 1400, rowHeight}, window.head.shortName).bold();
    band.label({2693, headGap, 1087, rowHeight}, "Didiraz :");
    band.field({3780, headGap, contentWidth - 3780, rowHeight}, window.head.name).bold();
    band.frame({0, blockTop, contentWidth, blockHeight});

    int left = 0;
    for (std::size_t c = 0; c < std::size(columns); ++c) {
        // A divider stands to the left of every column but the first, here at 3200 and 7100.
        if (c > 0)
            band.line(left, blockTop, left, blockTop + blockHeight);
        int y = blockTop + gap;
        for (const Entry& entry : columns[c]) {
            // The column less an indent on both sides. Headings may use all of it; the other kinds
            // split it into caption, number or text, and unit.
            const Box whole{left + numberIndent, y, widths[c] - 2 * numberIndent, rowHeight};
            const Box captionBox{whole.left, y, captionWidths[c], rowHeight};
            const int numberLeft = captionBox.right();
            switch (entry.kind) {
            case Kind::Heading: band.label(whole, entry.caption).bold(); break;
            case Kind::Subheading: band.label(whole, entry.caption).italic(); break;
            // An entry carries no text of its own: this kind prints the shade position, so a
            // second Text entry would repeat that value.
            case Kind::Text:
                band.label(captionBox, entry.caption);
                band.field({numberLeft, y, whole.right() - numberLeft, rowHeight}, window.shadePosition);
                break;
            case Kind::Value:
                band.label(captionBox, entry.caption);
                band.number({numberLeft, y, numberWidth, rowHeight}, entry.value, entry.decimals);
                if (!entry.unit.isEmpty())
                    band.label(
                        {numberLeft + numberWidth + gap, y, whole.right() - numberLeft - numberWidth - gap, rowHeight},
                        entry.unit);
                break;
            }
            // Every kind takes exactly one row, which the height computed from the number of
            // entries relies on.
            y += rowHeight;
        }
        left += widths[c];
    }
}

zqrptBTDetMehrfl_t_::zqrptBTDetMehrfl_t_(const rows::MultiSurface& element) {
    // No page break is asked for, so several of these elements can share a page.
    addElementHead(*this, element.head, false);
    Table& table = addTable({{.caption = "Name"},
                             {.caption = "Kurz-Bez.", .width = 1020},
                             {.caption = "Länge", .width = 1000, .decimals = 2, .unit = "[m]"},
                             {.caption = "Breite", .width = 1000, .decimals = 2, .unit = "[m]"},
                             {.caption = "Fläche", .width = 1000, .decimals = 2, .unit = "[m²]"},
                             {.caption = "Anteil", .width = 1000, .decimals = 1, .unit = "[%]"}},
                            {.spaceBelow = gap});
    for (const rows::PartialArea& area : element.areas)
        table.addRow({area.name, area.shortName, area.length, area.width, area.area, area.share});
    // Starts with its text at 0, since the table above already leaves a gap below itself.
    Section& result = addBand(rowHeight + 2 * gap);
    result.label({numberIndent, 0, 700, rowHeight}, "U-Wert ").bold();
    result.number({900, 0, 800, rowHeight}, element.uValue, 2).bold();
    result.label({1700 + gap, 0, 800, rowHeight}, "W/m²K").bold();
}

zqrptBTDetEG_t_::zqrptBTDetEG_t_(const rows::ElementGroup& group) {
    addElementHead(*this, group.head, false);
    Table& table = addTable({{.caption = "", .width = 400, .decimals = 0},
                             {.caption = "KB", .width = 600},
                             {.caption = "BT"},
                             {.caption = "HI", .width = 650},
                             {.caption = "Neig", .width = 600, .decimals = 0},
                             {.caption = "n", .width = 500, .decimals = 0},
                             {.caption = "b", .width = 800, .decimals = 2, .unit = "[m]"},
                             {.caption = "h", .width = 800, .decimals = 2, .unit = "[m]"},
                             {.caption = "A", .width = 900, .decimals = 2, .unit = "[m²]"},
                             {.caption = "-", .width = 300, .align = Align::Center},
                             {.caption = "A Net", .width = 900, .decimals = 2, .unit = "[m²]"},
                             {.caption = "U", .width = 900, .decimals = 2, .unit = "[W/m²K]"}});
    // Twelve values for the twelve columns above, in the same order. Kind, direction and the
    // deduction mark arrive as short texts, already looked up by rows::elementGroup().
    for (const rows::Member& member : group.members)
        table.addRow({member.line, member.kind, member.shortName, member.direction, member.tilt, member.count,
                      member.width, member.height, member.area, member.deducted, member.netArea, member.uValue});
}

// Only queues steps; elements are read and calculated when the steps run. The transaction is
// opened here, before any step can calculate, so that every result falls under it. The steps
// capture `this`, so the object must stay where it is until they have run.
zqrptBTDetBauteile_t_::zqrptBTDetBauteile_t_(const CBTPrint_t_& BTPrint, const ContentsPath& path)
    : print_(BTPrint), path_(path + ContentsPath{"Bauteile detailliert"}),
      calculated_(
          std::make_unique<corehub::Transaction>(*BTPrint.BTData().ZqBtCalc().ZqConnection(BTPrint.KindCat()))) {
    addTitle("Bauteile detailliert", path_);
    // With a current element only its group is run, and groupReport() narrows that down to the one
    // element. Otherwise the groups follow in the order of the print steps, and those without
    // elements drop out on their own.
    if (print_.ActualElement()) {
        addStep([this] { return groupReport(print_.CurBtElemGroup()); });
    } else {
        for (BTBauteilStep_t_ step = 0; step < lastBauteilStep; ++step)
            addStep([this, step] { return groupReport(CBTPrint_t_::BTBauteilStepToBtElemGroup(step)); });
    }
    // A print that stops half way leaves the file as it was.
    addStep([this]() -> std::unique_ptr<Report> {
        // Has to remain the last step: calculations that came after it would no longer be covered
        // by this commit. The null result means that nothing is printed for it.
        calculated_->commit();
        return nullptr;
    });
}

// Defined here because the header only declares corehub::Transaction, and the unique_ptr needs the
// full type to delete it.
zqrptBTDetBauteile_t_::~zqrptBTDetBauteile_t_() = default;

std::unique_ptr<Report> zqrptBTDetBauteile_t_::groupReport(BtElemGroup_t_ group) {
    const CBTData_t_& data = print_.BTData();
    const ZqDbKind_t_ kind = print_.KindCat();
    const std::optional<QString> only = print_.ActualElement() ? std::optional(print_.CurKurzbez()) : std::nullopt;
    const QStringList names = rows::elementsWithDetails(data.BtElemGroupToZqRs(group, kind), group, only);
    // Returns before first_ is touched, so an empty group does not use up the exemption from the
    // page break. If the first group is empty, the second still begins without one.
    if (names.isEmpty())
        return nullptr;

    // The group's name, then each element, read and calculated when its turn comes.
    auto part = std::make_unique<Sequence>();
    const QString caption = print_.EnumsColBauteile().GetDescription(group);
    // exchange() hands back the old value and clears the flag: the first group printed gets !true,
    // no new page, and each later one !false.
    part->addHeading(caption, path_ + ContentsPath{caption}).newPageBefore = !std::exchange(first_, false);
    const zqrptBTDetWSchicht_t_::Charts charts{print_.GrafikTemp(), print_.GrafikGlaser()};
    // The step runs after this function has returned, so it copies its locals; only `data`, which
    // the print driver provides, is held by reference. The first name gets no page break, because
    // the group's heading stands directly above it.
    for (const QString& name : names)
        part->addStep([&data, kind, group, name, charts, newPage = name != names.front()]() -> std::unique_ptr<Report> {
            // The layered groups are tested first. Whatever is neither layered, a window or door,
            // nor a multi-surface element falls through to the sheet for element groups.
            if (partscalc::hasLayers(group))
                return std::make_unique<zqrptBTDetWSchicht_t_>(rows::wall(data, kind, group, name), newPage, charts);
            if (group == ZQ_GR_FensterTueren)
                return std::make_unique<zqrptBTDetFensterSub_t_>(rows::window(data, kind, name));
            if (group == ZQ_GR_MehrflaechenElement)
                return std::make_unique<zqrptBTDetMehrfl_t_>(rows::multiSurface(data, kind, name));
            return std::make_unique<zqrptBTDetEG_t_>(rows::elementGroup(data, kind, name));
        });
    return part;
}

bool hasDetails(const CBTPrint_t_& BTPrint) {
    const CBTData_t_& data = BTPrint.BTData();
    const ZqDbKind_t_ kind = BTPrint.KindCat();
    if (BTPrint.ActualElement()) {
        const BtElemGroup_t_ group = BTPrint.CurBtElemGroup();
        // The range is tested first, so that no recordset is asked for on behalf of a group
        // outside it. A blank short name also gives false, as elementsWithDetails() then finds
        // nothing.
        return group >= partscalc::ZQ_GR_Aussenwand && group <= ZQ_GR_ElementGruppe &&
               !rows::elementsWithDetails(data.BtElemGroupToZqRs(group, kind), group,
                                          std::optional(BTPrint.CurKurzbez()))
                    .isEmpty();
    }
    for (int group = partscalc::ZQ_GR_Aussenwand; group <= ZQ_GR_ElementGruppe; ++group) {
        const RecordsetPtr details = data.BtElemGroupToZqRs(static_cast<BtElemGroup_t_>(group), kind);
        // The recordset is shared with others, so the search must not leave it on another block.
        // Each pass guards the recordset of its own group.
        const corelib::KeepPosition keep(*details);
        if (details->readBlockOf({group}))
            return true;
    }
    return false;
}

// The choices are read now, but the data only when each step runs, so `BTPrint` must live until
// the frame has worked through its steps. The order here is the order in print. A step that
// returns null leaves its report out.
void addComponentReports(printout::ReportFrame& frame, const CBTPrint_t_& BTPrint) {
    if (BTPrint.ProjektBeschreibung())
        frame.addDescription();
    if (BTPrint.Baustoffe())
        frame.addStep([&BTPrint]() -> std::unique_ptr<Report> {
            const auto materials = rows::materials(BTPrint.BTData(), BTPrint.KindCat());
            if (materials.empty())
                return nullptr;
            return std::make_unique<zqrptBTBaustoffe_t_>(materials, BTPrint.EnumsColBaustoffe());
        });
    if (BTPrint.BauteileZusFas())
        frame.addStep([&BTPrint]() -> std::unique_ptr<Report> {
            // Besides reading, this recalculates every element and stores the results, before the
            // details get their turn.
            const auto tables = rows::summary(BTPrint.BTData(), BTPrint.KindCat());
            if (tables.empty())
                return nullptr;
            return std::make_unique<zqrptBTBauteileZus_t_>(tables, BTPrint.EnumsColBauteile());
        });
    if (BTPrint.BauteileDet())
        frame.addStep([&BTPrint]() -> std::unique_ptr<Report> {
            // Asked before the report is built, since its constructor already adds the title and
            // opens the transaction; with no details, that title would stand over nothing.
            if (!hasDetails(BTPrint))
                return nullptr;
            return std::make_unique<zqrptBTDetBauteile_t_>(BTPrint);
        });
}

}  // namespace partsmod
