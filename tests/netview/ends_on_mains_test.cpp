/// Lines ended on a main in the plan ("Frei in XY", raster 0.1 m): a pipe or a pair drawn from a point on the raster
/// onto a main ends at the raster place along the main, not where the pointer meets it, and stays straight.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

using netview_tests::text;

/// Says yes to every question.
struct YesDialogs : netview_tests::ScriptedDialogs {
    YesDialogs() { answer = true; }
};

class EndsOnMains : public netview_tests::MouseNet<YesDialogs> {};

// The line starts at x = 3.5 m and is let go on the main 3 cm east of it: the raster takes it to x = 3.5 m on the
// main, where a tee joins it. A main 4.5 mm off the raster across keeps its place: the line ends on it. The axis
// move mode ends it there as well.
TEST_F(EndsOnMains, APipeOrPairDrawnOntoAMainEndsOnTheRasterStraightBelowItsStart) {
    struct Case {
        const char* name;
        std::int32_t mode;
        std::int32_t mainY;
    };
    const Case cases[] = {
        {"pipe onto a main on the raster", pipecalc::RcMode_PipeTo, -6000},
        {"pair onto a main on the raster", pipecalc::RcMode_Double, -6000},
        {"pipe onto a main off the raster", pipecalc::RcMode_PipeTo, -6009},
        {"pair onto a main off the raster", pipecalc::RcMode_Double, -6009},
    };
    const ZqVectorLong_t_ start(7000, 0, 0);
    int n = 0;
    for (const std::int32_t move : {bldmodel::ZqMove_freeXY, bldmodel::ZqMove_XYZ})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (move == bldmodel::ZqMove_XYZ ? ", Bewegen in XYZ" : ", Frei in XY"));
            openView(QString("net %1").arg(n++));
            const std::uint32_t main = drawPipe({0, -6000, 0}, {16000, -6000, 0});
            ASSERT_NE(main, 0u);
            ZqElementsABC_t_* pipe = view->container().elements().getElem(main);
            pipe->open(0).aPos.y = c.mainY;
            pipe->open(1).aPos.y = c.mainY;
            view->refresh();
            if (move == bldmodel::ZqMove_XYZ) {
                // The axis mode counts the cursor from the last click: a click at the start puts it there.
                level(start);
                click(start);
                view->setMoveModeOf(move);
            }

            view->startMode(c.mode);
            level(start);
            click(start);
            doubleClick(start);
            ASSERT_EQ(view->container().currentMode()->getCur3d(), start);
            const ZqVectorLong_t_ onMain(7060, c.mainY, 0);
            moveTo(onMain);
            click(onMain);
            if (c.mode == pipecalc::RcMode_Double) {
                // The click that shows the return's side.
                moveTo(onMain + ZqVectorLong_t_(600, 600, 0));
                click(onMain + ZqVectorLong_t_(600, 600, 0));
            } else {
                doubleClick(onMain);
            }
            view->startMode(bldmodel::ZqMode_Free);

            const ZqVectorLong_t_ end(7000, c.mainY, 0);
            const auto pipes = all(pipecalc::RcElem_RR);
            const auto drawn = std::find_if(pipes.begin(), pipes.end(), [&](const ZqElementsABC_t_* e) {
                return e->open(0).aPos == start || e->open(1).aPos == start;
            });
            ASSERT_NE(drawn, pipes.end());
            const ZqElementsABC_t_* line = *drawn;
            const ZqVectorLong_t_ other = line->open(0).aPos == start ? line->open(1).aPos : line->open(0).aPos;
            EXPECT_EQ(other, end) << "ends at " << text(other);
            const auto tees = all(pipecalc::RcElem_RT);
            EXPECT_TRUE(std::any_of(tees.begin(), tees.end(), [&](const ZqElementsABC_t_* t) {
                return t->open(0).aPos == end;
            })) << "a tee joins the line to the main there";
            for (const ZqElementsABC_t_* e : pipes)
                if (e->open(0).aPos.y == c.mainY && e->open(1).aPos.y == c.mainY) {
                    EXPECT_TRUE(e->open(0).aPos.x % 200 == 0 && e->open(1).aPos.x % 200 == 0)
                        << "the main's pieces end on the raster: " << text(e->open(0).aPos) << "-"
                        << text(e->open(1).aPos);
                }
        }
}

}  // namespace
