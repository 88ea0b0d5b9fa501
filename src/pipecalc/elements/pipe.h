/// The pipe: a straight piece between two openings with a pipe record, on the flow or the return side. A drawn run
/// is a chain of pipes and two-way joints; its straight strand carries one inscription.
#pragma once

#include "pipecalc/catalog/pipe_catalog.h"
#include "pipecalc/elements/kinds.h"

#include <functional>
#include <optional>

namespace pipecalc {

/// Where the pipes of a window find their pipe series, for the dimension text; the window's link container is one.
class RcPipeSeriesSource_t_ {
public:
    virtual ~RcPipeSeriesSource_t_() = default;
    /// The row of a pipe series for a nominal size; not owned, may be empty.
    std::function<std::optional<RcRohrReihe_t_>(const ZqSub1Key_t_& pipe, float dn)> pipeSeries;
};

class RcRR_t_ : public RcRecordKind<ZqPipeLikeABC_t_, RcElementRohr_t_> {
public:
    enum Side_t_ : std::uint16_t {
        Side_Flow = 0x1,
        Side_Return = 0x2,
        Side_ArrowA = 0x10,  ///< bits 4 and 5 choose the through arrows
        Side_ArrowB = 0x20,
    };
    /// The side word of a pipe drawn new on the flow or the return side.
    static constexpr std::uint16_t newFlowPipe = 5;
    static constexpr std::uint16_t newReturnPipe = 10;

    RcRR_t_();
    std::uint16_t nSide = 0;

    bldmodel::ZqElementsABC_t_* clone() const override { return new RcRR_t_(*this); }
    RcElementRohr_t_* getPipeData() override { return &record; }
    /// The `index`-th valve joined into the pipe; null without joined elements or past the last valve.
    RcElementVentil_t_* getValveData(int index) override;
    std::int32_t getColor(bldmodel::ZqNetViewABC_t_& data, std::int32_t part) override;
    std::int32_t dxfLayer() const override {
        return (nSide & Side_Flow) ? dxfLayerHot : (nSide & Side_Return) ? dxfLayerCold : -1;
    }
    bool getBranchElem(bldmodel::ZqElementList_t_* list, bldmodel::ZqIdList_t_* ids) override;
    bool getInscriptionElem(bldmodel::ZqElementList_t_* list) override;
    /// The point on the pipe's line nearest to `at`, caught by an end within reach.
    ZqVectorLong_t_ getTargetPos(const bldmodel::ZqElementList_t_* net, const ZqVectorLong_t_& at) override;
    /// What an element may do at a point of the pipe: link at a free end, or divide the pipe.
    void getTargetOpenCondition(const bldmodel::ZqElementList_t_* net, const ZqVectorLong_t_& at,
                                bldmodel::ZqOpeningList_t_& list) override;
    /// Placed on its targets, each end links directly, by the best fitting opening or through a new fitting.
    bool setBase(bldmodel::ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* direction) override;
    /// Group data of pipes go by strand: the other pipe stands for the first pipe of its strand.
    bool isGroupDataSameKind(bldmodel::ZqElementsABC_t_*& other, std::uint16_t mask) override;
    void uniteData(bldmodel::ZqElementsABC_t_*) override {}
    /// Snaps to its ends or to the nearest point of its line.
    ZqVectorLong_t_ get3dPos(bldmodel::ZqNetViewABC_t_& data, const bldmodel::ZqPoint_t_& at) override {
        return getPipe3dPos(data, at);
    }
    /// A free end may move anywhere but onto the other end.
    bool isOpenMoveable(std::uint16_t open, const ZqVectorLong_t_& to, bldmodel::ZqElementList_t_* list) override {
        return isOpenMoveablePipe(open, to, list);
    }
    /// An element meets the pipe: an extra element sits on it, a pipe end to end joins it, anything on its line
    /// divides it. Each half that keeps extra elements carries the mark for them.
    void tie(bldmodel::ZqTargetContainer_t_& targets, bldmodel::Zq3dReverse_t_* undo, bldmodel::ZqNetEditing_t_& net,
             std::int32_t openingKind, const ZqVectorLong_t_& at, bldmodel::ZqElementsABC_t_* placed,
             bldmodel::ZqIdList_t_* ids) override;
    /// One inscription per straight strand, written by its first pipe; the list by side and correspondent.
    bool getInscription(bldmodel::ZqNetViewABC_t_& data, bldmodel::ZqRect_t_* rect, bldmodel::ZqElementInfo_t_** kernel,
                        bldmodel::ZqElementInfo_t_** module, bool onlyText) override;
    bool addInscriptionLine(const Inscription& out, const bldmodel::ZqInfo_t_& info) override;
    /// The list of the pipe's own side; the inscription may show that of the pair instead.
    std::int32_t inscriptionList() const override;
    void draw3d(bldmodel::ZqNetViewABC_t_& data) override;
    /// The through arrows the side word chooses.
    void getFreeDrawPart(bldmodel::ZqNetViewABC_t_& data, std::int32_t part) override;
    /// The pipes of the strand the calculation paired this pipe's strand with, each from opening 0 to 1; none
    /// where it paired none.
    std::vector<std::pair<ZqVectorLong_t_, ZqVectorLong_t_>> partnerPipes(bldmodel::ZqNetViewABC_t_& data);
    bool showsFlow() const override { return (nSide & (Side_ArrowA | Side_ArrowB)) != 0; }
    void dropFlow() override { nSide &= std::uint16_t(~(Side_ArrowA | Side_ArrowB)); }
    /// The partner's strand no longer lies where the arrows were last drawn clear of it.
    bool drawnFromOutdated(bldmodel::ZqNetViewABC_t_& data) override;
    /// The pipe's strand and the strands of their partners; for a kept copy, the strand of the partner it named.
    void addDrawnWith(bldmodel::ZqNetViewABC_t_& data, std::vector<ZqElementsABC_t_*>& out) override;

    /// Adds the element's straight strand: pipes, and two-way joints or flagged elements when asked for. The walk
    /// stops at an element already listed, at one without two openings and at a dead end.
    void addToList(bldmodel::ZqElementList_t_* list, bool withJoints, bool withFlagged);
    /// The same strand, handed to `take` one element after the other; `taken` tells whether an element was handed
    /// over already. For a walk that wants the members without a sorted list of its own.
    template <class Taken, class Take>
    void walkStrand(bool withJoints, bool withFlagged, Taken taken, Take take);
    /// The drawn length of a strand's pipes, m, and the count of its bends.
    struct DrawnRun {
        float length = 0;        ///< m
        std::int16_t bends = 0;  ///< count
    };
    static DrawnRun drawnRun(const bldmodel::ZqElementList_t_& list);
    /// Stores the drawn run of a collected strand as the pipe record's given length and its joint count. Showing a
    /// pipe does not call it: what is shown is never stored by showing it.
    void sumStrandLength(const bldmodel::ZqElementList_t_& list);
    /// The drawn run the flag shows while it is written, for a pipe whose length comes from the drawing.
    std::optional<DrawnRun> aShownRun;
    /// Outer diameter " x " wall in mm, from the window's pipe series; empty without.
    QString dimensionText(const RcPipeSeriesSource_t_* pipes) const;
    /// The arrow kinds drawn through the pipe.
    std::array<std::int32_t, 3> arrowKinds() const;

private:
    /// The partner's pipes the arrows were last drawn clear of; empty where none were drawn or none kept them apart.
    std::vector<std::pair<ZqVectorLong_t_, ZqVectorLong_t_>> aArrowsClearOf;
    /// The end at `at` where this pipe meets another pipe in line, joined to it with no fitting between; none
    /// when there is no such end.
    std::uint16_t straightMeeting(const ZqVectorLong_t_& at) const;
    /// Puts `fitting`, a tee placed at such an end, between the two pipes.
    bool joinAtStraightMeeting(bldmodel::ZqElementsABC_t_* fitting, bldmodel::Zq3dReverse_t_* undo,
                               bldmodel::ZqNetEditing_t_& net, bldmodel::ZqIdList_t_& ids);

protected:
    /// The frame and openings of the straight piece between its two ends.
    bool setPipeBase(bldmodel::ZqTargetContainer_t_* pCont, const ZqVectorFloat_t_* pVec);
    void ioXmlBefore(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer) override;
    void ioKindXml(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer) override;
    std::uint32_t ioKindStream(std::istream* in, std::ostream* out) override;
};

/// Walks every straight strand of the pipes once, with its joints, and hands it to `visit` with the pipe that
/// writes its inscription (the one of the lowest id).
void forEachStrand(const std::vector<RcRR_t_*>& pipes,
                   const std::function<void(RcRR_t_& first, const bldmodel::ZqElementList_t_& strand)>& visit);

template <class Taken, class Take>
void RcRR_t_::walkStrand(bool withJoints, bool withFlagged, Taken taken, Take take) {
    if (!taken(this))
        take(this);
    for (std::uint16_t start = 0; start < 2; ++start) {
        ZqElementsABC_t_* previous = this;
        ZqElementsABC_t_* current = open(start).pNeighbour;
        while (current && !taken(current) && current->getOpenCount() == 2) {
            const bool pipe = current->getKind() == RcElem_RR;
            const bool joint = current->getKind() == RcElem_RGLA;
            // A pipe is taken whatever its flags; only the others need them.
            const bool flagged = !pipe && current->getWorkFlag(ZqWork_Virtual) != 0;
            if (pipe || (joint && withJoints) || (flagged && withFlagged))
                take(current);
            else if (!joint && !flagged)
                break;
            ZqElementsABC_t_* next = nullptr;
            for (std::uint16_t i = 0; i < 2; ++i)
                if (current->open(i).pNeighbour != previous)
                    next = current->open(i).pNeighbour;
            previous = current;
            current = next;
        }
    }
}

}  // namespace pipecalc
