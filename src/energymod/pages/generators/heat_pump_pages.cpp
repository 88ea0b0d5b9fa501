// What the pages of the heat pumps show: water or brine, outside air, exhaust air, and air/air.
#include "energymod/pages/generators/generator_layout.h"
#include "energymod/plant/generators/heat_pump.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/plant_tables.h"

namespace energymod::generators {

using namespace plant;
using enum GeneratorKind;
using Settings = uikit::Settings;

namespace {

// Serves as the `offered` of the exhaust page's strand link. The list covers the whole project, so
// the strand that the page belongs to makes no difference to it. What the user picks is stored
// from this list, so the model receives a name in its trimmed form.
std::vector<StrandRef> ventilationStrands(CData_t_& data, const C4701Strang&) {
    std::vector<StrandRef> strands;
    for (const StrandRow& row : data.EVCalc4701().tables().strands(TableSet::Project, PlantKind::Ventilation))
        strands.push_back({PlantKind::Ventilation, row.Strang.trimmed()});
    return strands;
}

/// A value of the heat pump that only some kinds have.
Line<C4701WP>::Bind pumpValue(std::function<HeatPumpValue(GeneratorKind)> which) {
    // The selector runs on each read and each write, with the kind that the pump has at that
    // moment. A line can therefore be built before there is a pump, and one field can serve two
    // kinds that keep their figures under different values. `which` is captured by copy because
    // the bind outlives this call.
    return [which](const Part<C4701WP>& pump) {
        return pump([which](C4701WP& p) { return p.value(which(p.Typ())); },
                    [which](C4701WP& p, float value) { p.setValue(which(p.Typ()), value); });
    };
}

Line<C4701WP>::Bind pumpValue(HeatPumpValue which) {
    // The lambda can only match the overload that takes a function, so this hands over to it and
    // does not call itself. It ignores the kind and names the same value for each.
    return pumpValue([which](GeneratorKind) { return which; });
}

using P = C4701WP;

// A figure that the model proposes and the user may override by ticking its box. No box name is
// given, so the page derives it by putting "zqcb" in place of the first two characters: "zqEpsN"
// gets the box "zqcbEpsN". `open` restricts the box in addition to the line's `boxOpen`; both have
// to hold.
Line<P> epsilon(QString name, QString caption, Settings settings, Line<P>::Bind value, Line<P>::Bind flag,
                Rule open = always) {
    return {.name = std::move(name),
            .caption = std::move(caption),
            .settings = std::move(settings),
            .value = std::move(value),
            .flag = std::move(flag),
            .open = std::move(open)};
}

/// A figure that the model works out, with its help.
Line<P> result(QString name, QString caption, Settings settings, Line<P>::Bind value, Help help = {}) {
    // There is no `flag`, so the page places no box beside the field and leaves it out when it
    // takes the shown values into the model. Members named like this have to stay in the order in
    // which Line declares them, or the code does not compile.
    return {.name = std::move(name),
            .caption = std::move(caption),
            .settings = std::move(settings),
            .value = std::move(value),
            .help = std::move(help)};
}

/// The correction factor of one test point, in the column beside the point's figure.
Line<P> correction(QString name, Settings settings, std::function<float(P&)> factor, Help help = {}) {
    // The caption stays empty because the factor shares the row of its test point. `beside` makes
    // the page go on in the current row instead of starting under a heading, so a correction has
    // to follow its point directly in the group's list.
    Line<P> line = result(std::move(name), {}, std::move(settings), shownOnly<P>(std::move(factor)), std::move(help));
    line.beside = true;
    return line;
}

/// An air/air heat pump with heat recovery is measured at other air temperatures than one without.
bool withRecovery(const State& s) {
    const auto* pump = dynamic_cast<const P*>(s.generator);
    return pump && pump->LWP_Ausfuehrung == AirPumpDesign::WithRecovery;
}
// Not the negation of withRecovery(): with no generator, or one that is not a heat pump, the cast
// gives null and both answer false. Fields that depend on either rule are then closed.
bool withoutRecovery(const State& s) {
    const auto* pump = dynamic_cast<const P*>(s.generator);
    return pump && pump->LWP_Ausfuehrung == AirPumpDesign::WithoutRecovery;
}

const Settings coefficient{.decimals = 1, .min = 0, .maxChars = 4};
// The headings count from 0, so "Korrekturfaktor" is number 2, which underFactors() sets. Whoever
// adds or reorders columns here has to adjust that number too.
const QStringList testColumns{{}, "Arbeitszahl", "Korrekturfaktor"};

/// A line of the test points' table whose value is a correction factor, in that column.
Line<P> underFactors(Line<P> line) {
    // testSpread() and spreadFactor() also stand in groups without a table, so the column is set
    // here, on a copy, and not in those functions.
    line.heading = 2;
    return line;
}

// The page creates these two fields itself when a layout asks for names and has no product group.
// They are not lines of a group, so their tips travel separately, and the page sets them after it
// has placed all fields.
const std::vector<std::pair<QString, QString>> makerTips{{"zqHersteller", "Name des Wärmepumpenherstellers"},
                                                         {"zqHerstellerTyp", "Bezeichnung des Wärmepumpentyps"}};

// Shared by the water and brine, air/water and exhaust air pages. The air/air page has neither
// this choice nor a bivalence point.
Line<P> operation() {
    Line<P> line = helped(choice<P>("zqBetrieb", "Betriebsweise der Wärmepumpe", bound<P>(&P::WWP_BivTyp),
                                    listOf(FillEnumColBivalenz), always),
                          fixedHelp(operationHelp()));
    // Outside a bivalent heating strand there is no peak load to share: the choice does not apply.
    line.active = bivalent;
    return line;
}

/// Under the standard's basis the point follows from the strand's other generators, so it is typed only otherwise;
/// `whenTyped` false leaves it to the user under every basis.
Line<P> bivalencePoint(int maxChars, bool whenTyped = true) {
    // The line has no box and is open under every basis, so `active` alone decides whether the
    // field can be used. The exhaust air page is the one that passes false for `whenTyped`; there
    // a bivalent strand is enough.
    return {.name = "zqBiv",
            .caption = "Bivalenzpunkt",
            .settings = celsius(0, -10, 5, maxChars),
            .value = bound<P>(&P::tBiv, &P::setTBiv),
            .open = always,
            .help = fixedHelp(bivalencePointHelp()),
            .active = whenTyped ? Rule(bivalentTyped) : Rule(bivalent)};
}

// The field was once called "zqdtPruef", and proposals from earlier input may still be kept under
// that name. Each layout with this line therefore lists the pair in `formerNames`, from which the
// page moves them over. A further layout that takes this line needs the same entry. The box's name
// follows from the present one: "zqcbdtPrüf".
Line<P> testSpread() {
    return {.name = "zqdtPrüf",
            .caption = "Temperaturdiff. b. Prüfstandsmessung",
            .settings = {.unit = "K", .decimals = 1, .min = 3, .max = 15, .maxChars = 4},
            .value = bound<P>(&P::dtPruef, &P::setDtPruef),
            .flag = bound<P>(&P::bdtPruef),
            .help = fixedHelp(lines({"Der Korrekturfaktor berücksichtigt die Anpassung",
                                     "der tatsächlichen Temperaturdifferenzen an die ",
                                     "Temperaturen bei den Messungen nach EN255."})),
            .boxTip = false};
}

/// The factor for a spread in the condenser other than at the test, as a heating strand has it.
QString spreadHelp() {
    return lines({"Korrekturfaktor für abweichende Temperaturdifferenzen am",
                  "Verflüssiger nach Tabelle 5.3.8 - Seite 78 DIN V 4701-10:2001-02",
                  "Der Korrekturfaktor berücksichtigt wenn die Wärmepumpe mit einer ",
                  "Temperaturdifferenz zwischen Heizkreisvor- und -rücklauftemperatur",
                  "betrieben wird, die von der Temperaturdifferenz bei der Messung ", "nach EN 255 abweicht."});
}

// Name and source are the same wherever this stands, while caption and help come from the caller:
// the table of the air/water page has a shorter caption, and the exhaust air page explains the
// factor differently for hot water.
Line<P> spreadFactor(QString caption, Help help) {
    return result("zqtvtrKorr", std::move(caption), factor, shownOnly<P>(&P::fdt), std::move(help));
}

/// How the figures of a heating circuit differ from those at the test. The air heat pumps' factors are those of
/// an average German site, which their text adds.
QString circuitHelp(const char* first, const char* second, bool forTheAverageSite = false) {
    // `first` and `second` name the kind of pump and the table in the standard. The common text
    // ends without a full stop, so that it can either be closed by one or run on into the sentence
    // about the average site.
    const QString common =
        lines({first, second, "Der Korrekturfaktor berücksichtigt die Anpassung",
               "der tatsächlichen Heizkreistemperaturen an die ", "Temperaturen bei den Messungen nach EN255"});
    return forTheAverageSite ? common + "\r\nund gelten für den mittleren Standort in Deutschland." : common + '.';
}

}  // namespace

// Serves water and brine pumps with one page. The kind is fixed while the layout is built, so the
// caption is chosen here once. Values and helps look the kind up later: the binds ask the pump
// itself, and byKind() gets the kind from the page when a tip is wanted.
Layout<P> waterPumpLayout(GeneratorKind kind) {
    const bool water = kind == WaterWaterPump;
    const auto inletHelp = [](const char* first) {
        return lines({first, "nach Hersteller oder Tabelle 5.3-12 Seite 80 DIN V 4701-10:2001-02 "});
    };
    const auto epsilonHelp = [](const char* first) {
        return lines({first, "oder Tabelle 5.3-12 Seite 80 DIN V 4701-10:2001-02"});
    };
    // The inlet temperature names its box explicitly, since the name derived from "zqt" would be
    // "zqcbt" and not "zqcbtEin". The other boxes in this layout go by the derived name, as
    // "zqcbqgWP" for "zqqgWP".
    Group<P> pump{
        "Wärmepumpe",
        {operation(),
         bivalencePoint(3),
         {.name = "zqqgWP",
          .caption = "flächenbez. Nennleistung",
          .settings = {.unit = "W/m²", .decimals = 1, .maxChars = 4},
          .value = bound<P>(&P::qnWP, &P::setQnWP),
          .flag = bound<P>(&P::bqgWP),
          .boxTip = false,
          // Without the box the model sets no limit, so the field does not apply.
          .active =
              [](const State& s) {
                  // Reads the flag in the model, not the box on the page, so the field comes alive
                  // once the tick has reached the model. The page applies `active` to the field
                  // alone and not to its box; otherwise an unticked box would be greyed too and
                  // could not be ticked.
                  const auto* pump = dynamic_cast<const P*>(s.generator);
                  return pump && pump->bqgWP;
              }},
         {.name = "zqt",
          .caption = water ? "mittlere Wassertemperatur am Eintritt" : "mittlere Soletemperatur am Eintritt",
          .settings = celsius(1, {}, {}, 4),
          .value = pumpValue([](GeneratorKind k) {
              // Water and brine temperatures are separate values in the model though they share
              // this field. Reading and writing go through the same choice, so a typed temperature
              // lands in the value it was shown from.
              return k == WaterWaterPump ? HeatPumpValue::WWWP_twasser : HeatPumpValue::SWWP_tsole;
          }),
          .flag = bound<P>(&P::btEin),
          .box = "zqcbtEin",
          .help = byKind({{WaterWaterPump, inletHelp("mittlere Wassertemperatur am Eintritt in den Verdampfer")},
                          {BrineWaterPump, inletHelp("mittlere Soletemperatur am Eintritt in den Verdampfer")}})}}};
    // From the figure at the test point over the correction factors down to the annual figure,
    // which the model works out. Ft is called without a test point here and with one on the air
    // pages, so a lambda spells out which call is meant.
    Group<P> performance{
        "Arbeitszahl",
        {helped(epsilon("zqEpsN", "Leistungszahl", factor, pumpValue([](GeneratorKind k) {
                            // The two kinds are tested at different source temperatures: water at
                            // 10 °C (W10) and brine at 0 °C (B0), both for heating water of 35 °C
                            // (W35).
                            return k == WaterWaterPump ? HeatPumpValue::EpsW10W35 : HeatPumpValue::EpsB0W35;
                        }),
                        bound<P>(&P::bEpsN)),
                byKind({{WaterWaterPump, epsilonHelp("Arbeitzahl nach EN 255 bei W10/W35 nach Hersteller")},
                        {BrineWaterPump, epsilonHelp("Arbeitzahl nach EN 255 bei B0/W35 nach Hersteller")}})),
         testSpread(),
         result("zqHKKorr", "Korrekturfaktor für Heizkreistemperaturen", factor,
                shownOnly<P>([](P& p) { return p.Ft(); }),
                byKind({{WaterWaterPump, circuitHelp("Korrekturfaktor für Wasser-Wasser-Wärmepumpen nach ",
                                                     "Tabelle 5.3.9 - Seite 78 DIN V 4701-10:2001-02")},
                        {BrineWaterPump, circuitHelp("Korrekturfaktor für Sole-Wasser-Wärmepumpen nach ",
                                                     "Tabelle 5.3.7 - Seite 77 DIN V 4701-10:2001-02")}})),
         spreadFactor("Korrekturfaktor für Vor- und Rücklauftemperatur", fixedHelp(spreadHelp())),
         result("zqEpsJahr", "Jahres-Arbeitszahl", factor, shownOnly<P>(&P::Beta),
                byKind({{WaterWaterPump, lines({"Jahresarbeitszahl der Wärmepumpe nach Gl.5.3.4.2-21 ",
                                                "Seite 78 DIN V 4701-10:2001-02"})},
                        {BrineWaterPump, lines({"Jahresarbeitszahl der Wärmepumpe nach Gl.5.3.4.2-20 ",
                                                "Seite 77 DIN V 4701-10:2001-02"})}}))}};
    // The pump that brings water or brine to the evaporator; the air pages have no such group. The
    // running time is limited to the hours of a year, 365 × 24 = 8760.
    Group<P> sourcePump{"Förderpumpe",
                        {{.name = "zqPSol",
                          .caption = "Leistung der Pumpe",
                          .settings = {.unit = "W", .decimals = 1, .maxChars = 5},
                          .value = bound<P>(&P::PumpeP),
                          .flag = bound<P>(&P::bPPumpe),
                          .help = fixedHelp("Leistung der Förderpumpe")},
                         {.name = "zqtSol",
                          .caption = "Laufzeit der Pumpe",
                          .settings = {.unit = "h/a", .decimals = 1, .min = 0, .max = 8760, .maxChars = 6},
                          .value = bound<P>(&P::Pumpet),
                          .flag = bound<P>(&P::btPumpe),
                          .help = fixedHelp("Laufzeit der Förderpumpe")}}};
    // The page tests the product group first and the names second, so the null here is what makes
    // it place the two free text fields for the maker. The page name is also part of the key under
    // which proposals from earlier input are kept: renaming it would leave them behind, and water
    // and brine pumps share them.
    Layout<P> layout{"CEVUC4701ErzWPWW", nullptr, true, {pump, performance, sourcePump}, makerTips};
    // Two rules work together on the maker's fields: the page closes them under the standard's
    // basis, and this one decides whether they are active at all.
    layout.namesActive = manualOnly;
    layout.formerNames = {{"zqdtPruef", "zqdtPrüf"}};
    return layout;
}

// The test points stand in a table: each row holds a point's figure and, beside it, the factor
// that belongs to the same outside temperature. The test spread and its factor follow in the
// factors' column.
Layout<P> airWaterLayout(GeneratorKind) {
    // The standard's clause is cited for heating; for hot water the first line stands alone.
    const auto pointHelp = [](const char* first) {
        // byPlant() takes the text for other plants first and the one for heating second. The
        // explicit QString is needed because two plain character arrays cannot be joined with +.
        return byPlant(QString::fromUtf8(first) + "\r\n",
                       lines({first, "nach Hersteller oder Tabelle 5.3-12 - ", "Seite 80 DIN V 4701-10:2001-02"}));
    };
    const QString factorHelp = circuitHelp("Korrekturfaktor für Luft-Wasser-Wärmepumpen nach ",
                                           "Tabelle 5.3-10 - Seite 79 DIN V 4701-10:2001-02", true);
    // The value and its flag are passed separately, and nothing checks that they match. Each call
    // has to name both for the same point, as EpsA7W35 with bEpsA7; otherwise a tick would release
    // another point's figure.
    const auto point = [&](const char* name, const char* caption, HeatPumpValue value, bool P::*flag,
                           const char* help) {
        return helped(epsilon(name, caption, coefficient, pumpValue(value), bound<P>(flag)), pointHelp(help));
    };
    const auto pointFactor = [&](const char* name, TestPoint at) {
        // `at` is captured by copy because the page reads the factor long after this function has
        // returned; a reference would then point nowhere.
        return correction(
            name, factor, [at](P& p) { return p.Ft(at); }, fixedHelp(factorHelp));
    };
    // The intake choice has to stay the first line: the rule set below reaches it by position,
    // through front().
    Group<P> pump{"Wärmepumpe",
                  {choice<P>("zqAnsaug", "Ansaugung", bound<P>(&P::LWP_Ansaugung), listOf(FillEnumColVorerwaermung)),
                   operation(), bivalencePoint(3)}};
    // Only a heating strand draws its air through a ground heat exchanger.
    pump.lines.front().active = heating;
    // The order makes the rows: each pointFactor() joins the row opened by the point() before it.
    // A line put between the two would take the factor into its own row.
    Group<P> points{"Prüfpunkte",
                    {point("zqEpsA7", "Leistungsziffer bei A-7/W35", HeatPumpValue::EpsA7W35, &P::bEpsA7,
                           "Arbeitszahl nach EN 255 bei A-7/W35"),
                     pointFactor("zqKorrA7W35", TestPoint::AirMinus7),
                     point("zqEpsA2", "Leistungsziffer bei A2/W35", HeatPumpValue::EpsA2W35, &P::bEpsA2,
                           "Arbeitszahl nach EN 255 bei A2/W35"),
                     pointFactor("zqKorrA2W35", TestPoint::Air2),
                     point("zqEpsA10", "Leistungsziffer bei A10/W35", HeatPumpValue::EpsA10W35, &P::bEpsA10,
                           "Arbeitszahl nach EN 255 bei A10/W35"),
                     pointFactor("zqKorrA10W35", TestPoint::Air10), underFactors(testSpread()),
                     underFactors(spreadFactor("Vor- und Rücklauftemperatur", fixedHelp(spreadHelp()))),
                     result("zqEpsJahr", "Jahres-Arbeitszahl", factor, shownOnly<P>(&P::Beta),
                            fixedHelp("Jahresarbeitszahl der Wärmepumpe"))},
                    testColumns};
    Layout<P> layout{"CEVUC4701ErzWPLW", nullptr, true, {pump, points}, makerTips};
    layout.namesActive = manualOnly;
    layout.formerNames = {{"zqdtPruef", "zqdtPrüf"}};
    return layout;
}

// Used as `boxOpen`, so it governs the box and, through it, the field. With manualOnly() true the
// reference temperature can be typed for hot water, but in a heating strand the second half makes
// the rule false.
Layout<P> exhaustLayout(GeneratorKind) {
    // The reference temperature of the test belongs to hot water; in a heating strand the standard's holds.
    const auto referenceOpen = [](const State& s) { return manualOnly(s) && !heating(s); };
    // The choice of the ventilation strand offers names alone. With two strands the entries are 1
    // and 2 and there is no entry 0; "nicht vorhanden" appears as entry 0 only when the project
    // has no ventilation strand.
    Group<P> pump{"Wärmepumpe",
                  {choice<P>("zqKombi", "Kombi", bound<P>(&P::AWWP_Kombi), listOf(FillEnumColWPNutzung)),
                   operation(),
                   bivalencePoint(2, false),
                   {.name = "zqtBez",
                    .caption = "Bezugstemperatur",
                    .settings = celsius(1, {}, {}, 4),
                    .value = bound<P>(&P::AWWP_tbez),
                    .flag = bound<P>(&P::btBez),
                    .boxOpen = referenceOpen,
                    .help = fixedHelp(lines({"Bezugswassertemperatur bei der Prüfstandsmessung nach Hersteller ",
                                             "oder Tabelle 5.1-12 Seite 54 DIN V 4701-10:2001-02"}))},
                   result("zqWRG", "Wärmebereitstellungsgrad", {.decimals = 2, .min = 0, .max = 1, .maxChars = 5},
                          shownOnly<P>(&P::EtaWRG),
                          fixedHelp(lines({"Wärmebereitstellungsgrad der Lüftungsanlage nach Hersteller",
                                           "oder Tabelle 5.2-5 Seite 61 DIN V 4701-10:2001-02",
                                           "Hinweis: Geben Sie für den Wärmebereitstellungsgrad Null ein, ",
                                           "wenn die Abluft/Wärmepumpe ohne Wärmeübertrager betrieben wird!"}))),
                   {.name = "zqLStrang",
                    .caption = "Lüftungsstrang",
                    .kind = Line<P>::Kind::Choice,
                    .link = {ventilationStrands, "nicht vorhanden", true,
                             [](P& pump) {
                                 // The model keeps nothing but the name, and keeps it on the
                                 // strand, not on the pump. The kind has to be added again here,
                                 // because the page looks for the chosen strand by kind and name
                                 // together: with another kind no entry of ventilationStrands()
                                 // would match.
                                 return StrandRef{PlantKind::Ventilation, pump.Strang->LStrangBez};
                             },
                             [](P& pump, const StrandRef& chosen) { pump.Strang->LStrangBez = chosen.name; }}}}};
    // Hot water and heating share these fields and the model values behind them. Only the helps
    // differ, since the standard treats the two in different clauses; byWaterOrHeating() takes the
    // text for hot water first.
    Group<P> performance{
        "Arbeitszahl",
        {helped(epsilon("zqEpsN", "Leistungszahl", factor,
                        pumpValue([](GeneratorKind) { return HeatPumpValue::EpsA20W40; }), bound<P>(&P::bEpsN)),
                byWaterOrHeating(lines({"Leistungszahl der Wärmepumpe nach DIN EN255/3 nach Hersteller ",
                                        "oder Randbedingungen für Standardwerte Seite 54 DIN V 4701-10:2001-02"}),
                                 lines({"Arbeitzahl in Anlehnung an EN 255 bei A20/W40 nach Hersteller ",
                                        "oder Randbedingungen für Standardwerte Tabelle 5.3-12 ",
                                        "Seite 80 DIN V 4701-10:2001-02"}))),
         testSpread(),
         result("zqHKKorr", "Korrekturfaktor für Heizkreistemperatur", factor,
                shownOnly<P>([](P& p) { return p.Ft(); }),
                byWaterOrHeating(
                    lines({"Korrekturfaktor für die jeweilige Bezugswassertemperatur ",
                           "bei der Prüfstandsmessung nach Tabelle 5.1-12 Seite 52 ", "DIN V 4701-10:2001-02"}),
                    circuitHelp("Korrekturfaktor für Abluft-Wasser-Wärmepumpen nach ",
                                "Tabelle 5.3-11 - Seite 79 DIN V 4701-10:2001-02", true))),
         spreadFactor("Korrekturfaktor für Vor- und Rücklauftemperatur",
                      byWaterOrHeating(lines({"Korrekturfaktor für Art der Wärmequelle nach Gl.5.1.4-34 bzw. ",
                                              "Gl.5.1.4-35 - Seite 52 DIN V 4701-10:2001-02"}),
                                       spreadHelp())),
         // Outside a heating strand the annual figure has nothing to explain, and it is greyed out.
         result("zqEpsJahr", "Jahres-Arbeitszahl", factor, shownOnly<P>(&P::Beta),
                byPlant({}, lines({"Jahresarbeitszahl der Wärmepumpe nach Gl.5.3.4.2-23 ",
                                   "Seite 79 DIN V 4701-10:2001-02"})))}};
    // Reaches the annual figure by position, so that line has to stay last. It also has to happen
    // before the layout is put together, because the braces copy the group and a later change
    // would not arrive in it.
    performance.lines.back().active = heating;
    Layout<P> layout{"CEVUC4701ErzWPAW", nullptr, true, {pump, performance}, makerTips};
    layout.namesActive = manualOnly;
    layout.formerNames = {{"zqdtPruef", "zqdtPrüf"}};
    return layout;
}

// Of the heat pumps, only this kind still has a page under the direct basis, where the annual
// heating work is typed. That is why this layout alone has a field open by directBasis() and needs
// the rules at its end that clear the user's boxes.
Layout<P> airAirLayout(GeneratorKind) {
    const auto pointHelp = [](const char* first) {
        return fixedHelp(lines({first, "Seite 62 DIN V 4701-10:2001-02 "}));
    };
    const QString weightHelp =
        lines({"Dieser Korrekturfaktor wichtet die Leistungszahl der ",
               "Wärmepumpe, gemessen nach den öffentlich-rechtlichen ",
               "Prüfkriterien in Anlehnung an die EN255 bei drei Temperatur-",
               "punkten, anhand der tatsächlichen Lastverteilung für den",
               "mittleren Standort in Deutschland. Der Wert hängt von dem",
               "relativen Luftvolumenstrom und von der Art der Außenluft-",
               "ansaugung ab und ist in Tabelle 5.2-10 - Seite 65", "DIN V 4701-10:2001-02 tabelliert."});
    const Settings weight{.decimals = 2, .maxChars = 4};
    // Each factor belongs to one design; the other's points are not measured.
    const auto recoveryFactor = [&](const char* name, TestPoint at) {
        // For the other design the column shows 0 instead of a factor. A pump without recovery
        // thus shows 0 beside the points at -3, 4 and 10 °C, and a factor only beside the one at
        // 20 °C.
        return correction(
            name, weight, [at](P& p) { return p.LWP_Ausfuehrung == AirPumpDesign::WithRecovery ? p.Ft(at) : 0.0f; },
            fixedHelp(weightHelp));
    };
    const auto typed = [](Line<P> line, Help help) {
        // Replaces the rule that epsilon() sets by default, under which the box would be open
        // whatever the basis.
        line.open = typedBasis;
        line.help = std::move(help);
        return line;
    };
    // Lines with a flag are values the user may override, and each flag has to appear in
    // clearFlags() below as well. The annual heating work has none: it is plain input under the
    // direct basis. The box of "zqQGB" is named explicitly because the derived name, "zqcbQGB",
    // differs from it in the last letter's case.
    Group<P> pump{
        "Wärmepumpe",
        {{.name = "zqQGB",
          .caption = "maximal notwendige Gebäude-Heizleistung",
          .settings = {.unit = "W/m²", .decimals = 2, .maxChars = 5},
          .value = bound<P>(&P::qGB, &P::setQGB),
          .flag = bound<P>(&P::bQGb),
          .open = typedBasis,
          .box = "zqcbQGb",
          .help = fixedHelp(lines({"maximale Heizleistung zur Beheizung des Gebäudes ",
                                   "nach Gl.5.2.3-11 - Seite 63 DIN V 4701-10:2001-02 "}))},
         typed(epsilon("zqEpsE", "elektrisches Wirkverhältnis der Wärmepumpe", {.decimals = 2, .maxChars = 5},
                       pumpValue(HeatPumpValue::EpsE), bound<P>(&P::bEpsE)),
               fixedHelp(lines({"elektrisches Wirkverhältniss der Wärmepumpe inklusive ",
                                "Wärmeübertrager und Ventilatoren nach Hersteller oder ",
                                "Tabelle 5.2-8 Seite 64 DIN V 4701-10:2001-02 "}))),
         {.name = "zqPelWP",
          .caption = "Volumenbezogene Kompressorleistung",
          .settings = {.unit = "W/(m³/h]", .decimals = 2, .maxChars = 5},
          .value = bound<P>(&P::LLWP_PelWP),
          .flag = bound<P>(&P::bPelWP),
          .open = typedBasis,
          .help = fixedHelp(lines({"Leistungsaufname des Kompressors bezogen auf den 70%-Betriebsvolumenstroms",
                                   "nach Hersteller oder Tabelle 5.2-8 - Seite 64 DIN V 4701-10:2001-02 "}))},
         {.name = "zqqWP04",
          .caption = "Nennleistung bei Norm-Anlagen-Luftwechsel",
          .settings = {.unit = "W/m²", .decimals = 1, .maxChars = 4},
          .value = bound<P>(&P::LLWP_qWP04),
          .flag = bound<P>(&P::bqWP04),
          .open = typedBasis,
          .help = fixedHelp(lines({"Nennleistung der Abluftwärmepumpe bei n=0.4h-1 nach Hersteller ",
                                   "oder Gl. 5.2.3-9 - Seite 62 DIN V 4701-10:2001-02"}))},
         result("zqqgWP", "Nennleistung im Auslegungspunkt", {.unit = "W/m²", .decimals = 1, .maxChars = 4},
                shownOnly<P>(&P::qnWP),
                fixedHelp(lines({"Nennleistung der Wärmepumpe im Auslegungspunkt",
                                 "nach Gl. 5.2.3-8 - Seite 62 DIN V 4701-10:2001-02 "}))),
         {.name = "zqqgWE",
          .caption = "flächenbezogene Jahres-Heizarbeit",
          .settings = {.unit = "kWh/m²a", .decimals = 1, .min = 0, .maxChars = 4},
          .value = bound<P>(&P::qgWE, &P::setQgWE),
          .open = directBasis,
          .help = fixedHelp(lines({"Jahresarbeitszahl der Abluft/Zuluft Wärmepumpe",
                                   "nach Gl. 5.2.3-7 - Seite 62 DIN V 4701-10:2001-02 "}))},
         {.name = "zqVL",
          .caption = "Betriebs-Luftvolumenstrom",
          .settings = {.unit = "%", .decimals = 0, .min = 30, .max = 90, .maxChars = 2},
          .value = bound<P>(&P::VLBetrieb, &P::setVLBetrieb),
          .flag = bound<P>(&P::bVLBetrieb),
          .open = typedBasis,
          .help =
              fixedHelp(lines({"Betriebs-Luftvolumenstrom bezogen auf den", "maximalen Betriebsvolumenstrom-Bereich"})),
          .boxTip = false}}};
    // The last argument of epsilon() ties each point to its design: with recovery the points at
    // -3, 4 and 10 °C can be ticked, without it only the one at 20 °C. Each correction sits beside
    // the point before it.
    Group<P> points{"Prüfpunkte",
                    {helped(epsilon("zqEpsA20", "Arbeitszahl bei Lufttemperatur 20°C", coefficient,
                                    pumpValue(HeatPumpValue::EpsA20), bound<P>(&P::bEpsA20), withoutRecovery),
                            fixedHelp(lines({"Arbeitszahl bei Abluft 20°C, Zuluft 4°C und Betriebsvolumenstrom V=70% ",
                                             "nach Hersteller oder Tabelle 5.2-11 Seite 62 DIN V 4701-10:2001-02 "}))),
                     correction(
                         "zqEpsKorr20", weight,
                         [](P& p) {
                             // The counterpart of recoveryFactor(): this factor belongs to the
                             // design without recovery, and the other design shows 0.
                             return p.LWP_Ausfuehrung == AirPumpDesign::WithoutRecovery ? p.Ft(TestPoint::Exhaust20)
                                                                                        : 0.0f;
                         },
                         fixedHelp(lines({"Dieser Korrekturfaktor berücksichtigt die Anpassung an den",
                                          "tatsächlichen Luftvolumenstrom und gilt für den mittleren",
                                          "Standort in Deutschland. Er ist in Tabelle 5.2-9 - Seite 64",
                                          "DIN V 4701-10:2001-02 tabelliert."}))),
                     helped(epsilon("zqEpsA3", "Arbeitszahl bei Lufttemperatur -3°C", coefficient,
                                    pumpValue(HeatPumpValue::EpsAmin3), bound<P>(&P::bEpsA3), withRecovery),
                            pointHelp("Arbeitszahl bei A-3 nach Hersteller oder Tabelle 5.2-11 ")),
                     recoveryFactor("zqEpsKorr3", TestPoint::SupplyMinus3),
                     helped(epsilon("zqEpsA4", "Arbeitszahl bei Lufttemperatur 4°C", coefficient,
                                    pumpValue(HeatPumpValue::EpsA4), bound<P>(&P::bEpsA4), withRecovery),
                            pointHelp("Arbeitszahl bei A4 nach Hersteller oder Tabelle 5.2-11 ")),
                     recoveryFactor("zqEpsKorr4", TestPoint::Supply4),
                     helped(epsilon("zqEpsA10", "Arbeitszahl bei Lufttemperatur 10°C", coefficient,
                                    pumpValue(HeatPumpValue::EpsA10), bound<P>(&P::bEpsA10), withRecovery),
                            pointHelp("Arbeitszahl bei A10 nach Hersteller oder Tabelle 5.2-11 ")),
                     recoveryFactor("zqEpsKorr10", TestPoint::Supply10),
                     result("zqBeta", "Jahres-Arbeitszahl", {.decimals = 2, .maxChars = 5}, shownOnly<P>(&P::Beta),
                            fixedHelp("Jahresarbeitzahl der Wärmepumpe"))},
                    testColumns};
    // A value whose box is ticked is open whatever the basis; a test point only where its design measures it.
    for (Line<P>& line : pump.lines)
        if (line.flag)
            line.valueOpen = always;
    // With `valueOpen` set, the page no longer ties the field to its box's rule: the field is open
    // when this rule holds and the box is ticked. If a pump with bEpsA3 ticked is switched to the
    // design without recovery, the tick stays in the model but the field closes. Lines without a
    // flag are left out, as the page reads `valueOpen` only together with one.
    for (Line<P>& line : points.lines)
        if (line.flag)
            line.valueOpen = line.open;
    // With a typed annual heating work none of the user's values counts: the page clears their boxes in the model.
    const auto clearFlags = [](P& p, const State& state) {
        // Under the other bases the user's ticks count, so nothing is touched and no change is
        // reported.
        if (state.basis != Basis::Direct)
            return false;
        bool changed = false;
        // The nine flags are those of all lines with a box in both groups. `|=` evaluates its
        // right side every time, so each flag is cleared; with `||` the loop would stop clearing
        // after the first ticked one. With bQGb and bEpsA4 ticked, both are cleared and the result
        // is true; a second call finds nothing and gives false.
        for (bool* flag :
             {&p.bQGb, &p.bEpsE, &p.bPelWP, &p.bqWP04, &p.bEpsA3, &p.bEpsA4, &p.bEpsA10, &p.bEpsA20, &p.bVLBetrieb})
            changed |= std::exchange(*flag, false);
        // The page first tries this on a copy of the pump and stores only if the answer is true.
        // Storing shows the page anew, which asks again, so the answer has to be false once the
        // flags are clear; otherwise the page would go on storing without end.
        return changed;
    };
    // The last two entries are `follows` and `settle`, both resting on clearFlags(). The first
    // runs after a change on the page, once the shown values are in the model, and its result is
    // not needed. The second runs when the page is shown and catches a pump that arrives under the
    // direct basis with boxes still ticked; here the result decides whether to store.
    return {"CEVUC4701ErzWPLL",
            nullptr,
            true,
            {pump, points},
            makerTips,
            [clearFlags](P& p, const QString&, const State& state, bool) { clearFlags(p, state); },
            [clearFlags](P& p, const State& state, const std::vector<StrandRef>&) { return clearFlags(p, state); }};
}

}  // namespace energymod::generators
