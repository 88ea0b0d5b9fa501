/// The editor of an element that is made of partial areas, each with a build-up of its own.
#pragma once

#include "datalink/source/source_types.h"
#include "partscalc/data/elements.h"
#include "partsmod/editors/editor.h"

namespace partsmod {

class UCMehrflaechen_t_ final : public Editor {
public:
    UCMehrflaechen_t_(const CBTData_t_& BTData, ElementHost& host);

private:
    /// The name and U-value of the element that the row refers to; blank if there is none.
    void fillLookedUp(int row, datalink::RowValues& values) const;
};

}  // namespace partsmod
