/// An element placed with a click waits for the click that turns it. Left before the pointer has shown any turn (it
/// rests where the element was placed, and the marker is red), the element stays as its placing click placed it:
/// Escape, another tool, undo and the window's close each keep it as a step of its own.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqModeABC_t_;
using corelib::ZqVectorLong_t_;

/// Where an element stands and which way it is turned, as the picture shows it.
struct Placed {
    std::vector<ZqVectorLong_t_> openings;
    corelib::ZqVectorFloat_t_ side;  ///< the element's Y axis
    bool operator==(const Placed&) const = default;
};

Placed placedOf(const ZqElementsABC_t_& e) {
    Placed p;
    for (std::uint16_t i = 0; i < e.getOpenCount(); ++i)
        p.openings.push_back(e.open(i).aPos);
    p.side = e.getBase(1);
    return p;
}

std::ostream& operator<<(std::ostream& out, const Placed& p) {
    for (const ZqVectorLong_t_& at : p.openings)
        out << "(" << at.x << "," << at.y << "," << at.z << ") ";
    return out << "side (" << p.side.x << "," << p.side.y << "," << p.side.z << ")";
}

class UnturnedLeave : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    void freshNet(const QString& name, std::int32_t projection, bool raster) {
        openView(name);
        view->setProjectionKind(projection, 0, 0);
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        if (!raster)
            view->container().resetFlag(bldmodel::ZqDataContainer_t_::rasterOn);
        ZqModeABC_t_::pBeep = [] { ++beeps; };
        beeps = 0;
    }
    ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    std::size_t steps() { return view->container().undoStack().getCount(); }
    /// The only element of the kind the net holds, the mode's preview included, as it is shown.
    std::optional<Placed> shown(std::int32_t kind) {
        std::optional<Placed> found;
        for (ZqElementsABC_t_* e : view->container().elements())
            if (e->getKind() == std::uint32_t(kind)) {
                if (found)
                    return std::nullopt;
                found = placedOf(*e);
            }
        return found;
    }
    /// The same without the preview: what the net holds.
    std::vector<Placed> kept(std::int32_t kind) {
        std::vector<Placed> out;
        for (ZqElementsABC_t_* e : all(kind))
            out.push_back(placedOf(*e));
        return out;
    }
    /// The click the pointer rests on after placing: no turn is shown, and the net is asked for none.
    void expectWaitingUnturned() {
        ASSERT_NE(mode().getFlag(ZqModeABC_t_::ZqModeFlag_Orientation), 0U) << "the element waits for its turn";
        ASSERT_TRUE(mode().isRedMouse()) << "no turn shown yet";
    }

    static inline int beeps = 0;
};

const struct {
    const char* what;
    std::int32_t projection;
} views[] = {{"plan", bldmodel::ZqProjection_Top}, {"isometric", bldmodel::ZqProjection_Isometrie}};

const struct Road {
    const char* what;
    std::int32_t tool;  ///< the tool chosen; 0 for Escape, -1 for undo, -2 for the close of the window
} roads[] = {
    {"Escape", 0},
    {"select tool", bldmodel::ZqMode_Select},
    {"pipe tool", pipecalc::RcMode_PipeTo},
    {"radiator tool", pipecalc::RcMode_Radiator},
    {"zoom window tool", bldmodel::ZqMode_ZoomWin},
    {"root tool again", pipecalc::RcMode_Root},
    {"undo", -1},
    {"close", -2},
};

TEST_F(UnturnedLeave, ARootLeftBeforeItsTurnIsShownStaysAsItsClickPlacedIt) {
    for (const auto& v : views)
        for (const bool raster : {true, false})
            for (const Road& road : roads) {
                SCOPED_TRACE(std::string(v.what) + (raster ? ", raster" : ", no raster") + ", " + road.what);
                freshNet(QString("root_%1_%2_%3").arg(v.projection).arg(raster).arg(road.tool), v.projection, raster);
                view->startMode(pipecalc::RcMode_Root);
                const ZqVectorLong_t_ at(2000, 2000, 0), end(2000, 1600, 0);
                level(at);
                moveTo(at);
                click(at);
                doubleClick(at);
                moveTo(end);
                const std::optional<Placed> before = shown(pipecalc::RcElem_ROOT);
                ASSERT_TRUE(before) << "the root is shown before its click";
                click(end);
                expectWaitingUnturned();
                // A turning click where no turn is shown is refused with the warning sound; the root still waits.
                const int beepsBefore = beeps;
                click(end);
                EXPECT_EQ(beeps, beepsBefore + 1);
                expectWaitingUnturned();
                const std::size_t stepsBefore = steps();
                if (road.tool == 0)
                    QTest::keyClick(view.get(), Qt::Key_Escape);
                else if (road.tool == -1)
                    view->undo();
                else if (road.tool == -2)
                    view->endHeldStep();
                else
                    view->startMode(road.tool);
                if (road.tool == -1) {
                    // Undo takes back the root as a step of its own, which redo brings back.
                    EXPECT_TRUE(kept(pipecalc::RcElem_ROOT).empty());
                    EXPECT_EQ(steps(), stepsBefore);
                    ASSERT_TRUE(view->container().canRedo());
                    view->redo();
                } else {
                    EXPECT_EQ(steps(), stepsBefore + 1) << "a step of its own";
                }
                if (road.tool > 0) {
                    EXPECT_EQ(mode().getName(), road.tool);
                }
                EXPECT_EQ(mode().getFlag(ZqModeABC_t_::ZqModeFlag_Orientation), 0U);
                EXPECT_EQ(kept(pipecalc::RcElem_ROOT), std::vector<Placed>{*before});
                EXPECT_TRUE(view->container().elements().test(nullptr, 0));
                view->startMode(bldmodel::ZqMode_Free);
                view->undo();
                EXPECT_TRUE(kept(pipecalc::RcElem_ROOT).empty());
                view->redo();
                EXPECT_EQ(kept(pipecalc::RcElem_ROOT), std::vector<Placed>{*before});
            }
}

// The boiler is drawn as the root is; the pump is placed on a pipe and turned along it. Left unturned, each stays as
// it was shown before its click, the pump on its pipe with the pipe divided at it.
TEST_F(UnturnedLeave, ABoilerOrPumpLeftBeforeItsTurnIsShownStaysAsItsClickPlacedIt) {
    for (const auto& v : views) {
        SCOPED_TRACE(v.what);
        freshNet(QString("boiler_%1").arg(v.projection), v.projection, true);
        view->startMode(pipecalc::RcMode_Kess);
        const ZqVectorLong_t_ at(2000, 2000, 0), end(4000, 2000, 0);
        level(at);
        moveTo(at);
        click(at);
        doubleClick(at);
        moveTo(end);
        const std::optional<Placed> boiler = shown(pipecalc::RcElem_RKES);
        ASSERT_TRUE(boiler);
        click(end);
        expectWaitingUnturned();
        QTest::keyClick(view.get(), Qt::Key_Escape);
        EXPECT_EQ(kept(pipecalc::RcElem_RKES), std::vector<Placed>{*boiler});
        EXPECT_TRUE(view->container().elements().test(nullptr, 0));

        freshNet(QString("pump_%1").arg(v.projection), v.projection, true);
        view->setMoveModeOf(bldmodel::ZqMove_freeXY);
        drawPipe({0, 6000, 0}, {8000, 6000, 0});
        view->startMode(pipecalc::RcMode_Pump);
        const ZqVectorLong_t_ on(4000, 6000, 0);
        level(on);
        moveTo(on);
        const std::optional<Placed> pump = shown(pipecalc::RcElem_RP);
        ASSERT_TRUE(pump);
        click(on);
        expectWaitingUnturned();
        const std::size_t stepsBefore = steps();
        view->startMode(bldmodel::ZqMode_Select);
        EXPECT_EQ(steps(), stepsBefore + 1);
        EXPECT_EQ(kept(pipecalc::RcElem_RP), std::vector<Placed>{*pump});
        EXPECT_EQ(all(pipecalc::RcElem_RR).size(), 2U) << "the pipe divided at the pump";
        EXPECT_TRUE(view->container().elements().test(nullptr, 0));
    }
}

// A root started on a pipe, where the net takes it in no turn (from the middle of the pipe, or from its end along
// it), is refused at its click with the warning sound: nothing is placed, and the root is drawn on from its start.
TEST_F(UnturnedLeave, ARootTheNetRefusesAtItsClickIsRefusedAloud) {
    const struct {
        const char* what;
        ZqVectorLong_t_ start, end;
    } cases[] = {
        {"across from the middle of a pipe", {4000, 6000, 0}, {4000, 5600, 0}},
        {"along from the end of a pipe", {8000, 6000, 0}, {8400, 6000, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshNet(QString("refused_%1").arg(c.start.x), bldmodel::ZqProjection_Top, true);
        view->setMoveModeOf(bldmodel::ZqMove_freeXY);
        drawPipe({0, 6000, 0}, {8000, 6000, 0});
        view->startMode(pipecalc::RcMode_Root);
        level(c.start);
        moveTo(c.start);
        click(c.start);
        doubleClick(c.start);
        moveTo(c.end);
        ASSERT_TRUE(mode().isRedMouse());
        const std::size_t stepsBefore = steps();
        const int beepsBefore = beeps;
        click(c.end);
        EXPECT_EQ(beeps, beepsBefore + 1);
        EXPECT_EQ(mode().getFlag(ZqModeABC_t_::ZqModeFlag_Orientation), 0U);
        EXPECT_EQ(mode().getOld3d(), c.start) << "the root is drawn on from its start";
        EXPECT_EQ(steps(), stepsBefore);
        EXPECT_TRUE(all(pipecalc::RcElem_ROOT).empty());
    }
}

}  // namespace
