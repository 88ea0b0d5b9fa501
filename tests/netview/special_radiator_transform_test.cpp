// A special radiator's valve and body moved or turned with the pipes around them, through the mouse: the pair goes
// together and stays in the net, the pipes are tied again where they meet, and undo and redo give the bytes before
// and after.
#include "random_edits.h"

#include <gtest/gtest.h>

namespace {

using netview_tests::Bytes;
using netview_tests::difference;
using netview_tests::RandomEdits;
using netview_tests::ZqVectorLong_t_;

class SpecialRadiatorTransform : public RandomEdits {
protected:
    /// The special radiator placed first on an empty net and a supply pipe with a bend drawn after it, so that the
    /// pair holds the lowest ids and the bend that the pipes' new place needs is numbered after them.
    void drawPairAndBend() {
        open("pair");
        dragBody(pipecalc::RcMode_Special_Radiator, {2000, -3000, 0}, {2000, 0, 0});
        escape();
        drawFrom(pipecalc::RcMode_PipeTo, {-8000, 4000, 0}, {{-4000, 4000, 0}, {-4000, 8000, 0}});
        escape();
        ASSERT_EQ(faults(), "");
        ASSERT_EQ(ofKind(pipecalc::RcElem_RHKE).size(), 1U);
        ASSERT_EQ(ofKind(pipecalc::RcElem_RVEE).size(), 1U);
    }

    /// The valve names the body as its partner and the body the valve, both in the net.
    std::string pairFaults() {
        const auto bodies = ofKind(pipecalc::RcElem_RHKE);
        const auto valves = ofKind(pipecalc::RcElem_RVEE);
        if (bodies.size() != 1 || valves.size() != 1)
            return std::to_string(bodies.size()) + " bodies and " + std::to_string(valves.size()) + " valves";
        if (valves[0]->getJoinedId() != bodies[0]->getId() || bodies[0]->getJoinedId() != valves[0]->getId())
            return "valve " + std::to_string(valves[0]->getId()) + " names " +
                   std::to_string(valves[0]->getJoinedId()) + ", body " + std::to_string(bodies[0]->getId()) +
                   " names " + std::to_string(bodies[0]->getJoinedId());
        return "";
    }

    /// Everything selected by a rectangle, dragged from `grip` to `to` in the mode; the net is then checked, taken
    /// back and done again.
    void transformAll(std::int32_t mode, const ZqVectorLong_t_& grip, const ZqVectorLong_t_& to) {
        const Bytes before = bytes();
        const auto& body = *ofKind(pipecalc::RcElem_RHKE)[0];
        const ZqVectorLong_t_ bodyWas = body.open(0).aPos;
        selectRectangle({12000, 12000, 0}, {-12000, -12000, 0});
        ASSERT_GE(container().selected().getCount(), 5U);
        editFault.clear();
        drag(mode, grip, to);
        escape();
        EXPECT_EQ(editFault, "");
        EXPECT_EQ(faults(), "");
        EXPECT_EQ(pairFaults(), "");
        ASSERT_EQ(ofKind(pipecalc::RcElem_RHKE).size(), 1U);
        EXPECT_NE(ofKind(pipecalc::RcElem_RHKE)[0]->open(0).aPos, bodyWas);
        const Bytes after = bytes();
        view().undo();
        EXPECT_EQ(faults(), "");
        const Bytes undone = bytes();
        EXPECT_TRUE(undone == before) << difference(before, undone);
        view().redo();
        EXPECT_EQ(pairFaults(), "");
        const Bytes redone = bytes();
        EXPECT_TRUE(redone == after) << difference(after, redone);
    }
};

TEST_F(SpecialRadiatorTransform, AMovedPairStaysInTheNetWithItsPipes) {
    drawPairAndBend();
    transformAll(bldmodel::ZqMode_SelectMove, {4000, -3000, 0}, {4000, -7000, 0});
}

TEST_F(SpecialRadiatorTransform, ATurnedPairStaysInTheNetWithItsPipes) {
    drawPairAndBend();
    dialogs.turn.fAngle = 90;
    dialogs.turn.bCopy = false;
    dialogs.turn.bMirror = false;
    transformAll(bldmodel::ZqMode_SelectRotMir, {4000, -3000, 0}, {4000, -7000, 0});
}

}  // namespace
