// A special radiator on its pipe, chosen with the pipe and turned, moved or copied to where its body would lie across
// another radiator's body: the body and its valve stay whole where they were, together with the pipes they hang on,
// and a copy makes no part of them.
#include "special_radiator_net.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using netview_tests::Bytes;
using netview_tests::difference;
using netview_tests::metre;
using netview_tests::ZqVectorLong_t_;

class SpecialRadiatorFit : public netview_tests::SpecialRadiatorNet {
protected:
    /// The special radiator on its pipe, and a radiator 0.5 m south of it, across the place the special radiator's
    /// body takes when it is turned by 90 degrees about its valve or moved 0.5 m south.
    void openNet(const QString& name) {
        openSpecialRadiator(name);
        dragBody(pipecalc::RcMode_Radiator, {-metre / 2, -metre / 2, 0}, {metre, 0, 0});
        escape();
        ASSERT_EQ(faults(), "");
    }
};

TEST_F(SpecialRadiatorFit, ABodyAndValveThatDoNotFitStayWholeWithTheirPipesAndAreNotCopiedInPart) {
    enum Edit { Turn, Move, TurnedCopy, Copy };
    const struct {
        const char* what;
        Edit edit;
        bool bodyAlone;  ///< else the body, the valve and the pipe on either side of it
        const char* told;
    } cases[] = {
        {"turned by 90 degrees", Turn, false,
         "4 Elemente der Auswahl konnten hier nicht abgelegt werden und blieben, wo sie waren."},
        {"moved 0.5 m south", Move, false,
         "4 Elemente der Auswahl konnten hier nicht abgelegt werden und blieben, wo sie waren."},
        // The valve goes with its body, off its pipes, which stay.
        {"its body alone turned by 90 degrees", Turn, true,
         "2 Elemente der Auswahl konnten hier nicht abgelegt werden und blieben, wo sie waren."},
        {"a turned copy", TurnedCopy, false, "4 Elemente der Auswahl konnten hier nicht kopiert werden."},
        {"copied 0.5 m south", Copy, false, "4 Elemente der Auswahl konnten hier nicht kopiert werden."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openNet(QString("fit%1").arg(n++));
        if (c.bodyAlone) {
            container().selected().clear();
            container().selected().add(ofKind(pipecalc::RcElem_RHKE).front()->getId());
        } else {
            selectRectangle({-3 * metre, metre / 5, 0}, {4 * metre, -metre / 5, 0});
            escape();
            ASSERT_EQ(container().selected().getCount(), 4u);
        }
        const auto before = places();
        const Bytes was = bytes();
        const std::size_t depth = container().undoStack().getCount();
        QSignalSpy outcome(&view(), &netview::NetView::editOutcome);

        const ZqVectorLong_t_ valve{0, 0, 0}, south{0, -metre / 2, 0};
        dialogs.turn = {};
        dialogs.turn.fAngle = 90;
        dialogs.turn.bCopy = c.edit == TurnedCopy;
        switch (c.edit) {
        case Turn:
        case TurnedCopy: drag(bldmodel::ZqMode_SelectRotMir, valve, valve); break;
        case Move: drag(bldmodel::ZqMode_SelectMove, valve, valve + south); break;
        case Copy: drag(bldmodel::ZqMode_SelectCopy, valve, valve + south); break;
        }
        escape();

        EXPECT_EQ(places(), before) << "nothing moved, nothing added, nothing lost";
        EXPECT_EQ(pairFaults(), "");
        EXPECT_EQ(faults(), "");
        EXPECT_EQ(oneSidedLinks(), "");
        EXPECT_EQ(editFault, "");
        ASSERT_FALSE(outcome.isEmpty());
        EXPECT_EQ(outcome.last().at(0).toString().toStdString(), c.told);
        // A move that left everything where it was is still one step, and undo gives the net before it.
        if (c.edit == Turn || c.edit == Move) {
            ASSERT_EQ(container().undoStack().getCount(), depth + 1);
            view().undo();
            EXPECT_TRUE(bytes() == was) << difference(was, bytes());
            EXPECT_EQ(pairFaults(), "");
        }
    }
}

// Two special radiators chosen by their bodies and moved together by the way from the first to the second: the first
// takes the second's place, and the second fits neither at its target nor back where it was. It leaves the net
// whole, body and valve; no valve stays behind without its body.
TEST_F(SpecialRadiatorFit, ASpecialRadiatorWhosePlaceAnotherTookLeavesTheNetWhole) {
    const struct {
        const char* what;
        bool onPipe;  ///< else both stand in free space
    } cases[] = {
        // The second valve would go past the pipe's end, loose; where it sat, the first valve now sits on the pipe.
        {"on one pipe, the second moved off its end", true},
        // The second body would stand across a radiator; where it stood, the first one now stands.
        {"in free space, the second moved onto a radiator", false},
    };
    const ZqVectorLong_t_ first{0, 0, 0};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(QString("taken%1").arg(n++));
        const ZqVectorLong_t_ second = c.onPipe ? ZqVectorLong_t_{3 * metre / 2, 0, 0} : ZqVectorLong_t_{0, metre, 0};
        const ZqVectorLong_t_ way = second - first;
        if (c.onPipe) {
            drawFrom(pipecalc::RcMode_PipeTo, {-2 * metre, 0, 0}, {{5 * metre / 2, 0, 0}});
            escape();
        }
        for (const ZqVectorLong_t_& at : {first, second}) {
            dragBody(pipecalc::RcMode_Special_Radiator, at, {metre, 0, 0});
            escape();
        }
        if (!c.onPipe) {
            dragBody(pipecalc::RcMode_Radiator, second + way + ZqVectorLong_t_{-metre / 2, 0, 0}, {metre, 0, 0});
            escape();
        }
        ASSERT_EQ(faults(), "");
        const auto bodies = ofKind(pipecalc::RcElem_RHKE);
        ASSERT_EQ(bodies.size(), 2u);
        container().selected().clear();
        for (const bldmodel::ZqElementsABC_t_* body : bodies)
            container().selected().add(body->getId());
        const Bytes was = bytes();
        const std::size_t depth = container().undoStack().getCount();
        QSignalSpy outcome(&view(), &netview::NetView::editOutcome);

        drag(bldmodel::ZqMode_SelectMove, first, second);
        escape();

        const auto valves = ofKind(pipecalc::RcElem_RVEE);
        ASSERT_EQ(valves.size(), 1u);
        ASSERT_EQ(ofKind(pipecalc::RcElem_RHKE).size(), 1u);
        EXPECT_EQ(valves[0]->getJoined(), ofKind(pipecalc::RcElem_RHKE)[0]);
        if (c.onPipe) {
            EXPECT_EQ(pairFaults(), "");
        }
        EXPECT_EQ(valves[0]->open(0).aPos, second) << "the first one went where the second was";
        EXPECT_EQ(faults(), "");
        EXPECT_EQ(oneSidedLinks(), "");
        EXPECT_EQ(editFault, "");
        ASSERT_FALSE(outcome.isEmpty());
        EXPECT_EQ(outcome.last().at(0).toString().toStdString(),
                  "2 Elemente der Auswahl konnten hier nicht abgelegt werden und wurden entfernt.");
        ASSERT_EQ(container().undoStack().getCount(), depth + 1);
        const Bytes moved = bytes();
        view().undo();
        EXPECT_TRUE(bytes() == was) << difference(was, bytes());
        view().redo();
        EXPECT_TRUE(bytes() == moved) << difference(moved, bytes());
    }
}

}  // namespace
