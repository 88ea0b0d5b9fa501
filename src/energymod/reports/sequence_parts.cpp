// The reports of the energy module, by the step of the sequence at which each prints. A new report is one line.
#include "energymod/hub/data_hub.h"
#include "energymod/reports/certificate/certificate_reports.h"
#include "energymod/reports/driver/print_driver.h"
#include "energymod/reports/driver/report_sequence.h"
#include "energymod/reports/project/project_reports.h"
#include "energymod/reports/sheets/sheet_report.h"

namespace energymod {
namespace {

template <class Certificate>
std::unique_ptr<report::Report> certificate(PrintContext& context) {
    return std::make_unique<Certificate>(gatherCertificate(context.EVPrint, *context.vCalcData), context.sTOCPath);
}

template <class Report>
std::unique_ptr<report::Report> ofResults(PrintContext& context) {
    return std::make_unique<Report>(*context.vCalcData, context.sTOCPath);
}

std::unique_ptr<report::Report> strandHeatSheet(PrintContext& context) {
    return std::make_unique<zqrpt4701ErgebWE>(*context.Strang, context.sTOCPath);
}

template <class Sheet>
std::unique_ptr<report::Report> strandSheet(PrintContext& context) {
    return std::make_unique<Sheet>(*context.Strang);
}

}  // namespace

std::map<StepsKL_t_, MakeReport> sequenceParts() {
    return {
        {sklProjektDaten,
         [](PrintContext& c) {
             return std::make_unique<zqrptProjektDaten_t_>(c.EVPrint.data(), c.EVPrint.DruckeVariantenvergleich());
         }},
        {sklVariante,
         [](PrintContext& c) {
             return std::make_unique<zqrptVarianten_t_>(c.EVPrint.data(), c.sTOCPath, *c.vCalcData);
         }},
        {sklVariantenGrafik, ofResults<zqrptVariantenGrafik_t_>},
        {sklMonatsbilanzen, ofResults<zqrptMonatsbilanzen_t_>},
        {sklTransWB, ofResults<zqrptTransWB_t_>},
        {sklFassaden, [](PrintContext& c) { return std::make_unique<zqrptFassaden_t_>(c.EVPrint.data(), c.sTOCPath); }},
        {sklEnergiebedarfsausweis, certificate<zqrptEnergiebedarfsausweis_t_>},
        {sklWaermebedarfsausweis, certificate<zqrptWaermebedarfsausweis>},
        {sklBewEing, [](PrintContext& c) { return std::make_unique<zqrpt4701BewEing>(c.EVPrint.data(), c.sTOCPath); }},
        {sklBewSysBesch,
         [](PrintContext& c) { return std::make_unique<zqrpt4701BewSysBesch>(c.EVPrint.data().EVCalc4701()); }},
        {sklBewErgeb,
         [](PrintContext& c) { return std::make_unique<zqrpt4701BewErgeb>(c.EVPrint.data().EVCalc4701()); }},
        {sklBewSysBeschDet,
         [](PrintContext& c) {
             return std::make_unique<zqrpt4701BewSysBeschDet>(c.EVPrint.data().EVCalc4701(), c.sTOCPath);
         }},
        {sklTWErgebWE, strandHeatSheet},
        {sklTWErgebHE, strandSheet<zqrpt4701ErgebTWHHE>},
        {sklTWErgebSumme, strandSheet<zqrpt4701ErgebSumme>},
        {sklLErgebWE, strandHeatSheet},
        {sklLErgebHE, strandSheet<zqrpt4701ErgebLueftHE>},
        {sklLErgebSumme, strandSheet<zqrpt4701ErgebSumme>},
        {sklHErgebWE, strandHeatSheet},
        {sklHErgebHE, strandSheet<zqrpt4701ErgebTWHHE>},
        {sklHErgebSumme, strandSheet<zqrpt4701ErgebSumme>},
    };
}

}  // namespace energymod
