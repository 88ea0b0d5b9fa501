/// Brings a list of component rows up to date with the elements that they refer to.
#pragma once

#include "partscalc/physics/element_calculator.h"

namespace partscalc {

/// Replaces the members that follow each row of an element group by those the group has now, and numbers all rows
/// from 1. A group that contains itself gets no members and is reported.
Findings initElemGrpAll(std::vector<BtBauteil_t_>& rows, ElementSource& source);

/// Gives each row the U-value and the window data of its element, and works out the gross and net areas.
Findings getRBBauteilDaten(std::vector<BtBauteil_t_>& rows, ElementCalculator& elements);

/// `getRBBauteilDaten` for the members of an element group; also reports a member that leads into a cycle.
Findings calculateGroup(std::vector<BtBauteil_t_>& members, ElementCalculator& elements);

}  // namespace partscalc
