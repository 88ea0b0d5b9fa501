/// A pair drawn off the middle of a riser pair, or onto it: across the risers' spacing the return meets the return
/// riser beside the supply; along it one of the two pipes would have to pass through the other riser, and the pair
/// is refused there instead.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "bldmodel/snap/geometry.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "riser_pair_net.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <sstream>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqModeABC_t_;
using corelib::ZqVectorLong_t_;

class PairOffRiser : public netview_tests::RiserPairNet {
protected:
    /// Pipes that pass through one another away from their ends, where no fitting can join them.
    std::string crossings() {
        std::ostringstream out;
        const auto pipes = all(pipecalc::RcElem_RR);
        const auto inside = [](const ZqVectorLong_t_& p, const ZqElementsABC_t_& e) {
            const ZqVectorLong_t_ &a = e.open(0).aPos, &b = e.open(1).aPos;
            return bldmodel::ZqWqInterface_t_::distpntline(p, a, b) <= 1.0f &&
                   bldmodel::ZqWqInterface_t_::distpntline(p, a, a) > 2.0f &&
                   bldmodel::ZqWqInterface_t_::distpntline(p, b, b) > 2.0f;
        };
        for (std::size_t i = 0; i < pipes.size(); ++i)
            for (std::size_t k = i + 1; k < pipes.size(); ++k) {
                const ZqElementsABC_t_ &a = *pipes[i], &b = *pipes[k];
                ZqVectorLong_t_ x;
                if (bldmodel::ZqWqInterface_t_::intersect(a.open(0).aPos, a.open(1).aPos, b.open(0).aPos,
                                                          b.open(1).aPos, x) == 1 &&
                    inside(x, a) && inside(x, b))
                    out << a.getId() << " through " << b.getId() << " at " << x.x << "," << x.y << "," << x.z << "\n";
            }
        return out.str();
    }

    static inline int beeps = 0;
};

TEST_F(PairOffRiser, AcrossTheRisersTheReturnMeetsItsRiserAndAlongThemThePairIsRefused) {
    const struct {
        const char* what;
        std::int32_t projection;
        /// From the point on the supply riser to the pair's other end, past the mains' ends in the plan.
        ZqVectorLong_t_ along;
        /// Drawn from the other end onto the riser, in the isometric view only: a riser seen from above is met at
        /// its foot.
        bool onto;
        bool placed;
    } cases[] = {
        {"isometric, across (+x)", bldmodel::ZqProjection_Isometrie, {8000, 0, 0}, false, true},
        {"isometric, away from the return riser (+y)", bldmodel::ZqProjection_Isometrie, {0, 4000, 0}, false, false},
        {"isometric, over the return riser (-y)", bldmodel::ZqProjection_Isometrie, {0, -4000, 0}, false, false},
        {"plan, across (+x)", bldmodel::ZqProjection_Top, {8000, 0, 0}, false, true},
        {"plan, away from the return riser (+y)", bldmodel::ZqProjection_Top, {0, 4000, 0}, false, false},
        {"plan, over the return riser (-y)", bldmodel::ZqProjection_Top, {0, -4000, 0}, false, false},
        {"onto, isometric, across (+x)", bldmodel::ZqProjection_Isometrie, {8000, 0, 0}, true, true},
        {"onto, isometric, from the supply side (+y)", bldmodel::ZqProjection_Isometrie, {0, 4000, 0}, true, false},
        {"onto, isometric, over the return riser (-y)", bldmodel::ZqProjection_Isometrie, {0, -4000, 0}, true, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        riserPair(QString("off_riser_%1").arg(n++));
        // The window installs its own warning sound.
        ZqModeABC_t_::pBeep = [] { ++beeps; };
        const std::string before = pipes();
        ASSERT_EQ(crossings(), "") << before;
        // The pair meets the supply riser half-way up, picked in the isometric view, where the riser shows its
        // height; the plan then shows the leg drawn from there. The risers stand where the mains divide, a little
        // off the raster.
        ZqVectorLong_t_ start = riserFoot + ZqVectorLong_t_(0, 0, 5000);
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            if (e->open(0).aPos.z != e->open(1).aPos.z && e->open(0).aPos.y == riserFoot.y)
                start.x = e->open(0).aPos.x;
        // Drawn onto the riser, the pair starts in free space at the riser's height: the cursor takes it on the
        // riser, and the plan keeps it.
        const ZqVectorLong_t_ from = c.onto ? start + c.along : start, end = c.onto ? start : start + c.along;
        view->startMode(pipecalc::RcMode_Double);
        level(start);
        moveTo(start);
        if (c.onto) {
            click(start);
            view->setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        }
        moveTo(from);
        click(from);
        doubleClick(from);
        view->setProjectionKind(c.projection, 0, 0);
        ZqModeABC_t_& mode = *view->container().currentMode();
        ASSERT_EQ(mode.getName(), pipecalc::RcMode_Double);
        ASSERT_EQ(mode.getOld3d(), from) << before;
        QSignalSpy status(view.get(), &netview::NetView::statusText);
        moveTo(end);
        EXPECT_EQ(mode.isRedMouse(), !c.placed) << pipes();
        if (!c.placed) {
            ASSERT_FALSE(status.isEmpty());
            EXPECT_EQ(status.last().at(0).toString().toStdString(),
                      hintText(bldmodel::ZqUserInfo_hereNoDoubleToPipe).toStdString());
        }
        const int beepsBefore = beeps;
        click(end);
        if (!c.placed) {
            EXPECT_GT(beeps, beepsBefore) << "the click is refused with the warning sound";
            EXPECT_EQ(mode.nCounter, 2) << "the mode still draws the pair, it waits for no side";
        }
        doubleClick(end);
        view->startMode(bldmodel::ZqMode_Free);
        const std::string after = pipes();
        SCOPED_TRACE(after);
        EXPECT_EQ(crossings(), "");
        EXPECT_TRUE(view->container().elements().test(nullptr, 0));
        if (!c.placed) {
            EXPECT_EQ(after, before) << "nothing is placed";
            continue;
        }
        // The supply leaves or meets the supply riser at the height clicked, the return the return riser at the same
        // height, 0,2 m beside it towards -y, and both run to the pair's other end.
        int supplies = 0, returns = 0;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR)) {
            const ZqVectorLong_t_ &a = e->open(0).aPos, &b = e->open(1).aPos;
            if (a.z != start.z || b.z != start.z)
                continue;
            EXPECT_EQ(std::min(a.x, b.x), start.x);
            EXPECT_EQ(std::max(a.x, b.x), start.x + c.along.x);
            (a.y == start.y ? supplies : returns) += 1;
            if (a.y != start.y) {
                EXPECT_EQ(a.y, start.y - 400);
            }
        }
        EXPECT_EQ(supplies, 1);
        EXPECT_EQ(returns, 1);
    }
}

}  // namespace
