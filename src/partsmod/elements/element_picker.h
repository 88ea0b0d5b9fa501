/// Modal windows in which the user picks an element, with all the means of the module's own window.
#pragma once

#include "partscalc/data/elements.h"
#include "partsmod/element_host.h"

namespace partsmod {

/// For an editor whose rows refer to other elements. The element control `host` stays on its element.
/// The groups from the outer walls up to `lastGroup` are on offer.
std::optional<partscalc::ElementKey> chooseElement(const CBTData_t_& BTData, ElementHost& host,
                                                   BtElemGroup_t_ lastGroup, const partscalc::ElementKey& start);

/// For other modules, through `uikit::CBTForms_t_`. The arguments change only if the answer is true.
bool ShowSelBTForm(partscalc::ZqCalc& BTCalc, int& BtElemGroup, QString& sKurzbez);

}  // namespace partsmod
