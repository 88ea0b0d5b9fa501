/// A pair drawn off a root before any calculation: the pipe at the root's supply point is the supply pipe and the
/// one at its return point the return pipe, in their sides' colours, whichever end of the root the pair is drawn
/// from or to; a pair that goes on from a main goes on on that main's side.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/modes/pipe_sides.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;
using pipecalc::RcRR_t_;

class RootPairSides : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    static constexpr std::int32_t supplyColour = 12;
    static constexpr std::int32_t returnColour = 16;

    /// A root 1,8 m wide, its supply point at the origin and its return point south of it, turned towards +x.
    /// The pair that follows it is ended at once.
    void placeWideRoot() {
        startLine(pipecalc::RcMode_Root, supplyPoint);
        moveTo(returnPoint);
        click(returnPoint);
        moveTo({2000, -1800, 0});
        click({2000, -1800, 0});
        ASSERT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Double);
        doubleClick(supplyPoint);
        settle();
    }
    /// The pair tool's start moved to `start` and fixed there, with the way to it not along the root.
    void fixPairStart(const ZqVectorLong_t_& start) {
        moveTo(aside);
        click(aside);
        settle();
        moveTo(start);
        click(start);
        doubleClick(start);
        settle();
    }
    /// The pair drawn on from the fixed start to `to`, and the tool left.
    void drawPairTo(const ZqVectorLong_t_& from, const ZqVectorLong_t_& to) {
        moveTo((from + to) / 2);
        click(to);
        doubleClick(to);
        view->startMode(bldmodel::ZqMode_Free);
    }
    void settle() { QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 3); }

    /// What is wrong with the sides of the pipes: one at a root point of the other side, one in the other side's
    /// colour, one joined to a pipe of the other side.
    std::string wrongSides() {
        std::ostringstream out;
        const auto roots = all(pipecalc::RcElem_ROOT);
        for (ZqElementsABC_t_* root : roots)
            for (std::uint16_t n = 0; n < 4; ++n)
                if (ZqElementsABC_t_* e = root->open(n).pNeighbour) {
                    const bool supply = n == 0 || n == 2;
                    if (!pipecalc::isPipeOfSide(e, supply))
                        out << "pipe " << e->getId() << " at the root's " << (supply ? "supply" : "return")
                            << " point is not a " << (supply ? "supply" : "return") << " pipe\n";
                }
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR)) {
            auto& pipe = static_cast<RcRR_t_&>(*e);
            const bool supply = pipecalc::isPipeOfSide(&pipe, true);
            const std::int32_t colour = pipe.getColor(view->document(), 0);
            if (colour != (supply ? supplyColour : returnColour))
                out << "pipe " << pipe.getId() << " of the " << (supply ? "supply" : "return") << " in colour "
                    << colour << "\n";
            if (pipecalc::joinsOtherSide(&pipe, supply))
                out << "pipe " << pipe.getId() << " joins the other side\n";
        }
        return out.str();
    }
    /// How many pipes are joined to the root.
    int pipesAtRoot() {
        int count = 0;
        for (ZqElementsABC_t_* root : all(pipecalc::RcElem_ROOT))
            for (std::uint16_t n = 0; n < 4; ++n)
                count += root->open(n).pNeighbour ? 1 : 0;
        return count;
    }

    bool pipeEndsAt(const ZqVectorLong_t_& at) {
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            if (e->open(0).aPos == at || e->open(1).aPos == at)
                return true;
        return false;
    }

    const ZqVectorLong_t_ supplyPoint{0, 0, 0};
    const ZqVectorLong_t_ returnPoint{0, -3600, 0};
    const ZqVectorLong_t_ aside{2000, -3600, 0};
};

TEST_F(RootPairSides, EachPipeTakesTheSideOfTheRootPointOrMainItJoins) {
    const struct Case {
        const char* what;
        ZqVectorLong_t_ from, to;
        bool onMains;  ///< drawn on from the ends of a pair drawn first off the root's supply point
    } cases[] = {
        {"from the root's return point", {0, -3600, 0}, {4000, -3600, 0}, false},
        {"to the root's return point", {4000, -3600, 0}, {0, -3600, 0}, false},
        {"from the root's supply point", {0, 0, 0}, {4000, 0, 0}, false},
        {"on from the return main's end", {4000, -3600, 0}, {8000, -3600, 0}, true},
        {"on from the supply main's end", {4000, 0, 0}, {8000, 0, 0}, true},
    };
    int n = 0;
    for (const auto& [projection, move] : {std::pair{bldmodel::ZqProjection_Top, bldmodel::ZqMove_freeXY},
                                           {bldmodel::ZqProjection_Top, bldmodel::ZqMove_XYZ},
                                           {bldmodel::ZqProjection_Isometrie, bldmodel::ZqMove_freeXY}})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (projection == bldmodel::ZqProjection_Top ? ", plan" : ", isometric") +
                         (move == bldmodel::ZqMove_XYZ ? ", XYZ" : ", free"));
            openView(QString("net%1").arg(n++));
            view->setProjectionKind(projection, 0, 0);
            view->setMoveModeOf(move);
            placeWideRoot();
            if (c.onMains) {
                fixPairStart(supplyPoint);
                drawPairTo(supplyPoint, {4000, 0, 0});
                view->startMode(pipecalc::RcMode_Double);
                settle();
            }
            fixPairStart(c.from);
            drawPairTo(c.from, c.to);
            EXPECT_EQ(pipesAtRoot(), 2);
            EXPECT_TRUE(pipeEndsAt(c.to)) << "the pair drawn";
            EXPECT_EQ(wrongSides(), "");
        }
}

// A chain drawn on from the root's return point keeps to the return side round its bend, in the move mode that
// keeps to the plan too, and undo and redo give back the pipes on the sides they were drawn on.
TEST_F(RootPairSides, AChainFromTheReturnPointKeepsItsSidesRoundABendAndOverUndoAndRedo) {
    openView("chain");
    view->setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
    view->setMoveModeOf(bldmodel::ZqMove_XY);
    placeWideRoot();
    fixPairStart(returnPoint);
    const ZqVectorLong_t_ bend{4000, -3600, 0};
    const ZqVectorLong_t_ end{4000, -9000, 0};
    moveTo((returnPoint + bend) / 2);
    click(bend);
    settle();
    moveTo((bend + end) / 2);
    click(end);
    doubleClick(end);
    view->startMode(bldmodel::ZqMode_Free);
    ASSERT_TRUE(pipeEndsAt(end)) << "the chain's second leg drawn";
    ASSERT_EQ(all(pipecalc::RcElem_RR).size(), 4u) << "two legs of two pipes each";
    EXPECT_EQ(wrongSides(), "");
    view->undo();
    EXPECT_EQ(wrongSides(), "") << "after undo";
    view->redo();
    EXPECT_EQ(wrongSides(), "") << "after redo";
    EXPECT_TRUE(pipeEndsAt(end));
}

}  // namespace
