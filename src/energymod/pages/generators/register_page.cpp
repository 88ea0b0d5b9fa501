// What the page of the heating register of a ventilation strand shows.
#include "energymod/pages/generators/generator_layout.h"
#include "energymod/plant/generators/heating_register.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/plant_tables.h"

namespace energymod::generators {

using namespace plant;
using enum GeneratorKind;
using Settings = uikit::Settings;

/// The strands with a boiler that may supply a heating register.
std::vector<StrandRef> supplyingStrands(CData_t_& data, const C4701Strang& strand) {
    std::vector<StrandRef> strands;
    for (const PlantKind kind : {PlantKind::Heating, PlantKind::HotWater})
        for (const StrandRow& row : data.EVCalc4701().tables().strands(TableSet::Project, kind))
            if (strand.getHeizkessel(row.Strang.trimmed(), kind))
                strands.push_back({kind, row.Strang.trimmed()});
    return strands;
}

Layout<C4701Heizregister> registerLayout(GeneratorKind) {
    using H = C4701Heizregister;
    const auto water = [](const State& s) {
        const auto* coil = dynamic_cast<const H*>(s.generator);
        return coil && coil->Betriebsart == RegisterMode::Water;
    };
    return {"CEVUC4701ErzHeizReg",
            nullptr,
            true,
            {{"Heizregister",
              {choice<H>("zqBetriebsart", "Betriebsart", bound<H>(&H::Betriebsart), listOf(FillEnumColBetriebsart)),
               {.name = "zqHeizung",
                .caption = "versorgt von Strang",
                .settings = {.toolTip = "Die zur Verfügung stehenden Kessel, die zur Versorgung des Heizregisters "
                                        "herangezogen werden können."},
                .kind = Line<H>::Kind::Choice,
                .shown = water,
                .link = {supplyingStrands, "kein Strang",
                         [](H& coil) {
                             return StrandRef{coil.KesselAnlage, coil.KesselKey};
                         },
                         [](H& coil, const StrandRef& chosen) {
                             coil.KesselAnlage = chosen.kind;
                             coil.KesselKey = chosen.name;
                         }}},
               check<H>("zqcbNaAll", "Heizwärmebedarf wird von Lüftung gedeckt", bound<H>(&H::bNaAll)),
               {.name = "zqQGB",
                .caption = "maximal notwendige Gebäude-Heizleistung",
                .settings = tip(powerPerArea, "maximale Heizleistung zur Beheizung des Gebäudes nach Gl. 5.2.3-17"),
                .value = bound<H>(&H::qGB, &H::setQGB),
                .flag = bound<H>(&H::bQGb),
                .open = typedBasis},
               {.name = "zqtzumax",
                .caption = "maximale Zulufttemperatur",
                .settings = celsius(1, 0, 45),
                .value = bound<H>(&H::tzumax),
                .flag = bound<H>(&H::btzumax),
                .open = typedBasis},
               {.name = "zqqHR04",
                .caption = "Heizleistung bei Norm-Anlagen-Luftwechsel",
                .settings = powerPerArea,
                .value = bound<H>(&H::qHR04, &H::setQHR04),
                .flag = bound<H>(&H::bqHR04),
                .open = typedBasis}}},
             {"Ergebnisse",
              {{.name = "zqQn",
                .caption = "Heizleistung des Heizregisters",
                .settings = powerPerArea,
                .value = shownOnly<H>(&H::qgHR)},
               {.name = "zqQ",
                .caption = "flächenbezogene Jahres-Heizarbeit",
                .settings = perArea,
                .value = bound<H>(&H::qgWE, &H::setQgWE),
                .open = directBasis}}}}};
}

}  // namespace energymod::generators
