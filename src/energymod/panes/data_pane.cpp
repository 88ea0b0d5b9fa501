/*
 * Shows the page for the selected tree node and sees to it that the results belong to that node. A
 * click first stores the pending input, then switches the variant, then redraws; if storing or
 * switching fails, the old page stays.
 */
#include "energymod/panes/data_pane.h"

#include "applib/modules/module_properties.h"

namespace energymod {

CEVUCTDaten::CEVUCTDaten(CData_t_& data, std::map<PageKind, PageFactory> containers)
    : PageHolder(data), data_(data), containers_(std::move(containers)) {
    connect(&data, &CData_t_::onCalcAll, this, [this] { calculated_ = true; });
    connect(&data, &CData_t_::OnNodeClick, this, [this](const CVLIndizes_t_& node) {
        if (core::guarded([&] {
                finishEditing();
                data_.setVariante(node);
            }))
            Refresh();
    });
}

void CEVUCTDaten::Refresh(CShowUC_t_* ShowUC) {
    // Cleared before the page is built, because a page may calculate while it is being shown and
    // the signal then sets the flag again.
    calculated_ = false;
    if (!core::guarded("CEVUCTDaten->CreateDisplayCtl", [&] { CreateDisplayCtl(ShowUC); }))
        return data_.ZqModulProp().zqThrow(corelib::ZqErrorKind_cancel);
    // Not every page calculates, and the result box must not go on showing another variant.
    if (!calculated_)
        data_.calcEnEVAll();
}

void CEVUCTDaten::CreateDisplayCtl(CShowUC_t_* ShowUC) {
    const PageKind kind = containerOf(data_.FireGetTreeSelElemVL());
    if (!containers_.contains(kind))
        return FreePage();
    if (ShowUC)
        ++ShowUC->m_nIndex;
    display(UCEnumToStr(kind), containers_.at(kind), ShowUC);
}

void CEVUCTDaten::finishEditing() {
    const QList<uikit::Form*> found = findChildren<uikit::Form*>();
    // Writing a value can destroy other forms of the page; the guarded pointers then turn null and
    // are skipped.
    for (const QPointer<uikit::Form>& form : QList<QPointer<uikit::Form>>(found.begin(), found.end()))
        if (form && form->cm().MustCallFree())
            form->cm().WriteValueFocus();
}

}  // namespace energymod
