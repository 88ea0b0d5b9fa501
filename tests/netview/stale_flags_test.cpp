/// With every kind's flag switched on, the flags on the picture are those of the elements in the net after each
/// step of drawing, cancelling and undoing: none stays behind where an element was taken away or drawn anew.
#include "mouse_net.h"
#include "netview/primitive_store.h"
#include "scripted_dialogs.h"
#include "shown_kinds.h"

#include <algorithm>
#include <functional>

namespace {

using corelib::ZqVectorLong_t_;

// Each check compares two snapshots of the drawn texts, so no expected text is written down
// anywhere: the picture that grew step by step is measured against the one a refresh draws.
class StaleFlags : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// The texts the picture holds, final and temporary, each as often as it is drawn, with where it stands.
    std::vector<std::tuple<std::string, std::int32_t, std::int32_t, std::int32_t>> texts() {
        // The current mode's own drawing comes off first, so that what it shows at the pointer
        // does not count as a flag of the net.
        if (bldmodel::ZqModeABC_t_* mode = view->container().currentMode())
            mode->undraw();
        std::vector<std::tuple<std::string, std::int32_t, std::int32_t, std::int32_t>> out;
        // Final and temporary drawings are added up: a text drawn once as each gives a count of 2,
        // so a flag drawn twice over differs from the same flag drawn once.
        for (const auto& [p, count] : view->store().instances())
            if (p.kind == netview::Primitive::Text && count.final + count.temporary > 0)
                out.emplace_back(p.text.toStdString(), p.points[0].x, p.points[0].y, count.final + count.temporary);
        // Sorted, because the comparison is element by element and must not depend on the order in
        // which the store lists its primitives.
        std::ranges::sort(out);
        return out;
    }
    void escape() { QTest::keyClick(view.get(), Qt::Key_Escape); }
    void place(std::int32_t mode, const ZqVectorLong_t_& at, const ZqVectorLong_t_& turn) {
        netview_tests::placeOne(*view, mode, at, turn);
    }
    // Takes every element of the kind, not only the one placed last, and drops whatever was
    // selected before.
    void select(std::int32_t kind) {
        view->container().selected().clear();
        for (bldmodel::ZqElementsABC_t_* e : all(kind))
            view->container().selected().add(e->getId());
    }
};

// The steps share one net and build on each other, so their order matters: the pump needs the pipe
// drawn just before it, and the undo steps need everything above them.
TEST_F(StaleFlags, ThePictureShowsTheFlagsOfTheNetAfterEachStep) {
    netview_tests::showEveryKind(*view);
    // The call is a toggle: made while the flags are already visible it would switch them off.
    if (!view->container().installationInfo().bVisible)
        link().invertFlags();
    // No step draws through this point; the nearest pipe runs at y = 9000, 3000 units away.
    const ZqVectorLong_t_ empty{3000, 6000, 0};
    // Counted up while everything is undone and down while it is redone. The single undo before
    // that is not counted, so the redo ends at the net with the pump still in place.
    int undone = 0;
    const struct {
        const char* step;
        std::function<void()> act;
    } steps[] = {
        {"a radiator placed, then Escape in its mode",
         [&] {
             placeRadiator({0, 0, 0}, {2000, 0, 0});
             moveTo(empty);
             escape();
         }},
        {"a second radiator dragged and cancelled with Escape",
         [&] {
             view->startMode(pipecalc::RcMode_Radiator);
             level({0, 3000, 0});
             click({0, 3000, 0});
             doubleClick({0, 3000, 0});
             moveTo({2000, 3000, 0});
             escape();
             escape();
         }},
        {"a pipe drawn",
         [&] {
             drawPipe({0, -3000, 0}, {6000, -3000, 0});
         }},
        {"a pipe drawn on from its end",
         [&] {
             drawPipe({6000, -3000, 0}, {6000, 3000, 0});
         }},
        // Each of these divides a pipe or joins two again: the flags of the old pipe go with it.
        {"a radiator connected to a main that its strand divides",
         [&] {
             view->startMode(pipecalc::RcMode_Double);
             level({-2000, -9000, 0});
             click({-2000, -9000, 0});
             doubleClick({-2000, -9000, 0});
             moveTo({16000, -9000, 0});
             click({16000, -9000, 0});
             doubleClick({16000, -9000, 0});
             placeRadiator({9000, -5000, 0}, {2000, 0, 0});
             view->startMode(bldmodel::ZqMode_Free);
             select(pipecalc::RcElem_RHK);
             view->startMode(pipecalc::RcMode_Connect);
             level({10000, -9000, 0});
             moveTo({10000, -9000, 0});
             click({10000, -9000, 0});
         }},
        {"a pump placed on a pipe",
         [&] {
             // The pump at x = 4000 divides this pipe; the valve at 2000 and the branch at 6000
             // then fall on different halves.
             drawPipe({0, 9000, 0}, {8000, 9000, 0});
             place(pipecalc::RcMode_Pump, {4000, 9000, 0}, {2000, 0, 0});
         }},
        {"a valve placed on a pipe",
         [&] {
             place(pipecalc::RcMode_Valve, {2000, 9000, 0}, {0, 2000, 0});
         }},
        {"a pipe drawn from the middle of another",
         [&] {
             drawPipe({6000, 9000, 0}, {6000, 12000, 0});
         }},
        {"the pump deleted, its pipes joined again",
         [&] {
             select(pipecalc::RcElem_RP);
             view->startMode(bldmodel::ZqMode_Select);
             view->deleteSelection();
         }},
        {"the last step undone", [&] { view->undo(); }},
        {"everything undone",
         [&] {
             // Ends only because each undo lowers the count.
             for (; view->container().undoStack().getCount() > 0; ++undone)
                 view->undo();
         }},
        {"everything redone",
         [&] {
             for (; undone > 0; --undone)
                 view->redo();
         }},
    };
    bool flagged = false;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        view->startMode(bldmodel::ZqMode_Free);
        moveTo(empty);
        // Must be read before the refresh, which draws the picture anew and would wipe out a flag
        // left behind.
        const auto shown = texts();
        flagged = flagged || !shown.empty();
        view->refresh();
        EXPECT_EQ(shown, texts()) << "the picture drawn anew shows the same flags";
    }
    // Without this, two empty lists would compare equal at each step and the test would pass with
    // no flag ever drawn.
    EXPECT_TRUE(flagged) << "the steps put flags on the picture";
}

}  // namespace
