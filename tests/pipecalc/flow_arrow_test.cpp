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
        window.document.init(&window.canvas);
        ASSERT_EQ(strokes.ends.size(), 12u);  // three heads of two strokes
        double widest = 0;
        for (const ZqVectorLong_t_& p : strokes.ends)
            widest = std::max(widest, std::hypot(double(p.y), double(p.z)));
        EXPECT_NEAR(widest, c.halfWidth, 1.5);
    }
}
