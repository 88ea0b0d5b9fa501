/*
 * Holds a flat table of values for plants and groups and draws it as bars. `InitClass` comes
 * first, since it sets the counts and sizes the values and both lists of names; calling it again
 * empties them. The setters then fill the table, and `drawGrafik` reads it by the same formula as
 * `position`, plants × group + plant, with both indices counted from 0.
 */
#include "energymod/charts/comparison_chart.h"

#include "platform/core/error.h"

#include <limits>

namespace energymod {
namespace {

constexpr std::array<QColor, 4> screenColors{QColor(255, 0, 0), QColor(0, 0, 255), QColor(255, 255, 0),
                                             QColor(0, 255, 255)};
constexpr std::array<QColor, 4> printColors{QColor(150, 150, 150), QColor(120, 120, 120), QColor(100, 100, 100),
                                            QColor(80, 80, 80)};

// `[[noreturn]]` lets the callers go on to the access after the check without an else branch.
[[noreturn]] void outOfRange(const char* routine) {
    throw core::Error(core::errc::outOfRange,
                      QString("C4701AnlageGrafik->%1: Index außerhalb des Bereichs").arg(routine));
}

}  // namespace

void C4701AnlageGrafik::InitClass(int nKostengruppen, int nAnzahlAnlagen) {
    // The product is formed in 64 bits, so the check itself cannot overflow. 200 groups of 200
    // plants make 40000 cells, more than 32767, and throw before any member has changed.
    const qint64 cells = qint64{nKostengruppen} * nAnzahlAnlagen;
    if (nKostengruppen < 0 || nAnzahlAnlagen < 0 || cells > std::numeric_limits<std::int16_t>::max())
        throw core::Error(core::errc::overflow, "C4701AnlageGrafik->InitClass: Überlauf");
    groups_ = nKostengruppen;
    plants_ = nAnzahlAnlagen;
    // Values and names each get one spare entry, so an index equal to the count is still accepted
    // for a name. 2 groups of 3 plants give 7 values, 4 plant names and 3 group names.
    values_.assign(static_cast<std::size_t>(cells) + 1, 0.f);
    plantNames_ = QStringList(plants_ + 1);
    groupNames_ = QStringList(groups_ + 1);
}

// With 3 plants, plant 2 of group 1 lies at 3 × 1 + 2 = 5, and so does plant 5 of group 0. The
// 16-bit limits are tested before the table's size, so a position far outside reports an overflow,
// not a bad index. Before `InitClass` the table is empty and no position is valid.
int C4701AnlageGrafik::position(int nAnlage, int nGruppe) const {
    // Only the position counts: the indices themselves are not checked against the counts.
    constexpr qint64 least = std::numeric_limits<std::int16_t>::min();
    constexpr qint64 most = std::numeric_limits<std::int16_t>::max();
    const qint64 product = qint64{plants_} * nGruppe;
    const qint64 at = product + nAnlage;
    if (product < least || product > most || at < least || at > most)
        throw core::Error(core::errc::overflow, "C4701AnlageGrafik->Dat: Überlauf");
    if (at < 0 || at >= std::ssize(values_))
        outOfRange("Dat");
    return static_cast<int>(at);
}

void C4701AnlageGrafik::setDat(int nAnlage, int nGruppe, float value) {
    values_[static_cast<std::size_t>(position(nAnlage, nGruppe))] = value;
}

QString C4701AnlageGrafik::AnlagenBez(int nAnlage) const {
    if (nAnlage < 0 || nAnlage >= plantNames_.size())
        outOfRange("AnlagenBez");
    return plantNames_[nAnlage];
}

void C4701AnlageGrafik::setAnlagenBez(int nAnlage, const QString& name) {
    if (nAnlage < 0 || nAnlage >= plantNames_.size())
        outOfRange("AnlagenBez");
    plantNames_[nAnlage] = name;
}

QString C4701AnlageGrafik::KostenBez(int nGruppe) const {
    if (nGruppe < 0 || nGruppe >= groupNames_.size())
        outOfRange("KostenBez");
    return groupNames_[nGruppe];
}

void C4701AnlageGrafik::setKostenBez(int nGruppe, const QString& name) {
    if (nGruppe < 0 || nGruppe >= groupNames_.size())
        outOfRange("KostenBez");
    groupNames_[nGruppe] = name;
}

chart::BarChart C4701AnlageGrafik::drawGrafik() const {
    chart::BarChart chart;
    chart.look.background = bColor ? QColor(240, 240, 240) : QColor(Qt::white);
    chart.look.plot = bColor ? QColor(128, 128, 128) : QColor(Qt::white);
    chart.look.grid = bColor ? QColor(Qt::white) : QColor(Qt::black);
    if (bColor)
        chart.look.fontScale = 1.3;
    // Leaves out the spare last name, so that there are as many categories as values in each
    // series.
    chart.categories = plantNames_.mid(0, plants_);
    for (int group = 0; group < groups_; ++group) {
        chart::Series& series = chart.series.emplace_back();
        series.name = groupNames_[group];
        // From the fifth group on, a series keeps the chart's default colour.
        if (group < std::ssize(screenColors))
            series.color = (bColor ? screenColors : printColors)[static_cast<std::size_t>(group)];
        // Both indices stay below their counts, so the position is inside the table without a
        // check, and the spare last value is never drawn.
        for (int plant = 0; plant < plants_; ++plant)
            series.values.push_back(values_[static_cast<std::size_t>(plants_ * group + plant)]);
    }
    if (eGrafik == Consumption) {
        chart.left.title = "Leistung kWh";
        chart.right.title = "Wasser kg";
        // `back` needs at least one series; a table without groups has none.
        if (!chart.series.empty())
            chart.series.back().side = chart::Side::Right;
    } else {
        chart.left.title = "Kosten €";
        chart.stacked = eGrafik == CostsStacked;
        // On paper the plant names read upwards, in smaller type; the consumption picture keeps the usual size.
        if (!bColor) {
            chart.uprightCategories = true;
            chart.look.fontScale = 0.75;
        }
    }
    return chart;
}

}  // namespace energymod
