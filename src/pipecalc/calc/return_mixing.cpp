/*
 * Finds the temperature arriving at the return start by walking the tree from its ends up. An end
 * hands up its radiator's outlet temperature, a mixer passes one branch through, and other
 * elements with flow mix their children or follow the largest one, then lose their own heat in two
 * halves. Masses and opening drops must be set beforehand, since they are only read here.
 */
#include "pipecalc/calc/return_mixing.h"

#include "pipecalc/calc/analysis.h"

#include <cmath>
#include <unordered_map>

namespace pipecalc {

namespace {

constexpr double massEps = 1e-6;

std::uint16_t openingTo(const RcElementsABC_t_& e, const RcElementsABC_t_& other) {
    const std::int32_t ref = e.getLinkedOpeningRef(&other);
    return ref > 0 ? static_cast<std::uint16_t>(ref) : 0;
}

/// The temperature lost over one half of the element, as the last temperature pass left it.
double halfDrop(const RcElementsABC_t_& e, std::uint16_t ref) {
    return ref > 0 && ref <= e.getOpenCount() ? e.getRcOpening(ref).Open_tDrop : 0.0;
}

bool switchedOff(const RcElementsABC_t_& e) {
    return e.getCalcFlag(RcCalcFlag_NoDrop) != 0;
}

}  // namespace

double returnMixing(RcNet_t_& net) {
    if (!net.pStartBack)
        return net.params().tRue;
    const std::vector<RcElementsABC_t_*> order = treeOrder(net.pStartBack);
    std::unordered_map<const RcElementsABC_t_*, double> arriving;
    arriving.reserve(order.size());
    // Reversed so that children come before their parent; a child not handled yet would read as 0
    // from the map.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        RcElementsABC_t_* e = *it;
        const RcChildren children = treeChildren(*e);
        double t = 0;
        // A switched-off element counts as an end, so nothing from below it enters the mix.
        if (e->getCalcFlag(RcTree_End) || switchedOff(*e) || children.empty()) {
            const RcElementHk_t_* hk = e->getRadiatorData();
            arriving[e] = hk ? hk->tRca : e->TempMed;
            continue;
        }
        const auto fromChild = [&](const RcElementsABC_t_* c) { return arriving[c] - halfDrop(*e, openingTo(*e, *c)); };
        if (e->getCalcFlag(MISCH_VORL)) {
            // The mixer passes on what its circuit brings back.
            const RcElementsABC_t_* on = nullptr;
            for (const RcElementsABC_t_* c : children)
                if (!switchedOff(*c)) {
                    on = c;
                    break;
                }
            arriving[e] = on ? arriving[on] : e->TempMed;
            continue;
        }
        if (e->getCalcFlag(MASS_MAXIMUM)) {
            const RcElementsABC_t_* largest = children.front();
            for (const RcElementsABC_t_* c : children)
                if (c->passMass() > largest->passMass())
                    largest = c;
            t = fromChild(largest);
        } else {
            const double m = e->passMass();
            if (std::fabs(m) <= massEps) {
                arriving[e] = e->TempMed;
                continue;
            }
            double sum = 0;
            for (const RcElementsABC_t_* c : children) {
                const double mc = c->passMass();
                if (mc > massEps)
                    sum += fromChild(c) * mc;
            }
            // Children of mass 100 at 60° and 300 at 40° flowing into a mass of 200 with factor
            // 0.5 give 18000 / 200 * 0.5 = 45°, their true mean.
            t = sum / m * e->Gleichzeitigkeit;
        }
        // The half on the child's side is already taken off in `fromChild`.
        t -= halfDrop(*e, e->getInputRef());
        e->setTempMed(static_cast<float>(t), e->id());
        arriving[e] = t;
    }
    return arriving[net.pStartBack];
}

}  // namespace pipecalc
