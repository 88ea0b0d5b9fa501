/// A point element clicked on the free end of a main that runs close beside another goes onto that end, however far
/// the view is zoomed out: the pipe beside it, also under the pointer, is neither cut nor joined.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_base.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/records/element_types.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

using corelib::ZqVectorLong_t_;

class PluggedEnds : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    std::uint32_t drawMain(std::int32_t mode, const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
        view->startMode(mode);
        level(a);
        click(a);
        doubleClick(a);
        click(b);
        doubleClick(b);
        view->startMode(bldmodel::ZqMode_Free);
        return all(pipecalc::RcElem_RR).back()->getId();
    }
    /// Zooms out until a metre takes about `perMetre` pixels.
    void showAtScale(double perMetre) {
        view->zoomAll();
        const double now = pixelOf({2000, 0, 0}).x() - pixelOf({0, 0, 0}).x();
        view->zoomBy(float(perMetre / now));
    }
    bldmodel::ZqElementsABC_t_* elem(std::uint32_t id) { return view->container().elements().getElem(id); }
};

// A main pair 0,2 m apart, seen at about 25 pixels per metre: the end of one lies 5 pixels from the other, and a
// pointer on it is over both. Drawn in both orders, so that neither pipe comes first in the search by luck.
TEST_F(PluggedEnds, APointElementClickedOnAnEndOfAPairClosesThatEnd) {
    const struct {
        std::int32_t mode;
        std::int32_t kind;
        const char* what;
    } kinds[] = {
        {pipecalc::RcMode_Stopper, pipecalc::RcElem_RBL, "stopper"},
        {pipecalc::RcMode_Floor, pipecalc::RcElem_RBO, "floor end"},
    };
    for (const auto& k : kinds)
        for (const bool supplyFirst : {true, false}) {
            SCOPED_TRACE(std::string(k.what) + (supplyFirst ? ", supply drawn first" : ", return drawn first"));
            openView(QString("pair-%1-%2").arg(k.mode).arg(supplyFirst));
            const ZqVectorLong_t_ supplyEnd(8000, -4000, 0), returnEnd(8000, -4400, 0);
            std::uint32_t supply = 0, back = 0;
            const auto drawSupply = [&] { supply = drawMain(pipecalc::RcMode_PipeTo, {-10000, -4000, 0}, supplyEnd); };
            const auto drawReturn = [&] { back = drawMain(pipecalc::RcMode_PipeBack, {-10000, -4400, 0}, returnEnd); };
            if (supplyFirst) {
                drawSupply();
                drawReturn();
            } else {
                drawReturn();
                drawSupply();
            }
            ASSERT_EQ(all(pipecalc::RcElem_RR).size(), 2u);
            showAtScale(25);

            // A pixel or two beside the end, towards the return main.
            const ZqVectorLong_t_ pointer = supplyEnd + ZqVectorLong_t_(0, -100, 0);
            ASSERT_NE(pixelOf(pointer), pixelOf(supplyEnd));
            netview_tests::placeOne(*view, k.mode, pointer, {0, 2000, 0});
            view->startMode(bldmodel::ZqMode_Free);

            ASSERT_EQ(all(k.kind).size(), 1u);
            const bldmodel::ZqElementsABC_t_* placed = all(k.kind).front();
            EXPECT_EQ(placed->open(0).aPos, supplyEnd);
            for (const bldmodel::ZqOpenPoint_t_& o : placed->openings())
                EXPECT_TRUE(!o.pNeighbour || o.pNeighbour->getId() == supply) << "joined to " << o.lNeighbourID;
            // The return main is still one pipe, with its end open.
            EXPECT_EQ(all(pipecalc::RcElem_RR).size(), 2u);
            ASSERT_NE(elem(back), nullptr);
            EXPECT_EQ(elem(back)->open(1).aPos, returnEnd);
            EXPECT_FALSE(elem(back)->open(1).hasNeighbour());
            ASSERT_NE(elem(supply), nullptr);
            EXPECT_TRUE(elem(supply)->open(1).hasNeighbour());
            EXPECT_TRUE(view->container().testNet());
        }
}

// The same pair with the return main running on past the supply's open end, drawn first so that the search takes the
// return main for the pointer: a valve or component, which sits along a pipe and never on an end, clicked on it where
// the pointer is nearer the supply's open end than the return's line, goes onto the return main and leaves
// the supply's end open, rather than being refused on that end.
TEST_F(PluggedEnds, AValveClickedOnAPipeBesideAnOpenEndStaysOnThePipe) {
    const struct {
        std::int32_t mode;
        std::int32_t kind;
        const char* what;
    } kinds[] = {
        {pipecalc::RcMode_Valve, pipecalc::RcElem_RVE, "valve"},
        {pipecalc::RcMode_Component, pipecalc::RcElem_RKO, "component"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.what);
        openView(QString("on-pipe-%1").arg(k.mode));
        const ZqVectorLong_t_ supplyEnd(8000, -4000, 0);
        drawMain(pipecalc::RcMode_PipeBack, {-10000, -4400, 0}, {16000, -4400, 0});
        const std::uint32_t supply = drawMain(pipecalc::RcMode_PipeTo, {-10000, -4000, 0}, supplyEnd);
        ASSERT_EQ(all(pipecalc::RcElem_RR).size(), 2u);
        showAtScale(25);

        // Over the return main, nearer the supply's end than the return's line.
        netview_tests::placeOne(*view, k.mode, supplyEnd + ZqVectorLong_t_(0, -120, 0), {0, 2000, 0});
        view->startMode(bldmodel::ZqMode_Free);

        EXPECT_EQ(all(k.kind).size(), 1u) << "placed on the return main";
        if (all(k.kind).size() != 1)
            continue;
        const bldmodel::ZqElementsABC_t_* placed = all(k.kind).front();
        for (const bldmodel::ZqOpenPoint_t_& o : placed->openings()) {
            EXPECT_EQ(o.aPos.y, -4400) << "on the return main";
            ASSERT_NE(o.pNeighbour, nullptr);
            EXPECT_EQ(o.pNeighbour->getKind(), pipecalc::RcElem_RR);
        }
        ASSERT_NE(elem(supply), nullptr);
        EXPECT_EQ(elem(supply)->open(1).aPos, supplyEnd);
        EXPECT_FALSE(elem(supply)->open(1).hasNeighbour()) << "the supply's end stays open";
        EXPECT_TRUE(view->container().testNet());
    }
}

}  // namespace
