/// What the calculation records ask of the net that is being calculated: its message list, its fluid state,
/// its switches and its catalogue rows. The calculation net implements it; tests implement it over plain rows.
#pragma once

#include "corelib/messages/frame.h"
#include "pipecalc/catalog/component_catalog.h"
#include "pipecalc/catalog/fluid.h"
#include "pipecalc/catalog/pipe_catalog.h"
#include "pipecalc/catalog/strategy.h"

#include <optional>
#include <vector>

namespace pipecalc {

/// Net switches the records read.
enum RcNetFlag_t_ : std::uint32_t {
    RcNetFlag_Ideal = 0x1,        ///< the ideal (design) pass is running
    RcNetFlag_HeatLoss = 0x4,     ///< heat losses are calculated
    RcNetFlag_Presetting = 0x20,  ///< valves are preset
    RcNetFlag_OpenDrops = 0x100,  ///< thermostatic, strand and lockshield valves count fully open
    RcNetFlag_NoPumpDrop = 0x200,
    RcNetFlag_LargestDrop = 0x400,   ///< valves count with the larger of their largest admissible and open drop
    RcNetFlag_MarkComputed = 0x800,  ///< valves whose drop is computed mark themselves
    RcNetFlag_Reducing = 0x1000,
    RcNetFlag_Averaging = 0x2000,  ///< masses are averaged with those of the previous pass
};

class RcNetAccess {
public:
    virtual ~RcNetAccess() = default;

    virtual corelib::ZqFrame_t_& frame() = 0;
    /// The state the net calculates with; none when the fluid has no fitting state.
    virtual const RcWaermZust_t_* fluidState() const = 0;
    virtual std::uint32_t netFlags() const = 0;
    /// The net's supply and return temperatures, °C.
    virtual float supplyTemp() const = 0;
    virtual float returnTemp() const = 0;
    /// Whether the pass that runs walks the return side.
    virtual bool returnPassRunning() const = 0;

    /// The series row of exactly this maker, material and nominal size.
    virtual std::optional<RcRohrReihe_t_> findPipeSeries(const ZqSub1Key_t_& pipe, float dn) = 0;
    /// The first insulation row of the product whose size is at least `dn`. The net reports a missing one as an
    /// error of the element with this number.
    virtual std::optional<RcDaemmReihe_t_> findInsulation(const ZqSub1Key_t_& insulation, float dn,
                                                          std::int32_t elementId) = 0;
    /// Whether the net holds a component catalogue at all.
    virtual bool hasComponentCatalogue() const = 0;
    virtual std::optional<RcKompNenn_t_> findComponentSize(const ZqSub2Key_t_& product, float dn) = 0;
    /// The type number of the net's element with this id, none when there is no such element.
    virtual std::optional<std::int32_t> elementType(std::int32_t id) const = 0;
    /// The rows of a sizing strategy in ascending size, from the project or, copied there on first use, from the
    /// catalogue; empty when neither has it.
    virtual std::vector<RcStratReihe_t_> strategyRows(const ZqMainKey_t_& strategy) = 0;

    double density() const { return fluidState() ? fluidState()->fRho : 0.0; }
    double heatCapacity() const { return fluidState() ? fluidState()->fCp : 0.0; }
    double viscosity() const { return fluidState() ? fluidState()->fEta : 0.0; }
    bool idealPass() const { return (netFlags() & RcNetFlag_Ideal) != 0; }

    void message(std::int32_t number, corelib::ZqErrKind kind, corelib::ZqFrame_t_::Arguments arguments = {}) {
        frame().ZqErrorMsg(corelib::ZqModulRC, number, kind, std::move(arguments));
    }
};

/// The element values a record's pressure drop is computed from.
struct RcElementFlow {
    float w = 0;     ///< velocity, m/s
    float mass = 0;  ///< mass flow of the pass, kg/s
    float dn = 0;    ///< nominal size of the element, m
};

}  // namespace pipecalc
