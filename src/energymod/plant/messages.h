/// The numbered messages that the plant assessment adds to the module's message list.
#pragma once

#include "corelib/messages/message.h"
#include "energymod/plant/choices.h"

namespace corelib {
class CZqErrList;
}

namespace plant {

enum class Message : std::int32_t {
    AreasExceedBuilding = 1000,
    DemandsExceedBuilding = 1001,
    StrandWithoutArea = 1002,
    StrandWithoutDemand = 1003,
    BoilerWithoutOutput = 1005,
    BoilerWithoutEfficiency = 1006,
    RecoveryWithoutEfficiency = 1007,
    // The primary energy of the variant is required, but there is no e_P to assess it with.
    VariantWithoutPlant = 1008,  ///< none of its plants has a strand
    PlantsGiveNoFactor = 1010,   ///< its strands give none, as they count nowhere or the building needs no heat
    ProductNotFound = 2004,      ///< further fields: the product group and the three keys
};

/// The number of the error for a request that makes no sense for the kind of plant.
inline constexpr std::int32_t wrongPlantKindError = 1009;

/// What a message is about.
struct StrandAddress {
    QString variant;
    PlantKind kind = PlantKind::None;
    QString strand;
};

/// Adds an error with the fields variant, name of the plant, strand, plant kind, and then `further`.
/// Without a list the message is dropped.
void AddErrMsg(corelib::CZqErrList* errList, Message number, const StrandAddress& about,
               const core::Variant::Array& further = {});

}  // namespace plant
