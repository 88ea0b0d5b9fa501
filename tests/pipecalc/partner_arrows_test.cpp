// The flow arrows of a pipe beside its partner: an arrow reaches at most half way to the partner's line, also where
// the pair lies closer than the window's pair spacing, as a pair does across a slant, and its wings lie square
// across the pipe whatever way the pipe's frame points.
#include "bldmodel/net_fixture.h"
#include "bldmodel/snap/geometry.h"
#include "pipecalc/elements/pipe.h"
#include "support/support.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace pipecalc;

namespace {

/// Keeps the ends of the net-scale strokes an element records, in global coordinates.
class StrokeEnds : public bldmodel::testing::TraceCanvas {
public:
    std::vector<ZqVectorLong_t_> ends;
    void lineWin(bldmodel::ZqWinData_t_&, const ZqVectorLong_t_& a, const ZqVectorLong_t_& b, std::int32_t) override {
        ends.push_back(a);
        ends.push_back(b);
    }
};

RcRR_t_* addPipe(bldmodel::testing::NetWindow& window, const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
    auto* pipe = new RcRR_t_();
    pipe->open(0).aPos = a;
    pipe->open(1).aPos = b;
    pipe->setId(window.document.getNewId());
    window.container.elements().add(pipe);
    return pipe;
}

TEST(PartnerArrows, ReachAtMostHalfWayToThePartnerAtASlantAndStraight) {
    using V = ZqVectorLong_t_;
    struct Case {
        const char* what;
        V from, to, offset;         ///< the supply's ends, and where its partner lies from it
        bool paired;                ///< whether the calculation paired the two
        double halfWidth;           ///< the furthest an arrow reaches from the supply's axis
        ZqVectorFloat_t_ frameY{};  ///< the pipe's frame axis across it, none when zero
    } const cases[] = {
        {"at 45 degrees, the return 0.2 m south: 0.14 m across the slant",
         {0, 0, 0},
         {4000, 4000, 0},
         {0, -400, 0},
         true,
         141.42},
        {"the same with the frame of the root it leaves, along y",
         {0, 0, 0},
         {4000, 4000, 0},
         {0, -400, 0},
         true,
         141.42,
         {0, 1, 0}},
        {"straight at the pair spacing", {0, 0, 0}, {6000, 0, 0}, {0, -400, 0}, true, 200, {0, 1, 0}},
        {"straight, closer than the pair spacing", {0, 0, 0}, {6000, 0, 0}, {0, -300, 0}, true, 150},
        {"straight, farther than the pair spacing", {0, 0, 0}, {6000, 0, 0}, {0, -1200, 0}, true, 200},
        {"at 45 degrees without a partner named", {0, 0, 0}, {4000, 4000, 0}, {0, -400, 0}, false, 200},
    };
    const QString folder = testing_support::tempPath("partner_arrows");
    QDir().mkpath(folder);
    bldmodel::testing::NetWindow window(folder);
    window.container.lDoubleDistance = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RcRR_t_* supply = addPipe(window, c.from, c.to);
        RcRR_t_* ret = addPipe(window, c.from + c.offset, c.to + c.offset);
        supply->nSide = RcRR_t_::Side_Flow | RcRR_t_::Side_ArrowA;
        supply->setBaseAxis(1, c.frameY);
        ret->nSide = RcRR_t_::Side_Return | RcRR_t_::Side_ArrowB;
        if (c.paired) {
            supply->CorrElemNum = ret->id();
            ret->CorrElemNum = supply->id();
        }
        StrokeEnds strokes;
        window.document.init(&strokes);
        supply->getFreeDrawPart(window.document, 0);
        window.document.init(&window.canvas);
        ASSERT_EQ(strokes.ends.size(), 12u);  // three heads of two strokes
        double widest = 0, nearest = 1e9;
        for (const ZqVectorLong_t_& p : strokes.ends) {
            widest = std::max(widest, double(bldmodel::ZqWqInterface_t_::distpntstraight(p, c.from, c.to)));
            nearest = std::min(
                nearest, double(bldmodel::ZqWqInterface_t_::distpntstraight(p, ret->open(0).aPos, ret->open(1).aPos)));
        }
        EXPECT_NEAR(widest, c.halfWidth, 1.5);
        // Each head is drawn as wing, tip, tip, wing: both wings as far back from the tip along the pipe.
        const auto back = [&](const ZqVectorLong_t_& wing, const ZqVectorLong_t_& tip) {
            const ZqVectorLong_t_ d = c.to - c.from, w = tip - wing;
            return (double(w.x) * d.x + double(w.y) * d.y + double(w.z) * d.z) / std::hypot(d.x, d.y, d.z);
        };
        for (std::size_t k = 0; k < strokes.ends.size(); k += 4)
            EXPECT_NEAR(back(strokes.ends[k], strokes.ends[k + 1]), back(strokes.ends[k + 3], strokes.ends[k + 2]), 1.5)
                << "head " << k / 4;
        if (c.paired) {
            EXPECT_GE(nearest, widest - 1.5) << "no nearer the partner than the supply";
        }
    }
}

}  // namespace
