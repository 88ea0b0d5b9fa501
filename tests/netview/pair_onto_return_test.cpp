/// A pair that turns towards its own return after a short leg: the supply may not end on the return, nor the return
/// be squeezed closer to its supply than the pair's spacing.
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

class PairOntoOwnReturn : public netview_tests::PairCornerNet {
protected:
    /// A root with its supply at `supply` and its return 1 m to +x beside it, facing +y; the pair tool follows from
    /// the supply and lays a first leg of 0.5 m along +y, its return 1 m beside it. The corner is returned.
    ZqVectorLong_t_ firstLeg(const ZqVectorLong_t_& supply) {
        view->startMode(pipecalc::RcMode_Root);
        const ZqVectorLong_t_ back = supply + ZqVectorLong_t_(2000, 0, 0);
        level(supply);
        moveTo(supply);
        click(supply);
        doubleClick(supply);
        moveTo(back);
        click(back);
        const ZqVectorLong_t_ turn = supply + ZqVectorLong_t_(1000, 2000, 0);
        moveTo(turn);
        click(turn);
        EXPECT_EQ(mode().getName(), pipecalc::RcMode_Double);
        const ZqVectorLong_t_ corner = supply + ZqVectorLong_t_(0, 1000, 0);
        moveTo(corner);
        click(corner);
        return corner;
    }
};

using netview_tests::joined;

const char* const firstLegPipes = "-2.60,1.90 - -2.60,2.40\n-3.60,1.90 - -3.60,2.40\n";

// Turning towards the return after the short leg, the supply may end on the return's line only where the return could
// follow it at its spacing. One raster step past the return's end, or beside the turn at a slant, the return would be
// squeezed to a stub of a few centimetres and run on 0.1 m or less beside its supply: the preview shows the red marker
// with the warning, and the click is refused with the warning sound. The refusal stands after the click, as shown
// before it, until the pointer moves on.
TEST_F(PairOntoOwnReturn, ATurnThatWouldSqueezeTheReturnIsRefused) {
    const ZqVectorLong_t_ supply(-7200, 3800, 0);
    const struct {
        const char* what;
        ZqVectorLong_t_ turn;  ///< from the corner
        bool slanting;         ///< reached only where the cursor moves freely in the plane
    } turns[] = {
        {"straight across past the return's line", {2200, 0, 0}, false},
        {"one step past the return's end", {2000, 200, 0}, true},
        {"past the return's line, one step forward", {2200, 200, 0}, true},
        {"past the return's line, one step back", {2200, -200, 0}, true},
    };
    for (const auto& v : views)
        for (const auto& t : turns) {
            if (t.slanting && v.move != bldmodel::ZqMove_freeXY)
                continue;
            SCOPED_TRACE(std::string(v.what) + ", " + t.what);
            freshNet(QString("squeeze_%1_%2_%3").arg(v.projection).arg(v.move).arg(&t - turns), v.projection, v.move);
            const ZqVectorLong_t_ to = firstLeg(supply) + t.turn;
            ASSERT_EQ(joined(pipes()), firstLegPipes);
            QSignalSpy status(view.get(), &netview::NetView::statusText);
            moveTo(to);
            const std::string refusal = hintText(bldmodel::ZqUserInfo_hereNoDoubleToPipe).toStdString();
            EXPECT_TRUE(mode().isRedMouse());
            ASSERT_FALSE(status.isEmpty());
            EXPECT_EQ(status.last().at(0).toString().toStdString(), refusal);
            const int before = beeps;
            QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(to));
            EXPECT_GT(beeps, before) << "the click is refused with the warning sound";
            EXPECT_TRUE(mode().isRedMouse()) << "the refused place stays marked red";
            EXPECT_EQ(mode().getCur3d(), to);
            EXPECT_EQ(status.last().at(0).toString().toStdString(), refusal);
            doubleClick(to);
            view->startMode(bldmodel::ZqMode_Free);
            EXPECT_EQ(joined(pipes()), firstLegPipes);
            EXPECT_TRUE(view->container().elements().test(nullptr, 0));
        }
}

// Going on straight or turning away from the return, or turning towards it at 45 degrees, the return goes round with
// its supply at the pair's spacing of 1 m: the way the refusals above do not reach.
TEST_F(PairOntoOwnReturn, ATurnWithRoomForTheReturnIsTaken) {
    const ZqVectorLong_t_ supply(-7200, 3800, 0);
    const struct {
        const char* what;
        ZqVectorLong_t_ turn;
        bool slanting;
        const char* expected;
    } turns[] = {
        {"away from the return",
         {-2000, 0, 0},
         false,
         "-2.60,1.90 - -2.60,3.40\n-2.60,3.40 - -4.60,3.40\n-3.60,1.90 - -3.60,2.40\n-3.60,2.40 - -4.60,2.40\n"},
        {"straight on", {0, 2000, 0}, false, "-2.60,1.90 - -2.60,3.40\n-3.60,1.90 - -3.60,3.40\n"},
        {"at 45 degrees towards the return",
         {1000, 1000, 0},
         true,
         "-2.60,1.90 - -2.60,1.99\n-2.60,1.99 - -2.39,2.19\n-3.60,1.90 - -3.60,2.40\n-3.60,2.40 - -3.10,2.90\n"},
    };
    for (const auto& v : views)
        for (const auto& t : turns) {
            if (t.slanting && v.move != bldmodel::ZqMove_freeXY)
                continue;
            SCOPED_TRACE(std::string(v.what) + ", " + t.what);
            freshNet(QString("room_%1_%2_%3").arg(v.projection).arg(v.move).arg(&t - turns), v.projection, v.move);
            const ZqVectorLong_t_ to = firstLeg(supply) + t.turn;
            moveTo(to);
            EXPECT_FALSE(mode().isRedMouse());
            click(to);
            doubleClick(to);
            view->startMode(bldmodel::ZqMode_Free);
            EXPECT_EQ(joined(pipes()), t.expected);
            EXPECT_TRUE(view->container().elements().test(nullptr, 0));
        }
}

}  // namespace
