/// Two dialogs for a grid's columns. Both work on `properties` and write them into the grid's declaration.
#pragma once

#include "uikit/grid/grid.h"

namespace uikit {

/// Copies, cuts, inserts and deletes whole columns, or the lines of a tree grid. A grid whose columns have
/// changed is left unbound.
void editColumns(Grid& grid, datalink::CZQCMProperties& properties);

/// Edits the headings that span several columns. True if the text was edited, even if that was then discarded.
bool editHeaderJoinCols(Grid& grid, datalink::CZQCMProperties& properties);

}  // namespace uikit
