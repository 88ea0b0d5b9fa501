/*
 * Adds up the heat losses and solar gains of one facade. `calcFassade` first renews the component
 * rows from the element data, then lets the annex set the kind of the components behind it,
 * measures the ground, and only then calculates and sums the components. Thermal bridges and
 * annual losses come last, as they need the finished sums. The steps share the facade's rows and
 * one `FacadeResults`, and each relies on what the earlier ones wrote there. Implausible input is
 * mostly reported through the setting's frame while the calculation goes on.
 */
#include "energycalc/balance/facade.h"

#include "energycalc/balance/climate.h"
#include "energycalc/balance/component.h"
#include "energycalc/balance/messages.h"
#include "partscalc/physics/component_rows.h"

namespace energycalc {
namespace {

// Areas are summed as the decimals they were typed as, so that a ratio that lies on the edge of a band stays there.
using core::widened;

// Includes both ends and relies on the order of the enumerators, so a new one placed inside a
// range joins it.
bool within(EvBauteilTyp_t_ position, EvBauteilTyp_t_ first, EvBauteilTyp_t_ last) {
    return position >= first && position <= last;
}

bool isBelowBuilding(EvBauteilTyp_t_ position) {
    return within(position, EV_FBbeheiztKeller, EV_FBNiedrigBeheizt);
}

/// W/(m²·K) by annex 3, table 1 of the ordinance; 0 where it sets none.
float maximumUValue(const EvBauteil_t_& component, EvAnforderung_t_ requirement) {
    const bool normal = requirement == EV_NormaleTemperatur;
    switch (component.ElTyp) {
    case ZQ_BA_Aussenwand: return normal ? 0.45F : 0.75F;
    case ZQ_BA_Aussenfenster: return normal ? 1.7F : 2.8F;
    case ZQ_BA_Dach:
        if (!normal)
            return 0.4F;
        return component.HiRichtu == ZQ_HR_Horizontal ? 0.25F : 0.3F;
    default:
        // Depends on the position, since ceilings, floors and inner walls have a limit only
        // towards colder spaces or the ground. Without normal temperature they have none.
        const bool toColdSpace = within(component.eBauteilTyp, EV_Dachgeschossdecke, EV_WandDeckeUnbeheizt) ||
                                 within(component.eBauteilTyp, EV_FBbeheiztKeller, EV_FBunbeheiztOhnePerimeter);
        return normal && toColdSpace ? 0.5F : 0;
    }
}

void checkUValues(const Facade& facade, const Setting& setting) {
    for (const EvBauteil_t_& component : facade.components) {
        const float maximum = maximumUValue(component, setting.project.eAnforderung);
        // A U-value equal to the limit passes. Both sides are single precision, so an entered 0.45
        // does not exceed 0.45F by rounding.
        if (maximum > 0 && component.k_Wert > maximum)
            report(setting.frame, EVCALC_RW_ANHANG3_TAB1, component, {component.k_Wert, maximum});
    }
}

Ground measureGround(const Facade& facade, FacadeResults& results, const Setting& setting) {
    constexpr float missing = 0.00001F;
    float worstUValue = 0;
    for (const EvBauteil_t_& component : facade.components) {
        if (!isBelowBuilding(component.eBauteilTyp))
            continue;
        // Basement walls do not belong to the floor area, though their U-value counts below. For a
        // raised floor it is the other way round.
        if (component.eBauteilTyp != EV_WandbeheiztKeller)
            results.groundArea += widened(component.A_Netto);
        if (component.eBauteilTyp != EV_FBAufgestaendert)
            worstUValue = std::max(worstUValue, component.k_Wert);
    }
    if (results.groundArea > missing) {
        // B' is the area over half the perimeter: 100 m² and 40 m give 100 / 20 = 5 m, which is
        // already the middle band of `calcFx`. Without a perimeter the division is skipped and the
        // gap reported.
        if (facade.row.fPerimeter > missing)
            results.floorDimension = results.groundArea / (0.5 * widened(facade.row.fPerimeter));
        else
            report(setting.frame, EVCALC_RE_NO_PERIMETER, {facade.row.Variante, facade.row.Fassade});
    }
    // The worst U-value decides for the whole facade: 0.5 gives 2 m²·K/W and counts as insulated,
    // while 1.0 gives exactly 1 and does not. With no U-value the resistance is 0, which counts as
    // uninsulated.
    results.floorResistance = worstUValue > 0 ? 1.0 / worstUValue : 0;
    return {static_cast<float>(results.floorDimension), static_cast<float>(results.floorResistance),
            (facade.row.eFlag & EV_GrundwasserFliessend) != 0};
}

// A component of unknown kind has no class but still counts in the totals of the facade.
std::optional<ComponentClass> classOf(BtBauteilArt_t_ kind) {
    switch (kind) {
    case ZQ_BA_Unbekannt: return std::nullopt;
    case ZQ_BA_Aussenwand: return ComponentClass::OuterWall;
    case ZQ_BA_Aussenfenster: return ComponentClass::OuterWindow;
    case ZQ_BA_Aussentuere: return ComponentClass::OuterDoor;
    case ZQ_BA_Dach: return ComponentClass::Roof;
    case ZQ_BA_Innenwand:
    case ZQ_BA_Innenfenster:
    case ZQ_BA_Innentuere: return ComponentClass::Inner;
    case ZQ_BA_Decke: return ComponentClass::Ceiling;
    case ZQ_BA_Fussboden: return ComponentClass::Floor;
    case ZQ_BA_DeckeUntenLuft: return ComponentClass::CeilingOverAir;
    default: ZQ_UNREACH("unknown eBauteilArt");
    }
}

void addComponent(FacadeResults& results, const EvBauteil_t_& component, const SolarGains& gains) {
    const double area = widened(component.A_Netto);
    const EvBauteilTyp_t_ position = component.eBauteilTyp;
    results.HT += component.fHTrans;
    // A component without loss stays out of the enclosing area, yet its class below still receives
    // its area. The class areas can therefore add up to more than `area`.
    if (position != EV_BauteilOhneVerlust) {
        results.area += area;
        // The U-value of a curtain wall includes its thermal bridges.
        if (!within(position, EV_AussenwandVorhang, EV_AussentuerVorhang))
            results.bridgeArea += area;
    }
    if (const std::optional<ComponentClass> which = classOf(component.ElTyp)) {
        results.of(*which).area += area;
        results.of(*which).HT += component.fHTrans;
    }
    // A roof without a known direction counts as inclined, because only the horizontal one is
    // excluded.
    if (component.ElTyp == ZQ_BA_Dach && component.HiRichtu != ZQ_HR_Horizontal && position != EV_Dachgeschossdecke)
        results.inclinedRoofArea += area;
    // A second sum over losses that `HT` and the classes already contain, so it must not be added
    // to them.
    if (component.ElTyp == ZQ_BA_Aussenfenster || component.ElTyp == ZQ_BA_Aussentuere)
        results.HTWindowsDoors += component.fHTrans;
    results.windowPower += gains.window;
    results.opaquePower += gains.opaque;
}

/// ΔU_WB, W/(m²·K)
float bridgeSurcharge(const EvFassade_t_& facade) {
    switch (facade.eBruecken) {
    case BrueckenOhneNachweis: return 0.1F;
    case BrueckenMitNachweis: return 0.05F;
    case BrueckenBerechnet: return facade.fdUWB;
    }
    ZQ_UNREACH("unknown eBruecken");
}

/// The kWh that 1 W/K loses in a year.
double annualLossPerCoefficient() {
    double sum = 0;
    // A month with a mean difference of 20 K adds 20 · 0.744 = 14.88 kWh if it has 31 days. A
    // month warmer outside than inside would reduce the sum.
    for (int month = 0; month < monthCount; ++month)
        sum += (insideTemperature - outsideTemperatures()[month]) * kilowattHoursPerWatt(month);
    return sum;
}

void reportFinding(const partscalc::Finding& finding, const Facade& facade, const Setting& setting) {
    // Rows are counted from 1 in a finding and refer to the renewed list, so the components must
    // be replaced before this is called.
    const EvBauteil_t_& component = facade.components.at(finding.row - 1);
    if (finding.number == partscalc::ZqCalc_RW_A_NEGATIV) {
        report(setting.frame, EVCALC_RW_A_NEGATIV, component);
        return;
    }
    const bool unknown = finding.number == partscalc::ZqCalc_RW_BAUTEIL_NOT_FOUND;
    report(setting.frame, unknown ? EVCALC_RW_BAUTEIL_NOT_FOUND : EVCALC_RW_K_WERT_NOT_CALCED, component,
           {finding.group, finding.name});
}

}  // namespace

bool refreshComponents(Facade& facade, const Setting& setting) {
    // Copies only the `BtBauteil_t_` part of each component, which is what the element functions
    // work on.
    std::vector<partscalc::BtBauteil_t_> rows(facade.components.begin(), facade.components.end());
    partscalc::Findings findings = partscalc::initElemGrpAll(rows, setting.elements.source());
    std::ranges::copy(partscalc::getRBBauteilDaten(rows, setting.elements), std::back_inserter(findings));

    facade.components.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EvBauteil_t_& component = facade.components[i];
        // Assigns the base part alone. The fields that `EvBauteil_t_` adds stay as they are at
        // this index, and components added by `resize` start with their defaults.
        static_cast<partscalc::BtBauteil_t_&>(component) = std::move(rows[i]);
        component.Variante = facade.row.Variante;
        component.Fassade = facade.row.Fassade;
    }
    for (const partscalc::Finding& finding : findings)
        reportFinding(finding, facade, setting);
    return findings.empty();
}

FacadeResults calcFassade(Facade& facade, float volume, const Setting& setting) {
    FacadeResults results;
    if (facade.components.empty())
        return results;

    // The result is not needed: findings are already reported, and the facade is calculated with
    // the values there are.
    refreshComponents(facade, setting);
    // Must precede the loop over the components, because it changes the kind from which their F_x
    // is taken.
    if (facade.row.eFlag & EV_GlasvorbauFassade)
        results.annexGains = calcGlasvorbau(facade, setting);
    // A building of exactly the limiting volume still counts as small.
    if (volume <= smallBuildingVolume)
        checkUValues(facade, setting);

    // Needs all components at once, as a single area and the worst U-value set the factors of
    // every floor.
    const Ground ground = measureGround(facade, results, setting);
    // `calcBauteil` is evaluated as an argument, before `addComponent` starts, so the loss read
    // there through the reference is already the new one.
    for (EvBauteil_t_& component : facade.components)
        addComponent(results, component, calcBauteil(component, ground, setting));

    facade.row.fdUWB = bridgeSurcharge(facade.row);
    // The surcharge applies to the whole area that has bridges: 0.05 W/(m²·K) on 400 m² add 20
    // W/K.
    results.of(ComponentClass::ThermalBridges).HT = facade.row.fdUWB * results.bridgeArea;
    results.HT += results.HTBridges();

    const double lossPerCoefficient = annualLossPerCoefficient();
    // Runs after the bridges have got their coefficient, so that their annual loss is formed as
    // well.
    for (ClassSums& sums : results.classes)
        sums.annualLoss = sums.HT * lossPerCoefficient;
    return results;
}

}  // namespace energycalc
