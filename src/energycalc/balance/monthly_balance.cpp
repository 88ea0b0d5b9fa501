/*
 * Works out the heating demand month by month from the summed envelope and the air change. The
 * heat loss coefficients come first, because both the night set-back and the time constant need
 * them. Then losses and gains are formed for each month in kWh, their ratio gives the utilisation,
 * and what the used gains leave uncovered is the demand. The set-back model is built once per
 * variant and asked for a daily saving at each month's outside temperature; its result lowers the
 * losses.
 */
#include "energycalc/balance/monthly_balance.h"

#include "corelib/errors/exception.h"
#include "energycalc/balance/climate.h"

#include <cmath>

namespace energycalc {
namespace {

constexpr double airHeatCapacity = 0.34;  // Wh/(m³·K)

bool isOffice(EvGebaeudeart_t_ kind) {
    // Relies on the order of the enumerators: a kind outside the range ends in ZQ_UNREACH and is
    // not taken for a building other than an office.
    if (kind < EV_Wohngebaeude || kind > EV_Sonstiges)
        ZQ_UNREACH("unknown eGebaeudeart");
    return kind == EV_BueroVerwaltung;
}

/// The building as an air node and a mass node. After switching off it cools freely, is held at the lowest
/// temperature if it gets there, and is heated up again at full power.
class NightSetBack {
public:
    NightSetBack(EvGebaeudeart_t_ kind, const EvVariante_t_& variant, const EnvelopeSums& envelope, double HV)
        : hours_(isOffice(kind) ? 10 : 7), inside_(variant.fThetaI), H_(envelope.HT + HV),
          capacity_(static_cast<double>(variant.fCWirkNacht) * variant.fVolumen) {
        constexpr double surfacePerFloorArea = 4;
        constexpr double innerSurfaceResistance = 0.13;  // m²·K/W
        constexpr double designAirChange = 0.5;          // 1/h
        constexpr double designDifference = 31;          // K
        constexpr double oversizing = 1.5;

        const double airToMass = surfacePerFloorArea * variant.fAN / innerSurfaceResistance;
        const double light = envelope.HTWindowsDoors + HV;
        const double heavy = H_ - light;
        // The path through the mass is two conductances in series that together give `heavy`; this
        // solves for the outer one. With airToMass 300 and heavy 100 it is 100 * 300 / 200 = 150,
        // and massShare_ becomes 300 / 450 = 0.67. A floor area of 0 leads to 0 / 0 in massShare_,
        // and the saving is then no number.
        const double massToOutside = heavy * airToMass / (airToMass - heavy);
        massShare_ = airToMass / (airToMass + massToOutside);
        airShare_ = airToMass / (airToMass + light);
        freeTimeConstant_ = massShare_ * capacity_ / (airShare_ * H_);
        heldTimeConstant_ = massShare_ * capacity_ / (massToOutside + airToMass);
        power_ =
            (envelope.HT + designAirChange * variant.fNettoVolumen * airHeatCapacity) * oversizing * designDifference;
    }

    /// Wh a day.
    double saving(double outside) const {
        // The temperature at which the mass comes to rest while the air is kept at `air`.
        const auto settledMass = [&](double air) { return outside + massShare_ * (air - outside); };
        const double massAtStart = settledMass(inside_);
        const double airExcess = airShare_ * (massAtStart - outside);

        double cooling = hours_;
        double airAfterCooling = outside + airExcess * std::exp(-hours_ / freeTimeConstant_);
        // The air would fall below 13 °C, so cooling ends when it gets there and the rest of the
        // night is holding. If the air is below that as soon as the heating stops, the logarithm
        // is negative, cooling becomes 0 and the mass still has its starting temperature.
        if (airAfterCooling < lowestTemperature) {
            airAfterCooling = lowestTemperature;
            cooling = notNegative(freeTimeConstant_ * std::log(airExcess / (lowestTemperature - outside)));
        }
        const double massAfterCooling =
            cooling < 0.0001 ? massAtStart : outside + (airAfterCooling - outside) / airShare_;

        const double holding = hours_ - cooling;
        const double massHeld = settledMass(lowestTemperature);
        const double massAfterHolding =
            holding <= 0 ? massAfterCooling
                         : massHeld + (massAfterCooling - massHeld) * std::exp(-holding / heldTimeConstant_);

        const double reachable = outside + power_ / H_;
        const double massReachable = settledMass(reachable);
        // Time until the air is back at the inside temperature. If full power cannot bring it
        // there, the logarithm may get a negative argument and yield NaN, which runs through to
        // the saving.
        const double reheating = notNegative(
            freeTimeConstant_ * std::log(airShare_ * (massReachable - massAfterHolding) / (reachable - inside_)));
        const double massAtEnd =
            reheating < 0.000001 ? massAfterHolding : massReachable + (inside_ - reachable) / airShare_;

        const double degreeHours =
            (inside_ - outside) * cooling + (inside_ - lowestTemperature) * holding + (inside_ - reachable) * reheating;
        // Two corrections for the mass: heat it gives off while the air is held replaces heating
        // and counts as saved, while heat it still lacks after reheating has to be supplied later
        // and counts against the saving. Together they are start less end, minus the drop during
        // holding.
        return degreeHours * H_ -
               capacity_ * massShare_ * (massAtStart - massAfterCooling + massAfterHolding - massAtEnd);
    }

private:
    static constexpr double lowestTemperature = 13;  // °C

    /// Lets a value that is no number through, so that the saving is none either.
    static double notNegative(double hours) { return hours < 0 ? 0 : hours; }

    double hours_;
    double inside_;            ///< °C
    double H_;                 ///< W/K
    double capacity_;          ///< Wh/K
    double massShare_;         ///< ζ: the effective part of the capacity
    double airShare_;          ///< ξ: how closely the air follows the mass
    double freeTimeConstant_;  ///< h, of the mass under a constant heating power
    double heldTimeConstant_;  ///< h, of the mass under a constant air temperature
    double power_;             ///< of the heating, W
};

}  // namespace

float internalGains(EvGebaeudeart_t_ kind) {
    return isOffice(kind) ? 6 : 5;
}

double utilisation(double gamma, double a) {
    if (gamma <= 0)
        return 0;
    // At γ = 1 the formula is 0 / 0; this is its limit.
    if (std::abs(gamma - 1) < 0.0001)
        return a / (a + 1);
    // In summer γ is large and its power would overflow; that of its reciprocal only vanishes.
    const double base = gamma < 1 ? gamma : 1 / gamma;
    // For γ above 1 the fraction is divided through by the power of γ, which leaves the factor
    // 1/γ. With γ = 2 and a = 1: 0.5 * 0.5 / 0.75 = 1/3, the same as (1 - 2) / (1 - 4).
    const double ratio = (1 - std::pow(base, a)) / (1 - std::pow(base, a + 1));
    return gamma < 1 ? ratio : base * ratio;
}

Monthly calcNachtabschaltung(EvGebaeudeart_t_ kind, const EvVariante_t_& variant, const EnvelopeSums& envelope,
                             double HV) {
    const NightSetBack building(kind, variant, envelope, HV);
    Monthly savings;
    for (int month = 0; month < monthCount; ++month) {
        // Infinite and NaN savings are passed over, so that one month without a solution does not
        // spoil the yearly sum.
        if (const double daily = building.saving(outsideTemperatures()[month]); std::isfinite(daily))
            savings[month] = daysOf(month) * daily / 1000;
    }
    return savings;
}

Balance calcMonatsbilanz(EvGebaeudeart_t_ kind, const EvVariante_t_& variant, const EnvelopeSums& envelope,
                         double airChange) {
    constexpr double referenceTimeConstant = 16;  // h
    Balance b;
    b.HV = airChange * variant.fNettoVolumen * airHeatCapacity;
    b.H = envelope.HT + b.HV;
    b.internalPower = static_cast<double>(internalGains(kind)) * variant.fAN;
    if (variant.has(EV_Nachtabschaltung))
        b.setBack = calcNachtabschaltung(kind, variant, envelope, b.HV);
    // Without losses the time constant counts as 0 and a is 1. Otherwise, for example, 50 * 400 /
    // 250 = 80 h gives a = 1 + 80 / 16 = 6.
    const double timeConstant = b.H > 0.0001 ? static_cast<double>(variant.fCWirk) * variant.fVolumen / b.H : 0;
    const double a = 1 + timeConstant / referenceTimeConstant;

    for (int m = 0; m < monthCount; ++m) {
        const double perWatt = kilowattHoursPerWatt(m);
        // Negative in a month that is warmer outside than inside, and then the losses can be
        // negative too.
        const double perCoefficient = (variant.fThetaI - outsideTemperatures()[m]) * perWatt;
        b.transmission[m] = perCoefficient * envelope.HT;
        b.bridges[m] = perCoefficient * envelope.HTBridges();
        b.ventilation[m] = perCoefficient * b.HV;
        b.opaqueGains[m] = perWatt * envelope.opaquePower[m];
        b.losses[m] = b.transmission[m] - b.opaqueGains[m] + b.ventilation[m] - b.setBack[m];

        b.internalGains[m] = perWatt * b.internalPower;
        b.solarGains[m] = perWatt * envelope.windowPower[m];
        // The annex gains are added without perWatt, so they have to arrive in kWh per month.
        b.gains[m] = b.internalGains[m] + b.solarGains[m] + envelope.annexGains[m];

        // Months with next to no losses get γ = 0, hence no utilisation, and their demand is the
        // remaining loss or 0.
        const double gamma = b.losses[m] > 0.001 ? b.gains[m] / b.losses[m] : 0;
        b.utilisation[m] = utilisation(gamma, a);
        // For negative gains the method has no answer.
        b.demand[m] = gamma < 0 ? 0 : std::max(0.0, b.losses[m] - b.utilisation[m] * b.gains[m]);
    }
    return b;
}

}  // namespace energycalc
