/*
 * Runs a complete element control in a modal window and hands back the group and short name that
 * the user took. Both entry points go through pick(). One borrows the caller's data context and
 * puts the host's element back afterwards, the other builds a context of its own for the call.
 */
#include "partsmod/elements/element_picker.h"

#include "partsmod/elements/element_control.h"

#include <QScopeGuard>

namespace partsmod {

using partscalc::ElementKey;

namespace {

std::optional<ElementKey> pick(const QString& title, const CBTData_t_& data, const ElementOptions& options) {
    constexpr QSize size(960, 640);
    std::optional<ElementKey> taken;
    forms::Dialog window(title);
    auto* control = window.body().fill(new CUCBTElement(data, options));
    control->setEnabledUebernehmen(true);
    QObject::connect(control, &CUCBTElement::OnClickClose, &window, &QDialog::reject);
    QObject::connect(control, &CUCBTElement::OnClickUebernehmen, &window,
                     [&](BtElemGroup_t_ group, const QString& shortName) {
                         taken = {group, shortName};
                         window.accept();
                     });
    window.resize(size);
    window.run();
    // The control still exists after the window has closed, and this runs whether the user took an
    // element or cancelled.
    control->FreeCM();
    return taken;
}

}  // namespace

std::optional<ElementKey> chooseElement(const CBTData_t_& BTData, ElementHost& host, BtElemGroup_t_ lastGroup,
                                        const ElementKey& start) {
    const bool onlyGlobal = host.state().kind == corelib::ZqDbKind_Catalog;
    host.savePosition();
    // The guard puts the host back even if an exception leaves pick().
    const auto restore = qScopeGuard([&] { host.restorePosition(); });
    return pick("Element", BTData, {lastGroup, start.Gruppe, start.KurzBez, onlyGlobal});
}

bool ShowSelBTForm(partscalc::ZqCalc& BTCalc, int& BtElemGroup, QString& sKurzbez) {
    // The control keeps a reference to this context, so it has to live until pick() has returned.
    const CBTData_t_ data(BTCalc);
    const std::optional<ElementKey> taken =
        pick("BT auswählen", data, {.group = static_cast<BtElemGroup_t_>(BtElemGroup), .shortName = sKurzbez});
    if (taken) {
        BtElemGroup = taken->Gruppe;
        sKurzbez = taken->KurzBez;
    }
    return taken.has_value();
}

}  // namespace partsmod
