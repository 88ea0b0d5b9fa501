/// The choices that the input pages offer, in the order of their drop-down lists.
#pragma once

#include "energymod/plant/choices.h"

namespace datalink {
class CEnumsCollection;
}

namespace plant {

// These replace what the list holds.
void FillEnumColVentilBaureihe(datalink::CEnumsCollection& col, int nKv);
void FillEnumColThermostatKopf(datalink::CEnumsCollection& col);
/// The plants whose boiler can supply a heating register.
void FillEnumColAnlageTyp(datalink::CEnumsCollection& col);
void FillEnumColAnordnung(datalink::CEnumsCollection& col);
void FillEnumColEnergietraeger(datalink::CEnumsCollection& col);

/// What a component offers besides the standard's values and manual input.
struct OfferedBases {
    bool bNichtBeruecksichtigt = false;
    bool bDirekteingabe = false;
    bool bHerstellerkatalog = false;
};

// These add to the list.
void FillEnumColEinbauort(datalink::CEnumsCollection& col, bool bKellerDach, bool bKurz);
void FillEnumColBivalenz(datalink::CEnumsCollection& col);
void FillEnumColWPNutzung(datalink::CEnumsCollection& col);
void FillEnumColVorerwaermung(datalink::CEnumsCollection& col);
void FillEnumColSLVerteilung(datalink::CEnumsCollection& col);
void FillEnumColStromart(datalink::CEnumsCollection& col);
void FillEnumColPumpeRegelung(datalink::CEnumsCollection& col);
void FillEnumColCalcValue(datalink::CEnumsCollection& col, OfferedBases offered);
void FillEnumColPumpeBetrieb(datalink::CEnumsCollection& col);
void FillEnumColKesselTyp(datalink::CEnumsCollection& col);
void FillEnumColKollektorTyp(datalink::CEnumsCollection& col);
void FillEnumColBetriebsart(datalink::CEnumsCollection& col);
/// Throws for a plant without heat transfer.
void FillEnumColSystem(datalink::CEnumsCollection& col, PlantKind AnlageTyp);
void FillEnumColRegelung(datalink::CEnumsCollection& col, EmitterSystem System);
void FillEnumColSpeicherTyp(datalink::CEnumsCollection& col, PlantKind AnlageTyp);
void FillEnumLuftAnlage(datalink::CEnumsCollection& col);
void FillEnumHeizung(datalink::CEnumsCollection& col);
/// How a variant comes by its e_P.
void FillEnumePArt(datalink::CEnumsCollection& col);

}  // namespace plant
