/*
 * Reads the tables of the reference plants from a JSON resource in the program and interpolates in
 * them over area and demand. GetAnlageTable picks the table for a plant and a quantity, keeping
 * cells without a number as absent. ReferenceTable::at then gives a value only if no absent cell
 * enters into it.
 */
#include "energymod/plant/standard/reference_plants.h"

#include "energymod/plant/standard/lookup_table.h"
#include "platform/core/error.h"
#include "platform/core/locale.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>

namespace plant {
namespace {

const QJsonObject& referenceData() {
    // Parsed on the first call and kept from then on. If the initialiser throws, the object stays
    // uninitialised and the next call tries again.
    static const QJsonObject data = [] {
        QFile file(":/plant/reference_plants.json");
        const auto document =
            file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()) : QJsonDocument();
        // A file that can't be opened, invalid JSON and a top level that isn't an object all end
        // up here.
        if (!document.isObject())
            throw core::Error("modAnlagen->GetAnlageTable: Die Tabellen der Beispielanlagen sind nicht lesbar");
        return document.object();
    }();
    return data;
}

std::vector<float> axisOf(const QJsonValue& numbers) {
    std::vector<float> axis;
    for (const QJsonValue number : numbers.toArray())
        axis.push_back(number.toDouble());
    return axis;
}

/// Whatever `numbers` lacks of `count` cells is absent.
std::vector<std::optional<float>> rowOf(const QJsonValue& numbers, std::size_t count) {
    std::vector<std::optional<float>> row(count);
    for (std::size_t column = 0; column < count; ++column) {
        // An index past the end yields an undefined value, so short rows and null cells are
        // treated alike.
        if (const QJsonValue cell = numbers[column]; cell.isDouble())
            row[column] = cell.toDouble();
    }
    return row;
}

}  // namespace

bool ReferenceTable::hasValues() const {
    return std::ranges::any_of(
        rows, [](const auto& row) { return std::ranges::any_of(row, [](auto cell) { return cell.has_value(); }); });
}

std::optional<float> ReferenceTable::at(float An, float qh) const {
    // This also keeps a table without rows away from CInterPol, which would throw.
    if (!hasValues())
        return {};
    // A NaN spoils exactly those results that are blended from its cell.
    LookupTable table{areas, demands, {}};
    for (const auto& row : rows) {
        auto& values = table.rows.emplace_back();
        for (const auto& cell : row)
            values.push_back(cell.value_or(std::numeric_limits<float>::quiet_NaN()));
    }
    const float value = CInterPol(table).f(An, qh);
    return std::isnan(value) ? std::nullopt : std::optional(value);
}

QStringList referencePlantIds() {
    return referenceData()["plants"].toObject().keys();
}

ReferenceTable GetAnlageTable(const QString& id, ReferenceQuantity quantity) {
    // An unknown id gives an undefined value and thus an empty table, for which at() returns
    // nothing.
    const QJsonValue entry = referenceData()["plants"][id];
    if (!entry.isObject())
        return {};

    ReferenceTable table{.areas = axisOf(referenceData()["areaAxes"][entry["axis"].toString()])};
    if (quantity == ReferenceQuantity::AuxiliaryEnergy) {
        // Auxiliary energy doesn't depend on demand. With a single entry on this axis, at()
        // returns the same value for any qh.
        table.demands = {1};
        table.rows = {rowOf(entry["qHE"], table.areas.size())};
        return table;
    }
    table.demands = axisOf(referenceData()["demands"]);
    const QJsonValue byDemand = entry[quantity == ReferenceQuantity::ExpenditureFactor ? "eP" : "qE"];
    // The demand is turned back into text to serve as the key, so 40 looks up "40"; a key spelled
    // "40.0" would not be found.
    for (float demand : table.demands)
        table.rows.push_back(rowOf(byDemand[QString::number(demand)], table.areas.size()));
    return table;
}

QString AnlageNameToID(const QString& name) {
    // Skips the word and the character after it: "Anlage 12" becomes "A12".
    if (name.startsWith("Anlage"))
        return ('A' + name.mid(7, 3)).trimmed();
    // Other names must start with a two-character number, or the result is empty.
    return core::parseNumber(name.left(2)) ? name.left(2) : QString();
}

}  // namespace plant
