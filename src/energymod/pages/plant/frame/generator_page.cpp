/*
 * Finds the generator of a slot when the page is made, rejects an absent or ignored one, and notes
 * its kind and basis.
 */
#include "energymod/pages/plant/frame/generator_page.h"

#include "energymod/plant/strand/strand.h"

namespace energymod {

GeneratorPage::GeneratorPage(StrandEditorPtr editor, const QString& name, plant::Slot nErzID)
    : PlantPage(std::move(editor), name, forms::Frame::Bare), id_(nErzID) {
    const plant::C4701Erzeuger* found = findGenerator();
    if (!found || found->CalcValue == plant::Basis::Ignored)
        throw core::Error(name + "->RefreshUC: CalcValue ist nicht definiert obwohl UserControl sichtbar ist!");
    kind_ = found->Typ();
    basis_ = found->CalcValue;
}

plant::C4701Erzeuger* GeneratorPage::findGenerator() const {
    // Searches the strand at each call, so no pointer to a replaced generator is kept.
    return FindErzeugerByID(strand().Erzeuger, id_).get();
}

}  // namespace energymod
