/*
 * Tests a pipe element's calculation values and the mass a consumer draws from them. The first
 * half works on RcCalcPart alone: writing and reading it back, comparing, the size variables its
 * openings refer to, the value stack, the checked setters and the reset. The second half passes
 * such an element together with a radiator record to calcConsumerMass and calcConsumerPower.
 * FakeNet stands in for the net and collects message numbers. They pile up within a test, so a
 * later expectation on them includes what earlier calls reported.
 */
#include "pipecalc/elements/calc_part.h"
#include "pipecalc/elements/consumer_mass.h"
#include "pipecalc/fake_net.h"
#include "pipecalc/vdi/calc_errors.h"
#include "support/support.h"

#include <sstream>

using namespace pipecalc;
using namespace pipecalc_tests;
using testing::ElementsAre;

TEST(CalcPart, StreamBlockAndAssignment) {
    RcCalcPart part(2);
    part.calcKind = RcCalcKind_Consumer;
    part.roomNumber = corelib::ZqRaumNrTeile_t_("A  .EG   .1   .12  ");
    part.HkNr = "2";
    part.Los = "L1";
    part.CorrElemNum = 17;
    part.calcFlags = MASS_MAXIMUM | VORLAUF;
    part.Gleichzeitigkeit = 0.8F;
    part.startValue = 3.5F;
    part.TempMed = 65.5F;
    part.Real = 0.05F;
    std::ostringstream out;
    // The 4 + 16 + 3 + 3 = 26 bytes before the block give the offset 26 used below.
    EXPECT_EQ(part.ioCalcPart(nullptr, &out), 4u + 16u + 3u + 3u + RcCalcPart::blockSize);
    const std::string bytes = out.str();
    // 17 is 0x11, stored low byte first. The length 4 is passed because the literal holds zero
    // bytes, at which a plain C string would end.
    EXPECT_EQ(bytes.substr(26, 4), std::string("\x11\0\0\0", 4));  // the block starts with CorrElemNum

    RcCalcPart back(2);
    std::istringstream in(bytes);
    back.ioCalcPart(&in, nullptr);
    // The result is a grade, not a yes or no: 2 stands for equal data, while the differing
    // temperature further down gives 1, which would also pass as true.
    EXPECT_EQ(back.hasSameCalcData(part), 2);
    EXPECT_EQ(back.CorrElemNum, 17);
    EXPECT_EQ(back.TempMed, 65.5F);

    RcCalcPart copy(2);
    copy.getRcOpening(1).nVarRef = 4;
    copy = part;
    EXPECT_EQ(copy.Real, 0.05F);
    EXPECT_EQ(copy.getRcOpening(1).nVarRef, 4);  // openings are not copied
    EXPECT_EQ(copy.roomNumber, part.roomNumber);

    RcCalcPart near = part;
    near.TempToIn += 5e-7F;
    EXPECT_EQ(near.hasSameCalcData(part), 2);
    // Set from part's own value, not added to the earlier shift, so the difference is 2e-6 alone.
    // The tolerance thus lies between 5e-7 and 2e-6.
    near.TempToIn = part.TempToIn + 2e-6F;
    EXPECT_EQ(near.hasSameCalcData(part), 1);
}

TEST(CalcPart, OpeningsVariablesAndStack) {
    RcCalcPart tee(3);
    tee.setDefaultVarRefs(RcElem_RT);
    EXPECT_EQ(tee.getRcOpening(1).nVarRef, 2);
    EXPECT_EQ(tee.getRcOpening(3).nVarRef, 4);
    // A variable with no size yet reads 0, whereas an opening that refers to no variable reads -1,
    // as the joint shows below.
    EXPECT_EQ(tee.getOpenVarValue(2), 0.0F);
    // getRcVar takes the number of the opening, not of the variable: opening 2 leads to the
    // variable that getOpenVarValue(2) reads.
    tee.getRcVar(2).fix(0.02F);
    EXPECT_EQ(tee.getOpenVarValue(2), 0.02F);
    EXPECT_THROW(tee.getRcOpening(4), corelib::ZqExceptionError_t_);
    RcCalcPart joint(2);
    joint.setDefaultVarRefs(RcElem_RGLA);
    // Both openings of a joint share one variable, so a size fixed at one holds for the other; the
    // tee's openings 1 and 3 have separate ones.
    EXPECT_EQ(joint.getRcOpening(1).nVarRef, joint.getRcOpening(2).nVarRef);
    joint.getRcOpening(1).nVarRef = 0;
    EXPECT_EQ(joint.getOpenVarValue(1), -1.0F);
    // An opening without a size variable has none to hand out.
    EXPECT_THROW(joint.getRcVar(1), corelib::ZqExceptionError_t_);

    // An empty stack gives the neutral start value of each operation: the largest float for the
    // minimum, the lowest for the maximum, 0 for the sum.
    EXPECT_EQ(joint.popMin(), 3.4028235e38F);
    EXPECT_EQ(joint.popMax(), -3.4028235e38F);
    EXPECT_EQ(joint.popSum(), 0.0F);
    for (float v : {2.0F, -1.0F, 5.0F})
        joint.pushValue(v);
    // The pop takes all three values, not just the largest: if 2 and -1 stayed behind, the sum
    // below would be 1.
    EXPECT_EQ(joint.popMax(), 5.0F);
    EXPECT_EQ(joint.popSum(), 0.0F);  // popping empties the stack
}

TEST(CalcPart, CheckedSettersAndReset) {
    FakeNet net;
    RcCalcPart part(2);
    part.pNet = &net;
    part.setDNout(0.02F);
    EXPECT_THROW(part.setDNout(-0.001F), corelib::ZqExceptionError_t_);
    EXPECT_EQ(part.DNout, 0.02F);
    part.setR(0);
    part.setIdeal(0.5F);
    EXPECT_THROW(part.setIdeal(std::numeric_limits<float>::infinity()), corelib::ZqExceptionError_t_);
    EXPECT_EQ(part.Ideal, 0.5F);
    // Both limits, -273 and 300, are allowed. Unlike setDNout, this setter does not throw beyond
    // them: 300.5 is stored and reported to the net, so pNet has to be set first.
    part.setTempMed(-273, 1);
    part.setTempMed(300, 1);
    EXPECT_TRUE(net.numbers().empty());
    part.setTempMed(300.5F, 1);
    EXPECT_EQ(part.TempMed, 300.5F);
    part.setStatic(2e10F, 1);
    EXPECT_THAT(net.numbers(), ElementsAre(RCALC_RE_TEMP_OUT_OF_RANGE, RCALC_RE_PRESS_TOO_LARGE));

    part.calcFlags = MASS_MAXIMUM | RcCalcFlag_Joined | VORLAUF | RcCalcFlag_Kept;
    // The partial reset drops VORLAUF but keeps the other three flags.
    part.clearCalcPart(false);
    EXPECT_EQ(part.calcFlags, MASS_MAXIMUM | RcCalcFlag_Joined | RcCalcFlag_Kept);
    part.CorrElemNum = 3;
    part.getRcOpening(1).Open_pDrop = 5;
    part.getRcOpening(1).nVarRef = 1;
    part.clearCalcPart(true);
    EXPECT_EQ(part.CorrElemNum, 0);
    EXPECT_EQ(part.DNout, 0.0F);
    // The full reset puts wStatus to 1, not 0, and leaves the opening's reference to its variable
    // in place while clearing its pressure drop.
    EXPECT_EQ(part.wStatus, 1);
    EXPECT_EQ(part.getRcOpening(1).Open_pDrop, 0.0F);
    EXPECT_EQ(part.getRcOpening(1).nVarRef, 1);
}

TEST(CalcPart, CheckedSettersRefuseOutOfRangeValuesWithTheirCheckText) {
    struct Case {
        void (RcCalcPart::*set)(float);
        float RcCalcPart::*member;
        float good;
        float bad;
        const char* check;
    };
    // Every comparison with NaN is false, so a check written as "inside the range" refuses it; one
    // written as "outside the range" would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {&RcCalcPart::setW, &RcCalcPart::w, 0, -0.001F, "ZQ_CHECK: (nNewValue >= W_MIN) && (nNewValue <= W_MAX)"},
        {&RcCalcPart::setW, &RcCalcPart::w, 1e10F, 2e10F, "ZQ_CHECK: (nNewValue >= W_MIN) && (nNewValue <= W_MAX)"},
        {&RcCalcPart::setW, &RcCalcPart::w, 1.5F, nan, "ZQ_CHECK: (nNewValue >= W_MIN) && (nNewValue <= W_MAX)"},
        {&RcCalcPart::setR, &RcCalcPart::R, 0, -1, "ZQ_CHECK: (nNewValue >= R_MIN)"},
        {&RcCalcPart::setThrottle, &RcCalcPart::Throttle, -1e10F, -2e10F,
         "ZQ_CHECK: (p_New >= PRESS_MIN) && (p_New <= PRESS_MAX)"},
    };
    for (const Case& c : cases) {
        RcCalcPart part(2);
        (part.*c.set)(c.good);
        EXPECT_EQ(part.*c.member, c.good) << c.check;
        // The text is the checked condition itself, so rewording a condition in a setter means
        // changing it here too.
        EXPECT_THAT(testing_support::errorOf([&] { (part.*c.set)(c.bad); }).description(),
                    testing_support::HasText(c.check));
        EXPECT_EQ(part.*c.member, c.good) << "a refused value is not stored: " << c.check;
    }
}

TEST(CalcPart, OpeningAndVariableChecksNameTheirCondition) {
    RcCalcPart part(2);
    EXPECT_THAT(testing_support::errorOf([&] { part.getRcOpening(3); }).description(),
                testing_support::HasText("ZQ_CHECK: (nOpenId > 0) && (nOpenId <= aOpenPoints.getOpenCount())"));
    // Openings count from 1, so 0 is refused just like 3 on an element with two openings.
    EXPECT_THAT(testing_support::errorOf([&] { part.getRcOpening(0); }).description(),
                testing_support::HasText("ZQ_CHECK: (nOpenId > 0) && (nOpenId <= aOpenPoints.getOpenCount())"));
    part.getRcOpening(1).nVarRef = 0;
    EXPECT_THAT(testing_support::errorOf([&] { part.getRcVar(1); }).description(),
                testing_support::HasText("ZQ_CHECK: getRcOpening(nOpenId).nVarRef > 0"));
}

TEST(CalcPart, AResetClearsEveryVariableHandedOutSinceTheLastOne) {
    RcCalcPart part(2);
    part.getRcOpening(1).nVarRef = 4;
    part.getRcVar(1).fix(0.02F);
    // Variable 9 is reached by its own number and no opening refers to it, so a reset that only
    // followed the openings would miss it.
    part.var(9).fix(0.05F);
    part.getRcOpening(1).nVarRef = 2;  // variable 4 keeps its value when the opening turns to another
    part.getRcOpening(2).nVarRef = 2;
    EXPECT_TRUE(part.getRcVar(2).propose(0.03F));
    // The second round checks that variable 4, fixed again after the first reset, is cleared once
    // more.
    for (int round = 0; round < 2; ++round) {
        part.clearCalcPart(true);
        for (int n = 1; n <= rcVarCount; ++n)
            EXPECT_EQ(part.var(n), RcVar_t_{}) << "round " << round << ", variable " << n;
        EXPECT_EQ(part.getOpenVarValue(1), 0.0F);
        part.var(4).fix(0.01F);
    }
}

namespace {

struct Consumer {
    FakeNet net;
    RcCalcPart element{2};
    RcElementHk_t_ record;

    Consumer() {
        // With this value the mass is power / 1.163 / spread, so 1000 at 70/55 gives about 57.32.
        net.fluid->fCp = 1.163F;
        element.pNet = &net;
        record.pNet = &net;
    }
};

}  // namespace

TEST(ConsumerMass, DesignMassByMode) {
    Consumer c;
    c.record.CaMod = RcRadcorMode_power;
    c.record.Qbed = 1000;
    c.record.tVca = 70;
    c.record.tRca = 55;
    EXPECT_NEAR(calcConsumerMass(c.element, &c.record, false, 1), 1000 / 1.163 / 15, 1e-3);
    EXPECT_EQ(c.element.Real, c.element.Ideal);

    c.record.tVca = 50;
    c.record.tRca = 70;  // cooling: the mass is positive all the same
    EXPECT_GT(calcConsumerMass(c.element, &c.record, false, 1), 0);

    c.record.tRca = 50;
    EXPECT_EQ(calcConsumerMass(c.element, &c.record, false, 1), 0.0F);
    EXPECT_THAT(c.net.numbers(), ElementsAre(RCALC_RW_DIFF_CALC_TEMP));

    c.record.CaMod = RcRadcorMode_power_temp_diff;
    c.record.tVca = 70;
    c.record.tRca = 55;
    c.record.tDel = 20;
    // The spread is now tDel, 20, not the 15 between supply and return, which gives about 42.99.
    // The call still adds a message, the second in the list.
    EXPECT_NEAR(calcConsumerMass(c.element, &c.record, false, 2), 1000 / 1.163 / 20, 1e-3);
    EXPECT_EQ(c.net.numbers().size(), 2u);

    c.record.CaMod = 9;
    EXPECT_EQ(calcConsumerMass(c.element, &c.record, false, 3), 0.0F);
    EXPECT_EQ(c.net.numbers().back(), RCALC_IE_UNKNOWN_CALC_MODE);

    c.record.CaMod = RcRadcorMode_mass;
    c.record.m = 0.1F;
    EXPECT_EQ(calcConsumerMass(c.element, &c.record, true, 4), 0.0F);  // a net end takes nothing
}

TEST(ConsumerMass, SpreadOfNoneGivesNoMassInsteadOfAnException) {
    Consumer c;
    c.record.CaMod = RcRadcorMode_power_temp_diff;
    c.record.Qbed = 1000;
    c.record.tVca = 70;
    c.record.tRca = 70;
    c.record.tDel = 0;  // the default of a new record
    // Dividing by a spread of 0 has to be avoided: the mass is 0 and a single message tells of it.
    EXPECT_EQ(calcConsumerMass(c.element, &c.record, false, 5), 0.0F);
    EXPECT_THAT(c.net.numbers(), ElementsAre(RCALC_RW_DIFF_CALC_TEMP));

    // The radiator characteristic that cannot be met leaves supply and return equal.
    c.record.CaMod = RcRadcorMode_power_room_temp;
    c.record.Qnorm = 0;
    c.element.Ideal = 0.02F;
    EXPECT_EQ(calcConsumerPower(c.element, &c.record, false, 5), 0.0F);
    EXPECT_EQ(c.element.Real, 0.0F);
    EXPECT_THAT(c.net.numbers(), ElementsAre(RCALC_RW_DIFF_CALC_TEMP, RCALC_RW_HK_REAL_PARAM));
}

TEST(ConsumerMass, OutputReserveAndAveraging) {
    Consumer c;
    c.record.CaMod = RcRadcorMode_power;
    c.record.Qbed = 1.163F;
    c.record.tVca = 70;
    c.element.Ideal = 1;
    EXPECT_EQ(calcConsumerPower(c.element, &c.record, false, 1), 1.0F);
    // The return follows from the mass: 1.163 / 1.163 / 1 is a spread of 1, and 70 - 1 = 69.
    EXPECT_FLOAT_EQ(c.record.tRca, 69);  // the net heats: 70/50
    EXPECT_EQ(c.record.Qeff, 1.163F);

    c.record.setFlag(RcElementHk_t_::isRes);
    EXPECT_EQ(calcConsumerPower(c.element, &c.record, false, 1), 0.0F);
    // Cleared again because the reserve flag forces the mass to 0, and the averaging below needs a
    // consumer that draws.
    c.record.clearFlag(RcElementHk_t_::isRes);

    c.record.CaMod = RcRadcorMode_mass;
    c.record.m = 100;
    c.element.Ideal = 80;
    c.net.flags |= RcNetFlag_Averaging;
    // The prescribed mass is averaged with the Ideal the element already held: (100 + 80) / 2 =
    // 90.
    EXPECT_EQ(calcConsumerMass(c.element, &c.record, false, 1), 90.0F);
}
