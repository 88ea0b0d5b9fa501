/// A double click ends a line tool's chain wherever it comes: on a refused end too, where its first click has
/// sounded the warning and laid nothing. Every line tool does so alike, the single pipes, the pair, the root and the
/// boiler, and what the chain laid before stays.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using bldmodel::ZqModeABC_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::text;

struct Dialogs : netview_tests::ScriptedDialogs {
    Dialogs() { answer = true; }
};

class RefusedEndDoubleClick : public netview_tests::MouseNet<Dialogs> {
protected:
    ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    void TearDown() override { ZqModeABC_t_::pBeep = nullptr; }

    static inline int beeps = 0;
};

// Seen from the front, a special radiator's body reaches 2 m along x from 0,1 m, 0,3 to 0,8 m high; a supply riser
// stands 1 m west of it. Each tool starts on the riser's top, and where one was taken, its line is drawn on 0,5 m
// west. An end east of the body would lay the line through it: refused. A double click there beeps, lays nothing and
// ends the chain: the tool picks a new start.
TEST_F(RefusedEndDoubleClick, EndsTheChainOfEveryLineToolAndLaysNothing) {
    const struct {
        const char* what;
        std::int32_t tool;
        bool drawsOn;  ///< the tool's first end is its own again: it lays one piece first
    } tools[] = {
        {"supply pipe", pipecalc::RcMode_PipeTo, true}, {"return pipe", pipecalc::RcMode_PipeBack, true},
        {"pair", pipecalc::RcMode_Double, false},       {"root", pipecalc::RcMode_Root, false},
        {"boiler", pipecalc::RcMode_Kess, false},
    };
    const ZqVectorLong_t_ foot(-2000, 0, 0), top(-2000, 0, 1000), on(-3000, 0, 1000), through(5000, 0, 1000);
    int n = 0;
    for (const auto& t : tools) {
        SCOPED_TRACE(t.what);
        openView(QString("net%1").arg(n++));
        ZqModeABC_t_::pBeep = [] { ++beeps; };
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        netview_tests::dragBody(*view, pipecalc::RcMode_Special_Radiator, {0, 0, 0}, {4000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        view->setProjectionKind(bldmodel::ZqProjection_Side, 0, 0);
        view->zoomAll();
        startLine(pipecalc::RcMode_PipeTo, foot);
        moveTo(top);
        click(top);
        doubleClick(top);
        view->startMode(bldmodel::ZqMode_Free);

        startLine(t.tool, top);
        ZqVectorLong_t_ from = top;
        if (t.drawsOn) {
            moveTo(on);
            click(on);
            from = on;
        }
        ASSERT_EQ(text(mode().getOld3d()), text(from));
        ASSERT_TRUE(mode().isNotAtStart());
        moveTo(through);
        ASSERT_EQ(text(mode().getCur3d()), text(through));
        ASSERT_TRUE(mode().isRedMouse());
        mode().undraw();
        const long elements = view->container().elements().getCount();
        const std::size_t steps = view->container().undoStack().getCount();
        const int before = beeps;

        click(through);
        doubleClick(through);
        EXPECT_GT(beeps, before) << "the refused end beeps";
        EXPECT_EQ(mode().getName(), t.tool);
        EXPECT_FALSE(mode().isNotAtStart()) << "the chain is ended: the tool picks a new start";
        mode().undraw();
        EXPECT_EQ(view->container().elements().getCount(), elements) << "nothing laid";
        EXPECT_EQ(view->container().undoStack().getCount(), steps) << "what the chain laid stays its own steps";
    }
}

}  // namespace
