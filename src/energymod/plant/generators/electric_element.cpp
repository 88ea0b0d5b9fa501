#include "energymod/plant/generators/electric_element.h"

#include "energymod/plant/components/leaves.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/strand.h"

namespace plant {

Carrier C4701ElektroStab::efpWE() const {
    return strand().electricity();
}

float C4701ElektroStab::alphaBiv() {
    return bivalentShare();
}

QString C4701ElektroStab::getBeschreibung() const {
    switch (plantKind()) {
    case PlantKind::HotWater: return "Elektro-Durchlauferhitzer";
    case PlantKind::Heating:
        return strand().Uebergabe ? SystemEnumToStr(strand().Uebergabe->System) : ErzeugerEnumToStr(Typ());
    case PlantKind::Ventilation: return ErzeugerEnumToStr(Typ());
    default: return {};
    }
}

// clang-format off
void C4701ElektroStab::createXML(corelib::CZqXml& xml) {
    addBranch(xml, "ElStab", {
        {"ID", ID}, {"CalcValue", CalcValue}, {"alpha", alphag_}, {"egWE", egWE_}, {"qgHE", qgHE_},
        {"BivTyp", BivTyp, keepsOperation()}, {"tBiv", tBiv_, keepsOperation()}});
}

void C4701ElektroStab::importXML(corelib::CZqXml& xml) {
    readLeaves(xml, unknownLeaf("C4701ElektroStab", "des Elektrostabs"), {
        {"ID", ID}, {"CalcValue", CalcValue}, {"alpha", alphag_}, {"egWE", egWE_}, {"qgHE", qgHE_},
        {"BivTyp", BivTyp}, {"tBiv", tBiv_}});
}
// clang-format on

}  // namespace plant
