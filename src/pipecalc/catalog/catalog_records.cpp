/*
 * Maps catalogue records to the columns of their tables: one `copyStruct` per record serves either
 * copy direction, so the order of its arguments is the column order of the table. Beside that
 * stand the ordering of insulation rows by diameter, the rules by which a variable accepts or
 * refuses a proposed value, and the choice of a fluid state from a net's two temperatures.
 */
#include "corelib/errors/exception.h"
#include "pipecalc/catalog/component_catalog.h"
#include "pipecalc/catalog/fluid.h"
#include "pipecalc/catalog/pipe_catalog.h"
#include "pipecalc/catalog/strategy.h"

#include <cmath>

namespace pipecalc {

void RcBaseRohrMat_t_::copyStruct(CopyDirection direction) {
    skipAsc(direction, 1);
    copyVars(direction, 0, aKey.Main, aKey.Sub1, sName, fWert);
}

void RcBaseRohrReihe_t_::copyStruct(CopyDirection direction) {
    skipAsc(direction, 1);
    // The roughness and the conductivity come before the weight in the table.
    copyVars(direction, 0, aKey.Main, aKey.Sub1, fDN, nFlags, fDa, fDi, fS, fK, fLambda, fGewicht, fZeta);
}

void RcBaseDaemmMat_t_::copyStruct(CopyDirection direction) {
    skipAsc(direction, 1);
    copyVars(direction, 0, aKey.Main, aKey.Sub1, sName, fValue);
}

void RcBaseDaemmReihe_t_::copyStruct(CopyDirection direction) {
    skipAsc(direction, 1);
    // `copyVars` answers the column after the last one it copied, here 4, so the ten thicknesses
    // take columns 4 to 13.
    int column = copyVars(direction, 0, aKey.Main, aKey.Sub1, fDiameter, fLambda);
    for (float& thickness : aValues)
        copyVar(thickness, column++, direction);
}

int RcBaseDaemmReihe_t_::compare(const ZqBaseObj_t_& other, int nKeys) const {
    // The base compares the two codes at most. With `nKeys` 1 or 2 they decide alone; with 0 or 3
    // equal codes leave the decision to the diameter.
    const int byCodes = Record::compare(other, nKeys == 0 || nKeys > 2 ? 2 : nKeys);
    if (byCodes != 0 || (nKeys >= 1 && nKeys <= 2))
        return byCodes;
    const float theirs = static_cast<const RcBaseDaemmReihe_t_&>(other).fDiameter;
    // A NaN fails both comparisons below and would come out as equal to every diameter, so it is
    // decided first.
    if (std::isnan(fDiameter) || std::isnan(theirs))
        return -1;
    return fDiameter < theirs ? -1 : (fDiameter > theirs ? 1 : 0);
}

void RcBaseKompGrp_t_::copyStruct(CopyDirection direction) {
    skipAsc(direction, 1);
    copyVars(direction, 0, aKey.Main, aKey.Sub1, sName);
}

void RcBaseKompProd_t_::copyStruct(CopyDirection direction) {
    skipAsc(direction, 1);
    copyVars(direction, 0, aKey.Main, aKey.Sub1, aKey.Sub2, sName);
}

void RcBaseKompNenn_t_::copyStruct(CopyDirection direction) {
    skipAsc(direction, 1);
    copyVars(direction, 0, aKey.Main, aKey.Sub1, aKey.Sub2, fDN, fZeta, fDrop, fKv);
}

void RcBaseStratReihe_t_::copyStruct(CopyDirection direction) {
    skipAsc(direction, 1);
    copyVars(direction, 0, aKey.Main, fDN, fR, fW, fWMin, fWMax);
}

void RcBaseWaermZust_t_::copyStruct(CopyDirection direction) {
    skipAsc(direction, 1);
    copyVars(direction, 0, aKey.Main, fTemp, fRho, fEta, fCp);
}

void RcVar_t_::fix(float value) {
    setFlag(Fixed | Offered);
    fMin = fMax = fValue = value;
}

// False means the variable does not hold the proposed value: a fixed one keeps its own, a ranged
// one moves to the nearer limit. With a range of 0.015 to 0.025, proposing 0.032 stores 0.025 and
// answers false. `Offered` is set even then.
bool RcVar_t_::propose(float value) {
    setFlag(Offered);
    if (getFlag(Fixed))
        return value == fValue;
    if (!getFlag(Range)) {
        fValue = value;
        return true;
    }
    if (value > fMax) {
        fValue = fMax;
        return false;
    }
    if (value < fMin) {
        fValue = fMin;
        return false;
    }
    // A size inside the range is as good as any other there.
    fValue = value;
    return true;
}

// Supply 70 and return 55 give a mean of 62.5; of states at 60 and 65 the one at 65 is taken. The
// first hit is the closest warmer state only because the states ascend.
std::optional<RcWaermZust_t_> chooseFluidState(std::span<const RcWaermZust_t_> states, double supply, double ret) {
    const double mean = (supply + ret) / 2;
    for (const RcWaermZust_t_& state : states)
        if (state.fTemp >= mean)
            return state;
    return std::nullopt;
}

}  // namespace pipecalc
