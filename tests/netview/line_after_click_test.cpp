/// The status line under the net tells where the cursor is and, while a tool draws from a start, how long the way
/// to the cursor is. After a click that ends a step, and after a change of tool, it tells of what follows: a way
/// the click has just placed, or the last tool drew, is no longer told.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/snap/geometry.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using bldmodel::ZqModeABC_t_;
using corelib::ZqVectorLong_t_;

class LineAfterClick : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A new window on a new net, its line heard.
    void fresh(const QString& name) {
        openView(name);
        QObject::connect(view.get(), &netview::NetView::coordinates, [this](const QString& text) { line = text; });
    }
    ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    /// The line at a cursor with no way to tell of.
    static std::string at(const ZqVectorLong_t_& p) {
        const auto metres = [](std::int32_t v) { return float(v * bldmodel::ZqVectorFrame_t_::fInternalToMeter); };
        return netview::NetView::drawInfoText({metres(p.x), metres(p.y), metres(p.z)}, std::nullopt, 0, false)
            .toStdString();
    }
    /// The start of a drawing tool fixed at `p` by a click and a double click.
    void fixStart(const ZqVectorLong_t_& p) {
        level(p);
        moveTo(p);
        click(p);
        doubleClick(p);
    }

    QString line;
};

// After each click that ends a stretch the next one starts under the pointer: the line tells the new start, with
// no length. The root's turning click hands over to the pair, which starts at the root's supply point.
TEST_F(LineAfterClick, AClickThatEndsAStretchTellsTheStartOfTheNext) {
    const ZqVectorLong_t_ a(2000, 2000, 0), b(2000, -2000, 0), c(6000, -2000, 0);
    const struct {
        const char* what;
        std::function<void()> draw;             ///< up to the pointer resting on the click just made
        std::function<ZqVectorLong_t_()> next;  ///< where the step that follows starts
    } cases[] = {
        {"pipe",
         [&] {
             view->startMode(pipecalc::RcMode_PipeTo);
             fixStart(a);
             moveTo(b);
             ASSERT_NE(line.indexOf(QStringLiteral("Länge 2,00 m")), -1) << line.toStdString();
             click(b);
         },
         [&] { return b; }},
        {"pair",
         [&] {
             view->startMode(pipecalc::RcMode_Double);
             fixStart(a);
             moveTo(b);
             click(b);
         },
         [&] { return b; }},
        {"root placed",
         [&] {
             view->startMode(pipecalc::RcMode_Root);
             fixStart(a);
             moveTo(a + ZqVectorLong_t_(0, -400, 0));
             click(a + ZqVectorLong_t_(0, -400, 0));
         },
         [&] { return a + ZqVectorLong_t_(0, -400, 0); }},
        {"root turned",
         [&] {
             view->startMode(pipecalc::RcMode_Root);
             fixStart(a);
             moveTo(a + ZqVectorLong_t_(0, -400, 0));
             click(a + ZqVectorLong_t_(0, -400, 0));
             moveTo(c);
             ASSERT_NE(line.indexOf(QStringLiteral("Länge")), -1) << "the turn's way: " << line.toStdString();
             click(c);
             ASSERT_EQ(mode().getName(), pipecalc::RcMode_Double);
         },
         [&] { return a; }},
        {"free mode's help line",
         [&] {
             view->startMode(bldmodel::ZqMode_Free);
             fixStart(a);
             moveTo(b);
             click(b);
         },
         [&] { return b; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh(QString("line_%1").arg(c.what));
        c.draw();
        EXPECT_EQ(line.toStdString(), at(c.next()));
        EXPECT_EQ(mode().getOld3d(), c.next());
    }
}

// A tool chosen while the line tells a way, by its button, by Escape, or by a redo that starts the tool anew, has
// no start yet: the line tells the cursor alone.
TEST_F(LineAfterClick, AChangeOfToolTellsTheCursorWithoutTheWayOfTheToolBefore) {
    const ZqVectorLong_t_ a(2000, 2000, 0), b(2000, -2000, 0);
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"select tool", [&] { view->startMode(bldmodel::ZqMode_Select); }},
        {"root tool", [&] { view->startMode(pipecalc::RcMode_Root); }},
        {"pump tool", [&] { view->startMode(pipecalc::RcMode_Pump); }},
        {"radiator tool", [&] { view->startMode(pipecalc::RcMode_Radiator); }},
        {"redo", [&] { view->redo(); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        fresh(QString("tool_%1").arg(change.what));
        // A pipe drawn and taken back, for the redo to bring back.
        drawPipe({0, 8000, 0}, {4000, 8000, 0});
        view->undo();
        view->startMode(pipecalc::RcMode_PipeTo);
        fixStart(a);
        moveTo(b);
        ASSERT_NE(line.indexOf(QStringLiteral("Länge 2,00 m")), -1) << line.toStdString();
        change.change();
        EXPECT_EQ(line.toStdString(), at(mode().getCur3d()));
    }
}

}  // namespace
