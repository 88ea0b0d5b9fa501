/// The plausibility rules that look across the plants of a variant, and at what is stated for the building.
#pragma once

#include "energymod/plant/variant/results.h"

#include <optional>

namespace plant {

class PlantHub;

/// Gathers findings strand by strand: first those for hot water, then heating, then ventilation.
class CrossPlantCheck {
public:
    explicit CrossPlantCheck(PlantHub& hub) : hub_(hub) {}

    void visit(const C4701Strang& strand);
    /// Applies the rules that need all strands. True if heating and ventilation earn the reduced
    /// primary-energy factor for electricity, unless the user has `ruledOut` that.
    bool finish(bool ruledOut);

private:
    void visitHotWater(const C4701Strang& strand);
    void visitHeating(const C4701Strang& strand);
    void visitVentilation(const C4701Strang& strand);
    void warnIf(bool doubtful, const char* text);

    PlantHub& hub_;
    std::optional<GeneratorKind> hotWaterPump_;
    std::optional<BoilerType> combiBoiler_;
    std::optional<float> exhaustPumpRecovery_;  ///< set if hot water has an exhaust-air heat pump
    bool heatingStrand_ = false;
    bool storageHeating_ = false;
    bool heatingExhaustPump_ = false;
    bool ventilationStrand_ = false;
    bool heatRecovery_ = false;
    bool airAirPump_ = false;
    bool ventilationCoversHeating_ = false;
};

/// A ventilation strand whose heating register is to cover the whole heating demand.
bool coversAllHeating(const C4701Strang& strand);

/// What mainly heats the building, judging by the carriers.
struct HeatSupplyFinding {
    HeatSupply category = HeatSupply::Boiler;
    std::optional<float> renewableShare;  ///< if a renewable carrier leads
};

/// Nothing if no carrier delivers heat.
std::optional<HeatSupplyFinding> getHeizungKategorie(const PlantResults& results);

// Each adds a plausibility text if what is stated for the building is not what its plants show.
void checkHeatSupply(PlantHub& hub, HeatSupply stated, HeatSupply found);
void checkElectricHotWater(PlantHub& hub, bool stated, bool found);

}  // namespace plant
