/// Which page serves which kind of generator.
#pragma once

#include "energymod/pages/plant/frame/strand_editor.h"
#include "energymod/panes/page.h"

namespace energymod {

/// Makes the page of the generator in that slot. Empty if the slot is free, if its kind has no inputs, or if its
/// results are typed into the grid.
PageFactory generatorPageFactory(const StrandEditorPtr& editor, plant::Slot slot);

}  // namespace energymod
