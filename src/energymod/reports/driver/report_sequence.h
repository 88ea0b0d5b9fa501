/// The order in which the energy module prints: the project, then for each variant its reports, its certificate,
/// its plant assessment and the sheets of each strand. Which of them appear the print driver's choices decide.
///
/// A report joins the sequence by a line in `sequence_parts.cpp`, under the step at which it prints:
///
///     {sklMonatsbilanzen, [](PrintContext& context) { return std::make_unique<MonthlyBalances>(context); }},
#pragma once

#include "energycalc/results.h"
#include "platform/report/section.h"

#include <map>

namespace report {
class Report;
}

namespace plant {
class C4701Strang;
}

namespace printout {
class ReportFrame;
}

namespace energymod {

class CEVPrint_t_;

/// The steps of a run. The strand sheets repeat for each strand of their plant, hot water before ventilation
/// before heating. A report at a plant's own step (`sklTWAnlage`, `sklLAnlage`, `sklHAnlage`) prints all of that
/// plant's strands instead; it is given no strand, and assesses the plant itself.
enum StepsKL_t_ {
    sklProjektBeschreibung,
    sklProjektDaten,
    sklVariante,
    sklVariantenGrafik,
    sklMonatsbilanzen,
    sklTransWB,
    sklFassaden,
    sklEnergiebedarfsausweis,
    sklWaermebedarfsausweis,
    sklBewEing,
    sklBewSysBesch,
    sklBewErgeb,
    sklBewSysBeschDet,
    sklTWAnlage,
    sklTWStrang,
    sklTWErgebWE,
    sklTWErgebHE,
    sklTWErgebSumme,
    sklTWNaechsterStrang,
    sklLAnlage,
    sklLStrang,
    sklLErgebWE,
    sklLErgebHE,
    sklLErgebSumme,
    sklLNaechsterStrang,
    sklHAnlage,
    sklHStrang,
    sklHErgebWE,
    sklHErgebHE,
    sklHErgebSumme,
    sklHNaechsterStrang,
    sklNaechsteVariante,
    sklEnde,
};

/// What a report of the sequence is given.
struct PrintContext {
    CEVPrint_t_& EVPrint;
    /// Put in front of the report's own contents entries: nothing with fewer than two variants, else the
    /// variant's level "Variante <name>".
    report::ContentsPath sTOCPath;
    /// Of the variant being printed; null for the project's reports.
    const energycalc::VariantResults* vCalcData = nullptr;
    /// For the strand sheets.
    std::shared_ptr<plant::C4701Strang> Strang;
};

using MakeReport = std::function<std::unique_ptr<report::Report>(PrintContext& context)>;

/// The reports that the module has, by the step at which each prints.
std::map<StepsKL_t_, MakeReport> sequenceParts();

/// Gives `frame` the steps of one run. It starts by building the driver's list of variants. The driver and the
/// parts must outlive the run. A cancelled frame stops before its next band, inside a variant's reports too.
void addReportSequence(printout::ReportFrame& frame, CEVPrint_t_& EVPrint,
                       const std::map<StepsKL_t_, MakeReport>& parts);

}  // namespace energymod
