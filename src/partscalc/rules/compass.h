/// The compass directions that a building component can face.
#pragma once

#include "datalink/settings/enums_collection.h"

namespace partscalc {

/// Adds 0 for none, 1 to 16 clockwise from north, 17 for horizontal and 19 for ground contact, as asked for.
void AddEnumsHimmelsrichtung(datalink::CEnumsCollection& colEnums, bool bGroundContact, bool bEightDirections,
                             bool bEmptyEntry, bool bHorizontal);

}  // namespace partscalc
