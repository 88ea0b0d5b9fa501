/*
 * Gives the elements of a pipe net their geometry: axes, openings and the links to neighbours.
 * Placing goes through setBase, which takes axes from the targets and tests the openings, and then
 * through tie, which links the placed element or lets it replace a joint. After loading, init runs
 * in passes and fills in missing axes and directions, partly from linked neighbours. Taking an
 * element away goes through resetNeighbours or resetNeighbour, which relink what remains. All
 * these paths work on the same base axes and openings; between two direction vectors, * is the dot
 * product and % the cross product.
 */
#include "pipecalc/elements/shapes.h"

#include "bldmodel/net/element_list.h"
#include "bldmodel/net/net_editing.h"
#include "bldmodel/net/net_view.h"
#include "bldmodel/net/targets.h"
#include "bldmodel/net/undo.h"
#include "bldmodel/net/xml_names.h"
#include "bldmodel/snap/geometry.h"
#include "pipecalc/records/binary_io.h"
#include "pipecalc/records/xml_leaves.h"

#include <algorithm>

namespace pipecalc {
namespace {

using Base = bldmodel::ZqElementsABC_t_;

/// The names of the cuboid's two XML branches in the building model's name table.
constexpr std::int32_t cubePosName = 87;
constexpr std::int32_t cubeSizeName = 88;

}  // namespace

// Sets the two directions and the opposite opening only; the place and the neighbour link stay as
// they were. The directions passed in this code are local ones, which the placing methods follow
// up with calcGlobalOpen.
void setOpening(Base& element, std::uint16_t n, const ZqVectorFloat_t_& x, const ZqVectorFloat_t_& y,
                std::uint16_t otherEnd) {
    bldmodel::ZqOpenPoint_t_& opening = element.open(n);
    opening.aOpenX = x;
    opening.aOpenY = y;
    opening.nOtherEnd = otherEnd;
}

ZqPointLikeABC_t_::ZqPointLikeABC_t_(std::uint32_t kind, std::uint16_t openCount, std::uint32_t mutant)
    : RcElementsABC_t_(kind, openCount, mutant) {
    for (std::uint16_t i = 0; i < openCount; ++i) {
        open(i).setOpenKind(bldmodel::ZqOpenPoint_t_::ZqOpenKind_Point);
        // The openings form a ring: a single one is its own other end, two have each other, and
        // three lead from 0 to 1, 1 to 2 and 2 to 0.
        open(i).nOtherEnd = static_cast<std::uint16_t>((i + 1) % openCount);
    }
    setWorkFlag(ZqWork_PointLike);
}

// The ranks given here are 3 for pipes, or 2 when virtual, 5 for points, 6 for joints and 7 for
// extras. The place asked about plays no part in them.
std::int32_t ZqPointLikeABC_t_::getPriority(const ZqVectorLong_t_&) const {
    return 5;
}

std::uint16_t ZqPointLikeABC_t_::otherEnd(std::uint16_t n) const {
    if (n >= getOpenCount())
        ZQ_UNREACH("unknown open");
    return open(n).nOtherEnd;
}

// The openings of a point element share one place, so opening 0 stands for the whole element here
// and in the distance methods.
bool ZqPointLikeABC_t_::isNear(const ZqVectorLong_t_& at) const {
    return isNearPoint(open(0).aPos, at, nearDistance);
}

bool ZqPointLikeABC_t_::isNear(bldmodel::ZqNetViewABC_t_& data, const bldmodel::ZqRect_t_& rect, bool) {
    return isNearPoint(data, open(0).aPos, rect);
}

bool ZqPointLikeABC_t_::isNear(bldmodel::ZqNetViewABC_t_& data, const bldmodel::ZqPoint_t_& at) {
    // Not drawn in this view (off the storeys shown), it is not under the pointer either.
    if (!winData(data).aBox.isJustified())
        return false;
    return isNearPointElement(data, open(0).aPos, at);
}

float ZqPointLikeABC_t_::distance(const ZqVectorLong_t_& at) const {
    return distancePoint(open(0).aPos, at);
}

float ZqPointLikeABC_t_::distanceStraight(const ZqVectorLong_t_& at) const {
    return distancePoint(open(0).aPos, at);
}

ZqVectorLong_t_ ZqPointLikeABC_t_::getTargetPos(const bldmodel::ZqElementList_t_*, const ZqVectorLong_t_&) {
    return open(0).aPos;
}

void ZqPointLikeABC_t_::getTargetOpenCondition(const bldmodel::ZqElementList_t_*, const ZqVectorLong_t_&,
                                               bldmodel::ZqOpeningList_t_& list) {
    setTargetConditionWithAllNeighbour(list);
}

// sameDirection is positive for the same way, negative for the opposite way and 0 otherwise. X may
// therefore lie either way along the target's, and Y along or across; a base turned by 45° about X
// is refused.
bool ZqPointLikeABC_t_::orientationFits(const ZqVectorFloat_t_& x, const ZqVectorFloat_t_& y) const {
    const bool xParallel = getBase(0).sameDirection(x) != 0;
    const bool yFits = getBase(1).sameDirection(y) != 0 || getBase(1).isPerpendicular(y);
    return xParallel && yFits;
}

// X goes first and setYbase picks a Y for it; the target's y replaces that one only if the two lie
// neither along nor across each other. Z and the openings come last because they follow from both
// axes.
void ZqPointLikeABC_t_::takeTargetAxes(const ZqVectorFloat_t_& x, const ZqVectorFloat_t_& y) {
    setXbase(x);
    setYbase();
    if (getBase(1).sameDirection(y) == 0 && !getBase(1).isPerpendicular(y))
        setYbase(y);
    setZbase();
    calcGlobalOpen();
}

// Only target 0 gives the axes. Without targets there is nothing to contradict the element, so the
// answer is true. An element without axes takes them and reports it in baseSetNow; one that has
// axes keeps them, and in a copy or move it is refused if they do not fit.
bool ZqPointLikeABC_t_::setBaseFromTarget(bldmodel::ZqTargetContainer_t_& targets, const ZqVectorFloat_t_*,
                                          bool& baseSetNow) {
    if (targets.count() == 0)
        return true;
    const bldmodel::ZqOpeningList_t_& offered = targets.getTarget(0).aResult.aTargetOpenings;
    const ZqVectorFloat_t_ yTarget = offered.getFirstOpenY(open(0).aOpenY);
    const ZqVectorFloat_t_ xTarget = offered.getFirstOpenX(open(0).aOpenX);
    if (isXbaseNotSet()) {
        baseSetNow = true;
        takeTargetAxes(xTarget, yTarget);
        return true;
    }
    if (getWorkFlag(ZqWork_Copying | ZqWork_Moving))
        return orientationFits(xTarget, yTarget);
    return true;
}

// Refusing here makes setBase fail on a Replace opening without marking an error on the target.
bool ZqPointLikeABC_t_::takeOverTarget(bool, bldmodel::ZqTargetContainer_t_&) {
    return false;
}

bool offersPointOpeningAt(const bldmodel::ZqElementsABC_t_& e, const ZqVectorLong_t_& at) {
    for (const bldmodel::ZqOpenPoint_t_& o : e.openings())
        if (o.aPos == at && o.getOpenKind(bldmodel::ZqOpenPoint_t_::ZqOpenKind_Point))
            return true;
    return false;
}

// Succeeds when no opening is refused and at least one finds a usable target. With two openings
// and one target, opening 1 counts as unlinked and the placing still holds; if both stay unlinked,
// it fails with ErrorNoTarget. The axes must stand before the loop, because its tests read the
// opening directions.
bool ZqPointLikeABC_t_::setBase(bldmodel::ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* direction) {
    if (!targets)
        return RcElementsABC_t_::setBase(nullptr, direction);
    calcAndSetTargetPosPoint(targets);
    bool baseSetNow = false;
    bool ok = setBaseFromTarget(*targets, direction, baseSetNow);
    std::uint16_t unlinked = 0;
    using Found = bldmodel::ZqFoundOpen_t_;
    for (std::uint16_t i = 0; i < getOpenCount() && ok; ++i) {
        if (i >= targets->count()) {
            ++unlinked;
            continue;
        }
        bldmodel::ZqTargetResult_t_& result = targets->getTarget(i).aResult;
        if (!result.isDirectPossible(open(i).aOpenX)) {
            ++unlinked;
            continue;
        }
        switch (result.eOpeningKind) {
        case Found::ZqOpening_None: break;
        case Found::ZqOpening_Division:
        case Found::ZqOpening_Division2:
            if (getOpenCount() < 2) {
                ok = false;
                targets->setErrOpening(i, Found::ZqOpening_ErrorNoDivision);
                break;
            }
            [[fallthrough]];
        case Found::ZqOpening_Free:
            if (result.pTarget && result.pTarget->isPointOpen(open(i).aPos)) {
                ok = false;
                targets->setErrOpening(i, Found::ZqOpening_ErrorTaken);
            } else if (result.pTarget && open(i).getOpenKind(bldmodel::ZqOpenPoint_t_::ZqOpenKind_Point) &&
                       offersPointOpeningAt(*result.pTarget, open(i).aPos)) {
                // Two point-like openings never join (the net test refuses the link): a stopper or valve met at
                // the free point of another one left without its pipes is no target.
                ok = false;
                targets->setErrOpening(i, Found::ZqOpening_ErrorNoTarget);
            }
            break;
        case Found::ZqOpening_Replace: ok = takeOverTarget(baseSetNow, *targets); break;
        default: ZQ_UNREACH("unknown ZqOpeningKind_t_");
        }
        targets->addUsed(open(i));
    }
    if (ok && unlinked == getOpenCount()) {
        ok = false;
        targets->setErrOpening(0, Found::ZqOpening_ErrorNoTarget);
    }
    return ok;
}

void ZqPointLikeABC_t_::tie(bldmodel::ZqTargetContainer_t_&, bldmodel::Zq3dReverse_t_* undo,
                            bldmodel::ZqNetEditing_t_& net, std::int32_t openingKind, const ZqVectorLong_t_&,
                            bldmodel::ZqElementsABC_t_* placed, bldmodel::ZqIdList_t_* ids) {
    if (openingKind != bldmodel::ZqFoundOpen_t_::ZqOpening_Free)
        ZQ_UNREACH("unknown ZqOpeningKind_t_");
    // Without a list from the caller, a local one collects the ids and the elements are united at
    // once; with one, no uniting is done here.
    bldmodel::ZqIdList_t_ local;
    setNeighbour(placed, undo, ids ? ids : &local);
    if (!ids)
        net.uniteElements(undo, local);
}

// A true result asks for another pass. Pass 0 only brings the element's own axes to unit length;
// pass 1 fills a missing X from the neighbours and then lays out the openings. If no neighbour
// gives an X, the openings stay as they are.
bool ZqPointLikeABC_t_::init(std::int32_t pass, corelib::ZqFrame_t_* frame, std::int32_t module) {
    if (pass == 0) {
        if (!testSamePos(frame, module))
            return true;
        for (int axis : {0, 1})
            if (!getBase(axis).isZero())
                setBaseAxis(axis, getBase(axis).norm());
        setZbase();
        return true;
    }
    if (pass != 1)
        return false;
    if (isXbaseNotSet()) {
        const ZqVectorFloat_t_ x = -neighbourAxis(0);
        if (!x.isZero())
            setBaseAxis(0, x.norm());
    }
    if (!isXbaseNotSet()) {
        if (isYbaseNotSet())
            setYbase();
        setZbase();
    } else if (getOpenCount() > 1) {
        // Opening 1 points along -X, so the neighbour's opening that faces it points along +X and
        // its axis is taken without a change of sign.
        const ZqVectorFloat_t_ x = neighbourAxis(1);
        if (!x.isZero())
            setBaseAxis(0, x.norm());
    }
    if (isXbaseNotSet())
        return false;
    initOpen(0, getBase(0));
    if (getOpenCount() == 1)
        return false;
    if (getOpenCount() == 2) {
        initOpen(1, -getBase(0));
        return false;
    }
    // The layout above covers one or two openings; joints, which can have more, use their own
    // init.
    ZQ_UNREACH("programer error");
}

// The answer of the place test is ignored, so a joint goes on to pass 1 either way. There the
// linked openings get their directions first, since missing axes are derived from them. Openings
// without a neighbour keep the directions they have.
bool ZqLinkLikeABC_t_::init(std::int32_t pass, corelib::ZqFrame_t_* frame, std::int32_t module) {
    if (pass == 0) {
        testSamePos(frame, module);
        return true;
    }
    if (pass != 1)
        return false;
    for (std::uint16_t i = 0; i < getOpenCount(); ++i) {
        bldmodel::ZqOpenPoint_t_& o = open(i);
        if (!o.pNeighbour)
            continue;
        // A direction the file left out is the negated one of the opening the neighbour links back by, across as
        // well as along.
        if (o.aOpenX.isZero())
            o.aOpenX = -neighbourAxis(i);
        if (o.aOpenY.isZero()) {
            const std::uint16_t back = o.pNeighbour->getOpenNumberOf(getId());
            if (back != bldmodel::ZqNoOpen)
                o.aOpenY = -o.pNeighbour->open(back).aOpenY;
        }
        if (!o.aOpenX.isZero())
            o.aOpenX = o.aOpenX.norm();
        if (!o.aOpenY.isZero())
            o.aOpenY = o.aOpenY.norm();
    }
    setBaseAxis(0, getBase(0).isZero() ? open(0).aOpenX : getBase(0).norm());
    if (getBase(1).isZero() && getOpenCount() > 1) {
        // Y is taken across X and a second opening. With openings (1,0,0), (-1,0,0) and (0,1,0),
        // opening 1 lies along X and spans no plane with it, so opening 2 is used: (0,1,0) %
        // (1,0,0) = (0,0,-1).
        const std::uint16_t other = open(1).aOpenX.sameDirection(getBase(0)) != 0 && getOpenCount() > 2 ? 2 : 1;
        const ZqVectorFloat_t_ y = open(other).aOpenX % getBase(0);
        if (!y.isZero())
            setBaseAxis(1, y.norm());
    } else if (!getBase(1).isZero()) {
        setBaseAxis(1, getBase(1).norm());
    }
    setZbase();
    return false;
}

// An extra without axes copies all three from the element it sits on. If that host has none yet,
// pass 0 asks for another pass; after that the axes stay unset.
bool ZqExtraLikeABC_t_::init(std::int32_t pass, corelib::ZqFrame_t_*, std::int32_t) {
    if (!isXbaseNotSet())
        return false;
    const bldmodel::ZqElementsABC_t_* host = open(0).pNeighbour;
    if (host && !host->isXbaseNotSet()) {
        for (int axis : {0, 1, 2})
            setBaseAxis(axis, host->getBase(axis));
        return false;
    }
    return pass == 0;
}

bool ZqEndElemABC_t_::setBase(bldmodel::ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* direction) {
    if (targets)
        return ZqPointLikeABC_t_::setBase(targets, direction);
    setOpening(*this, 0, {-1, 0, 0}, {0, 1, 0}, 0);
    setZbase();
    calcGlobalOpen();
    return true;
}

bool ZqEndElemABC_t_::setBaseFromTarget(bldmodel::ZqTargetContainer_t_& targets, const ZqVectorFloat_t_*,
                                        bool& baseSetNow) {
    if (targets.count() == 0)
        return true;
    const bldmodel::ZqOpeningList_t_& offered = targets.getTarget(0).aResult.aTargetOpenings;
    // The end's opening lies along its local -X, so the offered directions are negated: an offer
    // of (1,0,0) gives the base X (-1,0,0), and the opening turned with it points along (1,0,0).
    const ZqVectorFloat_t_ yTarget = -offered.getFirstOpenY(open(0).aOpenY);
    if (isXbaseNotSet()) {
        setOpening(*this, 0, {-1, 0, 0}, {0, 1, 0}, 0);
        const ZqVectorFloat_t_ xTarget = -offered.getFirstOpenX(open(0).aOpenX);
        baseSetNow = true;
        takeTargetAxes(xTarget, yTarget);
        return true;
    }
    if (getWorkFlag(ZqWork_Copying | ZqWork_Moving))
        return orientationFits(-offered.getFirstOpenX(open(0).aOpenX), yTarget);
    return true;
}

bool ZqEndElemABC_t_::init(std::int32_t pass, corelib::ZqFrame_t_* frame, std::int32_t module) {
    // This call has to come first: in pass 1 it lays opening 0 along +X, which the steps below
    // replace.
    const bool again = ZqPointLikeABC_t_::init(pass, frame, module);
    if (pass != 1 || isXbaseNotSet())
        return again;
    // The end's opening lies along its local -X, as its placing turns it; a linked one that does not face its
    // neighbour's opening so takes the way it faces.
    ZqVectorFloat_t_ to = -getBase(0);
    const ZqVectorFloat_t_ facing = -neighbourAxis(0);
    // Anything but the same way counts as not facing: with to = (-1,0,0) and facing = (0,1,0) the
    // opening takes (0,1,0), while the axes stay.
    if (!facing.isZero() && to.sameDirection(facing) <= 0)
        to = facing;
    initOpen(0, to);
    return again;
}

// Where two openings may be closed up, the overload for a pair is tried first; when it answers
// true, the work is done and result holds the return value. Otherwise the plain reset follows. An
// element with more than three openings must not get here.
bool ZqPointLikeABC_t_::resetNeighbours(bldmodel::Zq3dReverse_t_* undo, bldmodel::ZqNetEditing_t_& net,
                                        bldmodel::ZqIdList_t_* ids, bldmodel::ZqElementList_t_* removed) {
    const std::uint16_t count = getOpenCount();
    if (count == 1)
        return RcElementsABC_t_::resetNeighbours(undo, net, ids, removed);
    bool result = true;
    if (count == 2) {
        if (RcElementsABC_t_::resetNeighbours(undo, net, ids, removed, 0, 1, result))
            return result;
        return RcElementsABC_t_::resetNeighbours(undo, net, ids, removed);
    }
    if (count != 3)
        ZQ_UNREACH("don't know how to delete this object");
    std::vector<std::uint16_t> linked;
    for (std::uint16_t i = 0; i < 3; ++i)
        if (open(i).hasNeighbour())
            linked.push_back(i);
    if (linked.size() < 2)
        return RcElementsABC_t_::resetNeighbours(undo, net, ids, removed);
    if (linked.size() == 2 && RcElementsABC_t_::resetNeighbours(undo, net, ids, removed, linked[0], linked[1], result))
        return result;
    // Three neighbours, or two that meet at an angle: a fitting of them takes this element's place.
    if (giveWayToLink(undo, net, ids, removed, linked))
        return false;
    return RcElementsABC_t_::resetNeighbours(undo, net, ids, removed);
}

// Builds a fitting at this place from the directions of the linked openings and moves the
// neighbours over to it. If createLink yields none, it answers false before any link is changed,
// so the caller's plain reset still finds them all. After true the caller must not use the element
// any more.
bool ZqPointLikeABC_t_::giveWayToLink(bldmodel::Zq3dReverse_t_* undo, bldmodel::ZqNetEditing_t_& net,
                                      bldmodel::ZqIdList_t_* ids, bldmodel::ZqElementList_t_* removed,
                                      const std::vector<std::uint16_t>& linked) {
    const ZqVectorLong_t_ at = open(0).aPos;
    bldmodel::ZqTargetResult_t_ target(at);
    target.eOpeningKind = bldmodel::ZqFoundOpen_t_::ZqOpening_Replace;
    std::vector<Base*> neighbours;
    for (std::uint16_t i : linked) {
        Base* n = net.getElemList() ? net.getElemList()->getElem(open(i).lNeighbourID) : open(i).pNeighbour;
        if (!n)
            ZQ_UNREACH("don't know how to delete this object");
        neighbours.push_back(n);
        target.aHelpOpenings.add(bldmodel::ZqFoundOpen_t_(
            n, n->getPriority(at), bldmodel::ZqFoundOpen_t_::ZqOpening_Free, 2, open(i).aOpenX, open(i).aOpenY));
    }
    Base* link = createLink(target);
    if (!link)
        return false;
    // Deleted, the element leaves its id to the fitting; taken away to be placed again (a move), it keeps it.
    link->setId(removed ? net.getNewId() : getId());
    if (undo)
        undo->willAdded(link);
    for (std::size_t k = 0; k < linked.size(); ++k) {
        Base* n = neighbours[k];
        net.willChange(n, undo);
        // The neighbour's link back is found by this element's id and cleared before the fitting
        // links itself, as the fitting may carry the same id.
        const std::uint16_t back = n->getOpenNumberOf(getId());
        if (back != bldmodel::ZqNoOpen)
            n->open(back).resetNeighbour();
        open(linked[k]).resetNeighbour();
        link->setNeighbour(n, undo, ids);
    }
    // The element leaves the net before the fitting is added, since both may have one id. With a
    // removed list the object lives on in that list.
    if (removed) {
        net.undrawAndRemove(this, false);
        removed->add(this);
    } else {
        net.undrawAndRemove(this, true);
    }
    net.drawAndAdd(link);
    link->afterInsert();
    return true;
}

ZqEndElemABC_t_::ZqEndElemABC_t_(std::uint32_t kind, std::uint32_t mutant) : ZqPointLikeABC_t_(kind, 1, mutant) {
    setOpening(*this, 0, {-1, 0, 0}, {0, 1, 0}, 0);
    setWorkFlag(ZqWork_End);
}

// Fits the preferred direction in found to the joint's own openings, stores the outcome there and
// returns it. A zero preference goes back as it is, with nothing stored.
ZqVectorFloat_t_ ZqLinkLikeABC_t_::getPreferedOpen(bldmodel::ZqFoundOpen_t_& found, std::int16_t) {
    using bldmodel::ZqOpenCondition_t_;
    const ZqVectorFloat_t_ original = found.getPreferedOpenX(0);
    if (original.isZero())
        return original;
    const auto possible = [&](const ZqVectorFloat_t_& d) { return found.aConditions.isDirectPossible(d); };
    const ZqVectorFloat_t_ d0 = open(0).aOpenX;
    ZqVectorFloat_t_ v = original;
    if (getOpenCount() == 2) {
        const ZqVectorFloat_t_ across = v % d0;
        // The double cross product keeps the part of v that lies across d0: d0 = (1,0,0) and v =
        // (1,1,0) give across = (0,0,-1) and v = (0,1,0). That direction is tested, and its
        // reverse (0,-1,0) is the result. A v along d0 leaves a zero vector.
        v = across.isZero() ? across : d0 % across;
        if (!possible(v))
            v = found.getOpenX(ZqOpenCondition_t_::ZqOpenCondition_Prefered);
        v = -v;
    } else {
        const ZqVectorFloat_t_ d1 = open(1).aOpenX;
        if (!v.sameDirection(d0) && !v.sameDirection(d1)) {
            if ((-d0).sameDirection(-d1) != 0) {
                v = -d0 % (v % -d0).norm();
            } else {
                const ZqVectorFloat_t_ up = d0 % d1;
                float best = 0;
                bool any = false;
                // The candidates are the ways opposite to the first two openings and both normals
                // of their plane, compared by the cosine to the wanted direction. The flag any
                // lets the first one count even when its cosine is negative. If none is possible,
                // the original direction stays.
                for (const ZqVectorFloat_t_& c : {-d0, -d1, up, -up}) {
                    const float dot = c.norm() * original.norm();
                    if (any && dot <= best)
                        continue;
                    any = true;
                    best = dot;
                    if (possible(c))
                        v = c;
                }
            }
        }
    }
    found.setPreferedOpen(v);
    return v;
}

ZqLinkLikeABC_t_::ZqLinkLikeABC_t_(std::uint32_t kind, std::uint16_t openCount, std::uint32_t mutant)
    : ZqPointLikeABC_t_(kind, openCount, mutant) {
    setWorkFlag(ZqWork_Link);
}

// Free links as for any point element. Replace hands the joint's neighbours over to the placed
// element and then removes the joint, so a caller must not use the joint afterwards.
void ZqLinkLikeABC_t_::tie(bldmodel::ZqTargetContainer_t_& targets, bldmodel::Zq3dReverse_t_* undo,
                           bldmodel::ZqNetEditing_t_& net, std::int32_t openingKind, const ZqVectorLong_t_& at,
                           bldmodel::ZqElementsABC_t_* placed, bldmodel::ZqIdList_t_* ids) {
    if (openingKind == bldmodel::ZqFoundOpen_t_::ZqOpening_Free) {
        ZqPointLikeABC_t_::tie(targets, undo, net, openingKind, at, placed, ids);
        return;
    }
    if (openingKind != bldmodel::ZqFoundOpen_t_::ZqOpening_Replace)
        ZQ_UNREACH("unknown ZqOpeningKind_t_");
    // The placed element's openings point where the joint's did; each takes the neighbour of its match.
    for (bldmodel::ZqOpenPoint_t_& o : openings()) {
        if (!o.hasNeighbour())
            continue;
        Base* n = net.getElemList() ? net.getElemList()->getElem(o.lNeighbourID) : o.pNeighbour;
        if (!n)
            continue;
        bldmodel::ZqOpenPoint_t_* theirs = placed->getSameOpen(o, true);
        net.willChange(n, undo);
        const std::uint16_t back = n->getOpenNumberOf(getId());
        // A neighbour that no opening of the placed element takes ends free there: it must not keep naming the
        // joint, whose id the placed element takes.
        const bool taken = theirs && !theirs->hasNeighbour();
        if (back != bldmodel::ZqNoOpen) {
            if (taken)
                n->open(back).setNeighbour(placed);
            else
                n->open(back).resetNeighbour();
        }
        if (taken)
            theirs->setNeighbour(n);
        o.resetNeighbour();
        if (ids)
            ids->add(n->getId());
    }
    if (undo)
        undo->willRemovedByReplace(this);
    // The placed element carries this joint's id from now on; the joint itself is gone.
    net.undrawAndRemove(this, true);
}

// Takes the joint out when a neighbour leaves and closes the gap with what remains. With at most
// one opening left, the reset is passed on to its neighbour; with more, createLink may give a
// smaller fitting, which takes the joint's id; two openings for which it gives none have their
// neighbours joined directly. Unless it throws, the joint deletes itself at the end, so the caller
// must drop its pointer.
void ZqLinkLikeABC_t_::resetNeighbour(bldmodel::ZqElementsABC_t_* leaving, bldmodel::Zq3dReverse_t_* undo,
                                      bldmodel::ZqNetEditing_t_& net, bldmodel::ZqIdList_t_* ids,
                                      bldmodel::ZqElementList_t_* removed) {
    if (undo)
        undo->willRemoved(this);
    // The copy is made while the openings still hold their links, and an id already in the list is
    // not added twice.
    if (removed && !removed->getElem(getId()))
        removed->add(clone());
    const bool listed = net.getElemList() && net.getElemList()->getElem(getId()) == this;
    // With false the joint leaves the net but the object stays alive; it is still read below.
    if (listed)
        net.undrawAndRemove(this, false);

    bldmodel::ZqTargetResult_t_ rest(open(0).aPos);
    bool found = false;
    std::vector<Base*> remaining;
    // Openings without a neighbour count in rest too: a joint with three openings, one of them
    // free, that loses a pipe has two in rest but only one element in remaining.
    for (std::uint16_t i = 0; i < getOpenCount(); ++i) {
        bldmodel::ZqOpenPoint_t_& o = open(i);
        if (o.lNeighbourID == leaving->getId()) {
            o.resetNeighbour();
            found = true;
            continue;
        }
        rest.aHelpOpenings.add(bldmodel::ZqFoundOpen_t_(
            this, getPriority(o.aPos), bldmodel::ZqFoundOpen_t_::ZqOpening_Free, 2, o.aOpenX, o.aOpenY));
        if (o.hasNeighbour()) {
            Base* n = net.getElemList() ? net.getElemList()->getElem(o.lNeighbourID) : o.pNeighbour;
            if (n)
                remaining.push_back(n);
        }
    }
    // A joint that was in the net goes back into it before the error is thrown.
    if (!found) {
        if (listed)
            net.drawAndAdd(this);
        corelib::throwError(Error_t_(ErrorType::NoNeighbour));
    }

    if (rest.getOpenCount() <= 1) {
        // The joint passes itself as the leaving element, so it must still exist during these
        // calls.
        for (Base* n : remaining)
            n->resetNeighbour(this, undo, net, ids, removed);
    } else if (Base* smaller = createLink(rest)) {
        smaller->setId(getId());
        for (Base* n : remaining) {
            net.willChange(n, undo);
            const std::uint16_t back = n->getOpenNumberOf(getId());
            if (back != bldmodel::ZqNoOpen)
                n->open(back).resetNeighbour();
            smaller->setNeighbour(n, undo, ids);
        }
        if (undo)
            undo->willAdded(smaller);
        net.drawAndAdd(smaller);
        Base* self = smaller;
        smaller->change(net, undo, self, 0xFFFF, nullptr, 0xFFFF);
    } else {
        if (rest.getOpenCount() != 2)
            corelib::failCheck("ZQ_CHECK: aResult.getOpenCount() == 2");
        if (remaining.size() > 2)
            corelib::failCheck("ZQ_CHECK: m < 2");
        // Two ends are left: the neighbours meet directly and two pipes in line become one.
        for (Base* n : remaining) {
            net.willChange(n, undo);
            const std::uint16_t back = n->getOpenNumberOf(getId());
            if (back != bldmodel::ZqNoOpen)
                n->open(back).resetNeighbour();
        }
        if (remaining.size() == 2) {
            Base* first = remaining[0];
            Base* second = remaining[1];
            first->setNeighbour(second, undo, ids);
            Base* united = second;
            // The lower id is noted before uniteWith, as the union may leave only one of the two.
            // The kept element is then looked up under that id, with first as the fallback.
            const std::uint32_t lower = std::min(first->getId(), second->getId());
            if (first->uniteWith(undo, net, united, ids)) {
                Base* kept = net.getElemList() ? net.getElemList()->getElem(lower) : first;
                if (!kept)
                    kept = first;
                Base* self = kept;
                kept->change(net, undo, self, 0xFFFF, nullptr, 0xFFFF);
            }
        }
    }
    delete this;
}

namespace {

/// The opening whose direction is most nearly opposite to another opening's; the lower number on a tie.
std::uint16_t widestOpening(const ZqLinkLikeABC_t_& joint) {
    // Starting at 2, above the dot product of any two unit vectors, makes the first pair count.
    // For (1,0,0), (0,1,0) and (0,-1,0), openings 1 and 2 give -1 and the answer is 1. The margin
    // of 1e-6 keeps rounding from moving a tie to the higher number.
    std::uint16_t best = 0;
    float bestDot = 2;
    for (std::uint16_t i = 0; i < joint.getOpenCount(); ++i)
        for (std::uint16_t j = 0; j < joint.getOpenCount(); ++j) {
            if (i == j)
                continue;
            const float d = joint.open(i).aOpenX * joint.open(j).aOpenX;
            if (d < bestDot - 1e-6F) {
                bestDot = d;
                best = i;
            }
        }
    return best;
}

/// Every direction set and no two pointing the same way.
bool openingsApart(const ZqLinkLikeABC_t_& joint) {
    for (std::uint16_t i = 0; i < joint.getOpenCount(); ++i) {
        if (joint.open(i).aOpenX.isZero())
            return false;
        for (std::uint16_t j = 0; j < i; ++j)
            if (joint.open(i).aOpenX.sameDirection(joint.open(j).aOpenX) > 0)
                return false;
    }
    return true;
}

// Only the directions change places; positions, neighbours and nOtherEnd stay with their opening
// numbers.
void swapDirections(ZqLinkLikeABC_t_& joint, std::uint16_t a, std::uint16_t b) {
    if (a == b)
        return;
    std::swap(joint.open(a).aOpenX, joint.open(b).aOpenX);
    std::swap(joint.open(a).aOpenY, joint.open(b).aOpenY);
}

}  // namespace

// Derives the joint's axes from its opening directions and gives the openings a fixed order. They
// are brought to unit length first, so that dot products can serve as cosines. The answer is false
// where no frame results: a zero direction, two openings pointing the same way, two in line
// without a branch, or a count other than 2, 3 or 4.
bool ZqLinkLikeABC_t_::setJointFrame() {
    const std::uint16_t count = getOpenCount();
    for (std::uint16_t i = 0; i < count; ++i)
        if (!open(i).aOpenX.isZero())
            open(i).aOpenX = open(i).aOpenX.norm();
    const auto d = [&](std::uint16_t i) { return open(i).aOpenX; };
    if (count == 2) {
        if (d(0).isZero() || d(1).isZero() || d(0).sameDirection(d(1)) != 0)
            return false;
        // X runs along opening 0 and Y comes from the reverse of opening 1: for (1,0,0) and
        // (0,1,0) it is (0,-1,0). The cross axis of an opening is Z % its direction, which for
        // opening 0 is the base Y itself.
        setBaseAxis(0, d(0));
        setYbase(-d(1));
        setZbase();
        open(0).aOpenY = getBase(1);
        open(1).aOpenY = (getBase(2) % d(1)).norm();
        return true;
    }
    if (count != 3 && count != 4)
        return false;
    if (!openingsApart(*this))
        return false;
    // Opening 0 becomes one end of the straightest pair, opening 1 its partner, and the rest are
    // branches. From (0,1,0), (1,0,0), (-1,0,0) the swaps make (1,0,0), (-1,0,0), (0,1,0). The
    // steps below rely on this order.
    swapDirections(*this, 0, widestOpening(*this));
    if (count == 3) {
        if (d(0) * d(2) < d(0) * d(1))
            swapDirections(*this, 1, 2);
    } else {
        std::uint16_t most = 1;
        for (std::uint16_t i = 2; i < 4; ++i)
            if (d(0) * d(i) < d(0) * d(most))
                most = i;
        swapDirections(*this, 1, most);
    }
    const bool straight = d(0).sameDirection(d(1)) != 0;
    ZqVectorFloat_t_ z;
    // In a straight run the first two directions span no plane, so the branch gives the normal:
    // (0,1,0) % (1,0,0) makes Z = (0,0,-1) and then Y = (0,-1,0), away from the branch.
    if (straight)
        z = d(2) % d(0);
    else
        z = count == 3 ? d(0) % d(1) : d(1) % d(0);
    if (z.isZero())
        return false;
    z = z.norm();
    setBaseAxis(0, d(0));
    setBaseAxis(1, (z % d(0)).norm());
    setZbase();
    open(0).aOpenY = getBase(1);
    open(1).aOpenY = (getBase(2) % d(1)).norm();
    for (std::uint16_t i = 2; i < count; ++i) {
        if (d(i).sameDirection(getBase(2)) == 0) {
            open(i).aOpenY = (getBase(2) % d(i)).norm();
            continue;
        }
        // Along the joint's normal, or nearly so, as a slightly slanted branch lies: the cross axis is the joint's
        // first axis, turned to lie across the branch.
        const ZqVectorFloat_t_ y = -getBase(0);
        open(i).aOpenY = (y - d(i) * (d(i) * y)).norm();
    }
    return true;
}

std::int32_t ZqLinkLikeABC_t_::getPriority(const ZqVectorLong_t_&) const {
    return 6;
}

ZqExtraLikeABC_t_::ZqExtraLikeABC_t_(std::uint32_t kind, std::uint32_t mutant) : ZqPointLikeABC_t_(kind, 1, mutant) {
    setWorkFlag(ZqWork_Extra);
}

std::int32_t ZqExtraLikeABC_t_::getPriority(const ZqVectorLong_t_&) const {
    return 7;
}

// Each opening is offered as a Replace target with its own directions, so a new element can be
// tested against all of them. This is the kind that leads to the replacing part of tie.
void ZqLinkLikeABC_t_::getTargetOpenCondition(const bldmodel::ZqElementList_t_*, const ZqVectorLong_t_& at,
                                              bldmodel::ZqOpeningList_t_& list) {
    for (const bldmodel::ZqOpenPoint_t_& o : openings())
        list.add(bldmodel::ZqFoundOpen_t_(this, getPriority(at), bldmodel::ZqFoundOpen_t_::ZqOpening_Replace, 2,
                                          o.aOpenX, o.aOpenY));
}

void ZqExtraLikeABC_t_::getTargetOpenCondition(const bldmodel::ZqElementList_t_*, const ZqVectorLong_t_& at,
                                               bldmodel::ZqOpeningList_t_& list) {
    list.add(bldmodel::ZqFoundOpen_t_(this, getPriority(at), bldmodel::ZqFoundOpen_t_::ZqOpening_Extra));
}

bool ZqExtraLikeABC_t_::setBase(bldmodel::ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* direction) {
    if (!targets)
        return RcElementsABC_t_::setBase(nullptr, direction);
    // Whether the place is an extra target is told by what the elements there offer.
    calcAndSetTargetPosPoint(targets);
    bool baseSetNow = false;
    if (targets->count() > 0 && targets->getTarget(0).aResult.isExtraTarget() &&
        setBaseFromTarget(*targets, direction, baseSetNow))
        return true;
    targets->setErrOpening(0, bldmodel::ZqFoundOpen_t_::ZqOpening_ErrorNoExtra);
    return false;
}

void ZqExtraLikeABC_t_::tie(bldmodel::ZqTargetContainer_t_&, bldmodel::Zq3dReverse_t_*, bldmodel::ZqNetEditing_t_&,
                            std::int32_t, const ZqVectorLong_t_&, bldmodel::ZqElementsABC_t_*, bldmodel::ZqIdList_t_*) {
    ZQ_UNREACH("no tie with ZqExtraLikeABC_t_");
}

bool ZqExtraLikeABC_t_::setBaseFromTarget(bldmodel::ZqTargetContainer_t_& targets, const ZqVectorFloat_t_*,
                                          bool& baseSetNow) {
    // An extra cannot stand without a host, so a missing target is a failure here, whereas a point
    // element accepts it.
    const bldmodel::ZqElementsABC_t_* host = targets.count() > 0 ? targets.getTarget(0).aResult.pTarget : nullptr;
    if (!host)
        return false;
    if (isXbaseNotSet()) {
        baseSetNow = true;
        // Only X comes from the host and Y is chosen anew, while init copies all three axes.
        setXbase(host->getBase(0));
        setYbase();
        setZbase();
        calcGlobalOpen();
        return true;
    }
    if (getWorkFlag(ZqWork_Copying | ZqWork_Moving))
        return getBase(0).sameDirection(host->getBase(0)) != 0;
    return true;
}

ZqPipeLikeABC_t_::ZqPipeLikeABC_t_(std::uint32_t kind, std::uint32_t mutant) : RcElementsABC_t_(kind, 2, mutant) {
    setLocalEnds();
}

void ZqPipeLikeABC_t_::setLocalEnds() {
    // Opening 1 is opening 0 after half a turn about Z: X and Y both change sign, so X % Y is
    // (0,0,1) for either.
    setOpening(*this, 0, {1, 0, 0}, {0, 1, 0}, 1);
    setOpening(*this, 1, {-1, 0, 0}, {0, -1, 0}, 0);
}

std::uint16_t ZqPipeLikeABC_t_::otherEnd(std::uint16_t n) const {
    if (n > 1)
        ZQ_UNREACH("unknown open");
    return n == 0 ? 1 : 0;
}

bool ZqPipeLikeABC_t_::isNear(const ZqVectorLong_t_& at) const {
    return isNearLine(open(0).aPos, open(1).aPos, at);
}

bool ZqPipeLikeABC_t_::isNear(bldmodel::ZqNetViewABC_t_& data, const bldmodel::ZqRect_t_& rect, bool inside) {
    return isNearLineElement(data, open(0).aPos, open(1).aPos, rect, inside);
}

bool ZqPipeLikeABC_t_::isNear(bldmodel::ZqNetViewABC_t_& data, const bldmodel::ZqPoint_t_& at) {
    return isNearLineElement(data, open(0).aPos, open(1).aPos, at);
}

float ZqPipeLikeABC_t_::distance(const ZqVectorLong_t_& at) const {
    return distanceLine(open(0).aPos, open(1).aPos, at);
}

float ZqPipeLikeABC_t_::distanceStraight(const ZqVectorLong_t_& at) const {
    return distanceStraightLine(open(0).aPos, open(1).aPos, at);
}

std::int32_t ZqPipeLikeABC_t_::getPriority(const ZqVectorLong_t_&) const {
    return getWorkFlag(ZqWork_Virtual) ? 2 : 3;
}

ZqVectorLong_t_ ZqPipeLikeABC_t_::getInscriptionStart(std::uint16_t& end, bldmodel::ZqRect_t_*, std::int16_t) {
    end = 0;
    return (open(0).aPos + open(1).aPos) / 2;
}

// All the work is done in pass 0 from the pipe's own data, so no further pass is asked for. Two
// ends in one place give no direction, and the pipe is then left as it is.
bool ZqPipeLikeABC_t_::init(std::int32_t pass, corelib::ZqFrame_t_*, std::int32_t) {
    if (pass != 0 || !testNotSamePos())
        return false;
    if (getBase(0).isZero())
        setXbase();
    else
        setBaseAxis(0, getBase(0).norm());
    if (getBase(1).isZero())
        setYbase();
    else
        setBaseAxis(1, getBase(1).norm());
    setZbase();
    initOpen(0, getBase(0));
    initOpen(1, -getBase(0));
    return false;
}

// A pipe without a Y takes it from a target, so targets must not be null then. One that has a Y
// keeps it as far as the new line allows, and one without targets keeps its Z instead. Fails when
// setXbase finds no X.
bool ZqPipeLikeABC_t_::setBaseFromEnds(bldmodel::ZqTargetContainer_t_* targets) {
    if (!setXbase())
        return false;
    if (isYbaseNotSet()) {
        ZQ_CHECK(targets);
        setYbase();
        setZbase();
        setLocalEnds();
        calcGlobalOpen();
        // End 0's target is preferred, and end 1's is used if end 0 has none. Without an entry for
        // that end, the Y chosen above stays. The first round of axes is needed because the
        // opening's turned Y is passed to getFirstOpenY.
        const std::uint16_t end = targets->count() > 0 && targets->getTarget(0).hasTargets() ? 0 : 1;
        if (end < targets->count()) {
            const ZqVectorFloat_t_ y = targets->getTarget(end).aResult.aTargetOpenings.getFirstOpenY(open(end).aOpenY);
            setYbase(y);
        }
        setZbase();
        // The openings go back to local directions, because the first calcGlobalOpen has already
        // turned them.
        setLocalEnds();
        calcGlobalOpen();
        return true;
    }
    if (targets) {
        // The ends may have moved: the kept cross axis is turned across the new line and the openings follow.
        if (!setYbase(getBase(1)))
            setYbase();
        setZbase();
        initOpen(0, getBase(0));
        initOpen(1, -getBase(0));
        return true;
    }
    // Y is rebuilt as Z % X, which is zero if Z lies along X, hence the check. X = (0,1,0) and Z =
    // (0,0,1) give Y = (-1,0,0).
    if (getBase(2).sameDirection(getBase(0)))
        corelib::failCheck("ZQ_CHECK: !aBase.aBase[2].sameDirection(aBase.aBase[0])");
    setBaseAxis(1, (getBase(2) % getBase(0)).norm());
    setZbase();
    initOpen(0, getBase(0));
    initOpen(1, -getBase(0));
    return true;
}

ZqCubeLikeABC_t_::ZqCubeLikeABC_t_(std::uint32_t kind, std::uint32_t mutant)
    : ZqPipeLikeABC_t_(kind, mutant), CubePos(0, 0, 0), CubeSize(0, 0, 0) {
    setWorkFlag(ZqWork_Cube);
}

ZqVectorLong_t_ ZqCubeLikeABC_t_::cubeCentre() const {
    // CubePos is a corner and CubeSize is measured along the cuboid's own axes, so the size has to
    // be turned before its half is added.
    return CubePos + (baseMatrix() * CubeSize) / 2;
}

bool ZqCubeLikeABC_t_::runsThrough(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) const {
    // The line's stretch inside each pair of faces, the faces themselves and a millimetre within them left out;
    // what is left of the line inside all three pairs lies inside the cuboid.
    const std::int32_t size[3] = {CubeSize.x, CubeSize.y, CubeSize.z};
    // from and to bound the part of the line still inside, 0 being a and 1 being b. Leaving the
    // tolerance aside, faces at 0 and 1000 with la = -500 and lb = 1500 cut it to 0.25 and 0.75.
    double from = 0, to = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const ZqVectorFloat_t_ u = getBase(axis);
        const double la = double(ZqVectorFloat_t_(a - CubePos) * u), lb = double(ZqVectorFloat_t_(b - CubePos) * u);
        // A body drawn towards the negative side of an axis reaches from its corner the other way.
        double lower = 0, upper = double(size[axis]);
        if (lower > upper)
            std::swap(lower, upper);
        lower += faceTolerance;
        upper -= faceTolerance;
        // A body too thin for both tolerances has no inside to run through.
        if (upper <= lower)
            return false;
        const double d = lb - la;
        // A line parallel to this pair of faces is between them for its whole length or not at
        // all, and must not reach the division by d.
        if (d == 0) {
            if (la <= lower || la >= upper)
                return false;
            continue;
        }
        double t0 = (lower - la) / d, t1 = (upper - la) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        from = std::max(from, t0);
        to = std::min(to, t1);
        if (from >= to)
            return false;
    }
    return true;
}

// For positive sizes, answers the direction into the body from the face a place lies on. The Z
// faces are tested first and so win at edges, then the far X face, then the two Y sides; the near
// X face is what is left. With sizes 1000, 600 and 800, the local point (500,600,400) gives -Y,
// because 600 lies in the upper half of the Y size.
ZqVectorFloat_t_ ZqCubeLikeABC_t_::faceDirection(const ZqVectorLong_t_& at) const {
    const ZqVectorFloat_t_ d(at - CubePos);
    const float lx = d * getBase(0);
    const float ly = d * getBase(1);
    const float lz = d * getBase(2);
    const float t = faceTolerance;
    if (lz <= t)
        return getBase(2);
    if (lz >= static_cast<float>(CubeSize.z) - t)
        return -getBase(2);
    if (lx >= static_cast<float>(CubeSize.x) - t)
        return -getBase(0);
    if (lx > t)
        return ly >= static_cast<float>(CubeSize.y / 2) ? -getBase(1) : getBase(1);
    return getBase(0);
}

// A partial search accepts either the line between the openings or the centre of the body; a full
// one needs both.
bool ZqCubeLikeABC_t_::isFound(bldmodel::ZqNetViewABC_t_& data, const bldmodel::ZqRect_t_& rect, bool full) {
    const bool near = isNear(data, rect, full);
    if (near && !full)
        return true;
    if (!near && full)
        return false;
    return rect.isIn(data.projectionStandard(cubeCentre()));
}

bool ZqCubeLikeABC_t_::isFound(bldmodel::ZqNetViewABC_t_& data, const bldmodel::ZqPoint_t_& at) {
    return isNear(data, at) || isNearPoint(data, cubeCentre(), at, 4.0F);
}

ZqVectorLong_t_ ZqCubeLikeABC_t_::getTargetPos(const bldmodel::ZqElementList_t_*, const ZqVectorLong_t_& at) {
    return setTargetPosWithEndpoints(bldmodel::ZqWqInterface_t_::projectPoint(open(0).aPos, open(1).aPos, at));
}

void ZqCubeLikeABC_t_::getTargetOpenCondition(const bldmodel::ZqElementList_t_*, const ZqVectorLong_t_& at,
                                              bldmodel::ZqOpeningList_t_& list) {
    if (setTargetConditionWithEndpoints(at, list))
        list.add(bldmodel::ZqFoundOpen_t_(this, getPriority(at), bldmodel::ZqFoundOpen_t_::ZqOpening_Extra));
}

void ZqCubeLikeABC_t_::tie(bldmodel::ZqTargetContainer_t_&, bldmodel::Zq3dReverse_t_* undo,
                           bldmodel::ZqNetEditing_t_& net, std::int32_t openingKind, const ZqVectorLong_t_&,
                           bldmodel::ZqElementsABC_t_* placed, bldmodel::ZqIdList_t_* ids) {
    switch (openingKind) {
    case bldmodel::ZqFoundOpen_t_::ZqOpening_Free: setNeighbour(placed, undo, ids); break;
    case bldmodel::ZqFoundOpen_t_::ZqOpening_Division: setDivisionNeighbour(placed, undo, net, ids, true); break;
    default: ZQ_UNREACH("unknown ZqOpeningKind_t_");
    }
}

void ZqCubeLikeABC_t_::transform(const ZqVectorLong_t_& move, const ZqVectorLong_t_& grip,
                                 const bldmodel::ZqMatrix_t_& matrix, const ZqVectorFloat_t_& mirror) {
    // The centre is moved and the corner found again from it, with the axes as they stand after
    // the base transform; so d must be taken before that call. With sizes 1000, 600 and 800, the
    // grip at the centre (500,300,400) and a quarter turn from X to Y, the corner goes from
    // (0,0,0) to (800,-200,0).
    const ZqVectorLong_t_ half = CubeSize / 2;
    ZqVectorFloat_t_ d(CubePos + baseMatrix() * half - grip);
    ZqPipeLikeABC_t_::transform(move, grip, matrix, mirror);
    if (!mirror.isZero())
        d = bldmodel::ZqWqInterface_t_::mirror(d, mirror);
    d = matrix * d;
    CubePos = ZqVectorLong_t_(d) + grip + move - baseMatrix() * half;
}

void ZqCubeLikeABC_t_::io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, std::uint32_t xmlFlags) {
    if (!testIO(xmlFlags))
        return;
    RcElementsABC_t_::io(reader, writer, xmlFlags);
    // Without geometry both branches are left out, and reading then leaves CubePos and CubeSize
    // alone.
    if (xmlFlags & bldmodel::ZqXmlFlag_NoGeometry)
        return;
    static const QString position = bldmodel::xmlName(cubePosName);
    static const QString size = bldmodel::xmlName(cubeSizeName);
    xmlBeginBranch(reader, writer, position);
    CubePos.io(reader, writer);
    xmlEndBranch(reader, writer);
    xmlBeginBranch(reader, writer, size);
    CubeSize.io(reader, writer);
    xmlEndBranch(reader, writer);
}

std::uint32_t ZqCubeLikeABC_t_::io(std::istream* pI, std::ostream* pO, std::int16_t version) {
    ZQ_CHECK(pI || pO);
    const std::uint32_t common = RcElementsABC_t_::io(pI, pO, version);
    RecordIo io(pI, pO);
    // The order of these six values is the stored layout; changing it would make existing records
    // read wrongly. The byte count returned covers the common part and these values.
    io.all(CubePos.x, CubePos.y, CubePos.z, CubeSize.x, CubeSize.y, CubeSize.z);
    return common + io.bytes();
}

bool ZqCubeLikeABC_t_::init(std::int32_t pass, corelib::ZqFrame_t_* frame, std::int32_t module) {
    // Pass 0 does all the work, and only directions that are zero are filled in. An opening gets
    // its X from the face it lies on before calcOpenY works out its Y.
    if (pass != 0 || !testBase(frame, module) || !testNotSamePos())
        return false;
    const bldmodel::ZqMatrix_t_ m = baseMatrix();
    for (bldmodel::ZqOpenPoint_t_& o : openings()) {
        if (o.aOpenX.isZero())
            o.aOpenX = faceDirection(o.aPos);
        if (o.aOpenY.isZero())
            o.calcOpenY(m);
    }
    return false;
}

}  // namespace pipecalc
