#include "energymod/charts/balance_chart.h"
#include "energymod/charts/transmission_chart.h"
#include "energymod/reports/project/boxes.h"
#include "energymod/reports/project/project_reports.h"
#include "platform/report/table.h"
#include "uikit/components/component_rules.h"

namespace energymod {
namespace {

using namespace report;
using energycalc::VariantResults;

constexpr int yearlyChartHeight = 9810;
constexpr int monthlyChartHeight = 5610;
constexpr int chartPadding = 57;

/// A chart in a thin frame, across the page.
Section& addFramedChart(Report& report, chart::Chart chart, int height) {
    Section& band = report.addBand(height + 2 * chartPadding);
    band.frame({0, 0, contentWidth, band.height});
    band.chart({chartPadding, chartPadding, contentWidth - 2 * chartPadding, height}, std::move(chart));
    return band;
}

// Where the result array holds each series of the monthly balance: twelve months, then the year.
constexpr int demandAt = 0;
constexpr int transmissionAt = 26;
constexpr int bridgesAt = 39;
constexpr int ventilationAt = 52;
constexpr int internalAt = 65;
constexpr int solarAt = 78;
constexpr int gainsAt = 91;
constexpr int setBackAt = 104;
constexpr int annexAt = 117;
constexpr int opaqueAt = 130;
constexpr int utilisationAt = 149;
constexpr int yearIndex = 12;

// Where it holds the component groups: nine areas, then nine annual transmission losses.
constexpr int groupAreasAt = 187;
constexpr int groupLossesAt = 196;

struct BalanceColumn {
    const char* caption;  ///< broken where the narrow column needs it
    int series;
    int decimals = 0;
};

// clang-format off
const BalanceColumn balanceColumns[]{
    {"Trans-\nmissions-\nwärme-\nbedarf Q_{T}", transmissionAt},
    {"Trans-\nmissions-\nwärmebed.\ndurch\nWärme-\nbrücken", bridgesAt},
    {"Lüftungs-\nwärme-\nbedarf Q_{V}", ventilationAt},
    {"Wärme-\ngewinn\ndurch\nNacht-\nab-\nschaltung", setBackAt},
    {"Interne\nWärme-\ngewinne", internalAt},
    {"Wärme-\ngewinn\ndurch\nStrahlung", solarAt},
    {"Opake\nWärme-\ngewinn", opaqueAt},
    {"Wärme-\ngewinn\ndurch\nGlas-\nvorbau", annexAt},
    {"Gesamter\nWärme-\ngewinn", gainsAt},
    {"Aus-\nnutzungs-\ngrad", utilisationAt, 2},
    {"Nutzbare\nWärme-\ngewinne", -1},
    {"Heiz-\nwärme-\nbedarf Q_{h}", demandAt},
};
// clang-format on

const char* const monthNames[]{"Jan", "Feb",  "März", "April", "Mai", "Juni", "Juli",
                               "Aug", "Sept", "Okt",  "Nov",   "Dez", "Jahr"};

}  // namespace

zqrptVariantenGrafik_t_::zqrptVariantenGrafik_t_(const VariantResults& results, const ContentsPath& prefix) {
    Section& band = addFramedChart(*this, CEVMonatGrafik::annual(results), yearlyChartHeight);
    band.newPageBefore = true;
    band.contents = prefix + ContentsPath{"Grafik"};
}

zqrptMonatsbilanzen_t_::zqrptMonatsbilanzen_t_(const VariantResults& results, const ContentsPath& prefix) {
    const auto values = results.toArray();
    addTitle("Monatsbilanzen", prefix + ContentsPath{"Monatsbilanzen"});

    std::vector<Column> columns{{.caption = "Monat", .width = 640}};
    for (const BalanceColumn& column : balanceColumns)
        columns.push_back(
            {.caption = column.caption, .decimals = column.decimals, .unit = column.decimals == 0 ? "[kWh/a]" : ""});
    Table& table = addTable(std::move(columns), {.font = narrowFont(7.5)});

    // The usable gains of the year are the sum of those of the months, not the year's gains times its mean
    // utilisation.
    double usableGains = 0;
    for (int month = 0; month <= yearIndex; ++month) {
        std::vector<Cell> cells{monthNames[month]};
        for (const BalanceColumn& column : balanceColumns) {
            if (column.series >= 0) {
                cells.push_back(values[column.series + month]);
            } else if (month < yearIndex) {
                const double usable = double(values[utilisationAt + month]) * values[gainsAt + month];
                usableGains += usable;
                cells.push_back(usable);
            } else {
                cells.push_back(usableGains);
            }
        }
        if (month == yearIndex)
            table.addSum(std::move(cells));
        else
            table.addRow(std::move(cells));
    }
    addFramedChart(*this, CEVMonatGrafik::monthly(results), monthlyChartHeight).keepWithNext = false;
}

zqrptBauteilWBrVerl_t_::zqrptBauteilWBrVerl_t_(const VariantResults& results) {
    const auto values = results.toArray();
    datalink::CEnumsCollection kinds;
    uikit::modComRB::FillEnumBauteilArt(kinds);
    // The groups by their kinds; the inner walls, windows and doors are one group.
    const int codes[] = {1, 2, 3, 4, 5, 6, 7, 10};

    double areaSum = 0;
    double lossSum = 0;
    for (std::size_t row = 0; row < std::size(codes); ++row) {
        areaSum += values[groupAreasAt + row];
        lossSum += values[groupLossesAt + row];
    }
    const auto share = [](double part, double whole) { return whole != 0 ? 100 * part / whole : 0.0; };
    const auto unlessZero = [](double value, int decimals) {
        return value != 0 ? Cell(value).decimals(decimals) : Cell();
    };

    Section& title = addGroup(rowHeight + 60).header;
    title.label({0, 0, 4500, rowHeight}, "Bauteilgruppen ohne Wärmebrückenverluste").bold();
    Table& table = addTable({{.caption = "Typ", .width = 1814},
                             {.caption = "Fläche", .width = 737, .decimals = 2, .unit = "[m²]"},
                             {.caption = "Anteil", .width = 623, .decimals = 1, .unit = "[%]"},
                             {.caption = "Trans", .width = 738, .decimals = 0, .unit = "[kWh/a]"},
                             {.caption = "Anteil", .width = 623, .decimals = 1, .unit = "[%]"}},
                            {.width = 4535, .spaceBelow = 0});
    for (std::size_t row = 0; row < std::size(codes); ++row) {
        const double area = values[groupAreasAt + row];
        const double loss = values[groupLossesAt + row];
        const QString name = codes[row] == 5 ? "Innenbauteile" : kinds.GetLongDesc(codes[row]).trimmed();
        table.addRow({name, unlessZero(area, 2), unlessZero(share(area, areaSum), 1), unlessZero(loss, 0),
                      unlessZero(share(loss, lossSum), 1)});
    }
    table.addSum({"Summe", areaSum, "100", lossSum, "100"});
}

zqrptTransWB_t_::zqrptTransWB_t_(const VariantResults& results, const ContentsPath& prefix) {
    using enum EVTortenGrafiktyp;
    using enum EVTortenGrafikDarst;
    const auto draw = [&](EVTortenGrafiktyp kind, EVTortenGrafikDarst look) {
        return CEVTransmissGrafik{kind, look}.drawGrafik(results.envelope);
    };
    addTitle("Details", prefix + ContentsPath{"Monatsbilanzen", "Details"});
    // Two charts to a row, the table of the groups beside the last.
    constexpr int column = contentWidth / 2 + 57;
    constexpr int width = contentWidth - column;
    constexpr int height = 4100;
    constexpr int pitch = height + 150;
    Section& band = addBand(2 * pitch + height);
    band.chart({0, 0, width, height}, draw(Flaeche, Prozentual));
    band.chart({column, 0, width, height}, draw(Flaeche, Absolut));
    band.chart({0, pitch, width, height}, draw(Transmission, Prozentual));
    band.chart({column, pitch, width, height}, draw(Transmission, Absolut));
    band.chart({0, 2 * pitch, width, height}, draw(Transmission, Spezifisch));
    band.frame({column, 2 * pitch, width, height});
    band.subReport(
            {column + chartPadding, 2 * pitch + chartPadding, width - 2 * chartPadding, height - 2 * chartPadding})
        .setReport(std::make_unique<zqrptBauteilWBrVerl_t_>(results));
}

}  // namespace energymod
