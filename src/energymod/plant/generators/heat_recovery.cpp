/*
 * Works out the heat that a ventilation's exchanger recovers and the auxiliary energy it costs.
 * The stated efficiency passes through EtaWRG(), on which the recovered heat, its correction
 * factor and the frost limit all rest. The frost limit leads through a table of degree hours to
 * the electricity for pre-heating, and calcQgHE() adds that of the strand's fan.
 */
#include "energymod/plant/generators/heat_recovery.h"

#include "energymod/plant/components/leaves.h"
#include "energymod/plant/standard/tables.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/strand.h"
#include "platform/core/error.h"

namespace plant {

// An efficiency not measured under the DIBt criteria is reduced by 9 %: 0.80 counts as 0.728.
float C4701WRG::EtaWRG() const {
    return bDIBT ? EtaWRGunkorr : 0.91 * EtaWRGunkorr;
}

float C4701WRG::Fg() const {
    return tabWRGFg.f(EtaWRG(), 1);
}

float C4701WRG::qWRG() const {
    return EtaWRG() * lossPerAirChange * strand().na4701() * Fg();
}

float C4701WRG::qgWE() {
    return CalcValue != Basis::Ignored ? qWRG() : 0;
}

// A manual limit is returned as entered. Otherwise an efficiency of 0.75 puts it 18 / 0.75 = 24 K
// below room temperature.
float C4701WRG::tGrenz() {
    if (CalcValue == Basis::Manual)
        return tGrenz_;
    // Avoids dividing by zero. The strand gets a message, and the stored limit is left unchanged.
    if (EtaWRG() == 0) {
        strand().addMessage(Message::RecoveryWithoutEfficiency);
        return 0;
    }
    // Where the exhaust air would leave the exchanger at 2 °C.
    return tGrenz_ = roomTemperature - 18.0 / EtaWRG();
}

float C4701WRG::FGTVorw() {
    return tabWRGFGTVorw.f(tGrenz(), 1);
}

// With bVorw off, FGTVorw() is not called, so no message about a missing efficiency arises either.
float C4701WRG::qVorw() {
    constexpr double heatPerAirChange = airHeatCapacity * roomHeight;  // Wh/(m²·K) per 1/h
    return bVorw ? FGTVorw() * heatPerAirChange * strand().na4701() : 0;
}

// Without a strand or its fan the whole result is 0, pre-heating included.
float C4701WRG::calcQgHE() {
    return Strang && strand().Venti ? qVorw() + strand().Venti->qgHE() : 0;
}

float C4701WRG::alphaBiv() {
    throw core::Error("C4701WRG>AlphaBiv: Methode darf bei WRG nicht gerufen werden");
}

QString C4701WRG::getBeschreibung() const {
    if (CalcValue == Basis::Ignored)
        return {};
    return "Wärmerückgewinnung mit Wärmeübertrager " + descriptionNumber(EtaWRGunkorr * 100) + " % ";
}

void C4701WRG::createXML(corelib::CZqXml& xml) {
    const bool manual = CalcValue == Basis::Manual;
    addBranch(xml, "WRG",
              {{"ID", ID},
               {"CalcValue", CalcValue},
               {"bVorw", bVorw},
               {"DIBT", bDIBT},
               {"EtaWRG", EtaWRGunkorr},
               {"Hersteller", Hersteller, manual},
               {"HerstellerTyp", HerstellerTyp, manual},
               {"tGrenz", tGrenz_, manual},
               {"qgHE", qgHE_, CalcValue == Basis::Direct}});
}

void C4701WRG::importXML(corelib::CZqXml& xml) {
    // clang-format off
    readLeaves(xml, unknownLeaf("C4701WRG", "der WRG"), {
        {"ID", ID}, {"CalcValue", CalcValue}, {"Hersteller", Hersteller}, {"HerstellerTyp", HerstellerTyp},
        {"bVorw", bVorw}, {"DIBT", bDIBT}, {"EtaWRG", EtaWRGunkorr}, {"tGrenz", tGrenz_}, {"qgHE", qgHE_},
        // Of older files:
        {"Vorw", [this](double choice) { bVorw = choice == 1; }}, {"WRGArt"}, {"FGTVorw"}});
    // clang-format on
    readBranches(xml, [](const QString& name) {
        // A "Pumpe" branch is accepted but nothing is taken from it.
        if (name != "Pumpe")
            throw core::Error(importError("C4701WRG", "der WRG") + '\'' + name + "' ist nicht bekannt.");
    });
}

}  // namespace plant
