/// What the view leaves on the picture and in its line when the picture is drawn anew or a tool is chosen from
/// outside the drawing, and where a point element goes when the plan shows floors above one another.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/net/element_base.h"
#include "netview/palette.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/records/element_types.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace {

using corelib::ZqVectorLong_t_;

class LeftBehind : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        QObject::connect(view.get(), &netview::NetView::coordinates, [this](const QString& text) { line = text; });
    }
    /// The strokes shown on top of the picture, each with its colour.
    std::multiset<std::tuple<int, int, std::vector<std::pair<int, int>>>> shownOnTop() {
        std::multiset<std::tuple<int, int, std::vector<std::pair<int, int>>>> out;
        for (const netview::Primitive* p : view->store().sorted(true)) {
            std::vector<std::pair<int, int>> points;
            for (const bldmodel::ZqPoint_t_& q : p->points)
                points.emplace_back(q.x, q.y);
            out.emplace(int(p->kind), p->color, points);
        }
        return out;
    }
    /// The pointer leaves the view for the tool bar above it.
    void leaveView() {
        QCursor::setPos(view->mapToGlobal(QPoint(20, -30)));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view.get(), &leave);
    }

    QString line;
};

// The picture drawn anew (after a calculation, a zoom, a change of the window's size) shows what the mode showed,
// where the pointer left it: the help line, the preview, the marker, and the line's length still belongs to them.
TEST_F(LeftBehind, APictureDrawnAnewKeepsWhatTheModeShows) {
    const ZqVectorLong_t_ a(0, 0, 0), b(4000, 0, 0), c(6000, 2000, 0);
    const struct {
        const char* what;
        std::function<void()> draw;
    } cases[] = {
        {"free mode's help line",
         [&] {
             view->startMode(bldmodel::ZqMode_Free);
             click(a);
             moveTo(c);
         }},
        {"pipe under way",
         [&] {
             startLine(pipecalc::RcMode_PipeTo, a);
             click(b);
             moveTo(c);
         }},
        {"pair under way",
         [&] {
             startLine(pipecalc::RcMode_Double, a);
             moveTo(c);
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        test.draw();
        const auto before = shownOnTop();
        const QString told = line;
        ASSERT_FALSE(before.empty());
        view->refresh();
        EXPECT_EQ(shownOnTop(), before);
        EXPECT_EQ(line, told);
        // Nothing of it stays behind once the pointer moves on.
        moveTo(c + ZqVectorLong_t_(0, 1000, 0));
        moveTo(c);
        EXPECT_EQ(shownOnTop(), before);
        view->breakOff();
    }
}

// The help line from the last click runs to the pointer: it goes when the pointer leaves the view, a picture drawn
// anew meanwhile does not bring it back, and it comes back with the pointer. A tool's preview once its start is
// fixed shows what the next click would place, and stays.
TEST_F(LeftBehind, TheHelpLineFromTheLastClickGoesWithThePointer) {
    const ZqVectorLong_t_ a(0, 0, 0), b(4000, 0, 0), c(6000, 2000, 0), d(2000, 3000, 0);
    const struct {
        const char* what;
        std::function<void()> draw;
        ZqVectorLong_t_ from;  ///< the last click, where the line starts
        bool goes;
    } cases[] = {
        {"free mode",
         [&] {
             view->startMode(bldmodel::ZqMode_Free);
             click(a);
             moveTo(c);
         },
         a, true},
        {"a pipe tool before its start",
         [&] {
             view->startMode(bldmodel::ZqMode_Free);
             click(a);
             view->startMode(pipecalc::RcMode_PipeTo);
             moveTo(c);
         },
         a, true},
        {"a pipe under way",
         [&] {
             startLine(pipecalc::RcMode_PipeTo, a);
             click(b);
             moveTo(c);
         },
         b, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        test.draw();
        // The lines shown on top of the picture from the last click.
        const bldmodel::ZqPoint_t_ from = view->document().projectionStandard(test.from);
        const auto linesFromClick = [&] {
            std::size_t n = 0;
            for (const netview::Primitive* p : view->store().sorted(true))
                n += p->kind == netview::Primitive::Polyline && p->points.size() == 2 && p->points.front() == from;
            return n;
        };
        ASSERT_EQ(linesFromClick(), 1u);
        const std::size_t away = test.goes ? 0 : 1;
        leaveView();
        EXPECT_EQ(linesFromClick(), away) << "the pointer left";
        EXPECT_EQ(line.contains(QStringLiteral("Länge")), !test.goes) << line.toStdString();
        view->refresh();
        EXPECT_EQ(linesFromClick(), away) << "the picture drawn anew";
        // Back in the view, it runs to the pointer again.
        moveTo(d);
        EXPECT_EQ(linesFromClick(), 1u);
        view->breakOff();
    }
}

// A tool chosen from the tool bar has no cursor in the net until the pointer comes into the view: the line tells
// no place meanwhile, and then the place under the pointer.
TEST_F(LeftBehind, AToolChosenFromOutsideTellsNoPlaceUntilThePointerComesIn) {
    const ZqVectorLong_t_ start(2000, 1000, 0);
    view->startMode(bldmodel::ZqMode_Free);
    click(start);
    moveTo(start + ZqVectorLong_t_(3000, 2000, 0));
    for (const std::int32_t tool : {std::int32_t(pipecalc::RcMode_Root), std::int32_t(pipecalc::RcMode_PipeTo),
                                    std::int32_t(bldmodel::ZqMode_Select)}) {
        SCOPED_TRACE(tool);
        leaveView();
        view->startMode(tool);
        EXPECT_EQ(line, QString());
        // Nor does the picture show a way from the last click to where the pointer was.
        for (const netview::Primitive* p : view->store().sorted(true))
            EXPECT_FALSE(p->kind == netview::Primitive::Polyline && p->color == netview::Palette_Standard)
                << "a line from (" << p->points.front().x << ", " << p->points.front().y << ") to ("
                << p->points.back().x << ", " << p->points.back().y << ")";
        moveTo(start);
        EXPECT_TRUE(line.startsWith(QStringLiteral("x 1,00  y 0,50  z 0,00 m"))) << line.toStdString();
    }
}

// In the plan with every floor shown, an upper main's plugged end lies over the open end of the main below: a
// plug clicked there goes onto that open end, not refused on the end already closed.
TEST_F(LeftBehind, APlugGoesOntoTheOpenEndUnderAClosedOne) {
    const ZqVectorLong_t_ end(3000, 1000, 0);
    const std::uint32_t upper = drawPipe({0, 1000, 0}, end);
    ASSERT_NE(upper, 0u);
    netview_tests::raiseJoined(view->container().elements().getElem(upper), 2805);
    const std::uint32_t lower = drawPipe({0, 5000, 0}, end + ZqVectorLong_t_(0, 4000, 0));
    ASSERT_NE(lower, 0u);
    for (bldmodel::ZqOpenPoint_t_& o : view->container().elements().getElem(lower)->openings())
        o.aPos.y -= 4000;
    view->refresh();

    // A plug, placed, not the mode's preview of the next one.
    const auto plugged = [&](std::uint32_t id) {
        if (bldmodel::ZqModeABC_t_* mode = view->container().currentMode())
            mode->undraw();
        for (const bldmodel::ZqOpenPoint_t_& o : view->container().elements().getElem(id)->openings())
            if (o.pNeighbour && o.pNeighbour->getKind() == std::uint32_t(pipecalc::RcElem_RBL))
                return true;
        return false;
    };
    netview_tests::placeOne(*view, pipecalc::RcMode_Stopper, end, {0, 1000, 0});
    ASSERT_TRUE(plugged(upper));
    ASSERT_FALSE(plugged(lower));
    netview_tests::placeOne(*view, pipecalc::RcMode_Stopper, end, {0, 1000, 0});
    EXPECT_TRUE(plugged(lower));
    EXPECT_EQ(all(pipecalc::RcElem_RBL).size(), 2u);
}

}  // namespace
