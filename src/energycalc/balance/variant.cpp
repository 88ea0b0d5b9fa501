/*
 * Calculates one variant and the limits it has to meet. calcVariante clears the derived columns,
 * sets air volume and floor area, and then takes one of two routes: the full one with balance and
 * primary energy, or the reduced one that only checks the envelope. Values the user typed are
 * marked by flags in the row and stand in for the calculated ones throughout. Both routes write
 * into the variant as they go, and later steps read those columns, so their order matters. At the
 * end the columns are copied into the results, from which summaryOf draws the comparison figures.
 */
#include "energycalc/balance/variant.h"

#include "energycalc/balance/messages.h"
#include "energycalc/balance/monthly_balance.h"

namespace energycalc {
namespace {

using core::widened;

/// Volumes and areas below this count as not given.
constexpr float missing = 0.001F;
/// An existing building may exceed the limits of a new one by 40 %.
constexpr double allowanceForExisting = 1.4;

/// A limit that is constant for compact and for sprawling buildings, and follows a formula in A/Ve between.
struct Limit {
    // `compact` holds up to an A/Ve of 0.2 and `sprawling` from `sprawlingFrom` on, both ends
    // included. The formula meets them at the edges: for transmissionLimit 0.3 + 0.15 / 0.2 =
    // 1.05, and 0.3 + 0.15 / 1.05 = 0.44 when rounded. At 0.5 it gives 0.6.
    double compact;
    double sprawling;
    double constant;
    double linear = 0;
    double reciprocal = 0;
    float sprawlingFrom = 1.05F;

    /// The bands are decided in single precision, in which A/Ve is shown and 1.05 is not 1.05 in double.
    double at(double compactness) const {
        const auto band = static_cast<float>(compactness);
        // Decided first, so that a compactness of 0, as it results from a missing envelope, does
        // not reach the division below.
        if (band <= 0.2F)
            return compact;
        return band >= sprawlingFrom ? sprawling : constant + linear * compactness + reciprocal / compactness;
    }
};

// Annex 1, table 1 of the ordinance.
constexpr Limit transmissionLimit{.compact = 1.05, .sprawling = 0.44, .constant = 0.3, .reciprocal = 0.15};
constexpr Limit glazedTransmissionLimit{.compact = 1.55, .sprawling = 0.58, .constant = 0.35, .reciprocal = 0.24};
constexpr Limit dwellingLimit{.compact = 66, .sprawling = 130, .constant = 50.94, .linear = 75.29};
constexpr Limit electricWaterLimit{.compact = 88, .sprawling = 152, .constant = 72.94, .linear = 75.29};
constexpr Limit otherBuildingLimit{.compact = 14.72, .sprawling = 35.21, .constant = 9.9, .linear = 24.1};
// Annex 2, table 1.
constexpr Limit lowTemperatureLimit{
    .compact = 1.03, .sprawling = 0.63, .constant = 0.53, .reciprocal = 0.1, .sprawlingFrom = 1.0F};

/// A limit needs an envelope to refer to.
double applicable(double limit, const EvProjekt_t_& project, const EvVariante_t_& variant) {
    // 0 stands for no limit. For an existing building a limit of 0.6 becomes 0.84.
    if (variant.fAUmfass < missing)
        return 0;
    return project.eBauart == EV_Bestehend ? limit * allowanceForExisting : limit;
}

/// Heating for which DIN V 4701-10 has no rules.
bool hasUnratedHeating(const EvVariante_t_& variant) {
    return variant.eHeizung == EV_Einzelfeuerstaetten || variant.eHeizung == EV_Sonstige;
}

double maximumTransmission(const EvProjekt_t_& project, const EvVariante_t_& variant, double compactness) {
    // Such a variant gets no primary energy limit in maximumPrimaryEnergy; a stricter transmission
    // limit takes its place, and the window share plays no part in it.
    if (hasUnratedHeating(variant))
        return 0.76 * transmissionLimit.at(compactness);
    // Needs fFensterAnteil to be filled in already. A share of exactly 0.3 does not count as
    // glazed.
    const bool glazed = project.eGebaeudeart != EV_Wohngebaeude && variant.fFensterAnteil > 0.3F;
    return (glazed ? glazedTransmissionLimit : transmissionLimit).at(compactness);
}

double maximumPrimaryEnergy(const EvProjekt_t_& project, const EvVariante_t_& variant, double compactness) {
    // For these heatings 0 is returned, meaning that no limit applies.
    if (hasUnratedHeating(variant) || variant.eHeizung == EV_KraftWaerme || variant.eHeizung == EV_ErneuerbareEnergie)
        return 0;
    if (project.eGebaeudeart != EV_Wohngebaeude)
        return otherBuildingLimit.at(compactness);
    if (variant.has(EV_UeberwiegendStrom))
        return electricWaterLimit.at(compactness);
    // With A/Ve 0.8 and 160 m² of floor area: 50.94 + 60.23 + 2600 / 260 = 121.17, and 124.81 with
    // the 3 % for EV_Monolitisch. Buildings with electric water heating or another use have
    // returned before and get neither addition.
    const double limit = dwellingLimit.at(compactness) + 2600 / (100.0 + variant.fAN);
    return project.eFlag & EV_Monolitisch ? limit * 1.03 : limit;
}

float usualFloorArea(const EvVariante_t_& variant) {
    return static_cast<float>(0.32 * widened(variant.fVolumen));
}

void clearDerivedColumns(EvVariante_t_& variant) {
    // Not every route fills these columns, so an old value would otherwise outlive a change of the
    // input. The pairs hold pointers into the row and the flag that protects a typed value.
    for (const auto& [column, typed] :
         {std::pair(&variant.fQTW, EV_QTWUser), std::pair(&variant.fQh, EV_QHUser),
          std::pair(&variant.fAUmfass, EV_AUmfassUser), std::pair(&variant.fFensterAnteil, EV_AFensterAnteil)}) {
        if (!variant.has(typed))
            *column = 0;
    }
}

void copyColumns(const EvVariante_t_& variant, VariantResults& results) {
    results.fQh = variant.fQh;
    results.fQTW = variant.fQTW;
    results.fAUmfass = variant.fAUmfass;
    results.fAN = variant.fAN;
    results.fFensterAnteil = variant.fFensterAnteil;
}

EnvelopeSums sumFassaden(EvVariante_t_& variant, std::span<Facade> facades, const Setting& setting) {
    EnvelopeSums envelope;
    for (Facade& facade : facades) {
        // The balance reads this temperature from the row, so the facades have to be summed before
        // it.
        variant.fThetaI = insideTemperature;
        envelope += calcFassade(facade, variant.fVolumen, setting);
    }
    // The column was cleared beforehand, so without the flag it holds nothing worth keeping; a
    // typed area wins over the sum.
    if (!variant.has(EV_AUmfassUser))
        variant.fAUmfass = static_cast<float>(envelope.area);
    return envelope;
}

void calcAVeHT(const EvVariante_t_& variant, VariantResults& results) {
    // Divides by the volume, which calcVariante has tested before either route begins. 400 m²
    // around 500 m³ give 0.8.
    results.compactness = widened(variant.fAUmfass) / widened(variant.fVolumen);
    results.envelopeKnown = variant.fAUmfass >= missing;
    if (results.envelopeKnown)
        results.specificHT = results.envelope.HT / variant.fAUmfass;
}

/// None where the facades have no window, wall or inclined roof to refer to.
std::optional<float> windowShare(const EnvelopeSums& envelope) {
    const double windows = envelope.of(ComponentClass::OuterWindow).area;
    // With 40 m² of windows, 140 m² of walls and 20 m² of inclined roof the share is 40 / 200 =
    // 0.2. Other component classes do not enter.
    const double all = windows + envelope.of(ComponentClass::OuterWall).area + envelope.inclinedRoofArea;
    return all > 0.0001 ? std::optional(static_cast<float>(windows / all)) : std::nullopt;
}

VariantResults calcVarianteNormal(EvVariante_t_& variant, std::span<Facade> facades, const Setting& setting) {
    constexpr float hotWaterDemand = 12.5;  // kWh/(m²·a)
    const EvProjekt_t_& project = setting.project;
    VariantResults results;
    results.fullRun = true;
    results.airChange = calcLuftwechselVariante(variant);
    // A typed heating demand skips facades and balance altogether: the envelope sums stay empty,
    // `balanced` stays false, and the window share below is unknown unless typed.
    if (!variant.has(EV_QHUser)) {
        results.envelope = sumFassaden(variant, facades, setting);
        variant.fQi = internalGains(project.eGebaeudeart);
        results.balance = calcMonatsbilanz(project.eGebaeudeart, variant, results.envelope, results.airChange.total);
        results.balanced = true;
        variant.fQh = static_cast<float>(results.balance.demand.year());
    }
    // Has to follow sumFassaden, which fills in the envelope area.
    calcAVeHT(variant, results);
    if (!variant.has(EV_AFensterAnteil)) {
        const std::optional<float> share = windowShare(results.envelope);
        variant.fFensterAnteil = share.value_or(0);
        results.windowShareKnown = share.has_value();
    }
    if (!variant.has(EV_QTWUser) && project.eGebaeudeart == EV_Wohngebaeude)
        variant.fQTW = hotWaterDemand * variant.fAN;
    // A floor area marked as typed can still be missing; without this the specific demand would be
    // divided by zero.
    if (variant.fAN < missing)
        variant.fAN = usualFloorArea(variant);

    results.specificDemand = static_cast<double>(variant.fQh) / variant.fAN;
    // maximumTransmission looks at the window share, so this comes after the share is set.
    results.maximumHT = applicable(maximumTransmission(project, variant, results.compactness), project, variant);
    calcKennwerteVariante(project, variant, results);
    return results;
}

VariantResults calcVarianteReduziert(EvVariante_t_& variant, std::span<Facade> facades, const Setting& setting) {
    VariantResults results;
    results.envelope = sumFassaden(variant, facades, setting);
    calcAVeHT(variant, results);
    // Without a balance `fullRun` stays false, and apart from typed values there is no demand or
    // primary energy to show.
    results.maximumHT = applicable(lowTemperatureLimit.at(results.compactness), setting.project, variant);
    return results;
}

/// Whether the envelope alone is checked, without a balance.
bool isReduced(const EvProjekt_t_& project, const EvVariante_t_& variant) {
    // Comes before the check of eAnforderung, so a small new building is reduced whatever its
    // requirement says. An existing one of the same size goes on to the requirement.
    if (variant.fVolumen <= smallBuildingVolume && project.eBauart == EV_ZuErrichten)
        return true;
    if (project.eAnforderung != EV_NormaleTemperatur && project.eAnforderung != EV_NiedrigeTemperatur)
        ZQ_UNREACH("unknown eAnforderung");
    return project.eAnforderung == EV_NiedrigeTemperatur;
}

}  // namespace

bool hasVolume(const EvVariante_t_& variant) {
    return variant.fVolumen >= missing;
}

VariantResults calcVariante(EvVariante_t_& variant, std::span<Facade> facades, const Setting& setting) {
    VariantResults results;
    clearDerivedColumns(variant);
    // The air volume follows the gross volume also when there is none, so that no stale value stands beside it.
    const double airShare = setting.project.nVollgeschosse > 3 ? 0.8 : 0.76;
    variant.fNettoVolumen = static_cast<float>(airShare * widened(variant.fVolumen));
    if (hasVolume(variant)) {
        // A typed floor area is kept; otherwise 500 m³ give 160 m².
        if (!variant.has(EV_AnUser))
            variant.fAN = usualFloorArea(variant);
        results = isReduced(setting.project, variant) ? calcVarianteReduziert(variant, facades, setting)
                                                      : calcVarianteNormal(variant, facades, setting);
    } else {
        report(setting.frame, EVCALC_RE_NO_VOLUMEN, {variant.Variante});
    }
    // A typed share is known on the reduced route and without a volume as well.
    results.windowShareKnown = results.windowShareKnown || variant.has(EV_AFensterAnteil);
    copyColumns(variant, results);
    return results;
}

AirChange calcLuftwechselVariante(const EvVariante_t_& variant) {
    constexpr double byPlant = 0.4;
    // Without a leakage test the ventilation plant is not looked at, and the total is 0.7 in every
    // case.
    if (!variant.has(EV_Dichtheitspruefung))
        return {.total = 0.7};
    switch (variant.eLuftAnlage) {
    case EV_KeineAnlage: return {.total = 0.6};
    // 0.55 in total here and 0.6 for supply and exhaust. `plant` is the part of it that the plant
    // moves.
    case EV_AbluftAnlage: return {.total = byPlant + 0.15, .plant = byPlant};
    case EV_ZuUndAbluftAnlage: return {.total = byPlant + 0.2, .plant = byPlant};
    }
    ZQ_UNREACH("unknown eLuftAnlage");
}

void calcKennwerteVariante(const EvProjekt_t_& project, const EvVariante_t_& variant, VariantResults& results,
                           bool plantsComplete) {
    // Works on results that calcVariante has filled, since the limit depends on their compactness.
    // The flags are set anew before the early return, so they fit the row even where no primary
    // energy is asked for.
    PrimaryEnergy& energy = results.primaryEnergy;
    energy.required = variant.fVolumen > smallBuildingVolume && project.eAnforderung == EV_NormaleTemperatur;
    energy.calculated = false;
    energy.plantsIncomplete = !plantsComplete;
    if (!energy.required)
        return;
    // Dwellings are rated per m² of floor area, other buildings per m³ of volume.
    const float reference = project.eGebaeudeart == EV_Wohngebaeude ? variant.fAN : variant.fVolumen;
    // Plants that yield next to nothing for a missing product would make any building meet its limit.
    const float factor = plantsComplete ? variant.feP : 0;
    // Demands of 8000 and 2000 kWh with a factor of 1.5 make 15000 kWh, or 93.75 per m² for 160
    // m². With a factor of 0 the energy reads 0 and `calculated` stays false, but the limit is
    // still set.
    energy.annual = (static_cast<double>(variant.fQh) + variant.fQTW) * factor;
    energy.specific = reference > 0 ? energy.annual / reference : 0;
    energy.calculated = factor > 0 && reference > 0;
    energy.maximum = applicable(maximumPrimaryEnergy(project, variant, results.compactness), project, variant);
    // Repeated here because this function is also called on its own, after the row may have
    // changed.
    copyColumns(variant, results);
}

// Takes the demands from the results and not from the row, because the caller's row may date from
// before the calculation. Name, flags and feP are read from the row.
VariantSummary summaryOf(const EvVariante_t_& variant, const VariantResults& results) {
    const Balance& balance = results.balance;
    const auto year = [](const Monthly& months) { return static_cast<float>(months.year()); };
    // The year's gains times the mean utilisation, not the sum of the monthly products, so the
    // used gains need not add up exactly to the monthly balance.
    const auto used = [&](const Monthly& gains) {
        return static_cast<float>(gains.year() * balance.utilisation.mean());
    };
    // Where the whole calculation did not run, its parts are no numbers rather than a balance of zeros; a demand the
    // user typed still stands.
    const auto worked = [&](float value, bool typed = false) {
        return results.worked(value, typed) ? value : std::numeric_limits<float>::quiet_NaN();
    };
    return {.name = variant.Variante,
            .transmission = worked(year(balance.transmission)),
            .bridges = worked(year(balance.bridges)),
            .ventilation = worked(year(balance.ventilation)),
            .setBack = worked(year(balance.setBack)),
            .usedInternalGains = worked(used(balance.internalGains)),
            .usedSolarGains = worked(used(balance.solarGains)),
            .opaqueGains = worked(year(balance.opaqueGains)),
            .usedAnnexGains = worked(used(results.envelope.annexGains)),
            .hotWater = worked(results.fQTW, variant.has(EV_QTWUser)),
            // The plants' losses are a share of the demands, and so no number where neither was worked out or typed.
            .plantLosses = worked(std::max(0.0F, (variant.feP - 1) * (results.fQh + results.fQTW)),
                                  variant.has(EV_QHUser) || variant.has(EV_QTWUser)),
            .heatingDemand = worked(results.fQh, variant.has(EV_QHUser)),
            .primaryEnergy = static_cast<float>(results.primaryEnergy.annual)};
}

}  // namespace energycalc
