/// All variants side by side, for the project's result page and its report.
#pragma once

#include "energycalc/results.h"

namespace energymod {

class CData_t_;

/// A variant beside the others, and which of its values its plants' assessment calculated.
struct ComparedVariant {
    energycalc::VariantSummary values;
    bool lossesKnown = false;        ///< e_P is there, assessed or typed; else the plants' losses are no result
    bool primaryCalculated = false;  ///< else its primary energy is none
};

/// Calculates the building and the plants of every variant, in the order of the tree. The current variant stays
/// current, and its messages and results are the ones left on show. Throws if a variant cannot be calculated.
std::vector<ComparedVariant> compareVariants(CData_t_& data);

}  // namespace energymod
