/// The editor of an element that is made of partial areas, each with a build-up of its own.
#pragma once

#include "partscalc/data/elements.h"
#include "partsmod/editors/editor.h"

namespace partsmod {

class UCMehrflaechen_t_ final : public Editor {
public:
    UCMehrflaechen_t_(const CBTData_t_& BTData, ElementHost& host);

private:
    /// The element that the row refers to; a blank one if there is none.
    partscalc::BtElement_t_ elementAt(int row) const;
};

}  // namespace partsmod
