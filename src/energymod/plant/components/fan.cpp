#include "energymod/plant/components/fan.h"

#include "energymod/plant/components/leaves.h"
#include "energymod/plant/standard/tables.h"
#include "energymod/plant/strand/strand.h"

namespace plant {

void C4701Venti::Refresh() {
    // The unit follows from the strand as the fan's power is read; worked out here already, it is stored with the
    // edit that changed it.
    WoLueAn = strand().eLuftAnlage == AirSystem::SupplyAndExhaust ? unitOfStrand() : VentilationUnit::Central;
    if (isOneOf(CalcValue, Basis::Ignored, Basis::Standard))
        fz = 1;
    if (CalcValue == Basis::Standard)
        PReg = 0;
}

float C4701Venti::PVenti() {
    if (CalcValue == Basis::Manual)
        return PVenti_;
    switch (strand().eLuftAnlage) {
    case AirSystem::Exhaust: return PVenti_ = exhaustPower();
    case AirSystem::SupplyAndExhaust: return PVenti_ = supplyAndExhaustPower();
    default: return PVenti_ = 0;
    }
}

float C4701Venti::exhaustPower() const {
    const bool throughHeatPump = strand().bWPAWExist();
    switch (Stromart) {
    case Current::Alternating: return throughHeatPump ? 0.37f : 0.30f;
    case Current::Direct: return throughHeatPump ? 0.29f : 0.25f;
    default: return 0;
    }
}

VentilationUnit C4701Venti::unitOfStrand() const {
    if (strand().bWPLLExist())
        return VentilationUnit::WithHeatPump;
    if (strand().Verteilung)
        return strand().Verteilung->bDez ? VentilationUnit::Decentral : VentilationUnit::Central;
    return VentilationUnit::Central;
}

float C4701Venti::supplyAndExhaustPower() {
    WoLueAn = unitOfStrand();
    const float efficiency = strand().EtaWRG();
    return efficiency > 0 ? T52_5_PVenti(WoLueAn, efficiency, Stromart) : 0;
}

float C4701Venti::qVent() {
    const double groundExchangerDrag = bEWT ? 1.2 : 1;
    const double power = groundExchangerDrag * kilowattsPerWatt * PVenti();  // kW per m³/h
    return power * roomHeight * strand().na4701() * heatingDays * hoursPerDay * fz;
}

float C4701Venti::qReg() const {
    return specificEnergy(PReg, heatingDays * hoursPerDay, area());
}

float C4701Venti::qgHE() {
    if (CalcValue != Basis::Direct)
        qgHE_ = qReg() + qVent();
    return qgHE_;
}

void C4701Venti::createXML(corelib::CZqXml& xml) {
    const bool manual = CalcValue == Basis::Manual;
    const bool direct = CalcValue == Basis::Direct;
    addBranch(xml, "Venti",
              {{"CalcValue", CalcValue},
               {"Stromart", Stromart},
               {"WoLüAn", WoLueAn},
               {"nA", strand().na4701()},
               {"eLuftAnlage", strand().eLuftAnlage},
               {"fz", fz},
               {"EWT", bEWT},
               {"Hersteller", Hersteller, manual || direct},
               {"HerstellerTyp", HerstellerTyp, manual || direct},
               {"PVenti", PVenti_, manual},
               // The power of the control stays under direct input, where its field still shows it: a switch to
               // direct input and back, which reads the strand again in between, gives the typed power back.
               {"PReg", PReg, manual || direct},
               {"qgHE", qgHE_, direct}});
}

void C4701Venti::createProdXML(corelib::CZqXml& xml) {
    writeProduct(xml, "Venti", [&] {
        addLeaves(xml, {{"Stromart", Stromart}, {"fz", fz}, {"PVenti", PVenti()}, {"PReg", PReg}});
    });
}

void C4701Venti::importXML(corelib::CZqXml& xml) {
    // clang-format off
    readLeaves(xml, unknownLeaf("C4701Venti", "des Ventilators"), {
        {"CalcValue", CalcValue},
        {"Hersteller", Hersteller}, {"HerstHaupt", HerstellerHaupt}, {"HerstellerTyp", HerstellerTyp},
        {"nA", [this](double airChange) { strand().setNa4701(airChange); }}, {"eLuftAnlage", strand().eLuftAnlage},
        {"Stromart", Stromart}, {"WoLüAn", WoLueAn}, {"PVenti", PVenti_}, {"fz", fz}, {"PReg", PReg},
        {"qgHE", qgHE_}, {"EWT", bEWT}, {"EtaV"}, {"z"}});
    // clang-format on
}

}  // namespace plant
