/// The tree of the two template projects: the current worker's, and the one from which new workers' are made.
#pragma once

#include "projmod/tree/selection_tree.h"

namespace projmod {

class VorgabeBaum final : public SelectionTree {
    Q_OBJECT
public:
    explicit VorgabeBaum(Services& services);

    void InitIfNotInit();
    /// Builds the tree anew.
    void ChangeBearbeiter();

Q_SIGNALS:
    void ModulSelected(const QString& sModulPath);

private:
    void openSelected();
    void setToolStates();
};

}  // namespace projmod
