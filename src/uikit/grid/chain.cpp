/*
 * Sorts a form's grids so that the hierarchical chain stands first, links each grid of it to the
 * next, and binds all of them to their data. linkChain() must run before bindChain(), which takes
 * the first grid for the root and follows the links. Without key values the grids are bound from
 * the last to the first; with them, the binding can walk down the chain along the keys.
 */
#include "uikit/grid/chain.h"

#include "corelib/records/recordset_functions.h"
#include "uikit/grid/tree_grid.h"

#include <span>

namespace uikit {
namespace {

using Bound = std::shared_ptr<CZqTreGrd>;
using corelib::IZqRecordset;

constexpr char severalRoots[] = "Der hierarchische ZqTreGrd-Aufbau hat mehr als eine Wurzel";

QString successorName(const Bound& grid) {
    return grid->view().properties().HierarchicalSuccessor.trimmed();
}

bool hasSuccessor(const Bound& grid) {
    return !successorName(grid).isEmpty();
}

// Names are compared without regard to case.
bool pointsTo(const Bound& from, const Bound& to) {
    return successorName(from).compare(to->name(), Qt::CaseInsensitive) == 0;
}

Bound successorAmong(const BoundGrids& grids, const Bound& grid) {
    const auto found = std::ranges::find_if(grids, [&](const Bound& other) { return pointsTo(grid, other); });
    return found == grids.end() ? nullptr : *found;
}

/// The grid and those that follow it. Throws if they form a ring.
BoundGrids chainFrom(const BoundGrids& grids, const Bound& first) {
    BoundGrids chain;
    // The walk also ends at a successor name that no grid bears; linkChain() deals with that
    // later.
    for (Bound grid = first; grid; grid = successorAmong(grids, grid)) {
        if (std::ranges::count(chain, grid) > 0)
            throw core::Error("Der hierarchische ZqTreGrd-Aufbau bildet einen Kreis.\r\nGrid: " + grid->name());
        chain.push_back(grid);
    }
    return chain;
}

// The longest chain wins, and that is the one seen from its root: for A to B to C, starting at A
// gives three grids and starting at B two. The other grids follow in their old order. The list is
// replaced at the very end, so a throw leaves it as it was.
void putChainFirst(BoundGrids& grids) {
    BoundGrids ordered;
    for (const Bound& grid : grids) {
        if (grid->view().TreeModus() && hasSuccessor(grid))
            throw core::Error("In ZqTreGrd-Grids welches TreeModus = True hat, darf kein HierarchicalSuccessor "
                              "haben.\r\nGrid: " +
                              grid->name());
        if (BoundGrids chain = chainFrom(grids, grid); hasSuccessor(grid) && chain.size() > ordered.size())
            ordered = std::move(chain);
    }
    for (const Bound& grid : grids)
        if (std::ranges::count(ordered, grid) == 0)
            ordered.push_back(grid);
    grids = std::move(ordered);
}

[[noreturn]] void failAtLink(const Bound& grid) {
    throw core::Error("Der Hierarchical-ZqTreGrd-Control-Nachfolger '" + successorName(grid) + "' vom Control'" +
                      grid->name() + "' wurde nicht gefunden\r\noder\r\n" + severalRoots);
}

IZqRecordset& recordsOf(const Bound& grid) {
    if (!grid->recordset())
        throw core::Error("Im ZqTreGrd " + grid->name() + " kein ZqRecordset in der 0 Spalte gefunden!");
    return *grid->recordset();
}

/// Reads the grid's block and goes to the row that the keys name, or else to the first, whose keys they then
/// take over. False if the keys say nothing about the grids below.
bool followKeys(IZqRecordset& records, corelib::Values& keys) {
    // With a KeyCount of 3, two keys name the block and the third the row. One given key is too
    // few and returns false, two return true without choosing a row, and three or more go on to
    // look for the row.
    const int given = static_cast<int>(keys.size());
    const int parentKeys = records.KeyCount() - 1;
    corelib::SetZqRsKeys(records, keys, {.iMaxCountKeys = std::min(given, parentKeys)});
    if (parentKeys >= given)
        return parentKeys == given;
    records.setValue(parentKeys, keys[parentKeys]);
    if (records.goTo())
        return true;
    // An empty block has no row whose keys could be passed down.
    if (!records.First())
        return false;
    // There is room for the row's keys, since at this point at least KeyCount() values were given.
    // Keys (1, 5, 7) in a grid with two keys become (1, 8, 7) if row 5 is missing and the first
    // row is 8; the next grid then reads the children of 8.
    std::ranges::copy(records.keys(), keys.begin());
    return true;
}

void bindAlongKeys(const BoundGrids& grids, corelib::Values keys) {
    // The first grid is left out because bindChain() has configured it already.
    for (auto grid = grids.begin() + 1; grid != grids.end(); ++grid)
        (*grid)->Config();
    auto grid = grids.begin();
    // The last grid of the chain has no successor set, so the walk stops there at the latest and
    // never leaves the list.
    while (followKeys(recordsOf(*grid), keys) && !(*grid)->HierarchicalSuccessor.expired())
        (*grid++)->BoundToZqDs(false);
    for (; grid != grids.end(); ++grid)
        (*grid)->BoundToZqDs(true);
}

/// From the last to the first, so that a grid finds its successor ready.
void bindEach(std::span<const Bound> grids) {
    for (auto grid = grids.rbegin(); grid != grids.rend(); ++grid) {
        (*grid)->Config();
        (*grid)->BoundToZqDs(!hasSuccessor(*grid));
    }
}

}  // namespace

void linkChain(BoundGrids& grids) {
    putChainFirst(grids);
    bool chainEnded = false;
    // A single grid has nothing to be linked to; putChainFirst() has checked it all the same.
    for (std::size_t i = 0; grids.size() > 1 && i < grids.size(); ++i) {
        const Bound& grid = grids[i];
        if (!hasSuccessor(grid)) {
            chainEnded = true;
            continue;
        }
        // Rings are ruled out by now, so the name at the end of the list matches no grid. This
        // test also keeps grids[i + 1] below within the list.
        if (!chainEnded && i + 1 == grids.size())
            throw core::Error("Das ZqTreGrd-Control '" + grid->name() +
                              "' darf keinen Hierarchical-ZqTreGrd-Control-Nachfolger haben");
        // With A to B and C to D the order is A, B, C, D. The chain ends at B, so C's successor
        // reveals a second chain.
        if (chainEnded || !pointsTo(grid, grids[i + 1]))
            failAtLink(grid);
        if (grids[i + 1]->view().TreeModus())
            throw core::Error("Das ZqTreGrd '" + grids[i + 1]->name() +
                              "' zeigt über den HierarchicalSuccessor \r\n"
                              "auf ein Grid, welche im TreeModus dargestellt wird");
        grid->HierarchicalSuccessor = grids[i + 1];
    }
}

void bindChain(const BoundGrids& grids, datalink::RowValues keyValues) {
    if (grids.empty())
        return;
    const Bound& root = grids.front();
    // Without a chain and without keys the grids do not depend on one another.
    if (!hasSuccessor(root) && keyValues.empty())
        return bindEach(grids);

    root->Config();
    IZqRecordset& records = recordsOf(root);
    // The values name just the root's block, as two values do for a KeyCount of 3, or none for a
    // KeyCount of 1. The grids below are bound first and the root last.
    if (records.KeyCount() - 1 == std::ssize(keyValues)) {
        records.readBlockOf(keyValues);
        bindEach(std::span(grids).subspan(1));
        root->BoundToZqDs(true);
    } else if (keyValues.empty()) {
        throw core::Error("Es wurden hierarchische ZqTreGrds angegeben, \r\naber bei Create wurden keine \r\n"
                          "Schlüsselwerte übergeben.");
    } else {
        bindAlongKeys(grids, std::move(keyValues));
    }
}

}  // namespace uikit
