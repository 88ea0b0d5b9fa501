/// Checks one strand against the limits within which the standard's values apply.
#pragma once

namespace plant {

class C4701Strang;

/// Adds a plausibility text for each doubtful combination, and corrects the few values that have only one
/// sensible setting.
void chkPlausibilitaet(C4701Strang& strand);

/// Adds a text unless the shares of the generators add up to 1.
void checkCoverage(const C4701Strang& strand);

}  // namespace plant
