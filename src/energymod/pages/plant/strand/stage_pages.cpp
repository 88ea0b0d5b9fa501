#include "energymod/pages/plant/strand/stage_pages.h"

#include "platform/core/error.h"

namespace energymod {

std::unique_ptr<PlantPage> makeStagePage(StrandTab tab, const StrandEditorPtr& editor) {
    switch (tab) {
    case StrandTab::Generation: return makeGenerationPage(editor);
    case StrandTab::Storage: return makeStoragePage(editor);
    case StrandTab::Distribution: return makeDistributionPage(editor);
    case StrandTab::Transfer: return makeTransferPage(editor);
    case StrandTab::Description: return makeDescriptionPage(editor);
    case StrandTab::Results: return makeResultsPage(editor);
    }
    throw core::Error("CEVUC4701TSys->showTab: Unbekannter Reiter");
}

}  // namespace energymod
