/*
 * Reads the records of the component database into plain structs for the reports to lay out. The
 * recordsets are shared, so each function guards their position with KeepPosition before it moves
 * them. Materials and the list of names are only read; the summary and the element sheets first
 * recalculate, then copy the fields. A calculation works on the record the element recordset
 * stands on, so positioning, calculating and reading have to follow in that order. An element that
 * is not found yields an empty sheet, not an error.
 */
#include "partsmod/reports/component_rows.h"

#include "corehub/database/connection.h"
#include "partscalc/data/elements.h"
#include "partscalc/rules/component_rules.h"
#include "platform/core/locale.h"

namespace partsmod::rows {

using corelib::IZqRecordset;
using corelib::KeepPosition;
using namespace partscalc;

namespace {

constexpr double millimetresPerMetre = 1000;

/// Each record of the block, from the first.
template <class Visit>
void forEachRecord(IZqRecordset& table, Visit visit) {
    // An empty block makes First() false and the visitor is not called. The visitor must not move
    // this table itself, since Next() goes on from its current record.
    for (bool more = table.First(); more; more = table.Next())
        visit(table);
}

/// A number of the record as its field shows it: a single-precision column gives the shortest decimal that
/// reads back as the stored single, so that a printed figure is rounded once, from the same digits as on screen.
double figure(const IZqRecordset& record, const QString& name) {
    // A stored single 0.45 is really 0.44999999 and, widened directly, would round to 0.4 at one
    // decimal; through ownDigits() it becomes 0.45 and rounds to 0.5. Other types are converted as
    // they are.
    const core::Variant value = record.Value(name);
    return value.type() == core::Variant::Type::Float ? core::ownDigits(value.toFloat()) : value.toDouble();
}

// Reads the current record, so it has to be called before the recordset moves on to another
// element.
ElementHead headOf(const IZqRecordset& element) {
    return {element.text("KurzBez"), element.text("Name")};
}

/// Puts the element recordset on the element and recalculates it; its values are then those just stored.
/// False if there is no such element.
bool recalculated(const CBTData_t_& BTData, ZqDbKind_t_ kind, BtElemGroup_t_ group, const QString& shortName) {
    // Leaves the recordset on the element, which the callers rely on when they read its fields
    // afterwards. They hold a KeepPosition of their own, as none is set here.
    IZqRecordset& element = *BTData.ZqBtCalc().Element(kind);
    if (!element.readBlockOf({group, shortName}))
        return false;
    BTData.ZqBtCalc().calculate(kind);
    return true;
}

}  // namespace

std::vector<Material> materials(const CBTData_t_& BTData, ZqDbKind_t_ kind) {
    IZqRecordset& table = *BTData.ZqBtCalc().Baustoff(kind);
    const KeepPosition keep(table);
    table.readBlock(0);
    std::vector<Material> all;
    // Keeps the order of the block. The report begins a new table at each change of "Gruppe", so
    // this order decides how many tables there are.
    forEachRecord(table, [&](const IZqRecordset& row) {
        all.push_back({row.integer("Gruppe"), row.text("Name"), figure(row, "Dichte"), figure(row, "Lambda"),
                       figure(row, "DWiderstMax")});
    });
    return all;
}

std::vector<SummaryTable> summary(const CBTData_t_& BTData, ZqDbKind_t_ kind) {
    IZqRecordset& element = *BTData.ZqBtCalc().Element(kind);
    const KeepPosition keep(element);
    std::vector<SummaryTable> tables;
    // One write to the file for all elements, rather than one for each.
    BTData.ZqBtCalc().ZqConnection(kind)->transact([&] {
        // Walls come before the multi-surface elements and groups that are made of them, so that those use fresh
        // values.
        for (int group = ZQ_GR_Aussenwand; group <= ZQ_GR_ElementGruppe; ++group) {
            SummaryTable table{static_cast<BtElemGroup_t_>(group), {}};
            // A group without elements passes the loop below with no lines and is then dropped, so
            // the report gets no empty tables.
            element.readBlockOf({group});
            // goToPos() sets the record anew on each turn, because calculate() works on the
            // current one. The fields are copied only after it, so the lines show the fresh
            // results.
            for (int position = 0; position < element.BlockSize(); ++position) {
                element.goToPos(position);
                BTData.ZqBtCalc().calculate(kind);
                table.lines.push_back({element.text("Name"), element.text("KurzBez"), figure(element, "FlaeGewi"),
                                       figure(element, "kWert"), figure(element, "kWertnAS")});
            }
            if (!table.lines.empty())
                tables.push_back(std::move(table));
        }
    });
    return tables;
}

QStringList elementsWithDetails(const RecordsetPtr& details, BtElemGroup_t_ group,
                                const std::optional<QString>& onlyShortName) {
    const KeepPosition keep(*details);
    QStringList names;
    if (onlyShortName) {
        // A blank name is turned down before any lookup. Otherwise the name is returned just as it
        // was asked for, provided it has detail records.
        if (!onlyShortName->trimmed().isEmpty() && details->readBlockOf({group, *onlyShortName}))
            names << *onlyShortName;
        return names;
    }
    details->readBlockOf({group});
    // An element can have several detail records, such as the layers of a wall. Only the last name
    // taken is compared, so the records of one element must lie together: W1, W1, W2 give W1, W2,
    // but W1, W2, W1 would give W1 twice.
    forEachRecord(*details, [&](const IZqRecordset& row) {
        const QString name = row.text("KurzBez");
        if (names.isEmpty() || names.back() != name)
            names << name;
    });
    return names;
}

Wall wall(const CBTData_t_& BTData, ZqDbKind_t_ kind, BtElemGroup_t_ group, const QString& shortName) {
    ZqCalc& calc = BTData.ZqBtCalc();
    IZqRecordset& element = *calc.Element(kind);
    IZqRecordset& layers = *calc.Wand(kind);
    const KeepPosition keepElement(element);
    const KeepPosition keepLayers(layers);

    Wall sheet;
    // Both positions are guarded by now, so they are restored on this early return too.
    if (!recalculated(BTData, kind, group, shortName))
        return sheet;
    sheet.head = headOf(element);
    sheet.rInside = figure(element, "R_Innen");
    sheet.rOutside = figure(element, "R_Aussen");
    sheet.insideWinter = {figure(element, "T_InnenW"), figure(element, "Phi_InnW")};
    sheet.outsideWinter = {figure(element, "T_AusseW"), figure(element, "Phi_AusW")};
    sheet.insideSummer = {figure(element, "T_InnenS"), figure(element, "Phi_InnS")};
    sheet.outsideSummer = {figure(element, "T_AusseS"), figure(element, "Phi_AusS")};
    sheet.hoursWinter = figure(element, "PeriodW");
    sheet.hoursSummer = figure(element, "PeriodS");
    sheet.uValue = figure(element, "kWert");
    sheet.condensate = figure(element, "WasserW");
    sheet.evaporation = figure(element, "WasserS");
    // The call names no element: it hands out what the calculator holds from its last run, so no
    // other calculation may come between recalculated() and this line.
    sheet.results = calc.getWasserdampfDiffResults();

    // Read only after the recalculation, so that layer values which it rewrites come out new.
    layers.readBlockOf({group, shortName});
    forEachRecord(layers, [&](const IZqRecordset& row) {
        // Taken before push_back(), it is the place of this row in the block and pairs it with the
        // diffusion result at the same place. A row beyond the last result gets an sd of 0.
        const std::size_t index = sheet.layers.size();
        // In metres, as the resistance needs it: 0.24 with a lambda of 0.8 gives 0.3, while the
        // sheet shows 240 mm. A lambda of 0 gives a resistance of 0 instead of a division by zero.
        const double thickness = figure(row, "Dicke");
        const double lambda = figure(row, "Lambda");
        sheet.layers.push_back({
            .line = row.integer("Zeile"),
            .material = row.text("BSName"),
            .thickness = thickness * millimetresPerMetre,
            .lambda = lambda,
            .resistance = lambda != 0 ? thickness / lambda : 0,
            .tInside = figure(row, "tInnen"),
            .tOutside = figure(row, "tAussen"),
            .pressure = figure(row, "pInnen"),
            .saturation = figure(row, "pSattInnen"),
            .sd = index < sheet.results.layers.size() ? sheet.results.layers[index].sd() : 0,
        });
    });
    return sheet;
}

MultiSurface multiSurface(const CBTData_t_& BTData, ZqDbKind_t_ kind, const QString& shortName) {
    ZqCalc& calc = BTData.ZqBtCalc();
    IZqRecordset& element = *calc.Element(kind);
    IZqRecordset& parts = *calc.Mehrflaechen(kind);
    const KeepPosition keepElement(element);
    const KeepPosition keepParts(parts);

    MultiSurface sheet;
    if (!recalculated(BTData, kind, ZQ_GR_MehrflaechenElement, shortName))
        return sheet;
    sheet.head = headOf(element);
    sheet.uValue = figure(element, "kWert");

    // Runs parallel to sheet.areas, entry for entry, so that the names can be filled in by index
    // once the block has been read.
    std::vector<ElementKey> references;
    parts.readBlockOf({ZQ_GR_MehrflaechenElement, shortName});
    forEachRecord(parts, [&](const IZqRecordset& row) {
        references.push_back({static_cast<BtElemGroup_t_>(row.integer("WaGruppe")), row.text("WaKurzBez")});
        sheet.areas.push_back({{},
                               references.back().KurzBez,
                               figure(row, "Laenge"),
                               figure(row, "Breite"),
                               figure(row, "Flaeche"),
                               figure(row, "Anteil")});
    });
    // These lookups move the element recordset off the multi-surface element, which is why its
    // head and U-value were copied before. A part whose element is not found keeps an empty name.
    for (std::size_t i = 0; i < references.size(); ++i)
        if (element.readBlockOf({references[i].Gruppe, references[i].KurzBez}))
            sheet.areas[i].name = element.text("Name");
    return sheet;
}

ElementGroup elementGroup(const CBTData_t_& BTData, ZqDbKind_t_ kind, const QString& shortName) {
    ZqCalc& calc = BTData.ZqBtCalc();
    IZqRecordset& element = *calc.Element(kind);
    IZqRecordset& members = *calc.Gruppe(kind);
    const KeepPosition keepElement(element);
    const KeepPosition keepMembers(members);

    ElementGroup sheet;
    if (!recalculated(BTData, kind, ZQ_GR_ElementGruppe, shortName))
        return sheet;
    sheet.head = headOf(element);

    // The records hold the kind, direction and deduction as numbers; these collections turn them
    // into the short texts of the table.
    datalink::CEnumsCollection kinds;
    partscalc::modComRB::FillEnumBauteilArt(kinds);
    datalink::CEnumsCollection directions;
    partscalc::modComBT::AddEnumsHimmelsrichtung(directions, true, false, true, true);
    datalink::CEnumsCollection deductions;
    partscalc::modComBT::AddEnumsAbzug(deductions);

    members.readBlockOf({ZQ_GR_ElementGruppe, shortName});
    forEachRecord(members, [&](const IZqRecordset& row) {
        // The mask keeps only the deduction bits of "Flags", so that other flags set in the same
        // number do not disturb the lookup.
        sheet.members.push_back({
            .line = row.integer("Zeile"),
            .kind = kinds.GetKurzbez(row.integer("ElTyp")),
            .shortName = row.text("ElKurzBez"),
            .direction = directions.GetKurzbez(row.integer("HiRichtu")),
            .tilt = figure(row, "Neigung"),
            .count = row.integer("AnzBT"),
            .width = figure(row, "Breite"),
            .height = figure(row, "Hoehe"),
            .area = figure(row, "A_BT"),
            .deducted = deductions.GetKurzbez(row.integer("Flags") & ZQ_ABZUGSFLAECHE),
            .netArea = figure(row, "A_Netto"),
            .uValue = figure(row, "k_Wert"),
        });
    });
    return sheet;
}

Window window(const CBTData_t_& BTData, ZqDbKind_t_ kind, const QString& shortName) {
    ZqCalc& calc = BTData.ZqBtCalc();
    IZqRecordset& element = *calc.Element(kind);
    IZqRecordset& windows = *calc.FensterTueren(kind);
    const KeepPosition keepElement(element);
    const KeepPosition keepWindows(windows);

    Window sheet;
    // Both the element and its window record are needed. If either is missing, the whole sheet
    // stays empty, its head included.
    if (!recalculated(BTData, kind, ZQ_GR_FensterTueren, shortName) ||
        !windows.readBlockOf({ZQ_GR_FensterTueren, shortName}))
        return sheet;
    datalink::CEnumsCollection positions;
    partscalc::modComBT::AddEnumsSonnenschutzLage(positions);
    const IZqRecordset& row = windows;
    // The head comes from the element, the figures from the window record; the U-value too is the
    // window's own "kvGesamt", not the "kWert" that the other sheets use.
    sheet = {
        .head = headOf(element),
        .width = figure(row, "Breite"),
        .height = figure(row, "Hoehe"),
        .frameShare = figure(row, "RaAnteil"),
        .uValue = figure(row, "kvGesamt"),
        .g = figure(row, "gVerglas"),
        .horizontalJoints = row.integer("FugenW"),
        .verticalJoints = row.integer("FugenS"),
        .jointLength = figure(row, "FugenL"),
        .sunCorrection = figure(row, "kWertSonne"),
        .jointPermeability = figure(row, "aFugen"),
        .shutterPermeability = figure(row, "alRollad"),
        .strapPermeability = figure(row, "alRolDur"),
        .ventPermeability = figure(row, "alPermLue"),
        .glazingFactor = figure(row, "GLFaktor"),
        .glazingConvection = figure(row, "GLKonvek"),
        .exponent = figure(row, "nExponent"),
        .shadeFactor = figure(row, "SchFaktor"),
        .shadeConvection = figure(row, "SchKonvek"),
        .shadePosition = positions.GetDescription(row.integer("SchLage")),
    };
    return sheet;
}

}  // namespace partsmod::rows
