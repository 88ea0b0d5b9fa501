// When the timed save's question may come: at the start of a tool and where a mode is at rest between two elements,
// never between the clicks that place one element, nor when a placing goes on with the pipes of its own element.
#include "bldmodel/modes/inscription_modes.h"
#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

using bldmodel::ZqDataContainer_t_;
using corelib::ZqVectorLong_t_;

class TimedQuestion : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    static void pause() { QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2); }

    struct Action {
        const char* what;
        std::function<void()> run;
        bool mayAsk;
    };
    /// Runs the actions with the save falling due just before each, and tells each action that asked though it may
    /// not, that may ask and did not, or that dropped the due save without asking.
    std::string askedAtTheWrongTimes(const std::vector<Action>& actions) {
        std::string wrong;
        for (const Action& a : actions) {
            view->container().setFlag(ZqDataContainer_t_::Changed | ZqDataContainer_t_::TimedSaveDue);
            dialogs.asked.clear();
            a.run();
            const bool asked = dialogs.asked.contains("querySaveNow");
            if (asked != a.mayAsk)
                wrong += std::string(a.what) + (asked ? ": asked\n" : ": not asked\n");
            // A question not asked yet waits for the next place where it may come.
            if (!asked && !view->container().getFlag(ZqDataContainer_t_::TimedSaveDue))
                wrong += std::string(a.what) + ": the due save was dropped\n";
        }
        return wrong;
    }
};

TEST_F(TimedQuestion, ComesOnlyWhereTheModeIsAtRest) {
    dialogs.answer = false;
    const ZqVectorLong_t_ at(0, 0, 0), end(2000, 0, 0), pairEnd(2000, 3000, 0);
    const struct {
        const char* placing;
        std::vector<Action> actions;
    } placings[] = {
        {"radiator",
         {
             {"the tool", [&] { view->startMode(pipecalc::RcMode_Radiator); }, true},
             {"the click at the start", [&] { level(at), click(at); }, false},
             {"the double click that fixes the start", [&] { doubleClick(at); }, false},
             {"the move to the end", [&] { moveTo(end); }, false},
             {"the click at the end", [&] { click(end), pause(); }, false},
             {"the move of the body", [&] { moveTo(at + ZqVectorLong_t_(0, 200, 0)), moveTo(at); }, false},
             {"the double click that fixes the body", [&] { doubleClick(at), pause(); }, false},
             {"the move along the pair", [&] { moveTo(at + ZqVectorLong_t_(0, 3000, 0)); }, false},
             {"the click that ends a piece of the pair", [&] { click(at + ZqVectorLong_t_(0, 3000, 0)), pause(); },
              false},
             {"the double click that ends the pair", [&] { doubleClick(at + ZqVectorLong_t_(0, 3000, 0)); }, true},
         }},
        {"pipe",
         {
             {"the tool", [&] { view->startMode(pipecalc::RcMode_PipeTo); }, true},
             {"the click at the start", [&] { level(at), click(at); }, false},
             {"the double click that fixes the start", [&] { doubleClick(at); }, false},
             {"the move", [&] { moveTo(end); }, false},
             {"the click that ends a piece", [&] { click(end), pause(); }, false},
             {"the move on", [&] { moveTo(pairEnd); }, false},
             {"the double click that ends the pipe", [&] { doubleClick(pairEnd); }, true},
         }},
        {"root",
         {
             {"the tool", [&] { view->startMode(pipecalc::RcMode_Root); }, true},
             {"the click at the place", [&] { level(at), click(at); }, false},
             {"the double click", [&] { doubleClick(at), pause(); }, false},
             {"the click that turns it", [&] { click(end), pause(); }, false},
             {"the click that turns the pair", [&] { click(pairEnd), pause(); }, false},
             {"the move along the pair", [&] { moveTo(pairEnd + ZqVectorLong_t_(0, 2000, 0)); }, false},
         }},
    };
    for (const auto& p : placings) {
        SCOPED_TRACE(p.placing);
        openView(p.placing);
        drawPipe({0, -4000, 0}, {4000, -4000, 0});
        EXPECT_EQ(askedAtTheWrongTimes(p.actions), "");
    }
}

}  // namespace
