/*
 * Sizes the coil that warms the supply air and works out the heat it adds beyond an air/air heat
 * pump. Refresh() has to run first, as it fills in the supply-air temperature and finds the heat
 * pump. The output then runs from qHR04() through qgHR() to qgWE(), where full-load hours turn it
 * into annual heat. The operating mode decides carrier and performance: electric operation stands
 * alone, while water takes both from the boiler of another strand.
 */
#include "energymod/plant/generators/heating_register.h"

#include "energymod/plant/components/leaves.h"
#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/generators/heat_pump.h"
#include "energymod/plant/standard/tables.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/strand.h"
#include "platform/core/error.h"

namespace plant {

void C4701Heizregister::Refresh() {
    // The flags are cleared before the default is applied, so a standard basis discards entered
    // values and goes back to 45 °C.
    if (CalcValue == Basis::Standard)
        bQGb = btzumax = bqHR04 = false;
    defaultUnless(btzumax, tzumax, 45);
    if (!Strang)
        return;
    // The heat pump is refreshed here because qgWE() later reads its output and full-load hours.
    // The register holds it weakly and does not keep it alive; of several, the last one found
    // counts.
    for (const GeneratorPtr& generator : strand().Erzeuger) {
        if (generator->Typ() == GeneratorKind::AirAirPump) {
            heatPump_ = std::dynamic_pointer_cast<C4701WP>(generator);
            generator->Refresh();
        }
    }
}

// The coil lifts the air from its temperature behind the heat recovery to tzumax. With a room at
// 20 °C and an efficiency of 0.6, outside air of -12 °C arrives at 7.2 °C, which leaves 37.8 K up
// to 45 °C. Air that is already warmer gives 0, not a negative output.
float C4701Heizregister::qHR04() {
    if (!bqHR04) {
        constexpr double designOutside = -12;  // °C
        const double afterRecovery = designOutside + strand().EtaWRG() * (roomTemperature - designOutside);
        qHR04_ = std::max(0.0, (tzumax - afterRecovery) * airHeatCapacity);
    }
    return qHR04_;
}

// Scales in proportion to the air change: 12 W/m² at 0.4 1/h become 18 W/m² at 0.6 1/h.
float C4701Heizregister::qgHR() {
    constexpr double designAirChange = 0.4;  // 1/h, at which `qHR04` holds
    return strand().na4701() * qHR04() / designAirChange;
}

float C4701Heizregister::qGB() {
    if (!bQGb)
        qGB_ = strand().qGB(true);
    return qGB_;
}

// An output of 15 W/m² over 2000 h makes 30000 Wh/(m²·a); a heat pump with 10 W/m² over 1500 h
// takes off 15000, which leaves 15 kWh/(m²·a). A heat pump that supplies more than the coil gives
// 0. If it is gone or was never found, nothing is taken off.
float C4701Heizregister::qgWE() {
    if (CalcValue == Basis::Direct)
        return qgWE_;
    const auto heatPump = heatPump_.lock();
    const float fromHeatPump = heatPump ? heatPump->tVL() * heatPump->qnWP() : 0;  // Wh/(m²·a)
    const float output = qgHR();
    return qgWE_ = std::max(0.0, (strand().fullLoadHours(output, qGB()) * output - fromHeatPump) * 0.001);
}

// Can return null, which callers must check: efpWE() then reports no carrier and calcEgWE() gives
// 0.
std::shared_ptr<C4701Kessel> C4701Heizregister::supplyingBoiler() const {
    if (KesselKey.isEmpty() || KesselAnlage <= PlantKind::None)
        return nullptr;
    return strand().getHeizkessel(KesselKey, KesselAnlage);
}

Carrier C4701Heizregister::efpWE() const {
    if (Betriebsart == RegisterMode::Electric)
        return strand().electricity();
    const auto boiler = Betriebsart == RegisterMode::Water ? supplyingBoiler() : nullptr;
    return boiler ? boiler->efpWE() : Carrier::None;
}

void C4701Heizregister::checkMode() const {
    if (!isOneOf(Betriebsart, RegisterMode::Electric, RegisterMode::Water))
        throw core::Error("CHeizregister->egWE: Betriebsart nicht festgelegt oder wird nicht unterstützt");
}

float C4701Heizregister::calcEgWE() {
    // Has to come first, since everything after the electric case is treated as water.
    checkMode();
    if (Betriebsart == RegisterMode::Electric)
        return 1;
    constexpr double pipeSurcharge = 1.2;
    const auto boiler = supplyingBoiler();
    // The surcharge raises the boiler's figure by a fifth: 1.1 becomes 1.32.
    return boiler ? pipeSurcharge * boiler->egWE() : 0;
}

float C4701Heizregister::calcQgHE() {
    checkMode();
    // The coil has no auxiliary energy of its own. The 0 is stored as well, because createXML()
    // writes the member.
    return qgHE_ = 0;
}

float C4701Heizregister::alphaBiv() {
    throw core::Error("C4701Heizreg->AlphaBiv: Methode darf bei Heizregister nicht gerufen werden");
}

QString C4701Heizregister::getBeschreibung() const {
    return "Heizregister, Betriebsart " + BetriebsartEnumToStr(Betriebsart) + ", max. Zulufttemperatur " +
           descriptionNumber(tzumax) + "°C ";
}

// clang-format off
void C4701Heizregister::createXML(corelib::CZqXml& xml) {
    xml.addBranch("HeizReg", [&] {
        addLeaves(xml, {{"ID", ID}, {"CalcValue", CalcValue}, {"BArt", Betriebsart},
                        {"Key", KesselKey}, {"KeyAnl", KesselAnlage},
                        {"bGB", bQGb}, {"btzumax", btzumax}, {"bqHR04", bqHR04}, {"bNaAll", bNaAll}});
        if (isOneOf(CalcValue, Basis::Manual, Basis::Direct))
            addLeaves(xml, {{"Hersteller", Hersteller}, {"HerstellerTyp", HerstellerTyp}});
        // A manual basis writes the values whatever their flags say. The other bases except the
        // standard write only what is flagged as given, and a standard basis writes no values at
        // all.
        if (CalcValue == Basis::Manual) {
            addLeaves(xml, {{"tzmax", tzumax}, {"efpWE", efpWE()}, {"fpWE", fpWE_}, {"QGeb", qGB_}, {"qHR04", qHR04_}});
            if (Pumpe)
                Pumpe->createXML(xml);
        } else if (CalcValue != Basis::Standard) {
            addLeaves(xml, {{"tzmax", tzumax, btzumax}, {"QGeb", qGB_, bQGb}, {"qHR04", qHR04_, bqHR04}});
        }
        if (CalcValue == Basis::Direct)
            addLeaves(xml, {{"egWE", egWE_}, {"qgHE", qgHE_}, {"qgWE", qgWE_}});
    });
}

void C4701Heizregister::createProdXML(corelib::CZqXml& xml) const {
    writeProduct(xml, "HeizReg", [&] { addLeaves(xml, {{"BArt", Betriebsart}, {"qHR04", qHR04_}}); });
}

void C4701Heizregister::importXML(corelib::CZqXml& xml) {
    // Set before reading, so XML without "KeyAnl" refers to a heating plant.
    KesselAnlage = PlantKind::Heating;
    const auto impliedFlags = [this] {
        if (CalcValue == Basis::Manual)
            bQGb = btzumax = true;
        // Adds to the flag without clearing it, so one that is already set survives on the other
        // bases.
        bqHR04 |= isOneOf(CalcValue, Basis::Manual, Basis::Catalogue);
    };
    readLeaves(xml, unknownLeaf("C4701Heizregister", "des Heizregisters"), {
        basisLeaf(CalcValue, impliedFlags), {"ID", ID}, {"BArt", Betriebsart},
        {"Key", KesselKey}, {"KeyAnl", KesselAnlage},
        {"Hersteller", Hersteller}, {"HerstHaupt", HerstellerHaupt}, {"HerstellerTyp", HerstellerTyp},
        {"tzmax", tzumax}, {"QGeb", qGB_}, {"qHR04", qHR04_},
        {"efpWE", efpWE_}, {"fpWE", fpWE_}, {"egWE", egWE_}, {"qgHE", qgHE_}, {"qgWE", qgWE_},
        {"bGB", bQGb}, {"btzumax", btzumax}, {"bqHR04", bqHR04}, {"bNaAll", bNaAll}});
    // clang-format on

    readFirstBranch(xml, [&](const QString& name) {
        // On a standard basis any branch is refused, even a pump, as it would hold user input that
        // the basis excludes.
        if (CalcValue == Basis::Standard)
            throw core::Error("C4701Heizregister->importXML:Im XML stehen Benutzerdefinierte Einträge, "
                              "obwohl das Heizregister nach DIN4701-10 generiert werden soll! ");
        if (name != "Pumpe")
            throw core::Error(unknownBranch("C4701Heizregister", "des Heizregisters").arg(name));
        Pumpe = C4701Pumpe::fromXML(xml, Strang, CalcValue);
    });
}

}  // namespace plant
