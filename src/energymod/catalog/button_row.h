/// The catalogues' dialogs place their buttons themselves rather than in the usual row.
#pragma once

#include <vector>

class QPushButton;

namespace energymod {

/// Lays the dialog's buttons out from the left in the order given; `nullptr` stands for the free room between them.
void placeButtons(const std::vector<QPushButton*>& row);

}  // namespace energymod
