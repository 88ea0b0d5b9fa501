/// The status bar's upper line tells the result of the user's last action: a refusal or a notice of what an edit
/// left out stands until the next action, and a later edit that went through takes it away.
#include "bldmodel/document/data_container.h"
#include "bldmodel/modes/view_modes.h"
#include "example_window.h"
#include "netview/net_window.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/vdi/calc_errors.h"
#include "support/support.h"

#include "netview/mouse_net.h"

#include <QAction>
#include <QLabel>

#include <functional>

namespace neteditor {
namespace {

using bldmodel::ZqElementsABC_t_;
using netview_tests::MouseVector;

class ResultLine : public ExampleWindow {
protected:
    void SetUp() override {
        ExampleWindow::SetUp();
        if (HasFatalFailure())
            return;
        view().setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        view().setMoveModeOf(bldmodel::ZqMove_freeXY);
        bldmodel::ZqModeABC_t_::nDoubleClickTime = 20;
        // Room 20 m beside the example net, where the pipes of the test join nothing of it.
        for (const ZqElementsABC_t_* e : view().container().elements())
            if (e->getKind() == pipecalc::RcElem_RR) {
                // On the raster, so that the points drawn to are the points the pipes end at.
                const auto step = [](std::int32_t u) { return u / 2000 * 2000; };
                origin = MouseVector(step(e->open(0).aPos.x), step(e->open(0).aPos.y) + 20000, 0);
                break;
            }
        view().zoomAll();
    }
    QString outcome() { return window.findChild<QLabel*>("outcome")->text(); }
    std::size_t steps() { return view().container().undoStack().getCount(); }
    /// A pipe drawn with the mouse from `a` to `b`, relative to the free room: one step.
    void drawPipe(const MouseVector& a, const MouseVector& b) {
        netview::NetView& v = view();
        v.startMode(pipecalc::RcMode_PipeTo);
        netview_tests::level(v, origin + a);
        netview_tests::click(v, origin + a);
        netview_tests::doubleClick(v, origin + a);
        netview_tests::moveTo(v, origin + b);
        netview_tests::click(v, origin + b);
        netview_tests::doubleClick(v, origin + b);
        v.startMode(bldmodel::ZqMode_Free);
    }
    /// The selection, grabbed at `grip` and moved to `to`, relative to the free room.
    void move(const MouseVector& grip, const MouseVector& to) {
        netview::NetView& v = view();
        v.startMode(bldmodel::ZqMode_SelectMove);
        netview_tests::level(v, origin + grip);
        netview_tests::click(v, origin + grip);
        netview_tests::moveTo(v, origin + to);
        netview_tests::click(v, origin + to);
        netview_tests::doubleClick(v, origin + to);
        v.startMode(bldmodel::ZqMode_Free);
    }
    /// Selects the pipe of the net that starts at `a` in the free room, and what sits on it, and shows the selection
    /// as the select mode does; false without one.
    bool selectPipeAt(const MouseVector& a) {
        view().startMode(bldmodel::ZqMode_Select);
        bldmodel::ZqDataContainer_t_& c = view().container();
        view().document().drawSelection(false);
        c.resetFlag(bldmodel::ZqDataContainer_t_::SelectionVoid);
        c.selected().clear();
        for (ZqElementsABC_t_* e : c.elements())
            if (e->getKind() == pipecalc::RcElem_RR && !e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual) &&
                e->open(0).aPos == origin + a) {
                c.selected().add(e->getId());
                for (ZqElementsABC_t_* extra : c.elements().getZusElems(e->getId()))
                    c.selected().add(extra->getId());
                view().document().drawSelection(true);
                return true;
            }
        return false;
    }

    MouseVector origin;
};

// Each refusal below is followed by each edit that goes through; the line is empty after the edit. Before it, the
// refusal is shown, also after the step of the move that took out what did not fit.
TEST_F(ResultLine, AnEditThatWentThroughTakesAwayTheRefusalOfTheActionBefore) {
    const MouseVector corner(4000, 0, 0), loose(0, -6000, 0), looseEnd(0, -4000, 0);
    drawPipe({0, 0, 0}, corner);
    drawPipe(corner, {4000, 4000, 0});
    const struct {
        const char* what;
        std::function<void()> refuse;
        QString told;
        bool isStep;
    } refusals[] = {
        // A loose pipe with a valve, moved by its start onto the corner of two pipes: neither fits there.
        {"a move refused at its target",
         [&] {
             drawPipe(loose, looseEnd);
             view().startMode(pipecalc::RcMode_Valve);
             netview_tests::level(view(), origin + MouseVector(0, -5000, 0));
             netview_tests::click(view(), origin + MouseVector(0, -5000, 0));
             ASSERT_TRUE(selectPipeAt(loose));
             ASSERT_EQ(view().container().selected().getCount(), 2);
             const std::size_t before = steps();
             move(loose, corner);
             ASSERT_EQ(steps(), before + 1) << "the move that took them out is a step";
         },
         "2 Elemente der Auswahl konnten hier nicht abgelegt werden und wurden entfernt.", true},
        {"a connect that joined nothing",
         [&] {
             corelib::CZqErrList left;
             left.addError({corelib::ZqModulRC,
                            pipecalc::RCALC_RE_NOT_AUTO_CONNECTED,
                            corelib::ZqErrKindError,
                            QString(),
                            {core::Variant(7), core::Variant(QString("er liegt hinter dem Ende der Leitung"))}});
             Q_EMIT window.findChild<netview::NetWindow*>()->connectedErrors(left);
         },
         "1 Verbraucher konnte nicht angeschlossen werden: er liegt hinter dem Ende der Leitung.", false},
        {"a connect with nothing selected",
         [&] {
             view().container().selected().clear();
             view().startMode(pipecalc::RcMode_Connect);
             netview_tests::moveTo(view(), origin + MouseVector(2000, 2000, 0));
             view().startMode(bldmodel::ZqMode_Free);
         },
         "Es ist kein Verbraucher mit offenen Anschlüssen ausgewählt.", false},
        {"a deletion with nothing selected",
         [&] {
             view().container().selected().clear();
             window.findChild<QAction*>("deleteSelection")->trigger();
         },
         "Es sind keine Elemente ausgewählt.", false},
    };
    // Each edit works on a pipe of its own, drawn before the refusal.
    int row = 0;
    MouseVector spare;
    const auto drawSpare = [&] {
        spare = MouseVector(0, 8000 + 3000 * row++, 0);
        drawPipe(spare, spare + MouseVector(2000, 0, 0));
    };
    const auto chooseSpare = [&] { ASSERT_TRUE(selectPipeAt(spare)); };
    const struct {
        const char* what;
        std::function<void()> prepare, edit;
        bool afterAStep;  ///< still possible after a refusal that is a step of its own
    } edits[] = {
        {"a pipe drawn", [] {}, drawSpare, true},
        {"a pipe moved", drawSpare,
         [&] {
             chooseSpare();
             move(spare + MouseVector(1000, 0, 0), spare + MouseVector(1000, 1000, 0));
         },
         true},
        {"a pipe deleted", drawSpare,
         [&] {
             chooseSpare();
             testing_support::ui().answers.push_back(core::Answer::Yes);
             window.findChild<QAction*>("deleteSelection")->trigger();
         },
         true},
        {"an undo", drawSpare, [&] { view().undo(); }, true},
        {"a redo",
         [&] {
             drawSpare();
             view().undo();
         },
         [&] { view().redo(); }, false},
    };
    for (const auto& edit : edits)
        for (const auto& refusal : refusals) {
            if (refusal.isStep && !edit.afterAStep)
                continue;
            SCOPED_TRACE(std::string(refusal.what) + ", then " + edit.what);
            edit.prepare();
            refusal.refuse();
            ASSERT_EQ(outcome(), refusal.told);
            const std::size_t before = steps();
            const std::uint64_t top = view().container().undoStack().topNumber();
            edit.edit();
            ASSERT_TRUE(steps() != before || view().container().undoStack().topNumber() != top)
                << "the edit went through";
            EXPECT_EQ(outcome(), "");
        }
}

}  // namespace
}  // namespace neteditor
