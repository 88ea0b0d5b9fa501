// What an edit leaves behind: no pointer to an element it destroyed, and one notice of the new undo state per user
// action.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/mode.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/element_list.h"
#include "corelib/messages/frame.h"
#include "netview/net_view.h"
#include "netview/palette.h"
#include "netview/primitive_store.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <unordered_set>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class EditIntegrity : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        dialogs.answer = true;
    }
    /// Pointers the modes and the window's lists hold to elements that are no longer in the net.
    int strayPointers() {
        std::unordered_set<const ZqElementsABC_t_*> alive;
        for (ZqElementsABC_t_* e : view->container().elements())
            alive.insert(e);
        int stray = 0;
        const auto count = [&](const ZqElementsABC_t_* e) { stray += e && !alive.count(e) ? 1 : 0; };
        for (bldmodel::ZqModeABC_t_* mode : {view->container().currentMode(), view->container().previousMode()})
            if (mode) {
                for (ZqElementsABC_t_* e : mode->aCurFoundList)
                    count(e);
                count(mode->pWork);
            }
        for (ZqElementsABC_t_* e : view->container().found())
            count(e);
        return stray;
    }
    bool netSound() {
        try {
            return view->container().elements().test(nullptr, 0);
        } catch (const std::exception&) {
            return false;
        }
    }
};

TEST_F(EditIntegrity, DeletingWhatTheSelectModeFoundLeavesNoPointerToIt) {
    // A radiator and a pipe, each clicked in the select mode and deleted; the pointer moves on and the step is
    // taken back and done again.
    const struct {
        const char* what;
        ZqVectorLong_t_ at;
    } cases[] = {{"radiator", {1000, 0, 1000}}, {"pipe", {2000, -4000, 0}}};
    placeRadiator({0, 0, 0}, {2000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    ASSERT_NE(drawPipe({0, -4000, 0}, {4000, -4000, 0}), 0u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view->startMode(bldmodel::ZqMode_Select);
        level(c.at);
        click(c.at);
        ASSERT_TRUE(view->container().hasSelected());
        const std::size_t before = view->container().elements().getCount();
        QTest::keyClick(view.get(), Qt::Key_Delete);
        EXPECT_LT(view->container().elements().getCount(), before);
        EXPECT_EQ(strayPointers(), 0);
        moveTo(c.at + ZqVectorLong_t_(200, 200, 0));
        moveTo(c.at);
        view->undo();
        EXPECT_EQ(strayPointers(), 0);
        moveTo(c.at + ZqVectorLong_t_(200, 200, 0));
        view->redo();
        EXPECT_EQ(strayPointers(), 0);
        moveTo(c.at);
        EXPECT_TRUE(netSound());
    }
}

TEST_F(EditIntegrity, ASelectionMadeAfterADeleteCanBeDeletedAtOnce) {
    // A delete took the selection out of the picture and the select mode went on: what was clicked next was drawn
    // selected, yet Delete and "Auswahl löschen" found nothing to delete. A second Delete right after the first
    // finds nothing and asks nothing.
    placeRadiator({0, 0, 0}, {2000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    ASSERT_NE(drawPipe({0, -4000, 0}, {4000, -4000, 0}), 0u);
    view->startMode(bldmodel::ZqMode_Select);
    level({2000, -4000, 0});
    click({2000, -4000, 0});
    ASSERT_TRUE(view->container().hasSelected());
    QTest::keyClick(view.get(), Qt::Key_Delete);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    moveTo({2200, -3800, 0});
    moveTo({1000, 0, 1000});
    click({1000, 0, 1000});
    EXPECT_TRUE(view->container().hasSelected());
    const std::size_t before = view->container().elements().getCount();
    dialogs.asked.clear();
    QTest::keyClick(view.get(), Qt::Key_Delete);
    EXPECT_EQ(dialogs.asked.join(",").toStdString(), "queryDelSelection 1");
    EXPECT_LT(view->container().elements().getCount(), before);
}

TEST_F(EditIntegrity, DeletingOneOfJoinedPartnersTakesTheOtherWithIt) {
    // A special radiator's body and its valve name each other; deleting either alone left the other naming a partner
    // that was gone, and the net test failed.
    placeSpecialRadiator();
    view->startMode(bldmodel::ZqMode_Free);
    ASSERT_EQ(all(pipecalc::RcElem_RHKE).size(), 1u);
    ASSERT_EQ(all(pipecalc::RcElem_RVEE).size(), 1u);
    const std::size_t before = view->container().elements().getCount();
    for (const std::int32_t kind : {pipecalc::RcElem_RHKE, pipecalc::RcElem_RVEE}) {
        SCOPED_TRACE(kind);
        // Chosen alone, as a branch or a rectangle may take one of them.
        view->startMode(bldmodel::ZqMode_Select);
        view->container().selected().clear();
        view->container().selected().add(all(kind).front()->getId());
        view->document().drawSelection(true);
        QTest::keyClick(view.get(), Qt::Key_Delete);
        EXPECT_TRUE(all(pipecalc::RcElem_RHKE).empty());
        EXPECT_TRUE(all(pipecalc::RcElem_RVEE).empty());
        EXPECT_TRUE(netSound());
        EXPECT_EQ(strayPointers(), 0);
        view->undo();
        EXPECT_EQ(view->container().elements().getCount(), before) << "one undo brings both back";
        EXPECT_TRUE(netSound());
    }
}

TEST_F(EditIntegrity, OnePlacingClickGivesOneNoticeOfTheUndoState) {
    view->startMode(pipecalc::RcMode_PipeTo);
    level({0, 0, 0});
    click({0, 0, 0});
    doubleClick({0, 0, 0});
    moveTo({4000, 0, 0});
    QSignalSpy notices(view.get(), &netview::NetView::undoStateChanged);
    click({4000, 0, 0});
    ASSERT_TRUE(view->container().canUndo());
    EXPECT_EQ(notices.count(), 1);
    notices.clear();
    view->startMode(bldmodel::ZqMode_Free);
    view->undo();
    EXPECT_EQ(notices.count(), 1);
}

TEST_F(EditIntegrity, AStepTakenBackOrDoneAgainWhileAFrameIsDraggedLeavesNoFrameBehind) {
    // The frame of a selection or a zoom window is drawn so that drawing it again removes it. An undo or a redo
    // while it is dragged draws the whole net anew: no frame of the drag may stay on the picture after it.
    ASSERT_NE(drawPipe({0, 0, 0}, {4000, 0, 0}), 0u);
    const auto frames = [&] {
        int n = 0;
        for (const netview::Primitive* p : view->store().sorted(true))
            n += p->points.size() == 5 && p->points.front() == p->points.back() ? 1 : 0;
        return n;
    };
    const struct {
        const char* what;
        std::int32_t mode;
        bool redo;
    } cases[] = {{"selection, undo", bldmodel::ZqMode_Select, false},
                 {"selection, redo", bldmodel::ZqMode_Select, true},
                 {"zoom window, undo", bldmodel::ZqMode_ZoomWin, false},
                 {"zoom window, redo", bldmodel::ZqMode_ZoomWin, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.redo)
            view->undo();
        view->startMode(c.mode);
        const ZqVectorLong_t_ from(6000, 2000, 0), to(-1000, -2000, 0);
        moveTo(from);
        const int before = frames();
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(from));
        QMouseEvent drag(QEvent::MouseMove, pixelOf(to), view->mapToGlobal(pixelOf(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view.get(), &drag);
        ASSERT_EQ(frames(), before + 1) << "the frame follows the pointer";
        c.redo ? view->redo() : view->undo();
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(to));
        moveTo(from);
        EXPECT_EQ(frames(), before);
        if (!c.redo)
            view->redo();
    }
}

TEST_F(EditIntegrity, TheHighlightUnderThePointerGoesWhenThePointerLeavesTheView) {
    // In the select and the show mode the element under the pointer is highlighted; over the docks, or while a
    // calculation runs from the tool bar, nothing in the picture is under the pointer.
    ASSERT_NE(drawPipe({0, 0, 0}, {4000, 0, 0}), 0u);
    const auto lit = [&] {
        int n = 0;
        for (const netview::Primitive* p : view->store().sorted(true))
            n += p->color == netview::Palette_Highlight ? 1 : 0;
        return n;
    };
    for (const std::int32_t mode : {bldmodel::ZqMode_Select, bldmodel::ZqMode_Show}) {
        SCOPED_TRACE(mode);
        view->startMode(mode);
        moveTo({6000, 3000, 0});
        moveTo({2000, 0, 0});
        const int over = lit();
        ASSERT_GT(over, 0) << "the pipe under the pointer is highlighted";
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view.get(), &leave);
        EXPECT_EQ(lit(), 0);
        moveTo({2000, 0, 0});
        EXPECT_EQ(lit(), over) << "and comes back with the pointer, once";
        moveTo({6000, 3000, 0});
        EXPECT_EQ(lit(), 0);
    }
}

TEST(NetCheck, TheQuickTestLeavesTheDirectionsAsTheyAreAndTheWholeNetTestNormalisesThem) {
    // A direction that is of unit length to float precision, yet comes out a last bit different when it is
    // normalised once more, as the drawing of a slightly slanted special radiator gives it. The quick test after an
    // edit runs outside any undo step and must not change it; the whole-net test with a message list, which runs on
    // nets built from an exchange file and on the calculation's copy, leaves it normalised.
    const corelib::ZqVectorFloat_t_ slanted(std::bit_cast<float>(0xbf7ffff3u), std::bit_cast<float>(0xba9d4949u), 0);
    const corelib::ZqVectorFloat_t_ renormalised = slanted.norm();
    ASSERT_NE(std::memcmp(&slanted, &renormalised, sizeof slanted), 0) << "the fixture no longer shows the fault";
    pipecalc::RcRHKE_t_ radiator;
    radiator.setId(1);
    radiator.setBaseAxis(0, slanted);
    radiator.setBaseAxis(1, corelib::ZqVectorFloat_t_(0, 0, 1) % slanted);
    radiator.setBaseAxis(2, {0, 0, 1});
    for (std::uint16_t i = 0; i < radiator.getOpenCount(); ++i) {
        radiator.open(i).aOpenX = slanted;
        radiator.open(i).aOpenY = {0, 0, 1};
    }
    bldmodel::ZqElementList_t_ list;
    list.add(&radiator);
    const auto test = [&](auto&& run) {
        corelib::ZqFrame_t_ frame;
        try {
            run(frame);
        } catch (const std::exception&) {
            // a lone radiator is no sound net; only what the check leaves behind matters here
        }
    };
    const auto expectOpenings = [&](const corelib::ZqVectorFloat_t_& x) {
        for (std::uint16_t i = 0; i < radiator.getOpenCount(); ++i) {
            EXPECT_EQ(std::memcmp(&radiator.open(i).aOpenX, &x, sizeof x), 0) << "opening " << i;
            const corelib::ZqVectorFloat_t_ up(0, 0, 1);
            EXPECT_EQ(std::memcmp(&radiator.open(i).aOpenY, &up, sizeof up), 0) << "opening " << i;
        }
    };
    bldmodel::ZqIdList_t_ edited;
    edited.add(1);
    test([&](corelib::ZqFrame_t_& frame) { list.test(edited, &frame, 0); });
    expectOpenings(slanted);
    test([&](corelib::ZqFrame_t_& frame) { list.test(&frame, 0); });
    expectOpenings(renormalised);
    list.remove(&radiator, false);
}

}  // namespace
