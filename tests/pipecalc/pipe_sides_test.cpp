/// The side of the net a pipe drawn at a point joins: told by a root's points, by the pipes there and by the pipes
/// on a fitting there; nothing where no side is there or both meet.
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/modes/pipe_sides.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;
using namespace pipecalc;

// Neighbours are set on both elements, so that each can be reached from the other. They are plain
// pointers, so link the final objects: a copy made later would not be the one the neighbour points
// to.
void link(ZqElementsABC_t_& a, std::uint16_t at, ZqElementsABC_t_& b, std::uint16_t bt) {
    a.open(at).setNeighbour(&b);
    b.open(bt).setNeighbour(&a);
}

RcRR_t_ pipeOf(std::uint16_t side, const ZqVectorLong_t_& from, const ZqVectorLong_t_& to) {
    RcRR_t_ pipe;
    pipe.nSide = side;
    pipe.open(0).aPos = from;
    pipe.open(1).aPos = to;
    return pipe;
}

std::string told(const std::optional<bool>& side) {
    // The empty case is asked first, because reading the value of an empty optional is undefined.
    return !side ? "none" : *side ? "supply" : "return";
}

TEST(PipeSides, APointTellsTheSideOfTheRootPointPipesAndFittingsThere) {
    const ZqVectorLong_t_ supplyPoint(0, 0, 0), returnPoint(0, -3600, 0), far(4000, 0, 0);
    // The root has two openings on each side, 0 and 2 at the supply point, 1 and 3 at the return
    // point.
    RcROOT_t_ root;
    root.open(0).aPos = root.open(2).aPos = supplyPoint;
    root.open(1).aPos = root.open(3).aPos = returnPoint;
    RcRR_t_ supply = pipeOf(RcRR_t_::newFlowPipe, supplyPoint, far);
    RcRR_t_ back = pipeOf(RcRR_t_::newReturnPipe, far, far + ZqVectorLong_t_(0, 400, 0));
    RcRR_t_ backOn = pipeOf(RcRR_t_::newReturnPipe, far + ZqVectorLong_t_(0, 400, 0), far + ZqVectorLong_t_(0, 800, 0));
    RcRGLA_t_ bend;
    bend.open(0).aPos = bend.open(1).aPos = far + ZqVectorLong_t_(0, 400, 0);
    link(back, 1, bend, 0);
    link(bend, 1, backOn, 0);
    RcRGLA_t_ between;
    between.open(0).aPos = between.open(1).aPos = far;
    link(supply, 1, between, 0);
    link(between, 1, back, 0);
    // Contradicts the supply point it starts at; its adding flag keeps it from counting, otherwise
    // that case would be told as none.
    RcRR_t_ preview = pipeOf(RcRR_t_::newReturnPipe, supplyPoint, far);
    preview.setWorkFlag(ZqElementsABC_t_::ZqWork_Adding);
    RcRGLA_t_ bare;
    bare.open(0).aPos = bare.open(1).aPos = far;

    const struct Case {
        const char* what;
        std::vector<ZqElementsABC_t_*> near;
        ZqVectorLong_t_ at;
        const char* side;
    } cases[] = {
        {"the root's supply point", {&root}, supplyPoint, "supply"},
        {"the root's return point", {&root}, returnPoint, "return"},
        {"the root between its points", {&root}, {0, -1800, 0}, "none"},
        {"a return pipe", {&back}, far, "return"},
        {"a bend between return pipes", {&bend}, far + ZqVectorLong_t_(0, 400, 0), "return"},
        {"a bend between both sides", {&between}, far, "none"},
        {"a bend with nothing on it", {&bare}, far, "none"},
        {"the root's supply point and the preview of a return pipe", {&root, &preview}, supplyPoint, "supply"},
        {"the root's return point and a supply pipe", {&root, &supply}, returnPoint, "none"},
        {"nothing", {}, far, "none"},
    };
    // A pipe in the near list counts without a look at its ends, while the root is compared by
    // position: the supply pipe ends 3600 away from the return point and still turns that case
    // from return to none.
    for (const Case& c : cases)
        EXPECT_EQ(told(sideAt(c.near, c.at)), c.side) << c.what;
}

}  // namespace
