#include "energymod/plant/generators/district_heat.h"

#include "energymod/plant/components/leaves.h"
#include "energymod/plant/generators/coverage.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/strand.h"

namespace plant {

float C4701Fern::tBiv() {
    if (CalcValue == Basis::Standard && ExistErzeugerTyp(strand().Erzeuger, GeneratorKind::Boiler))
        tBiv_ = 4;
    return tBiv_;
}

float C4701Fern::alphaBiv() {
    // The share belongs to the point the page shows, the standard's 4 °C included. Taken from the stored value alone,
    // a strand worked out before anything read its point would count another share until some later edit.
    return CalcAlphaBiv(tBiv(), BivTyp);
}

float C4701Fern::calcEgWE() {
    switch (plantKind()) {
    case PlantKind::HotWater: return 1.14f;
    case PlantKind::Heating: return 1.01f;
    default: return 0;
    }
}

float C4701Fern::calcQgHE() {
    return plantKind() == PlantKind::HotWater ? 0.4f : 0;
}

QString C4701Fern::getBeschreibung() const {
    return isHeatNetwork(Typ()) ? ErzeugerEnumToStr(Typ()) : QString();
}

// clang-format off
void C4701Fern::createXML(corelib::CZqXml& xml) {
    addBranch(xml, "Fern", {
        {"ID", ID}, {"CalcValue", CalcValue}, {"alpha", alphag_}, {"Typ", kind_}, {"efpWE", efpWE_}, {"fpWE", fpWE_},
        {"egWE", egWE_}, {"qgHE", qgHE_}, {"BivTyp", BivTyp}, {"tBiv", tBiv_}});
}

void C4701Fern::importXML(corelib::CZqXml& xml) {
    readLeaves(xml, unknownLeaf("C4701Fern", "der Fernwärme"), {
        {"ID", ID}, {"CalcValue", CalcValue}, {"Typ", kind_}, {"BivTyp", BivTyp}, {"tBiv", tBiv_},
        {"alpha", alphag_}, {"efpWE", efpWE_}, {"fpWE", fpWE_}, {"egWE", egWE_}, {"qgHE", qgHE_}});
}
// clang-format on

}  // namespace plant
