/*
 * Turns the finished results of a variant into its annual chart, its monthly balance and the
 * details of its transmission losses. The constructors do the work: they read the `VariantResults`
 * they are handed and lay out bands, tables and charts, without calling the calculation. What is
 * worked out here is limited to the usable gains, the sums over the component groups and their
 * shares. The balance table is driven by `balanceColumns`, so its heads and its cells follow one
 * list. The table of component groups is a report of its own, which the details nest beside their
 * last chart.
 */
#include "energymod/charts/balance_chart.h"
#include "energymod/charts/transmission_chart.h"
#include "energymod/reports/project/boxes.h"
#include "energymod/reports/project/project_reports.h"
#include "partscalc/rules/component_rules.h"
#include "platform/report/table.h"

namespace energymod {
namespace {

using namespace report;
using energycalc::VariantResults;

constexpr int yearlyChartHeight = 9810;
constexpr int monthlyChartHeight = 5610;
// Left free on all four sides between frame and chart. It is added to the chart's height, so the
// yearly chart takes a band of 9810 + 2 * 57 = 9924.
constexpr int chartPadding = 57;

/// A chart in a thin frame, across the page.
Section& addFramedChart(Report& report, chart::Chart chart, int height) {
    Section& band = report.addBand(height + 2 * chartPadding);
    band.frame({0, 0, contentWidth, band.height});
    band.chart({chartPadding, chartPadding, contentWidth - 2 * chartPadding, height}, std::move(chart));
    return band;
}

using energycalc::YearSeries;
using Series = YearSeries (*)(const VariantResults&);

// The row after the twelve months, which have the indices 0 to 11. `monthNames` has its thirteenth
// entry, "Jahr", at this index.
constexpr int yearIndex = 12;

// One column of the monthly table after the month's name. `series` is a plain function pointer, so
// the lambdas in the list below cannot capture anything and must get by with the results they are
// passed.
struct BalanceColumn {
    const char* caption;  ///< set by hand into lines that fit the narrow column, so no word is cut at random
    Series series;        ///< none for the usable gains, which are worked out here
    int decimals = 0;
};

YearSeries summed(const energycalc::Monthly& months) {
    return YearSeries::summed(months);
}

// clang-format off
const BalanceColumn balanceColumns[]{
    {"Trans-\nmissions-\nwärme-\nbedarf Q_{T}", [](const VariantResults& r) { return summed(r.balance.transmission); }},
    {"Trans-\nmissions-\nwärmebed.\ndurch\nWärme-\nbrücken", [](const VariantResults& r) { return summed(r.balance.bridges); }},
    {"Lüftungs-\nwärme-\nbedarf Q_{V}", [](const VariantResults& r) { return summed(r.balance.ventilation); }},
    {"Wärme-\ngewinn\ndurch\nNacht-\nabschal-\ntung", [](const VariantResults& r) { return summed(r.balance.setBack); }},
    {"Interne\nWärme-\ngewinne", [](const VariantResults& r) { return summed(r.balance.internalGains); }},
    {"Wärme-\ngewinn\ndurch\nStrahlung", [](const VariantResults& r) { return summed(r.balance.solarGains); }},
    {"Opake\nWärme-\ngewinn", [](const VariantResults& r) { return r.opaqueGains(); }},
    {"Wärme-\ngewinn\ndurch\nGlas-\nvorbau", [](const VariantResults& r) { return r.annexGains(); }},
    {"Gesamter\nWärme-\ngewinn", [](const VariantResults& r) { return summed(r.balance.gains); }},
    {"Ausnut-\nzungsgrad", [](const VariantResults& r) { return r.utilisation(); }, 2},
    {"Nutzbare\nWärme-\ngewinne", nullptr},
    {"Heiz-\nwärme-\nbedarf Q_{h}", [](const VariantResults& r) { return summed(r.balance.demand); }},
};
// clang-format on

const char* const monthNames[]{"Jan", "Feb",  "März", "April", "Mai", "Juni", "Juli",
                               "Aug", "Sept", "Okt",  "Nov",   "Dez", "Jahr"};

}  // namespace

zqrptVariantenGrafik_t_::zqrptVariantenGrafik_t_(const VariantResults& results, const ContentsPath& prefix) {
    // The band comes back by reference, so the page break and the contents entry can still be set
    // on it. The entry is set by hand because this report has no title to carry it.
    Section& band = addFramedChart(*this, CEVMonatGrafik::annual(results), yearlyChartHeight);
    band.newPageBefore = true;
    band.contents = prefix + ContentsPath{"Grafik"};
}

zqrptMonatsbilanzen_t_::zqrptMonatsbilanzen_t_(const VariantResults& results, const ContentsPath& prefix) {
    addTitle("Monatsbilanzen", prefix + ContentsPath{"Monatsbilanzen"});

    std::vector<Column> columns{{.caption = "Monat", .width = 640}};
    std::vector<YearSeries> series;
    for (const BalanceColumn& column : balanceColumns) {
        // The decimals decide the unit as well: a column without decimals is headed kWh/a, while
        // the utilisation with its 2 decimals is a ratio and gets none. An energy column given
        // decimals would lose its unit.
        columns.push_back(
            {.caption = column.caption, .decimals = column.decimals, .unit = column.decimals == 0 ? "[kWh/a]" : ""});
        // The empty series for the usable gains is a placeholder. It keeps `series` parallel to
        // `balanceColumns`, since the loop over the rows uses one index for both.
        series.push_back(column.series ? column.series(results) : YearSeries());
    }
    Table& table = addTable(std::move(columns), {.font = narrowFont(7.5)});

    // The usable gains of the year are the sum of those of the months, not the year's gains times its mean
    // utilisation. Like the stored results, the table shows single precision.
    const auto shown = [](const YearSeries& line, int month) {
        // Index 12 must not reach `months`; the year's figure is kept in a member of its own.
        return static_cast<float>(month < yearIndex ? line.months[month] : line.year);
    };
    const energycalc::Balance& balance = results.balance;
    double usableGains = 0;
    // Runs one step past December. The year has to come last, because its usable gains are the sum
    // gathered in the twelve passes before.
    for (int month = 0; month <= yearIndex; ++month) {
        std::vector<Cell> cells{monthNames[month]};
        for (std::size_t column = 0; column < std::size(balanceColumns); ++column) {
            if (balanceColumns[column].series) {
                cells.push_back(shown(series[column], month));
            } else if (month < yearIndex) {
                // Both factors are narrowed to single precision before they are multiplied in
                // double. Two months with gains of 1000 at 0.5 and 200 at 1.0 give 500 + 200 = 700
                // for the year; the total of 1200 at the mean of 0.75 would give 900.
                const double usable =
                    double(static_cast<float>(balance.utilisation[month])) * static_cast<float>(balance.gains[month]);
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
    // The chart ends the report, so its band need not stay together with a following one.
    addFramedChart(*this, CEVMonatGrafik::monthly(results), monthlyChartHeight).keepWithNext = false;
}

zqrptBauteilWBrVerl_t_::zqrptBauteilWBrVerl_t_(const VariantResults& results) {
    datalink::CEnumsCollection kinds;
    partscalc::modComRB::FillEnumBauteilArt(kinds);
    // The groups by their kinds; the inner walls, windows and doors are one group. The thermal bridges have no row.
    using enum energycalc::ComponentClass;
    // Pairs the code that names a group in the list of kinds with its class in the results. The
    // order here is the order of the rows, and the sums run over the same array, so a group added
    // here enters rows, sums and shares together.
    const std::pair<int, energycalc::ComponentClass> groups[] = {{1, OuterWall}, {2, OuterWindow},    {3, OuterDoor},
                                                                 {4, Roof},      {5, Inner},          {6, Ceiling},
                                                                 {7, Floor},     {10, CeilingOverAir}};
    // As stored, in single precision, and by the digits the single holds, as the result page shows them.
    const auto areaOf = [&](energycalc::ComponentClass group) {
        return core::ownDigits(static_cast<float>(results.envelope.of(group).area));
    };
    const auto lossOf = [&](energycalc::ComponentClass group) {
        return core::ownDigits(static_cast<float>(results.envelope.of(group).annualLoss));
    };

    // The totals are needed before the first row is written, as each row shows its share of them.
    // They add the same figures that the rows print, before these are rounded to the column's
    // decimals.
    double areaSum = 0;
    double lossSum = 0;
    for (const auto& [code, group] : groups) {
        areaSum += areaOf(group);
        lossSum += lossOf(group);
    }
    // Without any area or loss the division would give no number, so the share becomes 0, which
    // `unlessZero` then leaves blank. An area of 30 out of 120 gives 25.
    const auto share = [](double part, double whole) { return whole != 0 ? 100 * part / whole : 0.0; };
    // Tests the value before it is rounded: exactly 0 leaves the cell empty, while a share of 0.04
    // still prints, as 0.0.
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
    // A group the building lacks keeps its row, with blank figures, so the table has eight rows
    // for any variant.
    for (const auto& [code, group] : groups) {
        const double area = areaOf(group);
        const double loss = lossOf(group);
        const QString name = code == 5 ? "Innenbauteile" : kinds.GetLongDesc(code).trimmed();
        table.addRow({name, unlessZero(area, 2), unlessZero(share(area, areaSum), 1), unlessZero(loss, 0),
                      unlessZero(share(loss, lossSum), 1)});
    }
    // The 100 is fixed text and not the sum of the printed shares, which after rounding may come
    // to 99.9 or 100.1.
    table.addSum({"Summe", areaSum, "100", lossSum, "100"});
}

zqrptTransWB_t_::zqrptTransWB_t_(const VariantResults& results, const ContentsPath& prefix) {
    using enum EVTortenGrafiktyp;
    using enum EVTortenGrafikDarst;
    const auto draw = [&](EVTortenGrafiktyp kind, EVTortenGrafikDarst look) {
        return CEVTransmissGrafik{kind, look}.drawGrafik(results.envelope);
    };
    // The details are filed below the balance table in the contents. Where only the envelope was checked no balance
    // is printed, so they stand on their own rather than under a caption that leads to no table.
    addTitle("Details",
             prefix + (results.fullRun ? ContentsPath{"Monatsbilanzen", "Details"} : ContentsPath{"Details"}));
    // Two charts to a row, the table of the groups beside the last.
    constexpr int column = contentWidth / 2 + 57;
    // The half page less 57 on either side of the middle, which leaves 114 between the charts.
    // With a content width of 10000 the right column would start at 5057 and both would be 4943
    // wide.
    constexpr int width = contentWidth - column;
    constexpr int height = 4100;
    constexpr int pitch = height + 150;
    // Three rows, with the space of 150 between them but not below the last: 2 * 4250 + 4100 =
    // 12600.
    Section& band = addBand(2 * pitch + height);
    band.chart({0, 0, width, height}, draw(Flaeche, Prozentual));
    band.chart({column, 0, width, height}, draw(Flaeche, Absolut));
    band.chart({0, pitch, width, height}, draw(Transmission, Prozentual));
    band.chart({column, pitch, width, height}, draw(Transmission, Absolut));
    band.chart({0, 2 * pitch, width, height}, draw(Transmission, Spezifisch));
    // The sixth place holds the table instead of a chart. The frame has the size of a chart, and
    // the nested report is inset by the padding on each side so that it does not touch the lines.
    band.frame({column, 2 * pitch, width, height});
    band.subReport(
            {column + chartPadding, 2 * pitch + chartPadding, width - 2 * chartPadding, height - 2 * chartPadding})
        .setReport(std::make_unique<zqrptBauteilWBrVerl_t_>(results));
}

}  // namespace energymod
