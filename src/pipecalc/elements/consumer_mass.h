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
/// The least design mass flow the record can ask for, known before any temperature of the net is calculated: a
/// consumer whose flow follows the temperatures it is fed with sees at most `widestSpread` between its supply and
/// its return (heat lost on the way only narrows it). 0 where the mass would be none or follows no rule.
/// `heatCapacity` is that of the net's fluid.
double leastConsumerMass(const RcElementHk_t_& record, double heatCapacity, double widestSpread);

}  // namespace pipecalc
