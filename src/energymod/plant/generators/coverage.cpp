/*
 * Works out which share of a strand's heat a base or peak generator covers. `CalcAlpha` asks the
 * generators in the other slots for their shares through `alphag`, which can lead back here: the
 * peak asks for the sun and the base, the base only for the sun, so the calls come to an end.
 * `CalcAlphaBiv` reads a share from a table by bivalence temperature.
 */
#include "energymod/plant/generators/coverage.h"

#include "energymod/plant/generators/district_heat.h"
#include "energymod/plant/standard/tables.h"
#include "platform/core/error.h"

namespace plant {
namespace {

float shareIn(const GeneratorList& list, Slot slot) {
    const GeneratorPtr generator = FindErzeugerByID(list, slot);
    return generator ? generator->alphag() : 0;
}

float hotWaterBaseShare(const GeneratorList& list, GeneratorKind kind) {
    using enum GeneratorKind;
    constexpr float withElectricBackup = 0.95f;
    if (isOneOf(kind, Boiler, Electric) || isHeatNetwork(kind))
        return 1;
    // Beside a boiler these pumps still count as covering the whole base part, which leaves the
    // boiler nothing.
    if (isOneOf(kind, WaterWaterPump, BrineWaterPump))
        return ErzeugerTypByID(list, Slot::Peak) == Electric ? withElectricBackup : 1;
    if (isOneOf(kind, AirWaterPump, ExhaustWaterPump))
        return withElectricBackup;
    throw core::Error("modWizzard->CalcAlpha:Falscher Grunderzeuger gefunden");
}

/// Beside a peak generator the base takes its bivalent share, except a boiler or an electric element, and a heat
/// network without a bivalent operation, which cover everything: those three are never asked for one.
float heatingBaseShare(const GeneratorList& list, C4701Erzeuger& generator) {
    const auto* network = dynamic_cast<const C4701Fern*>(&generator);
    const bool coversAll = !ExistErzeugerID(list, Slot::Peak) ||
                           isOneOf(generator.Typ(), GeneratorKind::Boiler, GeneratorKind::Electric) ||
                           (network && network->BivTyp == Bivalence::None);
    return coversAll ? 1 : generator.alphaBiv();
}

}  // namespace

float CalcAlpha(const GeneratorList& list, C4701Erzeuger& generator, PlantKind plantKind) {
    if (!isOneOf(plantKind, PlantKind::HotWater, PlantKind::Heating))
        return 0;
    switch (generator.ID) {
    case Slot::Base:
        return (1 - shareIn(list, Slot::Solar)) * (plantKind == PlantKind::HotWater
                                                       ? hotWaterBaseShare(list, generator.Typ())
                                                       : heatingBaseShare(list, generator));
    // With a solar share of 0.5 and a hot-water base share of 0.95, the base covers 0.5 · 0.95 =
    // 0.475 and the peak is left with 0.025.
    case Slot::Peak: return 1 - shareIn(list, Slot::Solar) - shareIn(list, Slot::Base);
    case Slot::Solar: throw core::Error("modWizzard->CalcAlpha: Solaranlage darf diese Methode nicht rufen");
    }
    return 0;
}

float CalcAlphaBiv(float tBiv, Bivalence bivType) {
    // Without a bivalent operation the table is not consulted, so `tBiv` has no effect.
    return bivType == Bivalence::None ? 0 : tabBivTemp.f(tBiv, code(bivType));
}

}  // namespace plant
