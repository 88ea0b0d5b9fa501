/// The design mass flow of a consumer before the pressure calculation, and its heat output after it, by the way its
/// record says the flow is to be found. Mass flows kg/s, heat W, temperatures °C.
#pragma once

#include "pipecalc/elements/calc_part.h"
#include "pipecalc/records/radiator_record.h"

namespace pipecalc {

/// Below this a temperature spread counts as none, K.
inline constexpr double spreadEps = 0.001;

/// Stores the mass in `Ideal` and `Real` and answers it. Without record, and at a net end, the mass is 0.
float calcConsumerMass(RcCalcPart& element, RcElementHk_t_* record, bool netEnd, std::int32_t elementId);
/// Stores the mass that the heat output needs in `Real` and answers it.
float calcConsumerPower(RcCalcPart& element, RcElementHk_t_* record, bool netEnd, std::int32_t elementId);

}  // namespace pipecalc
