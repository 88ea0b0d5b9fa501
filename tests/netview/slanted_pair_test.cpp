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
// it one click per point. Each return keeps to its supply as a parallel run, joined to the one before. Where the pair
// leaves the root at a slant, the return is the supply moved by the root's offset, so the slanting run lies only the
// part of 0.2 m across the slant beside its supply, however many clicks it takes; every run after a bend, to either
// side, lies 0.2 m beside its supply again, on the raster.
TEST_F(SlantedPair, EachLegOfAPairDrawnOnFromARootKeepsItsReturnAtThePairSpacing) {
    struct Case {
        const char* what;
        std::vector<Vector> clicks;
        Vector lastEnd;  ///< where the last return ends
    };
    const Case cases[] = {
        {"at 45 degrees, then along x", {{-12000, -2000, 0}, {7800, -2000, 0}}, {7800, -2400, 0}},
        {"along x, then at 45 degrees", {{-12000, -6000, 0}, {-8000, -2000, 0}}, {}},
        {"at 45 degrees, then along y", {{-12000, -2000, 0}, {-12000, 7800, 0}}, {-11600, 7800, 0}},
        {"at 45 degrees in two clicks, then along x",
         {{-14000, -4000, 0}, {-12000, -2000, 0}, {7800, -2000, 0}},
         {7800, -2400, 0}},
        {"at 45 degrees in two clicks, then along y",
         {{-14000, -4000, 0}, {-12000, -2000, 0}, {-12000, 7800, 0}},
         {-11600, 7800, 0}},
        {"at a shallow slant, then along y", {{-12000, -4000, 0}, {-12000, 7800, 0}}, {-11600, 7800, 0}},
        {"at -45 degrees, then along x", {{-12000, -10000, 0}, {7800, -10000, 0}}, {7800, -10400, 0}},
        {"at -45 degrees, then along -y", {{-12000, -10000, 0}, {-12000, -20000, 0}}, {-12400, -20000, 0}},
        {"at 45 degrees, along x, then along y",
         {{-12000, -2000, 0}, {-4000, -2000, 0}, {-4000, 7800, 0}},
         {-3600, 7800, 0}},
        {"at 45 degrees, at -45 degrees, then along x",
         {{-12000, -2000, 0}, {-8000, -6000, 0}, {7800, -6000, 0}},
         {7800, -6400, 0}},
        {"along x, at 45 degrees, then along y",
         {{-12000, -6000, 0}, {-8000, -2000, 0}, {-8000, 7800, 0}},
         {-7600, 7800, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("net_%1").arg(&c - cases));
        placeRoot({-16000, -6000, 0}, 400);
        ASSERT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Double);
        for (const Vector& at : c.clicks) {
            moveTo(at);
            click(at);
        }
        view->startMode(bldmodel::ZqMode_Free);

        std::vector<ZqElementsABC_t_*> supplies;
        std::vector<ZqElementsABC_t_*> returns;
        for (ZqElementsABC_t_* p : all(pipecalc::RcElem_RR))
            (static_cast<pipecalc::RcRR_t_*>(p)->nSide & pipecalc::RcRR_t_::Side_Return ? returns : supplies)
                .push_back(p);
        // Each run in the order it was drawn: the one that goes on where the one before ends.
        const auto chain = [](std::vector<ZqElementsABC_t_*> pipes, const Vector& from) {
            std::vector<ZqElementsABC_t_*> out;
            for (Vector at = from;;) {
                const auto next = std::find_if(pipes.begin(), pipes.end(),
                                               [&](const ZqElementsABC_t_* p) { return p->open(0).aPos == at; });
                if (next == pipes.end())
                    return out;
                out.push_back(*next);
                at = (*next)->open(1).aPos;
                pipes.erase(next);
            }
        };
        const std::vector<ZqElementsABC_t_*> supply = chain(supplies, {-16000, -6000, 0});
        const std::vector<ZqElementsABC_t_*> back = chain(returns, {-16000, -6400, 0});
        ASSERT_EQ(supply.size(), supplies.size()) << "the supply runs on from the root without a gap";
        ASSERT_EQ(back.size(), returns.size()) << "the return starts at the root's return and runs on without a gap";
        ASSERT_EQ(back.size(), supply.size());
        bool offRoot = true;
        for (std::size_t leg = 0; leg < back.size(); ++leg) {
            SCOPED_TRACE(leg);
            if (leg > 0) {
                EXPECT_TRUE(back[leg - 1]->open(1).hasNeighbour() && back[leg]->open(0).hasNeighbour())
                    << "the returns are joined where they meet";
            }
            // A run straight in x or y lies the pair spacing beside its supply; the slanting run off the root, in
            // as many pieces as it was drawn in, lies the part of it across the slant.
            const ZqVectorLong_t_ along = supply[leg]->open(1).aPos - supply[leg]->open(0).aPos;
            const bool straight = along.x == 0 || along.y == 0;
            const ZqVectorLong_t_ before =
                leg > 0 ? supply[leg - 1]->open(1).aPos - supply[leg - 1]->open(0).aPos : along;
            offRoot = offRoot && !straight && std::int64_t(before.x) * along.y == std::int64_t(before.y) * along.x;
            const double expected =
                straight || !offRoot ? 400 : 400 * std::abs(along.x) / std::hypot(double(along.x), double(along.y));
            for (std::uint16_t end = 0; end < 2; ++end)
                EXPECT_NEAR(across(*supply[leg], back[leg]->open(end).aPos), expected, 1.5);
        }
        if (!c.lastEnd.isZero() && !back.empty()) {
            EXPECT_EQ(back.back()->open(1).aPos, c.lastEnd) << "the last return ends on the raster";
        }
    }
}

}  // namespace
