/// Small nets whose results are known, built with the net builder: two branches from one tee, a mixer circuit,
/// and a one-pipe ring of special radiators.
#pragma once

#include "support/pipe_net.h"

namespace pipecalc_tests {

/// Trunk 10 m each way to a tee; branch A 4 m each way to 2000 W, branch B 12 m each way to 1000 W. With a pump
/// the supply trunk is two pipes of 5 m with the pump between them.
struct TwoBranchNet {
    PipeNet net;
    RcROOT_t_* root = nullptr;
    RcRR_t_* trunk = nullptr;    ///< the supply trunk's first pipe
    RcRR_t_* trunkOn = nullptr;  ///< with a pump, the supply trunk's pipe after it
    RcRR_t_* trunkBack = nullptr;
    RcRR_t_* aSupply = nullptr;
    RcRR_t_* aReturn = nullptr;
    RcRR_t_* bSupply = nullptr;
    RcRR_t_* bReturn = nullptr;
    RcElementsABC_t_* a = nullptr;
    RcElementsABC_t_* b = nullptr;
    RcElementsABC_t_* teeS = nullptr;
    RcElementsABC_t_* teeR = nullptr;
    RcRP_t_* pump = nullptr;

    /// Radiators as an old net holds them: a body whose connections lie on the face the pipes arrive at.
    static void placeRadiator(RcElementsABC_t_* e, At corner, ZqVectorFloat_t_ x, ZqVectorFloat_t_ y) {
        auto* cube = dynamic_cast<ZqCubeLikeABC_t_*>(e);
        cube->CubePos = corner.units();
        cube->CubeSize = ZqVectorLong_t_(2000, 200, 2200);
        e->setBaseAxis(0, x);
        e->setBaseAxis(1, y);
        e->setBaseAxis(2, x % y);
    }

    explicit TwoBranchNet(bool withPump = false) {
        root = net.root({0, 0, 0}, {0, 0, 1});
        RcElementsABC_t_* last = nullptr;
        if (withPump) {
            trunk = net.pipe({0, 0, 0}, {5, 0, 0});
            pump = net.point<RcRP_t_>(RcElem_RP, {5, 0, 0});
            trunkOn = net.pipe({5, 0, 0}, {10, 0, 0});
            net.link(root, 1, trunk, 1);
            net.link(trunk, 2, pump, 1);
            net.link(pump, 2, trunkOn, 1);
            last = trunkOn;
        } else {
            trunk = net.pipe({0, 0, 0}, {10, 0, 0});
            net.link(root, 1, trunk, 1);
            last = trunk;
        }
        teeS = net.point(RcElem_RT, {10, 0, 0});
        teeR = net.point(RcElem_RT, {10, 0, 1});
        aSupply = net.pipe({10, 0, 0}, {14, 0, 0});
        a = net.consumer({14, 0, 0}, {14, 0, 1}, 2000);
        aReturn = net.pipe({14, 0, 1}, {10, 0, 1});
        bSupply = net.pipe({10, 0, 0}, {10, 12, 0});
        b = net.consumer({10, 12, 0}, {10, 12, 1}, 1000);
        bReturn = net.pipe({10, 12, 1}, {10, 0, 1});
        trunkBack = net.pipe({10, 0, 1}, {0, 0, 1});
        linkInLine(net, {last, teeS, aSupply, a, aReturn});
        net.link(aReturn, 2, teeR, 2);
        net.link(teeS, 3, bSupply, 1);
        net.link(bSupply, 2, b, 1);
        net.link(b, 2, bReturn, 1);
        net.link(bReturn, 2, teeR, 3);
        net.link(teeR, 1, trunkBack, 1);
        net.link(trunkBack, 2, root, 2);
        placeRadiator(a, {14, -0.05, -0.05}, {1, 0, 0}, {0, 1, 0});
        placeRadiator(b, {9.5, 12, -0.05}, {1, 0, 0}, {0, 1, 0});
    }
};

/// A mixer circuit: supply pipe to a mixer, its circuit (optionally with a pump) to one radiator of 3000 W and back
/// to a second mixer on the return side, a bypass pipe of 1 m between the two mixers' third openings.
struct MixerCircuit {
    PipeNet net;
    RcROOT_t_* root = nullptr;
    RcRMIV_t_* mixer = nullptr;
    RcRMIT_t_* mixerBack = nullptr;
    RcRR_t_* bypass = nullptr;
    RcRR_t_* feed = nullptr;      ///< from the root to the mixer
    RcRR_t_* circuit = nullptr;   ///< from the mixer towards the radiator
    RcRR_t_* feedBack = nullptr;  ///< from the return mixer to the root
    RcElementsABC_t_* radiator = nullptr;
    RcRP_t_* pump = nullptr;

    explicit MixerCircuit(bool withPump = true) {
        root = net.root({0, 0, 0}, {0, 0, 1});
        feed = net.pipe({0, 0, 0}, {5, 0, 0});
        mixer = net.point<RcRMIV_t_>(RcElem_RMIV, {5, 0, 0});
        mixerBack = net.point<RcRMIT_t_>(RcElem_RMIT, {5, 0, 1});
        bypass = net.pipe({5, 0, 0}, {5, 0, 1});
        circuit = net.pipe({5, 0, 0}, {8, 0, 0});
        RcElementsABC_t_* last = circuit;
        if (withPump) {
            pump = net.point<RcRP_t_>(RcElem_RP, {8, 0, 0});
            RcRR_t_* after = net.pipe({8, 0, 0}, {10, 0, 0});
            net.link(circuit, 2, pump, 1);
            net.link(pump, 2, after, 1);
            last = after;
        }
        const double x = withPump ? 10 : 8;
        radiator = net.consumer({x, 0, 0}, {x, 0, 1}, 3000);
        RcRR_t_* circuitBack = net.pipe({x, 0, 1}, {5, 0, 1});
        feedBack = net.pipe({5, 0, 1}, {0, 0, 1});
        net.link(root, 1, feed, 1);
        net.link(feed, 2, mixer, 1);
        net.link(mixer, 2, circuit, 1);
        linkInLine(net, {last, radiator, circuitBack, mixerBack, feedBack});
        net.link(feedBack, 2, root, 2);
        net.link(mixer, 3, bypass, 1);
        net.link(bypass, 2, mixerBack, 3);
    }
};

}  // namespace pipecalc_tests

namespace pipecalc_tests {

/// The valve of a special radiator at `at` with its body of `watts`.
inline RcRVEE_t_* specialRadiator(PipeNet& net, At at, float watts, RcRHKE_t_** body = nullptr) {
    auto* valve = net.point<RcRVEE_t_>(RcElem_RVEE, at);
    auto* radiator = net.make<RcRHKE_t_>(RcElem_RHKE);
    for (std::uint16_t n = 0; n < radiator->getOpenCount(); ++n)
        radiator->open(n).aPos = at.units();
    radiator->setBaseAxis(0, {1, 0, 0});
    radiator->setBaseAxis(1, {0, 1, 0});
    radiator->setBaseAxis(2, {0, 0, 1});
    radiator->record.CaMod = RcRadcorMode_power;
    radiator->record.Qbed = watts;
    pairSpecialRadiator(*radiator, *valve);
    if (body)
        *body = radiator;
    return valve;
}

/// A one-pipe ring: the supply pipe reaches the valve of a first special radiator, a ring pipe of 4 m leads on to
/// the valve of a second one, and the return goes back from there. Each valve carries its radiator's demand.
struct OnePipeRing {
    PipeNet net;
    RcROOT_t_* root = nullptr;
    RcRVEE_t_* first = nullptr;
    RcRVEE_t_* second = nullptr;
    RcRR_t_* ring = nullptr;
    RcRHKE_t_* firstRadiator = nullptr;
    RcRHKE_t_* secondRadiator = nullptr;

    RcRVEE_t_* specialRadiator(At at, float watts, RcRHKE_t_*& radiator) {
        return pipecalc_tests::specialRadiator(net, at, watts, &radiator);
    }

    OnePipeRing(float firstWatts = 1500, float secondWatts = 1000) {
        root = net.root({0, 0, 0}, {0, 0, 1});
        RcRR_t_* supply = net.pipe({0, 0, 0}, {5, 0, 0});
        first = specialRadiator({5, 0, 0}, firstWatts, firstRadiator);
        ring = net.pipe({5, 0, 0}, {9, 0, 0});
        second = specialRadiator({9, 0, 0}, secondWatts, secondRadiator);
        // The valves pass straight through; the return turns down and back to the root by two bends.
        RcRR_t_* out = net.pipe({9, 0, 0}, {12, 0, 0});
        auto* bendA = net.point(RcElem_RGLA, {12, 0, 0});
        RcRR_t_* down = net.pipe({12, 0, 0}, {12, 0, 1});
        auto* bendB = net.point(RcElem_RGLA, {12, 0, 1});
        RcRR_t_* ret = net.pipe({12, 0, 1}, {0, 0, 1});
        net.link(root, 1, supply, 1);
        linkInLine(net, {supply, first, ring, second, out, bendA, down, bendB, ret});
        net.link(ret, 2, root, 2);
    }
};

}  // namespace pipecalc_tests
