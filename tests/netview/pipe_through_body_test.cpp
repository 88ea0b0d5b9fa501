/// A pipe drawn from a special radiator's valve: it starts there, where the valve's openings are free, and goes on
/// outside the body; an end that would lay it inside the special radiator's body, or through a radiator's, is
/// refused as an end the net refuses.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqModeABC_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::text;

struct Dialogs : netview_tests::ScriptedDialogs {
    Dialogs() { answer = true; }
};

class PipeThroughBody : public netview_tests::MouseNet<Dialogs> {
protected:
    ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    /// Starts a pipe of the mode on the point and fixes the start there.
    void startAt(std::int32_t pipeMode, const ZqVectorLong_t_& at) {
        view->startMode(pipeMode);
        level(at);
        moveTo(at);
        click(at);
        doubleClick(at);
    }
    /// The pipes that run from `from`, as their two ends.
    std::string pipesFrom(const ZqVectorLong_t_& from) {
        std::string out;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            if (e->open(0).aPos == from || e->open(1).aPos == from)
                out += text(e->open(0).aPos) + "-" + text(e->open(1).aPos) + " ";
        return out;
    }
};

// The special radiator's body stands 0,1 m beside its valve and 0,3 m above it. A return pipe from the valve along
// the body runs below it and is laid; from its end a riser that would end inside the body, or run up through it,
// is refused, and one that ends below the body is laid.
TEST_F(PipeThroughBody, APipeEndThatWouldLayItThroughABodyIsRefused) {
    view->setProjectionKind(bldmodel::ZqProjection_Isometrie, 0, 0);
    view->setMoveModeOf(bldmodel::ZqMove_XYZ);
    const ZqVectorLong_t_ valveAt(0, 0, 0);
    netview_tests::dragBody(*view, pipecalc::RcMode_Special_Radiator, valveAt, {4000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    const auto bodies = all(pipecalc::RcElem_RHKE);
    ASSERT_EQ(bodies.size(), 1U);
    const auto& body = dynamic_cast<const pipecalc::ZqCubeLikeABC_t_&>(*bodies.front());
    ASSERT_EQ(text(body.CubePos), text(ZqVectorLong_t_(200, -100, 600)));
    ASSERT_EQ(text(body.CubeSize), text(ZqVectorLong_t_(4000, 200, 1000)));
    view->zoomAll();

    startAt(pipecalc::RcMode_PipeBack, valveAt);
    EXPECT_FALSE(mode().isRedMouse()) << "a free opening of the valve: a pipe starts there";
    const ZqVectorLong_t_ below(800, 0, 0);
    moveTo(below);
    ASSERT_EQ(mode().getCur3d(), below);
    EXPECT_FALSE(mode().isRedMouse()) << "along the body, below it";
    click(below);
    EXPECT_EQ(pipesFrom(valveAt), text(valveAt) + "-" + text(below) + " ");

    const std::size_t pipes = all(pipecalc::RcElem_RR).size();
    for (const ZqVectorLong_t_ end : {ZqVectorLong_t_(800, 0, 1000), ZqVectorLong_t_(800, 0, 1800)}) {
        SCOPED_TRACE(text(end));
        moveTo(end);
        ASSERT_EQ(mode().getCur3d(), end);
        EXPECT_TRUE(mode().isRedMouse());
        click(end);
        EXPECT_EQ(all(pipecalc::RcElem_RR).size(), pipes) << "the click lays nothing";
    }
    const ZqVectorLong_t_ short_(800, 0, 400);
    moveTo(short_);
    ASSERT_EQ(mode().getCur3d(), short_);
    EXPECT_FALSE(mode().isRedMouse()) << "ended below the body";
    click(short_);
    view->startMode(bldmodel::ZqMode_Free);
    EXPECT_EQ(pipesFrom(short_), text(below) + "-" + text(short_) + " ");
}

}  // namespace
