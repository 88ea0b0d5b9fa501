// Copying, moving and turning selections and placing point elements: the net stays whole, the preview's take-back
// leaves it as it was, and undo and redo give the bytes of the net before and after the edit.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/mode.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/element_list.h"
#include "bldmodel/net/virtual_elements.h"
#include "netview/net_view.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/example_net.h"
#include "pipecalc/net/module_file.h"
#include "pipecalc/net/net_builder.h"
#include "pipecalc/records/pipe_record.h"

#include "mouse_net.h"
#include "turning_dialogs.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class TransformEdits : public netview_tests::MouseNet<netview_tests::TurningDialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        dialogs.answer = true;
    }

    /// What is wrong with the links of the net: its own test, and each opening that names a missing neighbour or
    /// holds another object than the one of the id it names.
    std::string linkFaults() {
        std::string out;
        bldmodel::ZqElementList_t_& list = view->container().elements();
        try {
            if (!list.test(nullptr, 0))
                out += "the net test fails; ";
        } catch (const std::exception& error) {
            out += std::string("the net test throws ") + error.what() + "; ";
        }
        for (ZqElementsABC_t_* e : list)
            for (const bldmodel::ZqOpenPoint_t_& o : e->openings()) {
                if (!o.hasNeighbour())
                    continue;
                const ZqElementsABC_t_* named = list.getElem(o.lNeighbourID);
                if (!named)
                    out += std::to_string(e->getId()) + " names the missing " + std::to_string(o.lNeighbourID) + "; ";
                else if (o.pNeighbour && o.pNeighbour != named)
                    out += std::to_string(e->getId()) + " holds a stale " + std::to_string(o.lNeighbourID) + "; ";
            }
        return out;
    }

    std::size_t count(std::int32_t kind) { return all(kind).size(); }

    /// The elements of the kinds, selected alone.
    void selectKinds(std::initializer_list<std::int32_t> kinds) {
        view->container().selected().clear();
        for (std::int32_t kind : kinds)
            for (ZqElementsABC_t_* e : all(kind))
                view->container().selected().add(e->getId());
    }

    /// Grabs the selection at `grip` in the mode, drags it to `to` and fixes it there.
    void drag(std::int32_t mode, const Vector& grip, const Vector& to) {
        view->startMode(mode);
        level(grip);
        click(grip);
        moveTo(to);
        click(to);
        doubleClick(to);
        view->startMode(bldmodel::ZqMode_Free);
    }

    /// Selects what a rectangle dragged from `from` to `to` in the selection mode takes.
    void selectRectangle(const Vector& from, const Vector& to) {
        view->startMode(bldmodel::ZqMode_Select);
        moveTo(from);
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(from));
        QMouseEvent drag(QEvent::MouseMove, pixelOf(to), view->mapToGlobal(pixelOf(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view.get(), &drag);
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(to));
    }

    /// The last thing the view said of a copy, move or turn; "-" when it said nothing.
    static std::string lastOutcome(const QSignalSpy& outcome) {
        return outcome.isEmpty() ? "-" : outcome.last().at(0).toString().toStdString();
    }

    /// The edit is one undo step whose undo and redo give the bytes before and after it.
    void expectOneStep(const QByteArray& before, std::size_t depth) {
        const QByteArray after = netBytes();
        ASSERT_EQ(view->container().undoStack().getCount(), depth + 1);
        view->undo();
        EXPECT_EQ(linkFaults(), "") << "after undo";
        EXPECT_TRUE(netBytes() == before) << "undo gives the bytes before the edit";
        view->redo();
        EXPECT_EQ(linkFaults(), "") << "after redo";
        EXPECT_TRUE(netBytes() == after) << "redo gives the bytes after the edit";
    }
};

TEST_F(TransformEdits, ACopyThatCannotStartOnACornerLeavesTheCornersJoint) {
    // A corner has a two-way joint with both openings in one place. A pipe copied from there along one of the
    // corner's pipes cannot be placed; it is no joint, and the joint with the links of both pipes stays.
    drawPipe({0, 0, 0}, {4000, 0, 0});
    drawPipe({4000, 0, 0}, {4000, 4000, 0});
    ASSERT_EQ(count(pipecalc::RcElem_RGLA), 1u);
    const std::uint32_t loose = drawPipe({0, -6000, 0}, {0, -4000, 0});
    view->container().selected().clear();
    view->container().selected().add(loose);
    const QByteArray before = netBytes();
    const std::size_t depth = view->container().undoStack().getCount();

    drag(bldmodel::ZqMode_SelectCopy, {0, -6000, 0}, {4000, 0, 0});
    EXPECT_EQ(linkFaults(), "");
    EXPECT_EQ(count(pipecalc::RcElem_RGLA), 1u);
    if (view->container().undoStack().getCount() > depth)
        expectOneStep(before, depth);
    else
        EXPECT_TRUE(netBytes() == before) << "a copy that is not made changes nothing";
}

TEST_F(TransformEdits, PiecesOfOneCopyThatLieOnEachOtherKeepTheirKinds) {
    // A universal pipe drawn along a pipe lies on the pipe's openings. Copied together to where the pipe's copy
    // meets another pipe, each copy stays what it was, and the universal pipe takes no link of the pipe.
    drawPipe({0, 0, 0}, {4000, 0, 0});
    drawPipe({0, 4000, 0}, {0, 8000, 0});
    view->startMode(bldmodel::ZqMode_Universal);
    level({0, 0, 0});
    click({0, 0, 0});
    doubleClick({0, 0, 0});
    moveTo({4000, 0, 0});
    click({4000, 0, 0});
    doubleClick({4000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    ASSERT_EQ(count(bldmodel::ZqVirtual_universalPipe), 1u);
    view->container().selected().clear();
    view->container().selected().add(all(pipecalc::RcElem_RR).front()->getId());
    view->container().selected().add(all(bldmodel::ZqVirtual_universalPipe).front()->getId());
    const QByteArray before = netBytes();
    const std::size_t depth = view->container().undoStack().getCount();

    drag(bldmodel::ZqMode_SelectCopy, {0, 0, 0}, {0, 4000, 0});
    EXPECT_EQ(linkFaults(), "");
    EXPECT_EQ(count(pipecalc::RcElem_RR), 3u);
    EXPECT_EQ(count(bldmodel::ZqVirtual_universalPipe), 2u);
    for (const ZqElementsABC_t_* u : all(bldmodel::ZqVirtual_universalPipe))
        for (const bldmodel::ZqOpenPoint_t_& o : u->openings())
            EXPECT_FALSE(o.hasNeighbour()) << "a universal pipe is linked to no pipe";
    expectOneStep(before, depth);
}

TEST_F(TransformEdits, ACopyLaidOnALinkedPipeOfOtherDataTakesOverItsLinks) {
    // A pipe of other data copied exactly onto a pipe that is linked at a corner takes that pipe's place, and with
    // it its link to the corner's joint. Both are return pipes: a supply pipe does not go onto the return.
    const auto drawReturn = [this](const std::vector<Vector>& points) {
        view->startMode(pipecalc::RcMode_PipeBack);
        level(points.front());
        click(points.front());
        doubleClick(points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            click(points[i]);
        doubleClick(points.back());
        view->startMode(bldmodel::ZqMode_Free);
    };
    drawReturn({{0, 4000, 0}, {4000, 4000, 0}, {4000, 8000, 0}});
    ASSERT_EQ(count(pipecalc::RcElem_RGLA), 1u);
    drawReturn({{0, 0, 0}, {4000, 0, 0}});
    const auto pipes = all(pipecalc::RcElem_RR);
    ASSERT_EQ(pipes.size(), 3u);
    const std::uint32_t copied = pipes.back()->getId();
    auto* pipe = dynamic_cast<pipecalc::RcElementsABC_t_*>(view->container().elements().getElem(copied));
    ASSERT_TRUE(pipe && pipe->getPipeData());
    ASSERT_EQ(pipe->open(0).aPos, Vector(0, 0, 0));
    pipe->getPipeData()->TempEnv += 5;
    view->container().selected().clear();
    view->container().selected().add(copied);
    const QByteArray before = netBytes();
    const std::size_t depth = view->container().undoStack().getCount();

    drag(bldmodel::ZqMode_SelectCopy, {2000, 0, 0}, {2000, 4000, 0});
    EXPECT_EQ(linkFaults(), "");
    EXPECT_EQ(count(pipecalc::RcElem_RGLA), 1u);
    expectOneStep(before, depth);
}

TEST_F(TransformEdits, APointElementThatDividesAPipeTakesItsPreviewBackWithTheValveOnTheOtherHalf) {
    // A valve sits on the pipe beyond the point where the element goes. The preview divides the pipe and the
    // valve then sits on the new half; taking the preview back must put the valve back on the whole pipe.
    const struct {
        std::int32_t mode;
        const char* name;
    } kinds[] = {{pipecalc::RcMode_Mixer, "mixer"},
                 {pipecalc::RcMode_Pump, "pump"},
                 {pipecalc::RcMode_Stopper, "stopper"},
                 {pipecalc::RcMode_Transition, "transition"},
                 {pipecalc::RcMode_Floor, "floor end"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        openView(k.name);
        drawPipe({0, 0, 0}, {8000, 0, 0});
        view->startMode(pipecalc::RcMode_Valve);
        level({2000, 0, 0});
        click({2000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(count(pipecalc::RcElem_RVE), 1u);
        const QByteArray before = netBytes();
        const std::size_t depth = view->container().undoStack().getCount();

        view->startMode(k.mode);
        level({4000, 0, 0});
        moveTo({4000, 0, 0});
        moveTo({4000, 0, 0});
        view->container().currentMode()->reversePreview();
        EXPECT_EQ(linkFaults(), "") << "after the preview";
        EXPECT_TRUE(netBytes() == before) << "the preview taken back leaves the net as it was";

        click({4000, 0, 0});
        if (view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation)) {
            moveTo({4000, 2000, 0});
            click({4000, 2000, 0});
        }
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(linkFaults(), "") << "after the placing";
        if (view->container().undoStack().getCount() > depth)
            expectOneStep(before, depth);
    }
}

TEST_F(TransformEdits, AMixerTakenAwayFromItsPipesLeavesAFittingOfThemInItsPlace) {
    // A mixer with a pipe at its run and one at its side links two pipes at an angle, with a third pipe at the run
    // it links three. Taken away, by a delete or by a move, the pipes cannot be linked to each other directly: a
    // joint or a tee takes the mixer's place, and a moved mixer goes along to where it is dragged.
    const struct {
        const char* name;
        bool through;
        bool move;
        std::int32_t fitting;
    } cases[] = {{"corner, deleted", false, false, pipecalc::RcElem_RGLA},
                 {"corner, moved", false, true, pipecalc::RcElem_RGLA},
                 {"three pipes, deleted", true, false, pipecalc::RcElem_RT},
                 {"three pipes, moved", true, true, pipecalc::RcElem_RT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openView(c.name);
        drawPipe({0, 0, 0}, {4000, 0, 0});
        view->startMode(pipecalc::RcMode_Mixer);
        level({4000, 0, 0});
        moveTo({4000, 0, 0});
        click({4000, 0, 0});
        if (view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation)) {
            moveTo({4000, 2000, 0});
            click({4000, 2000, 0});
        }
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(count(pipecalc::RcElem_RMIV), 1u);
        // The side pipe comes in at the mixer's free opening across the run.
        Vector side;
        for (const bldmodel::ZqOpenPoint_t_& o : all(pipecalc::RcElem_RMIV).front()->openings())
            if (!o.hasNeighbour() && std::abs(o.aOpenX.x) < 0.5f)
                side = Vector(0, o.aOpenX.y > 0 ? -4000 : 4000, 0);
        ASSERT_NE(side, Vector());
        drawPipe(Vector(4000, 0, 0) + side, {4000, 0, 0});
        if (c.through)
            drawPipe({8000, 0, 0}, {4000, 0, 0});
        ZqElementsABC_t_* mixer = all(pipecalc::RcElem_RMIV).front();
        int linked = 0;
        for (const bldmodel::ZqOpenPoint_t_& o : mixer->openings())
            linked += o.hasNeighbour();
        ASSERT_EQ(linked, c.through ? 3 : 2) << "the fixture no longer links the mixer so";
        ASSERT_EQ(linkFaults(), "");
        view->document().drawSelection(false);
        view->container().selected().clear();
        view->container().selected().add(mixer->getId());
        // Selected in the selection mode, which shows what a delete takes.
        view->startMode(bldmodel::ZqMode_Select);
        const QByteArray before = netBytes();
        const std::size_t depth = view->container().undoStack().getCount();

        if (c.move)
            drag(bldmodel::ZqMode_SelectMove, {4000, 0, 0}, {12000, -4000, 0});
        else
            view->deleteSelection();
        EXPECT_EQ(linkFaults(), "");
        EXPECT_EQ(count(pipecalc::RcElem_RMIV), c.move ? 1u : 0u);
        EXPECT_EQ(count(c.fitting), 1u);
        expectOneStep(before, depth);
    }
}

TEST_F(TransformEdits, ARadiatorTurnedOntoAPipeStaysOneRadiator) {
    // A radiator on the pipe that comes down to it from a corner, turned with that pipe by 90 degrees about the
    // corner, comes to lie along another pipe, which its openings divide. The piece cut from that pipe between
    // the openings stays a pipe, not a second copy of the radiator.
    {
        pipecalc::NetBuilder net;
        constexpr double z = 0.3;
        auto* down = net.pipe({4.5, 4.1, z}, {4.5, 0.5, z});
        auto* radiator = net.consumer({4.5, 0.5, z}, {5.5, 0.5, z}, 1000);
        if (auto* body = dynamic_cast<pipecalc::RcCubeConsumer*>(radiator)) {
            body->setBaseAxis(0, {1, 0, 0});
            body->setBaseAxis(1, {0, 1, 0});
            body->setBaseAxis(2, {0, 0, 1});
            body->CubeSize = Vector(2000, 200, 1200);
            body->CubePos = pipecalc::NetAt{4.5, 0.45, z - 0.05}.units();
        }
        auto* up = net.pipe({5.5, 0.5, z}, {5.5, 3, z});
        auto* corner = net.point(pipecalc::RcElem_RGLA, {4.5, 4.1, z});
        auto* along = net.pipe({4.5, 4.1, z}, {7, 4.1, z});
        net.pipe({0.9, 1, z}, {0.9, 5, z});
        net.link(along, 1, corner, 1);
        net.link(corner, 2, down, 1);
        net.link(down, 2, radiator, 1);
        net.link(radiator, 2, up, 1);
        ASSERT_TRUE(net.init());
        net.list.save(folder.filePath("turned_rcd.zq3"), pipecalc::rcVersion);
    }
    openView("turned");
    const Vector corner(9000, 8200, 600);
    ASSERT_EQ(count(pipecalc::RcElem_RHK), 1u);
    const ZqElementsABC_t_* radiator = all(pipecalc::RcElem_RHK).front();
    view->container().selected().clear();
    view->container().selected().add(radiator->getId());
    view->container().selected().add(radiator->open(0).lNeighbourID);
    dialogs.turn.fAngle = 90;
    const QByteArray before = netBytes();
    const std::size_t depth = view->container().undoStack().getCount();

    drag(bldmodel::ZqMode_SelectRotMir, corner, corner + Vector(0, 6000, 0));
    ASSERT_EQ(view->container().undoStack().getCount(), depth + 1) << "the turn is made";
    EXPECT_EQ(linkFaults(), "");
    EXPECT_EQ(count(pipecalc::RcElem_RHK), 1u);
    expectOneStep(before, depth);
}

TEST_F(TransformEdits, ACopyOfOtherDataLaidOnACornersJointTakesItsPlaceOnlyWhereItsEndsGoTheSameWays) {
    // A corner's joint has both openings in one place. A copy of other data that lands exactly on it takes its
    // place, and with it the link at each of the two ends. The joint of a corner whose legs go other ways is no
    // stand-in: the corner stays as it was. Either way both pipes hold the joint the net names.
    struct Case {
        const char* what;
        bool turned;
        std::int32_t x;
    };
    const auto jointAt = [&](std::int32_t x) -> ZqElementsABC_t_* {
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RGLA))
            if (e->open(0).aPos == ZqVectorLong_t_(x + 4000, 0, 0))
                return e;
        return nullptr;
    };
    for (const Case& c : {Case{"legs the same ways", false, 0}, Case{"one leg the other way", true, 20000}}) {
        SCOPED_TRACE(c.what);
        drawPipe({c.x, 0, 0}, {c.x + 4000, 0, 0});
        drawPipe({c.x + 4000, 0, 0}, {c.x + 4000, 4000, 0});
        ZqElementsABC_t_* joint = jointAt(c.x);
        ASSERT_TRUE(joint);
        ZqElementsABC_t_* copy = joint->clone();
        for (bldmodel::ZqOpenPoint_t_& o : copy->openings())
            o.resetNeighbour();
        if (c.turned)
            copy->open(1).aOpenX = -copy->open(1).aOpenX;
        auto* calc = dynamic_cast<pipecalc::RcElementsABC_t_*>(copy);
        ASSERT_TRUE(calc && calc->getPipeData());
        calc->getPipeData()->TempEnv += 5;
        bldmodel::ZqElementList_t_ placed;
        placed.add(copy);

        view->document().netEditing().correctElements(nullptr, placed, true);
        EXPECT_EQ(linkFaults(), "");
        ZqElementsABC_t_* now = jointAt(c.x);
        ASSERT_TRUE(now);
        EXPECT_EQ(now, c.turned ? joint : copy) << "the copy stands in the joint's place only as a stand-in";
        for (const bldmodel::ZqOpenPoint_t_& o : now->openings())
            EXPECT_TRUE(o.hasNeighbour()) << "the joint keeps a pipe at each end";
    }
}

TEST_F(TransformEdits, AnExtraGoesWithTheElementItSitsOnAndIsLeftOutWithIt) {
    // A valve on a loose pipe, copied or moved with it so that the pipe would start at a corner and cannot be placed
    // there: the valve would come to lie on the corner's other pipe, but it goes only where its pipe goes. The copy
    // places nothing; the move takes out both, as it takes out every piece that does not fit at its target.
    const struct {
        const char* what;
        std::int32_t mode;
        const char* told;
    } cases[] = {{"copy", bldmodel::ZqMode_SelectCopy, "2 Elemente der Auswahl konnten hier nicht kopiert werden."},
                 {"move", bldmodel::ZqMode_SelectMove,
                  "2 Elemente der Auswahl konnten hier nicht abgelegt werden und wurden entfernt."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openView(c.what);
        drawPipe({0, 0, 0}, {4000, 0, 0});
        drawPipe({4000, 0, 0}, {4000, 4000, 0});
        const std::uint32_t loose = drawPipe({0, -6000, 0}, {0, -4000, 0});
        view->startMode(pipecalc::RcMode_Valve);
        level({0, -5000, 0});
        click({0, -5000, 0});
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(count(pipecalc::RcElem_RVE), 1u);
        ASSERT_EQ(all(pipecalc::RcElem_RVE).front()->open(0).lNeighbourID, loose) << "the valve sits on the pipe";
        view->container().selected().clear();
        view->container().selected().add(loose);
        view->container().selected().add(all(pipecalc::RcElem_RVE).front()->getId());
        const QByteArray before = netBytes();
        const std::size_t depth = view->container().undoStack().getCount();
        QSignalSpy outcome(view.get(), &netview::NetView::editOutcome);

        drag(c.mode, {0, -6000, 0}, {4000, 0, 0});
        EXPECT_EQ(linkFaults(), "");
        EXPECT_EQ(lastOutcome(outcome), c.told);
        if (c.mode == bldmodel::ZqMode_SelectCopy) {
            EXPECT_EQ(count(pipecalc::RcElem_RVE), 1u) << "no valve without its pipe";
            EXPECT_EQ(view->container().undoStack().getCount(), depth) << "a copy that places nothing is no step";
            EXPECT_TRUE(netBytes() == before);
        } else {
            EXPECT_EQ(count(pipecalc::RcElem_RVE), 0u) << "no valve without its pipe";
            expectOneStep(before, depth);
        }
    }
}

TEST_F(TransformEdits, ACopyOfTheExampleRadiatorPlacesAllOrTellsWhatItLeftOut) {
    // The rectangle round the kitchen radiator takes the radiator and the valve drawn at its return end, which sits
    // on the return pipe; the pipe is not selected. Turned, mirrored or copied onto the radiator's own pipes, the
    // copy's radiator cannot stand there: one connection lies on the point where the original is joined, or its
    // body runs through the original's. Nothing of it is placed, the valve neither, and the status line says so.
    // A copy to free room places the radiator and tells of the valve, which has no pipe there.
    struct Case {
        const char* what;
        std::int32_t mode;
        float angle;
        bool mirror;
        Vector grip, to;
        bool placed;
        const char* told;
    };
    const Vector supplyEnd(16200, 1000, 600), returnEnd(18200, 1000, 600);
    // The valve's pipe is not chosen: it is not copied, whatever the radiator's place, and the line says why.
    const char* both = "1 Element der Auswahl konnte hier nicht kopiert werden. 1 Element der Auswahl sitzt auf "
                       "einem nicht gewählten Rohr und wurde nicht kopiert.";
    const char* valve = "1 Element der Auswahl sitzt auf einem nicht gewählten Rohr und wurde nicht kopiert.";
    const Case cases[] = {
        {"copied onto its supply pipe",
         bldmodel::ZqMode_SelectCopy,
         0,
         false,
         supplyEnd,
         {16200, 6000, 600},
         false,
         both},
        {"mirrored at its return end",
         bldmodel::ZqMode_SelectRotMir,
         0,
         true,
         returnEnd,
         {18200, 6000, 600},
         false,
         both},
        {"turned by 180 degrees about its return end",
         bldmodel::ZqMode_SelectRotMir,
         180,
         false,
         returnEnd,
         {18200, 6000, 600},
         false,
         both},
        {"turned by 90 degrees where it was grabbed, through its own body", bldmodel::ZqMode_SelectRotMir, 90, false,
         supplyEnd, supplyEnd, false, both},
        {"copied to free room", bldmodel::ZqMode_SelectCopy, 0, false, supplyEnd, {16200, -6000, 600}, true, valve},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pipecalc::createExampleNet(folder.filePath("haus_rcd.zq3"));
        openView("haus");
        selectRectangle({15800, 2500, 600}, {18800, -500, 600});
        const std::size_t radiators = count(pipecalc::RcElem_RHK), valves = count(pipecalc::RcElem_RVE);
        ASSERT_EQ(view->container().selected().getCount(), 2u) << "the fixture no longer selects radiator and valve";
        dialogs.turn.fAngle = c.angle;
        dialogs.turn.bMirror = c.mirror;
        dialogs.turn.bCopy = true;
        const QByteArray before = netBytes();
        const std::size_t depth = view->container().undoStack().getCount();
        QSignalSpy outcome(view.get(), &netview::NetView::editOutcome);

        drag(c.mode, c.grip, c.to);
        EXPECT_EQ(linkFaults(), "");
        EXPECT_EQ(count(pipecalc::RcElem_RHK), radiators + (c.placed ? 1 : 0));
        EXPECT_EQ(count(pipecalc::RcElem_RVE), valves) << "no valve goes without its radiator";
        EXPECT_EQ(lastOutcome(outcome), c.told);
        if (c.placed) {
            expectOneStep(before, depth);
        } else {
            EXPECT_EQ(view->container().undoStack().getCount(), depth) << "a copy that places nothing is no step";
            EXPECT_TRUE(netBytes() == before);
        }
    }
}

TEST_F(TransformEdits, ACopiedOrMovedBodyDoesNotGoWhereAnotherStandsAndACopyThatDidAllSaysSo) {
    // A copy or a move keeps to the rule of placing a radiator by hand: no body on or in another. A moved body takes
    // its valves along on their pipes; where it cannot be put down, the radiator stays whole where it was.
    placeRadiator({0, 0, 0}, {4000, 0, 0});
    QTest::keyClick(view.get(), Qt::Key_Escape);
    placeRadiator({0, 6000, 0}, {4000, 0, 0});
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_EQ(count(pipecalc::RcElem_RHK), 2u);
    const ZqElementsABC_t_* first = all(pipecalc::RcElem_RHK).front();
    const ZqVectorLong_t_ grip = first->open(0).aPos;
    struct Case {
        const char* what;
        std::int32_t mode;
        Vector by;
        std::size_t radiators;
        const char* told;
    };
    const Case cases[] = {
        {"copied half its length along",
         bldmodel::ZqMode_SelectCopy,
         {2000, 0, 0},
         2,
         "1 Element der Auswahl konnte hier nicht kopiert werden."},
        {"moved onto the other",
         bldmodel::ZqMode_SelectMove,
         {0, 6000, 0},
         2,
         "5 Elemente der Auswahl konnten hier nicht abgelegt werden und blieben, wo sie waren."},
        {"copied beside both", bldmodel::ZqMode_SelectCopy, {0, -6000, 0}, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->container().selected().clear();
        view->container().selected().add(all(pipecalc::RcElem_RHK).front()->getId());
        // A selection made anew is not void, whatever changed the net before it.
        view->container().resetFlag(bldmodel::ZqDataContainer_t_::SelectionVoid);
        const QByteArray before = netBytes();
        const std::size_t depth = view->container().undoStack().getCount();
        QSignalSpy outcome(view.get(), &netview::NetView::editOutcome);

        drag(c.mode, grip, grip + c.by);
        EXPECT_EQ(linkFaults(), "");
        EXPECT_EQ(count(pipecalc::RcElem_RHK), c.radiators);
        EXPECT_EQ(lastOutcome(outcome), c.told);
        if (count(pipecalc::RcElem_RHK) == 2 && c.mode == bldmodel::ZqMode_SelectCopy) {
            EXPECT_EQ(view->container().undoStack().getCount(), depth);
            EXPECT_TRUE(netBytes() == before);
        } else {
            expectOneStep(before, depth);
            if (c.mode == bldmodel::ZqMode_SelectMove) {
                // Undone, the move has removed nothing: its notice goes, and its redo does not bring it back.
                view->undo();
                EXPECT_EQ(lastOutcome(outcome), "");
                view->redo();
                EXPECT_EQ(lastOutcome(outcome), "");
                view->undo();
            }
        }
    }
}

TEST_F(TransformEdits, ARadiatorMovedOrTurnedByItsBodyAloneTakesItsValvesAlong) {
    // A click on a radiator's body chooses the body alone. Moved or turned, the body takes the pipes that carry its
    // valves along, valves and all: a body torn off its valves would leave them on pipes ending in free space.
    struct Case {
        const char* what;
        std::int32_t mode;
        float angle;
        Vector by;
        /// Where the radiator is drawn, apart from the other cases' radiators.
        Vector at;
    };
    const Case cases[] = {
        {"moved 3 m along y", bldmodel::ZqMode_SelectMove, 0, {0, 6000, 0}, {0, 0, 0}},
        {"turned by 90 degrees and moved", bldmodel::ZqMode_SelectRotMir, 90, {0, 6000, 0}, {0, -20000, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        placeRadiator(c.at, {4000, 0, 0});
        QTest::keyClick(view.get(), Qt::Key_Escape);
        view->startMode(bldmodel::ZqMode_Free);
        ZqElementsABC_t_* body = all(pipecalc::RcElem_RHK).back();
        const std::uint32_t bodyId = body->getId();
        const std::size_t radiators = count(pipecalc::RcElem_RHK), valves = count(pipecalc::RcElem_RVE);
        const ZqVectorLong_t_ grip = body->open(0).aPos;
        view->container().selected().clear();
        view->container().selected().add(bodyId);
        view->container().resetFlag(bldmodel::ZqDataContainer_t_::SelectionVoid);
        dialogs.turn.fAngle = c.angle;
        dialogs.turn.bMirror = false;
        dialogs.turn.bCopy = false;
        const QByteArray before = netBytes();
        const std::size_t depth = view->container().undoStack().getCount();

        drag(c.mode, grip, grip + c.by);
        EXPECT_EQ(linkFaults(), "");
        EXPECT_EQ(count(pipecalc::RcElem_RHK), radiators);
        EXPECT_EQ(count(pipecalc::RcElem_RVE), valves);
        bldmodel::ZqElementList_t_& list = view->container().elements();
        body = list.getElem(bodyId);
        ASSERT_NE(body, nullptr);
        if (c.angle == 0)
            EXPECT_EQ(body->open(0).aPos, grip + c.by) << "the body went where it was dragged";
        else
            EXPECT_NE(body->open(0).aPos, grip) << "the body went where it was dragged";
        // Each opening of the body still holds its pipe with its valve on it.
        for (std::uint16_t k = 0; k < body->getOpenCount(); ++k) {
            const ZqElementsABC_t_* pipe = body->open(k).pNeighbour;
            ASSERT_NE(pipe, nullptr) << "opening " << k << " lost its pipe";
            EXPECT_EQ(list.getZusElems(pipe->getId()).size(), 1u) << "opening " << k << " lost its valve";
        }
        expectOneStep(before, depth);
    }
}

TEST_F(TransformEdits, ASpecialRadiatorAndItsValveAreCopiedAsAPairOrNotAtAll) {
    // The special radiator and its valve name each other as partners. Copied so that the radiator's body would
    // reach into the original's, neither is placed, the valve neither; beside it the copies are a pair of their own.
    placeSpecialRadiator();
    view->startMode(bldmodel::ZqMode_Free);
    ASSERT_EQ(count(pipecalc::RcElem_RHKE), 1u);
    ASSERT_EQ(count(pipecalc::RcElem_RVEE), 1u);
    const auto selectPair = [&] { selectKinds({pipecalc::RcElem_RHKE, pipecalc::RcElem_RVEE}); };
    selectPair();
    const QByteArray before = netBytes();
    const std::size_t depth = view->container().undoStack().getCount();
    QSignalSpy outcome(view.get(), &netview::NetView::editOutcome);

    drag(bldmodel::ZqMode_SelectCopy, {0, 0, 0}, {1000, 0, 0});
    EXPECT_EQ(linkFaults(), "");
    EXPECT_EQ(count(pipecalc::RcElem_RHKE), 1u);
    EXPECT_EQ(count(pipecalc::RcElem_RVEE), 1u) << "no valve without its radiator";
    EXPECT_EQ(view->container().undoStack().getCount(), depth);
    EXPECT_TRUE(netBytes() == before);
    EXPECT_EQ(lastOutcome(outcome), "2 Elemente der Auswahl konnten hier nicht kopiert werden.");

    selectPair();
    drag(bldmodel::ZqMode_SelectCopy, {0, 0, 0}, {0, 6000, 0});
    EXPECT_EQ(linkFaults(), "");
    ASSERT_EQ(count(pipecalc::RcElem_RHKE), 2u);
    ASSERT_EQ(count(pipecalc::RcElem_RVEE), 1u + 1u);
    const ZqElementsABC_t_* copy = all(pipecalc::RcElem_RHKE).back();
    EXPECT_EQ(copy->getJoinedId(), all(pipecalc::RcElem_RVEE).back()->getId()) << "the copies are partners";
    EXPECT_EQ(lastOutcome(outcome), "");
    expectOneStep(before, depth);
}

TEST_F(TransformEdits, APipeLeftBehindByAMovedTeeStaysWhereItIsWithTheValveOnIt) {
    // A main with a branch at a tee and a valve on the main's near half. The far half, the tee and the branch are
    // taken away; the near half is not. As the branch leaves, the tee gives way between the two halves of the main,
    // and they must not become one pipe that goes with the move: the near half stays where it is, with its valve.
    const struct {
        const char* what;
        std::int32_t mode;
        bool copy;
        float angle;
    } cases[] = {{"move", bldmodel::ZqMode_SelectMove, false, 0},
                 {"turn", bldmodel::ZqMode_SelectRotMir, false, 90},
                 {"turned copy", bldmodel::ZqMode_SelectRotMir, true, 90},
                 {"copy", bldmodel::ZqMode_SelectCopy, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openView(c.what);
        drawPipe({0, 0, 0}, {8000, 0, 0});
        drawPipe({4000, 4000, 0}, {4000, 0, 0});
        view->startMode(pipecalc::RcMode_Valve);
        level({2000, 0, 0});
        click({2000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(count(pipecalc::RcElem_RT), 1u) << "the branch meets the main at a tee";
        ASSERT_EQ(count(pipecalc::RcElem_RVE), 1u);
        ASSERT_EQ(linkFaults(), "");
        // The pipe the valve sits on and where it lies.
        const auto valvePipe = [&]() -> std::string {
            const std::vector<ZqElementsABC_t_*> valves = all(pipecalc::RcElem_RVE);
            if (valves.size() != 1)
                return std::to_string(valves.size()) + " valves";
            const ZqElementsABC_t_* pipe = view->container().elements().getElem(valves[0]->open(0).lNeighbourID);
            if (!pipe)
                return "the valve names no pipe";
            std::string out;
            for (const bldmodel::ZqOpenPoint_t_& o : pipe->openings())
                out += "(" + std::to_string(o.aPos.x) + "," + std::to_string(o.aPos.y) + ")";
            return out;
        };
        const std::string near = valvePipe();
        ASSERT_EQ(near, "(0,0)(4000,0)");
        view->container().selected().clear();
        // The far half was cut from the main last and has the highest id: the branch leaves before it, and the tee
        // gives way while the far half is still in the net.
        for (const Vector& end : {Vector(4000, 4000, 0), Vector(8000, 0, 0)}) {
            for (ZqElementsABC_t_* pipe : all(pipecalc::RcElem_RR))
                if (pipe->open(0).aPos == end || pipe->open(1).aPos == end)
                    view->container().selected().add(pipe->getId());
            if (end.y == 0)
                view->container().selected().add(all(pipecalc::RcElem_RT).front()->getId());
        }
        ASSERT_EQ(view->container().selected().getCount(), 3u);
        dialogs.turn = {};
        dialogs.turn.fAngle = c.angle;
        dialogs.turn.bCopy = c.copy;
        const QByteArray before = netBytes();
        const std::size_t depth = view->container().undoStack().getCount();

        drag(c.mode, {8000, 0, 0}, {8000, -8000, 0});
        EXPECT_EQ(linkFaults(), "");
        EXPECT_EQ(valvePipe(), near) << "the pipe left behind keeps its place and its valve";
        EXPECT_EQ(count(pipecalc::RcElem_RT), c.copy ? 1u : 0u) << "the tee goes with a move; a copy keeps it";
        expectOneStep(before, depth);
        ASSERT_TRUE(view->save());
        openView(c.what);
        EXPECT_EQ(linkFaults(), "") << "reopened";
        EXPECT_EQ(valvePipe(), near) << "reopened";
    }
}

}  // namespace
