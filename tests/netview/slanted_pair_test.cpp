/// A pair drawn on from a root at a slant and then straight on: each return runs at the pair spacing across its own
/// supply, on the raster the supply is drawn on.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/snap/geometry.h"
#include "netview/net_view.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class SlantedPair : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A root at `supply` with its return `down` units south, turned towards +x; the pair mode follows.
    void placeRoot(const Vector& supply, std::int32_t down) {
        view->startMode(pipecalc::RcMode_Root);
        level(supply);
        click(supply);
        doubleClick(supply);
        moveTo(supply + Vector(0, -down, 0));
        click(supply + Vector(0, -down, 0));
        if (view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation)) {
            moveTo(supply + Vector(4000, -down / 2, 0));
            click(supply + Vector(4000, -down / 2, 0));
        }
    }
};

/// The distance of a point from the line through a pipe's ends, in internal units.
double across(const ZqElementsABC_t_& pipe, const ZqVectorLong_t_& at) {
    return bldmodel::ZqWqInterface_t_::distpntstraight(at, pipe.open(0).aPos, pipe.open(1).aPos);
}

// 0.2 m are 400 units. A root at (-8; -3) m with its return 0.2 m south, turned towards +x, and a pair drawn on from
// it in two legs. Each return keeps to its supply as a parallel run, joined to the one before, and after a bend
// lies at the spacing across its own supply; where the pair leaves the root at a slant, the return is the supply
// moved by the root's offset, so that the main after the bend lies 0.2 m beside its supply again, on the raster.
TEST_F(SlantedPair, EachLegOfAPairDrawnOnFromARootKeepsItsReturnAtThePairSpacing) {
    struct Case {
        const char* what;
        Vector bend, end;
        double firstAcross, secondAcross;  ///< the returns' distance from their supplies
    };
    const Case cases[] = {
        {"at 45 degrees, then along x", {-12000, -2000, 0}, {7800, -2000, 0}, 400 / std::sqrt(2.0), 400},
        {"along x, then at 45 degrees", {-12000, -6000, 0}, {-8000, -2000, 0}, 400, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("net_%1").arg(&c - cases));
        placeRoot({-16000, -6000, 0}, 400);
        ASSERT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Double);
        moveTo(c.bend);
        click(c.bend);
        moveTo(c.end);
        click(c.end);
        view->startMode(bldmodel::ZqMode_Free);

        std::vector<ZqElementsABC_t_*> supply;
        std::vector<ZqElementsABC_t_*> back;
        for (ZqElementsABC_t_* p : all(pipecalc::RcElem_RR))
            (static_cast<pipecalc::RcRR_t_*>(p)->nSide & pipecalc::RcRR_t_::Side_Return ? back : supply).push_back(p);
        ASSERT_EQ(supply.size(), 2u);
        ASSERT_EQ(back.size(), 2u);
        const auto byStart = [](const ZqElementsABC_t_* a, const ZqElementsABC_t_* b) {
            return a->open(0).aPos.x < b->open(0).aPos.x;
        };
        std::sort(supply.begin(), supply.end(), byStart);
        std::sort(back.begin(), back.end(), byStart);
        EXPECT_EQ(back[0]->open(0).aPos, Vector(-16000, -6400, 0)) << "the return starts at the root's return";
        EXPECT_EQ(back[0]->open(1).aPos, back[1]->open(0).aPos) << "the returns meet at the bend";
        EXPECT_TRUE(back[0]->open(1).hasNeighbour() && back[1]->open(0).hasNeighbour()) << "and are joined there";
        const double expected[2] = {c.firstAcross, c.secondAcross};
        for (int leg = 0; leg < 2; ++leg) {
            SCOPED_TRACE(leg);
            for (std::uint16_t end = 0; end < 2; ++end)
                EXPECT_NEAR(across(*supply[leg], back[leg]->open(end).aPos), expected[leg], 1.5);
        }
        // The return main of the first case lies on the raster of 0.1 m for its whole length.
        if (c.secondAcross == 400 && c.bend.y == -2000) {
            EXPECT_EQ(back[1]->open(0).aPos, Vector(-12000, -2400, 0));
            EXPECT_EQ(back[1]->open(1).aPos, Vector(7800, -2400, 0));
        }
    }
}

}  // namespace
