// A special radiator on its pipe, chosen with the pipe and turned, moved or copied to where its body would lie across
// another radiator's body: the body and its valve stay whole where they were, together with the pipes they hang on,
// and a copy makes no part of them.
#include "special_radiator_net.h"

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

using Place = netview_tests::SpecialRadiatorNet::Place;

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

}  // namespace
