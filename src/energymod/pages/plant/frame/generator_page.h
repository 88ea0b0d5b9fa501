/// The base of the pages that the generation page shows below its grid, one for each kind of generator.
#pragma once

#include "energymod/pages/plant/frame/plant_page.h"
#include "energymod/plant/generators/generator.h"

namespace energymod {

/// Is made anew whenever the row, the kind or the calculation basis changes.
class GeneratorPage : public PlantPage {
protected:
    /// Throws if the strand has no generator in that slot that is taken into account.
    GeneratorPage(StrandEditorPtr editor, const QString& name, plant::Slot nErzID);

    plant::Slot ID() const { return id_; }
    plant::GeneratorKind kind() const { return kind_; }
    plant::Basis CalcValue() const { return basis_; }

    /// `const auto boiler = generator<plant::C4701Kessel>();`
    template <class Generator>
    Part<Generator> generator() const {
        return Part<Generator>([this] { return dynamic_cast<Generator*>(findGenerator()); });
    }

private:
    plant::C4701Erzeuger* findGenerator() const;

    plant::Slot id_;
    plant::GeneratorKind kind_;
    plant::Basis basis_;
};

}  // namespace energymod
