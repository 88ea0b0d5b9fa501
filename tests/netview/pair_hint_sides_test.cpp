/// The pair tool's hints name the sides as they are drawn: a pair drawn on from a supply pipe lays its supply first
/// and asks for the side of its return, one drawn on from a return pipe lays its return first and asks for the side
/// of its supply. The refusals name the pipe refused.
#include "bldmodel/document/data_container.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using corelib::ZqVectorLong_t_;

class PairHintSides : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    bldmodel::ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    void settle() { QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 3); }

    /// A lone pipe of the side from 2 m west of `to` to `to`, with a special radiator's valve `valve`, where no pair
    /// may end.
    void lonePipeBesideAValve(std::int32_t tool, const ZqVectorLong_t_& to, const ZqVectorLong_t_& valve) {
        netview_tests::dragBody(*view, pipecalc::RcMode_Special_Radiator, valve, {0, 4000, 0});
        view->startMode(bldmodel::ZqMode_Free);
        startLine(tool, to - ZqVectorLong_t_(4000, 0, 0));
        moveTo(to);
        click(to);
        doubleClick(to);
        view->startMode(bldmodel::ZqMode_Free);
        settle();
    }

    std::string line;
    QObject listener;
};

TEST_F(PairHintSides, TheHintsNameTheSidesAsThePairIsDrawn) {
    const struct Case {
        const char* what;
        std::int32_t tool;
        const char *first, *side, *firstRefused, *secondRefused;
    } cases[] = {
        {"on from a supply pipe", pipecalc::RcMode_PipeTo,
         "Klick: Vorlauf setzen, danach die Seite des Rücklaufs wählen.",
         "Maus zur Seite des Rücklaufs bewegen, Klick: Rücklauf setzen.", "Die Vorlaufleitung kann hier nicht liegen.",
         "Die Rücklaufleitung kann hier nicht liegen."},
        {"on from a return pipe", pipecalc::RcMode_PipeBack,
         "Klick: Rücklauf setzen, danach die Seite des Vorlaufs wählen.",
         "Maus zur Seite des Vorlaufs bewegen, Klick: Vorlauf setzen.", "Die Rücklaufleitung kann hier nicht liegen.",
         "Die Vorlaufleitung kann hier nicht liegen."},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("net%1").arg(n++));
        QObject::connect(view.get(), &netview::NetView::statusText, &listener,
                         [this](const QString& t) { line = t.toStdString(); });
        const ZqVectorLong_t_ from(0, 0, 0), end(4000, 0, 0), valve(4000, 4000, 0);
        lonePipeBesideAValve(c.tool, from, valve);
        startLine(pipecalc::RcMode_Double, from);
        settle();
        moveTo({2000, 0, 0});
        moveTo(end);
        EXPECT_FALSE(mode().isRedMouse());
        EXPECT_EQ(line, c.first) << "free space: the first pipe alone";
        moveTo(valve);
        EXPECT_TRUE(mode().isRedMouse());
        EXPECT_EQ(line, c.firstRefused) << "no pair ends at the valve";

        moveTo(end);
        click(end);
        ASSERT_EQ(mode().nCounter, 3) << "the first pipe laid, its partner's side to choose";
        EXPECT_EQ(line, c.side) << "resting on the first pipe's end";
        moveTo(end + ZqVectorLong_t_(0, 1000, 0));
        EXPECT_FALSE(mode().isRedMouse());
        EXPECT_EQ(line, c.side);
        moveTo(end + ZqVectorLong_t_(1000, 0, 0));
        EXPECT_TRUE(mode().isRedMouse()) << "along the first pipe";
        EXPECT_EQ(line, c.secondRefused);
    }
}

}  // namespace
