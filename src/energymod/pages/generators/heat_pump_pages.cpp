// What the pages of the heat pumps show: water or brine, outside air, exhaust air, and air/air.
#include "energymod/pages/generators/generator_layout.h"
#include "energymod/plant/generators/heat_pump.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/plant_tables.h"

namespace energymod::generators {

using namespace plant;
using enum GeneratorKind;
using Settings = uikit::Settings;

std::vector<StrandRef> ventilationStrands(CData_t_& data, const C4701Strang&) {
    std::vector<StrandRef> strands;
    for (const StrandRow& row : data.EVCalc4701().tables().strands(TableSet::Project, PlantKind::Ventilation))
        strands.push_back({PlantKind::Ventilation, row.Strang.trimmed()});
    return strands;
}

/// A value of the heat pump that only some kinds have.
Line<C4701WP>::Bind pumpValue(std::function<HeatPumpValue(GeneratorKind)> which) {
    return [which](const Part<C4701WP>& pump) {
        return pump([which](C4701WP& p) { return p.value(which(p.Typ())); },
                    [which](C4701WP& p, float value) { p.setValue(which(p.Typ()), value); });
    };
}

Line<C4701WP>::Bind pumpValue(HeatPumpValue which) {
    return pumpValue([which](GeneratorKind) { return which; });
}

Line<C4701WP> epsilon(QString name, QString caption, Line<C4701WP>::Bind value, Line<C4701WP>::Bind flag,
                      Rule open = always) {
    return {.name = std::move(name),
            .caption = std::move(caption),
            .settings = factor,
            .value = std::move(value),
            .flag = std::move(flag),
            .open = std::move(open)};
}

/// An air/air heat pump with heat recovery is measured at other air temperatures than one without.
bool withRecovery(const State& s) {
    const auto* pump = dynamic_cast<const C4701WP*>(s.generator);
    return pump && pump->LWP_Ausfuehrung == AirPumpDesign::WithRecovery;
}
bool withoutRecovery(const State& s) {
    return !withRecovery(s);
}

/// What all pumps that heat water have: the operation beside a peak generator and the output.
Group<C4701WP> bivalenceGroup() {
    using P = C4701WP;
    return {"Wärmepumpe",
            {choice<P>("zqBetrieb", "Betriebsweise", bound<P>(&P::WWP_BivTyp), listOf(FillEnumColBivalenz), bivalent),
             {.name = "zqBiv",
              .caption = "Bivalenzpunkt",
              .settings = celsius(0, -10, 5),
              .value = bound<P>(&P::tBiv, &P::setTBiv),
              .open = bivalentTyped},
             {.name = "zqqgWP",
              .caption = "Heizleistung der Wärmepumpe",
              .settings = powerPerArea,
              .value = bound<P>(&P::qnWP, &P::setQnWP),
              .flag = bound<P>(&P::bqgWP)}}};
}

Group<C4701WP> performanceResults() {
    using P = C4701WP;
    return {
        "Ergebnisse",
        {{.name = "zqHKKorr",
          .caption = "Korrekturfaktor Heizkreis",
          .settings = factor,
          .value = shownOnly<P>([](P& p) { return p.Ft(); })},
         {.name = "zqtvtrKorr",
          .caption = "Korrekturfaktor Temperaturdifferenz",
          .settings = factor,
          .value = shownOnly<P>(&P::fdt)},
         {.name = "zqEpsJahr", .caption = "Jahresarbeitszahl", .settings = factor, .value = shownOnly<P>(&P::Beta)}}};
}

Line<C4701WP> testSpread() {
    using P = C4701WP;
    return {.name = "zqdtPruef",
            .caption = "Temperaturdifferenz bei Prüfung",
            .settings = {.unit = "K", .decimals = 1, .min = 3, .max = 15, .maxChars = 4},
            .value = bound<P>(&P::dtPruef, &P::setDtPruef),
            .flag = bound<P>(&P::bdtPruef)};
}

Group<C4701WP> sourcePumpGroup() {
    using P = C4701WP;
    return {"Förderpumpe",
            {{.name = "zqPSol",
              .caption = "Leistung der Förderpumpe",
              .settings = {.unit = "W", .decimals = 1, .maxChars = 5},
              .value = bound<P>(&P::PumpeP),
              .flag = bound<P>(&P::bPPumpe)},
             {.name = "zqtSol",
              .caption = "Laufzeit der Förderpumpe",
              .settings = {.unit = "h/a", .decimals = 1, .min = 0, .max = 8760, .maxChars = 6},
              .value = bound<P>(&P::Pumpet),
              .flag = bound<P>(&P::btPumpe)}}};
}

Layout<C4701WP> waterPumpLayout(GeneratorKind kind) {
    using P = C4701WP;
    const auto water = [](GeneratorKind kind) { return kind == WaterWaterPump; };
    Group<P> source{
        "Wärmequelle",
        {{.name = "zqt",
          .caption = water(kind) ? "mittlere Wassertemperatur am Eintritt" : "mittlere Soletemperatur am Eintritt",
          .settings = celsius(1),
          .value = pumpValue(
              [=](GeneratorKind k) { return water(k) ? HeatPumpValue::WWWP_twasser : HeatPumpValue::SWWP_tsole; }),
          .flag = bound<P>(&P::btEin),
          .box = "zqcbtEin"},
         epsilon("zqEpsN", "Arbeitszahl nach EN 255", pumpValue([=](GeneratorKind k) {
                     return water(k) ? HeatPumpValue::EpsW10W35 : HeatPumpValue::EpsB0W35;
                 }),
                 bound<P>(&P::bEpsN)),
         testSpread()}};
    return {"CEVUC4701ErzWPWW", nullptr, true, {bivalenceGroup(), source, sourcePumpGroup(), performanceResults()}};
}

Layout<C4701WP> airWaterLayout(GeneratorKind) {
    using P = C4701WP;
    Group<P> source{
        "Außenluft",
        {choice<P>("zqAnsaugung", "Luftansaugung", bound<P>(&P::LWP_Ansaugung), listOf(FillEnumColVorerwaermung),
                   [](const State& s) { return heating(s) && notCatalogue(s); }),
         epsilon("zqEpsA7", "Arbeitszahl bei A-7/W35", pumpValue(HeatPumpValue::EpsA7W35), bound<P>(&P::bEpsA7)),
         epsilon("zqEpsA2", "Arbeitszahl bei A2/W35", pumpValue(HeatPumpValue::EpsA2W35), bound<P>(&P::bEpsA2)),
         epsilon("zqEpsA10", "Arbeitszahl bei A10/W35", pumpValue(HeatPumpValue::EpsA10W35), bound<P>(&P::bEpsA10)),
         testSpread()}};
    return {"CEVUC4701ErzWPLW", nullptr, true, {bivalenceGroup(), source, performanceResults()}};
}

Layout<C4701WP> exhaustLayout(GeneratorKind) {
    using P = C4701WP;
    // In a heating strand it always heats; only for hot water is it a matter of choice.
    const auto hotWater = [](const State& s) { return s.plant == PlantKind::HotWater; };
    const auto hotWaterOnly = [hotWater](const State& s) {
        const auto* pump = dynamic_cast<const P*>(s.generator);
        return hotWater(s) && pump && pump->AWWP_Kombi == HeatPumpUse::HotWaterOnly;
    };
    Group<P> source{"Abluft",
                    {choice<P>("zqKombi", "Nutzung", bound<P>(&P::AWWP_Kombi), listOf(FillEnumColWPNutzung),
                               notCatalogue, hotWater),
                     epsilon("zqEpsN", "Arbeitszahl bei A20/W40",
                             pumpValue([](GeneratorKind) { return HeatPumpValue::EpsA20W40; }), bound<P>(&P::bEpsN)),
                     {.name = "zqtBez",
                      .caption = "Wassertemperatur bei Prüfung",
                      .settings = celsius(1),
                      .value = bound<P>(&P::AWWP_tbez),
                      .flag = bound<P>(&P::btBez),
                      .shown = hotWaterOnly},
                     testSpread(),
                     {.name = "zqLStrang",
                      .caption = "Abluft aus Lüftungsstrang",
                      .kind = Line<P>::Kind::Choice,
                      .link = {ventilationStrands, "erster Lüftungsstrang",
                               [](P& pump) {
                                   return StrandRef{PlantKind::Ventilation, pump.Strang->LStrangBez};
                               },
                               [](P& pump, const StrandRef& chosen) { pump.Strang->LStrangBez = chosen.name; }}},
                     {.name = "zqEtaWRG",
                      .caption = "Wärmebereitstellungsgrad der Lüftung",
                      .settings = factor,
                      .value = shownOnly<P>(&P::EtaWRG)}}};
    return {"CEVUC4701ErzWPAW", nullptr, true, {bivalenceGroup(), source, performanceResults()}};
}

Layout<C4701WP> airAirLayout(GeneratorKind) {
    using P = C4701WP;
    const uikit::Entries designs{{code(AirPumpDesign::WithRecovery), "mit Wärmerückgewinnung"},
                                 {code(AirPumpDesign::WithoutRecovery), "ohne Wärmerückgewinnung"}};
    return {"CEVUC4701ErzWPLL",
            nullptr,
            true,
            {{"Luft/Luft-Wärmepumpe",
              {choice<P>("zqAusfuehrung", "Ausführung", bound<P>(&P::LWP_Ausfuehrung), designs),
               {.name = "zqQGB",
                .caption = "maximal notwendige Gebäude-Heizleistung",
                .settings = powerPerArea,
                .value = bound<P>(&P::qGB, &P::setQGB),
                .flag = bound<P>(&P::bQGb),
                .open = typedBasis},
               {.name = "zqqWP04",
                .caption = "Heizleistung bei Norm-Anlagen-Luftwechsel",
                .settings = powerPerArea,
                .value = bound<P>(&P::LLWP_qWP04),
                .flag = bound<P>(&P::bqWP04),
                .open = typedBasis},
               {.name = "zqPelWP",
                .caption = "elektrische Leistung des Verdichters",
                .settings = {.unit = "W/(m³/h)", .decimals = 3, .maxChars = 6},
                .value = bound<P>(&P::LLWP_PelWP),
                .flag = bound<P>(&P::bPelWP),
                .open = typedBasis},
               {.name = "zqVL",
                .caption = "Betriebs-Luftvolumenstrom",
                .settings = {.unit = "%", .decimals = 0, .min = 30, .max = 90, .maxChars = 2},
                .value = bound<P>(&P::VLBetrieb, &P::setVLBetrieb),
                .flag = bound<P>(&P::bVLBetrieb),
                .open = typedBasis},
               epsilon("zqEpsE", "elektrisches Wirkverhältnis", pumpValue(HeatPumpValue::EpsE), bound<P>(&P::bEpsE)),
               epsilon("zqEpsA20", "Arbeitszahl bei Lufttemperatur 20°C", pumpValue(HeatPumpValue::EpsA20),
                       bound<P>(&P::bEpsA20), withoutRecovery),
               epsilon("zqEpsA3", "Arbeitszahl bei Lufttemperatur -3°C", pumpValue(HeatPumpValue::EpsAmin3),
                       bound<P>(&P::bEpsA3), withRecovery),
               epsilon("zqEpsA4", "Arbeitszahl bei Lufttemperatur 4°C", pumpValue(HeatPumpValue::EpsA4),
                       bound<P>(&P::bEpsA4), withRecovery),
               epsilon("zqEpsA10", "Arbeitszahl bei Lufttemperatur 10°C", pumpValue(HeatPumpValue::EpsA10),
                       bound<P>(&P::bEpsA10), withRecovery)}},
             {"Ergebnisse",
              {{.name = "zqqtwWP",
                .caption = "Heizleistung für Trinkwasser",
                .settings = powerPerArea,
                .value = shownOnly<P>([](P& p) { return p.LLWP_qtwWP; })}}}}};
}

}  // namespace energymod::generators
