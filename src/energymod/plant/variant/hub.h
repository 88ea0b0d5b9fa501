/// All that the plant assessment needs of the energy module's data hub.
#pragma once

#include "energycalc/results.h"

#include <optional>

namespace energycalc {
class ZqCalc;
}

namespace plant {

class PlantHub {
public:
    virtual ~PlantHub() = default;

    /// Initialised; its tables are those that the assessment works on.
    virtual energycalc::ZqCalc& EVCalc() = 0;
    /// Keeps one copy of each text until the next whole calculation.
    virtual void addPlausText(const QString& text) = 0;
    /// The message list has been filled anew and is to be shown.
    virtual void showMessages() = 0;
    /// The whole calculation of the current variant: the building, then `C4701Variante::Calc`.
    /// Nothing if it failed, which the hub has shown.
    virtual std::optional<energycalc::VariantResults> calcEnEVAll() = 0;
    virtual QString projectFolder() const = 0;
};

}  // namespace plant
