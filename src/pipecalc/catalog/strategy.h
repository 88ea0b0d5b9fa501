/// Sizing strategies: per nominal size a design friction gradient or velocity and the band of good velocities.
/// Both the catalogue and each project hold them. And the size variable of an opening.
#pragma once

#include "pipecalc/catalog/key_name.h"

namespace pipecalc {

struct RcStrategie_t_ : RcKeyName_t_ {};

struct RcStratReihe_t_ {
    ZqMainKey_t_ aKey;  ///< strategy code
    float fDN = 0;      ///< nominal size, m; the second key
    float fR = 0;       ///< design friction gradient, Pa/m; 0 = not used
    float fW = 0;       ///< design velocity, m/s; 0 = not used
    float fWMin = 0;    ///< m/s
    float fWMax = 0;    ///< m/s
};

class RcBaseStrategie_t_ : public RcKeyNameRecord<RcBaseStrategie_t_, RcStrategie_t_> {
public:
    RcBaseStrategie_t_() : RcKeyNameRecord("RC_StratName") {}
};

class RcBaseStratReihe_t_ : public RcStratReihe_t_, public corelib::Record<RcBaseStratReihe_t_> {
public:
    RcBaseStratReihe_t_() : Record("RC_StratReihe") {}
    void copyStruct(CopyDirection direction) override;
    auto key() const { return std::tie(aKey.Main, fDN); }
};

/// The nominal size at an opening, fixed or bounded, so that linked openings agree. Sizes in m.
struct RcVar_t_ {
    enum : std::uint16_t { Fixed = 0x1, Range = 0x2, Offered = 0x4, IsSet = Fixed | Offered };

    float fMin = 0;
    float fMax = 0;
    float fValue = 0;
    std::uint16_t nFlags = 0;

    std::uint16_t getFlag(std::uint16_t mask) const { return nFlags & mask; }
    void setFlag(std::uint16_t mask) { nFlags |= mask; }
    void clearFlag(std::uint16_t mask) { nFlags &= static_cast<std::uint16_t>(~mask); }
    float getValueIfSet() const { return getFlag(IsSet) ? fValue : 0.0F; }
    void fix(float value);
    /// Whether the value is taken. A fixed variable takes only its own value; a range clamps and refuses what lies
    /// outside it and takes what lies inside.
    bool propose(float value);
    void clear() { *this = RcVar_t_{}; }

    bool operator==(const RcVar_t_&) const = default;
};

}  // namespace pipecalc
