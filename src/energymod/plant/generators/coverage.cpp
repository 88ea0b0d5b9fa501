#include "energymod/plant/generators/coverage.h"

#include "energymod/plant/generators/bivalence.h"
#include "energymod/plant/standard/tables.h"
#include "platform/core/error.h"

namespace plant {
namespace {

float shareIn(const GeneratorList& list, Slot slot) {
    const GeneratorPtr generator = FindErzeugerByID(list, slot);
    return generator ? generator->alphag() : 0;
}

/// Whether the user chose a bivalent operation for a generator that offers one.
bool chosenBivalent(const C4701Erzeuger& generator) {
    const auto* operation = dynamic_cast<const BivalentOperation*>(&generator);
    return operation && operation->isBivalent();
}

float hotWaterBaseShare(const GeneratorList& list, C4701Erzeuger& generator) {
    using enum GeneratorKind;
    constexpr float withElectricBackup = 0.95f;
    const GeneratorKind kind = generator.Typ();
    // A gas-fired storage water heater shares the hot water with a peak generator as the user chose.
    if (kind == GasStorage && chosenBivalent(generator) && ExistErzeugerID(list, Slot::Peak))
        return generator.alphaBiv();
    if (isOneOf(kind, Boiler, Electric) || isHeatNetwork(kind))
        return 1;
    if (isOneOf(kind, WaterWaterPump, BrineWaterPump))
        return ErzeugerTypByID(list, Slot::Peak) == Electric ? withElectricBackup : 1;
    if (isOneOf(kind, AirWaterPump, ExhaustWaterPump))
        return withElectricBackup;
    throw core::Error("modWizzard->CalcAlpha:Falscher Grunderzeuger gefunden");
}

/// Heat pumps always run bivalently beside a peak generator; heat networks, boilers and electric elements only
/// once an operation is chosen, and cover everything until then.
float heatingBaseShare(const GeneratorList& list, C4701Erzeuger& generator) {
    const bool optional = dynamic_cast<const BivalentOperation*>(&generator) != nullptr;
    const bool coversAll = !ExistErzeugerID(list, Slot::Peak) || (optional && !chosenBivalent(generator));
    return coversAll ? 1 : generator.alphaBiv();
}

}  // namespace

float CalcAlpha(const GeneratorList& list, C4701Erzeuger& generator, PlantKind plantKind) {
    if (!isOneOf(plantKind, PlantKind::HotWater, PlantKind::Heating))
        return 0;
    switch (generator.ID) {
    case Slot::Base:
        return (1 - shareIn(list, Slot::Solar)) * (plantKind == PlantKind::HotWater
                                                       ? hotWaterBaseShare(list, generator)
                                                       : heatingBaseShare(list, generator));
    case Slot::Peak: return 1 - shareIn(list, Slot::Solar) - shareIn(list, Slot::Base);
    case Slot::Solar: throw core::Error("modWizzard->CalcAlpha: Solaranlage darf diese Methode nicht rufen");
    }
    return 0;
}

float CalcAlphaBiv(float tBiv, Bivalence bivType) {
    return bivType == Bivalence::None ? 0 : tabBivTemp.f(tBiv, code(bivType));
}

}  // namespace plant
