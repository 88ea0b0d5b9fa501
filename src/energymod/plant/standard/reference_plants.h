/// The published results of the 79 example plants of DIN V 4701-10 Beiblatt 1, from `resources/reference_plants.json`.
/// The file names every plant and its axes, but holds only part of the values; the others are absent.
#pragma once

#include <QStringList>

#include <optional>
#include <vector>

namespace plant {

enum class ReferenceQuantity {
    ExpenditureFactor,  ///< e_P
    HeatEnergy,         ///< q_E, kWh/(m²·a)
    AuxiliaryEnergy,    ///< q_HE, kWh/(m²·a)
};

struct ReferenceTable {
    std::vector<float> areas;    ///< A_N, m²
    std::vector<float> demands;  ///< q_h, kWh/(m²·a); a single 1 for the auxiliary energy, which does not depend on it
    std::vector<std::vector<std::optional<float>>> rows;  ///< one per demand, with one cell per area

    bool hasValues() const;
    /// Interpolated, and clamped to the axes. Absent if a cell that it needs is.
    std::optional<float> at(float An, float qh) const;
};

/// "01" to "06", then "A01" to "A71".
QStringList referencePlantIds();

/// For an unknown id, a table without axes.
ReferenceTable GetAnlageTable(const QString& id, ReferenceQuantity quantity);

/// The id that a catalogue plant's name stands for: "A07" for "Anlage 07 nach …", "01" for "01 - NT-Kessel …".
QString AnlageNameToID(const QString& name);

}  // namespace plant
