/// A point element copied, moved or turned on its own to a place where it joins nothing while another piece of the
/// net lies there, as a pipe end that a floor end or a stopper closes already: it is left out as any piece that
/// does not fit, and the element at that place stays what it is. Where it joins, or stands in free space, it goes.
#include "random_edits.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::metre;

struct PointKind {
    const char* what;
    std::int32_t mode;
    std::uint32_t kind;
};

struct Transform {
    const char* what;
    std::int32_t mode;
    bool copy;
};

const PointKind stopper{"stopper", pipecalc::RcMode_Stopper, pipecalc::RcElem_RBL};
const PointKind floorEnd{"floor end", pipecalc::RcMode_Floor, pipecalc::RcElem_RBO};
const PointKind pump{"pump", pipecalc::RcMode_Pump, pipecalc::RcElem_RP};

const Transform copying{"copy", bldmodel::ZqMode_SelectCopy, true};
const Transform moving{"move", bldmodel::ZqMode_SelectMove, false};
const Transform turning{"turn", bldmodel::ZqMode_SelectRotMir, false};

class PointOntoClosedEnd : public netview_tests::RandomEdits {
protected:
    /// One click of the kind's tool at the point; the id of what it placed there.
    std::uint32_t placePoint(const PointKind& k, const ZqVectorLong_t_& at) {
        view().startMode(k.mode);
        netview_tests::level(view(), at);
        netview_tests::click(view(), at);
        view().startMode(bldmodel::ZqMode_Free);
        for (ZqElementsABC_t_* e : netElements())
            if (e->getKind() == k.kind && e->distance(at) < 50)
                return e->getId();
        return 0;
    }

    /// The element alone selected, grabbed at its point and dropped with the transform by `by`; a turn is by half a
    /// circle, so that an element across the pipe's way stays across it. The text the status line shows after it.
    std::string transformAlone(std::uint32_t id, const Transform& t, const ZqVectorLong_t_& by) {
        container().selected().clear();
        container().selected().add(id);
        dialogs.turn = {};
        dialogs.turn.fAngle = t.mode == bldmodel::ZqMode_SelectRotMir ? 180 : 0;
        dialogs.turn.bCopy = t.copy && t.mode == bldmodel::ZqMode_SelectRotMir;
        QSignalSpy outcome(&view(), &netview::NetView::editOutcome);
        const ZqVectorLong_t_ grip = container().elements().getElem(id)->open(0).aPos;
        drag(t.mode, grip, grip + by);
        view().startMode(bldmodel::ZqMode_Free);
        return outcome.isEmpty() ? "-" : outcome.last().at(0).toString().toStdString();
    }

    /// Each point element that joins nothing and lies where another element of the net lies.
    std::string looseOnOthers() {
        std::string out;
        for (ZqElementsABC_t_* e : netElements()) {
            if (!e->getWorkFlag(ZqElementsABC_t_::ZqWork_PointLike) || e->getOpenCount() == 0)
                continue;
            if (std::any_of(e->openings().begin(), e->openings().end(),
                            [](const bldmodel::ZqOpenPoint_t_& o) { return o.hasNeighbour(); }))
                continue;
            for (ZqElementsABC_t_* other : netElements())
                if (other != e && other->isNear(e->open(0).aPos))
                    out += std::to_string(e->getId()) + " lies loose on " + std::to_string(other->getId()) + "; ";
        }
        return out;
    }

    int count(std::uint32_t kind) {
        const auto counts = kindCounts();
        const auto found = counts.find(kind);
        return found == counts.end() ? 0 : found->second;
    }
};

// Pipe A ends closed by a floor end or a stopper; the element sits on pipe B below it (a floor end at B's end) and
// goes by the transform onto A's closed end. Nothing of it comes there, and the end stays closed as it was: a copy
// makes nothing and no step, a move or turn takes it out of the net as any piece that does not fit, and undo brings
// it back.
TEST_F(PointOntoClosedEnd, APointElementLandingOnAClosedEndIsLeftOut) {
    const PointKind kinds[] = {
        stopper,
        pump,
        floorEnd,
        {"transition", pipecalc::RcMode_Transition, pipecalc::RcElem_RUP},
        {"mixer", pipecalc::RcMode_Mixer, pipecalc::RcElem_RMIV},
    };
    const PointKind closings[] = {floorEnd, stopper};
    int n = 0;
    for (const PointKind& k : kinds)
        for (const Transform& t : {copying, moving, turning})
            for (const PointKind& c : closings) {
                SCOPED_TRACE(std::string(k.what) + " by " + t.what + " onto the end a " + c.what + " closes");
                open(QString("net%1").arg(n++));
                const ZqVectorLong_t_ end(2 * metre, 0, 0);
                drawFrom(pipecalc::RcMode_PipeTo, {0, 0, 0}, {end});
                const std::uint32_t closing = placePoint(c, end);
                ASSERT_NE(closing, 0u);
                const ZqVectorLong_t_ from = k.kind == pipecalc::RcElem_RBO ? ZqVectorLong_t_(2 * metre, -2 * metre, 0)
                                                                            : ZqVectorLong_t_(metre, -2 * metre, 0);
                drawFrom(pipecalc::RcMode_PipeTo, {0, -2 * metre, 0}, {{2 * metre, -2 * metre, 0}});
                const std::uint32_t element = placePoint(k, from);
                ASSERT_NE(element, 0u);
                const ZqVectorLong_t_ by = end - container().elements().getElem(element)->open(0).aPos;
                const int kinds = count(k.kind);
                const std::size_t depth = container().undoStack().getCount();
                const netview_tests::Bytes before = bytes();

                const std::string told = transformAlone(element, t, by);

                EXPECT_EQ(told, t.copy ? "1 Element der Auswahl konnte hier nicht kopiert werden."
                                       : "1 Element der Auswahl konnte hier nicht abgelegt werden und wurde entfernt.");
                EXPECT_EQ(looseOnOthers(), "");
                const ZqElementsABC_t_* still = container().elements().getElem(closing);
                ASSERT_TRUE(still);
                EXPECT_EQ(still->getKind(), c.kind) << "the end is closed as it was";
                EXPECT_TRUE(still->open(0).hasNeighbour() || still->open(1).hasNeighbour());
                EXPECT_EQ(count(k.kind), t.copy ? kinds : kinds - 1);
                EXPECT_EQ(faults(), "");
                EXPECT_EQ(oneSidedLinks(), "");
                if (t.copy) {
                    EXPECT_EQ(container().undoStack().getCount(), depth) << "a copy of nothing is no step";
                } else {
                    view().undo();
                    const netview_tests::Bytes undone = bytes();
                    EXPECT_TRUE(undone == before) << netview_tests::difference(before, undone);
                }
            }
}

// The same refusal holds where the element would land on itself: a turned copy about its own point, no drag.
TEST_F(PointOntoClosedEnd, ACopyTurnedInItsOwnPlaceIsLeftOut) {
    for (const PointKind& k : {stopper, pump}) {
        SCOPED_TRACE(k.what);
        open(QString("own_%1").arg(k.mode));
        drawFrom(pipecalc::RcMode_PipeTo, {0, 0, 0}, {{2 * metre, 0, 0}});
        const std::uint32_t element = placePoint(k, {metre, 0, 0});
        ASSERT_NE(element, 0u);
        const std::size_t depth = container().undoStack().getCount();
        EXPECT_EQ(transformAlone(element, {"turned copy", bldmodel::ZqMode_SelectRotMir, true}, {}),
                  "1 Element der Auswahl konnte hier nicht kopiert werden.");
        EXPECT_EQ(count(k.kind), 1);
        EXPECT_EQ(looseOnOthers(), "");
        EXPECT_EQ(faults(), "");
        EXPECT_EQ(container().undoStack().getCount(), depth);
    }
}

// Where the element finds an opening it joins as before, and in free space it stands alone where it was put.
TEST_F(PointOntoClosedEnd, APointElementStillGoesWhereItJoinsOrStandsAlone) {
    const struct {
        const char* what;
        PointKind kind;
        ZqVectorLong_t_ to;
        bool joined;
    } cases[] = {
        {"stopper onto the open end of a pipe", stopper, {2 * metre, 0, 0}, true},
        {"pump into the middle of a pipe", pump, {metre, 0, 0}, true},
        {"floor end onto the open end of a pipe", floorEnd, {2 * metre, 0, 0}, true},
        {"stopper into free space", stopper, {metre, 3 * metre, 0}, false},
    };
    int n = 0;
    for (const auto& c : cases)
        for (const Transform& t : {copying, moving}) {
            SCOPED_TRACE(std::string(c.what) + " by " + t.what);
            open(QString("goes%1").arg(n++));
            drawFrom(pipecalc::RcMode_PipeTo, {0, 0, 0}, {{2 * metre, 0, 0}});
            drawFrom(pipecalc::RcMode_PipeTo, {0, -2 * metre, 0}, {{2 * metre, -2 * metre, 0}});
            const ZqVectorLong_t_ from = c.kind.kind == pipecalc::RcElem_RBO ? ZqVectorLong_t_(2 * metre, -2 * metre, 0)
                                                                             : ZqVectorLong_t_(metre, -2 * metre, 0);
            const std::uint32_t element = placePoint(c.kind, from);
            ASSERT_NE(element, 0u);
            const int kinds = count(c.kind.kind);
            const ZqVectorLong_t_ by = c.to - container().elements().getElem(element)->open(0).aPos;
            EXPECT_EQ(transformAlone(element, t, by), "");
            EXPECT_EQ(count(c.kind.kind), t.copy ? kinds + 1 : kinds);
            bool landed = false;
            for (ZqElementsABC_t_* e : ofKind(std::int32_t(c.kind.kind))) {
                if (e->distance(c.to) >= 50)
                    continue;
                landed = true;
                EXPECT_EQ(std::any_of(e->openings().begin(), e->openings().end(),
                                      [](const bldmodel::ZqOpenPoint_t_& o) { return o.hasNeighbour(); }),
                          c.joined);
            }
            EXPECT_TRUE(landed);
            EXPECT_EQ(looseOnOthers(), "");
            EXPECT_EQ(faults(), "");
        }
}

}  // namespace
