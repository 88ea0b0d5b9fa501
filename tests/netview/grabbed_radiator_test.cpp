// A radiator with its valves and connection pipes, chosen and grabbed on its body, copied, moved or turned:
// a valve whose pipe stays stays on it, a radiator whose body does not fit stays whole, and the pointer goes with the
// cursor to the grabbed point, so that the edit goes where it is aimed.
#include "random_edits.h"
#include "turning_dialogs.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::Bytes;
using netview_tests::difference;
using netview_tests::metre;

using Place = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

Place placeOf(const ZqVectorLong_t_& p) {
    return {p.x, p.y, p.z};
}

class GrabbedRadiator : public netview_tests::RandomEdits {
protected:
    /// A fresh net with a radiator whose body runs 1 m along x from the origin; its connection pipes, with a valve
    /// each, go 0.2 m and 0.1 m towards -x and down to the floor.
    void openWithRadiator(const QString& name) {
        open(name);
        dragBody(pipecalc::RcMode_Radiator, {0, 0, 0}, {metre, 0, 0});
        view().startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(ofKind(pipecalc::RcElem_RHK).size(), 1u);
        radiator = ofKind(pipecalc::RcElem_RHK).front()->getId();
    }
    /// Every element of the net whose openings all lie on the line y = `y`: one radiator with what hangs on it.
    std::set<std::uint32_t> onLine(std::int32_t y) {
        std::set<std::uint32_t> out;
        for (ZqElementsABC_t_* e : netElements()) {
            bool all = e->getOpenCount() > 0;
            for (const bldmodel::ZqOpenPoint_t_& o : e->openings())
                all = all && o.aPos.y == y;
            if (all)
                out.insert(e->getId());
        }
        return out;
    }
    /// Where each element lies, by its openings.
    std::map<std::uint32_t, std::vector<Place>> places(const std::set<std::uint32_t>& ids) {
        std::map<std::uint32_t, std::vector<Place>> out;
        for (std::uint32_t id : ids)
            if (ZqElementsABC_t_* e = container().elements().getElem(id))
                for (const bldmodel::ZqOpenPoint_t_& o : e->openings())
                    out[id].push_back(placeOf(o.aPos));
        return out;
    }
    /// The supply connections of the radiator bodies in the net.
    std::set<Place> connections() {
        std::set<Place> out;
        for (ZqElementsABC_t_* e : ofKind(pipecalc::RcElem_RHK))
            out.insert(placeOf(e->open(0).aPos));
        return out;
    }

    std::uint32_t radiator = 0;
};

TEST_F(GrabbedRadiator, AValveOfAPipeThatStaysStaysOnItWhereItSat) {
    openWithRadiator("valve");
    ZqElementsABC_t_* body = container().elements().getElem(radiator);
    const std::uint32_t supply = body->open(0).lNeighbourID;
    netview::NetView& v = view();
    // Without the supply's pipe, the radiator moved 0.5 m north leaves the pipe where it is, and the valve on it
    // stays there, where it sat: it is not taken out of the net.
    std::uint32_t valve = 0;
    for (ZqElementsABC_t_* extra : container().elements().getZusElems(supply))
        valve = extra->getId();
    ASSERT_NE(valve, 0u);
    container().selected().clear();
    for (std::uint32_t id : onLine(0))
        if (id != supply)
            container().selected().add(id);
    ASSERT_TRUE(container().selected().isInList(valve));
    const auto staying = places({supply, valve});
    QSignalSpy outcome(&v, &netview::NetView::editOutcome);
    const ZqVectorLong_t_ grip = body->open(1).aPos, north(0, metre / 2, 0);
    const Place target = placeOf(body->open(0).aPos + north);
    drag(bldmodel::ZqMode_SelectMove, grip, grip + north);
    v.startMode(bldmodel::ZqMode_Free);

    EXPECT_EQ(connections(), std::set<Place>{target}) << "the radiator moved";
    ZqElementsABC_t_* kept = container().elements().getElem(valve);
    ASSERT_TRUE(kept) << "the valve is still in the net";
    EXPECT_EQ(kept->open(0).lNeighbourID, supply) << "on its pipe";
    EXPECT_EQ(places({supply, valve}), staying) << "where it sat";
    EXPECT_EQ(faults(), "");
    EXPECT_EQ(oneSidedLinks(), "");
    ASSERT_FALSE(outcome.isEmpty());
    // Nothing stood in its way: the line says why it stayed.
    EXPECT_EQ(outcome.last().at(0).toString().toStdString(),
              "1 Element der Auswahl sitzt auf einem nicht gewählten Rohr und blieb darauf.");
}

TEST_F(GrabbedRadiator, ARadiatorWhoseBodyDoesNotFitAfterATurnStaysWholeAndIsNotCopiedInPart) {
    // Turned by 90 or 270 degrees about the point grabbed at its supply connection, the body would lie across the
    // body of a radiator
    // 0.5 m north or south of it. Moved, the radiator stays whole where it was; copied, no part of it is made, and the
    // line names every piece chosen, the joints among them.
    const struct {
        const char* what;
        float angle;
        bool copy;
    } cases[] = {
        {"turned by 90 degrees", 90, false},
        {"turned by 270 degrees", 270, false},
        {"a turned copy", 90, true},
        {"a copy turned by 270 degrees", 270, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openWithRadiator(QString("turn%1").arg(n++));
        dragBody(pipecalc::RcMode_Radiator, {-metre / 2, metre / 2, 0}, {metre, 0, 0});
        dragBody(pipecalc::RcMode_Radiator, {-metre / 2, -metre / 2, 0}, {metre, 0, 0});
        view().startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(ofKind(pipecalc::RcElem_RHK).size(), 3u);
        const std::set<std::uint32_t> whole = onLine(0);
        ASSERT_EQ(whole.size(), 9u) << "body, two pipes with a valve each, two joints and two risers";
        // The joints are made anew where the pipes meet again; the other pieces keep their ids.
        std::set<std::uint32_t> pieces;
        for (std::uint32_t id : whole)
            if (!container().elements().getElem(id)->getWorkFlag(ZqElementsABC_t_::ZqWork_Link))
                pieces.insert(id);
        const auto before = places(pieces);
        const std::size_t count = netElements().size();
        selectRectangle({-metre / 2, metre / 5, 0}, {metre + metre / 10, -metre / 5, 0});
        for (std::uint32_t id : pieces)
            EXPECT_TRUE(container().selected().isInList(id)) << id << " is chosen";
        view().startMode(bldmodel::ZqMode_Free);
        QSignalSpy outcome(&view(), &netview::NetView::editOutcome);

        dialogs.turn = {};
        dialogs.turn.fAngle = c.angle;
        dialogs.turn.bCopy = c.copy;
        const ZqVectorLong_t_ grip = container().elements().getElem(radiator)->open(0).aPos;
        drag(bldmodel::ZqMode_SelectRotMir, grip, grip);
        view().startMode(bldmodel::ZqMode_Free);

        EXPECT_EQ(places(pieces), before) << "the radiator is whole where it was";
        EXPECT_EQ(netElements().size(), count) << "nothing is added, nothing is lost";
        EXPECT_EQ(faults(), "");
        EXPECT_EQ(oneSidedLinks(), "");
        ASSERT_FALSE(outcome.isEmpty());
        EXPECT_EQ(outcome.last().at(0).toString().toStdString(),
                  c.copy ? "9 Elemente der Auswahl konnten hier nicht kopiert werden."
                         : "7 Elemente der Auswahl konnten hier nicht abgelegt werden und blieben, wo sie waren.");
    }
}

TEST_F(GrabbedRadiator, OneUndoTakesBackAMoveThatLeftPiecesWhereTheyWereAndRedoDoesItAgain) {
    // Both ways a move leaves chosen pieces where they are: a valve whose pipe stays, and a radiator whose turned
    // body does not fit and is put back whole. Either is one step, and undo and redo give the net of each side.
    const struct {
        const char* what;
        bool turn;
    } cases[] = {{"the valve of a staying pipe", false}, {"a turned body that does not fit", true}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openWithRadiator(QString("undo%1").arg(n++));
        ZqElementsABC_t_* body = container().elements().getElem(radiator);
        ZqVectorLong_t_ grip = body->open(0).aPos, to = grip;
        container().selected().clear();
        if (c.turn) {
            dragBody(pipecalc::RcMode_Radiator, {-metre / 2, metre / 2, 0}, {metre, 0, 0});
            dragBody(pipecalc::RcMode_Radiator, {-metre / 2, -metre / 2, 0}, {metre, 0, 0});
            view().startMode(bldmodel::ZqMode_Free);
            for (std::uint32_t id : onLine(0))
                container().selected().add(id);
            dialogs.turn = {};
            dialogs.turn.fAngle = 90;
        } else {
            const std::uint32_t supply = body->open(0).lNeighbourID;
            for (std::uint32_t id : onLine(0))
                if (id != supply)
                    container().selected().add(id);
            grip = body->open(1).aPos;
            to = grip + ZqVectorLong_t_(0, metre / 2, 0);
        }
        const Bytes was = bytes();
        const std::size_t depth = container().undoStack().getCount();
        drag(c.turn ? bldmodel::ZqMode_SelectRotMir : bldmodel::ZqMode_SelectMove, grip, to);
        view().startMode(bldmodel::ZqMode_Free);
        const Bytes moved = bytes();
        ASSERT_EQ(container().undoStack().getCount(), depth + 1) << "the move is one step";
        view().undo();
        EXPECT_TRUE(bytes() == was) << difference(was, bytes());
        EXPECT_EQ(faults(), "");
        view().redo();
        EXPECT_TRUE(bytes() == moved) << difference(moved, bytes());
        EXPECT_EQ(faults(), "");
        EXPECT_EQ(oneSidedLinks(), "");
    }
}

/// Answers the turn dialog as the test sets and keeps what the dialog was offered.
struct OfferedTurn : netview_tests::TurningDialogs {
    bool askRotateMirror(bldmodel::ZqRotateMirror_t_& values) override {
        offered = values;
        ++asked;
        return TurningDialogs::askRotateMirror(values);
    }
    bldmodel::ZqRotateMirror_t_ offered;
    int asked = 0;
};

class GrabbedOnTheBody : public netview_tests::MouseNet<OfferedTurn> {};

TEST_F(GrabbedOnTheBody, ThePointerGoesToThePointTheCursorJumpedToAndTheEditGoesWhereItIsAimed) {
    // The pointer grabs the body 0.5 m from its supply connection, where the cursor jumps to, and the pointer goes
    // there with it. A double click where the pointer then stands moves nothing; one on the point 0.5 m north of
    // the connection puts the connection there. A turn by 180 degrees turns about the connection and goes the same
    // way. The turn dialog offers no copy.
    const Vector connection{0, 0, 1000}, grab{metre / 2, 0, 1000}, north{0, metre / 2, 0};
    enum Edit { Move, Copy, Turn };
    const struct {
        const char* what;
        Edit edit;
        std::int32_t moveMode;
        std::int32_t projection;
    } cases[] = {
        {"moved, free in the plane, in the plan", Move, bldmodel::ZqMove_freeXY, bldmodel::ZqProjection_Top},
        {"moved along the axes, isometric", Move, bldmodel::ZqMove_XY, bldmodel::ZqProjection_Isometrie},
        {"copied, free in the plane, isometric", Copy, bldmodel::ZqMove_freeXY, bldmodel::ZqProjection_Isometrie},
        {"copied along the axes, in the plan", Copy, bldmodel::ZqMove_XY, bldmodel::ZqProjection_Top},
        {"turned, free in the plane, isometric", Turn, bldmodel::ZqMove_freeXY, bldmodel::ZqProjection_Isometrie},
        {"turned along the axes, in the plan", Turn, bldmodel::ZqMove_XY, bldmodel::ZqProjection_Top},
    };
    const std::int32_t modes[] = {bldmodel::ZqMode_SelectMove, bldmodel::ZqMode_SelectCopy,
                                  bldmodel::ZqMode_SelectRotMir};
    int n = 0;
    for (const auto& c : cases) {
        for (const Vector& way : {Vector(), north}) {
            SCOPED_TRACE(std::string(c.what) +
                         (way == Vector() ? ", double click where the pointer went" : ", 0.5 m north"));
            openView(QString("grab%1").arg(n++));
            placeRadiator({0, 0, 0}, {metre, 0, 0});
            view->startMode(bldmodel::ZqMode_Free);
            ASSERT_EQ(all(pipecalc::RcElem_RHK).size(), 1u);
            ASSERT_EQ(placeOf(all(pipecalc::RcElem_RHK).front()->open(0).aPos), placeOf(connection));
            selectRectangle({-metre / 2, metre / 5, 0}, {metre + metre / 10, -metre / 5, 0});
            view->setMoveModeOf(c.moveMode);
            view->setProjectionKind(c.projection, 0, 0);
            dialogs.turn = {};
            dialogs.turn.fAngle = 180;
            dialogs.asked = 0;

            view->startMode(modes[c.edit]);
            level(grab);
            click(grab);
            QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
            const QPoint pointer = view->mapFromGlobal(QCursor::pos());
            EXPECT_EQ(std::make_pair(pointer.x(), pointer.y()),
                      std::make_pair(pixelOf(connection).x(), pixelOf(connection).y()))
                << "the pointer went with the cursor";
            // The window system tells the view of the pointer's new place, as it tells of every move.
            netview_tests::moveToPixel(*view, pointer);
            ASSERT_EQ(placeOf(view->container().currentMode()->aMouse.vCur), placeOf(connection))
                << "the cursor jumps to the connection and stays under the pointer";
            if (way == Vector()) {
                netview_tests::clickHere(*view);
                netview_tests::doubleClickHere(*view);
            } else {
                moveTo(connection + way);
                EXPECT_EQ(placeOf(view->container().currentMode()->aMouse.vCur), placeOf(connection + way))
                    << "the cursor is under the pointer";
                click(connection + way);
                doubleClick(connection + way);
            }
            view->startMode(bldmodel::ZqMode_Free);

            std::set<Place> expected{placeOf(connection + way)};
            if (c.edit == Copy && way != Vector())
                expected.insert(placeOf(connection));
            std::set<Place> found;
            for (ZqElementsABC_t_* body : all(pipecalc::RcElem_RHK))
                found.insert(placeOf(body->open(0).aPos));
            EXPECT_EQ(found, expected);
            if (c.edit == Turn) {
                ASSERT_EQ(dialogs.asked, 1);
                EXPECT_FALSE(dialogs.offered.bCopy) << "the dialog offers the turn, not a copy";
            }
        }
    }
}

TEST_F(GrabbedOnTheBody, WithThePointerOffTheViewTheEditGoesThePointersWayFromTheClick) {
    // The view is worked by events alone while the pointer rests beside it, so the pointer cannot follow the
    // cursor: the grabbed connection goes the way the events go from the click on the body, and a double click
    // where it grabbed moves nothing.
    const Vector connection{0, 0, 1000}, grab{metre / 2, 0, 0}, north{0, metre / 2, 0};
    int n = 0;
    for (const Vector& way : {Vector(), north}) {
        SCOPED_TRACE(way == Vector() ? "double click where it grabbed" : "0.5 m north");
        openView(QString("off%1").arg(n++));
        placeRadiator({0, 0, 0}, {metre, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        selectRectangle({-metre / 2, metre / 5, 0}, {metre + metre / 10, -metre / 5, 0});
        view->startMode(bldmodel::ZqMode_SelectMove);

        const QPoint beside = view->mapToGlobal(QPoint(view->width() + 50, view->height() + 50));
        QCursor::setPos(beside);
        const auto send = [&](QEvent::Type type, const Vector& at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent e(type, pixelOf(at), view->mapToGlobal(pixelOf(at)), button, held, Qt::NoModifier);
            QApplication::sendEvent(view.get(), &e);
        };
        const auto clickAt = [&](const Vector& at) {
            send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
            send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        };
        clickAt(grab);
        ASSERT_EQ(placeOf(view->container().currentMode()->aMouse.vCur), placeOf(connection));
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
        EXPECT_EQ(QCursor::pos(), beside) << "the pointer stays beside the view";
        clickAt(grab + way);
        send(QEvent::MouseButtonDblClick, grab + way, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, grab + way, Qt::LeftButton, Qt::NoButton);
        view->startMode(bldmodel::ZqMode_Free);

        std::set<Place> found;
        for (ZqElementsABC_t_* body : all(pipecalc::RcElem_RHK))
            found.insert(placeOf(body->open(0).aPos));
        EXPECT_EQ(found, std::set<Place>{placeOf(connection + way)});
    }
}

}  // namespace
