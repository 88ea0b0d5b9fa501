/*
 * Checks how far and in which direction the flow arrows stand off a pipe, by measuring the strokes
 * the pipe draws. Each case lays a pipe from the origin, puts a recording canvas into the window's
 * document, draws, and puts the window's own canvas back before looking at the points. The first
 * test varies pipe length and pair spacing, the second the projection and the pipe's frame.
 */
#include "bldmodel/net_fixture.h"
#include "pipecalc/elements/pipe.h"
#include "support/support.h"

#include <cmath>
#include <vector>

using namespace pipecalc;

namespace {

/// Keeps the net-scale strokes an element records, in global coordinates.
class StrokeCanvas : public bldmodel::testing::TraceCanvas {
public:
    // Two consecutive entries per stroke, so six strokes leave twelve points.
    std::vector<ZqVectorLong_t_> ends;
    void lineWin(bldmodel::ZqWinData_t_&, const ZqVectorLong_t_& a, const ZqVectorLong_t_& b, std::int32_t) override {
        ends.push_back(a);
        ends.push_back(b);
    }
};

}  // namespace

TEST(FlowArrows, StayClearOfThePartnerPipeAndWithinAQuarterOfThePipe) {
    struct Case {
        std::int32_t length, pair;
        // The smallest of half the pair spacing, an eighth of the length and 500. For 1200 and 400
        // these are 200, 150 and 500, so 150; the quarter of the length is the full width over
        // both wings.
        double halfWidth;  ///< furthest point of an arrow from the pipe's axis
    } const cases[] = {
        {6000, 400, 200},   // a 3 m main at the usual 0.2 m pair spacing
        {1200, 400, 150},   // a short pipe: a quarter of its length
        {6000, 4000, 500},  // pipes far apart: the arrow's own size
    };
    const QString folder = testing_support::tempPath("arrows");
    QDir().mkpath(folder);
    bldmodel::testing::NetWindow window(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        window.container.lDoubleDistance = c.pair;
        RcRR_t_ pipe;
        pipe.open(0).aPos = ZqVectorLong_t_(0, 0, 0);
        pipe.open(1).aPos = ZqVectorLong_t_(c.length, 0, 0);
        pipe.nSide = RcRR_t_::Side_ArrowA;
        StrokeCanvas strokes;
        window.document.init(&strokes);
        pipe.getFreeDrawPart(window.document, 0);
        // Restored before the ASSERT, which leaves the test when it fails; strokes ends with the
        // case and must not stay the document's canvas.
        window.document.init(&window.canvas);
        ASSERT_EQ(strokes.ends.size(), 12u);  // three heads of two strokes
        double widest = 0;
        // The pipe lies on the x axis, so y and z alone give the distance from it.
        for (const ZqVectorLong_t_& p : strokes.ends)
            widest = std::max(widest, std::hypot(double(p.y), double(p.z)));
        EXPECT_NEAR(widest, c.halfWidth, 1.5);
    }
}

// An elevation at 0 degrees looks along y. A main and its horizontal frame axis then fall on one
// line, even at 45 degrees, so the wings turn to the vertical; a riser's turn to x.
TEST(FlowArrows, LieInTheirFrameWhereTheViewReadsThemAndTurnToTheViewWhereItSeesThemEdgeOn) {
    using V = ZqVectorLong_t_;
    using F = ZqVectorFloat_t_;
    constexpr std::int32_t Top = bldmodel::ZqProjection_Top, Iso = bldmodel::ZqProjection_Isometrie,
                           Side = bldmodel::ZqProjection_Side;
    struct Case {
        const char* what;
        std::int32_t projection;
        float alpha;  ///< degrees about the vertical
        V to;         ///< from the origin
        F frameY;     ///< the pipe's frame axis across it
        F wings;      ///< the way the wings stand off the pipe
    } const cases[] = {
        {"a main in the plan", Top, 0, {6000, 0, 0}, {0, 1, 0}, {0, 1, 0}},
        {"a main seen oblique keeps its pair's plane", Iso, 0, {6000, 0, 0}, {0, 1, 0}, {0, 1, 0}},
        {"a main in the elevation across it", Side, 0, {6000, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"a main at 45 degrees in the elevation", Side, 0, {4000, 4000, 0}, {-1, 1, 0}, {0, 0, 1}},
        {"a riser whose frame the elevation sees edge on", Side, 0, {0, 0, 6000}, {0, 1, 0}, {1, 0, 0}},
        {"a riser whose frame the elevation sees", Side, 0, {0, 0, 6000}, {1, 0, 0}, {1, 0, 0}},
        {"a riser in the elevation turned to look along x", Side, 90, {0, 0, 6000}, {1, 0, 0}, {0, 1, 0}},
    };
    const QString folder = testing_support::tempPath("arrows_seen");
    QDir().mkpath(folder);
    bldmodel::testing::NetWindow window(folder);
    window.container.lDoubleDistance = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.document.setProjection(c.projection, c.alpha, 0);
        RcRR_t_ pipe;
        pipe.open(0).aPos = V(0, 0, 0);
        pipe.open(1).aPos = c.to;
        pipe.setBaseAxis(1, c.frameY);
        pipe.nSide = RcRR_t_::Side_ArrowA;
        StrokeCanvas strokes;
        window.document.init(&strokes);
        pipe.getFreeDrawPart(window.document, 0);
        window.document.init(&window.canvas);
        ASSERT_EQ(strokes.ends.size(), 12u);
        const F along = F(c.to).norm(), wings = c.wings.norm();
        double out = 0, aside = 0;
        for (const V& p : strokes.ends) {
            // Removes the part along the pipe: on a main along x, (3000, 200, 0) leaves (0, 200,
            // 0).
            const F off = F(p) - along * (F(p) * along);
            out = std::max(out, double(std::abs(off * wings)));
            // What remains beside the expected direction; without this check, wings tilted out of
            // their plane could still reach the right distance.
            aside = std::max(aside, double((off - wings * (off * wings)).len()));
        }
        // Half of 400 is the limit in every case, as even the shortest pipe, about 5657 long,
        // would allow 707.
        EXPECT_NEAR(out, 200, 1.5) << "half the pair spacing off the pipe";
        EXPECT_LT(aside, 1.5) << "and no way else";
    }
    window.document.setProjection(bldmodel::ZqProjection_Isometrie, 0, 0);
}
