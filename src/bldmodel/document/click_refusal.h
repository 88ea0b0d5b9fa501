#pragma once

namespace bldmodel {

class ZqModeABC_t_;

/// Whether the mode's last press was refused on its red marker, the press leaving the mode as it was. Asking
/// forgets the answer.
bool takeClickRefusal(const ZqModeABC_t_& mode);

}  // namespace bldmodel
