// An undo or redo taken while a question's window or a menu held the pointer: the view saw the pointer last over an
// element, but it rests somewhere else in the view now. What the picking mode highlights afterwards, and what the
// status line tells, is what lies under the pointer, not what lay where the view last saw it.
#include "bldmodel/document/data_container.h"
#include "bldmodel/modes/view_modes.h"
#include "netview/net_view.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QCursor>
#include <gtest/gtest.h>

namespace {

class PointerAfterUndo : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// The strokes drawn in the highlight's colour over the picture.
    int highlighted() {
        int n = 0;
        for (const auto& [primitive, count] : view->store().instances())
            n += primitive.color == 26 ? count.temporary : 0;
        return n;
    }
};

TEST_F(PointerAfterUndo, TheElementBroughtBackIsHighlightedOnlyUnderThePointer) {
    drawPipe({0, 0, 0}, {8000, 0, 0});
    QString shown;
    QObject::connect(view.get(), &netview::NetView::coordinates, [&](const QString& text) { shown = text; });
    // The undo is taken in the selection mode, where the pipe was deleted, and in the show mode.
    for (const std::int32_t mode : {std::int32_t(bldmodel::ZqMode_Select), std::int32_t(bldmodel::ZqMode_Show)}) {
        SCOPED_TRACE(mode);
        view->startMode(bldmodel::ZqMode_Select);
        moveTo({4000, 0, 0});
        ASSERT_GT(highlighted(), 0) << "the pipe under the pointer is highlighted";
        view->container().selected().clear();
        view->container().selected().add(all(pipecalc::RcElem_RR).front()->getId());
        dialogs.answer = true;
        view->deleteSelection();
        ASSERT_TRUE(all(pipecalc::RcElem_RR).empty()) << "the pipe is deleted";
        view->startMode(mode);
        moveTo({4000, 0, 0});

        // The question's button lay elsewhere over the view: the pointer rests there, and the view saw no move.
        QCursor::setPos(view->mapToGlobal(pixelOf({4000, 6000, 0})));
        view->undo();
        ASSERT_EQ(all(pipecalc::RcElem_RR).size(), 1u) << "the undo brought the pipe back";
        EXPECT_EQ(highlighted(), 0) << "the pipe is not under the pointer";
        EXPECT_TRUE(shown.startsWith(QStringLiteral("x 2,00  y 3,00"))) << shown.toStdString();
        view->redo();
        view->undo();
        EXPECT_EQ(highlighted(), 0) << "nor after a redo and another undo";

        // Back over the pipe, it is highlighted as before.
        moveTo({4000, 0, 0});
        EXPECT_GT(highlighted(), 0);
        moveTo({4000, 6000, 0});
    }
}

}  // namespace
