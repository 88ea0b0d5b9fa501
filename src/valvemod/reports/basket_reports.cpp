/*
 * Turns the basket of the valve calculation into the two printed parts in two stages: basketLines
 * and summaryLines produce plain lines, then basketReport and summaryReport lay them out.
 * basketLines passes the rows through one CRVCalc_t_ to size them afresh, whereas summaryLines
 * only groups and counts what is stored. Rows are read from clones of the basket, but the
 * catalogue tables are taken straight from calc and name lookups reposition them. summaryReport
 * relies on the order that summaryLines gives its lines.
 */
#include "valvemod/reports/basket_reports.h"

#include "pipecalc/quick/valve_calc.h"
#include "platform/report/table.h"
#include "printout/frame/layout_rules.h"
#include "valvemod/rules/tga_number.h"
#include "valvemod/rules/valve_calc.h"
#include "valvemod/rules/valve_types.h"

namespace valvemod {

using namespace report;

namespace {

/// Display units of the printout.
constexpr float secondsPerHour = 3600;
constexpr float paPerMbar = 100;
constexpr float mmPerM = 1000;
constexpr float sameSize = 1e-6F;

/// Each maker of the summary after the first stands this much further below what comes before it (twips).
constexpr int makerGap = 300;
const QString narrow = QStringLiteral("Arial Narrow");

const QString missingMaker = "<Hersteller nicht mehr im Katalog gefunden>";
const QString missingType = "Nicht gefunden!";

// Positions the table on the block with these keys as a side effect. Without such a block the
// fallback comes back, which is empty unless the caller gives one.
QString nameIn(corelib::IZqRecordset& table, const corelib::Values& keys, const QString& column,
               const QString& otherwise = {}) {
    return table.readBlockOf(keys) ? table.text(column) : otherwise;
}

/// "Arial Narrow" at that size, or the font that the printout puts in its place where it is missing.
Font narrowFont(double size, bool installed) {
    // A throwaway report with a single text box goes through the printout's own substitution, and
    // the font is read back from the box. The table font thus follows the same rule as the title
    // in basketReport.
    Report probe;
    TextBox& box = probe.addBand(0).label({}, {});
    box.style.font = {.family = narrow, .size = size};
    printout::modARCommon::ReplaceArialNarrow(probe, installed);
    return box.style.font;
}

/// Moves the band's controls down by `gap` and makes room for it.
void addSpaceAbove(Section& band, int gap) {
    // Growing the height by the same amount as the shift keeps the controls' distance from the
    // lower edge: with 300 twips (15 points) a control at top 40 goes to 340.
    band.height += gap;
    for (const auto& control : band.controls())
        control->box.top += gap;
}

/// Reads the basket block into rows of values, so that the sizing below may move the recordsets.
std::vector<corelib::Values> basketRows(pipecalc::CZqValveCalc& calc) {
    corelib::RecordsetPtr basket = calc.Warenkorb()->clone();
    std::vector<corelib::Values> rows;
    if (basket->readBlockOf({1}))
        for (int i = 0; basket->goToPos(i); ++i)
            rows.push_back(basket->Template());
    return rows;
}

}  // namespace

std::vector<BasketLine> basketLines(pipecalc::CZqValveCalc& calc) {
    const corelib::RecordsetPtr basket = calc.Warenkorb();
    // Column positions come from the basket itself and are applied to rows copied from its clone,
    // so both must have the same column order.
    const auto at = [&](const corelib::Values& row, const char* column) { return row.at(basket->position(column)); };
    std::vector<BasketLine> lines;
    // One object serves all rows and keeps its state between them, so what depends on the row has
    // to be set again inside the loop.
    CRVCalc_t_ sizing;
    sizing.SetParam(calc);
    for (const corelib::Values& row : basketRows(calc)) {
        const QString herst = at(row, "HsKurz").toString().trimmed();
        const int kind = at(row, "IndexHI").toInt();
        const int type = at(row, "IndexHII").toInt();
        QString number = at(row, "TGA").toString();
        // Flow is stored per second: 0.05 kg/s becomes 180 kg/h.
        BasketLine line{.ZeilenNr = at(row, "ZeilenNr").toInt(),
                        .RaumNr = at(row, "RaumNr").toString().trimmed(),
                        .HkNr = at(row, "HKNr").toString().trimmed(),
                        .m = at(row, "m").toFloat() * secondsPerHour};
        line.HsLang = nameIn(*calc.VentHerst(), {herst}, "Name", missingMaker);
        line.TypBez = nameIn(*calc.VentProd2(), {herst, kind, type}, "Bez", missingType);
        // Bauform is looked up with part 3 of the article number and Antrieb with part 2, both
        // from the stored number and not from the one that CalcForNennweiten puts into valve.sTGA.
        line.Bauform = nameIn(*calc.VentProdVar(), {herst, kind, type, 2, getVdiOTgaPart(number, 3)}, "Bez");
        line.Antrieb = nameIn(*calc.VentHauptZubVec(), {herst, kind, type, getVdiOTgaPart(number, 2)}, "Bez");

        float dn = 0;
        // FillNennweite sets the type, but it runs only when the lookup succeeds. Without this
        // reset a row whose lookup fails would be sized with the type of the row before it.
        sizing.nSelArmaturentyp = RvTypUnknown;
        pipecalc::ValveRef valve{herst, kind, type, number};
        if (sizing.CalcForNennweiten(valve)) {
            const float stored = at(row, "DN").toFloat();
            // The stored size counts only if the valve offers it. Otherwise dn stays 0, which goes
            // into the sizing as well and leaves the DN cell blank.
            for (const float size : sizing.FillNennweite(valve))
                if (std::fabs(size - stored) < sameSize)
                    dn = stored;
        }
        line.DN = dn * mmPerM;

        float pressure = at(row, "pDropEin").toFloat();
        float kv = at(row, "kvEin").toFloat();
        // Order matters from here to DoCalc: this call drops the value that was not entered,
        // SetVisibles picks the pressure field by the type found above, and SetLockeds then
        // decides which input counts. If kv was the entered kind, a stored pressure of 2500 with a
        // kv of 0.5 leaves only "0.5" as text; for a type that accepts kv, and without a
        // presetting, the pressure is locked and kv alone goes into the sizing.
        CRVCalc_t_::SetInitDrosselSollDruckKVwert(at(row, "InputpDropKV").toInt(), pressure, kv);
        sizing.SetVisibles(kind);
        // SetLockeds takes any text that is not blank as an entry, hence an empty string instead
        // of "0" for a value not given.
        QString kvText = kv != 0 ? QString::number(kv) : QString();
        QString pressureText = pressure != 0 ? QString::number(pressure) : QString();
        QString setText = pressureText;
        QString presetting = at(row, "EinstellEin").toString().trimmed();
        sizing.SetLockeds(kind, kvText, pressureText, setText, presetting);
        // The basket row has a single pressure, so it fills both pressure fields; serverInput uses
        // the one that is visible, unless it is locked. The presetting may have been cleared by
        // SetLockeds, when the type cannot be preset.
        const RvSizingInput input{.valve = valve,
                                  .ftVorlauf = at(row, "tVorlauf").toFloat(),
                                  .ftRuecklauf = at(row, "tRuecklauf").toFloat(),
                                  .fmEin = at(row, "m").toFloat(),
                                  .fNennweite = dn,
                                  .fEinDrosselDruck = pressure,
                                  .fEinSollDruck = pressure,
                                  .fEinXP = at(row, "xpEin").toFloat(),
                                  .sEinVoreinstell = presetting,
                                  .fKVEin = kv};
        // A row that the sizing refuses (stored by an older sheet, or edited elsewhere) prints what it holds, with
        // its result cells empty as for a valve that cannot be sized; the other rows print as ever.
        if (!sizing.refusalOf(input).isEmpty()) {
            lines.push_back(line);
            continue;
        }
        const RvSizingResult result = sizing.DoCalc(input);
        // Pressures come in Pa: 2500 gives 25 mbar.
        line.pDrosselDruck = result.erg.fPressDropErg / paPerMbar;
        line.pSolldruck = result.erg.fPressSollErg / paPerMbar;
        line.kv = result.erg.fkv * secondsPerHour;
        line.xp = result.erg.fxpErg;
        line.Einstell = shownPresetting(result.erg.sEinstCalc);
        line.HKAnteil = result.erg.fHKDurchFluss;
        line.pRest = result.erg.fPressRest / paPerMbar;
        lines.push_back(line);
    }
    return lines;
}

std::vector<SummaryLine> summaryLines(pipecalc::CZqValveCalc& calc) {
    // A clone of its own walks the basket, so that the window's basket keeps its row; only the four columns that
    // group the lines are read from each row.
    const corelib::RecordsetPtr basket = calc.Warenkorb()->clone();
    const int hsKurz = basket->position("HsKurz");
    const int indexHI = basket->position("IndexHI");
    const int indexHII = basket->position("IndexHII");
    const int dnColumn = basket->position("DN");
    std::vector<SummaryLine> lines;
    if (!basket->readBlockOf({1}))
        return lines;
    for (int i = 0; basket->goToPos(i); ++i) {
        const QString herst = basket->Value(hsKurz).toString().trimmed();
        const core::Variant kindValue = basket->Value(indexHI);
        const core::Variant typeValue = basket->Value(indexHII);
        const QString kind = QString::number(kindValue.toInt());
        const QString type = QString::number(typeValue.toInt());
        const float dn = basket->Value(dnColumn).toFloat();
        // Sizes are compared exactly as stored, not against what the valve offers. Three rows that
        // agree in all four values end as one line with Anzahl 3.
        const auto same = std::ranges::find_if(lines, [&](const SummaryLine& line) {
            return line.KurzHerst == herst && line.KurzI100 == kind && line.I110 == type && line.DN == dn;
        });
        if (same != lines.end()) {
            ++same->Anzahl;
            continue;
        }
        lines.push_back({herst, kind, type, nameIn(*calc.VentProd2(), {herst, kindValue, typeValue}, "Bez"), dn, 1});
    }
    // Kind and type compare as text here, so "10" stands before "9". summaryReport needs only that
    // lines of one maker, and within it of one kind, lie side by side.
    std::ranges::stable_sort(lines, [](const SummaryLine& a, const SummaryLine& b) {
        return std::tie(a.KurzHerst, a.KurzI100, a.I110, a.DN) < std::tie(b.KurzHerst, b.KurzI100, b.I110, b.DN);
    });
    return lines;
}

std::unique_ptr<Report> basketReport(const std::vector<BasketLine>& lines, bool narrowInstalled) {
    auto part = std::make_unique<Report>();
    // The basket is set in "Arial Narrow" throughout, so that its thirteen columns fit the page.
    for (const auto& control : part->addTitle("Warenkorb", {"Warenkorb"}).controls())
        if (auto* text = dynamic_cast<TextBox*>(control.get()))
            text->family(narrow);
    // Runs while the report holds only the title; the table added afterwards gets its font from
    // narrowFont.
    printout::modARCommon::ReplaceArialNarrow(*part, narrowInstalled);
    Table& table =
        part->addTable({{.caption = "Nr.", .width = 350, .decimals = 0, .blankZero = true},
                        {.caption = "Hk-Nr.", .width = 1020, .over = "Raum-Nr./"},
                        {.caption = "Ventiltyp", .over = "Hersteller/"},
                        {.caption = "Antrieb", .width = 1360, .over = "Bauform/"},
                        {.caption = "DN", .width = 420, .decimals = 0, .unit = "[mm]", .blankZero = true},
                        {.caption = "m", .width = 720, .decimals = 2, .unit = "[kg/h]", .blankZero = true},
                        {.caption = "Drossel- druck", .width = 800, .decimals = 2, .unit = "[mbar]", .blankZero = true},
                        {.caption = "Soll- druck", .width = 640, .decimals = 2, .unit = "[mbar]", .blankZero = true},
                        {.caption = "kv-Wert", .width = 740, .decimals = 3, .unit = "[m³/h]", .blankZero = true},
                        {.caption = "xp", .width = 440, .decimals = 2, .unit = "[K]", .blankZero = true},
                        {.caption = "Vorein- stellung", .width = 760},
                        {.caption = "HK- Anteil", .width = 600, .decimals = 2, .unit = "[%]", .blankZero = true},
                        {.caption = "Rest- druck", .width = 620, .decimals = 2, .unit = "[mbar]", .blankZero = true}},
                       {.font = narrowFont(Font().size, narrowInstalled)});
    for (const BasketLine& line : lines) {
        // The line break is set only between two non-empty parts: RaumNr "1.02" with HkNr "3"
        // gives two lines, with an empty HkNr just "1.02".
        const auto joined = [](const QString& a, const QString& b) {
            return b.isEmpty() ? a : a.isEmpty() ? b : a + "\n" + b;
        };
        // The cells follow the order of the columns above; a column added there needs its value
        // here at the same place.
        table.addRow({line.ZeilenNr, joined(line.RaumNr, line.HkNr), joined(line.HsLang, line.TypBez),
                      joined(line.Bauform, line.Antrieb), line.DN, line.m, line.pDrosselDruck, line.pSolldruck, line.kv,
                      line.xp, line.Einstell, line.HKAnteil, line.pRest});
    }
    return part;
}

std::unique_ptr<Report> summaryReport(pipecalc::CZqValveCalc& calc, const std::vector<SummaryLine>& lines) {
    auto part = std::make_unique<Report>();
    part->addTitle("Ventil-Zusammenstellung", {"Ventil-Zusammenstellung"});
    int total = 0;
    // The three nested loops share the iterator group, and only the innermost advances it. On
    // entry it stands on a line of the current maker and kind, so each pass uses up at least one
    // line and the loops end. Lines A/1, A/1, A/2, B/1 give maker A two tables and maker B one.
    for (auto group = lines.begin(); group != lines.end();) {
        const QString maker = group->KurzHerst;
        const QString makerName = nameIn(*calc.VentHerst(), {maker}, "Name");
        Section& heading = part->addHeading("Hersteller: " + maker + "  " + makerName);
        if (group != lines.begin())
            addSpaceAbove(heading, makerGap);
        for (auto kind = group; group != lines.end() && group->KurzHerst == maker; kind = group) {
            const QString kindName = nameIn(*calc.VentProd1(), {maker, kind->KurzI100.toInt()}, "Bez");
            part->addSubheading("Gruppe: " + kind->KurzI100 + "  " + kindName);
            Table& table = part->addTable({{.caption = "KB", .width = 900},
                                           {.caption = "Bezeichnung"},
                                           {.caption = "DN", .width = 1000, .decimals = 0, .unit = "[mm]"},
                                           {.caption = "Anzahl", .width = 1000, .decimals = 0}});
            int sum = 0;
            for (; group != lines.end() && group->KurzHerst == maker && group->KurzI100 == kind->KurzI100; ++group) {
                table.addRow({group->I110, group->Bez, group->DN * mmPerM, group->Anzahl});
                sum += group->Anzahl;
            }
            // The label spans the first three columns, which puts the sum under Anzahl.
            table.addSum({Cell("Summe").span(3), sum});
            total += sum;
        }
    }
    Table& totals = part->addTable({{.caption = {}}, {.caption = {}, .width = 1000, .decimals = 0}});
    totals.addSum({"Total", total});
    return part;
}

}  // namespace valvemod
