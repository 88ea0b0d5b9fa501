/*
 * Answers what a print should contain by reading the options record of the project's module file
 * at each question. `Init` must come before any question and `Free` ends the use; between them the
 * object keeps a pointer to the caller's data, which has to live that long. If only the current
 * element is wanted, the database comes from the state saved by `Init`, and the parts about whole
 * catalogues are off.
 */
#include "partsmod/reports/print_driver.h"

#include "corehub/database/connection.h"
#include "partscalc/rules/component_rules.h"

namespace partsmod {

namespace {

/// The number of the errors that the module raises itself.
constexpr auto moduleErrorNumber = static_cast<std::int32_t>(0x800403E8U);

}  // namespace

void CBTPrint_t_::Init(const CBTData_t_& BTData, const ElementState& shown) {
    data_ = &BTData;
    current_ = shown;
    // The choices belong to the project, never to the catalogue.
    options_ = BTData.ZqBtCalc().ZqConnection(corelib::ZqDbKind_Project)->getTable("Optionen", false);
    options_->readBlock(0);
    // Cleared first, so that a second `Init` does not list the groups twice.
    elementGroups_.Clear();
    materialGroups_.Clear();
    partscalc::modComBT::AddEnumsBauteilGruppen(elementGroups_);
    partscalc::modComBT::AddEnumsBaustoffGruppen(materialGroups_);
}

void CBTPrint_t_::Free() {
    data_ = nullptr;
    options_.reset();
    elementGroups_.Clear();
    materialGroups_.Clear();
}

// Any value but 0 counts as on, so a stored 1 and a stored -1 mean the same.
bool CBTPrint_t_::option(const char* field) const {
    return options_->Value(field).toInt() != 0;
}

// Whatever is neither local nor global counts as the current element, including a number outside
// the enum.
bool CBTPrint_t_::ActualElement() const {
    const int kind = options_->integer("eKindCat");
    return kind != kcLocal && kind != kcGlobal;
}

ZqDbKind_t_ CBTPrint_t_::KindCat() const {
    if (ActualElement())
        return current_.kind;
    return options_->integer("eKindCat") == kcGlobal ? corelib::ZqDbKind_Catalog : corelib::ZqDbKind_Project;
}

// The stored tick is left alone and merely ignored, so it counts again once a catalogue is chosen.
bool CBTPrint_t_::ProjektBeschreibung() const {
    return !ActualElement() && option("bProjectDescription");
}

bool CBTPrint_t_::Baustoffe() const {
    return !ActualElement() && option("bBaustoffe");
}

bool CBTPrint_t_::BauteileZusFas() const {
    return !ActualElement() && option("bBauteileZusFas");
}

bool CBTPrint_t_::BauteileDet() const {
    return option("bBauteileDet");
}

bool CBTPrint_t_::GrafikTemp() const {
    return option("GrafikTemp");
}

bool CBTPrint_t_::GrafikGlaser() const {
    return option("GrafikGlaser");
}

bool CBTPrint_t_::HeaderVisible() const {
    return option("bHeader");
}

bool CBTPrint_t_::FooterVisible() const {
    return option("bFooter");
}

// Groups count from 1 and steps from 0: the outer walls, group 1, are step 0.
BTBauteilStep_t_ CBTPrint_t_::BtElemGroupToBTBauteilStep(int BtElemGroup) {
    if (BtElemGroup < partscalc::ZQ_GR_Aussenwand || BtElemGroup > partscalc::ZQ_GR_ElementGruppe)
        throw core::Error(moduleErrorNumber, "Unbekannte BtElemGroup_t_", "CBTPrint_t_");
    return BtElemGroup - 1;
}

// The reverse, with step 0 giving group 1; the end step 7 has no group and gives
// `ZQ_GR_Unbekannt`.
BtElemGroup_t_ CBTPrint_t_::BTBauteilStepToBtElemGroup(BTBauteilStep_t_ BTBauteilStep) {
    if (BTBauteilStep < 0 || BTBauteilStep > lastBauteilStep)
        throw core::Error(moduleErrorNumber, "Unbekannte BTBauteilStep_t_", "CBTPrint_t_");
    return BTBauteilStep == lastBauteilStep ? partscalc::ZQ_GR_Unbekannt
                                            : static_cast<BtElemGroup_t_>(BTBauteilStep + 1);
}

}  // namespace partsmod
