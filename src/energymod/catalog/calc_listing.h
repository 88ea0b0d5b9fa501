/// Developer checks of the module's own plant calculation against the published results of the example plants,
/// reached only by keys in the plant catalogue.
///
/// Both run every catalogue plant on the current variant inside a transaction that is never committed, so that
/// the user's plant, floor area and demands are as they were afterwards; the files go to the project folder.
#pragma once

#include "energymod/plant/choices.h"

#include <QString>

#include <vector>

namespace energymod {

class CData_t_;

/// For each catalogue position: the plant's id and the summed magnitudes of the deviations of WE, HE and e_P.
struct DeviationRow {
    QString id;  ///< empty until a plant was compared at this row
    double heat = 0;
    double auxiliary = 0;
    double factor = 0;
};

/// Kept for the life of the process, as the sweep prints what the listings have added up.
class DeviationTable {
public:
    static constexpr int publishedPlants = 79;

    DeviationTable() { clear(); }
    void clear() { rows_.assign(publishedPlants, {}); }
    DeviationRow& at(int position);
    const std::vector<DeviationRow>& rows() const { return rows_; }

private:
    std::vector<DeviationRow> rows_;
};

DeviationTable& deviations();

/// "evcalc.txt": one line for each catalogue plant with own values, reference values and deviations.
void WriteCalcListing(CData_t_& data, const QString& fileName);
/// The listing at 24 sample points of A_N and q_h, and "DeltaAll.txt" with the mean deviations.
void WriteDeltaAll(CData_t_& data);
/// The energy carriers that the current variant draws on, largest first; equal ones in ascending order.
std::vector<plant::Carrier> GetETraegerList(const CData_t_& data);

}  // namespace energymod
