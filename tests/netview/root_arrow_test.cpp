/// A root placed with the mouse and turned: its stored frame faces the way the turn gave it, the part of the turn
/// across the line from its supply to its return point, and the arrow of its symbol points that way, in plan and
/// in isometric view, at any angle.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using corelib::ZqVectorFloat_t_;
using corelib::ZqVectorLong_t_;
using Kind = bldmodel::ZqDrawCommandContainer_t_::Kind;

struct YesDialogs : netview_tests::ScriptedDialogs {
    YesDialogs() { answer = true; }
};

class RootArrow : public netview_tests::MouseNet<YesDialogs> {
protected:
    /// The root placed from the origin to `ret` and turned by a click at `turn`.
    pipecalc::RcROOT_t_* placeRoot(const Vector& ret, const Vector& turn) {
        view->startMode(pipecalc::RcMode_Root);
        level({0, 0, 0});
        click({0, 0, 0});
        doubleClick({0, 0, 0});
        moveTo(ret);
        click(ret);
        EXPECT_NE(view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation), 0U);
        moveTo(turn);
        // The preview the turn shows is the root the click is to give.
        previewFaces = {};
        for (bldmodel::ZqElementsABC_t_* e : view->container().elements())
            if (e->getKind() == pipecalc::RcElem_ROOT)
                previewFaces = e->getBase(1);
        click(turn);
        view->startMode(bldmodel::ZqMode_Free);
        const auto roots = all(pipecalc::RcElem_ROOT);
        return roots.size() == 1 ? dynamic_cast<pipecalc::RcROOT_t_*>(roots.front()) : nullptr;
    }

    ZqVectorFloat_t_ previewFaces;

    /// The angle on the picture, in degrees, of the way from `from` along `way`.
    double shownAngle(const Vector& from, const ZqVectorFloat_t_& way) {
        const Vector to = from + Vector{static_cast<std::int32_t>(std::lround(way.x * 1000)),
                                        static_cast<std::int32_t>(std::lround(way.y * 1000)),
                                        static_cast<std::int32_t>(std::lround(way.z * 1000))};
        const bldmodel::ZqPoint_t_ a = view->document().projectionStandard(from);
        const bldmodel::ZqPoint_t_ b = view->document().projectionStandard(to);
        return std::atan2(double(b.y - a.y), double(b.x - a.x)) * 180 / std::numbers::pi;
    }

    /// The angles on the picture of the root's arrow: its shaft first, then the two strokes of its head, each
    /// taken from the tip.
    std::vector<double> arrowAngles(pipecalc::RcROOT_t_& root) {
        std::vector<double> angles;
        for (const auto& c : root.winData(view->document()).aCommands.commands())
            if (c.kind == Kind::Line && c.part == 2)
                angles.push_back(std::atan2(double(c.b.y - c.a.y), double(c.b.x - c.a.x)) * 180 / std::numbers::pi);
        return angles;
    }
};

/// The difference of two angles in degrees, folded into (-180, 180].
double turnBetween(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180)
        d -= 360;
    if (d <= -180)
        d += 360;
    return d;
}

TEST_F(RootArrow, TheArrowPointsTheWayTheTurnedRootFaces) {
    struct Case {
        const char* what;
        Vector ret, turn;
        ZqVectorFloat_t_ faces;
    };
    const float h = std::sqrt(0.5F);
    const Case cases[] = {
        {"0°", {0, -200, 0}, {2000, 0, 0}, {1, 0, 0}},
        {"45°", {200, -200, 0}, {2000, 2000, 0}, {h, h, 0}},
        {"90°", {200, 0, 0}, {0, 2000, 0}, {0, 1, 0}},
        {"135°", {200, 200, 0}, {-2000, 2000, 0}, {-h, h, 0}},
        {"225°", {-200, 200, 0}, {-2000, -2000, 0}, {-h, -h, 0}},
        // Turned at 45° with its points along y, the root takes the part of the turn across them.
        {"45° across a root along y", {0, -200, 0}, {2000, 2000, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("net_%1").arg(&c - cases));
        pipecalc::RcROOT_t_* root = placeRoot(c.ret, c.turn);
        ASSERT_NE(root, nullptr);
        const ZqVectorFloat_t_ y = root->getBase(1);
        EXPECT_NEAR(y.x, c.faces.x, 1e-4F);
        EXPECT_NEAR(y.y, c.faces.y, 1e-4F);
        EXPECT_NEAR(y.z, 0.0F, 1e-4F);
        EXPECT_NEAR(previewFaces * y, 1.0F, 1e-4F) << "the preview faced another way";
        // The free openings leave the way the root faces, the supply's and the return's the same way.
        EXPECT_NEAR(root->open(2).aOpenX * y, 1.0F, 1e-4F);
        EXPECT_NEAR(root->open(3).aOpenX * y, 1.0F, 1e-4F);

        for (const std::int32_t projection : {bldmodel::ZqProjection_Top, bldmodel::ZqProjection_Isometrie}) {
            SCOPED_TRACE(projection == bldmodel::ZqProjection_Top ? "plan" : "isometric");
            view->setProjectionKind(projection, 0, 0);
            root->draw3d(view->document());
            const Vector middle = (root->open(0).aPos + root->open(1).aPos) / 2;
            const double along = shownAngle(middle, y);
            const double across = shownAngle(middle, root->getBase(0));
            const std::vector<double> arrow = arrowAngles(*root);
            ASSERT_EQ(arrow.size(), 3U);
            EXPECT_NEAR(turnBetween(arrow[0], along), 0, 1.0) << "the shaft";
            // The head's strokes run back from the tip, one to each side of the shaft.
            const double back = along + 180;
            const double left = turnBetween(arrow[1], back), right = turnBetween(arrow[2], back);
            EXPECT_LT(std::fabs(left), 90);
            EXPECT_LT(std::fabs(right), 90);
            EXPECT_LT(left * right, 0) << "one stroke to each side";
            EXPECT_GT(std::fabs(turnBetween(across, along)), 10) << "the view shows the root's width";
        }
    }
}

}  // namespace
