/// The three rows of a strand's generators as the generation page shows them: which place holds which kind, its
/// basis, carrier and results, and what the user may choose in each cell.
#pragma once

#include "energymod/plant/choices.h"

#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace plant {

class C4701Strang;

/// One place of the strand. Numbers are those stored; the shares are fractions.
struct GeneratorRow {
    enum Column { Label, CalcValue, Art, Carrier_, Fp, Alpha, E, QHE, columnCount };

    QString label;
    Basis basis = Basis::Ignored;
    GeneratorKind kind = GeneratorKind::None;
    Carrier carrier = Carrier::None;
    float fp = 0;
    float alpha = 0;
    float e = 0;    ///< expenditure factor
    float qHE = 0;  ///< auxiliary energy, kWh/(m²·a)
};

using GeneratorRows = std::array<GeneratorRow, generatorSlots.size()>;
using ChoiceItems = std::vector<std::pair<int, QString>>;

/// The labels and fixed kinds of the strand's kind, with its generators in the rows of their IDs.
GeneratorRows FillErzeugerGrid(C4701Strang& strang);

/// Applies the cell of `rows` that the user has edited to the strand's generators, and writes back into `rows`
/// what follows. Throws if no generator of the chosen kind can be made.
void EditErzeugerGrid(GeneratorRow::Column column, Slot row, GeneratorRows& rows, C4701Strang& strang);

/// The entries of a cell's drop-down list, in their order. Empty for a cell without a list.
ChoiceItems FetchDLItems(GeneratorRow::Column column, Slot row, const GeneratorRows& rows, const C4701Strang& strang);

/// Which cells of the row take no input.
std::array<bool, GeneratorRow::columnCount> FetchReadOnlyCells(Slot row, const GeneratorRows& rows,
                                                               const C4701Strang& strang);

}  // namespace plant
