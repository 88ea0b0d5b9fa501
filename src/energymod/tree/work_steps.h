/// The steps in which a certificate is worked out, from the project to the results of the plants.
#pragma once

#include "datalink/settings/enums_collection.h"
#include "energymod/hub/page_kind.h"
#include "energymod/tree/key_path.h"

namespace energymod {

void FillEnumStepList(datalink::CEnumsCollection& list);
QString StepListEnumToStr(int step);

/// The kind of node that a step goes to.
ElemVar_t_ stepTarget(int step);
/// The node that a step means in a variant, and the pages that show it.
CVLIndizes_t_ stepNode(int step, const QString& variant);
CShowUC_t_ stepPages(int step);

}  // namespace energymod
