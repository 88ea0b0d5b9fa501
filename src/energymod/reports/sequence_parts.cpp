// The reports of the energy module, by the step of the sequence at which each prints. A new report is one line.
#include "energymod/reports/driver/report_sequence.h"

namespace energymod {

std::map<StepsKL_t_, MakeReport> sequenceParts() {
    return {};
}

}  // namespace energymod
