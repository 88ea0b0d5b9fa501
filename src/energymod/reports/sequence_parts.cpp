// The reports of the energy module, by the step of the sequence at which each prints. A new report is one line.
#include "energymod/hub/data_hub.h"
#include "energymod/reports/certificate/certificate_reports.h"
#include "energymod/reports/driver/print_driver.h"
#include "energymod/reports/driver/report_sequence.h"
#include "energymod/reports/project/project_reports.h"
#include "energymod/reports/sheets/sheet_report.h"

namespace energymod {
namespace {

using Made = std::unique_ptr<report::Report>;

// Fits a certificate whose constructor takes the gathered data and the contents path. The data are
// gathered anew for each certificate made, so two certificates in one print share nothing.
template <class Certificate>
Made certificate(PrintContext& context) {
    return std::make_unique<Certificate>(gatherCertificate(context.EVPrint, *context.vCalcData), context.sTOCPath);
}

/// A report of the variant's results that takes them first.
template <class Report>
Made ofResults(PrintContext& context) {
    return std::make_unique<Report>(*context.vCalcData, context.sTOCPath);
}

// Hands out the assessment object by reference, so a report that calculates it changes what later
// reports find there.
plant::C4701Variante& plants(PrintContext& context) {
    return context.EVPrint.data().EVCalc4701();
}

// Dereferences the strand of the context, which must therefore be set before a strand step is
// made; the same holds for the two functions below.
Made strandHeat(PrintContext& context) {
    return std::make_unique<zqrpt4701ErgebWE>(*context.Strang, context.sTOCPath);
}

// Takes no contents path: among the three sheets of a strand, the heat sheet alone makes the
// entry.
Made strandAuxiliary(PrintContext& context) {
    return std::make_unique<zqrpt4701ErgebHE>(*context.Strang);
}

Made strandSum(PrintContext& context) {
    return std::make_unique<zqrpt4701ErgebSumme>(*context.Strang);
}

}  // namespace

// Nothing is built here but the table of makers; a report comes into being when its maker is
// called with the context of that moment. Assigning a step twice would silently keep the later
// maker.
std::map<StepsKL_t_, MakeReport> sequenceParts() {
    std::map<StepsKL_t_, MakeReport> parts;
    parts[sklProjektDaten] = [](PrintContext& c) -> Made {
        return std::make_unique<zqrptProjektDaten_t_>(c.EVPrint.data(), c.EVPrint.DruckeVariantenvergleich());
    };
    // The constructor wants the data first and the results last, so ofResults does not fit.
    parts[sklVariante] = [](PrintContext& c) -> Made {
        return std::make_unique<zqrptVarianten_t_>(c.EVPrint.data(), c.sTOCPath, *c.vCalcData);
    };
    parts[sklVariantenGrafik] = ofResults<zqrptVariantenGrafik_t_>;
    parts[sklMonatsbilanzen] = ofResults<zqrptMonatsbilanzen_t_>;
    parts[sklTransWB] = ofResults<zqrptTransWB_t_>;
    parts[sklFassaden] = [](PrintContext& c) -> Made {
        return std::make_unique<zqrptFassaden_t_>(c.EVPrint.data(), c.sTOCPath);
    };
    parts[sklEnergiebedarfsausweis] = certificate<zqrptEnergiebedarfsausweis_t_>;
    parts[sklWaermebedarfsausweis] = certificate<zqrptWaermebedarfsausweis>;
    parts[sklBewEing] = [](PrintContext& c) -> Made {
        return std::make_unique<zqrpt4701BewEing>(c.EVPrint.data(), c.sTOCPath);
    };
    parts[sklBewSysBesch] = [](PrintContext& c) -> Made { return std::make_unique<zqrpt4701BewSysBesch>(plants(c)); };
    parts[sklBewErgeb] = [](PrintContext& c) -> Made { return std::make_unique<zqrpt4701BewErgeb>(plants(c)); };
    parts[sklBewSysBeschDet] = [](PrintContext& c) -> Made {
        return std::make_unique<zqrpt4701BewSysBeschDet>(plants(c), c.sTOCPath);
    };
    // Nine steps share three makers. The plant is not chosen here: it follows from the strand that
    // the context holds at that step.
    parts[sklTWErgebWE] = strandHeat;
    parts[sklTWErgebHE] = strandAuxiliary;
    parts[sklTWErgebSumme] = strandSum;
    parts[sklLErgebWE] = strandHeat;
    parts[sklLErgebHE] = strandAuxiliary;
    parts[sklLErgebSumme] = strandSum;
    parts[sklHErgebWE] = strandHeat;
    parts[sklHErgebHE] = strandAuxiliary;
    parts[sklHErgebSumme] = strandSum;
    return parts;
}

}  // namespace energymod
