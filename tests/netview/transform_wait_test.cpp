/// A copy, move or turn of the selection shows the wait cursor while it works, and takes it away when done.
#include "bldmodel/document/data_container.h"
#include "pipecalc/elements/kinds.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

using corelib::ZqVectorLong_t_;

/// Confirms the turn by a quarter, keeping the originals.
struct QuarterTurn : netview_tests::ScriptedDialogs {
    bool askRotateMirror(bldmodel::ZqRotateMirror_t_& values) override {
        values.fAngle = 90;
        values.bCopy = false;
        values.bMirror = false;
        return true;
    }
};

class TransformWait : public netview_tests::MouseNet<QuarterTurn> {};

TEST_F(TransformWait, ACopyMoveOrTurnRunsUnderTheWaitCursor) {
    const struct {
        const char* what;
        std::int32_t mode;
        std::size_t pipes;  ///< in the net afterwards
    } cases[] = {
        {"copy", bldmodel::ZqMode_SelectCopy, 2},
        {"move", bldmodel::ZqMode_SelectMove, 1},
        {"turn", bldmodel::ZqMode_SelectRotMir, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("net %1").arg(n++));
        ASSERT_NE(drawPipe({0, 0, 0}, {4000, 0, 0}), 0u);
        selectRectangle({-1000, -1000, 0}, {5000, 1000, 0});
        ASSERT_TRUE(view->container().hasSelected());
        dialogs.busy = dialogs.busyTimes = 0;
        view->startMode(c.mode);
        level({2000, 0, 0});
        moveTo({2000, 0, 0});
        click({2000, 0, 0});
        moveTo({2000, 3000, 0});
        click({2000, 3000, 0});
        doubleClick({2000, 3000, 0});
        ASSERT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_Free) << "the transform was done";
        EXPECT_EQ(all(pipecalc::RcElem_RR).size(), c.pipes);
        EXPECT_EQ(dialogs.busyTimes, 1);
        EXPECT_EQ(dialogs.busy, 0) << "the wait cursor stays";
    }
}

}  // namespace
