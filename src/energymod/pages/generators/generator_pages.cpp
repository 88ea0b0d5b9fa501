#include "energymod/pages/generators/generator_pages.h"

#include "energymod/pages/plant/frame/generator_page.h"
#include "energymod/plant/strand/strand.h"

namespace energymod {
namespace {

using enum plant::GeneratorKind;
using Make = std::unique_ptr<Page> (*)(StrandEditorPtr, plant::Slot);

template <class PageClass>
std::unique_ptr<Page> make(StrandEditorPtr editor, plant::Slot slot) {
    return std::make_unique<PageClass>(std::move(editor), slot);
}

/// One line for each kind: `{Boiler, make<CEVUC4701ErzKessel>}`.
const std::map<plant::GeneratorKind, Make> pages{};

bool hasPage(const plant::C4701Erzeuger& generator, plant::PlantKind plantKind) {
    if (generator.CalcValue == plant::Basis::Ignored || !pages.contains(generator.Typ()))
        return false;
    if (generator.Typ() == Solar && plantKind != plant::PlantKind::HotWater)
        return false;
    // The grid has no column for the heat that these three bring into the air.
    return generator.CalcValue != plant::Basis::Direct ||
           isOneOf(generator.Typ(), HeatingRegister, AirAirPump, HeatRecovery);
}

}  // namespace

PageFactory generatorPageFactory(const StrandEditorPtr& editor, plant::Slot slot) {
    const plant::GeneratorPtr generator = FindErzeugerByID(editor->strand().Erzeuger, slot);
    if (!generator || !hasPage(*generator, editor->kind()))
        return {};
    return [create = pages.at(generator->Typ()), editor, slot](CData_t_&) { return create(editor, slot); };
}

}  // namespace energymod
