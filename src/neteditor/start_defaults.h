/// The start values a new net begins with: what the user leaves blank is taken from the first catalogue entries
/// that fit, so that a net drawn from scratch can be calculated at once.
#pragma once

#include "pipecalc/calc/calc_net.h"
#include "pipecalc/net/start_values.h"

namespace pipecalc {
class ValveCatalogue;
}

namespace neteditor {

/// The valve type a valve group is filled with: the type its valves are placed with.
pipecalc::RcVdiVentType_t_ startValveType(pipecalc::RcValveStart_t_ group);

/// Fills what is blank in `data`: the pipe series and the insulation (the first series of the maker given, or of
/// any maker), the sizing strategy, and each valve group without a product: the first product, in catalogue
/// order, of the maker given (or of any), with an article number and a nominal size of the group's valve type.
/// Article number and nominal size stay as they are, so the valves follow their pipes. Whether anything changed.
bool fillBlankStartValues(pipecalc::RcNetStartData& data, const pipecalc::RcCalcCatalog& rows,
                          const pipecalc::ValveCatalogue& valves);

/// The same from the catalogue at `path`, made first when it is missing. Throws when it cannot be read.
bool fillBlankStartValues(pipecalc::RcNetStartData& data, const QString& path);

}  // namespace neteditor
