/// The grids of a form of which each shows the children of the record that is current in the one before.
#pragma once

#include "datalink/source/source_types.h"

namespace uikit {

class CZqTreGrd;

using BoundGrids = std::vector<std::shared_ptr<CZqTreGrd>>;

/// Puts the chain first, from its root down, and links it. Throws unless there is at most one chain, without a ring
/// and without a tree grid.
void linkChain(BoundGrids& grids);

/// Configures and binds the linked grids. `keyValues` are the keys above the first grid's block and, if there are
/// more, the rows at which the chain starts. Throws.
void bindChain(const BoundGrids& grids, datalink::RowValues keyValues);

}  // namespace uikit
