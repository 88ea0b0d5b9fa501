// What the page of the heating register of a ventilation strand shows.
#include "energymod/pages/generators/generator_layout.h"
#include "energymod/plant/generators/heating_register.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/plant_tables.h"

namespace energymod::generators {

using namespace plant;
using enum GeneratorKind;
using Settings = uikit::Settings;

/// The strands with a boiler that may supply a heating register: those of hot water first, then those of heating,
/// each once for every boiler it has. A register that has none of them chosen takes the first.
std::vector<StrandRef> supplyingStrands(CData_t_& data, const C4701Strang& strand) {
    std::vector<StrandRef> strands;
    for (const PlantKind kind : {PlantKind::HotWater, PlantKind::Heating})
        for (const StrandRow& row : data.EVCalc4701().tables().strands(TableSet::Project, kind))
            strands.insert(strands.end(), static_cast<std::size_t>(strand.countHeizkessel(row.Strang.trimmed(), kind)),
                           {kind, row.Strang.trimmed()});
    return strands;
}

Layout<C4701Heizregister> registerLayout(GeneratorKind) {
    using H = C4701Heizregister;
    // The strands are listed unless the register is electric: a mode not yet set shows them too.
    const auto notElectric = [](const State& s) {
        const auto* coil = dynamic_cast<const H*>(s.generator);
        return coil && coil->Betriebsart != RegisterMode::Electric;
    };
    const Settings output{.unit = "W/m²", .decimals = 1, .maxChars = 4};
    return {
        "CEVUC4701ErzHeizReg",
        nullptr,
        true,
        // The register's own values come first and keep their place, whether or not the strands that may supply
        // it are listed below them.
        {{"Heizregister",
          {helped(
               check<H>("zqcbNaAll", "Heizwärmebedarf wird von Lüftung gedeckt", bound<H>(&H::bNaAll)),
               fixedHelp(lines(
                   {"Bei raumlufttechnischen Anlagen, die den", "gesamten Jahres-Heizwärmebedarf eines Gebäudes",
                    "decken sollen, muss die Heizleistung iterativ ", "so bestimmt werden, bis der Heizwärmebedarf, ",
                    "der die raumlufttechnische Anlage deckt (qhL), genau",
                    "dem Heizwärmebedarf des Gebäudes (qh) entstpricht.", "vgl. Seite 66 DIN V 4701-10:2001-02"}))),
           {.name = "zqQGB",
            .caption = "maximal notwendige Gebäude-Heizleistung",
            .settings = {.unit = "W/m²", .decimals = 2, .maxChars = 5},
            .value = bound<H>(&H::qGB, &H::setQGB),
            .flag = bound<H>(&H::bQGb),
            .open = typedBasis,
            .help = fixedHelp(lines({"maximale Heizleistung zur Beheizung des Gebäudes",
                                     "nach Gl. 5.2.3-17 Seite 66 DIN V 4701-10:2001-02"}))},
           {.name = "zqtzumax",
            .caption = "maximale Zulufttemperatur",
            .settings = celsius(1, 0, 45, 4),
            .value = bound<H>(&H::tzumax),
            .flag = bound<H>(&H::btzumax),
            .open = typedBasis,
            .help = fixedHelp(
                lines({"maximale Zulufttemperatur hinter dem Heizregister",
                       "nach Auslegung oder Randbedingungen für Standardwerte", "Seite 67 DIN V 4701-10:2001-02"}))},
           {.name = "zqqHR04",
            .caption = "Heizleistung bei Norm-Anlagen-Luftwechsel",
            .settings = output,
            .value = bound<H>(&H::qHR04, &H::setQHR04),
            .flag = bound<H>(&H::bqHR04),
            .open = typedBasis,
            .help = fixedHelp(lines({"flächenbezogene Heizleistung des Heizregisters beim ",
                                     "Norm-Anlagen-Luftwechsel nach Herstellerangaben oder",
                                     "Tabelle 5.2-12 Gl. 5.1.4-24 Seite 50 DIN V 4701-10:2001-02"}))},
           {.name = "zqQn",
            .caption = "Heizleistung des Heizregisters",
            .settings = output,
            .value = shownOnly<H>(&H::qgHR),
            .help = fixedHelp(lines({"flächenbezogene Heizleistung des Heizregisters nach ",
                                     "Gl. 5.2.3-16 Seite 66 DIN V 4701-10:2001-02"}))},
           {.name = "zqQ",
            .caption = "flächenbezogene Jahres-Heizarbeit",
            .settings = {.unit = "kWh/m²a", .decimals = 1, .min = 0, .maxChars = 4},
            .value = bound<H>(&H::qgWE, &H::setQgWE),
            .open = directBasis,
            .help = fixedHelp(
                lines({"Jahresheizarbeit des Heizregisters nach ", "Gl. 5.2.3-15 Seite 66 DIN V 4701-10:2001-02"}))}}},
         {"Betrieb",
          {choice<H>("zqBetriebsart", "Betriebsart", bound<H>(&H::Betriebsart), listOf(FillEnumColBetriebsart)),
           {.name = "zqHeizung",
            .caption = "Heizregister wird versorgt von Heizungsstrang:",
            .kind = Line<H>::Kind::Grid,
            .shown = notElectric,
            .link = {supplyingStrands, "kein Strang", false,
                     [](H& coil) {
                         return StrandRef{coil.KesselAnlage, coil.KesselKey};
                     },
                     [](H& coil, const StrandRef& chosen) {
                         coil.KesselAnlage = chosen.kind;
                         coil.KesselKey = chosen.name;
                     }},
            .help = fixedHelp(lines({"Die zur Verfügung stehenden Kessel, die zur Versorgung des",
                                     "Heizregisters herangezogen werden können."}))}}}},
        {{"zqHersteller", "Name des Heizregisterherstellers"},
         {"zqHerstellerTyp", "Bezeichnung des Heizregistertyps"},
         {"zqBetriebsart", "Wie wird das Heizregister versorgt?"}},
        [](H& coil, const QString& name, const State& state, bool offered) {
            // The temperature and the output at the standard air change each give the other: only one is typed.
            if (name == "zqcbtzumax")
                coil.bqHR04 = false;
            else if (name == "zqcbqHR04")
                coil.btzumax = false;
            // With a typed annual heating work the standard's values are not used.
            if (state.basis == Basis::Direct)
                coil.bQGb = coil.btzumax = coil.bqHR04 = false;
            // Without a strand that has a boiler there is no water to draw on.
            if (!offered)
                coil.Betriebsart = RegisterMode::Electric;
        },
        [](H& coil, const State& state, const std::vector<StrandRef>& offered) {
            bool changed = false;
            if (state.basis == Basis::Direct && (coil.bQGb || coil.btzumax || coil.bqHR04)) {
                coil.bQGb = coil.btzumax = coil.bqHR04 = false;
                changed = true;
            }
            if (coil.Betriebsart != RegisterMode::Water)
                return changed;
            if (offered.empty()) {
                coil.Betriebsart = RegisterMode::Electric;
                return true;
            }
            // A strand that has lost its boiler gives way to the first one that still has one.
            const bool stillOffered = std::ranges::any_of(offered, [&](const StrandRef& each) {
                return each.kind == coil.KesselAnlage && sameKey(each.name, coil.KesselKey.trimmed());
            });
            if (!stillOffered) {
                coil.KesselAnlage = offered.front().kind;
                coil.KesselKey = offered.front().name;
                changed = true;
            }
            return changed;
        }};
}

}  // namespace energymod::generators
