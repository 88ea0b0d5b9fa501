/// A pair drawn round a corner from a root whose return lies wide beside its supply: the return turns on the inside
/// of the corner only where the legs are long enough for it, and never runs back past its own start or against its
/// supply.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"

#include "pair_corner_net.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using bldmodel::ZqModeABC_t_;
using corelib::ZqVectorLong_t_;

const auto& views = netview_tests::pairCornerViews;

class WidePairCorner : public netview_tests::PairCornerNet {
protected:
    /// A root with its supply at `supply` and its return `side` along x beside it, turned to +y; the pair tool
    /// follows from the supply point.
    void placeRootUp(const ZqVectorLong_t_& supply, std::int32_t side) {
        view->startMode(pipecalc::RcMode_Root);
        const ZqVectorLong_t_ back = supply + ZqVectorLong_t_(side, 0, 0);
        level(supply);
        moveTo(supply);
        click(supply);
        doubleClick(supply);
        moveTo(back);
        click(back);
        const ZqVectorLong_t_ turn = supply + ZqVectorLong_t_(side / 2, 2000, 0);
        moveTo(turn);
        click(turn);
        ASSERT_EQ(mode().getName(), pipecalc::RcMode_Double);
        ASSERT_EQ(mode().getOld3d(), supply);
    }
};

using netview_tests::joined;

// The root's return lies 1 m beside its supply and the pair goes up 0.6 m from it. Going on 1.1 m towards the return's
// side, or ending there from that side, the return would have to turn on the inside of the corner 0.4 m behind the
// root, its partner drawn back past its own start. A second leg at 45 degrees that ends before it comes across from
// the partner, or a second pair that ends at a longer first leg from the return's side but is itself shorter than the
// spacing, would have its return run back against its supply. Each time the preview shows the marker red with the
// warning, the click is refused, and what the first leg placed stays as it was, each return beside its supply.
TEST_F(WidePairCorner, ATurnTowardsAWideReturnAfterAShortLegIsRefused) {
    const ZqVectorLong_t_ supply(-7200, 3800, 0);
    const struct {
        const char* what;
        std::int32_t leg;          ///< the first leg, up
        ZqVectorLong_t_ from, to;  ///< of the second leg, from the corner; from the corner itself the pair goes on
        bool slanting = false;     ///< drawn only where the cursor moves freely in the plane
        const char* firstLeg = "-2.60,1.90 - -2.60,2.50\n-3.60,1.90 - -3.60,2.50\n";
    } legs[] = {
        {"going on from the first leg", 1200, {}, {2200, 0, 0}},
        {"ending at the first leg", 1200, {1600, 0, 0}, {}},
        {"going on at 45 degrees, ending before the return's riser", 1200, {}, {400, 400, 0}, true},
        {"ending at a first leg of 1.4 m, shorter than the spacing",
         2800,
         {1600, 0, 0},
         {},
         false,
         "-2.60,1.90 - -2.60,3.30\n-3.60,1.90 - -3.60,3.30\n"},
    };
    for (const auto& v : views)
        for (const auto& leg : legs) {
            if (leg.slanting && v.move != bldmodel::ZqMove_freeXY)
                continue;
            SCOPED_TRACE(std::string(v.what) + ", " + leg.what);
            freshNet(QString("wide_%1_%2_%3").arg(v.projection).arg(v.move).arg(&leg - legs), v.projection, v.move);
            const ZqVectorLong_t_ corner = supply + ZqVectorLong_t_(0, leg.leg, 0), from = corner + leg.from,
                                  to = corner + leg.to;
            placeRootUp(supply, 2000);
            moveTo(corner);
            click(corner);
            const std::vector<std::string> firstLeg = pipes();
            EXPECT_EQ(joined(firstLeg), leg.firstLeg);
            if (from != corner) {
                doubleClick(corner);
                view->startMode(bldmodel::ZqMode_Free);
                startLine(pipecalc::RcMode_Double, from);
            }

            QSignalSpy status(view.get(), &netview::NetView::statusText);
            moveTo(to);
            EXPECT_TRUE(mode().isRedMouse());
            ASSERT_FALSE(status.isEmpty());
            EXPECT_EQ(status.last().at(0).toString().toStdString(),
                      hintText(bldmodel::ZqUserInfo_hereNoDoubleToPipe).toStdString());
            EXPECT_EQ(joined(pipes()), joined(firstLeg)) << "the preview leaves the first leg as it is";
            // The click, and a hurried second one where the pointer still is, are refused alike.
            for (int round = 0; round < 2; ++round) {
                const int before = beeps;
                if (round == 0)
                    click(to);
                else
                    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(to));
                EXPECT_GT(beeps, before) << "the click is refused with the warning sound";
                EXPECT_EQ(mode().getName(), pipecalc::RcMode_Double);
                EXPECT_EQ(mode().nCounter, 2) << "the mode still draws the pair, it waits for no side";
            }
            doubleClick(to);
            view->startMode(bldmodel::ZqMode_Free);
            EXPECT_EQ(joined(pipes()), joined(firstLeg));
            EXPECT_TRUE(view->container().elements().test(nullptr, 0));
        }
}

// Round the same corner at the usual spacing of 0.2 m, or at 1 m after a first leg long enough for it, or turning
// away from the wide return, the return goes round with its supply: the partner is cut back or drawn out to the
// corner and the second return runs beside the second supply, in the supply's direction. Turning at 45 degrees after
// a short leg the partner stays as it is, and the second return goes on from its end beside the second supply, as
// far as that one goes.
TEST_F(WidePairCorner, AReturnWithRoomGoesRoundTheCornerBesideItsSupply) {
    const struct {
        const char* what;
        std::int32_t side;  ///< of the root's return, along x
        std::int32_t leg;   ///< the first leg, up
        std::int32_t turn;  ///< the second leg, along x
        const char* expected;
        bool slanting = false;  ///< the second leg goes as far up as along x, where the cursor moves freely
    } cases[] = {
        {"0.2 m, towards the return", 400, 1200, 2200,
         "-3.40,1.90 - -3.40,2.30\n-3.40,2.30 - -2.50,2.30\n-3.60,1.90 - -3.60,2.50\n-3.60,2.50 - -2.50,2.50\n"},
        {"1 m, towards the return after 1.4 m", 2000, 2800, 2200,
         "-2.60,1.90 - -2.60,2.30\n-2.60,2.30 - -2.50,2.30\n-3.60,1.90 - -3.60,3.30\n-3.60,3.30 - -2.50,3.30\n"},
        {"1 m, away from the return", 2000, 1200, -2200,
         "-2.60,1.90 - -2.60,3.50\n-2.60,3.50 - -4.70,3.50\n-3.60,1.90 - -3.60,2.50\n-3.60,2.50 - -4.70,2.50\n"},
        {"1 m, at 45 degrees towards the return after 0.4 m", 2000, 800, 1400,
         "-2.60,1.90 - -2.60,2.30\n-2.60,2.30 - -2.40,2.50\n-3.60,1.90 - -3.60,2.30\n-3.60,2.30 - -2.90,3.00\n", true},
    };
    for (const auto& v : views)
        for (const auto& c : cases) {
            if (c.slanting && v.move != bldmodel::ZqMove_freeXY)
                continue;
            SCOPED_TRACE(std::string(v.what) + ", " + c.what);
            freshNet(QString("room_%1_%2_%3_%4").arg(v.projection).arg(v.move).arg(c.side).arg(c.turn), v.projection,
                     v.move);
            const ZqVectorLong_t_ supply(-7200, 3800, 0),
                corner = supply + ZqVectorLong_t_(0, c.leg, 0),
                end = corner + ZqVectorLong_t_(c.turn, c.slanting ? c.turn : 0, 0);
            placeRootUp(supply, c.side);
            moveTo(corner);
            click(corner);
            moveTo(end);
            EXPECT_FALSE(mode().isRedMouse());
            click(end);
            doubleClick(end);
            view->startMode(bldmodel::ZqMode_Free);
            EXPECT_EQ(joined(pipes()), c.expected);
            EXPECT_TRUE(view->container().elements().test(nullptr, 0));
        }
}

}  // namespace
