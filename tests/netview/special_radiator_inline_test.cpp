// A special radiator whose valve sits inline on a pipe, chosen as body and valve without the pipe: the valve stays on
// the pipe, which stays. Where the turn or move would take it off the pipe, body and valve stay whole where they were.
#include "random_edits.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

namespace {

using bldmodel::ZqElementsABC_t_;
using netview_tests::Bytes;
using netview_tests::difference;
using netview_tests::metre;
using netview_tests::ZqVectorLong_t_;

using Place = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

class SpecialRadiatorInline : public netview_tests::RandomEdits {
protected:
    /// A supply pipe along x through the origin with a special radiator on it, its valve at the origin.
    void openNet(const QString& name) {
        open(name);
        drawFrom(pipecalc::RcMode_PipeTo, {-2 * metre, 0, 0}, {{3 * metre, 0, 0}});
        escape();
        dragBody(pipecalc::RcMode_Special_Radiator, {0, 0, 0}, {metre, 0, 0});
        escape();
        ASSERT_EQ(faults(), "");
        ASSERT_EQ(ofKind(pipecalc::RcElem_RHKE).size(), 1u);
        ASSERT_EQ(ofKind(pipecalc::RcElem_RVEE).size(), 1u);
    }

    std::map<std::uint32_t, std::vector<Place>> places() {
        std::map<std::uint32_t, std::vector<Place>> out;
        for (ZqElementsABC_t_* e : netElements())
            for (const bldmodel::ZqOpenPoint_t_& o : e->openings())
                out[e->getId()].push_back({o.aPos.x, o.aPos.y, o.aPos.z});
        return out;
    }

    /// The valve and the body name each other, and the valve sits between two pipes.
    std::string pairFaults() {
        const auto bodies = ofKind(pipecalc::RcElem_RHKE);
        const auto valves = ofKind(pipecalc::RcElem_RVEE);
        if (bodies.size() != 1 || valves.size() != 1)
            return std::to_string(bodies.size()) + " bodies and " + std::to_string(valves.size()) + " valves";
        const ZqElementsABC_t_& valve = *valves[0];
        if (valve.getJoined() != bodies[0] || bodies[0]->getJoined() != &valve)
            return "the valve and the body do not name each other";
        for (const bldmodel::ZqOpenPoint_t_& o : valve.openings()) {
            const ZqElementsABC_t_* pipe = container().elements().getElem(o.lNeighbourID);
            if (!pipe || pipe->getKind() != pipecalc::RcElem_RR)
                return "the valve has an opening without its pipe";
        }
        return "";
    }
};

TEST_F(SpecialRadiatorInline, AValveOnAStayingPipeStaysOnItOrBodyAndValveStayWhereTheyWere) {
    enum Edit { Turn, Move };
    const struct {
        const char* what;
        Edit edit;
        ZqVectorLong_t_ way;  ///< of a move
        bool stays;
    } cases[] = {
        {"turned by 90 degrees about a point on the body", Turn, {}, true},
        {"moved 0.5 m off the pipe", Move, {0, -metre / 2, 0}, true},
        {"moved 0.5 m along the pipe", Move, {metre / 2, 0, 0}, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openNet(QString("inline%1").arg(n++));
        container().selected().clear();
        container().selected().add(ofKind(pipecalc::RcElem_RHKE).front()->getId());
        container().selected().add(ofKind(pipecalc::RcElem_RVEE).front()->getId());
        const auto before = places();
        const Bytes was = bytes();
        const std::size_t depth = container().undoStack().getCount();
        QSignalSpy outcome(&view(), &netview::NetView::editOutcome);

        // The turn is about a point under the body, half way along it: the valve swings off the pipe.
        const ZqVectorLong_t_ grip = c.edit == Turn ? ZqVectorLong_t_{metre / 2, 0, 0} : ZqVectorLong_t_{0, 0, 0};
        dialogs.turn = {};
        dialogs.turn.fAngle = 90;
        dialogs.turn.bCopy = false;
        if (c.edit == Turn)
            drag(bldmodel::ZqMode_SelectRotMir, grip, grip);
        else
            drag(bldmodel::ZqMode_SelectMove, grip, grip + c.way);
        escape();

        EXPECT_EQ(pairFaults(), "");
        EXPECT_EQ(faults(), "");
        EXPECT_EQ(oneSidedLinks(), "");
        EXPECT_EQ(editFault, "");
        if (c.stays) {
            EXPECT_EQ(places(), before) << "nothing moved, nothing added, nothing lost";
            ASSERT_FALSE(outcome.isEmpty());
            EXPECT_EQ(outcome.last().at(0).toString().toStdString(),
                      "2 Elemente der Auswahl konnten hier nicht abgelegt werden und blieben, wo sie waren.");
        } else {
            EXPECT_NE(places(), before);
        }
        ASSERT_EQ(container().undoStack().getCount(), depth + 1);
        view().undo();
        EXPECT_TRUE(bytes() == was) << difference(was, bytes());
    }
}

}  // namespace
