/*
 * Turns calculation results into stacked bar charts with totals drawn as lines. `monthly`,
 * `annual` and `comparison` each hand `balanceChart` a callback that yields the values of one
 * series; `balanceChart` picks the items, sets the signs and attaches the names. Names, items and
 * monthly values are matched by position alone, so the item tables, `monthsOf` and
 * `GetBilanzNamen` must change together.
 */
#include "energymod/charts/balance_chart.h"

#include "energymod/hub/vocabulary.h"

#include <cmath>
#include <limits>

namespace energymod::CEVMonatGrafik {
namespace {

using energycalc::Monthly;
using energycalc::VariantResults;
using energycalc::VariantSummary;
using Kind = chart::Series::Kind;

// Decides sign and shape: losses are stacked upwards as they are, savings and gains are negated,
// totals become lines. Only gains are weighted by the utilisation in `annual`, which is why a
// saving has a role of its own.
enum class Role { Loss, Saving, Gain, Total };

/// One series. The tables below are in the order of `GetBilanzNamen`.
struct Item {
    Role role;
    QColor color;
    // Read by `comparison` only; the monthly and annual charts find their values by index.
    float VariantSummary::*summary;
};

// clang-format off
constexpr std::array buildingItems{
    Item{Role::Loss,   {0, 0, 255},     &VariantSummary::transmission},
    Item{Role::Loss,   {0, 255, 0},     &VariantSummary::bridges},
    Item{Role::Loss,   {0, 255, 255},   &VariantSummary::ventilation},
    Item{Role::Saving, {128, 128, 128}, &VariantSummary::setBack},
    Item{Role::Gain,   {255, 0, 255},   &VariantSummary::usedInternalGains},
    Item{Role::Gain,   {255, 255, 0},   &VariantSummary::usedSolarGains},
    Item{Role::Gain,   {128, 128, 0},   &VariantSummary::opaqueGains},
    Item{Role::Gain,   {255, 255, 255}, &VariantSummary::usedAnnexGains}};
constexpr Item hotWater     {Role::Loss,  {0, 128, 128}, &VariantSummary::hotWater};
constexpr Item plantLosses  {Role::Loss,  {0, 128, 0},   &VariantSummary::plantLosses};
constexpr Item heatingDemand{Role::Total, {255, 0, 0},   &VariantSummary::heatingDemand};
constexpr Item primaryEnergy{Role::Total, {128, 0, 128}, &VariantSummary::primaryEnergy};
// clang-format on

/// The transmission includes the thermal bridges, which have a bar of their own: stacked on the whole transmission
/// they would be counted twice.
Monthly withoutBridges(const Monthly& transmission, const Monthly& bridges) {
    Monthly rest;
    std::ranges::transform(transmission, bridges, rest.begin(), std::minus());
    return rest;
}

// The entries follow `buildingItems`, with the demand last: it has index 8, the place
// `heatingDemand` takes behind the eight building items in `balanceChart`.
std::array<Monthly, buildingItems.size() + 1> monthsOf(const VariantResults& results) {
    const energycalc::Balance& balance = results.balance;
    return {withoutBridges(balance.transmission, balance.bridges),
            balance.bridges,
            balance.ventilation,
            balance.setBack,
            balance.internalGains,
            balance.solarGains,
            balance.opaqueGains,
            results.envelope.annexGains,
            balance.demand};
}

using ValuesOf = std::function<std::vector<double>(const Item& item, int index)>;

chart::BarChart balanceChart(BalanceKind kind, const QString& title, const QStringList& categories,
                             const ValuesOf& valuesOf) {
    chart::BarChart bars;
    bars.title = title;
    bars.categories = categories;
    bars.stacked = true;
    // The months and the variants' names read upwards in every picture, as on the printed balance.
    bars.uprightCategories = true;
    bars.left.title = "Gewinn / Verlust [kWh/a]";
    bars.look.plot = QColor(128, 128, 128);
    bars.look.grid = Qt::white;

    // A comparison gets twelve series, the other two kinds nine. `heatingDemand` comes directly
    // after the building items only in those two, so the indices of `monthsOf` do not fit a
    // comparison.
    std::vector<Item> items(buildingItems.begin(), buildingItems.end());
    if (kind == BalanceKind::Comparison)
        items.insert(items.end(), {hotWater, plantLosses, heatingDemand, primaryEnergy});
    else
        items.push_back(heatingDemand);

    const QStringList names = GetBilanzNamen(kind);
    for (int index = 0; const Item& item : items) {
        std::vector<double> values = valuesOf(item, index);
        // A gain of 500 is drawn at -500. NaN stays NaN, so a missing value remains missing.
        if (item.role == Role::Saving || item.role == Role::Gain)
            for (double& value : values)
                value = 0 - value;  // never a negative zero
        // A line through a single point would hardly show.
        if (item.role == Role::Total && values.size() == 1 && std::isfinite(values.front()))
            bars.rules.push_back({values.front(), item.color, chart::LineStyle::Solid, {}});
        // A single total gets its series as well as the rule across the plot, so it keeps its name
        // and its place in the order.
        const Kind drawn = item.role == Role::Total ? Kind::Line : Kind::Bars;
        bars.series.push_back({names[index++], std::move(values), item.color, drawn, chart::Side::Left, {}});
    }
    return bars;
}

}  // namespace

chart::BarChart monthly(const VariantResults& results) {
    const auto months = monthsOf(results);
    return balanceChart(
        BalanceKind::Monthly, "Heizwärmebedarf Monatsbilanz", GetMonatsNamen(),
        [&](const Item&, int index) { return std::vector(months[index].begin(), months[index].end()); });
}

chart::BarChart annual(const VariantResults& results) {
    const auto months = monthsOf(results);
    // The balance holds the gains in full, and a single factor weights them for the year: 4000
    // kWh/a at a mean utilisation of 0.9 give 3600, drawn at -3600. Losses, the saving and the
    // demand are multiplied by 1.
    const double utilisation = results.balance.utilisation.mean();
    return balanceChart(BalanceKind::Annual, "Heizwärmebedarf", {"Jahr"}, [&](const Item& item, int index) {
        return std::vector{months[index].year() * (item.role == Role::Gain ? utilisation : 1)};
    });
}

chart::BarChart comparison(const std::vector<ComparedVariant>& variants) {
    QStringList names;
    for (const ComparedVariant& variant : variants)
        names << variant.values.name.trimmed();
    // The member pointer serves as the item's identity here. Values that were not calculated
    // become NaN instead of 0, which would pass for a result. Transmission is reduced by the
    // bridges as in `withoutBridges`: 10000 with 800 for bridges gives 9200.
    const auto valueOf = [](const ComparedVariant& variant, float VariantSummary::*item) -> double {
        const VariantSummary& values = variant.values;
        if ((item == &VariantSummary::plantLosses && !variant.lossesKnown) ||
            (item == &VariantSummary::primaryEnergy && !variant.primaryCalculated))
            return std::numeric_limits<double>::quiet_NaN();
        return item == &VariantSummary::transmission ? values.transmission - values.bridges : values.*item;
    };
    chart::BarChart bars =
        balanceChart(BalanceKind::Comparison, "Energie Vergleich", names, [&](const Item& item, int) {
            // One value for each variant, in the order of `names`, including the NaN ones;
            // skipping one would shift the later values to the wrong variant.
            std::vector<double> values;
            for (const ComparedVariant& variant : variants)
                values.push_back(valueOf(variant, item.summary));
            return values;
        });
    bars.valueTable = true;
    return bars;
}

QString toolTip(const chart::BarChart& chart, const chart::Hit& hit) {
    if (hit.kind != chart::Hit::Kind::Value)
        return {};
    // The value is the one drawn, so a gain appears with its minus sign, rounded to whole kWh.
    const chart::Series& series = chart.series.at(hit.series);
    return QString("%1 %2 kWh/a").arg(series.name).arg(std::llround(series.values.at(hit.point)));
}

}  // namespace energymod::CEVMonatGrafik
