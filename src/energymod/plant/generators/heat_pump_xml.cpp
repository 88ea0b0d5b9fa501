// The branch "WP" of the strand XML.
#include "energymod/plant/components/leaves.h"
#include "energymod/plant/generators/heat_pump.h"
#include "energymod/plant/strand/defaults.h"
#include "energymod/plant/strand/strand.h"

namespace plant {

using enum GeneratorKind;
using enum HeatPumpValue;

// clang-format off
void C4701WP::createXML(corelib::CZqXml& xml) {
    // CalcValue and Typ go out ahead of the flags and the inputs of the kind, because importXML()
    // derives flags from the one and places coefficients by the other.
    xml.addBranch("WP", [&] {
        // The last entry of a leaf, where there is one, is the condition for writing it. Maker and
        // type are thus left out on a standard or catalogue basis.
        const bool named = isOneOf(CalcValue, Basis::Manual, Basis::Direct);
        addLeaves(xml, {
            {"ID", ID}, {"CalcValue", CalcValue}, {"Typ", kind_}, {"efpWE", efpWE_}, {"fpWE", fpWE_},
            {"alpha", alphag_}, {"BivTyp", WWP_BivTyp, plantKind() == PlantKind::Heating},
            {"Hersteller", Hersteller, named}, {"HerstellerTyp", HerstellerTyp, named},
            {"btEin", btEin}, {"btPumpe", btPumpe}, {"bPPumpe", bPPumpe}, {"bEpsN", bEpsN}, {"btBez", btBez},
            {"bEpsA7", bEpsA7}, {"bEpsA2", bEpsA2}, {"bEpsA10", bEpsA10}, {"bEpsA20", bEpsA20}, {"bEpsA3", bEpsA3},
            {"bEpsA4", bEpsA4}, {"bQGb", bQGb}, {"bEpsE", bEpsE}, {"bPelWP", bPelWP}, {"bqWP04", bqWP04},
            {"bdtPrüf", bdtPruef}, {"dtPrüf", dtPruef_}, {"bqgWP", bqgWP}, {"bVLBetrieb", bVLBetrieb},
            {"LRef", strand().LStrangBez}});
        // Under direct input the inputs of the kind are kept as well: they are what the heat pump counts with once
        // its basis is set back, and a strand read without them would count zeros.
        const bool direct = CalcValue == Basis::Direct;
        // These are the stored members, not freshly calculated results: under direct input they
        // are what the user entered.
        if (direct)
            addLeaves(xml, {{"egWE", egWE_}, {"qgHE", qgHE_}, {"qgWE", qgWE_}});
        writeKindLeaves(xml, direct);
    });
}

// The inputs of the kind come first and those shared between kinds at the end. A new kind that
// writes "tBiv" itself must stay out of the sourcePump condition below, or the leaf would appear
// twice.
void C4701WP::writeKindLeaves(corelib::CZqXml& xml, bool direct) {
    switch (kind_) {
    case WaterWaterPump:
        addLeaves(xml, {{"EpsW10", value(EpsW10W35)}, {"tw", value(WWWP_twasser)}});
        break;
    case BrineWaterPump:
        addLeaves(xml, {{"EpsB0", value(EpsB0W35)}, {"tSol", value(SWWP_tsole)}});
        break;
    case AirWaterPump:
        addLeaves(xml, {{"Ausführ", LWP_Ausfuehrung}, {"Ansaug", LWP_Ansaugung}, {"EpsA7", value(EpsA7W35)},
                        {"EpsA2", value(EpsA2W35)}, {"EpsA10", value(EpsA10W35)}, {"tBiv", tBiv_}});
        break;
    case ExhaustWaterPump:
        addLeaves(xml, {{"Kombi", AWWP_Kombi}, {"tBiv", tBiv_}});
        // "EpsN" is written for pure hot water alone, the one use in which
        // exhaustWaterPerformance() reads AWWP_EpsN.
        if (AWWP_Kombi == HeatPumpUse::HotWaterOnly)
            addLeaves(xml, {{"EpsN", value(AWWP_EpsN)}});
        addLeaves(xml, {{"EpsA20", value(EpsA20W40)}, {"t", AWWP_tbez}});
        break;
    case AirAirPump:
        // The prefix WPLL keeps these leaves apart from "EpsA10" and "EpsA20", which importXML()
        // assigns to the air/water and the exhaust/water kind. The heat load is written through
        // qGB() but read back into the member behind it.
        addLeaves(xml, {{"qGB", qGB()}, {"EpsE", value(EpsE)}, {"LLWP_PelWP", LLWP_PelWP}, {"LLWP_qWP04", LLWP_qWP04},
                        {"EpsA3", value(EpsAmin3)}, {"EpsA4", value(EpsA4)}, {"WPLLEpsA10", value(EpsA10)},
                        {"WPLLEpsA20", value(EpsA20)}, {"VLBetrieb", VLBetrieb_}});
        break;
    default:
        addLeaves(xml, {{"qgWP", qnWP_, direct}});
        // Leaves early because the shared part would write "qgWP" a second time under direct
        // input.
        return;
    }
    // Pump power and running time belong to the water and brine kinds, the same two for which
    // calcQgHE() counts auxiliary energy. Their output is always written; an air-source kind
    // writes it if it was given or the basis is direct.
    const bool sourcePump = isOneOf(kind_, WaterWaterPump, BrineWaterPump);
    addLeaves(xml, {{"tBiv", tBiv_, sourcePump}, {"Pel", PumpeP, sourcePump}, {"z", Pumpet, sourcePump},
                    {"qgWP", qnWP_, sourcePump || bqgWP || direct}});
}

// Leaves are matched by name and go straight into members, apart from the coefficients and source
// temperatures, which pass through setValue(). Names not in the list are left to unknownLeaf().
void C4701WP::importXML(corelib::CZqXml& xml) {
    // A manual basis counts these values as given even if the XML carries no flags for them. The
    // lambda looks at CalcValue when it is called, so it has an effect only once the basis has
    // been read.
    const auto impliedFlags = [this] {
        if (CalcValue == Basis::Manual)
            bEpsN = bPPumpe = btPumpe = btBez = bEpsA7 = bEpsA2 = bEpsA10 = true;
    };
    // These depend on "Typ" and "Kombi", which the writer puts before them.
    const auto into = [this](HeatPumpValue which) { return [this, which](double number) { setValue(which, number); }; };
    readLeaves(xml, unknownLeaf("C4701WP", "der Wärmepumpe"), {
        basisLeaf(CalcValue, impliedFlags), {"ID", ID}, {"Typ", kind_}, {"LRef", strand().LStrangBez},
        {"Hersteller", Hersteller}, {"HerstellerTyp", HerstellerTyp},
        {"BivTyp", WWP_BivTyp}, {"Kombi", AWWP_Kombi}, {"Ansaug", LWP_Ansaugung}, {"Ausführ", LWP_Ausfuehrung},
        {"efpWE", efpWE_}, {"fpWE", fpWE_}, {"alpha", alphag_}, {"egWE", egWE_}, {"qgHE", qgHE_}, {"qgWE", qgWE_},
        {"tBiv", tBiv_}, {"dtPrüf", dtPruef_}, {"VLBetrieb", VLBetrieb_}, {"qgWP", qnWP_}, {"qGB", qGB_},
        {"Pel", PumpeP}, {"z", Pumpet}, {"t", AWWP_tbez}, {"LLWP_PelWP", LLWP_PelWP}, {"LLWP_qWP04", LLWP_qWP04},
        {"EpsW10", into(EpsW10W35)}, {"tw", into(WWWP_twasser)}, {"EpsB0", into(EpsB0W35)}, {"tSol", into(SWWP_tsole)},
        {"EpsA7", into(EpsA7W35)}, {"EpsA2", into(EpsA2W35)}, {"EpsA10", into(EpsA10W35)},
        {"EpsA20", into(EpsA20W40)}, {"EpsN", into(AWWP_EpsN)},
        {"EpsE", into(EpsE)}, {"EpsA3", into(EpsAmin3)}, {"EpsA4", into(EpsA4)},
        {"WPLLEpsA10", into(EpsA10)}, {"WPLLEpsA20", into(EpsA20)},
        {"btEin", btEin}, {"btPumpe", btPumpe}, {"bPPumpe", bPPumpe}, {"bEpsN", bEpsN}, {"btBez", btBez},
        {"bEpsA7", bEpsA7}, {"bEpsA2", bEpsA2}, {"bEpsA10", bEpsA10}, {"bEpsA20", bEpsA20}, {"bEpsA3", bEpsA3},
        {"bEpsA4", bEpsA4}, {"bQGb", bQGb}, {"bEpsE", bEpsE}, {"bPelWP", bPelWP}, {"bqWP04", bqWP04},
        {"bdtPrüf", bdtPruef}, {"bqgWP", bqgWP}, {"bVLBetrieb", bVLBetrieb},
        // Of older files:
        {"HKTemp", [this](double number) { takeNumberedTemperatures(core::roundToInt(number)); }},
        {"Erwärm"}, {"WRG"}});
}
// clang-format on

/// Older files keep the temperatures of the heating circuit with the heat pump, as the number of a standard pair.
void C4701WP::takeNumberedTemperatures(int number) {
    // Only a heating plant has a circuit to take the temperatures; for hot water and ventilation
    // the number is dropped.
    if (plantKind() != PlantKind::Heating)
        return;
    // The circuit may not exist yet at this point of reading. It is created with default values so
    // that it can be dereferenced below.
    if (!strand().Verteilung)
        setDefaultVerteilung(strand());
    constexpr int warmPair = 3;
    constexpr int coolPair = 4;
    // A number other than 3 or 4 is replaced by the pair that suits the kind: 1 with a brine/water
    // pump becomes 3, with an air/water pump 4. This reads kind_, so "Typ" must have been read
    // before "HKTemp". Kinds that do not heat water leave the circuit's temperatures as they are.
    if (!isOneOf(number, warmPair, coolPair)) {
        if (!isWaterHeatingPump(kind_))
            return;
        number = isOneOf(kind_, WaterWaterPump, BrineWaterPump) ? warmPair : coolPair;
    }
    // The numbers count from 1 and the array from 0, so pair 3 is element 2.
    strand().Verteilung->setTemperatures(standardTemperatures[number - 1]);
}

}  // namespace plant
