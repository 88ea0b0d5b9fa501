/// Where a floor end goes when it is clicked on a pipe end that holds a point element already: refused like a
/// stopper there, or put onto the open end of another floor's main that lies under the same pointer in the plan.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/net/element_base.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/records/element_types.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using corelib::ZqVectorLong_t_;

class FloorEndPlaces : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// The element of the kind joined to an opening of the element, or none.
    bldmodel::ZqElementsABC_t_* joined(std::uint32_t id, std::int32_t kind) {
        if (bldmodel::ZqModeABC_t_* mode = view->container().currentMode())
            mode->undraw();
        for (const bldmodel::ZqOpenPoint_t_& o : view->container().elements().getElem(id)->openings())
            if (o.pNeighbour && o.pNeighbour->getKind() == std::uint32_t(kind))
                return o.pNeighbour;
        return nullptr;
    }
    /// Every element of the kind in the net is joined to a neighbour.
    void expectAllJoined(std::int32_t kind) {
        for (const bldmodel::ZqElementsABC_t_* e : all(kind))
            EXPECT_TRUE(std::any_of(e->openings().begin(), e->openings().end(),
                                    [](const bldmodel::ZqOpenPoint_t_& o) { return o.hasNeighbour(); }))
                << "element " << e->getId() << " is left loose";
    }
};

// A second click of the same tool on an end that its first click closed places nothing: no second element loose
// on the end, no step to undo, no error, and the marker is red while the pointer rests there.
TEST_F(FloorEndPlaces, ASecondPointElementOnAClosedEndIsRefused) {
    const struct {
        const char* what;
        std::int32_t mode;
        std::int32_t kind;
    } cases[] = {
        {"stopper", pipecalc::RcMode_Stopper, pipecalc::RcElem_RBL},
        {"floor end", pipecalc::RcMode_Floor, pipecalc::RcElem_RBO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("twice_%1").arg(c.mode));
        const ZqVectorLong_t_ end(3000, 1000, 0);
        const std::uint32_t pipe = drawPipe({0, 1000, 0}, end);
        ASSERT_NE(pipe, 0u);
        netview_tests::placeOne(*view, c.mode, end, {0, 1000, 0});
        ASSERT_TRUE(joined(pipe, c.kind));
        ASSERT_EQ(all(c.kind).size(), 1u);
        const std::size_t depth = view->container().undoStack().getCount();
        QSignalSpy errors(view.get(), &netview::NetView::errorRaised);

        view->startMode(c.mode);
        level(end);
        moveTo(end);
        EXPECT_TRUE(view->container().currentMode()->isRedMouse());
        click(end);
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(errors.count(), 0);
        EXPECT_EQ(all(c.kind).size(), 1u);
        expectAllJoined(c.kind);
        EXPECT_EQ(view->container().undoStack().getCount(), depth);
    }
}

// In the plan with every floor shown, an upper main's closed end lies over the open end of the main below: a floor
// end clicked there goes onto the open end below, whichever point element closes the upper one, and is clicked on
// the end itself or further in on the pipe, from where it is drawn to the pipe's end.
TEST_F(FloorEndPlaces, AFloorEndGoesOntoTheOpenEndUnderAClosedOne) {
    const struct {
        const char* what;
        std::int32_t mode;
        std::int32_t kind;
        ZqVectorLong_t_ clicked;
    } cases[] = {
        {"upper end closed by a stopper", pipecalc::RcMode_Stopper, pipecalc::RcElem_RBL, {3000, 1000, 0}},
        {"upper end closed by a floor end", pipecalc::RcMode_Floor, pipecalc::RcElem_RBO, {3000, 1000, 0}},
        {"clicked short of the end", pipecalc::RcMode_Floor, pipecalc::RcElem_RBO, {2600, 1000, 0}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("stacked_%1").arg(++n));
        const ZqVectorLong_t_ end(3000, 1000, 0);
        const std::uint32_t upper = drawPipe({0, 1000, 0}, end);
        ASSERT_NE(upper, 0u);
        netview_tests::raiseJoined(view->container().elements().getElem(upper), 2805);
        const std::uint32_t lower = drawPipe({0, 5000, 0}, end + ZqVectorLong_t_(0, 4000, 0));
        ASSERT_NE(lower, 0u);
        for (bldmodel::ZqOpenPoint_t_& o : view->container().elements().getElem(lower)->openings())
            o.aPos.y -= 4000;
        view->refresh();
        netview_tests::placeOne(*view, c.mode, end, {0, 1000, 0});
        ASSERT_TRUE(joined(upper, c.kind));
        ASSERT_FALSE(joined(lower, c.kind));

        netview_tests::placeOne(*view, pipecalc::RcMode_Floor, c.clicked, {0, 1000, 0});
        view->startMode(bldmodel::ZqMode_Free);
        const bldmodel::ZqElementsABC_t_* below = joined(lower, pipecalc::RcElem_RBO);
        EXPECT_TRUE(below);
        if (below) {
            EXPECT_EQ(below->open(0).aPos, view->container().elements().getElem(lower)->open(1).aPos);
        }
        EXPECT_EQ(all(pipecalc::RcElem_RBO).size(), c.kind == pipecalc::RcElem_RBO ? 2u : 1u);
        expectAllJoined(pipecalc::RcElem_RBO);
    }
}

}  // namespace
