#pragma once

namespace bldmodel {

class ZqModeABC_t_;

/// Whether the mode's last press was refused on its red marker, the press leaving the mode as it was. Asking
/// forgets the answer.
bool takeClickRefusal(const ZqModeABC_t_& mode);
/// Notes that the mode refused its press where the net refuses what the click would place: as on the red marker,
/// the refused preview and its warning stay until the pointer moves on.
void noteClickRefusal(const ZqModeABC_t_& mode);

}  // namespace bldmodel
