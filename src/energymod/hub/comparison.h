/// All variants side by side, for the project's result page and its report.
#pragma once

#include "energycalc/results.h"

namespace energymod {

class CData_t_;

/// Calculates the building and the plants of every variant, in the order of the tree. The current variant stays
/// current, and its messages and results are the ones left on show. Throws if a variant cannot be calculated.
std::vector<energycalc::VariantSummary> compareVariants(CData_t_& data);

}  // namespace energymod
