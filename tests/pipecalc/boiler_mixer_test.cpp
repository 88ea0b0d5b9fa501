/*
 * Checks how a boiler takes its place and direction from target points, and how a mixer takes part
 * in branch searches and gets its frame from its neighbours. The boiler test runs setBase on a
 * document window. The mixer tests connect bare elements in memory with join, then call
 * getBranchElem or init and read back lists, base vectors and opening directions.
 */
#include "bldmodel/net/element_list.h"
#include "bldmodel/net_fixture.h"
#include "bldmodel/snap/targets.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "support/support.h"

using namespace pipecalc;
using bldmodel::ZqElementsABC_t_;

namespace {

// Opening numbers count from 0. Both sides are set, so the joint can be crossed from either
// element.
void join(ZqElementsABC_t_& a, std::uint16_t na, ZqElementsABC_t_& b, std::uint16_t nb) {
    a.open(na).setNeighbour(&b);
    b.open(nb).setNeighbour(&a);
}

}  // namespace

TEST(Boiler, HangsUnderItsConnectionsWhichPointDown) {
    const QString folder = testing_support::tempPath("netz");
    QDir().mkpath(folder);
    bldmodel::testing::NetWindow window(folder);

    RcRKES_t_ boiler;
    boiler.CubeSize = ZqVectorLong_t_(600, 1000, 400);
    boiler.open(0).aPos = ZqVectorLong_t_(0, 0, 0);
    boiler.open(1).aPos = ZqVectorLong_t_(400, 0, 0);
    bldmodel::ZqTargetContainer_t_ targets;
    targets.addTargets({}, boiler.open(0).aPos);
    targets.addTargets({}, boiler.open(1).aPos);
    const ZqVectorFloat_t_ up(0, 0, 1);
    ASSERT_TRUE(boiler.setBase(window.document, &targets, &up));
    // X along the connections, Y up: element -Y is down.
    EXPECT_EQ(boiler.open(0).aOpenX, ZqVectorFloat_t_(0, 0, -1));
    EXPECT_EQ(boiler.open(1).aOpenX, ZqVectorFloat_t_(0, 0, -1));
    // Midpoint (200, 0, 0), 100 below, then half the width back, the full height down and half the depth aside.
    EXPECT_EQ(boiler.CubePos, ZqVectorLong_t_(200 - 300, 200, -100 - 1000));
    EXPECT_FALSE(boiler.getWorkFlag(ZqElementsABC_t_::ZqWork_OrientationOpen));

    RcRKES_t_ along;
    along.open(1).aPos = ZqVectorLong_t_(400, 0, 0);
    bldmodel::ZqTargetContainer_t_ again;
    again.addTargets({}, along.open(0).aPos);
    again.addTargets({}, along.open(1).aPos);
    // Up runs along the line of the connections here, so the two span no plane to hang the boiler
    // in. The refusal is noted in the first target.
    const ZqVectorFloat_t_ x(1, 0, 0);
    EXPECT_FALSE(along.setBase(window.document, &again, &x));
    EXPECT_EQ(again.getTarget(0).aResult.eOpeningKind, bldmodel::ZqFoundOpen_t_::ZqOpening_ErrorNoTarget);

    RcRKES_t_ collapsed;
    bldmodel::ZqTargetContainer_t_ none;
    none.addTargets({}, ZqVectorLong_t_());
    EXPECT_FALSE(collapsed.setBase(window.document, &none, nullptr));
    EXPECT_EQ(none.getTarget(0).aResult.eOpeningKind, bldmodel::ZqFoundOpen_t_::ZqOpening_ErrorFirst);
}

TEST(Mixer, ABranchThroughTheInletEndsAtItAndOneAlongTheRunGoesOn) {
    RcRMIV_t_ mixer;
    RcRR_t_ in;
    RcRBL_t_ out;  // a stopper ends the branch by adding itself
    RcRR_t_ inlet;
    mixer.setId(1);
    in.setId(2);
    out.setId(3);
    inlet.setId(4);
    join(mixer, 0, in, 1);
    join(mixer, 1, out, 0);
    join(mixer, 2, inlet, 0);

    // The list holds the way walked so far. Coming from the inlet, the mixer is taken off again
    // and the inlet stays. Both searches answer false, so the contents of the lists tell them
    // apart.
    bldmodel::ZqElementList_t_ fromInlet;
    fromInlet.add(&inlet);
    fromInlet.add(&mixer);
    EXPECT_FALSE(mixer.getBranchElem(&fromInlet, nullptr));
    EXPECT_EQ(fromInlet.getElem(1), nullptr);
    EXPECT_NE(fromInlet.getElem(4), nullptr);

    bldmodel::ZqElementList_t_ alongRun;
    alongRun.add(&in);
    EXPECT_FALSE(mixer.getBranchElem(&alongRun, nullptr));
    EXPECT_NE(alongRun.getElem(3), nullptr);  // the search went on beyond the mixer
    // The elements are locals of this test and not the lists' to delete.
    fromInlet.clear();
    alongRun.clear();
}

TEST(Mixer, AfterLoadingTakesItsFrameFromTheNeighbours) {
    RcRMIV_t_ mixer;
    RcRR_t_ in;
    RcRR_t_ inlet;
    mixer.setId(1);
    in.setId(2);
    inlet.setId(3);
    // Joined openings face each other, so their directions are opposite: (0, -1, 0) on the pipe
    // gives (0, 1, 0) on mixer opening 0, and opening 1 continues the run the other way.
    in.open(1).aOpenX = {0, -1, 0};    // the run comes from +Y
    inlet.open(0).aOpenX = {0, 0, 1};  // the inlet leaves upwards
    join(mixer, 0, in, 1);
    join(mixer, 2, inlet, 0);
    EXPECT_FALSE(mixer.init(1, nullptr, 6));
    EXPECT_EQ(mixer.getBase(0), ZqVectorFloat_t_(0, 1, 0));
    EXPECT_EQ(mixer.getBase(1), ZqVectorFloat_t_(0, 0, 1));
    EXPECT_EQ(mixer.open(0).aOpenX, ZqVectorFloat_t_(0, 1, 0));
    EXPECT_EQ(mixer.open(1).aOpenX, ZqVectorFloat_t_(0, -1, 0));
    EXPECT_EQ(mixer.open(2).aOpenX, ZqVectorFloat_t_(0, 0, -1));
    EXPECT_FALSE(mixer.getBase(2).isZero());
    EXPECT_FALSE(mixer.init(2, nullptr, 6));
}
