/// The printed results of the building: the project's data with the comparison of its variants, and for a variant its
/// data and general results, its yearly balance as a chart, the monthly balances with their details by component
/// group, and its facades with their components. Each report gathers its rows when it is made and prints from them.
///
///     {sklMonatsbilanzen, [](PrintContext& c) { return std::make_unique<zqrptMonatsbilanzen_t_>(*c.vCalcData,
///     c.sTOCPath); }}
#pragma once

#include "energycalc/results.h"
#include "platform/report/report.h"

namespace energymod {

class CData_t_;

/// "Projektdaten": designation, land register, year, use and the inside temperatures, and, with `comparison`, the
/// chart that compares all variants. For the chart it calculates every variant, and leaves the current one current.
class zqrptProjektDaten_t_ final : public report::Report {
public:
    zqrptProjektDaten_t_(CData_t_& data, bool comparison);
};

/// "Daten und allgem. Ergebnisse" of the current variant, with its plants and their scheme, and the verdicts on the
/// requirements.
class zqrptVarianten_t_ final : public report::Report {
public:
    zqrptVarianten_t_(CData_t_& data, const report::ContentsPath& prefix, const energycalc::VariantResults& results);
};

/// "Grafik": the yearly balance as one bar.
class zqrptVariantenGrafik_t_ final : public report::Report {
public:
    zqrptVariantenGrafik_t_(const energycalc::VariantResults& results, const report::ContentsPath& prefix);
};

/// "Monatsbilanzen": the balance month by month and for the year, and the chart of it.
class zqrptMonatsbilanzen_t_ final : public report::Report {
public:
    zqrptMonatsbilanzen_t_(const energycalc::VariantResults& results, const report::ContentsPath& prefix);
};

/// "Bauteilgruppen ohne Wärmebrückenverluste": area and transmission by component group, with their shares.
class zqrptBauteilWBrVerl_t_ final : public report::Report {
public:
    explicit zqrptBauteilWBrVerl_t_(const energycalc::VariantResults& results);
};

/// The details of the monthly balances: five charts of area and transmission by component group, and the table of
/// the groups.
class zqrptTransWB_t_ final : public report::Report {
public:
    zqrptTransWB_t_(const energycalc::VariantResults& results, const report::ContentsPath& prefix);
};

/// "Bauteile": each facade of the current variant that has components, in the order of the facades, with its
/// ground floor, thermal bridges, glazed annex, components and sums; then the sums of all. Calculates each facade.
class zqrptFassaden_t_ final : public report::Report {
public:
    zqrptFassaden_t_(CData_t_& data, const report::ContentsPath& prefix);
};

}  // namespace energymod
