/// Heat-transfer fluids and their states by temperature.
#pragma once

#include "pipecalc/catalog/key_name.h"

#include <optional>
#include <span>

namespace pipecalc {

struct RcWaermtr_t_ : RcKeyName_t_ {};

struct RcWaermZust_t_ {
    ZqMainKey_t_ aKey;  ///< fluid code
    float fTemp = 0;    ///< °C; the second key
    float fRho = 0;     ///< density, kg/m³
    float fEta = 0;     ///< dynamic viscosity, Pa·s
    float fCp = 0;      ///< specific heat capacity, J/(kg·K)
};

class RcBaseWaermtr_t_ : public RcKeyNameRecord<RcBaseWaermtr_t_, RcWaermtr_t_> {
public:
    RcBaseWaermtr_t_() : RcKeyNameRecord("RCC_WaermeTraeger") {}
};

class RcBaseWaermZust_t_ : public RcWaermZust_t_, public corelib::Record<RcBaseWaermZust_t_> {
public:
    RcBaseWaermZust_t_() : Record("RCC_WaermeZustand") {}
    void copyStruct(CopyDirection direction) override;
    auto key() const { return std::tie(aKey.Main, fTemp); }
};

/// The state a net calculates with: the first of the fluid's states, in ascending temperature, that is at least as
/// warm as the mean of supply and return. No interpolation. None when every state is colder.
std::optional<RcWaermZust_t_> chooseFluidState(std::span<const RcWaermZust_t_> states, double supply, double ret);

}  // namespace pipecalc
