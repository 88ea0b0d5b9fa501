/// What a strand needs to know of the variant around it.
#pragma once

#include "energymod/plant/components/component.h"

#include <memory>
#include <optional>

namespace plant {

/// What hot-water and heating strands take from a ventilation strand.
struct VentilationData {
    float EtaWRG = 0;
    float na4701 = 0;  ///< air change, 1/h
};

class StrandContext {
public:
    virtual ~StrandContext() = default;

    virtual bool isResidential() = 0;
    /// The heating demand that the gains from hot water leave, kWh/(m²·a).
    virtual float remainingHeatingDemand() = 0;
    virtual void addPlausText(const QString& text) = 0;
    /// A product of the manufacturer catalogue; empty if there is none.
    virtual QString productXML(const QString& group, const ProductKey& key) = 0;

    virtual int strandCount(PlantKind kind) = 0;
    /// Of the ventilation strand of that name, or of the first for an empty name.
    virtual std::optional<VentilationData> getLueftungsData(const QString& sStrang) = 0;
    /// A hot-water strand has an exhaust-air heat pump.
    virtual bool bWPAWExist() = 0;
    /// Another strand of the variant, refreshed; the plant's first for an empty name. Null if there is none.
    virtual std::shared_ptr<C4701Strang> otherStrand(PlantKind kind, const QString& name) = 0;
    /// Does nothing if the variant has no such strand.
    virtual void storeStrand(PlantKind kind, const QString& name, const QString& xml) = 0;
};

}  // namespace plant
