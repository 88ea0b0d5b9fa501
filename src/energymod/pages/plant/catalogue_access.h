/// All that the plant pages ask of the catalogue windows.
#pragma once

#include "energymod/plant/components/component.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace energymod {

class CData_t_;

struct PlantCatalogues {
    struct Button {
        QString text;
        std::function<void(CData_t_&)> run;
    };
    /// On the definition page. Afterwards the variant is recalculated and the page shown afresh.
    std::vector<Button> buttons;
    /// Lets the user pick a product of the group "Kessel", "Speicher" or "Solaranlagen", starting at the given one.
    std::function<std::optional<plant::ProductKey>(CData_t_&, const QString& group, const plant::ProductKey&)>
        chooseProduct;
};

const PlantCatalogues& plantCatalogues();

}  // namespace energymod
