#include "bldmodel/document/mode.h"

#include "bldmodel/document/data_container.h"
#include "bldmodel/net/link_container.h"

namespace bldmodel {

ZqModeABC_t_::~ZqModeABC_t_() = default;

void ZqModeABC_t_::up(float, float, const ZqPoint_t_&, const ZqPoint_t_&, const ZqVectorLong_t_&) {}

void ZqModeABC_t_::redraw(Zq3dData_t_&) {}

void ZqModeABC_t_::sendUndoState() {
    rContainer.link().sendUndoState(rContainer.canUndo(), rContainer.canRedo());
}

void ZqModeABC_t_::reversePreview() {}

}  // namespace bldmodel
