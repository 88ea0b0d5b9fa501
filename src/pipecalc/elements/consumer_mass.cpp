#include "pipecalc/elements/consumer_mass.h"

#include "pipecalc/vdi/calc_errors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pipecalc {
namespace {

void warnSpread(RcNetAccess* net, std::int32_t id, float first, float second) {
    if (net)
        net->message(RCALC_RW_DIFF_CALC_TEMP, corelib::ZqErrKindWarning,
                     {core::Variant(id), core::Variant(first), core::Variant(second)});
}

/// The mass flow that carries the consumer's heat at `spread`; none, with a warning, for a spread too small to
/// divide by.
double massAtSpread(RcNetAccess* net, std::int32_t id, const RcElementHk_t_& r, double c, double spread) {
    if (std::fabs(spread) >= spreadEps)
        return r.Qbed / c / spread;
    warnSpread(net, id, r.tVca, r.tRca);
    return 0;
}

void unknownMode(RcNetAccess* net, std::int32_t id) {
    if (net)
        net->message(RCALC_IE_UNKNOWN_CALC_MODE, corelib::ZqErrKindError, {core::Variant(id)});
}

/// A mass flow counts by its amount; one that is not finite counts as none.
double settled(double m) {
    m = std::fabs(m);
    return std::isfinite(m) ? m : 0;
}

/// A settled mass as a message shows it: beyond the range of a single float it shows the largest one.
float shownMass(double m) {
    return static_cast<float>(std::min(m, static_cast<double>(std::numeric_limits<float>::max())));
}

bool averaging(const RcNetAccess* net) {
    return net && (net->netFlags() & RcNetFlag_Averaging);
}

}  // namespace

float calcConsumerMass(RcCalcPart& e, RcElementHk_t_* r, bool netEnd, std::int32_t id) {
    RcNetAccess* net = e.pNet;
    double m = 0;
    if (r) {
        const double c = net ? net->heatCapacity() : 0.0;
        const double spread = static_cast<double>(r->tVca) - r->tRca;
        switch (r->CaMod) {
        case RcRadcorMode_mass: m = r->getMassIn(); break;
        case RcRadcorMode_power:
        case RcRadcorMode_power_room_temp:
        case RcRadcorMode_power_Radcor:
        case RcRadcorMode_power_Radcor_DIN: m = massAtSpread(net, id, *r, c, spread); break;
        case RcRadcorMode_power_back_to_temp: {
            const double given = static_cast<double>(r->tVor) - r->tRue;
            if (std::fabs(given) >= spreadEps) {
                if (std::fabs(static_cast<double>(r->tVor) - r->tVca) > spreadEps ||
                    std::fabs(static_cast<double>(r->tRue) - r->tRca) > spreadEps)
                    warnSpread(net, id, r->tVca, r->tRca);
                m = r->Qbed / c / given;
            } else {
                warnSpread(net, id, r->tVor, r->tRue);
            }
            break;
        }
        case RcRadcorMode_power_temp_diff:
            if (std::fabs(static_cast<double>(r->tDel) - spread) > spreadEps)
                warnSpread(net, id, r->tVca, r->tRca);
            // Without a spread the mass would be infinite: it stays 0, as for the other modes.
            m = massAtSpread(net, id, *r, c, r->tDel);
            break;
        default: unknownMode(net, id); break;
        }
        m = settled(m);
        // A flow beyond what the calculation holds, from a demand far too large, ends the run with a message that
        // names the consumer; a given flow the record names itself.
        if (m > MASS_MAX) {
            if (net && r->CaMod != RcRadcorMode_mass)
                net->message(RCALC_RE_MASS_OUT_OF_RANGE, corelib::ZqErrKindError,
                             {core::Variant(id), core::Variant(shownMass(m))});
            m = 0;
        }
    }
    if (netEnd)
        m = 0;
    if (averaging(net))
        m = (m + e.Ideal) * 0.5;
    e.setIdeal(static_cast<float>(m));
    e.setReal(static_cast<float>(m));
    return static_cast<float>(m);
}

double leastConsumerMass(const RcElementHk_t_& r, double c, double widestSpread) {
    const auto over = [&](double spread) {
        return std::fabs(spread) >= spreadEps && c > 0 ? r.Qbed / c / spread : 0.0;
    };
    double m = 0;
    switch (r.CaMod) {
    case RcRadcorMode_mass: m = r.m; break;
    case RcRadcorMode_power_back_to_temp: m = over(static_cast<double>(r.tVor) - r.tRue); break;
    case RcRadcorMode_power_temp_diff: m = over(r.tDel); break;
    case RcRadcorMode_power:
    case RcRadcorMode_power_room_temp:
    case RcRadcorMode_power_Radcor:
    case RcRadcorMode_power_Radcor_DIN: m = over(std::fabs(widestSpread)); break;
    default: break;
    }
    return settled(m);
}

float calcConsumerPower(RcCalcPart& e, RcElementHk_t_* r, bool netEnd, std::int32_t id) {
    RcNetAccess* net = e.pNet;
    double m = 0;
    if (r) {
        if (r->isReserve()) {
            e.Real = 0;
            return 0;
        }
        const double c = net ? net->heatCapacity() : 0.0;
        switch (r->CaMod) {
        case RcRadcorMode_mass:
        case RcRadcorMode_power_back_to_temp:
        case RcRadcorMode_power_temp_diff: m = e.Ideal; break;
        case RcRadcorMode_power:
            r->Qeff = r->Qbed;
            m = e.Ideal;
            if (e.Ideal > realEps) {
                const double dT = r->Qbed / (e.Ideal * c);
                const bool heating = net && net->supplyTemp() > net->returnTemp();
                r->tRca = static_cast<float>(heating ? r->tVca - dT : r->tVca + dT);
            }
            break;
        case RcRadcorMode_power_room_temp:
        case RcRadcorMode_power_Radcor:
        case RcRadcorMode_power_Radcor_DIN: {
            r->calcReturnTemp();
            r->Qeff = r->Qbed;
            const double spread = static_cast<double>(r->tVca) - r->tRca;
            // A spread of none would store an infinite mass; the record has reported the cause already.
            m = massAtSpread(net, id, *r, c, spread);
            break;
        }
        default: unknownMode(net, id); break;
        }
        m = settled(m);
        // A flow beyond what the calculation holds, from a demand far too large, ends the run with a message that
        // names the consumer; a given flow the record names itself.
        if (m > MASS_MAX) {
            if (net && r->CaMod != RcRadcorMode_mass)
                net->message(RCALC_RE_MASS_OUT_OF_RANGE, corelib::ZqErrKindError,
                             {core::Variant(id), core::Variant(shownMass(m))});
            m = 0;
        }
    }
    if (netEnd)
        m = 0;
    if (averaging(net))
        m = (m + e.Real) * 0.5;
    e.Real = static_cast<float>(m);
    return e.Real;
}

}  // namespace pipecalc
