/// A consumer started at a tee that stands half a millimetre from another tee on the same pipe, as moves and
/// connections off the raster leave them, and dragged along the branch with the raster on: the body is placed
/// joined to the net, and every element keeps its neighbours.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

struct YesDialogs : netview_tests::ScriptedDialogs {
    YesDialogs() { answer = true; }
};

class CloseTees : public netview_tests::MouseNet<YesDialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        QObject::connect(view.get(), &netview::NetView::errorRaised, view.get(),
                         [this](std::int32_t, const QString& text) { shown += text.toStdString() + "; "; });
    }
    /// Moves every opening of the net that stands on the line y = `from` to y = `to`.
    void shift(std::int32_t from, std::int32_t to) {
        for (ZqElementsABC_t_* e : view->container().elements())
            for (std::uint16_t i = 0; i < e->getOpenCount(); ++i)
                if (e->open(i).aPos.y == from)
                    e->open(i).aPos.y = to;
    }
    /// Lifts every opening of the net by `up`.
    void lift(std::int32_t up) {
        for (ZqElementsABC_t_* e : view->container().elements())
            for (std::uint16_t i = 0; i < e->getOpenCount(); ++i)
                e->open(i).aPos.z += up;
    }
    /// The ids of the consumers in the net.
    std::vector<std::uint32_t> consumers() {
        std::vector<std::uint32_t> out;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RVB))
            out.push_back(e->getId());
        return out;
    }
    std::string shown;
};

TEST_F(CloseTees, AConsumerStartedAtOneOfTwoTeesHalfAMillimetreApart) {
    // A pipe along y with two branches from the left, drawn on the raster 0,2 m apart at the floor; a free pipe
    // crosses both branches. Then the branches with their tees are moved off the raster to 1 unit apart, at
    // 0,3 m height, as the random edits left them.
    drawPipe({9000, 7200, 0}, {9000, -3000, 0});
    drawPipe({8400, 6400, 0}, {11000, 6400, 0});
    // The second branch is a return: the consumer's return joins it, its supply the first branch.
    view->startMode(pipecalc::RcMode_PipeBack);
    level({8600, 6600, 0});
    click({8600, 6600, 0});
    doubleClick({8600, 6600, 0});
    click({11000, 6600, 0});
    doubleClick({11000, 6600, 0});
    view->startMode(bldmodel::ZqMode_Free);
    drawPipe({11000, 1000, 0}, {11000, 6400, 0});
    drawPipe({11000, 6400, 0}, {11000, 6600, 0});
    drawPipe({11000, 6600, 0}, {11000, 11600, 0});
    ASSERT_EQ(all(pipecalc::RcElem_RT).size(), 2U);
    shift(6400, 6404);
    shift(6600, 6405);
    lift(600);
    view->refresh();
    ASSERT_NO_THROW(view->container().elements().test(true, nullptr, 0));

    const std::size_t depth = view->container().undoStack().getCount();
    netview_tests::dragBody(*view, pipecalc::RcMode_Consumer, {11000, 6404, 600}, {-3000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    EXPECT_EQ(shown, "");
    EXPECT_NO_THROW(view->container().elements().test(true, nullptr, 0));
    ASSERT_EQ(consumers().size(), 1U);
    EXPECT_EQ(view->container().undoStack().getCount(), depth + 1);
    // The body lies along the branch it was dragged along, at the start's y.
    const ZqElementsABC_t_* body = view->container().elements().getElem(consumers().front());
    EXPECT_EQ(body->open(0).aPos.y, 6404);
    EXPECT_EQ(body->open(1).aPos.y, 6404);
}

}  // namespace
