/*
 * Fills in the derived values of an element according to its group: from wall layers, from a
 * window's data or from partial areas; where details are lacking, the typed values stand.
 * `calculate` works on a copy and dispatches by group, and partial areas lead through `find` back
 * into `calculate`, so nested elements are resolved recursively. That recursion shares `known_`,
 * with one entry for each element looked up, and `depth_`, which limits the nesting. Findings
 * collect in the result beside the values, and `failsElement` tells those that spoil the element
 * from those that leave it incomplete.
 */
#include "partscalc/physics/element_calculator.h"

#include "partscalc/physics/component_rows.h"
#include "platform/core/locale.h"
#include "platform/core/text.h"

#include <algorithm>
#include <cmath>

namespace partscalc {
namespace {

using core::widened;

constexpr double shareTolerance = 0.15;  // %: three thirds typed as 33.3 pass
// Counts calls of `calculate` that `find` makes one inside the other. An element first met beyond
// this depth keeps its empty, invalid entry.
constexpr int deepestNesting = 32;

SurfaceResistances surfacesOf(const BtElement_t_& element) {
    return {widened(element.R_Innen), widened(element.R_Aussen)};
}

// The flag marks the values as calculated; `calculateWindow` relies on it to tell a derived
// U-value from a typed one.
void setCalculatedValues(BtElement_t_& element, double uValue, double weight) {
    element.Flags |= ZQ_DISABLE_VALUES;
    element.kWert = static_cast<float>(uValue);
    element.FlaeGewi = static_cast<float>(weight);
}

/// For an element without details.
void keepTypedValues(CalculatedElement& result, ZqCalcError_t_ ifMissing) {
    result.element.Flags &= ~ZQ_DISABLE_VALUES;
    result.valid = result.element.kWert > 0;
    if (!result.valid)
        result.findings.push_back({.number = ifMissing});
}

// Keeps condensate and face values of an earlier calculation from standing beside a new or missing
// U-value.
void clearVapourValues(CalculatedElement& result) {
    result.element.WasserW = result.element.WasserS = 0;
    for (BtWandschicht_t_& row : result.layers)
        row.tInnen = row.tAussen = row.pInnen = row.pSattInnen = 0;
}

/// `rows` gives the row of each layer among the element's layers.
void addVapourCheck(CalculatedElement& result, const std::vector<Layer>& layers, const std::vector<std::size_t>& rows) {
    // Needs at least one layer, because the first and the last are read below. `calculateLayers`
    // calls this only with a U-value above 0, which it works out only if each named row, and at
    // least one, gave a layer.
    BtElement_t_& element = result.element;
    const Period winter{element.T_InnenW, element.Phi_InnW, element.T_AusseW, element.Phi_AusW, element.PeriodW};
    const Period summer{element.T_InnenS, element.Phi_InnS, element.T_AusseS, element.Phi_AusS, element.PeriodS};
    VapourCheck check = checkVapour(layers, surfacesOf(element), winter, summer);
    element.WasserW = static_cast<float>(check.condensate);
    element.WasserS = static_cast<float>(check.evaporation);

    DiffusionResults& diffusion = result.diffusion;
    diffusion.insideTemperature = winter.insideTemperature;
    diffusion.outsideTemperature = winter.outsideTemperature;
    diffusion.innerSurfaceTemperature = check.layers.front().inner.temperature;
    diffusion.outerSurfaceTemperature = check.layers.back().outer.temperature;
    // Only the two curves are moved out; `check.layers` is still read in the loop.
    diffusion.pressure = std::move(check.pressure);
    diffusion.saturation = std::move(check.saturation);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const LayerState& state = check.layers[i];
        // Rows that gave no layer shift the indices: with row 0 unnamed, `rows` is {1, 2} and
        // layer 0 writes to row 1.
        BtWandschicht_t_& row = result.layers[rows[i]];
        row.tInnen = static_cast<float>(state.inner.temperature);
        row.tAussen = static_cast<float>(state.outer.temperature);
        row.pInnen = static_cast<float>(state.inner.pressure);
        row.pSattInnen = static_cast<float>(state.inner.saturation);

        diffusion.layers.push_back({layers[i], state, row.BsGruppe, row.BSName});
        diffusion.thickness += layers[i].thickness;
        diffusion.sd += layers[i].sd();
        diffusion.highestSaturation =
            std::max({diffusion.highestSaturation, state.inner.saturation, state.outer.saturation});
    }
}

/// The shares follow from the areas once every part has one.
void deriveShares(std::vector<BtMehrflaechen_t_>& parts) {
    double total = 0;
    for (BtMehrflaechen_t_& part : parts) {
        // A typed area stands unless both sides are given.
        if (part.Laenge > 0 && part.Breite > 0)
            part.Flaeche = static_cast<float>(widened(part.Laenge) * widened(part.Breite));
        total += part.Flaeche;
    }
    // One part without an area leaves all typed shares untouched, as the total would be too small.
    // Areas of 6 and 2 give shares of 75 and 25.
    if (!std::ranges::all_of(parts, [](const BtMehrflaechen_t_& part) { return part.Flaeche > 0; }))
        return;
    for (BtMehrflaechen_t_& part : parts)
        part.Anteil = static_cast<float>(100 * (part.Flaeche / total));
}

}  // namespace

bool failsElement(BtElemGroup_t_ group, const Finding& finding) {
    // `calculateLayers` reports an unnamed row as a material not found as well, but with an empty
    // name; it must not fail the element.
    if (core::withoutTrailingBlanks(finding.name).isEmpty())
        return false;
    switch (finding.number) {
    case ZqCalc_RW_BAUSTOFF_NOT_FOUND:
    case ZqCalc_RW_BAUSTOFF_LAMBDA_ZERO: return hasLayers(group);
    case ZqCalc_RW_BAUTEIL_NOT_FOUND:
    case ZqCalc_RW_K_WERT_NOT_CALCED: return group == ZQ_GR_MehrflaechenElement;
    default: return false;
    }
}

bool CalculatedElement::failed() const {
    return std::ranges::any_of(findings,
                               [this](const Finding& finding) { return failsElement(element.id.Gruppe, finding); });
}

// Serves as the map key in `find`, so it has to fold exactly as `ElementSource` compares. Other
// letters keep their case: "Wand Ä1 " becomes "wand Ä1".
QString foldedName(QString name) {
    name = core::withoutTrailingBlanks(std::move(name));
    for (QChar& letter : name) {
        if (letter >= u'A' && letter <= u'Z')
            letter = letter.toLower();
    }
    return name;
}

CalculatedElement ElementCalculator::calculate(const BtElement_t_& element, Scope scope) {
    CalculatedElement result{.element = element};
    // Members are expanded only for the group being calculated itself, not for a group met through
    // `find`. The early return also leaves `kWertnAS` as it was.
    if (element.id.Gruppe == ZQ_GR_ElementGruppe && scope == Scope::Complete) {
        calculateMembers(result);
        return result;
    }
    if (hasLayers(element.id.Gruppe))
        calculateLayers(result, scope);
    else if (element.id.Gruppe == ZQ_GR_FensterTueren)
        calculateWindow(result);
    else if (element.id.Gruppe == ZQ_GR_MehrflaechenElement)
        calculateParts(result);
    else
        keepTypedValues(result, ZqCalc_RW_ELEM_EMPTY);

    // The correction depends on the plain U-value: 2.0 without a window gives 2.0 + 0.1 = 2.1. A
    // U-value of 0 stays 0, since the additions alone would look like a result.
    const float u = result.element.kWert;
    const float sun = result.window ? result.window->kWertSonne : 0;
    result.element.kWertnAS = u > 0 ? u + surfaceCorrection(u) + sun : 0;
    return result;
}

// The entry is made before anything is calculated, so a second lookup gets the first result, and a
// missing element is remembered as an empty optional. Insertions do not move the nodes of a
// `std::map`: `known` stays valid while nested calls add entries, and the returned pointer lasts
// as long as the calculator.
const CalculatedElement* ElementCalculator::find(const ElementKey& key) {
    const auto [entry, isNew] = known_.try_emplace({key.Gruppe, foldedName(key.KurzBez)});
    std::optional<CalculatedElement>& known = entry->second;
    if (isNew) {
        if (const std::optional<BtElement_t_> element = source_.element(key)) {
            // What a part finds that leads back here.
            known.emplace();
            // The entry just emplaced is invalid. If A has A as a part, the inner lookup gets this
            // entry, reports `ZqCalc_RW_K_WERT_NOT_CALCED` and makes A invalid, which ends the
            // recursion.
            if (depth_ < deepestNesting) {
                ++depth_;
                known = calculate(*element, Scope::UValue);
                --depth_;
            }
        }
    }
    return known ? &*known : nullptr;
}

void ElementCalculator::calculateLayers(CalculatedElement& result, Scope scope) {
    result.layers = source_.layers(result.element.id);
    if (result.layers.empty()) {
        clearVapourValues(result);
        keepTypedValues(result, ZqCalc_RW_ELEM_EMPTY);
        return;
    }

    // A row whose material is still to be named, as a row inserted into the grid begins, is no layer yet: the wall
    // is worked out from the others, or keeps its typed values while it has no other, and counts as incomplete.
    // Taken as a layer it would make the wall's U-value and weight 0, and overwrite those typed for a wall without
    // layers.
    std::vector<Layer> layers;
    std::vector<std::size_t> rows;
    std::size_t named = 0;
    for (std::size_t i = 0; i < result.layers.size(); ++i) {
        BtWandschicht_t_& row = result.layers[i];
        const auto report = [&](ZqCalcError_t_ number) {
            result.findings.push_back({number, row.Zeile, row.BsGruppe, row.BSName});
        };
        const bool unnamed = core::withoutTrailingBlanks(row.BSName).isEmpty();
        const std::optional<BtBaustoff_t_> material =
            unnamed ? std::nullopt : source_.material(row.BsGruppe, row.BSName);
        // An infinite thickness passes the first test and would make the resistance infinite.
        const bool hasThickness = row.Dicke > 0 && std::isfinite(row.Dicke);
        row.Lambda = material ? material->Lambda : 0;
        if (!unnamed)
            ++named;
        if (!material) {
            report(ZqCalc_RW_BAUSTOFF_NOT_FOUND);
        } else if (!(material->Lambda > 0)) {
            report(ZqCalc_RW_BAUSTOFF_LAMBDA_ZERO);
        } else {
            // A row without thickness still becomes a layer, with thickness 0, so that the count
            // matches the named rows. The U-value then comes from the other layers and the
            // surfaces, and the finding below does not make it invalid.
            layers.push_back({hasThickness ? widened(row.Dicke) : 0, widened(material->Lambda),
                              std::max(0.0F, material->DWiderstMax), material->Dichte});
            rows.push_back(i);
        }
        if (!hasThickness)
            report(ZqCalc_RW_WALL_THICK_ZERO);
    }
    const bool complete = named == result.layers.size();
    if (named == 0) {
        clearVapourValues(result);
        keepTypedValues(result, ZqCalc_RW_ELEM_EMPTY);
        // A typed U-value above 0 has just made the result valid, which rows still waiting for a
        // material must undo.
        result.valid = false;
        return;
    }

    // Each named row must have given a layer. Three rows, one unnamed and two usable, give 2 = 2
    // and a U-value that is not valid, because 2 of 3 is incomplete. If one of the two named
    // materials is unknown, 1 differs from 2, and U-value and weight become 0.
    const double u = layers.size() == named ? uValue(layers, surfacesOf(result.element)) : 0;
    setCalculatedValues(result.element, u, u > 0 ? weightPerArea(layers) : 0);
    clearVapourValues(result);
    if (u > 0 && scope == Scope::Complete)
        addVapourCheck(result, layers, rows);
    result.valid = u > 0 && complete;
}

void ElementCalculator::calculateWindow(CalculatedElement& result) {
    BtElement_t_& element = result.element;
    std::optional<BtFensterTueren_t_>& window = result.window;
    window = source_.window(element.id);
    // With both counts at 0 the stored `FugenL` stays. Counts of 2 and 3 in a window 1.2 wide and
    // 1.5 high give 2 × 1.2 + 3 × 1.5 = 6.9.
    if (window && (window->FugenW > 0 || window->FugenS > 0)) {
        window->FugenL =
            static_cast<float>(window->FugenW * widened(window->Breite) + window->FugenS * widened(window->Hoehe));
    }
    if (window && window->kvGesamt > 0) {
        // The window's data yields no weight, so the element's own is passed back unchanged.
        setCalculatedValues(element, window->kvGesamt, element.FlaeGewi);
        result.valid = true;
        return;
    }
    // A U-value that came from the window's data goes with it.
    if (element.Flags & ZQ_DISABLE_VALUES)
        element.kWert = 0;
    keepTypedValues(result, ZqCalc_RW_K_WERT_WINDOW);
}

void ElementCalculator::calculateParts(CalculatedElement& result) {
    result.parts = source_.parts(result.element.id);
    if (result.parts.empty()) {
        keepTypedValues(result, ZqCalc_RW_ELEM_EMPTY);
        return;
    }
    // Has to precede the loop, which weights by `Anteil`.
    deriveShares(result.parts);

    double shares = 0;
    double u = 0;
    double weight = 0;
    for (const BtMehrflaechen_t_& part : result.parts) {
        shares += part.Anteil;
        const CalculatedElement* used = find(part.element);
        if (used && used->valid) {
            u += static_cast<double>(part.Anteil) * used->element.kWert;
            weight += static_cast<double>(part.Anteil) * used->element.FlaeGewi;
        } else {
            result.findings.push_back({used ? ZqCalc_RW_K_WERT_NOT_CALCED : ZqCalc_RW_BAUTEIL_NOT_FOUND, part.Zeile,
                                       part.element.Gruppe, part.element.KurzBez});
        }
    }
    // Dividing by the sum of the shares instead of 100 gives a true mean even if they fall short:
    // shares of 60 and 30 with U-values 0.2 and 0.5 give 27 / 90 = 0.3. One unusable part sets
    // both values to 0.
    if (result.findings.empty() && shares > 0)
        setCalculatedValues(result.element, u / shares, weight / shares);
    else
        setCalculatedValues(result.element, 0, 0);
    // Comes after the values are set, so a wrong sum makes the element invalid but does not clear
    // its U-value.
    if (std::abs(shares - 100) > shareTolerance)
        result.findings.push_back({.number = ZqCalc_RW_MEHRELEM_SUM_NOT_100, .shareSum = static_cast<float>(shares)});
    result.valid = result.findings.empty();
}

void ElementCalculator::calculateMembers(CalculatedElement& result) {
    const std::vector<BtGroupBauteil_t_> stored = source_.members(result.element.id);
    result.members.assign(stored.begin(), stored.end());
    // Passing this calculator on lets the members share the elements already looked up.
    result.findings = calculateGroup(result.members, *this);
    if (result.members.empty())
        result.findings.push_back({.number = ZqCalc_RW_ELEM_EMPTY});
    result.valid = result.findings.empty();
}

}  // namespace partscalc
