/// Sizing of a catalogue valve: the presetting for a wanted pressure drop, or the drop at a given presetting,
/// with the kv, proportional band, set pressure and radiator share that go with it. Pure functions of the
/// catalogue rows of one nominal size, the mass flow and the density; the quick sizing and the sizing of a net
/// both call them. Units: kg/s, kg/m³, m³/s, Pa, K.
#pragma once

#include "corelib/messages/message.h"
#include "pipecalc/vdi/calc_errors.h"
#include "pipecalc/vdi/catalogue_rows.h"

#include <vector>

namespace pipecalc {

/// The sizing gives its messages under the numbers of the pipe calculation.
using RcCalcMessage_t_ = RcCalcError_t_;

/// One nominal size of a product with the type-specific rows that belong to it, each list in key order.
struct VdiValveData {
    VdiValveBasics basics;
    bool onePipe = false;  ///< the product lies in main group I 1
    std::vector<VdiTypeDataA> a;
    std::vector<VdiTypeDataB> b;
    std::vector<VdiTypeDataC> c;
    std::vector<VdiTypeDataD> d;

    /// The type that the sizing follows: one-pipe for every product of main group I 1.
    RcVdiVentType_t_ type() const;
};

struct VdiSizingInput {
    double massFlow = 0;  ///< kg/s
    double density = 0;   ///< kg/m³
    /// Pa. The drop the valve is to take, 0 to choose none; for the differential-pressure types the set pressure.
    double pressure = 0;
    double xpMax = 2;  ///< K, the largest proportional band a thermostatic valve may work with
    QString setting;   ///< the given presetting, blank to let the sizing choose
    int element = 0;   ///< the element number that messages carry, 0 in the quick sizing
};

/// A message of the sizing: its first value is the element number, the others follow in `values`.
struct VdiFinding {
    RcCalcMessage_t_ number;
    corelib::ZqErrKind kind;
    std::vector<double> values;

    bool operator==(const VdiFinding&) const = default;
};

struct VdiSizingResult {
    RcVdiVentType_t_ type = RcVdiVentType_UNDEF;
    double kv = 0;           ///< m³/s
    double drop = 0;         ///< Pa
    double xp = 0;           ///< K
    double setPressure = 0;  ///< Pa
    double share = 0;        ///< percent of the flow through the radiator, one-pipe valves only
    QString setting;         ///< the presetting as the user sees it
    std::vector<VdiFinding> findings;

    bool hasError() const;
};

/// Sizes the valve: with a given presetting the drop at it, else the presetting that suits `input.pressure`.
VdiSizingResult calcVdiPressDrop(const VdiValveData& valve, const VdiSizingInput& input);
/// The drop in Pa of the valve at the presetting `input.setting`, or at its own choice when that is blank.
double getPressDrop(const VdiValveData& valve, const VdiSizingInput& input);

struct VdiSettingResult {
    VdiSizingResult sizing;
    double rest = 0;  ///< Pa of the excess that the valve could not take
};
/// Presets the valve so that it takes as much as it can of `excess` (Pa) on top of its drop when fully open.
VdiSettingResult calcVdiSetting(const VdiValveData& valve, const VdiSizingInput& input, double excess);
/// A thermostatic valve that is to take at least `smallestDrop`: the presetting that comes closest from above,
/// and in `drop` the largest drop the valve may take. Below 1e-6, or with a given presetting, the drop stays.
VdiSizingResult selectVdiThermValve(const VdiValveData& valve, const VdiSizingInput& input, double smallestDrop);
/// A differential-pressure or overflow valve set to the pressure difference `input.pressure` that the net has
/// at its measuring points.
VdiSizingResult selectVdiValve(const VdiValveData& valve, const VdiSizingInput& input);

/// Pa = 100 · (m / kv)² / ρ; 0 for a kv below 1e-6. Throws unless ρ > 0.
double pressDropFromKv(double kv, double massFlow, double fDichte);
/// kv = 10 · m / √(Δp · ρ). Throws unless Δp > 0 and ρ > 0.
double kvFromPressDrop(double fPress, double massFlow, double fDichte);

}  // namespace pipecalc
