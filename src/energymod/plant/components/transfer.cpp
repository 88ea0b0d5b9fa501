/*
 * Gives the heat lost in handing heat over to the rooms and describes, reads and writes the
 * choices behind it. `qceWE` first checks that the emitter system suits the kind of plant, then
 * looks up the loss by system and room control, and finally adds a surcharge for the position at
 * an inner wall. Combinations it does not know end in an error rather than a loss of 0.
 */
#include "energymod/plant/components/transfer.h"

#include "energymod/plant/components/leaves.h"
#include "energymod/plant/standard/texts.h"
#include "platform/core/error.h"

#include <algorithm>

namespace plant {
namespace {

struct ControlLoss {
    EmitterSystem system;
    RoomControl control;
    double loss;  ///< kWh/(m²·a), with the emitters at the outer walls
};

// A pair of system and control without a row is refused by `qceWE`, so a new system or control
// needs its rows here.
constexpr ControlLoss controlLosses[] = {
    {EmitterSystem::Radiators, RoomControl::Band2K, 3.3},
    {EmitterSystem::Radiators, RoomControl::Band1K, 1.1},
    {EmitterSystem::Radiators, RoomControl::Electronic, 0.7},
    {EmitterSystem::Radiators, RoomControl::ElectronicOptimised, 0.4},
    {EmitterSystem::Floor, RoomControl::Band2K, 3.3},
    {EmitterSystem::Floor, RoomControl::Band1K, 1.1},
    {EmitterSystem::Floor, RoomControl::Electronic, 0.7},
    {EmitterSystem::Floor, RoomControl::ElectronicOptimised, 0.4},
    {EmitterSystem::ElectricDirect, RoomControl::SingleRoom, 0.7},
    {EmitterSystem::ElectricStorage, RoomControl::SingleRoom, 4.4},
    {EmitterSystem::AirAbove20, RoomControl::SingleRoom, 2.2},
    {EmitterSystem::AirAbove20, RoomControl::CentralOnly, 3.7},
    {EmitterSystem::AirAbove20, RoomControl::Uncontrolled, 8.5},
};
constexpr double innerWallSurcharge = 1.1;  ///< kWh/(m²·a)

[[noreturn]] void fail(const char* reason) {
    throw core::Error(QString("C4701Übergabe->qceWE: ") + reason);
}

bool belongsTo(EmitterSystem system, PlantKind kind) {
    // Compares by order and so relies on the heating systems standing together in the enumeration,
    // from `Radiators` to `ElectricStorage`. A value inserted between them would count as a
    // heating system.
    return kind == PlantKind::Heating ? system >= EmitterSystem::Radiators && system <= EmitterSystem::ElectricStorage
                                      : isOneOf(system, EmitterSystem::AirAbove20, EmitterSystem::AirBelow20);
}

}  // namespace

float C4701Uebergabe::qceWE() const {
    // Hot water is not handed over to rooms, so this stage loses nothing there.
    if (!Strang || plantKind() == PlantKind::HotWater)
        return 0;
    if (!isOneOf(plantKind(), PlantKind::Heating, PlantKind::Ventilation))
        fail("Berechnungstyp nicht gefunden");
    if (!belongsTo(System, plantKind()))
        fail("System nicht gefunden oder wird nicht unterstützt");
    // Has to be answered before the lookup, since the table has no row for this system.
    if (System == EmitterSystem::AirBelow20)
        return 0;

    const auto entry = std::ranges::find_if(
        controlLosses, [&](const ControlLoss& row) { return row.system == System && row.control == Regelung; });
    if (entry == std::end(controlLosses))
        fail("Regelung nicht gefunden oder wird nicht unterstützt");
    // The position plays no part for floor heating, so it may stay unset there. The other systems
    // in the table need one.
    if (System == EmitterSystem::Floor || Anordnung == EmitterPosition::OuterWall)
        return entry->loss;
    if (Anordnung != EmitterPosition::InnerWall)
        fail("Anordnung nicht gefunden");
    // Radiators with a 1 K band at an inner wall give 1.1 + 1.1 = 2.2 kWh/(m²·a).
    return entry->loss + innerWallSurcharge;
}

QString C4701Uebergabe::getBeschreibung() const {
    const bool floor = System == EmitterSystem::Floor;
    const auto positionAndControl = [&](const char* emitters) {
        // As in `qceWE`, the position is left out for floor heating.
        return (floor ? QString() : emitters + AnordnungEnumToStr(Anordnung) + ", ") +
               RegelungEnumToStr(Regelung, floor);
    };
    switch (plantKind()) {
    case PlantKind::Heating: return SystemEnumToStr(System) + ", " + positionAndControl("Anordnung ");
    case PlantKind::Ventilation:
        return System == EmitterSystem::AirBelow20 ? "Lüftungsanlage mit " + SystemEnumToStr(System)
                                                   : positionAndControl("Luftausslässe ");
    default: return {};
    }
}

void C4701Uebergabe::createXML(corelib::CZqXml& xml) const {
    // The two maker's choices are tied to being other than 0, the value that stands for no choice.
    addBranch(xml, "Raum",
              {{"System", System},
               {"Anordnung", Anordnung},
               {"Regelung", Regelung},
               {"HerstVentil", HerstThermostatventil, HerstThermostatventil != 0},
               {"HerstThermostat", HerstThermostat, HerstThermostat != 0}});
}

void C4701Uebergabe::importXML(corelib::CZqXml& xml) {
    readLeaves(xml, unknownLeaf("C4701Übergabe", "der Übergabe"),
               {{"System", System},
                {"Anordnung", Anordnung},
                {"Regelung", Regelung},
                {"HerstVentil", HerstThermostatventil},
                {"HerstThermostat", HerstThermostat}});
}

}  // namespace plant
