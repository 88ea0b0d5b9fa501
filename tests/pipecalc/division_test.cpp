/*
 * Exercises how net elements attach to a pipe and how a pipe behaves as a target, together with
 * the line counts of a radiator's drawn symbol. The tests build a window on a temporary folder,
 * take element ids from the window's document and read results back through openings, base axes
 * and target lists. Elements put into the window's container take part in lookups by id, while
 * pumps, valves and radiators on the stack are only asked whether they would fit. Refusals show up
 * in three ways that the tests keep apart: a false return, an opening kind written into the
 * target, and an error on the target list.
 */
#include "bldmodel/net_fixture.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "support/support.h"

#include "pipe_division.h"

using namespace pipecalc;
using bldmodel::ZqElementsABC_t_;

namespace {

// Joins a valve to a pipe from one side only. The valve's opening 0 names the pipe, while the pipe
// gets no link back, just the ZqGetExtra flag saying that it has such elements. The pipe should
// have its id before this call, because the link is later read as lNeighbourID. The new valve goes
// to the window's container and no test deletes it.
RcRVE_t_* valveOn(bldmodel::testing::NetWindow& window, RcRR_t_& pipe, std::int32_t x) {
    auto* valve = new RcRVE_t_();
    valve->setId(window.document.getNewId());
    valve->open(0).aPos = ZqVectorLong_t_(x, 0, 0);
    valve->open(0).setNeighbour(&pipe);
    window.container.elements().add(valve);
    pipe.setDbFlag(ZqElementsABC_t_::ZqGetExtra);
    return valve;
}

// A straight pipe from the origin along x, in the window's net.
RcRR_t_* pipeAlongX(bldmodel::testing::NetWindow& window, long length) {
    auto* pipe = new RcRR_t_();
    pipe->setId(window.document.getNewId());
    pipe->open(0).aPos = ZqVectorLong_t_(0, 0, 0);
    pipe->open(1).aPos = ZqVectorLong_t_(length, 0, 0);
    window.container.elements().add(pipe);
    return pipe;
}

}  // namespace

TEST(PipeDivision, EachHalfThatKeepsAnExtraElementIsMarkedForIt) {
    const QString folder = testing_support::tempPath("netz");
    QDir().mkpath(folder);
    bldmodel::testing::NetWindow window(folder);
    RcRR_t_* pipe = pipeAlongX(window, 4000);
    RcRVE_t_* nearStart = valveOn(window, *pipe, 1000);
    RcRVE_t_* nearEnd = valveOn(window, *pipe, 3000);

    // The cut at 2000 leaves 0 to 2000 with the old pipe and gives 2000 to 4000 to the new one, so
    // the valve at 1000 stays where it was and the valve at 3000 has to change its neighbour id.
    RcRR_t_* second = pipecalc_tests::divideAlongX(window, *pipe, 2000);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, pipe);
    EXPECT_EQ(pipe->open(1).aPos, ZqVectorLong_t_(2000, 0, 0));
    EXPECT_EQ(second->open(1).aPos, ZqVectorLong_t_(4000, 0, 0));
    EXPECT_EQ(nearStart->open(0).lNeighbourID, pipe->getId());
    EXPECT_EQ(nearEnd->open(0).lNeighbourID, second->getId());
    // The flag stood on one pipe before the cut. Each half now holds one valve, so both must carry
    // it.
    EXPECT_TRUE(pipe->getDbFlag(ZqElementsABC_t_::ZqGetExtra));
    EXPECT_TRUE(second->getDbFlag(ZqElementsABC_t_::ZqGetExtra));
    EXPECT_EQ(window.container.elements().getZusElems(second->getId()).size(), 1u);
}

TEST(HeaterSymbol, SectionsPanelsAndConvectorsOnTheirFaces) {
    const QString folder = testing_support::tempPath("netz");
    QDir().mkpath(folder);
    bldmodel::testing::NetWindow window(folder);
    // This radiator is never added to the container. It needs just an id for its window data and a
    // complete frame, and setZbase comes last because it takes no argument and so works from the
    // two axes already set.
    RcRHK_t_ radiator;
    radiator.setId(window.document.getNewId());
    radiator.setBaseAxis(0, {1, 0, 0});
    radiator.setBaseAxis(1, {0, 1, 0});
    radiator.setZbase();
    // Counts the lines of a single drawing. The reset matters because the radiator keeps its
    // command list between calls, and without it each count would include the lines drawn before.
    const auto linesOn = [&](std::int32_t face, std::int32_t art, std::int16_t sections, ZqVectorLong_t_ size) {
        radiator.winData(window.document).aCommands.reset();
        radiator.drawHeaterSymbol(window.document, face, art, sections, size);
        return radiator.winData(window.document).aCommands.getCount();
    };
    // Sizes are in units of 1/2000 m, as 80 units for 0.04 m below shows, so this body is 1 m
    // long, 0.1 m deep and 0.5 m high.
    const ZqVectorLong_t_ metreLong(2000, 200, 1000);
    EXPECT_EQ(linesOn(2, RcHkArt_Glieder, 0, metreLong), 9u);
    // Fifty sections are asked for, but the length has room for only 33, and 33 sections have 32
    // boundaries between them.
    EXPECT_EQ(linesOn(2, RcHkArt_Glieder, 50, metreLong), 32u);  // 2000 / 60 = 33 sections
    EXPECT_EQ(linesOn(0, RcHkArt_Glieder, 0, metreLong), 0u);
    EXPECT_EQ(linesOn(4, RcHkArt_Glieder, 0, ZqVectorLong_t_(2000, 80, 1000)), 0u);  // 0.04 m deep
    EXPECT_EQ(linesOn(3, RcHkArt_Platten, 0, metreLong), 2u);
    // Here just the height changes, from 1000 to 90 units, and the same face that had two lines
    // gets none.
    EXPECT_EQ(linesOn(3, RcHkArt_Platten, 0, ZqVectorLong_t_(2000, 200, 90)), 0u);
    EXPECT_EQ(linesOn(4, RcHkArt_Konvektor, 0, metreLong), 4u);
    EXPECT_EQ(linesOn(4, RcHkArt_Undef, 0, metreLong), 0u);
    // The second 4 is the art, not the face. RcHkArt_Undef draws nothing and returns quietly,
    // whereas a value outside the known arts throws.
    EXPECT_THAT(testing_support::errorOf([&] { linesOn(4, 4, 0, metreLong); }).description(),
                testing_support::HasText("ZQ_UNREACH: unknown eArt"));
}

TEST(Placement, PointLikeElementTakesItsFrameFromAFreeEndAndAValveNeedsAPipe) {
    const QString folder = testing_support::tempPath("netz");
    QDir().mkpath(folder);
    bldmodel::testing::NetWindow window(folder);
    ZqElementsABC_t_* pipe = window.pipe(ZqVectorLong_t_(0, 0, 0), ZqVectorLong_t_(4000, 0, 0));
    ASSERT_NE(pipe, nullptr);

    RcRP_t_ pump;
    bldmodel::ZqTargetContainer_t_ targets;
    // The target point is the pipe's unjoined end. With no reference direction given, the pump has
    // to take both its position and its x axis from there.
    targets.addTargets({pipe}, ZqVectorLong_t_(4000, 0, 0));
    EXPECT_TRUE(pump.setBase(&targets, nullptr));
    EXPECT_EQ(pump.open(0).aPos, ZqVectorLong_t_(4000, 0, 0));
    EXPECT_FALSE(pump.isXbaseNotSet());
    EXPECT_FALSE(targets.hasError());

    // A valve goes only where a pipe offers itself as an extra target.
    bldmodel::ZqTargetContainer_t_ none;
    // No element is offered at this point, so the valve has nothing to sit on and setBase returns
    // false.
    none.addTargets({}, ZqVectorLong_t_(90000, 0, 0));
    RcRVE_t_ valve;
    EXPECT_FALSE(valve.setBase(&none, nullptr));
    EXPECT_EQ(none.getErrOpening(), 0);
    // Tying a valve to a pump is treated as misuse: it throws and names the type it expected,
    // unlike the plain false return of setBase above.
    EXPECT_THAT(testing_support::errorOf([&] {
                    valve.tie(none, nullptr, window.document.netEditing(), 2, ZqVectorLong_t_(), &pump, nullptr);
                }).description(),
                testing_support::HasText("no tie with ZqExtraLikeABC_t_"));
}

TEST(Placement, PumpAcrossItsReferenceAndMixerOnTwoOpeningsAreRefused) {
    const QString folder = testing_support::tempPath("netz");
    QDir().mkpath(folder);
    bldmodel::testing::NetWindow window(folder);
    ZqElementsABC_t_* pipe = window.pipe(ZqVectorLong_t_(0, 0, 0), ZqVectorLong_t_(4000, 0, 0));
    ASSERT_NE(pipe, nullptr);

    RcRP_t_ pump;
    bldmodel::ZqTargetContainer_t_ targets;
    targets.addTargets({pipe}, ZqVectorLong_t_(4000, 0, 0));
    const ZqVectorFloat_t_ across(0, 1, 0);
    // The pipe runs along x and the reference along y, so the pump cannot follow both. This
    // refusal is written as the opening kind of target 0 and does not count as an error of the
    // list, so a caller that checks hasError alone would miss it.
    EXPECT_FALSE(pump.setBase(&targets, &across));
    EXPECT_EQ(targets.getTarget(0).aResult.eOpeningKind, bldmodel::ZqFoundOpen_t_::ZqOpening_ErrorNoTarget);
    EXPECT_FALSE(targets.hasError());

    RcRP_t_ turned;
    // One target per opening, as the document gathers them; the opening facing away from the pipe links to it.
    bldmodel::ZqTargetContainer_t_ again;
    for (std::uint16_t n = 0; n < turned.getOpenCount(); ++n)
        again.addTargets({pipe}, ZqVectorLong_t_(4000, 0, 0));
    const ZqVectorFloat_t_ back(-1, 0, 0);
    EXPECT_TRUE(turned.setBase(&again, &back));
    // The product of two unit vectors is the cosine of the angle between them. Above 0.99 they
    // differ by about 8 degrees at most, and a pump left pointing along +x would give -1.
    EXPECT_GT(turned.getBase(0) * back, 0.99F);  // turned to point along the reference

    RcRMIV_t_ mixer;
    // The target is entered by hand because the refused placement above left this list without a
    // usable one, and takeOverTarget is to be tested on its own.
    targets.getTarget(0).aResult.pTarget = pipe;
    EXPECT_FALSE(mixer.takeOverTarget(true, targets));
    RcRMIT_t_ withTemperatures;
    // The caller owns the clone. Its kind is checked through the base class pointer, which shows
    // that the copy keeps the derived type.
    const std::unique_ptr<ZqElementsABC_t_> copy(withTemperatures.clone());
    EXPECT_EQ(copy->getKind(), RcElem_RMIT);
}

TEST(Placement, RadiatorIsPlacedOnlyWithItsFrameSet) {
    const QString folder = testing_support::tempPath("netz");
    QDir().mkpath(folder);
    bldmodel::testing::NetWindow window(folder);
    ZqElementsABC_t_* pipe = window.pipe(ZqVectorLong_t_(0, 0, 0), ZqVectorLong_t_(4000, 0, 0));
    ASSERT_NE(pipe, nullptr);

    RcRHK_t_ unoriented;
    bldmodel::ZqTargetContainer_t_ targets;
    targets.addTargets({pipe}, ZqVectorLong_t_(4000, 0, 0));
    // Without base axes the radiator is refused and the list does carry an error, in contrast to
    // the pump set across its reference.
    EXPECT_FALSE(unoriented.setBase(&targets, nullptr));
    EXPECT_TRUE(targets.hasError());

    RcRHK_t_ radiator;
    radiator.setBaseAxis(0, {1, 0, 0});
    radiator.setBaseAxis(1, {0, 1, 0});
    radiator.setZbase();
    // Opening 0 lies exactly on the pipe's end and opening 1 is 2000 units further along x,
    // matching the x axis set above.
    radiator.open(0).aPos = ZqVectorLong_t_(4000, 0, 0);
    radiator.open(1).aPos = ZqVectorLong_t_(6000, 0, 0);
    bldmodel::ZqTargetContainer_t_ atEnd;
    atEnd.addTargets({pipe}, ZqVectorLong_t_(4000, 0, 0));
    EXPECT_TRUE(radiator.setBase(&atEnd, nullptr));
    EXPECT_FALSE(atEnd.hasError());
}

TEST(Placement, PipeOffersDivisionAlongItsLineUnlessAnExtraElementLiesOffIt) {
    const QString folder = testing_support::tempPath("netz");
    QDir().mkpath(folder);
    bldmodel::testing::NetWindow window(folder);
    RcRR_t_* pipe = pipeAlongX(window, 4000);
    // The offered position is the foot of the perpendicular on the pipe's line: the 300 units in y
    // drop out and x stays 1000. No element list is needed for this.
    EXPECT_EQ(pipe->getTargetPos(nullptr, ZqVectorLong_t_(1000, 300, 0)), ZqVectorLong_t_(1000, 0, 0));

    bldmodel::ZqOpeningList_t_ middle;
    pipe->getTargetOpenCondition(window.document.getElemList(), ZqVectorLong_t_(2000, 0, 0), middle);
    ASSERT_EQ(middle.size(), 2u);
    EXPECT_EQ(middle[0].eOpeningKind, bldmodel::ZqFoundOpen_t_::ZqOpening_Division2);

    // An extra element that lies off both parts of the pipe keeps it whole.
    valveOn(window, *pipe, 1000)->open(0).aPos = ZqVectorLong_t_(1000, 500, 0);
    bldmodel::ZqOpeningList_t_ beside;
    pipe->getTargetOpenCondition(window.document.getElemList(), ZqVectorLong_t_(2000, 0, 0), beside);
    ASSERT_EQ(beside.size(), 1u);
    EXPECT_EQ(beside[0].eOpeningKind, 12);
}

TEST(Placement, WhereAValveSitsOnThePipeThePipeOffersNothingOfItsOwn) {
    const QString folder = testing_support::tempPath("netz");
    QDir().mkpath(folder);
    bldmodel::testing::NetWindow window(folder);
    RcRR_t_* pipe = pipeAlongX(window, 4000);
    valveOn(window, *pipe, 1000);
    const bldmodel::ZqElementList_t_* net = window.document.getElemList();
    EXPECT_EQ(pipe->getTargetPos(net, ZqVectorLong_t_(1000, 300, 0)), ZqVectorLong_t_(1000, 0, 0));

    bldmodel::ZqOpeningList_t_ atValve;
    pipe->getTargetOpenCondition(net, ZqVectorLong_t_(1000, 0, 0), atValve);
    EXPECT_TRUE(atValve.empty()) << atValve.size() << " openings offered at the valve";
    // Beside it the pipe is divided as before.
    bldmodel::ZqOpeningList_t_ beside;
    // One unit beside the valve is already free for a division, so the valve blocks its own point
    // and no zone around it.
    pipe->getTargetOpenCondition(net, ZqVectorLong_t_(1001, 0, 0), beside);
    ASSERT_EQ(beside.size(), 2u);
    EXPECT_EQ(beside[0].eOpeningKind, bldmodel::ZqFoundOpen_t_::ZqOpening_Division2);
}

TEST(Placement, APointBeyondAJoinedEndIsRefusedByThePipe) {
    // Two pipes end to end along x, joined at 4000. From the first pipe's side its neighbour's opening points
    // towards a point on the pipe, but away from a point beyond the joined end: there the pipe blocks.
    const QString folder = testing_support::tempPath("netz");
    QDir().mkpath(folder);
    bldmodel::testing::NetWindow window(folder);
    RcRR_t_* first = pipeAlongX(window, 4000);
    auto* second = new RcRR_t_();
    second->setId(window.document.getNewId());
    second->open(0).aPos = ZqVectorLong_t_(4000, 0, 0);
    second->open(1).aPos = ZqVectorLong_t_(8000, 0, 0);
    window.container.elements().add(second);
    for (RcRR_t_* pipe : {first, second}) {
        // Opening directions are set by hand so that both openings of each pipe point into that
        // pipe, towards its other end.
        pipe->open(0).aOpenX = {1, 0, 0};
        pipe->open(1).aOpenX = {-1, 0, 0};
    }
    // The link is needed in both directions, and both pipes have their ids by now.
    first->open(1).setNeighbour(second);
    second->open(0).setNeighbour(first);

    struct Case {
        std::int32_t x;
        std::vector<std::int32_t> kinds;
    };
    const std::int32_t division = bldmodel::ZqFoundOpen_t_::ZqOpening_Division2;
    // The point at -1000 also lies beyond an end, but that end is unjoined and the pipe still
    // offers a division. Only 6000, past the joined end, gives the single kind 11.
    for (const Case& c : {Case{2000, {division, division}}, Case{-1000, {division, division}}, Case{6000, {11}}}) {
        bldmodel::ZqOpeningList_t_ found;
        first->getTargetOpenCondition(window.document.getElemList(), ZqVectorLong_t_(c.x, 0, 0), found);
        std::vector<std::int32_t> kinds;
        for (std::size_t i = 0; i < found.size(); ++i)
            kinds.push_back(found[i].eOpeningKind);
        EXPECT_EQ(kinds, c.kinds) << "at x " << c.x;
    }
}
