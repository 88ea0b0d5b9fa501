/// Consumers placed beside a body that stands in the net, a radiator's or a boiler's, seen from the front with the
/// cursor along the axes. Neither the new body nor the pipes the tool lays for its connections may take up room in
/// the standing body: such a place is refused with the tool's refusal for a place it cannot take and the reason,
/// naming the body, and the net stays as it was; a place with room beside the body is taken.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "turning_dialogs.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <set>
#include <string>
#include <vector>

namespace {

using bldmodel::ZqModeABC_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::text;

struct Dialogs : netview_tests::TurningDialogs {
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

    /// A piece for "Auswahl kopieren", "Auswahl verschieben" and "Auswahl drehen / spiegeln", drawn 3 m along x from
    /// the radiator that stands at the origin: a radiator, a special radiator and a consumer dragged 2 m along x, a
    /// boiler drawn 2 m along x with its box level with the radiator's body, a pipe 2 m long at the height of that
    /// body. The ids of what its tool placed.
    enum class Piece { Radiator, SpecialRadiator, Consumer, Boiler, Pipe };
    std::vector<std::uint32_t> drawPiece(Piece piece) {
        std::set<std::uint32_t> before;
        for (const bldmodel::ZqElementsABC_t_* e : view->container().elements())
            before.insert(e->getId());
        switch (piece) {
        case Piece::Radiator: placeBody(pipecalc::RcMode_Radiator, {6000, 0, 0}, {4000, 0, 0}); break;
        case Piece::SpecialRadiator: placeBody(pipecalc::RcMode_Special_Radiator, {6000, 0, 0}, {4000, 0, 0}); break;
        case Piece::Consumer: placeBody(pipecalc::RcMode_Consumer, {6000, 0, 0}, {4000, 0, 0}); break;
        case Piece::Boiler:
            // The box hangs from 0,05 to 0,65 m under the connections.
            lineFrom(pipecalc::RcMode_Kess, {6000, 0, 2400});
            moveTo({10000, 0, 2400});
            click({10000, 0, 2400});
            if (view->container().currentMode()->getFlag(ZqModeABC_t_::ZqModeFlag_Orientation))
                click({10000, 0, 4400});
            break;
        case Piece::Pipe:
            lineFrom(pipecalc::RcMode_PipeTo, {6000, 0, 1200});
            moveTo({10000, 0, 1200});
            click({10000, 0, 1200});
            doubleClick({10000, 0, 1200});
            break;
        }
        view->startMode(bldmodel::ZqMode_Free);
        std::vector<std::uint32_t> placed;
        for (const bldmodel::ZqElementsABC_t_* e : view->container().elements())
            if (!before.count(e->getId()) && !e->getWorkFlag(bldmodel::ZqElementsABC_t_::ZqWork_Virtual))
                placed.push_back(e->getId());
        return placed;
    }
    /// The line tool with its start fixed at `start`, reached along x first, then up or down.
    void lineFrom(std::int32_t tool, const ZqVectorLong_t_& start) {
        view->startMode(tool);
        const ZqVectorLong_t_ was = view->container().currentMode()->getCur3d();
        click({start.x, was.y, was.z});
        moveTo(start);
        click(start);
        doubleClick(start);
    }
    /// Where the bodies of the net stand, a line each, and the room its pipes take up: their length and the box
    /// around them; without the elements `leaving`. A move that puts the pieces back where they were may join
    /// pipes in line into one.
    std::string where(const std::vector<std::uint32_t>& leaving = {}) {
        std::set<std::string> bodies;
        std::int64_t length = 0;
        ZqVectorLong_t_ low(INT32_MAX, INT32_MAX, INT32_MAX), high(INT32_MIN, INT32_MIN, INT32_MIN);
        for (const bldmodel::ZqElementsABC_t_* e : view->container().elements()) {
            if (std::find(leaving.begin(), leaving.end(), e->getId()) != leaving.end())
                continue;
            if (const auto* cube = dynamic_cast<const pipecalc::ZqCubeLikeABC_t_*>(e)) {
                bodies.insert("body " + text(cube->CubePos) + " " + text(cube->CubeSize) + "\n");
            } else if (e->getKind() == pipecalc::RcElem_RR) {
                length += std::lround((e->open(1).aPos - e->open(0).aPos).len());
                for (const ZqVectorLong_t_& p : {e->open(0).aPos, e->open(1).aPos}) {
                    low = ZqVectorLong_t_(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
                    high = ZqVectorLong_t_(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
                }
            }
        }
        std::string out;
        for (const std::string& line : bodies)
            out += line;
        return out + "pipes " + std::to_string(length) + " long in " + text(low) + "-" + text(high) + "\n";
    }
    /// What lies in another body: each two bodies that take up the same room, each pipe through a body. The bodies
    /// here stand square to the axes.
    std::string clashes() {
        const auto box = [](const pipecalc::ZqCubeLikeABC_t_& b) {
            corelib::ZqVectorFloat_t_ edge[3];
            const float size[3] = {float(b.CubeSize.x), float(b.CubeSize.y), float(b.CubeSize.z)};
            for (int i = 0; i < 3; ++i)
                edge[i] = b.getBase(i).norm() * size[i];
            ZqVectorLong_t_ low = b.CubePos, high = b.CubePos;
            for (int corner = 1; corner < 8; ++corner) {
                corelib::ZqVectorFloat_t_ at(b.CubePos);
                for (int i = 0; i < 3; ++i)
                    if (corner & (1 << i))
                        at += edge[i];
                const ZqVectorLong_t_ c(std::lround(at.x), std::lround(at.y), std::lround(at.z));
                low = ZqVectorLong_t_(std::min(low.x, c.x), std::min(low.y, c.y), std::min(low.z, c.z));
                high = ZqVectorLong_t_(std::max(high.x, c.x), std::max(high.y, c.y), std::max(high.z, c.z));
            }
            return std::pair{low, high};
        };
        // Within a millimetre bodies only touch.
        constexpr std::int32_t touch = 2;
        const auto overlap = [&](const auto& a, const auto& b) {
            return a.first.x + touch < b.second.x && b.first.x + touch < a.second.x && a.first.y + touch < b.second.y &&
                   b.first.y + touch < a.second.y && a.first.z + touch < b.second.z && b.first.z + touch < a.second.z;
        };
        std::string out;
        const auto& list = view->container().elements();
        for (const bldmodel::ZqElementsABC_t_* e : list) {
            const auto* body = dynamic_cast<const pipecalc::ZqCubeLikeABC_t_*>(e);
            if (!body)
                continue;
            for (const bldmodel::ZqElementsABC_t_* o : list) {
                const auto* other = dynamic_cast<const pipecalc::ZqCubeLikeABC_t_*>(o);
                if (other && e->getId() < o->getId() && overlap(box(*body), box(*other)))
                    out += "bodies " + std::to_string(e->getId()) + " and " + std::to_string(o->getId()) + "; ";
                else if (o->getKind() == pipecalc::RcElem_RR && body->runsThrough(o->open(0).aPos, o->open(1).aPos))
                    out += "pipe " + std::to_string(o->getId()) + " through " + std::to_string(e->getId()) + "; ";
            }
        }
        return out;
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

// Each kind of piece copied, moved and turned half round, onto the radiator's body and beside it. Onto the body,
// the piece is left out as a whole: a copy makes none of it, a move or a turn leaves it where it was, and the line
// counts what was left out. Beside it, 0,2 m clear, the piece goes there. No body ever stands in another, no pipe
// runs through one.
TEST_F(ConsumerOutOfBodies, EveryKindCopiedMovedOrTurnedGoesBesideABodyButNeverIntoIt) {
    const struct {
        const char* what;
        Piece piece;
        const char* copied;  ///< told when the copy onto the body is left out
        const char* moved;   ///< told when the move or the turn onto it is
        bool gone = false;   ///< moved or turned onto the body, the piece has left the net
    } pieces[] = {
        // A body goes with its connection pipes, valves and joints, or not at all; moved, it stays whole.
        {"radiator", Piece::Radiator, "9 Elemente der Auswahl konnten hier nicht kopiert werden.",
         "7 Elemente der Auswahl konnten hier nicht abgelegt werden und blieben, wo sie waren."},
        // The body with its valve.
        {"special radiator", Piece::SpecialRadiator, "2 Elemente der Auswahl konnten hier nicht kopiert werden.",
         "2 Elemente der Auswahl konnten hier nicht abgelegt werden und blieben, wo sie waren."},
        {"consumer", Piece::Consumer, "7 Elemente der Auswahl konnten hier nicht kopiert werden.",
         "7 Elemente der Auswahl konnten hier nicht abgelegt werden und blieben, wo sie waren."},
        // Nothing hangs on the boiler or the pipe: a piece that cannot be laid down is dropped from the move.
        {"boiler", Piece::Boiler, "1 Element der Auswahl konnte hier nicht kopiert werden.",
         "1 Element der Auswahl konnte hier nicht abgelegt werden und wurde entfernt.", true},
        {"pipe", Piece::Pipe, "1 Element der Auswahl konnte hier nicht kopiert werden.",
         "1 Element der Auswahl konnte hier nicht abgelegt werden und wurde entfernt.", true},
    };
    const struct {
        const char* what;
        std::int32_t mode;
        float angle;
    } tools[] = {
        {"copied", bldmodel::ZqMode_SelectCopy, 0},
        {"moved", bldmodel::ZqMode_SelectMove, 0},
        {"turned", bldmodel::ZqMode_SelectRotMir, 180},
    };
    dialogs.turn.bCopy = false;
    dialogs.turn.bMirror = false;
    int n = 0;
    for (const auto& p : pieces)
        for (const auto& tool : tools)
            for (const bool into : {true, false}) {
                SCOPED_TRACE(std::string(p.what) + " " + tool.what + (into ? " onto the body" : " beside it"));
                netWith(QString("pieces%1").arg(n++), Standing::Radiator);
                const std::vector<std::uint32_t> ids = drawPiece(p.piece);
                ASSERT_FALSE(ids.empty());
                ASSERT_EQ(clashes(), "");
                // The piece's extent along x, and its body's middle (a pipe's for the pipe).
                std::int32_t low = INT32_MAX, high = INT32_MIN, middle = 0;
                for (const std::uint32_t id : ids) {
                    const bldmodel::ZqElementsABC_t_* e = view->container().elements().getElem(id);
                    for (const bldmodel::ZqOpenPoint_t_& o : e->openings()) {
                        low = std::min(low, o.aPos.x);
                        high = std::max(high, o.aPos.x);
                    }
                    if (const auto* cube = dynamic_cast<const pipecalc::ZqCubeLikeABC_t_*>(e)) {
                        const std::int32_t far =
                            cube->CubePos.x + std::int32_t(cube->getBase(0).norm().x * cube->CubeSize.x);
                        low = std::min({low, cube->CubePos.x, far});
                        high = std::max({high, cube->CubePos.x, far});
                        middle = (cube->CubePos.x + far) / 2;
                    } else if (p.piece == Piece::Pipe) {
                        middle = (e->open(0).aPos.x + e->open(1).aPos.x) / 2;
                    }
                }
                view->container().selected().clear();
                for (const std::uint32_t id : ids)
                    view->container().selected().add(id);
                const std::string before = where(), without = where(ids);

                const ZqVectorLong_t_ grip = view->container().elements().getElem(ids.front())->open(0).aPos;
                view->startMode(tool.mode);
                level(grip);
                click(grip);
                const ZqVectorLong_t_ grabbed = view->container().currentMode()->getCur3d();
                // Where a point of the piece comes after the turn about the grabbed point.
                const auto turned = [&](std::int32_t x) { return tool.angle == 0 ? x : 2 * grabbed.x - x; };
                // Onto the body: the piece's middle over the radiator's, 1 m from the origin. Beside it: the piece
                // ends 0,2 m before the radiator's connections, 0,2 m from the origin on the other side.
                const std::int32_t raster = view->container().lRasterSize;
                std::int32_t by = into ? 2000 - turned(middle) : -800 - std::max(turned(low), turned(high));
                by = (by >= 0 ? by : by - raster + 1) / raster * raster;
                const ZqVectorLong_t_ to = grabbed + ZqVectorLong_t_(by, 0, 0);
                dialogs.turn.fAngle = tool.angle;
                QSignalSpy outcome(view.get(), &netview::NetView::editOutcome);
                moveTo(to);
                ASSERT_EQ(text(view->container().currentMode()->getCur3d()), text(to));
                click(to);
                doubleClick(to);
                view->startMode(bldmodel::ZqMode_Free);

                EXPECT_EQ(clashes(), "");
                ASSERT_FALSE(outcome.isEmpty());
                const std::string told = outcome.last().at(0).toString().toStdString();
                const bool copy = tool.mode == bldmodel::ZqMode_SelectCopy;
                if (into) {
                    EXPECT_EQ(where(), !copy && p.gone ? without : before) << "the piece is left out";
                    EXPECT_EQ(told, copy ? p.copied : p.moved);
                } else {
                    EXPECT_NE(where(), before) << "the piece goes beside the body";
                    EXPECT_EQ(told, "");
                }
            }
}

}  // namespace
