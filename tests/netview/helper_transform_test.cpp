/// A selection that names an element the transforms cannot make again: the view's own cursor, which a walk over the
/// whole element list takes in wherever the pointer left it, or another element without a copy of itself. A copy,
/// a move or a turn passes over it; the cursor stays the view's, in the net's list, and the net is whole.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/net/element_list.h"
#include "bldmodel/net/virtual_elements.h"
#include "netview/net_view.h"
#include "pipecalc/elements/element_types.h"

#include "mouse_net.h"
#include "turning_dialogs.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

/// An element of the list that gives no copy of itself, and is found by the pointer as a net element is.
struct NoCopy : bldmodel::ZqVirtualElement_t_ {
    NoCopy() : ZqVirtualElement_t_(bldmodel::ZqVirtual_3dHouse, 1, 0) {}
    void draw3d(bldmodel::ZqNetViewABC_t_&) override {}
};

class HelperTransform : public netview_tests::MouseNet<netview_tests::TurningDialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        dialogs.answer = true;
    }

    /// Grabs the pipe at its middle and drops the selection 3 m off, turned as the dialogs say.
    void transform(std::int32_t mode) {
        view->startMode(mode);
        level({2000, 0, 0});
        moveTo({2000, 0, 0});
        click({2000, 0, 0});
        moveTo({2000, 3000, 0});
        click({2000, 3000, 0});
        doubleClick({2000, 3000, 0});
        ASSERT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_Free) << "the transform was done";
    }

    std::string netFault() {
        try {
            return view->container().elements().test(nullptr, 0) ? "" : "the net test fails";
        } catch (const std::exception& error) {
            return error.what();
        }
    }

    static std::string lastOutcome(const QSignalSpy& outcome) {
        return outcome.isEmpty() ? "-" : outcome.last().at(0).toString().toStdString();
    }
};

TEST_F(HelperTransform, TheViewsCursorInTheSelectionStaysTheViewsThroughCopyMoveAndTurn) {
    const struct {
        const char* what;
        std::int32_t mode;
        float angle;
        bool copy;
        std::size_t pipes;  ///< in the net afterwards
    } cases[] = {
        {"copy turned by 180 degrees", bldmodel::ZqMode_SelectRotMir, 180, true, 2},
        {"turn by 180 degrees", bldmodel::ZqMode_SelectRotMir, 180, false, 1},
        {"copy", bldmodel::ZqMode_SelectCopy, 0, false, 2},
        {"move", bldmodel::ZqMode_SelectMove, 0, false, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("net %1").arg(n++));
        ASSERT_NE(drawPipe({0, 0, 0}, {4000, 0, 0}), 0u);
        bldmodel::ZqElementsABC_t_* cursor = view->document().getMouse();
        ASSERT_NE(cursor, nullptr);
        ASSERT_EQ(view->container().elements().getElem(cursor->getId()), cursor);
        // The pipe as the user chooses it, and the cursor as a walk over the list finds it where it rests.
        selectRectangle({-1000, -1000, 0}, {5000, 1000, 0});
        ASSERT_TRUE(view->container().hasSelected());
        view->container().selected().add(cursor->getId());
        dialogs.turn.fAngle = c.angle;
        dialogs.turn.bMirror = false;
        dialogs.turn.bCopy = c.copy;
        QSignalSpy outcome(view.get(), &netview::NetView::editOutcome);
        transform(c.mode);

        EXPECT_EQ(view->document().getMouse(), cursor);
        EXPECT_EQ(view->container().elements().getElem(cursor->getId()), cursor) << "the cursor is still listed";
        EXPECT_EQ(all(pipecalc::RcElem_RR).size(), c.pipes);
        EXPECT_EQ(lastOutcome(outcome), "") << "nothing of the net was left out";
        EXPECT_EQ(netFault(), "");
        view->undo();
        EXPECT_EQ(all(pipecalc::RcElem_RR).size(), 1u);
        EXPECT_EQ(view->container().elements().getElem(cursor->getId()), cursor);
        EXPECT_EQ(netFault(), "");
    }
}

TEST_F(HelperTransform, ACopyPassesOverAnElementWithoutACopyOfItselfAndSaysSo) {
    ASSERT_NE(drawPipe({0, 0, 0}, {4000, 0, 0}), 0u);
    auto* odd = new NoCopy();
    odd->setId(view->document().getNewId());
    odd->open(0).aPos = ZqVectorLong_t_(1000, 500, 0);
    view->container().elements().add(odd);
    selectRectangle({-1000, -1000, 0}, {5000, 1000, 0});
    view->container().selected().add(odd->getId());
    dialogs.turn.fAngle = 180;
    dialogs.turn.bMirror = false;
    dialogs.turn.bCopy = true;
    QSignalSpy outcome(view.get(), &netview::NetView::editOutcome);
    transform(bldmodel::ZqMode_SelectRotMir);

    EXPECT_EQ(all(pipecalc::RcElem_RR).size(), 2u);
    EXPECT_EQ(view->container().elements().getElem(odd->getId()), odd);
    EXPECT_EQ(lastOutcome(outcome), "1 Element der Auswahl konnte hier nicht kopiert werden.");
    EXPECT_EQ(netFault(), "");
}

}  // namespace
