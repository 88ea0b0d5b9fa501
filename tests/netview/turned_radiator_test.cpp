// A radiator chosen with its two risers and turned or mirrored, as a user lays it along another wall: every chosen
// element is put down again, what stays keeps its links, each link is known at both of its ends, and one undo gives
// back the bytes the net had.
#include "pipecalc/net/example_net.h"

#include "random_edits.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::Bytes;
using netview_tests::difference;
using netview_tests::metre;

class TurnedRadiator : public netview_tests::RandomEdits {
protected:
    /// The chosen elements with their kinds.
    std::string selection() {
        std::string out;
        for (std::uint32_t id : container().selected())
            if (const ZqElementsABC_t_* e = container().elements().getElem(id))
                out += std::to_string(id) + ":" + std::to_string(e->getKind()) + " ";
        return out;
    }
};

TEST_F(TurnedRadiator, ARadiatorTurnedOrMirroredWithItsRisersKeepsEveryElementAndOneUndoGivesTheNetBack) {
    // The kitchen's radiator hangs 0.5 m off the outer wall from 8.1 m to 9.1 m; its risers come down from tees on
    // the mains 5.6 m and 5.8 m out, each with a valve on it. A rectangle dragged from right to left over them takes
    // the radiator, the risers and their valves, not the mains; the valves may also be let go of, and the tees
    // taken along. Turned about one of the radiator's ends, or mirrored at a line drawn from there, every chosen
    // element and every valve on a chosen riser is in the net again, where it lands or cut off from what stays.
    const ZqVectorLong_t_ from{92 * metre / 10, metre / 5, 0}, to{8 * metre, 5 * metre, 0};
    const ZqVectorLong_t_ supplyEnd{81 * metre / 10, metre / 2, 0}, returnEnd{91 * metre / 10, metre / 2, 0};
    enum Choice { Rectangle, WithoutValves, WithTees };
    const struct {
        const char* what;
        Choice choice;
        float angle;
        bool mirror;
        ZqVectorLong_t_ grip, drag;
    } cases[] = {
        {"turned by 90 degrees in place", Rectangle, 90, false, returnEnd, {}},
        {"turned by 90 degrees and dragged 1 m", Rectangle, 90, false, supplyEnd, {metre, 0, 0}},
        {"mirrored at a line drawn up and right", Rectangle, 0, true, returnEnd, {metre, metre, 0}},
        {"without the valves, turned by 90 degrees in place", WithoutValves, 90, false, returnEnd, {}},
        {"without the valves, turned by 270 degrees, dragged", WithoutValves, 270, false, supplyEnd, {0, metre, 0}},
        {"without the valves, mirrored to the right", WithoutValves, 0, true, supplyEnd, {metre / 10, 0, 0}},
        {"with the tees, mirrored up and right", WithTees, 0, true, returnEnd, {metre, metre, 0}},
        {"with the tees, mirrored at a short line", WithTees, 0, true, returnEnd, {metre / 10, metre / 5, 0}},
        {"with the tees, turned by 90 degrees in place", WithTees, 90, false, returnEnd, {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString("radiator%1").arg(n++);
        pipecalc::createExampleNet(folder.filePath(name + "_rcd.zq3"));
        open(name);
        ASSERT_EQ(faults(), "");
        selectRectangle(from, to);
        const std::string chosen = selection();
        ASSERT_EQ(container().selected().getCount(), 5u) << chosen;
        if (c.choice != Rectangle) {
            // The radiator, its risers and the tees they hang on; the valves on the risers are not chosen.
            std::vector<std::uint32_t> ids;
            for (std::uint32_t id : container().selected())
                if (ZqElementsABC_t_* e = container().elements().getElem(id);
                    e && (c.choice == WithTees || e->getKind() != pipecalc::RcElem_RVE))
                    ids.push_back(id);
            container().selected().clear();
            for (std::uint32_t id : ids) {
                container().selected().add(id);
                if (ZqElementsABC_t_* e = container().elements().getElem(id); e->getKind() == pipecalc::RcElem_RR)
                    for (const bldmodel::ZqOpenPoint_t_& o : e->openings())
                        if (ZqElementsABC_t_* tee = container().elements().getElem(o.lNeighbourID);
                            tee && tee->getKind() == pipecalc::RcElem_RT)
                            container().selected().add(tee->getId());
            }
            ASSERT_EQ(container().selected().getCount(), c.choice == WithTees ? 7u : 5u) << selection();
        }
        // What must be in the net after the edit: the chosen elements but the tees, which give way where a riser
        // leaves, and every valve on a chosen riser.
        std::set<std::uint32_t> kept;
        for (std::uint32_t id : container().selected())
            if (ZqElementsABC_t_* e = container().elements().getElem(id); e->getKind() != pipecalc::RcElem_RT) {
                kept.insert(id);
                for (ZqElementsABC_t_* extra : container().elements().getZusElems(id))
                    kept.insert(extra->getId());
            }
        ASSERT_EQ(kept.size(), 5u);
        view().startMode(bldmodel::ZqMode_Free);
        const Bytes was = bytes();
        const std::size_t depth = container().undoStack().getCount();
        QSignalSpy outcome(&view(), &netview::NetView::editOutcome);

        dialogs.turn = {};
        dialogs.turn.fAngle = c.angle;
        dialogs.turn.bMirror = c.mirror;
        dialogs.turn.bCopy = false;
        drag(bldmodel::ZqMode_SelectRotMir, c.grip, c.grip + c.drag);
        view().startMode(bldmodel::ZqMode_Free);

        ASSERT_FALSE(outcome.isEmpty());
        EXPECT_EQ(outcome.last().at(0).toString().toStdString(), "") << "nothing is left out";
        for (std::uint32_t id : kept)
            EXPECT_TRUE(container().elements().getElem(id)) << id << " is in the net";
        EXPECT_EQ(faults(), "");
        EXPECT_EQ(oneSidedLinks(), "");
        ASSERT_EQ(container().undoStack().getCount(), depth + 1) << "the turn is one step";
        view().undo();
        EXPECT_TRUE(bytes() == was) << difference(was, bytes());
        EXPECT_EQ(faults(), "");
        selectRectangle(from, to);
        EXPECT_EQ(selection(), chosen) << "after the undo the rectangle takes what it took before";
    }
}

}  // namespace
