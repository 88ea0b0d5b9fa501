#include "pipecalc/modes/pipe_sides.h"

#include "bldmodel/net/element_base.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"

namespace pipecalc {

bool isPipeOfSide(const bldmodel::ZqElementsABC_t_* e, bool supply) {
    const auto* pipe = dynamic_cast<const RcRR_t_*>(e);
    if (!pipe)
        return false;
    const std::uint16_t own = supply ? RcRR_t_::Side_Flow : RcRR_t_::Side_Return;
    const std::uint16_t other = supply ? RcRR_t_::Side_Return : RcRR_t_::Side_Flow;
    return (pipe->nSide & own) != 0 && (pipe->nSide & other) == 0;
}

bool joinsOtherSide(const bldmodel::ZqElementsABC_t_* pipe, bool supply) {
    if (!pipe)
        return false;
    using E = bldmodel::ZqElementsABC_t_;
    for (const bldmodel::ZqOpenPoint_t_& end : pipe->openings()) {
        const E* n = end.pNeighbour;
        if (!n)
            continue;
        if (isPipeOfSide(n, !supply))
            return true;
        // A fitting takes the side of what it joins: one pipe of the other side on it is enough.
        if (!n->getWorkFlag(E::ZqWork_Link) && !dynamic_cast<const RcJoint*>(n))
            continue;
        for (const bldmodel::ZqOpenPoint_t_& o : n->openings())
            if (o.pNeighbour && o.pNeighbour != pipe && isPipeOfSide(o.pNeighbour, !supply))
                return true;
    }
    return false;
}

}  // namespace pipecalc
