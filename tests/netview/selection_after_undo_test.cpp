// An undo taken from outside the view (its tool button) leaves nothing drawn in the highlight's colour: the
// element the pointer last rested on in the view is not under the pointer, and the selection the message list made
// went with the pipe the undo took away.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/modes/view_modes.h"
#include "netview/net_view.h"
#include "netview/strand_list.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QCursor>
#include <gtest/gtest.h>

#include <set>

namespace {

/// 2000 internal units make a metre.
constexpr std::int32_t metre = 2000;

class SelectionAfterUndo : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// The strokes drawn in the highlight's colour over the picture.
    int highlighted() {
        int n = 0;
        for (const auto& [primitive, count] : view->store().instances())
            n += primitive.color == 26 ? count.temporary : 0;
        return n;
    }
    std::set<std::uint32_t> ids(std::int32_t kind) {
        std::set<std::uint32_t> out;
        for (bldmodel::ZqElementsABC_t_* e : all(kind))
            out.insert(e->getId());
        return out;
    }
    /// A supply main along y = -3 m from 0 to 8 m, and its return beside it.
    void drawMain() {
        view->startMode(pipecalc::RcMode_Double);
        click({0, -3 * metre, 0});
        doubleClick({0, -3 * metre, 0});
        moveTo({8 * metre, -3 * metre, 0});
        click({8 * metre, -3 * metre, 0});
        moveTo({8 * metre + 600, -3 * metre - 800, 0});
        click({8 * metre + 600, -3 * metre - 800, 0});
        view->startMode(bldmodel::ZqMode_Free);
    }
};

TEST_F(SelectionAfterUndo, AnUndoFromOutsideTheViewLeavesNothingHighlighted) {
    // The strand list reads the net again after every step, as in the editor's window.
    netview::StrandList strands(*view);
    strands.show();
    QObject::connect(view.get(), &netview::NetView::undoStateChanged, &strands, &netview::StrandList::refresh);
    drawMain();
    placeRadiator({3 * metre, 0, 0}, {metre, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    view->zoomAll();
    const std::set<std::uint32_t> before = ids(pipecalc::RcElem_RR);

    // The connect's click on the supply main is where the pointer was last in the view.
    selectRectangle({5 * metre, metre, 0}, {2 * metre, -metre, 0});
    view->startNetMode(pipecalc::RcMode_Connect, false);
    ASSERT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Connect);
    level({4 * metre, -3 * metre, 0});
    moveTo({4 * metre, -3 * metre, 0});
    click({4 * metre, -3 * metre, 0});
    const std::set<std::uint32_t> after = ids(pipecalc::RcElem_RR);
    ASSERT_GT(after.size(), before.size()) << "the connect laid its pipes";

    // From the message list: the selection mode with a pipe of the connect chosen, the pointer off the view.
    QCursor::setPos(view->mapToGlobal(QPoint(-50, -50)));
    std::uint32_t laid = 0;
    for (std::uint32_t id : after)
        if (!before.contains(id))
            laid = id;
    view->startMode(bldmodel::ZqMode_Select);
    view->selectOnly(laid);
    ASSERT_GT(highlighted(), 0) << "the chosen pipe is drawn chosen";

    view->undo();
    ASSERT_EQ(ids(pipecalc::RcElem_RR), before) << "the undo took the connect back";
    EXPECT_EQ(highlighted(), 0) << "nothing is under the pointer, and nothing is selected";
    view->redo();
    EXPECT_EQ(highlighted(), 0) << "nor after the redo";
}

}  // namespace
