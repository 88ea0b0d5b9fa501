/// Bivalent operation: a base generator that shares the heating with a peak generator below an outside temperature.
#pragma once

#include "energymod/plant/choices.h"
#include "energymod/plant/generators/coverage.h"

namespace plant {

/// What a generator keeps of its bivalent operation. Heat networks always have it; boilers, electric elements and
/// gas-fired storage water heaters have it once the user chooses an operation, and keep it in their branch once one
/// is chosen or a point is typed.
class BivalentOperation {
public:
    virtual ~BivalentOperation() = default;

    Bivalence BivTyp = Bivalence::None;

    /// Bivalence temperature ("Bivalenzpunkt"), °C.
    virtual float tBiv() { return tBiv_; }
    void setTBiv(float value) { tBiv_ = value; }

    bool isBivalent() const { return BivTyp != Bivalence::None; }
    /// Whether the branch keeps the operation: once one is chosen, and from then on the point, so that setting the
    /// operation back and choosing one again finds the point as it was typed. A branch saved without either keeps its
    /// bytes.
    bool keepsOperation() const { return isBivalent() || tBiv_ != 0; }

protected:
    /// The base generator's share from the point as it is stored; 0 while no operation is chosen.
    float bivalentShare() const { return CalcAlphaBiv(tBiv_, BivTyp); }

    float tBiv_ = 0;
};

}  // namespace plant
