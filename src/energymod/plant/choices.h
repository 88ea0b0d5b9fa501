/// The choices that describe a plant by DIN V 4701-10. The numbers are those stored in a strand's XML.
#pragma once

#include <array>
#include <cstdint>

namespace plant {

enum class PlantKind : std::int32_t { None, HotWater, Heating, Ventilation };
/// Stands for all three kinds where an operation accepts that.
inline constexpr PlantKind allPlants = PlantKind::None;
inline constexpr std::array plantKinds{PlantKind::HotWater, PlantKind::Heating, PlantKind::Ventilation};

/// Whether the project's tables are meant, or those of the plant catalogue.
enum class TableSet : std::int32_t { Project, Catalogue };

/// Heat, or the electricity of pumps, fans and controls.
enum class Energy : std::int32_t { Heat, Auxiliary };
inline constexpr std::array energyKinds{Energy::Heat, Energy::Auxiliary};

/// The links of a strand's process chain, from the room back to the source.
enum class Stage : std::int32_t { Transfer, Distribution, Storage, Generation };

/// Where a component's values come from.
enum class Basis : std::int32_t {
    Ignored,
    Standard,   ///< all from the standard
    Manual,     ///< the inputs that are flagged are the user's
    Direct,     ///< the results themselves are the user's
    Catalogue,  ///< inputs from a manufacturer's product
};

enum class GeneratorKind : std::int32_t {
    None,
    Boiler,
    HeatingRegister,
    WaterWaterPump,
    BrineWaterPump,
    AirWaterPump,
    ExhaustWaterPump,
    AirAirPump,
    HeatRecovery,
    Solar,
    GasStorage,
    // These four share the numbering, but generate nothing.
    PipeSection,
    Network,
    Pump,
    Room,
    Electric,
    DistrictHeat,
    Cogeneration,
};

/// A generator's row in its strand.
enum class Slot : std::int32_t { Base, Peak, Solar };
inline constexpr std::array generatorSlots{Slot::Base, Slot::Peak, Slot::Solar};

enum class Carrier : std::int32_t {
    None,
    Oil,
    NaturalGas,
    LiquidGas,
    HardCoal,
    Lignite,
    CogenerationFossil,
    CogenerationRenewable,
    DistrictFossil,
    DistrictRenewable,
    Electricity,
    ElectricityReduced,
    UserDefined,
};
inline constexpr int carrierCount = 13;

/// Relative to the thermal envelope; cellar and roof are outside it.
enum class Location : std::int32_t { None, Inside, Cellar, Roof };

enum class BoilerType : std::int32_t {
    None,
    ConstantTemperature,
    LowTemperature,
    LowTemperatureCombi,
    Condensing,
    CondensingCombi,
};

enum class StorageType : std::int32_t {
    None,
    Indirect,
    BivalentSolar,
    ElectricNight,
    ElectricDay,
    ElectricSmall,
    Gas,
    Buffer,
};

enum class EmitterSystem : std::int32_t {
    None,
    Radiators,
    Floor,
    ElectricDirect,
    ElectricStorage,
    AirAbove20,
    AirBelow20,
};

enum class RoomControl : std::int32_t {
    None,
    Band2K,
    Band1K,
    Electronic,
    ElectronicOptimised,
    SingleRoom,
    CentralOnly,
    Uncontrolled,
};

enum class PipeKind : std::int32_t {
    None,
    Main,
    ExhaustDuct,
    Riser,
    UnderSinkStub,
    BathroomStub,
    SeveralTapsStub,
    Connection,
};

enum class EmitterPosition : std::int32_t { None, OuterWall, InnerWall };
enum class CollectorType : std::int32_t { None, Flat, Tube };
enum class PumpControl : std::int32_t { None, Uncontrolled, Controlled };
enum class PumpOperation : std::int32_t { None, WithGenerator, Continuous };
enum class RiserLayout : std::int32_t { None, Outside, Inside };
enum class Circulation : std::int32_t { None, With, Without };
enum class RegisterMode : std::int32_t { None, Electric, Water };
enum class AirIntake : std::int32_t { None, Direct, GroundExchanger };
enum class HeatPumpUse : std::int32_t { None, HeatingAndHotWater, HotWaterOnly };
enum class AirPumpDesign : std::int32_t { None, WithRecovery, WithoutRecovery };
enum class Bivalence : std::int32_t { None, Parallel, Alternative };
enum class Current : std::int32_t { None, Alternating, Direct };
enum class VentilationUnit : std::int32_t { None, Central, Decentral, WithHeatPump };
enum class AirSystem : std::int32_t { Free, Exhaust, SupplyAndExhaust };

/// What mainly heats the building, as stated for a variant.
enum class HeatSupply : std::int32_t { Boiler, Cogeneration, Renewable, SingleStoves, ElectricStorage, Other };

/// The stored number of a choice.
template <class Choice>
constexpr std::int32_t code(Choice choice) {
    return static_cast<std::int32_t>(choice);
}

template <class Choice, class... Others>
constexpr bool isOneOf(Choice choice, Others... others) {
    return ((choice == others) || ...);
}

constexpr bool isHeatPump(GeneratorKind kind) {
    return kind >= GeneratorKind::WaterWaterPump && kind <= GeneratorKind::AirAirPump;
}

constexpr bool isWaterHeatingPump(GeneratorKind kind) {
    return isHeatPump(kind) && kind != GeneratorKind::AirAirPump;
}

constexpr bool isHeatNetwork(GeneratorKind kind) {
    return isOneOf(kind, GeneratorKind::DistrictHeat, GeneratorKind::Cogeneration);
}

constexpr bool isRenewable(Carrier carrier) {
    return isOneOf(carrier, Carrier::CogenerationRenewable, Carrier::DistrictRenewable);
}

constexpr bool isDefined(Location location) {
    return location >= Location::Inside && location <= Location::Roof;
}

constexpr bool isCombi(BoilerType type) {
    return isOneOf(type, BoilerType::LowTemperatureCombi, BoilerType::CondensingCombi);
}

constexpr bool isLowTemperature(BoilerType type) {
    return isOneOf(type, BoilerType::LowTemperature, BoilerType::LowTemperatureCombi);
}

constexpr bool isCondensing(BoilerType type) {
    return isOneOf(type, BoilerType::Condensing, BoilerType::CondensingCombi);
}

/// Charged by a generator, not by a heat source of its own.
constexpr bool isIndirect(StorageType type) {
    return isOneOf(type, StorageType::Indirect, StorageType::BivalentSolar);
}

constexpr bool isElectric(StorageType type) {
    return type >= StorageType::ElectricNight && type <= StorageType::ElectricSmall;
}

constexpr bool isElectric(EmitterSystem system) {
    return isOneOf(system, EmitterSystem::ElectricDirect, EmitterSystem::ElectricStorage);
}

/// Leads from a riser or a decentral heater to the taps or emitters.
constexpr bool isStub(PipeKind kind) {
    return kind >= PipeKind::UnderSinkStub && kind <= PipeKind::Connection;
}

}  // namespace plant
