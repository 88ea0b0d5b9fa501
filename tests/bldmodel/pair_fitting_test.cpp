// Laying the return pipe of a supply and return pair beside the partner of the pair it goes on from: the offset,
// the partners drawn back or out to where the return meets them, the piece across to a partner farther out, and
// what is refused. Each fitting is tried as a preview, which leaves the net as it was, and placed for good as one
// undo step.
#include "bldmodel/modes/insert_modes.h"
#include "bldmodel/net/net_editing.h"
#include "net_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace bldmodel {
namespace {

using testing::NetWindow;
using namespace testkinds;

// Drives a pair mode on a small net and compares pipes, joints, error targets, marker colour and
// the net's bytes with expected values. Two paths lead into the mode: fit hands it a first pipe
// with both ends and a blank second one through setDoubleNeighbour, while moveTo, clickAt and
// setWork leave it to make its pipes through the two create methods here. Tests take the net's
// bytes before fitting, take a drawn preview back before they compare again, and call saveMode
// after a fitting for good so that undo has a step to take back. Coordinates count 2000 to the
// metre, so the usual offset of 400 is 0.2 m.
class PairMode : public ZqModeDoubleLikeABC_t_ {
public:
    explicit PairMode(ZqDataContainer_t_& container) : ZqModeDoubleLikeABC_t_(30, container, false) {}
    ZqElementsABC_t_* createToPipe() override { return new TestPipe(); }
    ZqElementsABC_t_* createBackPipe() override { return new TestPipe(); }
};

// The order of the two ends carries no meaning when a stretch is looked up: hasPipe accepts a pipe
// that runs either way.
struct Stretch {
    ZqVectorLong_t_ from, to;
};

std::string text(const ZqVectorLong_t_& v) {
    return "(" + std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + ")";
}

class PairFit : public ::testing::Test {
protected:
    testing_support::Sandbox sandbox;
    // Declared after the sandbox because its initializer reads the sandbox's folder; members are
    // built in this order and destroyed in reverse, so the folder outlives the window.
    std::unique_ptr<NetWindow> window = std::make_unique<NetWindow>(sandbox.folder.path());
    // Not owned: the container holds the mode. Replacing the window leaves this pointer dangling
    // until SetUp runs again.
    ZqModeABC_t_* mode = nullptr;

    // Also called by hand wherever a test replaces the window, since the new container has no
    // PairMode yet and `mode` still refers to the old one.
    void SetUp() override {
        window->container.setMode(std::make_unique<PairMode>(window->container));
        mode = window->container.currentMode();
    }
    ZqCalcElementList_t_& list() { return window->container.elements(); }

    /// Fits the pair along the first pipe from `a` to `b`, as a preview or for good.
    std::int16_t fit(bool bDown, const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
        mode->startModePart();
        // Neither pipe is kept or deleted here, so from the call below on they are the mode's to
        // place or free. The second has no ends: the fitting has to work them out.
        ZqElementsABC_t_* first = new TestPipe(a, b);
        ZqElementsABC_t_* second = new TestPipe();
        return mode->setDoubleNeighbour(bDown, first, second);
    }
    /// The pointer goes to `at` and the mode follows it, as the view makes it.
    void moveTo(const ZqVectorLong_t_& at) {
        // The model point and its projection are set together, so that the mode sees one pointer
        // position in both forms before tie reads them.
        mode->aMouse.vCur = at;
        mode->aMouse.aMousePos = window->document.projectionStandard(at);
        mode->tie();
    }
    // Moves first, so a preview has run at the same point before the click. A click without that
    // preview has to be set up by hand.
    void clickAt(const ZqVectorLong_t_& at) {
        moveTo(at);
        mode->down();
    }
    /// The pair mode with its start fixed at `at`, as after the double click that fixes it.
    void startAt(const ZqVectorLong_t_& at) {
        // Sets the state directly instead of sending clicks, so nothing is drawn and no undo step
        // arises. Only the start is set; the current pointer position has to follow through
        // moveTo.
        mode->nCounter = 2;
        mode->aMouse.vStart = at;
        mode->aMouse.aStartPos = window->document.projectionStandard(at);
    }
    std::size_t steps() { return window->container.undoStack().getCount(); }
    /// The pipes of the net by their ends, in the net's order.
    std::string pipes() {
        // Each pipe is followed by a space, the last one too, so an expected string has to end in
        // one.
        std::string s;
        for (ZqElementsABC_t_* e : window->ofKind(Pipe))
            s += text(e->open(0).aPos) + "-" + text(e->open(1).aPos) + " ";
        return s;
    }
    bool hasPipe(const Stretch& s) {
        for (ZqElementsABC_t_* e : window->ofKind(Pipe))
            if ((e->open(0).aPos == s.from && e->open(1).aPos == s.to) ||
                (e->open(1).aPos == s.from && e->open(0).aPos == s.to))
                return true;
        return false;
    }
    // Either end counts, and where several pipes share the point the first in the net's order is
    // returned. Use it for points that belong to a single pipe, or where any pipe there will do.
    ZqElementsABC_t_* pipeFrom(const ZqVectorLong_t_& at) {
        for (ZqElementsABC_t_* e : window->ofKind(Pipe))
            if (e->open(0).aPos == at || e->open(1).aPos == at)
                return e;
        return nullptr;
    }
    /// Whether two pipes of the net meet at `at`.
    bool joinedAt(const ZqVectorLong_t_& at) {
        // One opening with a neighbour is enough. That the other side points back is not looked at
        // here; the callers leave the net's consistency to list().test.
        for (ZqElementsABC_t_* e : window->ofKind(Pipe))
            for (const ZqOpenPoint_t_& o : e->openings())
                if (o.aPos == at && o.pNeighbour)
                    return true;
        return false;
    }
    // Gives 0 both when there is no error and when the error lies at an opening other than 1. To
    // tell these apart, a caller has to ask hasError as well.
    std::int32_t errorKindAtTheEnd() {
        ZqTargetContainer_t_& targets = window->container.netEditing().targets();
        if (!targets.hasError() || targets.getErrOpening() != 1)
            return 0;
        return targets.getTarget(1).aResult.eOpeningKind;
    }

    struct Case {
        const char* what;
        std::vector<Stretch> net;
        Stretch first;
        // What setDoubleNeighbour returns: 2 for a pair that fits, 1 when the return is left out
        // or ends in an error, 0 when the first pipe itself is refused.
        std::int16_t result;
        std::vector<Stretch> expected;       ///< pipes that stand in the net afterwards, the first pipe's too
        std::vector<ZqVectorLong_t_> joins;  ///< where pipes of the return meet
    };

    /// The case as a preview, taken back, and for good, taken back and brought back by undo and redo.
    void check(const Case& c) {
        SCOPED_TRACE(c.what);
        // Each case gets a net of its own, so undo steps and targets of the case before cannot
        // leak in. SetUp has to follow at once to renew `mode`.
        window = std::make_unique<NetWindow>(sandbox.folder.path());
        SetUp();
        for (const Stretch& s : c.net)
            ASSERT_TRUE(window->pipe(s.from, s.to));
        // Taken after the net is laid and before any fitting: both the preview taken back and the
        // undone placing have to return to exactly these bytes.
        const QByteArray before = window->netBytes();
        const std::size_t steps = window->container.undoStack().getCount();
        // The preview comes first and is taken back, so the placing starts from the same net. This
        // also shows that a preview leaves nothing behind that would change the later result.
        for (const bool bDown : {false, true}) {
            SCOPED_TRACE(bDown ? "placed" : "preview");
            // Starts at a value that no case expects, so a result that was never assigned cannot
            // pass for a real one.
            std::int16_t fitted = -1;
            ASSERT_NO_THROW(fitted = fit(bDown, c.first.from, c.first.to));
            EXPECT_EQ(fitted, c.result);
            EXPECT_FALSE(mode->isRedMouse());
            for (const Stretch& s : c.expected)
                EXPECT_TRUE(hasPipe(s)) << text(s.from) << "-" << text(s.to) << " in " << pipes();
            // Together with the lookups above, the equal count rules out extra pipes: a partner
            // that was drawn out must have replaced its old stretch, not lie beside it.
            EXPECT_EQ(window->ofKind(Pipe).size(), c.expected.size()) << pipes();
            for (const ZqVectorLong_t_& at : c.joins)
                EXPECT_TRUE(joinedAt(at)) << text(at);
            if (!bDown) {
                mode->undraw();
                EXPECT_EQ(window->netBytes(), before);
                continue;
            }
            // Checked before saving, so that a net with broken links stops the case here instead
            // of failing later in undo or redo.
            ASSERT_TRUE(list().test(nullptr, 0));
            mode->saveMode(true);
            // First pipe, return and every change to a partner share one step; a single undo below
            // therefore has to restore everything.
            EXPECT_EQ(window->container.undoStack().getCount(), steps + 1);
            const QByteArray placed = window->netBytes();
            ASSERT_TRUE(window->container.undo());
            EXPECT_EQ(window->netBytes(), before);
            ASSERT_TRUE(window->container.redo());
            EXPECT_EQ(window->netBytes(), placed);
        }
    }
};

/// A supply pipe and its return 0.2 m beside it.
const std::vector<Stretch> aPair = {{{0, 0, 0}, {4000, 0, 0}}, {{0, 400, 0}, {4000, 400, 0}}};

// The net is taken by value, so shared vectors such as aPair stay as they are while each case adds
// its own pipes to a copy.
std::vector<Stretch> with(std::vector<Stretch> net, std::initializer_list<Stretch> more) {
    net.insert(net.end(), more);
    return net;
}

TEST_F(PairFit, TheReturnGoesOnBesideThePartnerAtTheStart) {
    // The supply pipe runs from (0,0,0) to (4000,0,0), the first pipe goes on from there to (8000,0,0).
    const Stretch supply{{0, 0, 0}, {4000, 0, 0}};
    const Stretch first{{4000, 0, 0}, {8000, 0, 0}};
    struct Start {
        const char* what;
        Stretch partner, partnerAfter, back;
    };
    // The second partner rises 12 over 3600, so at x = 4000 its line lies at 405.33. The return
    // runs at the whole number 405, which the line reaches at x = 3900 (392 + 3900/300), and both
    // end there. The third falls 16 over 4800: 394.67 at x = 4000 gives 395, again reached at x =
    // 3900.
    const Start starts[] = {
        {"beside the supply pipe's end",
         {{0, 400, 0}, {4000, 400, 0}},
         {{0, 400, 0}, {4000, 400, 0}},
         {{4000, 400, 0}, {8000, 400, 0}}},
        {"a partner that stops short of where the return meets its line is drawn out to there",
         {{0, 392, 0}, {3600, 404, 0}},
         {{0, 392, 0}, {3900, 405, 0}},
         {{3900, 405, 0}, {8000, 405, 0}}},
        {"a partner that reaches past it is drawn back to there",
         {{0, 408, 0}, {4800, 392, 0}},
         {{0, 408, 0}, {3900, 395, 0}},
         {{3900, 395, 0}, {8000, 395, 0}}},
        {"a partner in line that ends short: the return reaches back to it",
         {{0, 400, 0}, {3700, 400, 0}},
         {{0, 400, 0}, {3700, 400, 0}},
         {{3700, 400, 0}, {8000, 400, 0}}},
    };
    // The joint is expected at the return's own start, which is x = 4000 only in the first case;
    // the other three meet at 3900 or 3700.
    for (const Start& c : starts)
        check({c.what, {supply, c.partner}, first, 2, {supply, c.partnerAfter, first, c.back}, {c.back.from}});
}

TEST_F(PairFit, TheReturnMeetsThePartnerAtTheEnd) {
    const std::vector<Stretch> start = with(aPair, {{{8000, 0, 0}, {12000, 0, 0}}});
    const Stretch first{{4000, 0, 0}, {8000, 0, 0}};
    // The second partner falls 20 over 8000 from y = 410, so it reaches the return's y = 400 at x
    // = 12000, 2 m beyond the first pipe's end. The third falls only 1 over 4000 from 420 and
    // would reach 400 at x = 88000, 40 m beyond, so both pipes keep their ends at x = 8000 and no
    // joint is expected there.
    const Case cases[] = {
        {"the partner at the end lies beside it",
         with(start, {{{8000, 400, 0}, {12000, 400, 0}}}),
         first,
         2,
         with(start, {{{8000, 400, 0}, {12000, 400, 0}}, first, {{4000, 400, 0}, {8000, 400, 0}}}),
         {{4000, 400, 0}, {8000, 400, 0}}},
        {"lines that meet within 20 m: the return reaches the meeting point and the partner is drawn back to it",
         with(start, {{{8000, 410, 0}, {16000, 390, 0}}}),
         first,
         2,
         with(start, {{{12000, 400, 0}, {16000, 390, 0}}, first, {{4000, 400, 0}, {12000, 400, 0}}}),
         {{4000, 400, 0}, {12000, 400, 0}}},
        {"lines that meet farther away: neither the return nor the partner is drawn out",
         with(start, {{{8000, 420, 0}, {12000, 419, 0}}}),
         first,
         2,
         with(start, {{{8000, 420, 0}, {12000, 419, 0}}, first, {{4000, 400, 0}, {8000, 400, 0}}}),
         {{4000, 400, 0}}},
    };
    for (const Case& c : cases)
        check(c);
}

TEST_F(PairFit, WithoutAPartnerOfItsOwnAtAnEndOnlyTheFirstPipeIsPlaced) {
    const Stretch first{{4000, 0, 0}, {8000, 0, 0}};
    // In the second case one return pipe already runs past the gap from 4000 to 8000, so a new
    // return would lie on top of it. The same partner at both ends has to count as having none.
    const Case cases[] = {
        {"in free space", {}, first, 1, {first}, {}},
        {"both ends beside one return pipe",
         {{{0, 0, 0}, {4000, 0, 0}}, {{8000, 0, 0}, {12000, 0, 0}}, {{0, 400, 0}, {12000, 400, 0}}},
         first,
         1,
         {{{0, 0, 0}, {4000, 0, 0}}, {{8000, 0, 0}, {12000, 0, 0}}, {{0, 400, 0}, {12000, 400, 0}}, first},
         {}},
    };
    for (const Case& c : cases) {
        check(c);
        // check has put its own window into the fixture, so the targets read here belong to the
        // case just run, whose last fitting was the one placed for good.
        EXPECT_EQ(errorKindAtTheEnd(), ZqFoundOpen_t_::ZqOpening_ErrorNoTarget) << c.what;
    }
    // Both ends of the second case do find the long return pipe as their partner.
    TestPipe probe(first.from, first.to);
    // The window is still the one of the last case in the array, so the case with the long return
    // pipe has to stay last. The probe never enters the net, which is why its bases and openings
    // are set up here by hand.
    ASSERT_TRUE(probe.setBasesAndOpens());
    ZqElementsABC_t_* ends[2] = {};
    for (std::uint16_t i = 0; i < 2; ++i) {
        std::uint16_t corrOpen = 0, neighbourOpen = 0;
        ZqElementsABC_t_* neighbour = nullptr;
        ends[i] = window->container.netEditing().findCorresponding(corrOpen, &probe, i, neighbour, neighbourOpen);
    }
    // Asserted first because two null results would also compare equal below.
    ASSERT_NE(ends[0], nullptr);
    EXPECT_EQ(ends[0], ends[1]);
}

TEST_F(PairFit, APartnerDrawnOutStaysJoinedToItsRing) {
    ASSERT_TRUE(window->pipe({0, 0, 0}, {4000, 0, 0}));
    ZqElementsABC_t_* partner = window->pipe({0, 392, 0}, {3600, 404, 0});
    ZqElementsABC_t_* ring = window->pipe({0, 8000, 0}, {2000, 8000, 0});
    ASSERT_TRUE(partner && ring);
    // The link is set on both pipes, since each side holds its own pointer and the test later
    // reads both.
    partner->setJoined(ring);
    ring->setJoined(partner);
    // The id is kept because a pointer may not survive: taking a change back can put a stored copy
    // in the element's place. The loop therefore finds the partner by id and the ring by its
    // position on every pass.
    const std::uint32_t partnerId = partner->getId();
    const QByteArray before = window->netBytes();
    for (const bool bDown : {false, true}) {
        SCOPED_TRACE(bDown ? "placed" : "preview");
        EXPECT_EQ(fit(bDown, {4000, 0, 0}, {8000, 0, 0}), 2);
        ZqElementsABC_t_* drawnOut = list().getElem(partnerId);
        ASSERT_NE(drawnOut, nullptr);
        EXPECT_EQ(drawnOut->open(1).aPos, ZqVectorLong_t_(3900, 405, 0));
        ring = pipeFrom({0, 8000, 0});
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(drawnOut->getJoined(), ring);
        EXPECT_EQ(ring->getJoined(), drawnOut);
        // Run while the preview still stands as well, so the links have to be consistent in the
        // drawn state and not only after undraw.
        EXPECT_TRUE(list().test(nullptr, 0));
        if (!bDown) {
            mode->undraw();
            EXPECT_EQ(window->netBytes(), before);
            EXPECT_TRUE(list().test(nullptr, 0));
            EXPECT_EQ(list().getElem(partnerId)->getJoined(), pipeFrom({0, 8000, 0}));
        }
    }
    // The last pass of the loop was the placing, so this saves exactly that fitting as the step
    // undone next.
    mode->saveMode(true);
    ASSERT_TRUE(window->container.undo());
    EXPECT_EQ(window->netBytes(), before);
    EXPECT_TRUE(list().test(nullptr, 0));
}

TEST_F(PairFit, APartnerThatWouldShrinkToAPointLeavesTheNetUnlessItCarriesElements) {
    // The partner at the end meets the return's line at its own far end.
    const std::vector<Stretch> net = with(aPair, {{{8000, 0, 0}, {12000, 0, 0}}});
    // The partner falls 10 over 4000 and reaches the return's y = 400 just at its far end, x =
    // 12000. Drawn back to there it would have no length, so the return takes its whole stretch
    // and runs from 4000 to 12000.
    const Stretch partner{{8000, 410, 0}, {12000, 400, 0}};
    const Stretch first{{4000, 0, 0}, {8000, 0, 0}};
    check({"a partner without elements of its own",
           with(net, {partner}),
           first,
           2,
           with(net, {first, {{4000, 400, 0}, {12000, 400, 0}}}),
           {{4000, 400, 0}}});

    window = std::make_unique<NetWindow>(sandbox.folder.path());
    SetUp();
    for (const Stretch& s : net)
        ASSERT_TRUE(window->pipe(s.from, s.to));
    ZqElementsABC_t_* carrier = window->pipe(partner.from, partner.to);
    ASSERT_NE(carrier, nullptr);
    // Setting the flag is enough to make the partner count as a carrier, because the check that
    // refuses it looks at this flag. It is set before the bytes are taken, so the comparison at
    // the end includes it.
    carrier->setDbFlag(ZqElementsABC_t_::ZqGetExtra);
    const QByteArray before = window->netBytes();
    // Caught by hand rather than with EXPECT_THROW, since the message has to show that this very
    // check refused the partner. The text looked for repeats the checked expression, so a change
    // to that expression has to be made here too.
    try {
        fit(false, first.from, first.to);
        ADD_FAILURE() << "a partner that carries elements was taken out";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("ZQ_CHECK: !pCorrespondingNeighbour[1]->getDbFlag(ZqGetExtra)"),
                  std::string::npos)
            << e.what();
    }
    // The refused second pipe is freed: the mode works on an element of the net or on none.
    if (mode->pWork) {
        // The pointer is only compared with the net's elements and never followed, because it
        // would be invalid if the mode had kept a freed pipe.
        const auto& elements = list();
        EXPECT_NE(std::find(elements.begin(), elements.end(), mode->pWork), elements.end());
    }
    // The exception leaves the fitting half done, and undraw still has to bring back the net as it
    // was before.
    mode->undraw();
    EXPECT_EQ(window->netBytes(), before);
}

TEST_F(PairFit, AReturnBesideAPartnerFartherOutIsCutBackWhereItIsFreeAndJoinedAcross) {
    // The partner at the end lies 0.3 m beside the supply pipe, the return comes at 0.2 m: the lines do not meet.
    const std::vector<Stretch> net = with(aPair, {{{8000, 0, 0}, {12000, 0, 0}}, {{8000, 600, 0}, {12000, 600, 0}}});
    struct Catch {
        const char* what;
        bool undividable;    ///< a pipe that takes no branch where the return would end
        std::int32_t error;  ///< of the return's end 1
    };
    const Catch catches[] = {
        // The end is free as it is; the piece across to the partner meets the cut-back return at a bend, which
        // the test kinds do not take: the error lies at that bend.
        {"a free end", false, 0},
        {"an end that cannot be freed", true, ZqFoundOpen_t_::ZqOpening_ErrorFirst},
    };
    for (const Catch& c : catches) {
        SCOPED_TRACE(c.what);
        window = std::make_unique<NetWindow>(sandbox.folder.path());
        SetUp();
        for (const Stretch& s : net)
            ASSERT_TRUE(window->pipe(s.from, s.to));
        if (c.undividable) {
            // It crosses the return's line exactly at (8000,400), where the return would end, but
            // stays clear of the supply at y = 0 and the partner at y = 600, so only the return's
            // end is affected.
            ASSERT_TRUE(
                window->place(new UndividablePipe(ZqVectorLong_t_(8000, 200, 0), ZqVectorLong_t_(8000, 500, 0))));
        }
        const QByteArray before = window->netBytes();
        EXPECT_EQ(fit(false, {4000, 0, 0}, {8000, 0, 0}), 1);
        EXPECT_TRUE(mode->isRedMouse());
        // Needed beside the next line: with an error known to exist, the expected 0 for the free
        // end says that it does not lie at the return's end 1 but elsewhere.
        EXPECT_TRUE(window->container.netEditing().targets().hasError());
        EXPECT_EQ(errorKindAtTheEnd(), c.error);
        EXPECT_EQ(hasPipe({{4000, 400, 0}, {8000, 400, 0}}), !c.undividable) << pipes();
        EXPECT_EQ(hasPipe({{8000, 400, 0}, {8000, 600, 0}}), !c.undividable) << pipes();
        mode->undraw();
        EXPECT_EQ(window->netBytes(), before);
        EXPECT_TRUE(list().test(nullptr, 0));
    }
}

TEST_F(PairFit, AGivenStartPartnerIsUsedWhereNoneWouldBeFound) {
    // The return lies too far beside the supply pipe to be found as its partner.
    const std::vector<Stretch> net = {{{0, 0, 0}, {4000, 0, 0}}, {{0, 1200, 0}, {4000, 1200, 0}}};
    for (const Stretch& s : net)
        ASSERT_TRUE(window->pipe(s.from, s.to));
    const QByteArray before = window->netBytes();
    // At 1200, which is 0.6 m, the search finds no partner and only the first pipe is laid. This
    // run is the counterpart to the one below with the partner given.
    EXPECT_EQ(fit(false, {4000, 0, 0}, {8000, 0, 0}), 1);
    mode->undraw();
    ASSERT_EQ(window->netBytes(), before);

    ZqElementsABC_t_* supply = pipeFrom({0, 0, 0});
    ZqElementsABC_t_* back = pipeFrom({0, 1200, 0});
    ASSERT_TRUE(supply && back);
    mode->startModePart();
    ZqElementsABC_t_* first = new TestPipe({4000, 0, 0}, {8000, 0, 0});
    ZqElementsABC_t_* second = new TestPipe();
    // The partner and the supply pipe are each passed with opening 1, their end at x = 4000. The
    // return then keeps the partner's distance, y = 1200, along its whole length.
    EXPECT_EQ(mode->setDoubleNeighbour(true, first, second, back, 1, supply, 1), 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->open(0).aPos, ZqVectorLong_t_(4000, 1200, 0));
    EXPECT_EQ(second->open(1).aPos, ZqVectorLong_t_(8000, 1200, 0));
    EXPECT_TRUE(joinedAt({4000, 1200, 0}));
    EXPECT_TRUE(list().test(nullptr, 0));
    mode->saveMode(true);
    ASSERT_TRUE(window->container.undo());
    EXPECT_EQ(window->netBytes(), before);
}

TEST_F(PairFit, AClickWhereNoPreviewRanPlacesThePairTheFittingShowsAsOneStep) {
    for (const Stretch& s : aPair)
        ASSERT_TRUE(window->pipe(s.from, s.to));
    const QByteArray before = window->netBytes();
    const std::size_t steps = window->container.undoStack().getCount();
    // The start is fixed at the supply pipe's end; the pointer has not moved to the end before the click.
    mode->nCounter = 2;
    mode->aMouse.vStart = ZqVectorLong_t_(4000, 0, 0);
    mode->aMouse.vCur = ZqVectorLong_t_(8000, 0, 0);
    mode->aMouse.aStartPos = window->document.projectionStandard(mode->aMouse.vStart);
    mode->aMouse.aMousePos = window->document.projectionStandard(mode->aMouse.vCur);
    mode->bRepeat = true;
    mode->setWork(true);
    EXPECT_NE(pipeFrom({8000, 0, 0}), nullptr) << pipes();
    EXPECT_NE(pipeFrom({8000, 400, 0}), nullptr) << pipes();
    EXPECT_TRUE(list().test(nullptr, 0));
    // With a partner at the start, both pipes go in as one step and the counter stays at 2, unlike
    // a pipe without a partner, which leaves the mode waiting at 3.
    EXPECT_EQ(window->container.undoStack().getCount(), steps + 1);
    EXPECT_EQ(mode->nCounter, 2);
    ASSERT_TRUE(window->container.undo());
    EXPECT_EQ(window->netBytes(), before);
}

TEST_F(PairFit, APipeWithoutPartnerIsAStepOfItsOwnAndItsReturnGoesToTheSidePointedTo) {
    const QByteArray before = window->netBytes();
    const std::size_t start = steps();
    startAt({0, 0, 0});
    moveTo({4000, 0, 0});
    EXPECT_EQ(pipes(), "(0,0,0)-(4000,0,0) ");
    clickAt({4000, 0, 0});
    // At 3 the pipe is already in the net as a saved step and the mode waits for a point that
    // tells the side of the return.
    EXPECT_EQ(mode->nCounter, 3);
    EXPECT_EQ(steps(), start + 1);
    EXPECT_EQ(mode->getOld3d(), ZqVectorLong_t_(4000, 0, 0));
    struct Side {
        const char* what;
        ZqVectorLong_t_ pointer;
        std::vector<Stretch> back;  ///< none: the marker is red
    };
    // Only the side counts, not the distance: pointers 1000 and 3000 off the axis both give a
    // return at 400. The last two lie on the pipe's own axis, beyond either end, and so name no
    // side.
    const Side sides[] = {
        {"to the left", {6000, 1000, 0}, {{{0, 400, 0}, {4000, 400, 0}}}},
        {"to the right", {2000, -3000, 0}, {{{0, -400, 0}, {4000, -400, 0}}}},
        {"forwards along the pipe", {9000, 0, 0}, {}},
        {"backwards along it", {-1000, 0, 0}, {}},
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.what);
        moveTo(side.pointer);
        EXPECT_EQ(mode->isRedMouse(), side.back.empty());
        // The single fixed pipe plus at most one return: the preview of the side before must be
        // gone each time the pointer moves on.
        EXPECT_EQ(window->ofKind(Pipe).size(), 1 + side.back.size()) << pipes();
        for (const Stretch& s : side.back)
            EXPECT_TRUE(hasPipe(s)) << pipes();
    }
    clickAt({6000, 1000, 0});
    EXPECT_EQ(mode->nCounter, 2);
    EXPECT_EQ(steps(), start + 2);
    // The pair goes on from the supply pipe's end, not from the return that was placed last.
    EXPECT_EQ(mode->getOld3d(), ZqVectorLong_t_(4000, 0, 0));
    EXPECT_TRUE(list().test(nullptr, 0));
    // Takes back a preview only. The return has to survive this, which shows that the click really
    // placed it.
    mode->reversePreview();
    EXPECT_TRUE(hasPipe({{0, 400, 0}, {4000, 400, 0}})) << pipes();
    ASSERT_TRUE(window->container.undo());
    ASSERT_TRUE(window->container.undo());
    EXPECT_EQ(window->netBytes(), before);
}

TEST_F(PairFit, AFirstPipeWithoutLengthPlacesNothingAndTurnsTheMarkerRed) {
    for (const Stretch& s : aPair)
        ASSERT_TRUE(window->pipe(s.from, s.to));
    const QByteArray before = window->netBytes();
    const std::size_t start = steps();
    ZqTargetContainer_t_& targets = window->container.netEditing().targets();
    for (const bool bDown : {false, true}) {
        SCOPED_TRACE(bDown ? "placed" : "preview");
        // Reset on each pass, as a marker left red by the preview would otherwise satisfy the
        // check for the placing.
        mode->setGreenMouse();
        EXPECT_EQ(fit(bDown, {4000, 0, 0}, {4000, 0, 0}), 0);
        EXPECT_TRUE(mode->isRedMouse());
        ASSERT_TRUE(targets.hasError());
        EXPECT_EQ(targets.getErrOpening(), 0);
        // Compared without undraw first: a refused first pipe must leave nothing in the net, not
        // even as a preview.
        EXPECT_EQ(window->netBytes(), before);
    }
    // The mode draws nothing while the pointer has not left the start, and refuses a click there.
    startAt({4000, 0, 0});
    moveTo({4000, 0, 0});
    clickAt({4000, 0, 0});
    EXPECT_EQ(mode->nCounter, 2);
    EXPECT_EQ(steps(), start);
    EXPECT_EQ(window->netBytes(), before);
}

TEST_F(PairFit, APipeTakenBackWhileItsReturnWaitsLeavesTheModeDrawingThePairAnew) {
    const QByteArray before = window->netBytes();
    startAt({0, 0, 0});
    clickAt({4000, 0, 0});
    ASSERT_EQ(mode->nCounter, 3);
    moveTo({2000, 1000, 0});
    // The preview of the return has to go first, so that undo meets the net as it was saved, with
    // the pipe as its last step.
    mode->reversePreview();
    ASSERT_TRUE(window->container.undo());
    ASSERT_EQ(window->netBytes(), before);
    // The side the user points to has no pipe to go beside: the mode draws a pair from its start again.
    moveTo({2000, 1000, 0});
    EXPECT_EQ(mode->nCounter, 2);
    EXPECT_FALSE(hasPipe({{0, 400, 0}, {4000, 400, 0}})) << pipes();
    // The pair starts at (4000,0,0), the end of the pipe that was taken back, because the mode
    // keeps that point as its start although nothing stands there any more.
    EXPECT_TRUE(hasPipe({{4000, 0, 0}, {2000, 1000, 0}})) << pipes();
    mode->reversePreview();
    EXPECT_EQ(window->netBytes(), before);
}

TEST_F(PairFit, TheWorkElementsPointLiesBesideTheFirstPipeAsThePartnerLiesBesideItsNeighbour) {
    TestPipe neighbour({0, 0, 0}, {4000, 0, 0});
    TestPipe partner({0, 400, 0}, {4000, 400, 0});
    TestPipe across({4000, 0, 0}, {4000, 400, 0});  // holds both connections
    // None of these pipes enters the net, so the test has to set up their bases and openings
    // before the mode can read them.
    ASSERT_TRUE(neighbour.setBasesAndOpens() && partner.setBasesAndOpens() && across.setBasesAndOpens());
    struct Point {
        const char* what;
        ZqVectorLong_t_ firstEnd;
        bool inverted;
        bool oneElement;
        ZqVectorLong_t_ expected;  ///< the sentinel where nothing is set
    };
    // No other expected point has these coordinates, so finding it afterwards proves that the work
    // element was left untouched.
    const ZqVectorLong_t_ unset(-1, -1, -1);
    // The partner lies 400 to the left of the neighbour, seen along x. After a turn to +y, left is
    // towards smaller x, giving 4000 - 400 = 3600; after a turn to -y it is towards larger x,
    // giving 4400. Inverting the sides turns that 4400 into 3600.
    const Point points[] = {
        {"straight on: the offset as it is", {8000, 0, 0}, false, false, {4000, 400, 0}},
        {"turning towards the partner: its distance laid across, inside", {4000, 4000, 0}, false, false, {3600, 0, 0}},
        {"turning away from it: outside", {4000, -4000, 0}, false, false, {4400, 0, 0}},
        {"turning away, sides inverted", {4000, -4000, 0}, true, false, {3600, 0, 0}},
        {"one element with both connections: its own offset", {4000, 4000, 0}, false, true, {4000, 400, 0}},
        {"rising askew, the offset still across the new opening", {4000, 2000, 2000}, false, false, {4000, 400, 0}},
        {"askew every way: no side, the marker turns red", {6000, 2000, 2000}, false, false, unset},
    };
    for (const Point& p : points) {
        TestPipe first({4000, 0, 0}, p.firstEnd);
        ASSERT_TRUE(first.setBasesAndOpens()) << p.what;
        TestPipe work(unset, unset);
        // The mode is lent an element on the stack, so the pointer has to be cleared at the end of
        // each pass, before the pipe goes out of scope.
        mode->pWork = &work;
        mode->setGreenMouse();
        if (p.inverted)
            window->container.setFlag(ZqDataContainer_t_::SelectionInverted);
        if (p.oneElement)
            mode->setWorkCorrespondingNeighbour(&across, 1, &across, 0, &first, 0);
        else
            mode->setWorkCorrespondingNeighbour(&partner, 1, &neighbour, 1, &first, 0);
        // The flag lives in the container and not in the mode call, so without this reset one
        // inverted point would mirror all that follow.
        window->container.resetFlag(ZqDataContainer_t_::SelectionInverted);
        EXPECT_EQ(work.open(0).aPos, p.expected) << p.what;
        EXPECT_EQ(mode->isRedMouse(), p.expected == unset) << p.what;
        mode->pWork = nullptr;
    }
    EXPECT_THROW(mode->setWorkCorrespondingNeighbour(nullptr, 0, &neighbour, 1, &neighbour, 1), std::exception);
}

}  // namespace
}  // namespace bldmodel
