/*
 * Works out what one component loses and gains, and what a glazed annex passes on to the building.
 * `calcBauteil` derives the loss from area, U-value and F_x, then takes either the window path or
 * the opaque path for the sun; both draw their irradiance from `getStrahlungBauteil`. Components
 * that adjoin an annex get no window or opaque gains there, as `calcGlasvorbau` counts their sun.
 * That function also changes their kind, on which F_x depends, so it has to run before
 * `calcBauteil`. Both write into the rows they are given.
 */
#include "energycalc/balance/component.h"

#include "energycalc/balance/climate.h"
#include "energycalc/balance/messages.h"

namespace energycalc {
namespace {

/// Areas, U-values and factors below this count as not given.
constexpr float missing = 0.00001F;
/// F_W: the sun does not strike the glass at a right angle.
constexpr double obliqueIncidence = 0.9;

// Relies on the order of the enumerators: whatever lies between these two counts as behind an
// annex.
bool adjoinsAnnex(EvBauteilTyp_t_ position) {
    return position >= EV_WandFensterGlasEinfach && position <= EV_WandFensterGlasSchutz;
}

bool isOpenWindow(EvBauteilTyp_t_ position) {
    return position == EV_Aussenfenster || position == EV_AussenfensterVorhang;
}

bool isSunlitOpaque(EvBauteilTyp_t_ position) {
    return position == EV_Aussenwand || position == EV_Aussentuer || position == EV_DachAussen ||
           position == EV_AussenwandVorhang || position == EV_AussentuerVorhang;
}

// The limits lie halfway between the tilts of the climate data, and a limit itself belongs to the
// steeper class: 37.5° is taken as 45°, 75° as 90°. Anything flatter than 30° falls into the first
// class.
int tiltClassOf(float tilt) {
    if (tilt < 37.5F)
        return 0;
    if (tilt < 52.5F)
        return 1;
    return tilt < 75.0F ? 2 : 3;
}

/// The area that lets the sun in unshaded, m².
double glazedAperture(const EvBauteil_t_& window) {
    // `fF_S` is left out because `calcGlasvorbau` applies the annex's own factor instead.
    // `Gl_Anteil` is a percentage: 10 m² with F_C 1, 70 % glass and a g-value of 0.6 give 10 · 0.7
    // · 0.9 · 0.6 = 3.78 m².
    return static_cast<double>(window.A_Netto) * window.fF_C * (window.Gl_Anteil * 0.01) * obliqueIncidence *
           window.gVergl;
}

/// The effective collecting area A_s, m².
double calcApertur(EvBauteil_t_& window) {
    // The usual value is written back into the row, so it stays there after the calculation. A
    // factor of 0 cannot be told from one not given.
    const auto fillIn = [](float& factor, float usual) {
        if (factor < missing)
            factor = usual;
    };
    // Overwrites whatever the row held, so F_C has no effect on windows to the open air.
    window.fF_C = 1;
    fillIn(window.fF_S, 0.9F);
    fillIn(window.Gl_Anteil, 70);
    fillIn(window.gVergl, 1);
    return glazedAperture(window) * window.fF_S;
}

Monthly opaqueGains(const EvBauteil_t_& component, const Setting& setting) {
    constexpr double outerSurfaceResistance = 0.04;  // m²·K/W
    constexpr double skyRadiation = 40;              // W/m² of a surface that sees the whole sky
    const double skyShare = component.eBauteilTyp == EV_DachAussen ? 1.0 : 0.5;
    Monthly gains = getStrahlungBauteil(component, setting);
    for (double& value : gains) {
        // Absorbed sun minus radiation to the sky, and not cut off at 0: a dark month can give a
        // loss. A wall of 10 m² with U = 0.5 and an absorption of 0.5 gets (100 · 0.5 - 20) · 0.04
        // · 0.5 · 10 = 6 W from 100 W/m², but -1 W from 30 W/m².
        value = (value * component.AbsKoeff - skyRadiation * skyShare) * outerSurfaceResistance * component.k_Wert *
                component.A_Netto;
    }
    return gains;
}

}  // namespace

float calcFx(EvBauteilTyp_t_ position, const Ground& ground) {
    const bool insulated = ground.resistance > 1.0F;
    const float water = ground.flowingWater ? 1.15F : 1.0F;
    // Both edges belong to the middle band: B' = 5 and B' = 10 give `medium`.
    const auto bySize = [&](float small, float medium, float large) {
        if (ground.dimension < 5.0F)
            return small;
        return ground.dimension <= 10.0F ? medium : large;
    };
    // Has no default, so that a compiler can warn of an enumerator without a factor. Example for a
    // floor on the ground without edge insulation: B' = 8 m, R_f = 2 and flowing water give 1.15 ·
    // 0.5 = 0.575.
    switch (position) {
    case EV_Aussenwand:
    case EV_Aussenfenster:
    case EV_Aussentuer:
    case EV_DachAussen:
    case EV_AussenwandVorhang:
    case EV_AussenfensterVorhang:
    case EV_AussentuerVorhang: return 1;
    case EV_Dachgeschossdecke:
    case EV_Abseitenwand:
    case EV_WandFensterGlasEinfach: return 0.8F;
    case EV_WandFensterGlasZwei: return 0.7F;
    case EV_WandFensterGlasSchutz:
    case EV_WandDeckeUnbeheizt:
    case EV_TrennWandTVielNiedriger: return 0.5F;
    case EV_WandDeckeNiedrigBeheizt: return 0.35F;
    case EV_FBbeheiztKeller: return insulated ? bySize(0.45F, 0.4F, 0.35F) : bySize(0.3F, 0.25F, 0.2F);
    case EV_WandbeheiztKeller: return insulated ? 0.6F : 0.4F;
    case EV_FBErdeOhneRanddaemmung: return water * (insulated ? bySize(0.6F, 0.5F, 0.35F) : bySize(0.45F, 0.4F, 0.25F));
    case EV_FBErde2mRanddaemmungWaag: return water * bySize(0.3F, 0.25F, 0.2F);
    case EV_FBErde2mRanddaemmungSenk: return bySize(0.25F, 0.2F, 0.15F);
    case EV_FBunbeheiztMitPerimeter: return bySize(0.55F, 0.5F, 0.45F);
    case EV_FBunbeheiztOhnePerimeter: return bySize(0.7F, 0.65F, 0.55F);
    case EV_FBAufgestaendert: return 0.9F;
    case EV_FBNiedrigBeheizt: return insulated ? bySize(0.55F, 0.5F, 0.35F) : bySize(0.2F, 0.15F, 0.1F);
    case EV_BauteilOhneVerlust: return 0;
    }
    ZQ_UNREACH("unknown eBauteilTyp");
}

Monthly getStrahlungBauteil(const EvBauteil_t_& component, const Setting& setting) {
    constexpr float flattestTilt = 30;
    // Where a prefabricated house will stand is not known, so all its windows count as facing west.
    const bool facesWest = (setting.project.eFlag & EV_Fertighaeuser) && component.ElTyp == ZQ_BA_Aussenfenster &&
                           (isOpenWindow(component.eBauteilTyp) || adjoinsAnnex(component.eBauteilTyp));
    // Has to come before the lookup, because `getHimmelsrichtungIndex` throws for an unknown
    // direction. Windows that count as facing west need none and are not reported.
    if (!facesWest && component.HiRichtu == ZQ_HR_Unbekannt) {
        report(setting.frame, EVCALC_RE_NO_HIRI, component);
        return {};
    }
    const Exposure exposure = facesWest ? Exposure::West : getHimmelsrichtungIndex(component.HiRichtu);
    if (exposure == Exposure::Horizontal) {
        if (component.Neigung > flattestTilt)
            report(setting.frame, EVCALC_RW_NEIGUNG_HO_WRONG, component, {component.Neigung});
        return *irradiance(EvZone_Deutschland, exposure, 0);
    }
    // Only a warning: the calculation goes on with the values for 30°.
    if (component.Neigung < flattestTilt)
        report(setting.frame, EVCALC_RW_NEIGUNG_WRONG, component, {component.Neigung});
    return *irradiance(EvZone_Deutschland, exposure, tiltClassOf(component.Neigung));
}

SolarGains calcBauteil(EvBauteil_t_& component, const Ground& ground, const Setting& setting) {
    SolarGains gains;
    if (component.element.Gruppe == partscalc::ZQ_GR_ElementGruppe) {
        // The members that follow carry the losses.
        component.fHTrans = component.fFx = component.fReserve = 0;
        return gains;
    }
    // Stored before the loss is formed from it. With 20 m², U = 0.5 and F_x = 0.8 the component
    // loses 8 W/K.
    component.fFx = calcFx(component.eBauteilTyp, ground);
    if (component.k_Wert < missing)
        report(setting.frame, EVCALC_RW_NO_UWERT, component);
    component.fHTrans = static_cast<float>(static_cast<double>(component.A_Netto) * component.k_Wert * component.fFx);

    // The position decides, not `ElTyp`. A window behind an annex does not enter here and keeps
    // its factors as given.
    if (isOpenWindow(component.eBauteilTyp)) {
        const double aperture = calcApertur(component);
        gains.window = getStrahlungBauteil(component, setting);
        for (double& value : gains.window)
            value *= aperture;
        return gains;
    }
    if (component.ElTyp != ZQ_BA_Aussenfenster)
        component.gVergl = component.Gl_Anteil = 0;
    // Without an absorption coefficient the radiation to the sky is left out as well, so the
    // component has neither gain nor loss from it.
    if (isSunlitOpaque(component.eBauteilTyp) && component.AbsKoeff > 0)
        gains.opaque = opaqueGains(component, setting);
    return gains;
}

Monthly calcGlasvorbau(Facade& facade, const Setting& setting) {
    constexpr double wallCoupling = 0.1;  // m²·K/W between a wall's absorbing surface and the annex
    EvFassade_t_& annex = facade.row;
    // An annex without a glazing kind counts as single glazed. This is kept in the row even if no
    // component adjoins.
    if (!adjoinsAnnex(annex.eBauteilTyp))
        annex.eBauteilTyp = EV_WandFensterGlasEinfach;

    Monthly direct;    // W, through windows and walls
    Monthly absorbed;  // its part through walls, which does not warm the annex
    bool adjoined = false;
    for (EvBauteil_t_& component : facade.components) {
        if (!adjoinsAnnex(component.eBauteilTyp))
            continue;
        adjoined = true;
        // `calcBauteil` later takes F_x from this kind, so the losses of the wall fit the glazing
        // of the annex.
        component.eBauteilTyp = annex.eBauteilTyp;
        const double window = component.ElTyp == ZQ_BA_Aussenfenster ? glazedAperture(component) : 0;
        // The wall's counterpart to the window aperture: 10 m² with U = 0.5 and an absorption of
        // 0.5 count as 0.1 · 0.5 · 10 · 0.5 = 0.25 m². Doors and other kinds add nothing.
        const double wall = component.ElTyp == ZQ_BA_Aussenwand
                                ? wallCoupling * component.AbsKoeff * component.A_Netto * component.k_Wert
                                : 0;
        const Monthly sun = getStrahlungBauteil(component, setting);
        for (int month = 0; month < monthCount; ++month) {
            direct[month] += sun[month] * (window + wall);
            absorbed[month] += sun[month] * wall;
        }
    }
    // Without an adjoining component the sun on the annex floor must not count either.
    if (!adjoined)
        return {};

    const double transmittance = annex.fF_F * 0.01 * annex.fF_S * annex.fgWertVorbau * obliqueIncidence;
    // The share of the annex's heat that benefits the building, 0.2 for single glazing. The glass
    // kinds do not depend on the ground, so an empty `Ground` will do.
    const double retained = 1.0 - calcFx(annex.eBauteilTyp, {});
    const Monthly& horizontal = *irradiance(EvZone_Deutschland, Exposure::Horizontal, 0);
    Monthly gains;
    for (int month = 0; month < monthCount; ++month) {
        const double floor = horizontal[month] * annex.fAbsorptionsKoeffizient * annex.fA_Glasvorbau;
        // `direct` counts in full, while the sun on the floor, less what the walls absorbed,
        // counts only by the retained share. With 100 W direct, 50 W on the floor, 10 W absorbed
        // and 0.2 retained this is 100 + 0.2 · 40 = 108 W, before the annex's glass and the hours
        // of the month are applied.
        gains[month] =
            transmittance * (direct[month] + retained * (floor - absorbed[month])) * kilowattHoursPerWatt(month);
    }
    return gains;
}

}  // namespace energycalc
