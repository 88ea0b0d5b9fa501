// A special radiator's valve and body moved or turned with the pipes around them, through the mouse: the pair goes
// together and stays in the net, the pipes are tied again where they meet, and undo and redo give the bytes before
// and after. Moved by its valve or its body, the pair leaves nothing of its picture where it stood.
#include "netview/primitive_store.h"
#include "pipecalc/elements/shapes.h"
#include "random_edits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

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

    /// The primitives of the picture, one line each with how often it is drawn.
    std::vector<std::string> picture() {
        std::vector<std::string> out;
        for (const auto& [p, count] : view().store().instances()) {
            std::ostringstream line;
            line << "kind " << int(p.kind) << " colour " << p.color;
            for (const bldmodel::ZqPoint_t_& q : p.points)
                line << " (" << q.x << ", " << q.y << ")";
            if (!p.text.isEmpty())
                line << " \"" << p.text.toStdString() << "\"";
            line << " x" << count.final << (count.temporary ? " on top" : "");
            out.push_back(line.str());
        }
        return out;
    }
    /// What the picture shows and the same net drawn anew does not, and the other way round.
    std::string leftovers() {
        const auto hide = [this] {
            if (bldmodel::ZqModeABC_t_* mode = container().currentMode())
                mode->showMouse(false);
        };
        hide();
        const std::vector<std::string> shown = picture();
        view().refresh();
        hide();
        const std::vector<std::string> fresh = picture();
        std::ostringstream out;
        for (const std::string& p : shown)
            if (std::ranges::find(fresh, p) == fresh.end())
                out << "shown, not in the net: " << p << "\n";
        for (const std::string& p : fresh)
            if (std::ranges::find(shown, p) == shown.end())
                out << "in the net, not shown: " << p << "\n";
        return out.str();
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

TEST_F(SpecialRadiatorTransform, APairPlacedMovedOrCopiedShowsThePictureItsNetDrawsAnew) {
    {
        SCOPED_TRACE("placed in free space and on a pipe");
        drawPairAndBend();
        dragBody(pipecalc::RcMode_Special_Radiator, {-7000, 4000, 0}, {2000, 0, 0});
        escape();
        ASSERT_EQ(ofKind(pipecalc::RcElem_RVEE).size(), 2U);
        EXPECT_EQ(leftovers(), "");
    }
    {
        SCOPED_TRACE("shown while dragged, then left");
        drawPairAndBend();
        // Drawn anew, so that only the preview can leave anything.
        view().refresh();
        netview::NetView& v = view();
        v.startMode(pipecalc::RcMode_Special_Radiator);
        const ZqVectorLong_t_ start(2000, 3000, 0);
        netview_tests::level(v, start);
        netview_tests::click(v, start);
        netview_tests::doubleClick(v, start);
        netview_tests::moveTo(v, start + ZqVectorLong_t_(1000, 0, 0));
        netview_tests::moveTo(v, start + ZqVectorLong_t_(2000, 0, 0));
        escape();
        escape();
        EXPECT_EQ(leftovers(), "");
    }
    const struct {
        const char* what;
        bool byValve, gripValve;  ///< chosen by a click on the valve or on the body, and grabbed there
        std::int32_t mode;
    } cases[] = {
        {"chosen and moved by the valve", true, true, bldmodel::ZqMode_SelectMove},
        {"chosen by the valve, moved by the body", true, false, bldmodel::ZqMode_SelectMove},
        {"chosen and moved by the body", false, false, bldmodel::ZqMode_SelectMove},
        {"chosen by the valve, copied by it", true, true, bldmodel::ZqMode_SelectCopy},
    };
    const ZqVectorLong_t_ start(2000, -3000, 0), end(4000, -3000, 0), away(2000, 0, 0);
    for (const bool backAtStart : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (backAtStart ? ", fixed back at its start as the user fixes it"
                                                            : ", fixed where the drag ended"));
            open("pair");
            if (backAtStart) {
                // The mode puts the pointer back on the body's start, where the user's double click fixes it.
                netview::NetView& v = view();
                v.startMode(pipecalc::RcMode_Special_Radiator);
                netview_tests::level(v, start);
                netview_tests::click(v, start);
                netview_tests::doubleClick(v, start);
                netview_tests::moveTo(v, end);
                netview_tests::click(v, end);
                QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
                netview_tests::moveTo(v, start);
                netview_tests::doubleClick(v, start);
            } else {
                dragBody(pipecalc::RcMode_Special_Radiator, start, end - start);
            }
            escape();
            ASSERT_EQ(pairFaults(), "");
            const ZqVectorLong_t_ valve = ofKind(pipecalc::RcElem_RVEE)[0]->open(0).aPos;
            const auto* body = dynamic_cast<const pipecalc::ZqCubeLikeABC_t_*>(ofKind(pipecalc::RcElem_RHKE)[0]);
            ASSERT_TRUE(body);
            const ZqVectorLong_t_ middle = body->cubeCentre();
            const ZqVectorLong_t_ onBody(middle.x, middle.y, valve.z);
            select(c.byValve ? valve : onBody, false);
            ASSERT_EQ(container().selected().getCount(), 2U);
            const ZqVectorLong_t_ grip = c.gripValve ? valve : onBody;
            drag(c.mode, grip, grip + away);
            escape();
            EXPECT_EQ(faults(), "");
            EXPECT_EQ(leftovers(), "");
        }
}

}  // namespace
