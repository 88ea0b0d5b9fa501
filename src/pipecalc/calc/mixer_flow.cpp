/*
 * Settles the temperatures a mixer's circuit runs at and works out the mass in its bypass, which
 * is stored in the bypass elements of both the mixer and its corresponding element. The ideal pass
 * has to run before the real one, because the real pass can read its bypass mass back from the
 * ideal figure stored there.
 */
#include "pipecalc/calc/mixer_flow.h"

#include "pipecalc/calc/analysis.h"
#include "pipecalc/calc/pump_sections.h"

namespace pipecalc {

namespace {

bool isMixerKind(const RcElementsABC_t_& e) {
    return e.getKind() == RcElem_RMIV || e.getKind() == RcElem_RMIT;
}

/// The bypass below a mixer: its first child that carries no flow of its own, down to the first end element.
std::vector<RcElementsABC_t_*> bypassOf(RcElementsABC_t_& mixer) {
    std::vector<RcElementsABC_t_*> stretch;
    for (RcElementsABC_t_* c : treeChildren(mixer))
        if (c->getCalcFlag(RcCalcFlag_NoDrop)) {
            stretch.push_back(c);
            break;
        }
    while (!stretch.empty() && !stretch.back()->getCalcFlag(RcTree_End)) {
        const RcChildren below = treeChildren(*stretch.back());
        if (below.empty())
            break;
        stretch.push_back(below.front());
    }
    return stretch;
}

void writeBypass(RcElementsABC_t_& mixer, double mass, bool ideal) {
    for (RcElementsABC_t_* owner : {&mixer, mixer.pCorrElem}) {
        if (!owner)
            continue;
        for (RcElementsABC_t_* e : bypassOf(*owner)) {
            if (ideal)
                e->setIdeal(static_cast<float>(mass));
            else
                e->setReal(static_cast<float>(mass));
        }
    }
}

}  // namespace

float mixerCircuitTemperature(RcNet_t_& net, RcElementsABC_t_& mixer, bool supply) {
    RcElementsABC_t_* corr = mixer.pCorrElem;
    // Zero means not given, and supply and return are settled separately: with 0 and 40 on the
    // mixer and 55 and 45 on its partner, the circuit gets 55 and 40. For an element of another
    // kind its own inputs are not read.
    const RcElementsABC_t_* given = isMixerKind(mixer) ? &mixer : corr;
    float to = given ? given->TempToIn : 0.0F;
    float back = given ? given->TempBackIn : 0.0F;
    if (to == 0 && corr && corr != given)
        to = corr->TempToIn;
    if (back == 0 && corr && corr != given)
        back = corr->TempBackIn;
    if (to == 0)
        to = net.params().tVor;
    if (back == 0)
        back = net.params().tRue;
    mixer.setMixTempTo(to);
    mixer.setMixTempBack(back);
    return supply ? to : back;
}

double mixerBypass(RcNet_t_& net, RcElementsABC_t_& mixer, double circuit, bool ideal) {
    (void)net;
    double bypass = 0;
    if (ideal || mixer.getCalcFlag(MISCH_VORL) || mixer.getCalcFlag(RcSection_PumpedMixer)) {
        bypass = mixer.calcMixShare() * circuit;
    } else {
        // The head of the stretch is enough, as writeBypass gives every element of it the same
        // mass. Without a bypass there is no ideal mass to take over, so the check fails.
        const std::vector<RcElementsABC_t_*> stretch = bypassOf(mixer);
        if (stretch.empty())
            corelib::failCheck("ZQ_CHECK: aChildIter.Ok()");
        bypass = stretch.front()->Ideal;
    }
    writeBypass(mixer, bypass, ideal);
    return bypass;
}

}  // namespace pipecalc
