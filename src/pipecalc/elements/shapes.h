/// The shapes the pipe-net kinds stand on: elements whose openings lie at one point (with the end, joint and
/// extra variants), straight pieces between two openings, and cuboids with two connections.
#pragma once

#include "pipecalc/elements/element_base.h"

#include <vector>

namespace pipecalc {

using corelib::ZqVectorFloat_t_;
using corelib::ZqVectorLong_t_;

/// Sets the local axes and the other end of one opening.
void setOpening(bldmodel::ZqElementsABC_t_& element, std::uint16_t n, const ZqVectorFloat_t_& x,
                const ZqVectorFloat_t_& y, std::uint16_t otherEnd);

/// Every opening at the element's single point; the other end of an opening is the next one.
class ZqPointLikeABC_t_ : public RcElementsABC_t_ {
public:
    ZqPointLikeABC_t_(std::uint32_t kind, std::uint16_t openCount, std::uint32_t mutant = 0);
    std::int32_t getPriority(const ZqVectorLong_t_& at) const override;
    std::uint16_t otherEnd(std::uint16_t open) const override;
    bool isNear(const ZqVectorLong_t_& at) const override;
    /// A rectangle takes the element by its point, dragged either way: the symbol drawn round the point neither
    /// has to lie wholly inside nor is it caught by a corner that reaches into the rectangle.
    bool isNear(bldmodel::ZqNetViewABC_t_& data, const bldmodel::ZqRect_t_& rect, bool inside) override;
    float distance(const ZqVectorLong_t_& at) const override;
    float distanceStraight(const ZqVectorLong_t_& at) const override;
    ZqVectorLong_t_ getTargetPos(const bldmodel::ZqElementList_t_* net, const ZqVectorLong_t_& at) override;
    void getTargetOpenCondition(const bldmodel::ZqElementList_t_* net, const ZqVectorLong_t_& at,
                                bldmodel::ZqOpeningList_t_& list) override;
    /// Every opening at the target's point; false, with the opening and its fault noted, where it cannot link.
    bool setBase(bldmodel::ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* direction) override;
    /// Only a free opening links to a point-like element.
    void tie(bldmodel::ZqTargetContainer_t_& targets, bldmodel::Zq3dReverse_t_* undo, bldmodel::ZqNetEditing_t_& net,
             std::int32_t openingKind, const ZqVectorLong_t_& at, bldmodel::ZqElementsABC_t_* placed,
             bldmodel::ZqIdList_t_* ids) override;

    /// After loading: pass 0 checks positions and normalises the frame, pass 1 takes a missing frame from the
    /// neighbours.
    bool init(std::int32_t pass, corelib::ZqFrame_t_* frame, std::int32_t module) override;
    /// Takes its frame from the first target when it has none yet; `baseSetNow` tells whether it did.
    virtual bool setBaseFromTarget(bldmodel::ZqTargetContainer_t_& targets, const ZqVectorFloat_t_* direction,
                                   bool& baseSetNow);
    /// Takes the place of the element at the target.
    virtual bool takeOverTarget(bool baseSetNow, bldmodel::ZqTargetContainer_t_& targets);
    /// Deleted, an element with two linked openings joins its neighbours; one with three, or with two whose
    /// neighbours meet at an angle, gives way to a joint of them and answers false.
    bool resetNeighbours(bldmodel::Zq3dReverse_t_* undo, bldmodel::ZqNetEditing_t_& net, bldmodel::ZqIdList_t_* ids,
                         bldmodel::ZqElementList_t_* removed) override;

protected:
    /// Puts a joint of the neighbours at the `linked` openings in this element's place and takes the element away
    /// (into `removed` when given); false, with nothing changed, when no joint fits them.
    bool giveWayToLink(bldmodel::Zq3dReverse_t_* undo, bldmodel::ZqNetEditing_t_& net, bldmodel::ZqIdList_t_* ids,
                       bldmodel::ZqElementList_t_* removed, const std::vector<std::uint16_t>& linked);
    /// The fixed orientation of a copied or moved element must fit the target.
    bool orientationFits(const ZqVectorFloat_t_& x, const ZqVectorFloat_t_& y) const;
    /// Takes `x` as the X axis and, where it fits neither way, `y` as the Y axis; the openings follow.
    void takeTargetAxes(const ZqVectorFloat_t_& x, const ZqVectorFloat_t_& y);
};

/// One opening that ends a strand.
class ZqEndElemABC_t_ : public ZqPointLikeABC_t_ {
public:
    explicit ZqEndElemABC_t_(std::uint32_t kind, std::uint32_t mutant = 0);
    bool setBase(bldmodel::ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* direction) override;
    bool setBaseFromTarget(bldmodel::ZqTargetContainer_t_& targets, const ZqVectorFloat_t_* direction,
                           bool& baseSetNow) override;
    /// After loading, as a point-like element, but the opening faces against the X axis, as it is placed, or its
    /// neighbour.
    bool init(std::int32_t pass, corelib::ZqFrame_t_* frame, std::int32_t module) override;
};

/// A joint of two, three or four pipe ends.
class ZqLinkLikeABC_t_ : public ZqPointLikeABC_t_ {
public:
    ZqLinkLikeABC_t_(std::uint32_t kind, std::uint16_t openCount, std::uint32_t mutant = 0);
    std::int32_t getPriority(const ZqVectorLong_t_& at) const override;
    /// A joint offers itself to be replaced.
    void getTargetOpenCondition(const bldmodel::ZqElementList_t_* net, const ZqVectorLong_t_& at,
                                bldmodel::ZqOpeningList_t_& list) override;
    bool init(std::int32_t pass, corelib::ZqFrame_t_* frame, std::int32_t module) override;
    /// Drawn as thick as a point.
    std::int32_t getThick(std::int32_t part) override { return RcElementsABC_t_::getThick(part) + 1; }
    /// A free opening links the placed element; an element that replaces the joint takes over its neighbours.
    void tie(bldmodel::ZqTargetContainer_t_& targets, bldmodel::Zq3dReverse_t_* undo, bldmodel::ZqNetEditing_t_& net,
             std::int32_t openingKind, const ZqVectorLong_t_& at, bldmodel::ZqElementsABC_t_* placed,
             bldmodel::ZqIdList_t_* ids) override;
    /// A neighbour goes away: the joint gives way to a smaller one, or the two pipes left are joined.
    void resetNeighbour(bldmodel::ZqElementsABC_t_* leaving, bldmodel::Zq3dReverse_t_* undo,
                        bldmodel::ZqNetEditing_t_& net, bldmodel::ZqIdList_t_* ids,
                        bldmodel::ZqElementList_t_* removed) override;
    /// The frame and the openings' cross directions from the opening directions; openings may be reordered so
    /// that a straight run comes first. False when the directions cannot form a joint.
    bool setJointFrame();
    /// The direction a pipe attached at `found` should take: across the run of a two-way joint, along one of
    /// the branches of a tee or cross or square to them. Stored in `found` as its preferred direction.
    ZqVectorFloat_t_ getPreferedOpen(bldmodel::ZqFoundOpen_t_& found, std::int16_t index) override;
};

/// One opening, sitting on a pipe.
class ZqExtraLikeABC_t_ : public ZqPointLikeABC_t_ {
public:
    explicit ZqExtraLikeABC_t_(std::uint32_t kind, std::uint32_t mutant = 0);
    std::int32_t getPriority(const ZqVectorLong_t_& at) const override;
    void getTargetOpenCondition(const bldmodel::ZqElementList_t_* net, const ZqVectorLong_t_& at,
                                bldmodel::ZqOpeningList_t_& list) override;
    /// Only on an extra target.
    bool setBase(bldmodel::ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* direction) override;
    /// Nothing links to an element that sits on a pipe.
    void tie(bldmodel::ZqTargetContainer_t_& targets, bldmodel::Zq3dReverse_t_* undo, bldmodel::ZqNetEditing_t_& net,
             std::int32_t openingKind, const ZqVectorLong_t_& at, bldmodel::ZqElementsABC_t_* placed,
             bldmodel::ZqIdList_t_* ids) override;
    bool setBaseFromTarget(bldmodel::ZqTargetContainer_t_& targets, const ZqVectorFloat_t_* direction,
                           bool& baseSetNow) override;
    /// Takes the frame of the element it sits on.
    bool init(std::int32_t pass, corelib::ZqFrame_t_* frame, std::int32_t module) override;
};

/// A straight piece between two openings, each the other's other end.
class ZqPipeLikeABC_t_ : public RcElementsABC_t_ {
public:
    explicit ZqPipeLikeABC_t_(std::uint32_t kind, std::uint32_t mutant = 0);
    std::uint16_t otherEnd(std::uint16_t open) const override;
    bool isNear(const ZqVectorLong_t_& at) const override;
    bool isNear(bldmodel::ZqNetViewABC_t_& data, const bldmodel::ZqRect_t_& rect, bool inside) override;
    bool nearLine(ZqVectorLong_t_& a, ZqVectorLong_t_& b) const override {
        a = open(0).aPos, b = open(1).aPos;
        return true;
    }
    bool isNear(bldmodel::ZqNetViewABC_t_& data, const bldmodel::ZqPoint_t_& at) override;
    float distance(const ZqVectorLong_t_& at) const override;
    float distanceStraight(const ZqVectorLong_t_& at) const override;
    /// Lower while it is only a help element of the editor.
    std::int32_t getPriority(const ZqVectorLong_t_& at) const override;
    ZqVectorLong_t_ getInscriptionStart(std::uint16_t& end, bldmodel::ZqRect_t_* rect, std::int16_t index) override;
    /// After loading: the frame from the ends where it is missing, the openings along it.
    bool init(std::int32_t pass, corelib::ZqFrame_t_* frame, std::int32_t module) override;

protected:
    /// The frame from the two ends. Without a cross axis it takes the one the target of an end offers, which
    /// needs the targets; without targets the cross axis follows from the kept Z axis.
    bool setBaseFromEnds(bldmodel::ZqTargetContainer_t_* targets);

private:
    void setLocalEnds();
};

/// A pipe-like element drawn as a cuboid.
class ZqCubeLikeABC_t_ : public ZqPipeLikeABC_t_ {
public:
    /// The cuboid's part of the stream form.
    static constexpr std::uint32_t cubeSize = 24;
    /// How far a connection may lie off a face and still count as on it (internal units).
    static constexpr std::int32_t faceTolerance = 2;

    explicit ZqCubeLikeABC_t_(std::uint32_t kind, std::uint32_t mutant = 0);

    ZqVectorLong_t_ CubePos;   ///< the corner it is drawn from, internal units (1/2000 m), global
    ZqVectorLong_t_ CubeSize;  ///< along the element's axes, 1/2000 m

    /// The middle of the cuboid.
    ZqVectorLong_t_ cubeCentre() const;
    /// The direction into the cuboid through the face a connection at `at` lies on.
    ZqVectorFloat_t_ faceDirection(const ZqVectorLong_t_& at) const;

    /// Caught by its line, or, when the rectangle is to hold it and the line is not, by its centre.
    bool isFound(bldmodel::ZqNetViewABC_t_& data, const bldmodel::ZqRect_t_& rect, bool full) override;
    bool isFound(bldmodel::ZqNetViewABC_t_& data, const bldmodel::ZqPoint_t_& at) override;
    ZqVectorLong_t_ getTargetPos(const bldmodel::ZqElementList_t_* net, const ZqVectorLong_t_& at) override;
    void getTargetOpenCondition(const bldmodel::ZqElementList_t_* net, const ZqVectorLong_t_& at,
                                bldmodel::ZqOpeningList_t_& list) override;
    /// An element placed on a free connection links to it; one placed on the line divides it.
    void tie(bldmodel::ZqTargetContainer_t_& targets, bldmodel::Zq3dReverse_t_* undo, bldmodel::ZqNetEditing_t_& net,
             std::int32_t openingKind, const ZqVectorLong_t_& at, bldmodel::ZqElementsABC_t_* placed,
             bldmodel::ZqIdList_t_* ids) override;
    /// Snaps only to its connections.
    ZqVectorLong_t_ get3dPos(bldmodel::ZqNetViewABC_t_& data, const bldmodel::ZqPoint_t_& at) override {
        return getEndsOnly3dPos(data, at);
    }
    /// Moves, turns and mirrors the cuboid about its centre.
    void transform(const ZqVectorLong_t_& move, const ZqVectorLong_t_& grip, const bldmodel::ZqMatrix_t_& matrix,
                   const ZqVectorFloat_t_& mirror) override;
    /// Drawn one step thicker than a line, like a point.
    std::int32_t getThick(std::int32_t part) override { return RcElementsABC_t_::getThick(part) + 1; }
    void io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, std::uint32_t xmlFlags) override;
    std::uint32_t io(std::istream* in, std::ostream* out, std::int16_t version) override;
    /// After loading: connections without a direction point into the face they lie on.
    bool init(std::int32_t pass, corelib::ZqFrame_t_* frame, std::int32_t module) override;

private:
    bldmodel::ZqMatrix_t_ baseMatrix() const { return {getBase(0), getBase(1), getBase(2)}; }
};

/// Whether an element has a point-like opening, free or taken, at a position. Two point-like openings never join:
/// the net test refuses such a link.
bool offersPointOpeningAt(const bldmodel::ZqElementsABC_t_& e, const ZqVectorLong_t_& at);

}  // namespace pipecalc
