/// A pair drawn up from the middle of a pair of mains, in the isometric view with the cursor moving along the axes:
/// the supply riser stands on a tee of the supply main and its return on a tee of the return main beside it.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

// Draws a pair of mains with mouse clicks, then a second pair straight up from a point along them,
// and checks the pipes that result. Each case works in a net of its own: the mains come first,
// moving freely in the plane, and only then does the view turn isometric with the cursor held to
// the axes. The helper and the test pick out risers by the same condition, a difference in height
// between the two ends.
class PairRiser : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    std::string risers() {
        std::ostringstream out;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            if (e->open(0).aPos.z != e->open(1).aPos.z)
                out << e->getId() << ": " << e->open(0).aPos.x << "," << e->open(0).aPos.y << "," << e->open(0).aPos.z
                    << " - " << e->open(1).aPos.x << "," << e->open(1).aPos.y << "," << e->open(1).aPos.z << "\n";
        return out.str();
    }
};

TEST_F(PairRiser, APairDrawnUpFromTheMiddleOfTheMainsRisesFromBoth) {
    const struct {
        const char* what;
        std::vector<ZqVectorLong_t_> mains;  ///< the clicks of the pair from the root
    } cases[] = {
        {"straight", {{6800, 600, 0}}},
        {"at 45 degrees, then along x", {{-5600, 1600, 0}, {6800, 1600, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The number of clicks tells the nets apart, riser_1 and riser_2, so a further case needs
        // a different count or another name.
        openView(QString("riser_%1").arg(c.mains.size()));
        view->setMoveModeOf(bldmodel::ZqMove_freeXY);
        view->startMode(pipecalc::RcMode_Root);
        const ZqVectorLong_t_ at(-6600, 600, 0), end(-6600, 200, 0), turn(-4600, 200, 0);
        moveTo(at);
        click(at);
        doubleClick(at);
        moveTo(end);
        click(end);
        moveTo(turn);
        click(turn);
        for (const ZqVectorLong_t_& p : c.mains) {
            moveTo(p);
            click(p);
        }
        doubleClick(c.mains.back());
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_FALSE(all(pipecalc::RcElem_RR).empty());
        view->setProjectionKind(bldmodel::ZqProjection_Isometrie, 0, 0);
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        view->zoomAll();
        view->startMode(pipecalc::RcMode_Double);
        // The foot takes its y from the last click and stops short of it in x: in the second case
        // 1200 lies between -5600 and 6800, so the pair starts along the main and not at its end.
        const ZqVectorLong_t_ foot(1200, c.mains.back().y, 0), top = foot + ZqVectorLong_t_(0, 0, 5600);
        level(foot);
        moveTo(foot);
        click(foot);
        doubleClick(foot);
        moveTo(top);
        click(top);
        doubleClick(top);
        view->startMode(bldmodel::ZqMode_Free);
        // Taken before the checks, so that a wrong count also lists the risers found.
        const std::string shown = risers();
        SCOPED_TRACE(shown);
        std::vector<ZqElementsABC_t_*> up;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            if (e->open(0).aPos.z != e->open(1).aPos.z)
                up.push_back(e);
        // One riser for each main; one drawn in two pieces would fail here too.
        ASSERT_EQ(up.size(), 2U);
        for (ZqElementsABC_t_* e : up) {
            // Either end of a pipe may be the lower one.
            const ZqVectorLong_t_ low = e->open(0).aPos.z < e->open(1).aPos.z ? e->open(0).aPos : e->open(1).aPos;
            EXPECT_EQ(low.z, 0);
            // With the foot at 1200, x may run from 800 to 1600.
            EXPECT_LE(std::abs(low.x - foot.x), 400) << "each riser stands beside the point clicked";
        }
        EXPECT_TRUE(view->container().elements().test(nullptr, 0));
    }
}

}  // namespace
