/// The pages that the strand page shows on its tabs.
#pragma once

#include "energymod/pages/plant/frame/plant_page.h"

namespace energymod {

enum class StrandTab { Generation = 1, Storage, Distribution, Transfer, Description, Results };

std::unique_ptr<PlantPage> makeStagePage(StrandTab tab, const StrandEditorPtr& editor);

std::unique_ptr<PlantPage> makeGenerationPage(const StrandEditorPtr& editor);
std::unique_ptr<PlantPage> makeStoragePage(const StrandEditorPtr& editor);
std::unique_ptr<PlantPage> makeDistributionPage(const StrandEditorPtr& editor);
std::unique_ptr<PlantPage> makeTransferPage(const StrandEditorPtr& editor);
std::unique_ptr<PlantPage> makeDescriptionPage(const StrandEditorPtr& editor);
std::unique_ptr<PlantPage> makeResultsPage(const StrandEditorPtr& editor);
/// The fan of a ventilation strand, below its generators.
std::unique_ptr<PlantPage> makeFanPage(const StrandEditorPtr& editor);

}  // namespace energymod
