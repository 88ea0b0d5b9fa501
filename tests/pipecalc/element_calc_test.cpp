/*
 * Tests the calculation side of single elements without a real net: sizing, fitting coefficients,
 * pressure drops, temperatures, created fittings and the copying of results. A FakeNet stands
 * behind the elements and supplies pipe series, strategies, fluid and temperatures, and it
 * collects the error numbers they report. An element needs its net set before a calculation that
 * reads such data. Missing data ends in a reported number and a zero result, while misuse of an
 * operation throws with the text of the violated condition.
 */
#include "bldmodel/document/document.h"
#include "bldmodel/net/targets.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/elements/pipe_flow.h"
#include "pipecalc/fake_net.h"
#include "pipecalc/vdi/calc_errors.h"
#include "support/support.h"

using namespace pipecalc;
using namespace pipecalc_tests;
using testing::ElementsAre;
using testing_support::HasText;

namespace {

RcStratReihe_t_ row(const char* code, float dn, float r, float w, float wMin, float wMax) {
    RcStratReihe_t_ s;
    s.aKey.Main = code;
    s.fDN = dn;
    s.fR = r;
    s.fW = w;
    s.fWMin = wMin;
    s.fWMax = wMax;
    return s;
}

// Diameters are in metres. The inner diameter differs from the nominal one and is what flow and
// volume are worked out from; the weight is per metre of pipe.
RcRohrReihe_t_ steel(float dn, float di) {
    RcRohrReihe_t_ r;
    r.aKey = {"STD", "ST"};
    r.fDN = dn;
    r.fDi = di;
    r.fK = 4.5e-5F;
    r.fGewicht = 1.219F;
    return r;
}

/// A net with the steel series DN 10 to 20 and a gradient strategy over them.
FakeNet sizingNet() {
    FakeNet net;
    // The three R10 rows cover the same nominal sizes as the series, so each size has both a
    // strategy row and pipe data. NIL exists but has neither a gradient nor a velocity, which
    // makes it a strategy that is found and yet unusable.
    net.pipes = {steel(0.010F, 0.0125F), steel(0.015F, 0.016F), steel(0.020F, 0.0216F)};
    net.strategies = {row("R10", 0.010F, 100, 0, 0.1F, 1.0F), row("R10", 0.015F, 100, 0, 0.1F, 1.0F),
                      row("R10", 0.020F, 100, 0, 0.1F, 1.0F), row("NIL", 0.015F, 0, 0, 0.1F, 1.0F)};
    return net;
}

// Joins two openings in both directions. The indices count from 0 here, whereas getRcOpening,
// zetaOfFitting and setInputRef count from 1, so open(2) of a tee is its opening 3.
void link(bldmodel::ZqElementsABC_t_& a, std::uint16_t at, bldmodel::ZqElementsABC_t_& b, std::uint16_t bt) {
    a.open(at).setNeighbour(&b);
    b.open(bt).setNeighbour(&a);
    a.open(at).clearVars();
    b.open(bt).clearVars();
}

}  // namespace

TEST(ElementSizing, PipeTakesItsSizeByStrategyAndKnowsItsFlow) {
    FakeNet net = sizingNet();
    RcRR_t_ pipe;
    pipe.setId(12);
    pipe.setNet(&net);
    pipe.record.RohrKey = {"STD", "ST"};
    pipe.record.Strategie.Main = "R10";
    pipe.setDefaultVarRefs(RcElem_RR);
    pipe.Ideal = 0.07F;
    const float dn = pipe.dimByStrategy();
    // The row asks for a gradient of 100, yet the size chosen has 130.13, so 100 is not a strict
    // upper limit.
    EXPECT_EQ(dn, 0.015F);
    pipe.applyDim(dn);
    EXPECT_EQ(pipe.DNout, 0.015F);
    EXPECT_TRUE(pipe.getCalcFlag(RcCalcFlag_DimSet));
    EXPECT_NEAR(pipe.R, 130.13, 0.006);
    EXPECT_EQ(pipe.wStatus, RcwStatus_Ok);
    EXPECT_TRUE(pipe.checkPipeData(0.015F));
    // The first variable of the opening is the nominal size, so applyDim has to reach it as well
    // as DNout.
    EXPECT_EQ(pipe.getOpenVarValue(1), 0.015F);

    pipe.getRcOpening(2).OpenLength = 10;
    pipe.setInputRef(1);
    // 1.219 per metre times 10 m gives 12.19. The volume then found in the record uses the inner
    // diameter 0.016, not the nominal 0.015: about 0.00201 cubic metres.
    EXPECT_NEAR(pipe.calcPipeWeight(), 12.19, 1e-4);
    EXPECT_NEAR(pipe.record.Volume, 0.016 * 0.016 * 0.7853982 * 10, 1e-9);

    // A size fixed by the user stands whatever the strategy says.
    pipe.getRcVar(1).fix(0.020F);
    pipe.setCalcFlag(RcCalcFlag_DimFixed);
    EXPECT_EQ(pipe.dimByStrategy(), 0.020F);
    EXPECT_TRUE(net.numbers().empty());
}

TEST(ElementSizing, MissingDataIsReportedForPipesOnly) {
    FakeNet net = sizingNet();
    RcRR_t_ pipe;
    pipe.setId(3);
    RcRT_t_ tee;
    // Pipe and tee get the same data through the base class, so any difference in what they report
    // comes from their kind alone.
    for (RcElementsABC_t_* e : {static_cast<RcElementsABC_t_*>(&pipe), static_cast<RcElementsABC_t_*>(&tee)}) {
        e->setNet(&net);
        e->setDefaultVarRefs(static_cast<std::int32_t>(e->getKind()));
        e->getPipeData()->RohrKey = {"STD", "ST"};
        e->Ideal = 0.05F;
    }
    pipe.record.Strategie.Main = "XYZ";
    tee.record.Strategie.Main = "XYZ";
    EXPECT_EQ(pipe.dimByStrategy(), 0.0F);
    EXPECT_EQ(tee.dimByStrategy(), 0.0F);
    // NIL is in the strategy table, so this is reported as missing data and not as an unknown
    // strategy.
    pipe.record.Strategie.Main = "NIL";
    EXPECT_EQ(pipe.dimByStrategy(), 0.0F);
    pipe.record.Strategie.Main = "R10";
    // The strategy is valid again and now the pipe series is the one that cannot be found, since
    // the net holds only ST.
    pipe.record.RohrKey.Sub1 = "CU";
    EXPECT_EQ(pipe.dimByStrategy(), 0.0F);
    // Four failures leave three numbers, in the order of the pipe's own attempts: the tee returned
    // 0 without reporting.
    EXPECT_THAT(net.numbers(), ElementsAre(RCALC_IE_STRAT_NOT_FOUND, RCALC_IE_STRAT_NO_DATA, RCALC_IE_ROHR_NOT_FOUND));
}

TEST(ElementFittings, TeeGivesThePipeAtItsBranchTheChartCoefficient) {
    FakeNet net = sizingNet();
    RcRT_t_ tee;
    RcRR_t_ in, straight, branch;
    tee.setId(1);
    in.setId(2);
    straight.setId(3);
    branch.setId(4);
    // The tee's opening 0 is the inlet, 1 the straight run and 2 the branch; the inlet pipe is
    // joined by its far end, the two others by their near end.
    link(tee, 0, in, 1);
    link(tee, 1, straight, 0);
    link(tee, 2, branch, 0);
    tee.setInputRef(1);
    tee.open(0).lDefined = 1;  // regime A
    tee.DNout = 0.02F;
    tee.w = 1.0F;
    tee.Ideal = 0.3F;
    straight.DNout = 0.014F;
    straight.w = 1.0F;
    straight.Ideal = 0.2F;
    branch.DNout = 0.02F;
    branch.w = 0.9F;
    branch.Ideal = 0.1F;
    // The straight pipe has 0.014 / 0.02 = 0.7 of the tee's size, halfway between the two curves,
    // so the value is the mean of both.
    EXPECT_NEAR(tee.zetaOfFitting(2), 0.125, 1e-6);  // chart 1 between its curves 0.6 and 0.8
    // The velocity ratio is that of branch to tee, 0.9 / 1.0.
    EXPECT_NEAR(tee.zetaOfFitting(3), 2.2, 1e-6);    // chart 3 at wr 0.9
    // The opening the flow enters by gets no coefficient, as setInputRef(1) made it the reference
    // for the other two.
    EXPECT_EQ(tee.zetaOfFitting(1), 0.0F);

    // The pipe that leaves the marked tee through the branch sets the tee's coefficient at that opening.
    branch.setNet(&net);
    branch.setParentRef(1);
    branch.setInputRef(1);
    tee.setCalcFlag(RcCalcFlag_Marked);
    // A leftover value that the calculation has to replace; it becomes 0 because no fitting is
    // joined at this end.
    branch.getRcOpening(2).OpenZeta = 7;
    branch.calcFittingZetas();
    EXPECT_NEAR(tee.getRcOpening(3).OpenZeta, 2.2, 1e-6);
    EXPECT_EQ(branch.getRcOpening(2).OpenZeta, 0.0F);

    // Without the CalcZeta flag the coefficients count as given, so the 7 entered by hand survives
    // the call.
    branch.record.clearFlag(RcElementRohr_t_::CalcZeta);
    branch.getRcOpening(2).OpenZeta = 7;
    branch.calcFittingZetas();
    EXPECT_EQ(branch.getRcOpening(2).OpenZeta, 7.0F);
}

TEST(ElementPressures, OpeningDropAndRecordDrop) {
    FakeNet net;
    net.fluid->fRho = 1000;
    RcRR_t_ pipe;
    pipe.setNet(&net);
    pipe.R = 100;
    pipe.w = 1;
    pipe.getRcOpening(2).OpenLength = 10;
    // Gradient times length: 100 * 10 = 1000.
    EXPECT_FLOAT_EQ(pipe.calcOpenPressDrop(2), 1000);
    pipe.getRcOpening(2).OpenZeta = 2;
    // The coefficient adds zeta * rho / 2 * w * w = 2 * 500 * 1 = 1000 to the line's 1000, and
    // with the length at 0 that second part alone remains.
    EXPECT_FLOAT_EQ(pipe.calcOpenPressDrop(2), 2000);
    pipe.getRcOpening(2).OpenLength = 0;
    EXPECT_FLOAT_EQ(pipe.calcOpenPressDrop(2), 1000);
    // The flag overrides everything: the coefficient of 2 is still set, yet both results are 0.
    pipe.setCalcFlag(RcCalcFlag_NoDrop);
    EXPECT_EQ(pipe.calcPressDrop(1, 2), 0.0F);
    EXPECT_EQ(pipe.calcPressDiff(1, 2), 0.0F);

    RcRP_t_ pump;
    pump.setNet(&net);
    pump.record.pCa = 25000;
    // A pump raises the pressure, so its drop is negative. With the net's flag set the record
    // counts as 0 instead.
    EXPECT_EQ(pump.getRecordDrop(), -25000.0F);
    net.flags |= RcNetFlag_NoPumpDrop;
    EXPECT_EQ(pump.getRecordDrop(), 0.0F);

    RcRVE_t_ valve;
    valve.setNet(&net);
    valve.record.pOpen = 450;
    EXPECT_EQ(valve.calcRecordDrop(), 450.0F);  // no product sizing installed
}

TEST(ElementTemperatures, MixerShareAndItsBadTemperatures) {
    FakeNet net;
    net.supply = 90;
    net.ret = 50;
    net.flags = 0x2;  // real mode, no correction of the supply temperature
    RcRMIV_t_ mixer;
    mixer.setId(5);
    mixer.setNet(&net);
    mixer.setCalcFlag(VORLAUF | MISCH_VORL);
    mixer.TempMed = 90;
    mixer.TempToOut = 70;
    mixer.TempBackOut = 50;
    // The 20 degrees between the mixed 70 and either side, divided by the 90 - 50 = 40 degrees
    // between supply and return, give a half; the sign is part of the result.
    EXPECT_FLOAT_EQ(mixer.calcMixShare(), -0.5F);
    // Supply and return are now equal, so the divisor would be 0. The share becomes 0 and the
    // number is reported instead of an infinite value spreading on.
    mixer.TempBackOut = 90;
    EXPECT_EQ(mixer.calcMixShare(), 0.0F);
    EXPECT_THAT(net.numbers(), ElementsAre(RCALC_RE_BAD_MISCH_TEMP));

    RcRR_t_ pipe;
    pipe.setNet(&net);
    // The supply flag satisfies the first condition of calcMixShare, but mixing on the return side
    // does not go with it and throws.
    pipe.setCalcFlag(VORLAUF | MISCH_RUECK);
    EXPECT_THROW(pipe.calcMixShare(), corelib::ZqExceptionError_t_);
    RcRR_t_ plain;
    EXPECT_THROW(plain.getTempTo(), corelib::ZqExceptionError_t_);
}

TEST(ElementTemperatures, APipeLosesHeatOnlyWithItsFlow) {
    // A bare steel DN 20 pipe of 10 m, 70 °C inside and 20 °C around: with the flow it cools and loses heat;
    // against it (a negative mass) the pipe record gives no drop, and the element gives no negative loss.
    FakeNet net;
    net.supply = 70;
    net.ret = 20;
    RcRohrReihe_t_ series = steel(0.020F, 0.0216F);
    // The outer diameter and the conductivity are needed for heat loss only, which is why steel
    // leaves them out.
    series.fDa = 0.0269F;
    series.fLambda = 50;
    net.pipes = {series};
    for (const float mass : {0.05F, -0.05F}) {
        SCOPED_TRACE(mass);
        RcRR_t_ pipe;
        pipe.setId(3);
        pipe.setNet(&net);
        pipe.record.RohrKey = {"STD", "ST"};
        pipe.record.TempEnv = 20;
        pipe.record.setFlag(RcElementRohr_t_::CalcQverlust);
        pipe.DNout = 0.020F;
        pipe.Ideal = mass;
        pipe.setInputRef(1);
        // The length stands at the opening that is also the input, and the drop is asked for at
        // that same opening.
        pipe.getRcOpening(1).OpenLength = 10;
        const float drop = pipe.calcTempAtOpening(70, 1);
        const float loss = pipe.calcPipeHeatLoss();
        if (mass > 0) {
            EXPECT_GT(drop, 0.1F);
            // The loss is mass flow times the specific heat 4185 times the temperature drop, so it
            // must agree with the drop returned just before.
            EXPECT_NEAR(loss, drop * 4185 * mass, 1e-3);
        } else {
            EXPECT_EQ(drop, 0.0F);
            // The stored drop has to be 0 too, since later steps could read it from the opening
            // rather than from the return value.
            EXPECT_EQ(pipe.getRcOpening(1).Open_tDrop, 0.0F);
            EXPECT_EQ(loss, 0.0F);
        }
    }
    EXPECT_TRUE(net.numbers().empty());
}

TEST(ElementLinks, FittingByTheNumberOfEndsMetWithItsFrameFromTheirDirections) {
    RcRR_t_ pipe;
    using V = ZqVectorFloat_t_;
    struct Case {
        std::vector<V> ends;
        bool fits;
        V runFirst;  ///< the direction opening 0 ends up with
        V runSecond;
    };
    const Case cases[] = {
        {{{1, 0, 0}, {0, 1, 0}}, true, {1, 0, 0}, {0, 1, 0}},                           // bend
        {{{1, 0, 0}, {-1, 0, 0}}, false, {}, {}},                                       // straight: no bend
        {{{0, 1, 0}, {1, 0, 0}, {-1, 0, 0}}, true, {1, 0, 0}, {-1, 0, 0}},              // tee: run first
        {{{1, 0, 0}, {1, 0, 0}, {0, 1, 0}}, false, {}, {}},                             // two ends alike
        {{{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}}, true, {0, 1, 0}, {0, -1, 0}},  // cross
        {{{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}, false, {}, {}},     // five ends
    };
    // For each case the ends become help openings with a y direction perpendicular to their x. It
    // is made with a vector that lies along no axis, so the product is not zero for any of the
    // directions used: for (1, 0, 0) it is (0, -0.8, 0.5).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ends.size());
        bldmodel::ZqTargetResult_t_ result(ZqVectorLong_t_(100, 200, 300));
        for (const V& d : c.ends)
            result.aHelpOpenings.push_back(bldmodel::ZqFoundOpen_t_(nullptr, 0, 2, 2, d, d % V(0.3F, 0.5F, 0.8F)));
        // The new fitting belongs to the caller. If none matches, the pointer is null and the
        // result's opening kind is set to 14.
        const std::unique_ptr<bldmodel::ZqElementsABC_t_> fitting(pipe.createLink(result));
        if (!c.fits) {
            EXPECT_EQ(fitting, nullptr);
            EXPECT_EQ(result.eOpeningKind, 14);
            continue;
        }
        ASSERT_NE(fitting, nullptr);
        EXPECT_EQ(fitting->getOpenCount(), c.ends.size());
        EXPECT_EQ(fitting->open(0).aPos, ZqVectorLong_t_(100, 200, 300));
        // The order of the ends is not the order of the openings. For the tee the ends come as y,
        // x, -x, and the opposite pair moves to openings 0 and 1, which leaves the branch for
        // opening 2.
        EXPECT_EQ(fitting->open(0).aOpenX, c.runFirst);
        EXPECT_EQ(fitting->open(1).aOpenX, c.runSecond);
        EXPECT_EQ(fitting->getBase(0), c.runFirst);
        for (std::uint16_t i = 0; i < fitting->getOpenCount(); ++i) {
            EXPECT_TRUE(fitting->open(i).aOpenY.isPerpendicular(fitting->open(i).aOpenX)) << i;
            // Checked apart from the perpendicularity, which a zero vector could pass as well.
            EXPECT_FALSE(fitting->open(i).aOpenY.isZero()) << i;
        }
        EXPECT_TRUE(fitting->getBase(0).isPerpendicular(fitting->getBase(1)));
    }
}

TEST(ElementCalcState, CopyTakesWhatTheCalculationFoundButKeepsItsOwnJoinedMark) {
    RcRR_t_ partner;
    RcRR_t_ from;
    // Joined is set on the source on purpose: it describes which elements hang on that one and
    // must not travel with the results.
    from.calcFlags = VORLAUF | MASS_MAXIMUM | RcCalcFlag_Joined;
    from.setInputRef(2);
    from.wStatus = RcwStatus_High;
    from.DNout = 0.02F;
    from.Static = 1500;
    from.DropLine = 300;
    from.ValveLine = 120;
    from.Throttle = 40;
    from.R = 95;
    from.w = 0.6F;
    from.Ideal = 0.12F;
    from.Real = 0.11F;
    from.TempMed = 68;
    from.pCorrElem = &partner;
    from.Gleichzeitigkeit = 0.8F;
    from.TempToIn = 70;  // an input, not a finding
    from.CorrElemNum = 9;

    RcRR_t_ to;
    // A value already present shows that the flags are replaced and not merged.
    to.calcFlags = 0x8;  // return side, replaced
    to.copyCalcState(from);
    EXPECT_EQ(to.calcFlags, VORLAUF | MASS_MAXIMUM);
    EXPECT_EQ(to.getInputRef(), 2);
    EXPECT_EQ(to.wStatus, RcwStatus_High);
    EXPECT_EQ(to.DNout, 0.02F);
    EXPECT_EQ(to.Static, 1500.0F);
    EXPECT_EQ(to.DropLine, 300.0F);
    EXPECT_EQ(to.ValveLine, 120.0F);
    EXPECT_EQ(to.Throttle, 40.0F);
    EXPECT_EQ(to.R, 95.0F);
    EXPECT_EQ(to.w, 0.6F);
    EXPECT_EQ(to.Ideal, 0.12F);
    EXPECT_EQ(to.Real, 0.11F);
    EXPECT_EQ(to.TempMed, 68.0F);
    EXPECT_EQ(to.pCorrElem, &partner);
    EXPECT_EQ(to.Gleichzeitigkeit, 0.8F);
    // Both fields were set on the source, so finding 0 here proves that they are left out of the
    // copy.
    EXPECT_EQ(to.TempToIn, 0.0F);
    EXPECT_EQ(to.CorrElemNum, 0);

    // An element that carries joined elements keeps its mark, whatever the other one has.
    RcRR_t_ joined;
    joined.calcFlags = RcCalcFlag_Joined;
    from.calcFlags = VORLAUF;
    // The reverse of the first case: the source has no Joined flag, and copying must not clear it
    // on an element whose list of joined elements still exists.
    joined.copyCalcState(from);
    EXPECT_EQ(joined.calcFlags, VORLAUF | RcCalcFlag_Joined);
}

TEST(ElementCalcState, TheInputOpeningIsOneOfTheElementsAndAResetOrACopyMayLeaveNone) {
    // The text states the valid range: openings count from 1 up to the opening count, so 1 and 3
    // pass for a tee and 0, 4 and 0xFFFF do not.
    const char* const check = "ZQ_CHECK: (nOpenId > 0) && (nOpenId <= aOpenPoints.getOpenCount())";
    RcRT_t_ tee;
    ASSERT_EQ(tee.getOpenCount(), 3);
    for (std::uint16_t n : {1, 3}) {
        tee.setInputRef(n);
        EXPECT_EQ(tee.getInputRef(), n);
    }
    for (std::uint16_t n : {0, 4, 0xFFFF}) {
        EXPECT_THAT(testing_support::errorOf([&] { tee.setInputRef(n); }).description(), HasText(check)) << n;
        EXPECT_EQ(tee.getInputRef(), 3) << "a refused opening is not stored: " << n;
    }

    // A copy takes over that the other has none; the result reset leaves none.
    RcRT_t_ fresh;
    // The 0 that setInputRef refuses can still arrive this way, so code reading getInputRef must
    // be ready for an element without an input opening.
    tee.copyCalcState(fresh);
    EXPECT_EQ(tee.getInputRef(), 0);
    tee.setInputRef(2);
    tee.clearCalc(false);
    EXPECT_EQ(tee.getInputRef(), 2) << "the analysis reset keeps it";
    // The argument decides how far the reset goes: false kept the input opening, true clears it
    // along with the results.
    tee.clearCalc(true);
    EXPECT_EQ(tee.getInputRef(), 0);
}

TEST(ElementTemperatures, ConsumerRecordTemperatures) {
    RcRHK_t_ radiator;
    radiator.setHkTempToOut(64.5F);
    // Setter and getter both work on the record's field, with no second copy that could fall out
    // of step; the direct change of the record below is seen at once.
    EXPECT_EQ(radiator.record.tVca, 64.5F);
    EXPECT_EQ(radiator.getHkTempToOut(), 64.5F);
    radiator.record.tVca = 61;
    EXPECT_EQ(radiator.getHkTempToOut(), 61.0F);

    RcRR_t_ pipe;  // no consumer record
    // Setting the temperature on an element without a consumer record has no effect and does not
    // throw.
    pipe.setHkTempToOut(50);
    EXPECT_EQ(pipe.getHkTempToOut(), 0.0F);
}

TEST(ElementTemperatures, ConsumerDemandWeightAndVolumeComeFromItsRecordOnly) {
    RcRHK_t_ radiator;
    radiator.record.Qbed = 1200;
    radiator.record.gHk = 25;
    radiator.record.Vwas = 0.004F;
    EXPECT_EQ(radiator.getHkQneed(), 1200.0F);
    EXPECT_EQ(radiator.getHkWeightEmpty(), 25.0F);
    EXPECT_EQ(radiator.getHkVolumeWater(), 0.004F);

    // No consumer data: a pipe, a valve, and the valve of a special radiator that has none joined to it.
    RcRR_t_ pipe;
    RcRVE_t_ valve;
    RcRVEE_t_ alone;
    // The list's element type is written out because three pointers to different classes give the
    // compiler no common type to deduce.
    for (RcElementsABC_t_* e : std::initializer_list<RcElementsABC_t_*>{&pipe, &valve, &alone}) {
        EXPECT_EQ(e->getHkQneed(), 0.0F) << e->getKind();
        EXPECT_EQ(e->getHkWeightEmpty(), 0.0F) << e->getKind();
        EXPECT_EQ(e->getHkVolumeWater(), 0.0F) << e->getKind();
    }
}

TEST(ElementPressures, JoinedValueSumsTheValvesOnly) {
    RcRVE_t_ first;
    first.record.pDrop = 300;
    RcRVE_t_ second;
    second.record.pDrop = 200;
    RcRKO_t_ component;
    component.record.pDrCa = 1000;  // not a valve: left out
    // A valve without joined elements counts its own drop, while the component gives 0 even for
    // itself.
    EXPECT_EQ(first.calcJoinedValue(), 300.0F);
    EXPECT_EQ(component.calcJoinedValue(), 0.0F);

    RcRR_t_ pipe;
    EXPECT_EQ(pipe.calcJoinedValue(), 0.0F);
    // The sum is 300 + 200 = 500, with the component's 1000 skipped although it stands between the
    // two valves.
    pipe.aJoinedElems = {&first, &component, &second};
    // The flag tells calcJoinedValue to read the list, so the flag and the list have to be changed
    // together.
    pipe.setCalcFlag(RcCalcFlag_Joined);
    EXPECT_EQ(pipe.calcJoinedValue(), 500.0F);

    // A valve that carries joined valves adds them to its own drop.
    RcRVEE_t_ valve;
    valve.record.pDrop = 50;
    valve.aJoinedElems = {&first};
    valve.setCalcFlag(RcCalcFlag_Joined);
    // 50 of its own plus 300 from the joined valve.
    EXPECT_EQ(valve.calcJoinedValue(), 350.0F);

    // The flag is still set while the list is now empty, and that contradiction is caught by a
    // check instead of giving a sum of 0.
    pipe.aJoinedElems.clear();
    EXPECT_THAT(testing_support::errorOf([&] { pipe.calcJoinedValue(); }).description(), HasText("ZQ_CHECK: lCount"));
}

TEST(ElementChecks, MisusedOperationsNameTheirCondition) {
    RcRR_t_ pipe;
    struct Case {
        std::function<void()> work;
        const char* check;
    };
    // All cases share one fresh pipe with no flags set, so the first condition of each operation
    // is the one that fails, and its text is what a caller gets to see.
    const Case cases[] = {
        {[&] { pipe.getTempTo(); }, "ZQ_CHECK: getFlag(MISCH_VORL | MISCH_RUECK)"},
        {[&] { pipe.getTempBack(); }, "ZQ_CHECK: getFlag(MISCH_VORL | MISCH_RUECK)"},
        {[&] { pipe.calcMixShare(); }, "ZQ_CHECK: getFlag(VORLAUF)"},
        {[&] { pipe.virtualRootOtherEnd(1); },
         "ZQ_CHECK: (lName == RcElem_ROOT) && (lMutant == RcROOT_t_::Mutant_virtual)"},
    };
    for (const Case& c : cases)
        EXPECT_THAT(testing_support::errorOf(c.work).description(), HasText(c.check));
}
