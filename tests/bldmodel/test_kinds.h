/// Three small element kinds of a heating net for the tests: a root with one opening, a pipe and a tee.
/// A pipe drawn onto the middle of another pipe divides it with a tee; a tee that keeps two
/// neighbours in a straight line gives way and lets them join.
#pragma once

#include "bldmodel/document/document.h"
#include "bldmodel/net/element_base.h"
#include "bldmodel/net/element_list.h"
#include "bldmodel/net/inscriptions.h"
#include "bldmodel/net/targets.h"
#include "bldmodel/net/undo.h"

#include <stdexcept>

namespace bldmodel::testkinds {

// Each constructor hands its number to the base class, and make turns the number back into an
// object, so a new kind needs an entry in both places. The pipes derived from TestPipe share its
// number, and make gives a plain TestPipe for them.
enum Kind : std::uint32_t { Root = 1001, Pipe = 1002, Tee = 1003 };

/// Openings point into their element; neighbours meet with opposite directions.
inline ZqVectorFloat_t_ across(const ZqVectorFloat_t_& x) {
    // The cross product with the vertical gives a level direction at right angles: (1, 0, 0)
    // yields (0, 1, 0). For a vertical x the product is zero, and the fixed direction below takes
    // its place, since a zero vector could not be normed.
    ZqVectorFloat_t_ y = ZqVectorFloat_t_(0, 0, 1) % x;
    if (y.isZero())
        y = ZqVectorFloat_t_(0, 1, 0);
    return y.norm();
}

// A point-like element that can stand anywhere. The public constructor gives one opening; a
// derived kind can ask for more through the protected one.
class TestRoot : public ZqElementsABC_t_ {
public:
    TestRoot() : TestRoot(1) {}

protected:
    /// A root of `opens` openings at one place, each facing the other way from the one before.
    explicit TestRoot(std::uint16_t opens) : ZqElementsABC_t_(Root, opens, 1) {
        setWorkFlag(ZqWork_PointLike);
        aBase[0] = {-1, 0, 0};
        aBase[1] = {0, -1, 0};
        setZbase();
        for (std::uint16_t n = 0; n < opens; ++n) {
            // Even numbers face -x and odd ones +x, so with two openings number 0 is (-1, 0, 0)
            // and number 1 is (1, 0, 0).
            open(n).aOpenX = {n % 2 == 0 ? -1.0f : 1.0f, 0, 0};
            open(n).aOpenY = {0, -1, 0};
        }
    }

public:
    bool isNear(const ZqVectorLong_t_& at) const override { return isNearPoint(open(0).aPos, at, nearDistance); }
    bool isNear(ZqNetViewABC_t_& data, const ZqPoint_t_& at) override {
        return isNearPointElement(data, open(0).aPos, at);
    }
    float distance(const ZqVectorLong_t_& at) const override { return distancePoint(open(0).aPos, at); }
    std::int32_t getPriority(const ZqVectorLong_t_&) const override { return 5; }
    void getTargetOpenCondition(const ZqElementList_t_*, const ZqVectorLong_t_&, ZqOpeningList_t_& list) override {
        setTargetConditionWithAllNeighbour(list);
    }
    // A root accepts whatever place it is given and takes no direction from its targets.
    bool setBase(ZqTargetContainer_t_*, const ZqVectorFloat_t_*) override { return true; }
    // The copy has exactly the type named here, so a derived kind needs a clone of its own or it
    // would be copied as a TestRoot.
    ZqElementsABC_t_* clone() const override { return new TestRoot(*this); }
    void draw3d(ZqNetViewABC_t_& data) override {
        startDraw(data);
        drawSphereBorder(data, 100, -1);
        endDraw(data);
    }
};

// The fitting that a pipe makes when it ends on the middle of another. Opening 0 takes the branch,
// and 1 and 2 take the two pieces of the divided pipe.
class TestTee : public ZqElementsABC_t_ {
public:
    TestTee() : ZqElementsABC_t_(Tee, 3, 0) { setWorkFlag(ZqWork_PointLike); }
    /// At `at`, one opening toward `branch` and two along `run`.
    TestTee(const ZqVectorLong_t_& at, const ZqVectorFloat_t_& branch, const ZqVectorFloat_t_& run) : TestTee() {
        aBase[0] = run.norm();
        // The double cross product leaves the part of `branch` at right angles to the run. With a
        // run of (1, 0, 0), the branches (0, 1, 0) and (1, 1, 0) both give (0, 1, 0). A branch
        // along the run gives zero, and across supplies a direction instead.
        const ZqVectorFloat_t_ side = (aBase[0] % branch) % aBase[0];
        aBase[1] = side.isZero() ? across(aBase[0]) : side.norm();
        setZbase();
        // Neighbours meet with opposite directions, so the branch is turned round: a pipe opening
        // of (0, 1, 0) meets (0, -1, 0) here. The two run openings are opposite to each other,
        // which resetNeighbour relies on later.
        const ZqVectorFloat_t_ dirs[3] = {-branch.norm(), run.norm(), -run.norm()};
        for (std::uint16_t i = 0; i < 3; ++i) {
            open(i).aPos = at;
            initOpen(i, dirs[i]);
        }
    }
    bool isNear(const ZqVectorLong_t_& at) const override { return isNearPoint(open(0).aPos, at, nearDistance); }
    bool isNear(ZqNetViewABC_t_& data, const ZqPoint_t_& at) override {
        return isNearPointElement(data, open(0).aPos, at);
    }
    float distance(const ZqVectorLong_t_& at) const override { return distancePoint(open(0).aPos, at); }
    std::int32_t getPriority(const ZqVectorLong_t_&) const override { return 6; }
    void getTargetOpenCondition(const ZqElementList_t_*, const ZqVectorLong_t_&, ZqOpeningList_t_& list) override {
        setTargetConditionWithAllNeighbour(list);
    }
    // The constructor has already turned the tee to the pipes it joins, so there is nothing left
    // to work out from targets.
    bool setBase(ZqTargetContainer_t_*, const ZqVectorFloat_t_*) override { return true; }
    ZqElementsABC_t_* clone() const override { return new TestTee(*this); }
    void draw3d(ZqNetViewABC_t_& data) override {
        startDraw(data);
        drawPoint(data, ZqVectorLong_t_(), -1);
        endDraw(data);
    }
    /// With two neighbours left in a straight line the tee goes and they meet.
    void resetNeighbour(ZqElementsABC_t_* leaving, Zq3dReverse_t_* undo, ZqNetEditing_t_& net, ZqIdList_t_* ids,
                        ZqElementList_t_* removed) override {
        // The base class goes first, so that the links counted below are those that remain without
        // `leaving`.
        ZqElementsABC_t_::resetNeighbour(leaving, undo, net, ids, removed);
        std::vector<std::uint16_t> linked;
        for (std::uint16_t i = 0; i < 3; ++i)
            if (open(i).hasNeighbour())
                linked.push_back(i);
        // A negative answer means opposite directions. The two run openings, (1, 0, 0) and (-1, 0,
        // 0), pass; the branch with one run opening makes a corner, and the tee has to stay. With
        // one neighbour or three it stays as well.
        if (linked.size() != 2 || open(linked[0]).aOpenX.sameDirection(open(linked[1]).aOpenX) >= 0)
            return;
        ZqElementsABC_t_* a = net.getElemList()->getElem(open(linked[0]).lNeighbourID);
        ZqElementsABC_t_* b = net.getElemList()->getElem(open(linked[1]).lNeighbourID);
        // Both neighbours must be found before anything is changed, so that no half-joined pair is
        // left behind.
        if (!a || !b)
            return;
        // The openings are looked up by this tee's id. That has to happen before setNeighbour
        // overwrites the links that carry it.
        const std::uint16_t ka = a->getOpenNumberOf(lId), kb = b->getOpenNumberOf(lId);
        // The undo step hears of all three elements before the first link changes, so it can keep
        // their former state. Without a step the joining goes on unrecorded.
        if (undo) {
            undo->willRemoved(this);
            undo->willChanged(a);
            undo->willChanged(b);
        }
        a->open(ka).setNeighbour(b);
        b->open(kb).setNeighbour(a);
        if (ids) {
            ids->add(a->getId());
            ids->add(b->getId());
        }
        // Comes last: the neighbours no longer refer to the tee, and no member is touched once it
        // has been handed over for removal.
        net.undrawAndRemove(this, true);
    }
};

// A straight pipe between two openings, each naming the other as its far end. The constructor with
// two points sets positions only; axes and opening directions come from setBase.
class TestPipe : public ZqElementsABC_t_ {
public:
    TestPipe() : ZqElementsABC_t_(Pipe, 2, 0) {
        setWorkFlag(ZqWork_Pipe);
        open(0).nOtherEnd = 1;
        open(1).nOtherEnd = 0;
    }
    TestPipe(const ZqVectorLong_t_& from, const ZqVectorLong_t_& to) : TestPipe() {
        open(0).aPos = from;
        open(1).aPos = to;
    }
    bool isNear(const ZqVectorLong_t_& at) const override { return isNearLine(open(0).aPos, open(1).aPos, at); }
    bool isNear(ZqNetViewABC_t_& data, const ZqRect_t_& rect, bool inside) override {
        return isNearLineElement(data, open(0).aPos, open(1).aPos, rect, inside);
    }
    bool isNear(ZqNetViewABC_t_& data, const ZqPoint_t_& at) override {
        return isNearLineElement(data, open(0).aPos, open(1).aPos, at);
    }
    /// Low enough that the direction of a branch is tested.
    std::int32_t getPriority(const ZqVectorLong_t_&) const override { return 2; }
    ZqVectorLong_t_ getTargetPos(const ZqElementList_t_*, const ZqVectorLong_t_& at) override {
        return setTargetPosWithEndpoints(at);
    }
    void getTargetOpenCondition(const ZqElementList_t_*, const ZqVectorLong_t_& at, ZqOpeningList_t_& list) override {
        // The ends are handled first. A division is offered only if that call lets the search go
        // on and the point lies on the pipe.
        if (!setTargetConditionWithEndpoints(at, list) || !isNear(at))
            return;
        // A branch leaves the pipe sideways, never along it.
        ZqFoundOpen_t_ division(this, getPriority(at), ZqFoundOpen_t_::ZqOpening_Division,
                                ZqOpenCondition_t_::ZqOpenCondition_NotSame, aBase[0], across(aBase[0]));
        // One condition excludes one direction, so the reverse needs its own. On a pipe along x,
        // (1, 0, 0) and (-1, 0, 0) are both refused, while (0, 1, 0) may branch off.
        division.aConditions.add(
            ZqOpenCondition_t_(ZqOpenCondition_t_::ZqOpenCondition_NotSame, -aBase[0], across(-aBase[0])));
        list.add(division);
    }
    bool setBase(ZqTargetContainer_t_* targets, const ZqVectorFloat_t_*) override {
        // With targets the ends may still move, so this precedes the axes and the directions of
        // the openings. Without targets the pipe stays where it is and only its axes are set up.
        if (targets) {
            calcAndSetTargetPos(targets);
            targets->removeWrongPosition();
        }
        if (!setXbase())
            return false;
        setYbase();
        setZbase();
        initOpen(0, aBase[0]);
        initOpen(1, -aBase[0]);
        if (!targets)
            return true;
        bool linked = false;
        // Target i belongs to opening i. There may be fewer targets than openings, for instance
        // while only the first end is placed.
        for (std::uint16_t i = 0; i < 2 && i < targets->count(); ++i) {
            ZqTargetResult_t_& r = targets->getTarget(i).aResult;
            // Nothing was met at this end; it stays free, which is no error.
            if (r.aTargetOpenings.empty())
                continue;
            // An end that cannot join in its direction, or has no element to join, refuses the
            // whole placing, and the error is noted at that end.
            if (!r.isDirectPossible(open(i).aOpenX) || !r.pTarget) {
                targets->setErrOpening(i, ZqFoundOpen_t_::ZqOpening_ErrorTaken);
                return false;
            }
            // Ending on the middle of a pipe needs a tee in between: at this end's position, with
            // this end as the branch and the met pipe's axis as the run.
            if (r.eOpeningKind == ZqFoundOpen_t_::ZqOpening_Division)
                r.pHelpTarget = new TestTee(open(i).aPos, open(i).aOpenX, r.pTarget->getBase(0));
            targets->addUsed(open(i));
            linked = true;
        }
        (void)linked;
        return true;
    }
    void tie(ZqTargetContainer_t_& targets, Zq3dReverse_t_* undo, ZqNetEditing_t_& net, std::int32_t openingKind,
             const ZqVectorLong_t_& at, ZqElementsABC_t_* placed, ZqIdList_t_* ids) override {
        // When this pipe is the one divided, its links are rearranged round `placed`; every other
        // kind of joining is left to the base class.
        if (openingKind == ZqFoundOpen_t_::ZqOpening_Division)
            setDivisionNeighbour(placed, undo, net, ids, true);
        else
            ZqElementsABC_t_::tie(targets, undo, net, openingKind, at, placed, ids);
    }
    ZqElementsABC_t_* clone() const override { return new TestPipe(*this); }
    void draw3d(ZqNetViewABC_t_& data) override {
        startDraw(data);
        drawGlobalLine(data, open(0).aPos, open(1).aPos, -1);
        endDraw(data);
    }
};

/// A pipe that fails when another one branches off it.
class UndividablePipe : public TestPipe {
public:
    using TestPipe::TestPipe;
    // Without this a copy would be a plain TestPipe and could be divided after all.
    ZqElementsABC_t_* clone() const override { return new UndividablePipe(*this); }
    void tie(ZqTargetContainer_t_& targets, Zq3dReverse_t_* undo, ZqNetEditing_t_& net, std::int32_t openingKind,
             const ZqVectorLong_t_& at, ZqElementsABC_t_* placed, ZqIdList_t_* ids) override {
        // The exception comes from the tying itself, not from the search for targets, which still
        // offers the division. Other joinings work as for any pipe.
        if (openingKind == ZqFoundOpen_t_::ZqOpening_Division)
            throw std::runtime_error("cannot be divided");
        TestPipe::tie(targets, undo, net, openingKind, at, placed, ids);
    }
};

/// A pipe whose inscription is one line with `value`, and none while the value is empty; it is not stored.
class TestLabelledPipe : public TestPipe {
public:
    TestLabelledPipe(const ZqVectorLong_t_& from, const ZqVectorLong_t_& to, core::Variant v)
        : TestPipe(from, to), value(std::move(v)) {}
    bool getInscription(ZqNetViewABC_t_& data, ZqRect_t_*, ZqElementInfo_t_**, ZqElementInfo_t_**, bool) override {
        // True is answered only after a line has been added; an empty value or a view without
        // inscriptions adds nothing.
        if (value.isEmpty() || !data.getInscriptions())
            return false;
        data.getInscriptions()->add("Wert", value);
        return true;
    }
    ZqElementsABC_t_* clone() const override { return new TestLabelledPipe(*this); }

    core::Variant value;
};

/// Makes the test kinds for the element list.
inline ZqElementsABC_t_* make(std::uint32_t kind) {
    switch (kind) {
    case Root: return new TestRoot();
    case Pipe: return new TestPipe();
    case Tee: return new TestTee();
    // An unknown number gives nullptr. Otherwise the caller receives a new object.
    default: return nullptr;
    }
}

}  // namespace bldmodel::testkinds
