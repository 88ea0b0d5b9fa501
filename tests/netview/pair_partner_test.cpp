// A pair drawn from a free opening that has a partner beside it only in name: the return pipe is laid near the
// points clicked, never far along the supply pipe's line.
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"

#include "random_edits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using netview_tests::click;
using netview_tests::doubleClick;
using netview_tests::level;
using netview_tests::metre;
using netview_tests::RandomEdits;

class PairPartner : public RandomEdits {};

TEST_F(PairPartner, AReturnPipeStaysNearThePointsClicked) {
    struct Case {
        corelib::ZqVectorLong_t_ floorEnd, to;
    };
    for (const Case& c : {Case{{3000, 4200, 0}, {6500, 4200, 0}}, Case{{3000, 4400, 0}, {6500, 4400, 0}}}) {
        open("paar");
        // A supply pipe going on as a universal pipe that ends free, a pipe across at an angle, and a free floor end
        // 0.1 m or 0.2 m beside the universal pipe.
        drawFrom(pipecalc::RcMode_PipeTo, {-4000, 4000, 0}, {{-2000, 4000, 0}});
        escape();
        drawFrom(bldmodel::ZqMode_Universal, {4000, 4000, 0}, {{-2000, 4000, 0}});
        escape();
        drawFrom(pipecalc::RcMode_PipeTo, {6000, 2000, 0}, {{7000, 7000, 0}});
        escape();
        // The floor end is put on the end of a pipe, which is taken away again.
        const corelib::ZqVectorLong_t_ behind = c.floorEnd + corelib::ZqVectorLong_t_(2000, 0, 0);
        drawFrom(pipecalc::RcMode_PipeTo, behind, {c.floorEnd});
        escape();
        view().startMode(pipecalc::RcMode_Floor);
        level(view(), c.floorEnd);
        click(view(), c.floorEnd);
        doubleClick(view(), c.floorEnd);
        escape();
        select((behind + c.floorEnd) / 2, false);
        QTest::keyClick(&view(), Qt::Key_Delete);
        escape();
        drawFrom(pipecalc::RcMode_Double, c.floorEnd, {c.to});
        escape();
        // The whole net lies within 10 m of the origin.
        for (const bldmodel::ZqElementsABC_t_* e : container().elements())
            for (std::uint16_t n = 0; n < e->getOpenCount(); ++n)
                EXPECT_LE(std::max(std::abs(e->open(n).aPos.x), std::abs(e->open(n).aPos.y)), 10 * metre)
                    << "element " << e->getId() << " of kind " << e->getKind() << " opening " << n << " at "
                    << at(e->open(n).aPos);
        EXPECT_EQ(faults(), "");
    }
}

}  // namespace
