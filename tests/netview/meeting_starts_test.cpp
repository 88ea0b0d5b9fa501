/// What a click starts where pipes already meet: two pipes joined in line with no fitting between them, a tee whose
/// openings are all taken, a bend, a radiator's opening and the bend of its strand. Whatever the mode, the new
/// element joins what meets there, or nothing is placed; never a pipe that joins nothing.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

struct YesDialogs : netview_tests::ScriptedDialogs {
    YesDialogs() { answer = true; }
};

class MeetingStarts : public netview_tests::MouseNet<YesDialogs> {
protected:
    /// Two pipes along x that meet at `meeting` in line, joined to each other with no fitting between them.
    void straightMeeting() {
        const std::uint32_t a = drawPipe({0, 0, 0}, meeting);
        const std::uint32_t b = drawPipe({8000, 0, 0}, {12000, 0, 0});
        ZqElementsABC_t_* ea = view->container().elements().getElem(a);
        ZqElementsABC_t_* eb = view->container().elements().getElem(b);
        ASSERT_TRUE(ea && eb);
        eb->open(0).aPos = meeting;
        eb->open(0).setNeighbour(ea);
        ea->open(1).setNeighbour(eb);
        view->refresh();
    }
    /// A click of `mode` at `at`; for the line modes with the double click that fixes the start, and each a click
    /// `way` from there (a line's end or an element's turn) that a double click ends.
    void startAt(std::int32_t mode, const ZqVectorLong_t_& at, const ZqVectorLong_t_& way, bool line) {
        view->startMode(mode);
        level(at);
        moveTo(at);
        click(at);
        if (line)
            doubleClick(at);
        if (way != ZqVectorLong_t_()) {
            moveTo(at + way);
            click(at + way);
            if (line)
                doubleClick(at + way);
        }
        view->startMode(bldmodel::ZqMode_Free);
    }
    /// Each opening at `at` that is free, by element id, leaving out the openings of the kinds that may stay free.
    std::string freeAt(const ZqVectorLong_t_& at, std::int32_t mayStayFree = -1) {
        std::string out;
        for (ZqElementsABC_t_* e : view->container().elements())
            if (e->getKind() != std::uint32_t(mayStayFree) && e->getKind() >= std::uint32_t(pipecalc::RcElem_RVB))
                for (std::uint16_t k = 0; k < e->getOpenCount(); ++k)
                    if (e->open(k).aPos == at && !e->open(k).hasNeighbour())
                        out += " " + std::to_string(e->getId()) + "/" + std::to_string(k);
        return out;
    }
    QByteArray netBytes() {
        view->container().currentMode()->undraw();
        std::ostringstream out(std::ios::binary);
        view->container().elements().saveStream(out, 100);
        return QByteArray::fromStdString(out.str());
    }
    std::size_t steps() { return view->container().undoStack().getCount(); }

    const ZqVectorLong_t_ meeting{4000, 0, 0};
    static inline int beeps = 0;
};

// A branch drawn from the meeting makes it a tee, as at a bend; an element that sits in a run goes between the two
// pipes; one that sits on a pipe finds no pipe of its own there and is not placed, as at a bend. Undo gives the net
// as it was.
TEST_F(MeetingStarts, AtTwoPipesInLineEveryModeJoinsBothOrPlacesNothing) {
    struct Case {
        const char* name;
        std::int32_t projection;
        std::int32_t mode;
        std::int32_t kind;  ///< of the element placed there, or of the fitting a branch makes
        ZqVectorLong_t_ way;
        bool line;
        bool placed;
    };
    const Case cases[] = {
        {"return branch",
         bldmodel::ZqProjection_Top,
         pipecalc::RcMode_PipeBack,
         pipecalc::RcElem_RT,
         {0, 4000, 0},
         true,
         true},
        {"riser",
         bldmodel::ZqProjection_Isometrie,
         pipecalc::RcMode_PipeTo,
         pipecalc::RcElem_RT,
         {0, 0, 4000},
         true,
         true},
        {"pump", bldmodel::ZqProjection_Top, pipecalc::RcMode_Pump, pipecalc::RcElem_RP, {2000, 0, 0}, false, true},
        {"stopper", bldmodel::ZqProjection_Top, pipecalc::RcMode_Stopper, pipecalc::RcElem_RBL, {}, false, true},
        {"transition", bldmodel::ZqProjection_Top, pipecalc::RcMode_Transition, pipecalc::RcElem_RUP, {}, false, true},
        {"mixer", bldmodel::ZqProjection_Top, pipecalc::RcMode_Mixer, pipecalc::RcElem_RMIV, {0, 2000, 0}, false, true},
        {"valve", bldmodel::ZqProjection_Top, pipecalc::RcMode_Valve, pipecalc::RcElem_RVE, {}, false, false},
        {"component",
         bldmodel::ZqProjection_Top,
         pipecalc::RcMode_Component,
         pipecalc::RcElem_RKO,
         {0, 2000, 0},
         false,
         false},
    };
    int n = 0;
    for (const std::int32_t move : {bldmodel::ZqMove_XYZ, bldmodel::ZqMove_freeXY})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (move == bldmodel::ZqMove_XYZ ? ", along the axes" : ", free in the plan"));
            openView(QString("meeting %1").arg(n++));
            straightMeeting();
            ASSERT_FALSE(HasFatalFailure());
            view->setProjectionKind(c.projection, 0, 0);
            view->setMoveModeOf(move);
            view->zoomAll();
            const QByteArray before = netBytes();
            const std::size_t depth = steps();
            beeps = 0;
            bldmodel::ZqModeABC_t_::pBeep = [] { ++beeps; };
            startAt(c.mode, meeting, c.way, c.line);
            EXPECT_EQ(all(c.kind).size(), c.placed ? 1u : 0u);
            EXPECT_EQ(beeps > 0, !c.placed) << "a click that places nothing is refused with a beep";
            EXPECT_EQ(steps(), depth + (c.placed ? 1 : 0));
            EXPECT_EQ(freeAt(meeting, c.mode == pipecalc::RcMode_Mixer ? pipecalc::RcElem_RMIV : -1), "");
            EXPECT_TRUE(view->container().testNet());
            if (c.placed) {
                view->undo();
                EXPECT_EQ(netBytes(), before);
            } else {
                EXPECT_EQ(netBytes(), before);
            }
        }
}

// A pipe started at a tee whose openings are all taken makes it a cross, at a bend a tee, and at the bend of a
// radiator's strand a tee; at the radiator's own opening, which its strand takes, nothing is drawn.
TEST_F(MeetingStarts, AtAFittingOrARadiatorsOpeningAPipeJoinsOrIsNotDrawn) {
    struct Case {
        const char* name;
        std::int32_t kind;  ///< of the fitting there afterwards, or -1 when nothing is drawn
    };
    const Case cases[] = {
        {"full tee", pipecalc::RcElem_RX},
        {"bend", pipecalc::RcElem_RT},
        {"radiator's opening", -1},
        {"bend of the strand", pipecalc::RcElem_RT},
    };
    int n = 0;
    for (const std::int32_t mode : {pipecalc::RcMode_PipeTo, pipecalc::RcMode_PipeBack})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mode == pipecalc::RcMode_PipeTo ? ", supply" : ", return"));
            openView(QString("fitting %1").arg(n++));
            ZqVectorLong_t_ at = meeting;
            const std::string kind = c.name;
            if (kind == "full tee") {
                drawPipe({0, 0, 0}, {12000, 0, 0});
                drawPipe(meeting, {4000, 4000, 0});
            } else if (kind == "bend") {
                drawPipe({0, 0, 0}, meeting);
                drawPipe(meeting, {4000, 4000, 0});
            } else {
                netview_tests::dragBody(*view, pipecalc::RcMode_Radiator, {2000, 4000, 0}, {2000, 0, 0});
                view->startMode(bldmodel::ZqMode_Free);
                ASSERT_EQ(all(pipecalc::RcElem_RHK).size(), 1u);
                const ZqElementsABC_t_* radiator = all(pipecalc::RcElem_RHK).front();
                const ZqElementsABC_t_* strand = radiator->open(0).pNeighbour;
                ASSERT_TRUE(strand);
                at = kind == "radiator's opening" ? radiator->open(0).aPos : strand->open(1).aPos;
            }
            const QByteArray before = netBytes();
            const std::size_t depth = steps();
            const std::size_t fittings = c.kind < 0 ? 0 : all(c.kind).size();
            startAt(mode, at, {0, -2000, 0}, true);
            EXPECT_TRUE(view->container().testNet());
            if (c.kind < 0) {
                EXPECT_EQ(netBytes(), before);
                EXPECT_EQ(steps(), depth);
                continue;
            }
            EXPECT_EQ(all(c.kind).size(), fittings + 1);
            EXPECT_EQ(freeAt(at), "");
            EXPECT_EQ(steps(), depth + 1);
        }
}

}  // namespace
