#include "energymod/pages/generators/generator_pages.h"

#include "datalink/settings/enums_collection.h"
#include "energymod/pages/plant/frame/generator_page.h"
#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/generators/district_heat.h"
#include "energymod/plant/generators/heat_pump.h"
#include "energymod/plant/generators/heat_recovery.h"
#include "energymod/plant/generators/heating_register.h"
#include "energymod/plant/generators/solar.h"
#include "energymod/plant/standard/choice_lists.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/plant_tables.h"

namespace energymod {
namespace {

using namespace plant;
using enum GeneratorKind;
using Settings = uikit::Settings;

/// What decides which controls take input and which are shown.
struct State {
    Basis basis;
    PlantKind plant;
    GeneratorKind kind;
    bool bivalent;
    const C4701Erzeuger* generator;
};
using Rule = std::function<bool(const State&)>;

bool always(const State&) {
    return true;
}
/// The inputs of the standard's values are the user's to choose unless a product gives them.
bool notCatalogue(const State& s) {
    return s.basis != Basis::Catalogue;
}
bool heating(const State& s) {
    return s.plant == PlantKind::Heating;
}
bool bivalent(const State& s) {
    return s.bivalent && heating(s);
}
bool bivalentTyped(const State& s) {
    return bivalent(s) && s.basis != Basis::Standard;
}
bool typedBasis(const State& s) {
    return s.basis != Basis::Standard;
}
bool directBasis(const State& s) {
    return s.basis == Basis::Direct;
}
bool manualOnly(const State& s) {
    return s.basis == Basis::Manual;
}
bool manualOrCatalogue(const State& s) {
    return isOneOf(s.basis, Basis::Manual, Basis::Catalogue);
}

const char* const userValueTip = "markieren Sie dieses Feld wenn Sie einen Wert von Hand eintragen möchten";

/// One line of a generator page: a value of the model, perhaps with the box that makes it the user's.
/// A strand of the variant that a generator draws on.
struct StrandRef {
    PlantKind kind = PlantKind::None;
    QString name;  ///< empty for none, or for the first of its kind
};
using OfferedStrands = std::vector<StrandRef> (*)(CData_t_&, const C4701Strang&);

/// A choice of one of the variant's strands, offered as a list that is made afresh at each showing.
template <class G>
struct StrandLink {
    OfferedStrands offered = nullptr;
    QString none;  ///< the text of the first entry, which stands for no strand of the list
    std::function<StrandRef(G&)> get{};
    std::function<void(G&, const StrandRef&)> set{};
};

template <class G>
struct Line {
    enum class Kind { Number, Choice, Check };
    using Bind = std::function<ModelValue(const Part<G>&)>;

    QString name;
    QString caption;
    Settings settings{};
    Bind value;
    Bind flag{};  ///< the box "manuell"; the value is locked while it is clear
    Kind kind = Kind::Number;
    uikit::Entries entries{};
    Rule shown = always;
    /// For a line with a box: whether the box takes input with manual input. Otherwise: whether the value does.
    Rule open = notCatalogue;
    StrandLink<G> link{};       ///< instead of `value`
    Rule boxOpen = manualOnly;  ///< whether the box takes input
    QString box{};
    std::function<QString(PlantKind)> help{};  ///< in place of the settings' tooltip              ///< the name of the
                                               ///< box where it is not "zqcb" and the value's name without "zq"
};

template <class G>
struct Group {
    QString title;
    std::vector<Line<G>> lines;
};

/// The page of one kind of generator.
template <class G>
struct Layout {
    QString page;
    const char* productGroup = nullptr;  ///< for a page that offers the maker's products
    bool names = false;                  ///< shows maker and type without a product key
    std::vector<Group<G>> groups;
};

template <class G, class... Access>
typename Line<G>::Bind bound(Access... access) {
    return [=](const Part<G>& generator) { return generator(access...); };
}

/// A value that the model works out and the page only shows.
template <class G, class Get>
typename Line<G>::Bind shownOnly(Get get) {
    return [=](const Part<G>& generator) { return generator(get); };
}

template <class G>
Line<G> choice(QString name, QString caption, typename Line<G>::Bind value, uikit::Entries entries,
               Rule open = notCatalogue, Rule shown = always) {
    return {.name = std::move(name),
            .caption = std::move(caption),
            .value = std::move(value),
            .kind = Line<G>::Kind::Choice,
            .entries = std::move(entries),
            .shown = std::move(shown),
            .open = std::move(open)};
}

template <class G>
Line<G> check(QString name, QString caption, typename Line<G>::Bind value, Rule open = notCatalogue) {
    return {.name = std::move(name),
            .caption = std::move(caption),
            .value = std::move(value),
            .kind = Line<G>::Kind::Check,
            .open = std::move(open)};
}

uikit::Entries listOf(void (*fill)(datalink::CEnumsCollection&)) {
    return uikit::Entries([fill](datalink::CEnumsCollection& list) { fill(list); });
}

uikit::Entries locations() {
    return uikit::Entries([](datalink::CEnumsCollection& list) { FillEnumColEinbauort(list, false, false); });
}

const Settings percent{
    .unit = {datalink::Unit::Relation, datalink::ur_Perc100}, .decimals = 1, .min = 0, .maxChars = 5};
const Settings perArea{.unit = "kWh/m²a", .decimals = 2, .maxChars = 7};
const Settings powerPerArea{.unit = "W/m²", .decimals = 1, .maxChars = 5};
const Settings factor{.decimals = 3, .maxChars = 7};
Settings celsius(int decimals, datalink::Limit min = {}, datalink::Limit max = {}) {
    return {.unit = "°C", .decimals = decimals, .min = min, .max = max, .maxChars = 5};
}
Settings tip(Settings settings, const QString& text) {
    settings.toolTip = text;
    return settings;
}

// The layouts. Captions and help texts are those of the forms; the clauses are of DIN V 4701-10:2001-02.

/// A help text that cites another clause for heating than for hot water.
std::function<QString(PlantKind)> byPlant(QString hotWater, QString heating) {
    return [hotWater, heating](PlantKind kind) { return kind == PlantKind::Heating ? heating : hotWater; };
}

Layout<C4701Kessel> boilerLayout(GeneratorKind) {
    using K = C4701Kessel;
    const auto condensingHeating = [](const State& s) {
        const auto* boiler = dynamic_cast<const K*>(s.generator);
        return heating(s) && boiler && boiler->Typ == BoilerType::Condensing;
    };
    return {
        "CEVUC4701ErzKessel",
        "Kessel",
        false,
        {{"Kessel",
          {choice<K>("zqKesselTyp", "Kesseltyp", bound<K>(&K::Typ), listOf(FillEnumColKesselTyp)),
           choice<K>("zqStandort", "Kessel-Aufstellort", bound<K>(&K::H_Aufstellort), locations(), always, heating),
           {.name = "zqLeistung",
            .caption = "Kessel-Nennleistung",
            .settings = {.unit = "kW",
                         .decimals = 1,
                         .min = 0,
                         .maxChars = 6,
                         .toolTip = "Nennleistung des Kessels nach Hersteller oder Gl. 5.3.4-5"},
            .value = bound<K>(&K::qn),
            .flag = bound<K>(&K::bQn),
            .box = "zqcbQn",
            .help = byPlant(
                "Kessel-Nennwärmeleistung nach Hersteller oder \r\nGl. 5.1.4-24 Seite 50 DIN V 4701-10:2001-02",
                "Kessel-Nennwärmeleistung nach Hersteller oder \r\nGl. 5.3.4.2-14 - Seite 76 DIN V 4701-10:2001-02")},
           {.name = "zqEta",
            .caption = "Wirkungsgrad des Kessels",
            .settings = tip(percent, "Wirkungsgrad bei Nennleistung nach Hersteller oder Tabelle 5.1-13"),
            .value = bound<K>(&K::Eta100, &K::setEta100),
            .flag = bound<K>(&K::bEta100),
            .open = [](const State& s) { return !heating(s); },
            .help = byPlant(
                "Nennleistungs-Wirkungsgrad nach Hersteller oder \r\nGl. 5.1.4-21 bis Gl. 5.1.4-23 - Seite 50 DIN V "
                "4701-10:2001-02",
                "Kesselwirkungsgrad nach Gl. 5.3.4.2-3 bzw.\r\nGl. 5.3.4.2-4 - Seite 75 DIN V 4701-10:2001-02")},
           {.name = "zqqb70",
            .caption = "Bereitschaftswärmeverlust bei 70°C",
            .settings = {.decimals = 4,
                         .min = 0,
                         .max = 1,
                         .maxChars = 6,
                         .toolTip = "Bereitschaftswärmeverlust bei einer mittleren Kesseltemperatur von 70°C"},
            .value = bound<K>(&K::qb70, &K::setQb70),
            .flag = bound<K>(&K::bqb70),
            .help = byPlant(
                "Bereitschafts-Wärmeverlust des Kessels bei\r\neiner mittleren Kesseltemperatur von 70°C \r\nnach "
                "Hersteller oder Gl. 5.1.4-25 bis Gl. 5.1.4-27\r\nSeite 50 DIN V 4701-10:2001-02",
                "Bereitschafts-Wärmeverlust des Kessels bei\r\neiner mittleren Kesseltemperatur von 70°C \r\nnach "
                "Hersteller oder Gl. 5.3.4.2-15 bis Gl. 5.3.4.2-16\r\nSeite 76 DIN V 4701-10:2001-02")},
           {.name = "zqqelek",
            .caption = "elektr. Leistungsaufnahme",
            .settings = {.unit = "kW", .decimals = 4, .min = 0, .maxChars = 5},
            .value = bound<K>(&K::PHE, &K::setPHE),
            .flag = bound<K>(&K::bPHe),
            .box = "zqcbPHe",
            .help = byPlant("Elektrische Leistungsaufnahme des Kessels nach Hersteller\r\noder Gl. 5.1.4-29 - Seite 51 "
                            "DIN V 4701-10:2001-02",
                            "Elektrische Leistungsaufnahme des Kessels nach Hersteller \r\noder Gl. 5.3.4.2-18 - Seite "
                            "77 DIN V 4701-10:2001-02")},
           {.name = "zqEta30",
            .caption = "Wirkungsgrad bei 30%-Teillast",
            .settings = tip(percent, "Wirkungsgrad bei 30% Teillast nach Hersteller oder Tabelle 5.3-10"),
            .value = bound<K>(&K::Eta30, &K::setEta30),
            .flag = bound<K>(&K::bEta30),
            .shown = heating,
            .help = byPlant("Wirkungsgrad des Kessels bei 30%-Teillast nach Hersteller\r\noder Gl. 5.3.4.2-10 bis Gl. "
                            "5.3.4.2-13\r\nSeite 76 DIN V 4701-10:2001-02",
                            "Wirkungsgrad des Kessels bei 30%-Teillast nach Hersteller\r\noder Gl. 5.3.4.2-10 bis Gl. "
                            "5.3.4.2-13\r\nSeite 76 DIN V 4701-10:2001-02")},
           {.name = "zqtm30",
            .caption = "Rücklauftemperatur bei 30%-Teillast",
            .settings = celsius(1, 0, 100),
            .value = bound<K>(&K::H_t30),
            .flag = bound<K>(&K::btm30),
            .shown = condensingHeating,
            .help = byPlant("mittlere Rücklauftemperatur bei der Messung\r\ndes 30%-Teillastwirkungsgrades nach "
                            "Hersteller oder\r\nRandbedingungen für Standardwerte Seite 76 DIN V 4701-10:2001-02",
                            "mittlere Rücklauftemperatur bei der Messung\r\ndes 30%-Teillastwirkungsgrades nach "
                            "Hersteller oder\r\nRandbedingungen für Standardwerte Seite 76 DIN V 4701-10:2001-02")}}},
         {"Ergebnisse",
          {{.name = "zqqB",
            .caption = "Bereitschaftswärmeverlust bei Kesseltemperatur",
            .settings = {.decimals = 4, .maxChars = 6},
            .value = shownOnly<K>(&K::qb),
            .help = byPlant("Bereitschaftsverlust des Kessels nach \r\nGl. 5.1.4-18 - Seite 49 DIN V 4701-10:2001-02",
                            "Bereitschaftsverlust des Kessels nach\r\nGl. 5.3.4.2-8 - Seite 76 DIN V 4701-10:2001-02")},
           {.name = "zqPhi",
            .caption = "Belastungsgrad des Kessels",
            .settings = {.decimals = 5, .maxChars = 7},
            .value = shownOnly<K>(&K::Phi),
            .help = byPlant("Belastungsgrad des Kessels nach \r\nGl. 5.1.4-18 - Seite 49 DIN V 4701-10:2001-02",
                            "Belastungsgrad des Kessels nach Gl. 5.3.4.2-7\r\nSeite 75 DIN V 4701-10:2001-02")}}}}};
}

Layout<C4701Fern> districtLayout(GeneratorKind) {
    using F = C4701Fern;
    return {"CEVUC4701ErzFern",
            nullptr,
            false,
            {{"Bivalenter Betrieb",
              {choice<F>("zqBetrieb", "Betriebsweise", bound<F>(&F::BivTyp), listOf(FillEnumColBivalenz), bivalent),
               {.name = "zqBiv",
                .caption = "Bivalenzpunkt",
                .settings = tip(celsius(0, -10, 5), "Außentemperatur, bis zu der die Heizlast ausschließlich mit dem "
                                                    "Grundlast-Wärmeerzeuger gedeckt wird"),
                .value = bound<F>(&F::tBiv, &F::setTBiv),
                .open = bivalentTyped}}}}};
}

/// The strands with a boiler that may supply a heating register.
std::vector<StrandRef> supplyingStrands(CData_t_& data, const C4701Strang& strand) {
    std::vector<StrandRef> strands;
    for (const PlantKind kind : {PlantKind::Heating, PlantKind::HotWater})
        for (const StrandRow& row : data.EVCalc4701().tables().strands(TableSet::Project, kind))
            if (strand.getHeizkessel(row.Strang.trimmed(), kind))
                strands.push_back({kind, row.Strang.trimmed()});
    return strands;
}

std::vector<StrandRef> ventilationStrands(CData_t_& data, const C4701Strang&) {
    std::vector<StrandRef> strands;
    for (const StrandRow& row : data.EVCalc4701().tables().strands(TableSet::Project, PlantKind::Ventilation))
        strands.push_back({PlantKind::Ventilation, row.Strang.trimmed()});
    return strands;
}

/// The chosen strand as its place in the list, from 1; 0 for the entry that stands for none.
template <class G>
ModelValue strandChoice(CData_t_& data, const StrandLink<G>& link, const Part<G>& model) {
    return {[&data, link, model] {
                if (!model)
                    return core::Variant();
                const StrandRef chosen = link.get(*model.get());
                const auto strands = link.offered(data, *model->Strang);
                const auto found = std::ranges::find_if(strands, [&](const StrandRef& each) {
                    return each.kind == chosen.kind && sameKey(each.name, chosen.name);
                });
                return core::Variant(found == strands.end() ? 0 : static_cast<int>(found - strands.begin()) + 1);
            },
            [&data, link, model](const core::Variant& cell) {
                if (!model)
                    return;
                const auto strands = link.offered(data, *model->Strang);
                const int index = cell.toInt() - 1;
                link.set(*model.get(), index >= 0 && index < std::ssize(strands)
                                           ? strands[static_cast<std::size_t>(index)]
                                           : StrandRef{});
            }};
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

Layout<C4701WRG> recoveryLayout(GeneratorKind) {
    using W = C4701WRG;
    return {
        "CEVUC4701ErzWRG",
        nullptr,
        false,
        {{"Wärmerückgewinnung",
          {{.name = "zqEtaWRG",
            .caption = "Nutzungsfaktor unkorrigiert",
            .settings = {.decimals = 2,
                         .min = 0.6,
                         .max = 1,
                         .maxChars = 5,
                         .toolTip = "Wärmebereitstellungsgrad des Lüftungsgerätes nach Hersteller oder Tabelle 5.2-5"},
            .value = bound<W>(&W::EtaWRGunkorr),
            .open = always},
           check<W>("zqcbDIBt", "DIBt-Kriterien bei Ermittlung des Nutzungsfaktors berücksichtigt", bound<W>(&W::bDIBT),
                    always),
           check<W>("zqcbFrost", "Frostschutzbetrieb durch elektrische Vorwärmung", bound<W>(&W::bVorw), always),
           {.name = "zqtGrenz",
            .caption = "Grenz-Außentemperatur",
            .settings = celsius(1, -10, 2),
            .value = bound<W>(&W::tGrenz, &W::setTGrenz),
            .open = manualOnly}}},
         {"Ergebnisse",
          {{.name = "zqEtaWRGkorr",
            .caption = "Nutzungsfaktor korrigiert",
            .settings = {.decimals = 2, .maxChars = 5},
            .value = shownOnly<W>(&W::EtaWRG)},
           {.name = "zqQh",
            .caption = "flächenbezogene Jahres-Heizarbeit",
            .settings = perArea,
            .value = shownOnly<W>(&W::qgWE)},
           {.name = "zqFGTVorw",
            .caption = "Gradtagzahl Luftvorwärmung",
            .settings = {.unit = "kKh/a", .decimals = 2, .maxChars = 6},
            .value = shownOnly<W>(&W::FGTVorw)},
           {.name = "zqHilfFrost",
            .caption = "flächenbezogener Hilfsenergiebedarf",
            .settings = perArea,
            .value = shownOnly<W>(&W::qVorw)}}}}};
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

Layout<C4701Solar> solarLayout(GeneratorKind) {
    using S = C4701Solar;
    constexpr const char* clause = "Tabelle 5.1-10 Seite 48 DIN V 4701-10:2001-02";
    // The planner's values of the site may replace the standard's also under a product; those of the collector not.
    const auto line = [](QString name, QString caption, Settings settings, float S::*value, bool S::*flag,
                         bool ofSite) {
        return Line<S>{.name = std::move(name),
                       .caption = std::move(caption),
                       .settings = std::move(settings),
                       .value = bound<S>(value),
                       .flag = bound<S>(flag),
                       .boxOpen = ofSite ? manualOrCatalogue : manualOnly};
    };
    const auto help = [clause](const QString& first) { return first + "\r\n" + clause; };
    const auto pumpHelp = [](const QString& first) {
        return first + "\r\nRandbedingungen für die Standardwerte Seite 55 DIN V 4701-10:2001-02";
    };
    return {"CEVUC4701ErzSolar",
            "Solaranlagen",
            false,
            {{"Kollektor",
              {choice<S>("zqSolTyp", "Kollektortyp", bound<S>(&S::Typ), listOf(FillEnumColKollektorTyp), manualOnly),
               line("zqFlaeche", "Kollektorfläche (Apertur)",
                    {.unit = "m²",
                     .decimals = 2,
                     .min = 0,
                     .maxChars = 6,
                     .toolTip = help("Kollektorfläche (Apertur) nach Planung oder ")},
                    &S::Ac, &S::bAc, true),
               line("zqKonvFaktor", "Konversionsfaktor",
                    {.decimals = 3,
                     .min = 0,
                     .max = 1,
                     .maxChars = 5,
                     .toolTip = help("Konversionsfaktor nach Hersteller oder ")},
                    &S::Eta0, &S::bEta0, false),
               line("zqk1", "Wärmedurchgangskoeffizient k1",
                    {.unit = "W/(m²K)",
                     .decimals = 3,
                     .maxChars = 6,
                     .toolTip = help("Wärmedurchgangskoeffizient nach Hersteller oder ")},
                    &S::k1, &S::bk1, false),
               line("zqk2", "Wärmedurchgangskoeffizient k2",
                    {.unit = "W/(m²K²)",
                     .decimals = 4,
                     .maxChars = 6,
                     .toolTip = help("Wärmedurchgangskoeffizient nach Hersteller oder ")},
                    &S::k2, &S::bk2, false),
               line("zqCP", "effektive Wärmekapazität",
                    {.unit = "kJ/(m²K)",
                     .decimals = 1,
                     .maxChars = 6,
                     .toolTip = help("effektive Wärmekapazität nach Hersteller oder ")},
                    &S::C, &S::bC, false),
               line("zqEinstrKorrekt", "Einstrahlwinkelkorrektur bei 50°",
                    {.decimals = 3,
                     .maxChars = 5,
                     .toolTip = help("Einstrahlwinkelkorrektur bei Theta=50° nach Hersteller oder ")},
                    &S::IAM50, &S::bIAM50, false),
               line("zqNeigung", "Neigung",
                    {.unit = "°",
                     .decimals = 0,
                     .min = 0,
                     .max = 90,
                     .maxChars = 3,
                     .toolTip = help("Neigung des Kollektorfeldes nach Planung oder")},
                    &S::Neigung, &S::bNeigung, true),
               line("zqAbweichung", "Abweichung von Süd",
                    {.unit = "°",
                     .decimals = 0,
                     .min = -180,
                     .max = 180,
                     .maxChars = 4,
                     .toolTip = help("Winkel der Abweichung von der Südausrichtung nach Planung oder")},
                    &S::Ausrichtung, &S::bAusrichtung, true)}},
             {"Solarkreis",
              {line("zqLaenge", "Länge der Rohrleitungen",
                    {.unit = "m",
                     .decimals = 1,
                     .min = 0,
                     .maxChars = 5,
                     .toolTip = help("Länge der gesamten Rohrleitungen des Solarkreises nach Planung oder ")},
                    &S::Lsol, &S::bLsol, true),
               line("zqLeistung", "Leistung der Solarpumpe",
                    {.unit = "W",
                     .decimals = 0,
                     .min = 0,
                     .maxChars = 5,
                     .toolTip = pumpHelp("Nennleistungaufnahme der Solarpumpe nach Auslegung oder")},
                    &S::PumpeP, &S::bPumpeP, false),
               line("zqLaufzeit", "Laufzeit der Solarpumpe",
                    {.unit = "h/a",
                     .decimals = 0,
                     .min = 0,
                     .max = 8760,
                     .maxChars = 5,
                     .toolTip = pumpHelp("Betriebsdauer der Solarpumpe nach ")},
                    &S::Pumpet, &S::bPumpet, true)}},
             {"Ergebnisse",
              {{.name = "zqErtrag",
                .caption = "Systemertrag der Referenz-Solaranlage",
                .settings = {.unit = "kWh/a",
                             .decimals = 0,
                             .maxChars = 7,
                             .toolTip = "Systemertrag der Referenz-Solaranlage nach \r\n"
                                        "Gl. 5.1.4-3 oder Gl.5.1.4-4 Seite 45 DIN V 4701-10:2001-02"},
                .value = shownOnly<S>(&S::Qsys)},
               {.name = "zqEnergieErtrag",
                .caption = "Energieertrag der Solaranlage",
                .settings = {.unit = "kWh/a",
                             .decimals = 0,
                             .maxChars = 7,
                             .toolTip = "Energieertrag der Solaranlage nach \r\n"
                                        "Gl. 5.1.4-2 Seite 45 DIN V 4701-10:2001-02"},
                .value = shownOnly<S>(&S::Qsol)}}}}};
}

/// The field that a message of the calculation is about, on the pages that have one.
const std::map<std::pair<QString, Message>, QString>& errorFields() {
    using enum Message;
    static const std::map<std::pair<QString, Message>, QString> fields{
        {{"CEVUC4701ErzKessel", BoilerWithoutOutput}, "zqLeistung"},
        {{"CEVUC4701ErzKessel", BoilerWithoutEfficiency}, "zqEta"},
        {{"CEVUC4701ErzKessel", ProductNotFound}, "zqProdHer"},
        {{"CEVUC4701ErzSolar", ProductNotFound}, "zqProdHer"},
        {{"CEVUC4701ErzWRG", RecoveryWithoutEfficiency}, "zqEtaWRG"}};
    return fields;
}

/// The help texts of controls that are not lines of a layout, or whose text does not depend on the kind of plant.
const std::map<std::pair<QString, QString>, QString>& fixedTips() {
    static const std::map<std::pair<QString, QString>, QString> tips{
        {{"CEVUC4701ErzKessel", "zqHersteller"}, "Name des Kesselherstellers"},
        {{"CEVUC4701ErzKessel", "zqHerstellerTyp"}, "Bezeichnung des Kesseltyps"},
        {{"CEVUC4701ErzKessel", "zqKesselTyp"}, "Um welchen Kesseltyp es sich handelt"},
        {{"CEVUC4701ErzKessel", "zqStandort"}, "Legen Sie den Standort des Kessels fest"},
        {{"CEVUC4701ErzSolar", "zqHersteller"}, "Name des Solaranlagenherstellers"},
        {{"CEVUC4701ErzSolar", "zqHerstellerTyp"}, "Bezeichnung der Solaranlagentyps"},
        {{"CEVUC4701ErzSolar", "zqSolTyp"}, "Welcher Kollektortyp wird verwendet"},
        {{"CEVUC4701ErzHeizReg", "zqHersteller"}, "Name des Heizregisterherstellers"},
        {{"CEVUC4701ErzHeizReg", "zqHerstellerTyp"}, "Bezeichnung des Heizregistertyps"},
        {{"CEVUC4701ErzHeizReg", "zqBetriebsart"}, "Wie wird das Heizregister versorgt?"},
        {{"CEVUC4701ErzWPWW", "zqHersteller"}, "Name des Wärmepumpenherstellers"},
        {{"CEVUC4701ErzWPWW", "zqHerstellerTyp"}, "Bezeichnung des Wärmepumpentyps"},
        {{"CEVUC4701ErzWPWW", "zqPSol"}, "Leistung der Förderpumpe"},
        {{"CEVUC4701ErzWPWW", "zqtSol"}, "Laufzeit der Förderpumpe"},
        {{"CEVUC4701ErzWPLW", "zqHersteller"}, "Name des Wärmepumpenherstellers"},
        {{"CEVUC4701ErzWPLW", "zqHerstellerTyp"}, "Bezeichnung des Wärmepumpentyps"},
        {{"CEVUC4701ErzWPAW", "zqHersteller"}, "Name des Wärmepumpenherstellers"},
        {{"CEVUC4701ErzWPAW", "zqHerstellerTyp"}, "Bezeichnung des Wärmepumpentyps"},
        {{"CEVUC4701ErzWPLL", "zqHersteller"}, "Name des Wärmepumpenherstellers"},
        {{"CEVUC4701ErzWPLL", "zqHerstellerTyp"}, "Bezeichnung des Wärmepumpentyps"},
    };
    return tips;
}

/// Lays out its lines and applies their rules; the same for every kind of generator.
template <class G>
class CEVUC4701Erz final : public GeneratorPage {
public:
    CEVUC4701Erz(StrandEditorPtr editor, Slot slot, Layout<G> layout)
        : GeneratorPage(std::move(editor), layout.page, slot), layout_(std::move(layout)) {
        const Part<G> model = generator<G>();
        if (layout_.productGroup) {
            productFields(body().group("Hersteller"), layout_.productGroup, model);
        } else if (layout_.names) {
            auto maker = body().group("Hersteller");
            text(maker, "zqHersteller", "Hersteller", {.maxChars = 30}, model(&Device::Hersteller));
            text(maker, "zqHerstellerTyp", "Bezeichnung", {.maxChars = 30}, model(&Device::HerstellerTyp));
        }
        for (const Group<G>& group : layout_.groups) {
            const uikit::Panel panel = body().group(group.title);
            for (const Line<G>& line : group.lines)
                place(panel, line, model);
        }
        for (const auto& [where, text] : fixedTips())
            if (where.first == layout_.page)
                setTip(where.second, [text] { return std::optional(text); });
    }

private:
    void place(const uikit::Panel& panel, const Line<G>& line, const Part<G>& model) {
        using Kind = typename Line<G>::Kind;
        if (line.help)
            setTip(line.name, [this, help = line.help] { return std::optional(help(plantKind())); });
        else if (!line.settings.toolTip.isEmpty())
            setTip(line.name, [tip = line.settings.toolTip] { return tip; });
        if (line.kind == Kind::Choice) {
            if (line.link.offered) {
                choice(panel, line.name, line.caption,
                       uikit::Entries([this, link = line.link](datalink::CEnumsCollection& list) {
                           list.AddEnum(0, link.none);
                           for (int index = 0; const StrandRef& each : link.offered(data(), strand()))
                               list.AddEnum(++index, AnlageTypEnumToStr(each.kind) + ": " + each.name);
                       }),
                       strandChoice(data(), line.link, model));
                return;
            }
            choice(panel, line.name, line.caption, line.entries, line.value(model));
        } else if (line.kind == Kind::Check) {
            check(panel, line.name, line.caption, line.value(model));
        } else {
            number(panel, line.name, line.caption, line.settings, line.value(model));
            if (line.flag)
                overrideBox(panel, boxOf(line), line.flag(model));
        }
    }

    static QString boxOf(const Line<G>& line) { return line.box.isEmpty() ? "zqcb" + line.name.mid(2) : line.box; }

    /// Pages without such a field pass over the message.
    void pointToError(const corelib::CZqErrMsg& message) override {
        const auto& fields = errorFields();
        const auto found = fields.find({layout_.page, static_cast<Message>(message.m_lNum)});
        if (found != fields.end())
            return focusOn(found->second);
        if (std::ranges::any_of(fields, [this](const auto& entry) { return entry.first.first == layout_.page; }))
            failUnknownMessage();
    }

    void EnableUC() override {
        const State state{CalcValue(), plantKind(), kind(), strand().IsBivalent(), generator<G>().get()};
        if (layout_.productGroup)
            setProductBasis(state.basis);
        else if (layout_.names)
            setOpen({"zqHersteller", "zqHerstellerTyp"}, state.basis != Basis::Standard);
        for (const Group<G>& group : layout_.groups) {
            for (const Line<G>& line : group.lines) {
                const bool shown = line.shown(state);
                QStringList names{line.name};
                if (line.flag)
                    names << boxOf(line);
                setShown(names, shown);
                if (line.flag)
                    setOverridable(boxOf(line), {line.name}, line.boxOpen(state) && line.open(state));
                else if (line.link.offered || line.value(generator<G>()).write)
                    setOpen({line.name}, line.open(state));
            }
        }
    }

    Layout<G> layout_;
};

using Make = std::function<std::unique_ptr<Page>(StrandEditorPtr, Slot)>;

template <class G>
Make make(GeneratorKind kind, Layout<G> (*layout)(GeneratorKind)) {
    return [kind, layout](StrandEditorPtr editor, Slot slot) {
        return std::make_unique<CEVUC4701Erz<G>>(std::move(editor), slot, layout(kind));
    };
}

const std::map<GeneratorKind, Make>& pages() {
    static const std::map<GeneratorKind, Make> all{{Boiler, make(Boiler, boilerLayout)},
                                                   {DistrictHeat, make(DistrictHeat, districtLayout)},
                                                   {Cogeneration, make(Cogeneration, districtLayout)},
                                                   {HeatingRegister, make(HeatingRegister, registerLayout)},
                                                   {HeatRecovery, make(HeatRecovery, recoveryLayout)},
                                                   {WaterWaterPump, make(WaterWaterPump, waterPumpLayout)},
                                                   {BrineWaterPump, make(BrineWaterPump, waterPumpLayout)},
                                                   {AirWaterPump, make(AirWaterPump, airWaterLayout)},
                                                   {ExhaustWaterPump, make(ExhaustWaterPump, exhaustLayout)},
                                                   {AirAirPump, make(AirAirPump, airAirLayout)},
                                                   {Solar, make(Solar, solarLayout)}};
    return all;
}

bool hasPage(const C4701Erzeuger& generator, PlantKind plantKind) {
    if (generator.CalcValue == Basis::Ignored || !pages().contains(generator.Typ()))
        return false;
    if (generator.Typ() == Solar && plantKind != PlantKind::HotWater)
        return false;
    // The grid has no column for the heat that these three bring into the air.
    return generator.CalcValue != Basis::Direct || isOneOf(generator.Typ(), HeatingRegister, AirAirPump, HeatRecovery);
}

}  // namespace

PageFactory generatorPageFactory(const StrandEditorPtr& editor, Slot slot) {
    const GeneratorPtr generator = FindErzeugerByID(editor->strand().Erzeuger, slot);
    if (!generator || !hasPage(*generator, editor->kind()))
        return {};
    return [create = pages().at(generator->Typ()), editor, slot](CData_t_&) { return create(editor, slot); };
}

}  // namespace energymod
