/*
 * Fills selection lists with pairs of a code and a display text, in the order in which the values
 * are written here. Nearly all functions go through add, which takes the text from the matching
 * EnumToStr function. The first five functions empty the list beforehand; the others append, so
 * their caller decides what is already in it and has to clear it before filling it anew. Where the
 * choices depend on the plant or emitter system, the function picks the set by its argument.
 */
#include "energymod/plant/standard/choice_lists.h"

#include "datalink/settings/enums_collection.h"
#include "energymod/plant/messages.h"
#include "energymod/plant/standard/texts.h"
#include "platform/core/error.h"

namespace plant {
namespace {

using datalink::CEnumsCollection;

// The wording arguments are handed on unchanged to the text function for each value. They can
// alter how an entry reads, but not which entries appear or what code they carry.
template <class Choice, class Text, class... Wording>
void add(CEnumsCollection& list, std::initializer_list<Choice> values, Text text, Wording... wording) {
    for (Choice value : values)
        list.AddEnum(code(value), text(value, wording...));
}

}  // namespace

void FillEnumColVentilBaureihe(CEnumsCollection& col, int nKv) {
    col.Clear();
    // These choices are plain integers without an enum. nKv affects the texts only; the codes 0 to
    // 3 are offered for any value of it.
    add(col, {0, 1, 2, 3}, VentilBaureiheEnumToStr, nKv);
}

void FillEnumColThermostatKopf(CEnumsCollection& col) {
    col.Clear();
    // Plain integers again, so the order and range of the codes are fixed here.
    add(col, {0, 1, 2, 3}, ThermostatKopfEnumToStr);
}

void FillEnumColAnlageTyp(CEnumsCollection& col) {
    col.Clear();
    add(col, {PlantKind::Heating, PlantKind::HotWater}, AnlageTypEnumToStr);
}

void FillEnumColAnordnung(CEnumsCollection& col) {
    col.Clear();
    add(col, {EmitterPosition::OuterWall, EmitterPosition::InnerWall}, AnordnungEnumToStr);
}

void FillEnumColEnergietraeger(CEnumsCollection& col) {
    using enum Carrier;
    col.Clear();
    add(col, {Oil, NaturalGas, LiquidGas, Electricity, ElectricityReduced, UserDefined}, EnergietraegerEnumToStr);
}

void FillEnumColEinbauort(CEnumsCollection& col, bool bKellerDach, bool bKurz) {
    using enum Location;
    // With bKellerDach the roof becomes an entry of its own between inside and cellar; without it
    // there are two entries. The flag also reaches the text function, so the wording can match the
    // set that is offered.
    if (bKellerDach)
        add(col, {Inside, Roof, Cellar}, EinbauortEnumToStr, bKellerDach, bKurz);
    else
        add(col, {Inside, Cellar}, EinbauortEnumToStr, bKellerDach, bKurz);
}

void FillEnumColBivalenz(CEnumsCollection& col) {
    add(col, {Bivalence::Parallel, Bivalence::Alternative}, BivalenzEnumToStr);
}

void FillEnumColWPNutzung(CEnumsCollection& col) {
    add(col, {HeatPumpUse::HeatingAndHotWater, HeatPumpUse::HotWaterOnly}, WPNutzungEnumToStr);
}

void FillEnumColVorerwaermung(CEnumsCollection& col) {
    add(col, {AirIntake::Direct, AirIntake::GroundExchanger}, VorerwaermungEnumToStr);
}

void FillEnumColSLVerteilung(CEnumsCollection& col) {
    add(col, {RiserLayout::Inside, RiserLayout::Outside}, SLVerteilungEnumToStr);
}

void FillEnumColStromart(CEnumsCollection& col) {
    // The extra argument selects one of the wordings that the text function knows.
    add(col, {Current::Alternating, Current::Direct}, StromartEnumToStr, CurrentWording::WordAndCode);
}

void FillEnumColPumpeRegelung(CEnumsCollection& col) {
    add(col, {PumpControl::Uncontrolled, PumpControl::Controlled}, PumpeRegelungEnumToStr);
}

void FillEnumColCalcValue(CEnumsCollection& col, OfferedBases offered) {
    // The optional bases keep fixed places around the two permanent ones. With only bDirekteingabe
    // set, the list reads Standard, Manual, Direct; with all three flags it reads Ignored,
    // Standard, Manual, Catalogue, Direct.
    if (offered.bNichtBeruecksichtigt)
        add(col, {Basis::Ignored}, CalcValueEnumToStr);
    add(col, {Basis::Standard, Basis::Manual}, CalcValueEnumToStr);
    if (offered.bHerstellerkatalog)
        add(col, {Basis::Catalogue}, CalcValueEnumToStr);
    if (offered.bDirekteingabe)
        add(col, {Basis::Direct}, CalcValueEnumToStr);
}

void FillEnumColPumpeBetrieb(CEnumsCollection& col) {
    add(col, {PumpOperation::WithGenerator, PumpOperation::Continuous}, PumpeBetriebEnumToStr);
}

void FillEnumColKesselTyp(CEnumsCollection& col) {
    using enum BoilerType;
    add(col, {ConstantTemperature, LowTemperature, Condensing, LowTemperatureCombi, CondensingCombi},
        KesselTypEnumToStr);
}

void FillEnumColKollektorTyp(CEnumsCollection& col) {
    add(col, {CollectorType::Flat, CollectorType::Tube}, KollektorTypEnumToStr);
}

void FillEnumColBetriebsart(CEnumsCollection& col) {
    add(col, {RegisterMode::Electric, RegisterMode::Water}, BetriebsartEnumToStr);
}

void FillEnumColSystem(CEnumsCollection& col, PlantKind AnlageTyp) {
    using enum EmitterSystem;
    // Heating and ventilation have separate sets. Any other kind, hot water included, ends in the
    // exception before anything has been added, so the list is then unchanged.
    if (AnlageTyp == PlantKind::Heating)
        add(col, {Radiators, Floor, ElectricDirect, ElectricStorage}, SystemEnumToStr);
    else if (AnlageTyp == PlantKind::Ventilation)
        add(col, {AirAbove20, AirBelow20}, SystemEnumToStr);
    else
        throw core::Error(wrongPlantKindError, "mod4701Def->FillEnumColSystem:Anlagetyp nicht gefunden");
}

void FillEnumColRegelung(CEnumsCollection& col, EmitterSystem System) {
    using enum RoomControl;
    // True for floor heating only. It goes to the text function, while radiators and floor heating
    // share the same four choices.
    const bool twoPoint = System == EmitterSystem::Floor;
    // A system that fits none of the branches adds nothing and raises no error, unlike an
    // unsuitable plant kind in FillEnumColSystem.
    if (isOneOf(System, EmitterSystem::Radiators, EmitterSystem::Floor))
        add(col, {Band2K, Band1K, Electronic, ElectronicOptimised}, RegelungEnumToStr, twoPoint);
    else if (isElectric(System))
        add(col, {SingleRoom}, RegelungEnumToStr, twoPoint);
    else if (isOneOf(System, EmitterSystem::AirAbove20, EmitterSystem::AirBelow20))
        add(col, {SingleRoom, CentralOnly, Uncontrolled}, RegelungEnumToStr, twoPoint);
}

void FillEnumColSpeicherTyp(CEnumsCollection& col, PlantKind AnlageTyp) {
    using enum StorageType;
    // Every kind other than hot water gets the buffer as its only choice.
    if (AnlageTyp == PlantKind::HotWater)
        add(col, {Indirect, BivalentSolar, ElectricSmall, ElectricNight, ElectricDay, Gas}, SpeicherTypEnumToStr);
    else
        add(col, {Buffer}, SpeicherTypEnumToStr);
}

void FillEnumLuftAnlage(CEnumsCollection& col) {
    add(col, {AirSystem::Free, AirSystem::Exhaust, AirSystem::SupplyAndExhaust}, LuftAnlageEnumToStr);
}

void FillEnumHeizung(CEnumsCollection& col) {
    using enum HeatSupply;
    add(col, {Boiler, Cogeneration, Renewable, SingleStoves, ElectricStorage, Other}, HeizungEnumToStr);
}

void FillEnumePArt(CEnumsCollection& col) {
    // No enum or text function stands behind these two entries: codes and texts are set right
    // here, and the codes start at 1, not 0.
    col.AddEnum(1, "Manuelle Eingabe");
    col.AddEnum(2, "detaillierte Berechnung");
}

}  // namespace plant
