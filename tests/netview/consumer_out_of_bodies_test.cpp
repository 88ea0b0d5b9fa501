/// Consumers placed beside a body that stands in the net, a radiator's or a boiler's, seen from the front with the
/// cursor along the axes. Neither the new body nor the pipes the tool lays for its connections may take up room in
/// the standing body: such a place is refused with the tool's refusal for a place it cannot take and the reason,
/// naming the body, and the net stays as it was; a place with room beside the body is taken.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using bldmodel::ZqModeABC_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::text;

struct Dialogs : netview_tests::ScriptedDialogs {
    Dialogs() { answer = true; }
};

enum class Standing { Radiator, LowRadiator, Boiler };

class ConsumerOutOfBodies : public netview_tests::MouseNet<Dialogs> {
protected:
    /// A fresh net `name` seen from the front, with the standing body; its id.
    ///  - the radiator: dragged from the origin 2 m along x, its body from (0; -0,05; 0,3) to (2; 0,05; 0,8) m, its
    ///    connections leaving it at the origin's end;
    ///  - the low radiator: 0,1 m long from (0; 0; -0,5) m, its body from (0; -0,05; -0,2) to (0,1; 0,05; 0,3) m;
    ///  - the boiler: drawn from (1; 0; 0) to (3; 0; 0) m, its box hanging under its connections from
    ///    (0,8; -0,3; -0,65) to (3,2; 0,3; -0,05) m.
    std::uint32_t netWith(const QString& name, Standing standing) {
        openView(name);
        ZqModeABC_t_::pBeep = [] { ++beeps; };
        QObject::connect(view.get(), &netview::NetView::statusText, &listener,
                         [this](const QString& t) { line = t.toStdString(); });
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        view->setProjectionKind(bldmodel::ZqProjection_Side, 0, 0);
        std::uint32_t kind = pipecalc::RcElem_RHK;
        if (standing == Standing::Radiator) {
            netview_tests::dragBody(*view, pipecalc::RcMode_Radiator, {0, 0, 0}, {4000, 0, 0});
        } else if (standing == Standing::LowRadiator) {
            // On a raster of 0,05 m, for a consumer beside it whose connections come down on either side of it.
            view->container().lRasterSize = 100;
            placeBody(pipecalc::RcMode_Radiator, {0, 0, -1000}, {200, 0, 0});
        } else {
            kind = pipecalc::RcElem_RKES;
            startLine(pipecalc::RcMode_Kess, {2000, 0, 0});
            moveTo({6000, 0, 0});
            click({6000, 0, 0});
            if (view->container().currentMode()->getFlag(ZqModeABC_t_::ZqModeFlag_Orientation))
                click({6000, 0, 2000});
        }
        view->startMode(bldmodel::ZqMode_Free);
        const auto bodies = all(kind);
        EXPECT_EQ(bodies.size(), 1U);
        // Room on the screen for the consumers beside the body.
        view->zoomAll();
        view->zoomBy(0.4F);
        return bodies.empty() ? 0 : bodies.front()->getId();
    }
    /// Drags the body of the tool from `start` by `along` and fixes it there, with a double click where the tool
    /// has put the pointer back, on the start.
    void placeBody(std::int32_t tool, const ZqVectorLong_t_& start, const ZqVectorLong_t_& along) {
        view->startMode(tool);
        // Along the axes the cursor goes one axis at a time: a click along x first, then up or down to the start.
        const ZqVectorLong_t_ was = view->container().currentMode()->getCur3d();
        click({start.x, was.y, was.z});
        moveTo(start);
        click(start);
        doubleClick(start);
        ASSERT_EQ(text(view->container().currentMode()->getOld3d()), text(start)) << "the start";
        moveTo(start + along);
        click(start + along);
        QTest::qWait(int(ZqModeABC_t_::nDoubleClickTime) * 2);
        doubleClick(start);
    }
    /// The elements of the net, without the view's helpers.
    std::size_t netElements() {
        std::size_t n = 0;
        for (const bldmodel::ZqElementsABC_t_* e : view->container().elements())
            n += e->getWorkFlag(bldmodel::ZqElementsABC_t_::ZqWork_Virtual) ? 0 : 1;
        return n;
    }
    std::string refusalText() {
        QString tip, status;
        link().getUserInfo(pipecalc::RcUserInfo_Hk_wrong_pos, tip, status);
        return status.toStdString();
    }

    std::string line;
    QObject listener;
    static inline int beeps = 0;
};

TEST_F(ConsumerOutOfBodies, APlaceWhereTheBodyOrItsConnectionsWouldTakeUpABodysRoomIsRefused) {
    const struct {
        const char* what;
        Standing standing;
        std::int32_t tool;
        std::uint32_t kind;
        ZqVectorLong_t_ start, along;
        const char* reason;  ///< with the standing body's number for %1; none where the place is taken
    } cases[] = {
        // The connections leave the body 0,2 and 0,1 m towards the start's side and go down to the start's height.
        {"connections through a radiator beside it",
         Standing::Radiator,
         pipecalc::RcMode_Radiator,
         pipecalc::RcElem_RHK,
         {4200, 0, 0},
         {4000, 0, 0},
         "Seine Anschlussleitung liefe durch den Heizkörper %1."},
        {"connections clear of a radiator beside it",
         Standing::Radiator,
         pipecalc::RcMode_Radiator,
         pipecalc::RcElem_RHK,
         {4600, 0, 0},
         {4000, 0, 0},
         nullptr},
        // The consumer's connections leave its body downwards near its middle, above the radiator's body.
        {"a consumer's risers down through a radiator",
         Standing::Radiator,
         pipecalc::RcMode_Consumer,
         pipecalc::RcElem_RVB,
         {4400, 0, 1200},
         {-4000, 0, 0},
         "Seine Anschlussleitung liefe durch den Heizkörper %1."},
        // Dragged back along x from beside the low radiator, the consumer's connections come down over it: the
        // supply beyond it, the return through it.
        {"its return through a radiator",
         Standing::LowRadiator,
         pipecalc::RcMode_Radiator,
         pipecalc::RcElem_RHK,
         {-100, 0, 0},
         {-2000, 0, 0},
         "Seine Anschlussleitung liefe durch den Heizkörper %1."},
        {"connections through a boiler",
         Standing::Boiler,
         pipecalc::RcMode_Radiator,
         pipecalc::RcElem_RHK,
         {6600, 0, -2000},
         {4000, 0, 0},
         "Seine Anschlussleitung liefe durch den Kessel %1."},
        {"connections clear of a boiler",
         Standing::Boiler,
         pipecalc::RcMode_Radiator,
         pipecalc::RcElem_RHK,
         {7000, 0, -2000},
         {4000, 0, 0},
         nullptr},
        // Dragged back along the boiler from beyond its end, under its connections.
        {"the body in a boiler",
         Standing::Boiler,
         pipecalc::RcMode_Radiator,
         pipecalc::RcElem_RHK,
         {7000, 0, -1600},
         {-4000, 0, 0},
         "Dort steht schon ein Kessel."},
        {"a special radiator's body in a boiler",
         Standing::Boiler,
         pipecalc::RcMode_Special_Radiator,
         pipecalc::RcElem_RHKE,
         {7000, 0, -1600},
         {-4000, 0, 0},
         "Dort steht schon ein Kessel."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint32_t body = netWith(QString("net%1").arg(n++), c.standing);
        const std::size_t consumers = all(c.kind).size();
        const std::size_t elements = netElements();
        const std::size_t steps = view->container().undoStack().getCount();
        const int before = beeps;
        placeBody(c.tool, c.start, c.along);
        if (!c.reason) {
            view->startMode(bldmodel::ZqMode_Free);
            EXPECT_EQ(all(c.kind).size(), consumers + 1) << "placed";
            continue;
        }
        const QString reason(c.reason);
        EXPECT_EQ(line, refusalText() + " " + (reason.contains("%1") ? reason.arg(body) : reason).toStdString());
        EXPECT_TRUE(view->container().currentMode()->isRedMouse());
        EXPECT_GT(beeps, before) << "the double click beeps";
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(netElements(), elements) << "nothing is placed";
        EXPECT_EQ(view->container().undoStack().getCount(), steps);
    }
}

// "Auswahl kopieren" and "Auswahl verschieben" put a radiator's body under the same rule: moved 2 m back along the
// boiler beside it, the body would stand in the boiler's box. The copy is not made, the moved body stays where it was.
TEST_F(ConsumerOutOfBodies, ARadiatorCopiedOrMovedIntoABoilerStaysOut) {
    const struct {
        const char* what;
        std::int32_t mode;
        const char* told;
    } cases[] = {
        {"copied", bldmodel::ZqMode_SelectCopy, "1 Element der Auswahl konnte hier nicht kopiert werden."},
        // The body goes with its connection pipes and valves, or not at all.
        {"moved", bldmodel::ZqMode_SelectMove,
         "5 Elemente der Auswahl konnten hier nicht abgelegt werden und blieben, wo sie waren."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        netWith(QString("transform%1").arg(n++), Standing::Boiler);
        placeBody(pipecalc::RcMode_Radiator, {7000, 0, -2000}, {4000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        const auto radiators = all(pipecalc::RcElem_RHK);
        ASSERT_EQ(radiators.size(), 1U);
        const auto& body = dynamic_cast<const pipecalc::ZqCubeLikeABC_t_&>(*radiators.front());
        const std::string was = text(body.CubePos);
        view->container().selected().clear();
        view->container().selected().add(body.getId());
        QSignalSpy outcome(view.get(), &netview::NetView::editOutcome);

        const ZqVectorLong_t_ grip = body.open(0).aPos, to = grip + ZqVectorLong_t_(-4000, 0, 0);
        view->startMode(c.mode);
        level(grip);
        click(grip);
        moveTo(to);
        ASSERT_EQ(text(view->container().currentMode()->getCur3d()), text(to));
        click(to);
        doubleClick(to);
        view->startMode(bldmodel::ZqMode_Free);

        const auto after = all(pipecalc::RcElem_RHK);
        EXPECT_EQ(after.size(), 1U) << "no copy";
        if (!after.empty()) {
            EXPECT_EQ(text(dynamic_cast<const pipecalc::ZqCubeLikeABC_t_&>(*after.front()).CubePos), was);
        }
        ASSERT_FALSE(outcome.isEmpty());
        EXPECT_EQ(outcome.last().at(0).toString().toStdString(), c.told);
    }
}

// The rule holds both ways: the boiler moved 2 m along towards the radiator beside it, its box would take up the
// radiator's room; it does not go there.
TEST_F(ConsumerOutOfBodies, ABoilerMovedIntoARadiatorStaysOut) {
    netWith("boilerMoved", Standing::Boiler);
    placeBody(pipecalc::RcMode_Radiator, {7000, 0, -2000}, {4000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    ASSERT_EQ(all(pipecalc::RcElem_RHK).size(), 1U);
    const auto boilers = all(pipecalc::RcElem_RKES);
    ASSERT_EQ(boilers.size(), 1U);
    const auto& box = dynamic_cast<const pipecalc::ZqCubeLikeABC_t_&>(*boilers.front());
    const std::string was = text(box.CubePos);
    view->container().selected().clear();
    view->container().selected().add(box.getId());

    const ZqVectorLong_t_ grip = box.open(0).aPos, to = grip + ZqVectorLong_t_(4000, 0, 0);
    view->startMode(bldmodel::ZqMode_SelectMove);
    level(grip);
    click(grip);
    moveTo(to);
    ASSERT_EQ(text(view->container().currentMode()->getCur3d()), text(to));
    click(to);
    doubleClick(to);
    view->startMode(bldmodel::ZqMode_Free);

    // A piece that cannot be laid down where a move takes it is dropped from the move (and told so); it never
    // stands in another body.
    const auto after = all(pipecalc::RcElem_RKES);
    ASSERT_LE(after.size(), 1U);
    if (!after.empty()) {
        EXPECT_EQ(text(dynamic_cast<const pipecalc::ZqCubeLikeABC_t_&>(*after.front()).CubePos), was)
            << "the boiler's box would stand in the radiator's body";
    }
    view->undo();
    EXPECT_EQ(all(pipecalc::RcElem_RKES).size(), 1U) << "undo brings the boiler back";
}

}  // namespace
