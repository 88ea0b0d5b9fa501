#include "energymod/plant/components/pipe_section.h"

#include "energymod/plant/components/leaves.h"
#include "energymod/plant/standard/tables.h"
#include "energymod/plant/strand/strand.h"
#include "platform/core/error.h"

namespace plant {

bool C4701TS::distributionUses(Basis basis) const {
    return strand().Verteilung && strand().Verteilung->CalcValue() == basis;
}

float C4701TS::U() {
    if (distributionUses(Basis::Standard))
        U_ = standardU();
    return U_;
}

float C4701TS::standardU() {
    const auto byLocation = [this](float inside, float outside) {
        if (!isDefined(Einbauort))
            throw core::Error("CTWTeilstrecke->U: Einbauort nicht definiert");
        return Einbauort == Location::Inside ? inside : outside;
    };
    switch (plantKind()) {
    case PlantKind::HotWater:
        if (isOneOf(LeitungsTyp, PipeKind::Main, PipeKind::Riser) || isStub(LeitungsTyp))
            return 0.2f;
        break;
    case PlantKind::Heating:
        if (LeitungsTyp == PipeKind::Main)
            return byLocation(0.255f, 0.2f);
        if (isOneOf(LeitungsTyp, PipeKind::Riser, PipeKind::Connection))
            return 0.255f;
        break;
    case PlantKind::Ventilation:
        if (LeitungsTyp == PipeKind::Connection)
            Einbauort = Location::Inside;
        if (isOneOf(LeitungsTyp, PipeKind::Main, PipeKind::ExhaustDuct, PipeKind::Connection))
            return byLocation(0.85f, 0.45f);
        if (LeitungsTyp == PipeKind::Riser)
            throw core::Error("CTWTeilstrecke->U Lüftung: Die Steigleitung für Lüftungsanlage wird nach DIN4701 nicht "
                              "berücksichtigt");
        throw core::Error("CTWTeilstrecke->U: LeitungsTyp nicht definiert oder wird nicht unterstützt");
    default: return 0;
    }
    throw core::Error("CTWTeilstrecke->U: LeitungsTyp nicht definiert");
}

float C4701TS::tum() const {
    return T5_2_tUm(Einbauort);
}

float C4701TS::fa() const {
    switch (plantKind()) {
    case PlantKind::HotWater: return hotWaterLossShare();
    case PlantKind::Heating: return heatingLossShare();
    case PlantKind::Ventilation:
        if (!isDefined(Einbauort))
            throw core::Error("C4701TS->fa für Lüftung: Einbauort nicht definiert");
        return T5_2_fa(Einbauort);
    default: return 0;
    }
}

float C4701TS::hotWaterLossShare() const {
    if (!isOneOf(LeitungsTyp, PipeKind::Main, PipeKind::Riser) && !isStub(LeitungsTyp))
        throw core::Error("C4701TS->fa Trinkwasser: LeitungsTyp nicht definiert");
    if (!isDefined(Einbauort))
        throw core::Error("C4701TS->fa für Trinkwasser: Einbauort nicht definiert");
    if (LeitungsTyp != PipeKind::Main && Einbauort != Location::Inside)
        throw core::Error("C4701TS->fa: Strang-/Anbindeleitungen(TW) müssen immer im beheizten Bereich verlegt werden");
    return T5_2_fa(Einbauort);
}

float C4701TS::heatingLossShare() const {
    const bool main = LeitungsTyp == PipeKind::Main;
    const bool connection = LeitungsTyp == PipeKind::Connection;
    if (!main && !connection && LeitungsTyp != PipeKind::Riser)
        throw core::Error("C4701TS->fa: LeitungsTyp nicht definiert");
    if (!isDefined(Einbauort))
        throw core::Error(main ? "C4701TS->fa: Enum des Einbauortes nicht definiert"
                               : "C4701TS->fa für Heizung: Einbauort nicht definiert");
    if (!main && Einbauort != Location::Inside)
        throw core::Error(QString("C4701TS->fa: %1Anbindeleitungen(H) müssen immer im beheizten Bereich verlegt werden")
                              .arg(connection ? "" : "Strang-/"));
    return T5_2_fa(Einbauort, !connection);
}

float C4701TS::qdWE() {
    if (!isOneOf(plantKind(), PlantKind::HotWater, PlantKind::Heating, PlantKind::Ventilation))
        throw core::Error("C4701TS->qdWE: Berechnungstyp nicht gefunden");
    // First, as the standard's U value can move a duct inside.
    const double conductance = U() * 0.001 * l;                         // kW/K
    const double lossRate = std::max(0.0, conductance * (tm - tum()));  // kW
    const bool connection = LeitungsTyp == PipeKind::Connection;
    t = hoursPerDay;

    if (plantKind() != PlantKind::HotWater) {
        const double runningShare = plantKind() == PlantKind::Heating && connection ? 0.8 : 1;
        return fa() * lossRate * runningShare * heatingDays * t;
    }
    if (connection || TW_LaengeDef == Circulation::Without)
        return lossRate * hotWaterDays * t;
    t = PumpeLaufzeit(PlantKind::HotWater, area());
    return lossRate * hotWaterDays * t + Qdz();
}

float C4701TS::Qdz() {
    if (TW_LaengeDef != Circulation::With)
        throw core::Error("C4701TS->Qdz: Es wurde nicht festgelegt ob die Länge mit oder ohne Zirkulationsleitung ist");
    constexpr double restingTemperature = 32;  // °C
    const double restingHours = hoursPerDay - PumpeLaufzeit(PlantKind::HotWater, area());
    return U() * 0.001 * l * 0.5 * (restingTemperature - tum()) * hotWaterDays * restingHours;
}

float C4701TS::qhdWE() {
    return plantKind() == PlantKind::HotWater ? (1 - fa()) * heatingSeasonShare * qdWE() : 0;
}

void C4701TS::createXML(corelib::CZqXml& xml) const {
    addBranch(xml, "TS",
              {{"Typ", LeitungsTyp},
               {"l", l},
               {"Ort", Einbauort},
               {"tm", tm},
               {"LDef", TW_LaengeDef},
               {"U", U_, distributionUses(Basis::Manual)}});
}

void C4701TS::importXML(corelib::CZqXml& xml) {
    readLeaves(xml, unknownLeaf("C4701TS", "der Teilstrecke"),
               {{"Typ", LeitungsTyp}, {"l", l}, {"Ort", Einbauort}, {"LDef", TW_LaengeDef}, {"tm", tm}, {"U", U_}});
}

}  // namespace plant
