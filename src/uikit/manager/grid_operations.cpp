// What the manager does for grids alone.
#include "uikit/grid/chain.h"
#include "uikit/grid/tree_grid.h"
#include "uikit/manager/control_manager.h"

namespace uikit {
namespace {

// An unknown name and a control of another kind end in the same error, so callers run this inside
// a guard.
std::shared_ptr<CZqTreGrd> gridNamed(const CzqControlManager& manager, const QString& name) {
    if (auto grid = std::dynamic_pointer_cast<CZqTreGrd>(manager.FindZQCMClass(name)))
        return grid;
    throw core::Error("Es gibt kein zqTreGrd mit mit dem Namen " + name);
}

}  // namespace

void CzqControlManager::InitHierarchicalZqTreGrds() {
    core::guarded("CZQCMClassManager->CreateZQCMClasses", [this] {
        BoundGrids grids;
        for (const auto& control : controls_)
            if (auto grid = std::dynamic_pointer_cast<CZqTreGrd>(control))
                grids.push_back(std::move(grid));
        // Runs while controls_ is still untouched, so an error here leaves the list as it was.
        linkChain(grids);
        // Takes the grids out and puts them back behind all other controls, in the order that the
        // vector has after linking. Bound as grid, text box, grid, they end up as text box, grid,
        // grid.
        std::erase_if(controls_, [](const auto& control) { return control->kind() == BoundControl::Kind::TreeGrid; });
        controls_.insert(controls_.end(), grids.begin(), grids.end());
        // Comes last, when the grids are linked and can be found in the manager again; the key
        // values say at which rows the chains start.
        bindChain(grids, options_.keyValues);
    });
}

void CzqControlManager::InsertRecordInNumZqTreGrd(const QString& sNameZqTreGrd, const QStringList& aFields,
                                                  const datalink::RowValues& aValues) {
    core::guarded("CzqControlManager->InsertRecordInNumTreGrd",
                  [&] { gridNamed(*this, sNameZqTreGrd)->InsertRecordInNumZqTreGrd(aFields, aValues); });
}

void CzqControlManager::MultiDeleteZqTreGrd(const QString& sNameZqTreGrd) {
    core::guarded("CzqControlManager->MultiDeleteZqTreGrd", [&] { gridNamed(*this, sNameZqTreGrd)->MultiDelete(); });
}

}  // namespace uikit
