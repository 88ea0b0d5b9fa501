#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/fake_net.h"
#include "pipecalc/vdi/calc_errors.h"
#include "support/support.h"

using namespace pipecalc;
using namespace pipecalc_tests;

namespace {

void join(bldmodel::ZqElementsABC_t_& a, std::uint16_t na, bldmodel::ZqElementsABC_t_& b, std::uint16_t nb) {
    a.open(na).setNeighbour(&b);
    b.open(nb).setNeighbour(&a);
}

}  // namespace

TEST(RunSetup, LengthsComeFromTheDrawingOrTheGivenLengthAndAGivenDiameterFixesTheSize) {
    RcRR_t_ pipe;
    pipe.open(0).aPos = ZqVectorLong_t_(0, 0, 0);
    pipe.open(1).aPos = ZqVectorLong_t_(6000, 8000, 0);  // 5 m
    pipe.setSerialNum(7);
    pipe.setDefaultVarRefs(RcElem_RR);
    pipe.record.LengthIn = 2.5F;
    pipe.record.setFlag(RcElementRohr_t_::GraphLength);
    pipe.record.DNin = 0.02F;
    pipe.calcLength(&pipe.record);
    EXPECT_EQ(pipe.getStoredSerialNum(), 0u);
    EXPECT_EQ(pipe.getRcOpening(1).OpenLength, 0.0F);
    EXPECT_FLOAT_EQ(pipe.getRcOpening(2).OpenLength, 5.0F);
    EXPECT_TRUE(pipe.record.getFlag(RcElementRohr_t_::SizeGiven));
    EXPECT_TRUE(pipe.getRcVar(1).getFlag(RcVar_t_::Fixed));
    EXPECT_EQ(pipe.getRcVar(1).fValue, 0.02F);
    EXPECT_EQ(pipe.DNout, 0.02F);
    EXPECT_TRUE(pipe.getCalcFlag(RcCalcFlag_DimFixed | RcCalcFlag_DimSet));

    // Without the drawing flag the given length counts; without a given diameter nothing is fixed.
    pipe.record.clearFlag(RcElementRohr_t_::GraphLength);
    pipe.record.DNin = 0;
    pipe.calcLength(&pipe.record);
    EXPECT_EQ(pipe.getRcOpening(2).OpenLength, 2.5F);
    EXPECT_FALSE(pipe.record.getFlag(RcElementRohr_t_::SizeGiven));
    EXPECT_FALSE(pipe.getCalcFlag(RcCalcFlag_DimFixed | RcCalcFlag_DimSet));

    // A tee with a size given in its record: the size is dropped and every opening has length 0.
    RcRT_t_ tee;
    tee.setDefaultVarRefs(RcElem_RT);
    tee.getRcOpening(3).OpenLength = 4;
    tee.record.DNin = 0.02F;
    tee.calcLength(&tee.record);
    EXPECT_EQ(tee.record.DNin, 0.0F);
    EXPECT_EQ(tee.getRcOpening(3).OpenLength, 0.0F);
}

TEST(RunSetup, LinkedSizesMustAgree) {
    FakeNet net;
    RcRR_t_ pipe;
    RcRT_t_ tee;
    pipe.setId(1);
    tee.setId(2);
    pipe.setDefaultVarRefs(RcElem_RR);
    tee.setDefaultVarRefs(RcElem_RT);
    join(pipe, 1, tee, 0);
    pipe.setNet(&net);
    tee.setNet(&net);

    // A fixed size is offered to the other side, which then holds it as well.
    pipe.getRcVar(2).fix(0.025F);
    EXPECT_TRUE(pipe.checkLinkedVars());
    EXPECT_TRUE(tee.getRcVar(1).getFlag(RcVar_t_::Fixed));
    EXPECT_EQ(tee.getRcVar(1).fValue, 0.025F);
    EXPECT_TRUE(tee.checkLinkedVars());

    // Two different fixed sizes and two ranges apart are reported at the opening, and the check goes on.
    tee.getRcVar(1).fix(0.032F);
    EXPECT_FALSE(pipe.checkLinkedVars());
    pipe.getRcVar(2).clear();
    tee.getRcVar(1).clear();
    pipe.getRcVar(2) = {0.010F, 0.015F, 0, RcVar_t_::Range};
    tee.getRcVar(1) = {0.020F, 0.050F, 0, RcVar_t_::Range};
    EXPECT_FALSE(tee.checkLinkedVars());
    tee.getRcVar(1).fMin = 0.015F;  // touching ranges overlap
    EXPECT_TRUE(tee.checkLinkedVars());
    ASSERT_EQ(net.messages.messages().size(), 2u);
    for (const corelib::CZqErrMsg& m : net.messages.messages())
        EXPECT_EQ(m.m_lNum, RCALC_RE_OPENING_DIM);
}
