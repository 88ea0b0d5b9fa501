// A copy after an element placed by hand: a copy that places nothing says so of every piece chosen and is no undo
// step, so that the next undo takes back the element placed before it; a copy that places its pieces is one step,
// and its undo leaves that element as it was.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/mode.h"
#include "bldmodel/net/element_list.h"
#include "netview/net_view.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "turning_dialogs.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

class UndoAfterCopy : public netview_tests::MouseNet<netview_tests::TurningDialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        dialogs.answer = true;
    }

    QByteArray netBytes() {
        if (bldmodel::ZqModeABC_t_* mode = view->container().currentMode())
            mode->reversePreview();
        std::ostringstream out(std::ios::binary);
        view->container().elements().saveStream(out, view->container().calcData()->nVersion);
        return QByteArray::fromStdString(out.str());
    }
};

TEST_F(UndoAfterCopy, TellsEveryPieceLeftOutAndLeavesTheFloorEndPlacedBeforeToItsOwnUndo) {
    // The radiator mode draws the body, its valves on their strand pipes, and the joints down to the floor. Chosen as
    // a user's rectangle round the radiator takes it (body, strand pipes, valves and joints, not the pipes down), the
    // radiator is copied half its length along, into itself, where the body cannot stand and none of the pieces goes;
    // or beside itself, where all go and the joints are made anew.
    struct Case {
        const char* what;
        Vector by;
        bool placed;
        const char* told;
    };
    const Case cases[] = {
        {"into itself", {2000, 0, 0}, false, "7 Elemente der Auswahl konnten hier nicht kopiert werden."},
        {"beside itself", {0, -6000, 0}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openView(c.what);
        placeRadiator({0, 0, 0}, {4000, 0, 0});
        QTest::keyClick(view.get(), Qt::Key_Escape);
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(all(pipecalc::RcElem_RHK).size(), 1u);
        bldmodel::ZqElementsABC_t_* body = all(pipecalc::RcElem_RHK).front();
        bldmodel::ZqIdList_t_ chosen;
        chosen.add(body->getId());
        for (std::uint16_t k = 0; k < body->getOpenCount(); ++k) {
            bldmodel::ZqElementsABC_t_* strand = body->open(k).pNeighbour;
            ASSERT_NE(strand, nullptr);
            chosen.add(strand->getId());
            for (bldmodel::ZqElementsABC_t_* valve : view->container().elements().getZusElems(strand->getId()))
                chosen.add(valve->getId());
            bldmodel::ZqElementsABC_t_* bend = strand->open(1).pNeighbour;
            ASSERT_NE(bend, nullptr);
            ASSERT_EQ(bend->getKind(), std::uint32_t(pipecalc::RcElem_RGLA)) << "a joint down to the floor";
            chosen.add(bend->getId());
        }
        ASSERT_EQ(chosen.getCount(), 7);
        const Vector grip = body->open(0).aPos;

        // A floor end placed on a pipe of its own, and the net calculated, just before the copy.
        drawPipe({10000, -8000, 0}, {14000, -8000, 0});
        const QByteArray beforeFloorEnd = netBytes();
        netview_tests::placeOne(*view, pipecalc::RcMode_Floor, {14000, -8000, 0}, {1000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(all(pipecalc::RcElem_RBO).size(), 1u);
        messagesOf(true);
        const QByteArray before = netBytes();
        const std::size_t depth = view->container().undoStack().getCount();

        view->container().selected().clear();
        for (std::uint32_t id : chosen)
            view->container().selected().add(id);
        view->container().resetFlag(bldmodel::ZqDataContainer_t_::SelectionVoid);
        QSignalSpy outcome(view.get(), &netview::NetView::editOutcome);
        view->startMode(bldmodel::ZqMode_SelectCopy);
        level(grip);
        click(grip);
        moveTo(grip + c.by);
        click(grip + c.by);
        doubleClick(grip + c.by);
        view->startMode(bldmodel::ZqMode_Free);

        EXPECT_EQ(outcome.isEmpty() ? std::string("-") : outcome.last().at(0).toString().toStdString(), c.told);
        EXPECT_EQ(all(pipecalc::RcElem_RHK).size(), c.placed ? 2u : 1u);
        EXPECT_EQ(view->container().undoStack().getCount(), depth + (c.placed ? 1 : 0));
        if (!c.placed) {
            EXPECT_TRUE(netBytes() == before) << "a copy that places nothing changes nothing";
        }
        const QByteArray after = netBytes();

        // The last step is the copy where it placed its pieces, else the floor end's.
        view->undo();
        EXPECT_TRUE(netBytes() == (c.placed ? before : beforeFloorEnd));
        EXPECT_EQ(all(pipecalc::RcElem_RBO).size(), c.placed ? 1u : 0u);
        view->redo();
        EXPECT_TRUE(netBytes() == after);
    }
}

}  // namespace
