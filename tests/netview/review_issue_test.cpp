/// A pair drawn on from the end of a return main lays a return pipe first and the supply beside it: the status line
/// names the sides as they are laid and refused.
#include "bldmodel/document/data_container.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/modes/pipe_sides.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class PairHints : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A new window on `name` in plan, telling its status line to the test.
    void openWatched(const QString& name) {
        openView(name);
        QObject::connect(view.get(), &netview::NetView::statusText, &listener,
                         [this](const QString& t) { line = t.toStdString(); });
    }
    void settle() { QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 3); }

    std::string line;
    QObject listener;
};

// A lone return pipe in free space, and the pair tool started at its end: nothing lies beside it, so the first pipe
// is laid alone and the user then picks the side of the second. The first is the return pipe, the second the supply.
TEST_F(PairHints, APairFromAReturnMainsEndNamesTheReturnFirstAndAsksForTheSideOfTheSupply) {
    openWatched("rueck");
    const ZqVectorLong_t_ a{0, 0, 0}, b{4000, 0, 0}, c{8000, 0, 0};
    view->startMode(pipecalc::RcMode_PipeBack);
    level(a);
    click(a);
    doubleClick(a);
    click(b);
    doubleClick(b);
    view->startMode(bldmodel::ZqMode_Free);
    ASSERT_EQ(all(pipecalc::RcElem_RR).size(), 1u);
    ASSERT_TRUE(pipecalc::isPipeOfSide(all(pipecalc::RcElem_RR).front(), false));

    startLine(pipecalc::RcMode_Double, b);
    settle();
    // Back along the return main the first pipe cannot lie: the refusal names the return.
    moveTo({2000, 0, 0});
    EXPECT_TRUE(view->container().currentMode()->isRedMouse());
    EXPECT_NE(line.find("Rücklaufleitung kann hier nicht liegen"), std::string::npos) << line;
    moveTo((b + c) / 2);
    moveTo(c);
    // The first pipe of this pair goes onto the return side.
    EXPECT_NE(line.find("Rücklauf setzen"), std::string::npos) << line;
    EXPECT_EQ(line.find("Seite des Rücklaufs"), std::string::npos) << line;

    click(c);
    settle();
    const auto pipes = all(pipecalc::RcElem_RR);
    ASSERT_EQ(pipes.size(), 2u) << "the first pipe of the pair laid alone";
    EXPECT_TRUE(pipecalc::isPipeOfSide(pipes.back(), false)) << "it is a return pipe";
    const ZqVectorLong_t_ side{6000, 2000, 0};
    moveTo(side);
    // The pipe the side is asked for is the supply.
    EXPECT_NE(line.find("Seite des Vorlaufs"), std::string::npos) << line;
    EXPECT_EQ(line.find("Rücklauf setzen"), std::string::npos) << line;
    click(side);
    settle();
    std::size_t supplies = 0;
    for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
        supplies += pipecalc::isPipeOfSide(e, true) ? 1 : 0;
    EXPECT_EQ(supplies, 1u) << "the second pipe of the pair is the supply";
}

}  // namespace

namespace {

class PairBesidePartner : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    void settle() { QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 3); }
    void drawReturn(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
        view->startMode(pipecalc::RcMode_PipeBack);
        level(a);
        click(a);
        doubleClick(a);
        click(b);
        doubleClick(b);
        view->startMode(bldmodel::ZqMode_Free);
    }
    /// The pipes joined to a pipe of the other side.
    std::string crossedSides() {
        std::string out;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR)) {
            const bool supply = pipecalc::isPipeOfSide(e, true);
            if (pipecalc::joinsOtherSide(e, supply))
                out += std::string(supply ? "supply " : "return ") + std::to_string(e->getId()) +
                       " joins the other side; ";
        }
        return out;
    }
};

// A root's main pair, 4 m east, and a supply pipe that starts 0,2 m south of the point 4 m further east. A pair
// drawn on from the supply main's end to that point has its return fitted beside the return main, where it ends on
// the end of that supply pipe. The pair is refused, or laid without joining the two sides; the return is never
// joined to the supply.
TEST_F(PairBesidePartner, TheFittedReturnNeverJoinsASupplyPipeAtItsEnd) {
    placeRootTowardsX({0, 0, 0});
    moveTo({2000, 0, 0});
    click({4000, 0, 0});
    doubleClick({4000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    ASSERT_EQ(all(pipecalc::RcElem_RR).size(), 2u) << "the root's main pair";
    drawPipe({8000, -400, 0}, {8000, -4000, 0});
    ASSERT_EQ(all(pipecalc::RcElem_RR).size(), 3u);
    ASSERT_EQ(crossedSides(), "");

    startLine(pipecalc::RcMode_Double, {4000, 0, 0});
    settle();
    moveTo({6000, 0, 0});
    moveTo({8000, 0, 0});
    click({8000, 0, 0});
    doubleClick({8000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    EXPECT_EQ(crossedSides(), "");
}

}  // namespace
