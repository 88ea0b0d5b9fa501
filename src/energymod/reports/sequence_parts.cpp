// The reports of the energy module, by the step of the sequence at which each prints. A new report is one line.
#include "energymod/reports/certificate/certificate_reports.h"
#include "energymod/reports/driver/print_driver.h"
#include "energymod/reports/driver/report_sequence.h"

namespace energymod {
namespace {

template <class Certificate>
std::unique_ptr<report::Report> certificate(PrintContext& context) {
    return std::make_unique<Certificate>(gatherCertificate(context.EVPrint, *context.vCalcData), context.sTOCPath);
}

}  // namespace

std::map<StepsKL_t_, MakeReport> sequenceParts() {
    return {
        {sklEnergiebedarfsausweis, certificate<zqrptEnergiebedarfsausweis_t_>},
        {sklWaermebedarfsausweis, certificate<zqrptWaermebedarfsausweis>},
    };
}

}  // namespace energymod
