#include "energymod/plant/generators/electric_element.h"

#include "energymod/plant/components/leaves.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/strand.h"
#include "platform/core/error.h"

namespace plant {

Carrier C4701ElektroStab::efpWE() const {
    return strand().electricity();
}

/// An electric element has no bivalent share of its own; asking for one is refused with the module's own words.
float C4701ElektroStab::alphaBiv() {
    throw core::Error("C4701ElektroStab->AlphaBiv: TODO Bivalenter Betrieb für ElektroStab ermöglichen");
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

void C4701ElektroStab::createXML(corelib::CZqXml& xml) {
    addBranch(xml, "ElStab",
              {{"ID", ID}, {"CalcValue", CalcValue}, {"alpha", alphag_}, {"egWE", egWE_}, {"qgHE", qgHE_}});
}

void C4701ElektroStab::importXML(corelib::CZqXml& xml) {
    // One earlier version wrote "BivTyp" and "tBiv" here; they are read over and not written again.
    readLeaves(xml, unknownLeaf("C4701ElektroStab", "des Elektrostabs"),
               {{"ID", ID},
                {"CalcValue", CalcValue},
                {"alpha", alphag_},
                {"egWE", egWE_},
                {"qgHE", qgHE_},
                {"BivTyp"},
                {"tBiv"}});
}

}  // namespace plant
