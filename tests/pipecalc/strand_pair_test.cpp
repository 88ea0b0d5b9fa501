// Pairs laid by the fitting that joins a new pair to the one it goes on from. A consumer started at one of two tees a
// unit apart, as moves and connections off the raster leave them, and dragged along the branch: dragged a few units
// askew and moved by its length, its return connection lies on the line the supply's strand takes to the net, the
// pair has no side there, and the placing is refused instead of laying the return onto the supply. A pair drawn on
// from a branch pair draws the return branch out or back, and the tee the branch leaves keeps its links and data. A
// return that would begin on its partner's line is not laid as a pipe of no length. At no step does the net lose a
// neighbour or hold a new pipe on another.
#include "bldmodel/snap/geometry.h"
#include "pipecalc/modes/consumer_modes.h"
#include "pipecalc/modes/net_modes.h"

#include "pipe_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqPoint_t_;
using corelib::ZqVectorLong_t_;

/// Keeps the last hint the mode gave.
struct HintHost : bldmodel::testing::RecordingHost {
    QString tip;
    void showUserInfo(const QString& text) override { tip = text; }
};

class StrandPair : public ::testing::Test {
protected:
    std::unique_ptr<pipecalc_tests::PipeWindow> window;
    HintHost host;
    ZqPoint_t_ start;
    ZqVectorLong_t_ start3d;

    /// A new window for each case.
    void SetUp() override {
        window = std::make_unique<pipecalc_tests::PipeWindow>();
        window->link.setWinData(&host, nullptr, nullptr);
        window->document.setProjection(bldmodel::ZqProjection_Top, 0, 0);
        window->document.setZoom(0.5F, true);
        // The points are given to the unit.
        window->container.resetFlag(bldmodel::ZqDataContainer_t_::rasterOn);
        bldmodel::ZqModeABC_t_::nDoubleClickTime = 20;
    }
    bldmodel::ZqCalcElementList_t_& elements() { return window->container.elements(); }
    void moveTo(const ZqVectorLong_t_& at) {
        window->document.tie(start, start3d, window->document.projectionStandard(at), at);
    }
    void click(const ZqVectorLong_t_& at) {
        moveTo(at);
        window->document.down(start, start3d, window->document.projectionStandard(at), at);
    }
    void doubleClick(const ZqVectorLong_t_& at) {
        moveTo(at);
        window->document.doubleClick();
    }
    /// Starts a mode as the view does: the mode in force hands over to it, undrawing what it showed.
    void startMode(std::int32_t id) {
        std::unique_ptr<bldmodel::ZqModeABC_t_> mode = pipecalc::createNetMode(id, window->container);
        if (bldmodel::ZqModeABC_t_* current = window->container.currentMode()) {
            current->setNewMode(mode.release(), true);
            return;
        }
        bldmodel::ZqModeABC_t_* m = mode.get();
        window->container.setMode(std::move(mode));
        m->bRepeat = true;
        m->setWork(false);
    }
    void drawPipe(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b, bool supply = true) {
        startMode(supply ? pipecalc::RcMode_PipeTo : pipecalc::RcMode_PipeBack);
        click(a);
        doubleClick(a);
        click(b);
        doubleClick(b);
        startMode(bldmodel::ZqMode_Free);
    }
    /// The elements of the net, without the marker and the mode's bands.
    std::vector<const ZqElementsABC_t_*> netElements() {
        std::vector<const ZqElementsABC_t_*> out;
        for (const ZqElementsABC_t_* e : elements())
            if (!e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual))
                out.push_back(e);
        return out;
    }
    std::size_t count(std::uint32_t kind) {
        std::size_t n = 0;
        for (const ZqElementsABC_t_* e : elements())
            n += e->getKind() == kind;
        return n;
    }
    /// Pipes up to this id were there before the consumer: the two branches lie a unit apart.
    std::uint32_t lastBefore = 0;
    /// What the whole-net test finds wrong, and new pipes that lie on another; empty when the net is sound.
    std::string faults() {
        std::string out;
        corelib::ZqFrame_t_ frame;
        bldmodel::ZqIdList_t_ all;
        for (const ZqElementsABC_t_* e : elements())
            all.add(e->getId());
        try {
            if (!elements().test(all, &frame, 0))
                for (const corelib::CZqErrMsg& message : frame.messages())
                    out += message.m_sMsg.toStdString() + "; ";
        } catch (const std::exception& error) {
            out += std::string(error.what()) + "; ";
        }
        std::vector<const ZqElementsABC_t_*> pipes;
        for (const ZqElementsABC_t_* e : elements())
            if (e->getKind() == pipecalc::RcElem_RR)
                pipes.push_back(e);
        for (const ZqElementsABC_t_* a : pipes)
            for (const ZqElementsABC_t_* b : pipes)
                if (a != b && b->getId() > lastBefore && onOneAnother(*a, *b))
                    out += "pipe " + std::to_string(b->getId()) + " lies on pipe " + std::to_string(a->getId()) + "; ";
        return out;
    }
    /// Whether `b` runs along `a` within two units over a stretch of both. The two branches of the net and their
    /// pieces lie so, a unit apart, and are not asked.
    static bool onOneAnother(const ZqElementsABC_t_& a, const ZqElementsABC_t_& b) {
        using bldmodel::ZqWqInterface_t_::distpntstraight;
        using corelib::ZqVectorFloat_t_;
        const auto onBranch = [](const ZqVectorLong_t_& p) { return p.z == 600 && (p.y == 6404 || p.y == 6405); };
        const ZqVectorLong_t_ a0 = a.open(0).aPos, a1 = a.open(1).aPos, b0 = b.open(0).aPos, b1 = b.open(1).aPos;
        const ZqVectorFloat_t_ d(a1 - a0), e(b1 - b0);
        if ((onBranch(b0) && onBranch(b1)) || d.len() < 10 || e.len() < 10 || (d % e).len() > 0.01F * d.len() * e.len())
            return false;
        if (distpntstraight(b0, a0, a1) > 2 || distpntstraight(b1, a0, a1) > 2)
            return false;
        const float t0 = d * ZqVectorFloat_t_(b0 - a0) / (d * d);
        const float t1 = d * ZqVectorFloat_t_(b1 - a0) / (d * d);
        return std::max(t0, t1) > 0.01F && std::min(t0, t1) < 0.99F;
    }
};

TEST_F(StrandPair, ABodyStartedAtOneOfTwoTeesAUnitApartIsJoinedToTheBranchesOrRefused) {
    struct Case {
        const char* what;
        ZqVectorLong_t_ to;
        bool moved;  ///< the body moved by its length before it is fixed, so that its strand runs along it
        bool placed;
    };
    const Case cases[] = {
        {"dragged four units askew and fixed", {8000, 6400, 600}, false, true},
        {"dragged four units askew and moved", {8000, 6400, 600}, true, false},
        {"dragged along the branch and moved", {8000, 6404, 600}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // A pipe along y with two branches, a free pipe crossing them, drawn on the raster; then the branches and
        // their tees are moved to a unit apart and the whole lifted by 0,3 m. The second branch is a return, for
        // the body's return to join.
        drawPipe({9000, 7200, 0}, {9000, -3000, 0});
        drawPipe({8400, 6400, 0}, {11000, 6400, 0});
        drawPipe({8600, 6600, 0}, {11000, 6600, 0}, false);
        drawPipe({11000, 1000, 0}, {11000, 6400, 0});
        drawPipe({11000, 6400, 0}, {11000, 6600, 0});
        drawPipe({11000, 6600, 0}, {11000, 11600, 0});
        ASSERT_EQ(count(pipecalc::RcElem_RT), 2U);
        for (ZqElementsABC_t_* e : elements())
            for (std::uint16_t i = 0; i < e->getOpenCount(); ++i) {
                ZqVectorLong_t_& p = e->open(i).aPos;
                p.y = p.y == 6400 ? 6404 : p.y == 6600 ? 6405 : p.y;
                p.z += 600;
            }
        lastBefore = elements().getMaxId();
        ASSERT_EQ(faults(), "");
        const std::size_t net = netElements().size();

        const ZqVectorLong_t_ s{11000, 6404, 600};
        startMode(pipecalc::RcMode_Consumer);
        click(s);
        doubleClick(s);
        moveTo(c.to);
        EXPECT_EQ(faults(), "") << "the length dragged";
        click(c.to);
        EXPECT_EQ(faults(), "") << "the length fixed";
        if (c.moved) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2 * bldmodel::ZqModeABC_t_::nDoubleClickTime));
            click(c.to);
            EXPECT_EQ(faults(), "") << "the body moved";
        }
        doubleClick(c.to);
        EXPECT_EQ(faults(), "") << "the body fixed";
        const QString shown = host.tip;
        startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(faults(), "") << "the mode ended";
        EXPECT_EQ(count(pipecalc::RcElem_RVB), c.placed ? 1U : 0U);
        if (c.placed) {
            // The body and everything of its strand hang on the net.
            for (const ZqElementsABC_t_* e : netElements())
                for (std::uint16_t i = 0; e->getId() > lastBefore && i < e->getOpenCount(); ++i)
                    EXPECT_TRUE(e->open(i).hasNeighbour()) << "element " << e->getId() << " opening " << i;
        } else {
            EXPECT_EQ(netElements().size(), net);
            QString tip, status;
            window->link.getUserInfo(pipecalc::RcUserInfo_Hk_wrong_pos, tip, status);
            EXPECT_EQ(shown, tip);
        }
    }
}

TEST_F(StrandPair, APairDrawnOnFromABranchDrawsItsReturnOutOrBackAndTheTeeItLeavesKeepsItsLinksAndData) {
    struct Case {
        const char* what;
        ZqVectorLong_t_ to;
        ZqVectorLong_t_ returnEnd;  ///< where the return branch ends afterwards
    };
    const Case cases[] = {
        {"turned to the return's side", {4000, -2600, 0}, {3600, 0, 0}},
        {"turned away from it", {4000, 3000, 0}, {4400, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // A return main along y, a supply main beside it, and a branch pair along x from tees on them; the tee on
        // the return main holds a room number, which a tee new in its place would not.
        drawPipe({0, -4000, 0}, {0, 4000, 0}, false);
        drawPipe({0, 0, 0}, {4000, 0, 0}, false);
        drawPipe({-400, -4000, 0}, {-400, 4000, 0});
        drawPipe({-400, 400, 0}, {4000, 400, 0});
        ZqElementsABC_t_* tee = nullptr;
        for (ZqElementsABC_t_* e : elements())
            if (e->getKind() == pipecalc::RcElem_RT && e->open(0).aPos == ZqVectorLong_t_())
                tee = e;
        ASSERT_TRUE(tee);
        dynamic_cast<pipecalc::RcElementsABC_t_&>(*tee).roomNumber.Room = "12";
        lastBefore = elements().getMaxId();
        ASSERT_EQ(faults(), "");
        const std::size_t steps = window->container.undoStack().getCount();

        startMode(pipecalc::RcMode_Double);
        click({4000, 400, 0});
        doubleClick({4000, 400, 0});
        ASSERT_NO_THROW(moveTo(c.to));
        EXPECT_EQ(faults(), "") << "the pair shown";
        ASSERT_NO_THROW(click(c.to));
        EXPECT_EQ(faults(), "") << "the pair placed";
        ASSERT_NO_THROW(startMode(bldmodel::ZqMode_Free));
        EXPECT_EQ(faults(), "") << "the mode ended";
        EXPECT_EQ(window->container.undoStack().getCount(), steps + 1);
        std::size_t tees = 0;
        bool returnReached = false;
        for (const ZqElementsABC_t_* e : netElements()) {
            if (e->getKind() == pipecalc::RcElem_RT && e->open(0).aPos == ZqVectorLong_t_()) {
                ++tees;
                EXPECT_EQ(dynamic_cast<const pipecalc::RcElementsABC_t_&>(*e).roomNumber.Room,
                          corelib::ZqFixedString_t_<4>("12"));
            }
            returnReached =
                returnReached || (e->getKind() == pipecalc::RcElem_RR && e->open(0).aPos == ZqVectorLong_t_() &&
                                  e->open(1).aPos == c.returnEnd && e->open(1).hasNeighbour());
        }
        EXPECT_EQ(tees, 1U);
        EXPECT_TRUE(returnReached);
    }
}

TEST_F(StrandPair, AReturnWhoseStartLiesOnThePartnersLineIsNotLaidAsAPipeOfNoLength) {
    // A consumer's strand goes on from its connections: the supply from the end of the supply connection at the
    // origin to a supply pipe running off at 45 degrees, the return from the end of the return connection beside
    // it. The partner of that supply pipe runs beside it on a line through the return connection's end, so the
    // return would meet it where it starts.
    for (const bool bDown : {false, true}) {
        SCOPED_TRACE(bDown ? "placed" : "shown");
        SetUp();
        drawPipe({-600, 0, 0}, {0, 0, 0});
        drawPipe({-600, 400, 0}, {0, 400, 0}, false);
        drawPipe({200, 0, 0}, {3200, 3000, 0});
        drawPipe({300, 700, 0}, {2300, 2700, 0}, false);
        ZqElementsABC_t_* supplyConnection = nullptr;
        ZqElementsABC_t_* returnConnection = nullptr;
        for (ZqElementsABC_t_* e : elements()) {
            if (e->getKind() == pipecalc::RcElem_RR && e->open(1).aPos == ZqVectorLong_t_(0, 0, 0))
                supplyConnection = e;
            if (e->getKind() == pipecalc::RcElem_RR && e->open(1).aPos == ZqVectorLong_t_(0, 400, 0))
                returnConnection = e;
        }
        ASSERT_TRUE(supplyConnection && returnConnection);
        lastBefore = elements().getMaxId();
        ASSERT_EQ(faults(), "");

        startMode(pipecalc::RcMode_Double);
        bldmodel::ZqModeABC_t_* mode = window->container.currentMode();
        mode->startModePart();
        ZqElementsABC_t_* first = pipecalc::newPipe(window->container, true);
        first->open(0).aPos = ZqVectorLong_t_(0, 0, 0);
        first->open(1).aPos = ZqVectorLong_t_(200, 0, 0);
        ZqElementsABC_t_* second = pipecalc::newPipe(window->container, false);
        std::int16_t fitted = -1;
        ASSERT_NO_THROW(fitted =
                            mode->setDoubleNeighbour(bDown, first, second, returnConnection, 1, supplyConnection, 1));
        EXPECT_EQ(fitted, 1);
        EXPECT_TRUE(mode->isRedMouse());
        EXPECT_EQ(faults(), "");
        for (const ZqElementsABC_t_* e : netElements()) {
            if (e->getKind() != pipecalc::RcElem_RR)
                continue;
            EXPECT_NE(e->open(0).aPos, e->open(1).aPos) << "pipe " << e->getId();
            // The partner is not drawn to where the return would have started.
            if (e->open(1).aPos == ZqVectorLong_t_(2300, 2700, 0)) {
                EXPECT_EQ(e->open(0).aPos, ZqVectorLong_t_(300, 700, 0));
            }
        }
    }
}

}  // namespace
