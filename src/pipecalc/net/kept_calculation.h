/// "Berechnen" as the editor runs it: a refused run leaves the net as it was before it.
#pragma once

#include "pipecalc/calc/driver.h"

#include <cstdint>

namespace pipecalc {

/// Runs the calculation as `calculateNet` does and answers the same. A run that ends with an error (an open pipe
/// end, a loop, a value out of range), or throws, puts every element back as it stood before the run: its results,
/// numbers, sides and marks, and the net's calculated mark with them, so that the results of an earlier run stay with
/// the picture they were drawn with, and what is saved afterwards is what the edits made. `version` is the version of
/// the net file the elements are kept in.
bool calculateOrKeep(bldmodel::ZqCalcElementList_t_& list, std::int16_t version, corelib::ZqFrame_t_& frame,
                     RcCalcCatalog catalog, const ValveCatalogue& valves);

}  // namespace pipecalc
