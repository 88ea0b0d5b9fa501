// A special radiator copied by its body, its valve or both, without the pipe its valve sits on: the copy is made whole,
// body and valve, and its valve comes to lie on a pipe; where it would lie loose in free space, nothing of it is
// copied and the status line says so.
#include "special_radiator_net.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>

namespace {

using netview_tests::Bytes;
using netview_tests::difference;
using netview_tests::metre;
using netview_tests::ZqVectorLong_t_;

class SpecialRadiatorCopy : public netview_tests::SpecialRadiatorNet {
protected:
    /// What is wrong with the special radiators: each valve and its body name each other, and with `onPipes` each
    /// valve sits between two pipes.
    std::string everyPairFaults(bool onPipes) {
        std::string out;
        for (const bldmodel::ZqElementsABC_t_* valve : ofKind(pipecalc::RcElem_RVEE)) {
            const std::string name = "valve " + std::to_string(valve->getId());
            const bldmodel::ZqElementsABC_t_* body = valve->getJoined();
            if (!body || body->getKind() != pipecalc::RcElem_RHKE || body->getJoined() != valve)
                out += name + " and its body do not name each other; ";
            for (const bldmodel::ZqOpenPoint_t_& o : valve->openings()) {
                const bldmodel::ZqElementsABC_t_* pipe = container().elements().getElem(o.lNeighbourID);
                if (onPipes && (!pipe || pipe->getKind() != pipecalc::RcElem_RR))
                    out += name + " has an opening without its pipe; ";
            }
        }
        return out;
    }
};

TEST_F(SpecialRadiatorCopy, ACopyWithoutTheValvesPipeIsWholeOnAPipeOrNotMadeAtAll) {
    enum Chosen { BodyAndValve, Body, Valve };
    const struct {
        const char* what;
        bool onPipe;  ///< the source's valve sits on a pipe; else the special radiator stands free
        Chosen chosen;
        bool turned;
        ZqVectorLong_t_ to;  ///< where the valve is dragged
        bool made;
    } cases[] = {
        {"body and valve copied into free space", true, BodyAndValve, false, {0, metre, 0}, false},
        {"the valve alone, turned and copied into free space", true, Valve, true, {0, metre, 0}, false},
        {"the body alone copied into free space", true, Body, false, {0, metre, 0}, false},
        {"the body alone copied onto the pipe 1 m south", true, Body, false, {metre / 2, -metre, 0}, true},
        // Its valve lay loose before, and so does the copy's.
        {"the body alone of one standing free, copied", false, Body, false, {0, 2 * metre, 0}, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString("copy%1").arg(n++);
        if (c.onPipe) {
            openSpecialRadiator(name);
            drawFrom(pipecalc::RcMode_PipeTo, {-2 * metre, -metre, 0}, {{3 * metre, -metre, 0}});
            escape();
        } else {
            open(name);
            dragBody(pipecalc::RcMode_Special_Radiator, {0, 0, 0}, {metre, 0, 0});
            escape();
        }
        ASSERT_EQ(faults(), "");
        ASSERT_EQ(everyPairFaults(c.onPipe), "");
        container().selected().clear();
        if (c.chosen != Valve)
            container().selected().add(ofKind(pipecalc::RcElem_RHKE).front()->getId());
        if (c.chosen != Body)
            container().selected().add(ofKind(pipecalc::RcElem_RVEE).front()->getId());
        const auto before = places();
        const Bytes was = bytes();
        const std::size_t depth = container().undoStack().getCount();
        QSignalSpy outcome(&view(), &netview::NetView::editOutcome);

        const ZqVectorLong_t_ valve{0, 0, 0};
        if (c.turned) {
            dialogs.turn = {};
            dialogs.turn.fAngle = 90;
            dialogs.turn.bCopy = true;
            drag(bldmodel::ZqMode_SelectRotMir, valve, c.to);
        } else {
            drag(bldmodel::ZqMode_SelectCopy, valve, c.to);
        }
        escape();

        EXPECT_EQ(faults(), "");
        EXPECT_EQ(oneSidedLinks(), "");
        EXPECT_EQ(editFault, "");
        EXPECT_EQ(everyPairFaults(c.onPipe), "");
        ASSERT_FALSE(outcome.isEmpty());
        const std::string told = outcome.last().at(0).toString().toStdString();
        if (!c.made) {
            EXPECT_EQ(places(), before) << "nothing copied, nothing lost";
            EXPECT_EQ(told, "2 Elemente der Auswahl konnten hier nicht kopiert werden.");
            EXPECT_EQ(container().undoStack().getCount(), depth);
            continue;
        }
        EXPECT_EQ(told, "");
        ASSERT_EQ(ofKind(pipecalc::RcElem_RHKE).size(), 2u);
        ASSERT_EQ(ofKind(pipecalc::RcElem_RVEE).size(), 2u);
        EXPECT_EQ(ofKind(pipecalc::RcElem_RVEE)[1]->open(0).aPos, c.to);
        ASSERT_EQ(container().undoStack().getCount(), depth + 1);
        view().undo();
        EXPECT_TRUE(bytes() == was) << difference(was, bytes());
    }
}

}  // namespace
