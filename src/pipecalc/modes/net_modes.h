/// The pipe net's own editing modes: one per kind of thing the user places, on the building model's
/// insertion bases. Points go onto existing elements, pipes and the boiler and root from point to
/// point, and the double-pipe mode lays a supply and a return pipe side by side.
#pragma once

#include "bldmodel/modes/insert_modes.h"
#include "bldmodel/modes/view_modes.h"

#include <utility>
#include <vector>

namespace pipecalc {

using bldmodel::ZqDataContainer_t_;
using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class RcLinkContainer_t_;
class RcRR_t_;
class ZqCubeLikeABC_t_;

/// The pipe net's link container of a window; null in a window of another net kind.
RcLinkContainer_t_* rcLink(ZqDataContainer_t_& container);
/// A new supply or return pipe with the pipe net's defaults; a bare pipe in a window of another net kind.
RcRR_t_* newPipe(ZqDataContainer_t_& container, bool supply);

enum RcMode_t_ : std::int32_t {
    RcMode_Connect = 1000,
    RcMode_Component = 1001,
    RcMode_Consumer = 1002,
    RcMode_Double = 1003,
    RcMode_Floor = 1004,
    RcMode_Kess = 1005,
    RcMode_Mixer = 1006,
    RcMode_PipeTo = 1007,
    RcMode_PipeBack = 1008,
    RcMode_Pump = 1009,
    RcMode_Radiator = 1010,
    RcMode_Root = 1011,
    RcMode_Special_Radiator = 1012,
    RcMode_Stopper = 1013,
    RcMode_Transition = 1014,
    RcMode_Valve = 1015,
};

/// The hints of the pipe net's modes, after the building model's.
enum RcUserInfo_t_ : std::int32_t {
    RcUserInfo_Hk_same_con = 5000,
    RcUserInfo_Hk_K_length_DK_fix = 5001,
    RcUserInfo_Hk_K_move_DK_fix = 5002,
    RcUserInfo_Hk_K_length = 5003,
    RcUserInfo_Hk_wrong_pos = 5004,
    RcUserInfo_E_Hk_wrong_pos = 5005,
    RcUserInfo_K_V_pipe_to_connect = 5006,
    RcUserInfo_go_V_pipe_for_connect = 5007,
};

/// The bodies of a net (radiators, special radiators, consumers, boilers) that a drawing mode keeps its pipes out
/// of. Their ids are gathered once, and again when the net has changed its count or its highest id, so that a
/// pointer move asks only them.
class RcBodies_t_ {
public:
    /// Whether a pipe from `start` to `end` would run through one of the bodies in the net, as they lie now. With
    /// `previewShown` the net holds the mode's preview besides what it held when last asked without one (a pair's
    /// return is asked once its supply is shown): the preview adds no body, and the ids are not gathered anew.
    bool runThrough(bldmodel::ZqCalcElementList_t_& elements, const ZqVectorLong_t_& start, const ZqVectorLong_t_& end,
                    bool previewShown);
    /// Whether the point lies inside one of the bodies.
    bool hold(bldmodel::ZqCalcElementList_t_& elements, const ZqVectorLong_t_& at, bool previewShown);
    /// Whether the box of `body` reaches into one of the other bodies; touching one at a face is no overlap.
    bool overlap(bldmodel::ZqCalcElementList_t_& elements, const ZqCubeLikeABC_t_& body, bool previewShown);

private:
    /// Whether `test` holds for one of the bodies as they lie now.
    template <class Test>
    bool any(bldmodel::ZqCalcElementList_t_& elements, bool previewShown, Test test);

    std::vector<std::uint32_t> aIds;
    std::pair<long, std::uint32_t> aOf{-1, 0};
};

/// One point-like kind: the element is made by `make`.
class RcModePoint_t_ : public bldmodel::ZqModePointLikeABC_t_ {
public:
    RcModePoint_t_(std::int32_t mode, ZqDataContainer_t_& container);
    ZqElementsABC_t_* createWorkElement(const ZqVectorLong_t_& pos) override;
    /// A valve or component sits along a pipe, never on a free end.
    bool closesFreeEnds() const override;
};

class RcModeMixer_t_ : public RcModePoint_t_ {
public:
    explicit RcModeMixer_t_(ZqDataContainer_t_& container) : RcModePoint_t_(RcMode_Mixer, container) {}
    /// Goes on with the pipe of the other side from the mixer.
    void nextMode() override;
};

class RcModePipeTo_t_ : public bldmodel::ZqModePipeLikeABC_t_ {
public:
    RcModePipeTo_t_(ZqDataContainer_t_& container, bool startFixed, bool supply);
    ZqElementsABC_t_* createWorkElement(const ZqVectorLong_t_& start, const ZqVectorLong_t_& end) override;
    /// A pipe runs outside every body: a radiator's, a special radiator's, a consumer's or a boiler's.
    bool runsThroughBody(const ZqVectorLong_t_& start, const ZqVectorLong_t_& end) override;
    bool liesInBody(const ZqVectorLong_t_& at) override;

private:
    bool bSupply;
    RcBodies_t_ aBodies;
};

/// Boiler and root: drawn from point to point, then the net goes on with the double-pipe mode.
class RcModeSource_t_ : public bldmodel::ZqModePipeLikeABC_t_ {
public:
    RcModeSource_t_(std::int32_t mode, ZqDataContainer_t_& container);
    ZqElementsABC_t_* createWorkElement(const ZqVectorLong_t_& start, const ZqVectorLong_t_& end) override;
    void testWork() override;
    void nextMode() override;
    /// A root or a boiler is drawn outside every body, as a pipe is.
    bool runsThroughBody(const ZqVectorLong_t_& start, const ZqVectorLong_t_& end) override;
    bool liesInBody(const ZqVectorLong_t_& at) override;

    /// A boiler's box, as the net has just taken it, reaches into no other body.
    bool reachesIntoBody(const ZqElementsABC_t_& placed) override;

    /// The boiler's box: 0.6 m high and deep, as long as drawn less a third of the depth, plus the depth.
    static ZqVectorLong_t_ boilerSize(const ZqVectorLong_t_& start, const ZqVectorLong_t_& end);

private:
    std::uint32_t lPlacedId = 0;
    RcBodies_t_ aBodies;
};

class RcModeDouble_t_ : public bldmodel::ZqModeDoubleLikeABC_t_ {
public:
    RcModeDouble_t_(ZqDataContainer_t_& container, bool startFixed, std::uint32_t consumer = 0);
    ~RcModeDouble_t_() override;
    ZqElementsABC_t_* createToPipe() override;
    ZqElementsABC_t_* createBackPipe() override;
    void doubleClick() override;
    void sleep() override;
    /// At a special radiator's valve.
    bool refusesPairAt(const ZqVectorLong_t_& at) const override;
    bool backMeetsOtherSide(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) const override;
    /// The hints name the sides the other way round while the first pipe is the return.
    std::int32_t pairHint(std::int32_t hint) const override;
    /// Neither pipe of a pair runs through a body.
    bool runsThroughBody(const ZqVectorLong_t_& start, const ZqVectorLong_t_& end) override;
    bool liesInBody(const ZqVectorLong_t_& at) override;

private:
    bool reportConsumer();
    /// Whether the first pipe of the pair drawn now is the return: the one placed, while its side is chosen; else
    /// the one drawn from the start to the cursor.
    bool firstOnReturn() const;
    std::uint32_t lConsumer;
    RcBodies_t_ aBodies;
    /// Whether the pair's first pipe is its return pipe, as the last first pipe made was; its partner follows it.
    bool bFirstOnReturn = false;
};

/// The mode of an id: the building model's view and pipe net modes; null for an id without a mode here.
std::unique_ptr<bldmodel::ZqModeABC_t_> createNetMode(std::int32_t id, ZqDataContainer_t_& container);

}  // namespace pipecalc
