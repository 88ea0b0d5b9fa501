/// The calculation of one variant of a building, and the limits that the Energy Saving Ordinance sets for it.
#pragma once

#include "energycalc/balance/facade.h"

#include <span>

namespace energycalc {

/// Without a volume nothing can be calculated, and nothing should be stored.
bool hasVolume(const EvVariante_t_& variant);

/// Fills in the derived columns of the variant, and of its facades unless the heating demand is typed.
VariantResults calcVariante(EvVariante_t_& variant, std::span<Facade> facades, const Setting& setting);

AirChange calcLuftwechselVariante(const EvVariante_t_& variant);

/// Sets the primary energy and its limit, if the ordinance asks for them for this building. Without `plantsComplete`
/// the plants' e_P is no result: the primary energy then reads 0 and is not calculated.
void calcKennwerteVariante(const EvProjekt_t_& project, const EvVariante_t_& variant, VariantResults& results,
                           bool plantsComplete = true);

VariantSummary summaryOf(const EvVariante_t_& variant, const VariantResults& results);

}  // namespace energycalc
