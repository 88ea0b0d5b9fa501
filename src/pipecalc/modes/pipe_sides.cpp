/*
 * Tells supply from return by the side bits of pipes, by what a fitting joins and by where a
 * root's openings lie. One test on a single pipe underlies the rest: one query runs it over the
 * neighbours of a pipe already joined up, the other over candidates near a point. Both look
 * through a single fitting only, at the pipes directly on it. Nothing here changes the net.
 */
#include "pipecalc/modes/pipe_sides.h"

#include "bldmodel/net/element_base.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"

namespace pipecalc {

// Exactly one side bit must be set: a pipe with both bits, or with neither, is of no side for
// either value of `supply`. Null and elements other than pipes give false.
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
        // The tested pipe is itself a neighbour of the fitting, so it is skipped and cannot count
        // as its own opposite.
        for (const bldmodel::ZqOpenPoint_t_& o : n->openings())
            if (o.pNeighbour && o.pNeighbour != pipe && isPipeOfSide(o.pNeighbour, !supply))
                return true;
    }
    return false;
}

std::optional<bool> sideAt(const std::vector<bldmodel::ZqElementsABC_t_*>& near, const corelib::ZqVectorLong_t_& at) {
    using E = bldmodel::ZqElementsABC_t_;
    bool supply = false;
    bool back = false;
    const auto take = [&](const E* e) {
        supply = supply || isPipeOfSide(e, true);
        back = back || isPipeOfSide(e, false);
    };
    for (const E* e : near) {
        if (!e || e->getWorkFlag(E::ZqWork_Virtual | E::ZqWork_Adding))
            continue;
        if (e->getKind() == RcElem_ROOT) {
            // Openings 0 and 2 lie at the root's supply point, 1 and 3 at its return point.
            supply = supply || e->open(0).aPos == at;
            back = back || e->open(1).aPos == at;
        } else if (e->getKind() == RcElem_RR) {
            take(e);
        } else if (e->getWorkFlag(E::ZqWork_Link) || dynamic_cast<const RcJoint*>(e)) {
            // A fitting belongs to the side of the pipes it joins.
            bool here = false;
            for (const bldmodel::ZqOpenPoint_t_& o : e->openings())
                here = here || o.aPos == at;
            if (here)
                for (const bldmodel::ZqOpenPoint_t_& o : e->openings())
                    take(o.pNeighbour);
        }
    }
    // Equal flags mean no answer: both false when nothing had a side, both true when, say, a
    // supply and a return pipe are both near.
    if (supply == back)
        return std::nullopt;
    return supply;
}

}  // namespace pipecalc
