// A special radiator whose valve sits inline on a pipe, chosen as body and valve without the pipe: the valve stays on
// the pipe, which stays. Where the turn or move would take it off the pipe, body and valve stay whole where they were.
#include "special_radiator_net.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using netview_tests::Bytes;
using netview_tests::difference;
using netview_tests::metre;
using netview_tests::ZqVectorLong_t_;

class SpecialRadiatorInline : public netview_tests::SpecialRadiatorNet {};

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
        openSpecialRadiator(QString("inline%1").arg(n++));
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
