/// What a copy or a move places was never calculated where it now stands: it is outside the calculated net and
/// shows no flow, whatever the pipe it came from showed after the last calculation.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/mode.h"
#include "bldmodel/modes/view_modes.h"
#include "netview/net_view.h"
#include "pipecalc/elements/pipe.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

namespace {

using bldmodel::ZqElementsABC_t_;

class CopiedResults : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// The strokes of flow arrows the view shows, the net drawn anew: the only slanted strokes in a net of pipes
    /// drawn along x (the cursor's cross is upright too).
    std::size_t arrowStrokes() {
        view->refresh();
        std::size_t n = 0;
        for (const netview::Primitive* p : view->store().sorted(false))
            if ((p->kind == netview::Primitive::Line || p->kind == netview::Primitive::Polyline) &&
                p->points.size() == 2 && p->points.front().x != p->points.back().x &&
                p->points.front().y != p->points.back().y)
                ++n;
        return n;
    }
    pipecalc::RcRR_t_* pipeAt(std::int32_t y) {
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            if (e->open(0).aPos.y == y)
                return static_cast<pipecalc::RcRR_t_*>(e);
        return nullptr;
    }
};

TEST_F(CopiedResults, WhatACopyOrAMovePlacesIsOutsideTheCalculatedNetAndShowsNoFlow) {
    const struct {
        const char* what;
        std::int32_t mode;
        bool originalStays;
    } cases[] = {{"copy", bldmodel::ZqMode_SelectCopy, true}, {"move", bldmodel::ZqMode_SelectMove, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString::fromLatin1(c.what));
        const std::uint32_t id = drawPipe({0, 0, 0}, {4000, 0, 0});
        ASSERT_EQ(arrowStrokes(), 0u);
        // As a calculation leaves a supply pipe of its net: in the net, its arrows along the flow.
        auto* pipe = static_cast<pipecalc::RcRR_t_*>(view->container().elements().getElem(id));
        pipe->nSide = pipecalc::RcRR_t_::Side_Flow | 0x4 | pipecalc::RcRR_t_::Side_ArrowA;
        pipe->resetDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet);
        const std::size_t arrows = arrowStrokes();
        ASSERT_GT(arrows, 0u);

        view->container().selected().clear();
        view->container().selected().add(id);
        view->startMode(c.mode);
        level({2000, 0, 0});
        click({2000, 0, 0});
        moveTo({2000, 4000, 0});
        click({2000, 4000, 0});
        doubleClick({2000, 4000, 0});
        view->startMode(bldmodel::ZqMode_Free);

        pipecalc::RcRR_t_* placed = pipeAt(4000);
        ASSERT_TRUE(placed);
        EXPECT_TRUE(placed->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet));
        EXPECT_EQ(placed->nSide & pipecalc::RcRR_t_::Side_Flow, pipecalc::RcRR_t_::Side_Flow) << "a supply pipe";
        if (c.originalStays) {
            pipecalc::RcRR_t_* original = pipeAt(0);
            ASSERT_TRUE(original);
            EXPECT_FALSE(original->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet)) << "the original is as it was";
        }
        EXPECT_EQ(arrowStrokes(), c.originalStays ? arrows : 0u) << "only the original shows its flow";
        // Undo gives back the pipe as the calculation left it.
        view->undo();
        EXPECT_EQ(arrowStrokes(), arrows);
    }
}

}  // namespace
