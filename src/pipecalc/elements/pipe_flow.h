/// Flow in a pipe: velocity, friction gradient by Colebrook-White, velocity status, and the choice of a nominal size
/// by a sizing strategy. Sizes m, mass flow kg/s, density kg/m³, viscosity Pa·s, gradient Pa/m.
#pragma once

#include "pipecalc/catalog/pipe_catalog.h"
#include "pipecalc/catalog/strategy.h"

#include <functional>
#include <optional>
#include <span>

namespace pipecalc {

enum RcwStatus_t_ : std::int32_t { RcwStatus_Low = 0, RcwStatus_Ok = 1, RcwStatus_High = 2 };

/// Below this Reynolds number the flow counts as laminar.
inline constexpr double laminarLimit = 2320;

/// w = m/ρ / (dᵢ²·π/4).
float calcW(double di, double m, double rho);
/// R = ρ·λ·w²/(2dᵢ); λ = 64/Re when laminar, else Colebrook-White solved for √λ. 0 for input that is no number.
float calcR(double di, double w, double m, double k, double rho, double eta);
/// Low below `fWMin`, High above `fWMax`; both limits themselves are Ok.
RcwStatus_t_ velocityStatus(double w, const RcStratReihe_t_& row);

/// The series row of the pipe's maker and material for a nominal size.
using RcPipeSeriesLookup = std::function<std::optional<RcRohrReihe_t_>(float dn)>;

/// A row of a strategy together with the pipe series row of its size.
struct RcStrategyRowAt {
    std::size_t index = 0;  ///< of the strategy row
    RcRohrReihe_t_ pipe;
};
/// From row `from` on, towards larger sizes (`forward`) or smaller ones, the first row of the strategy whose size the
/// pipe series has; none when the rows run out first.
std::optional<RcStrategyRowAt> nextStrategyRow(std::span<const RcStratReihe_t_> rows, std::size_t from,
                                               const RcPipeSeriesLookup& series, bool forward);

/// Why no size could be chosen.
enum class RcSizingFault { None, NoSeriesRow, NoStrategyData };

struct RcSizingQuery {
    double mass = 0;     ///< kg/s, its absolute value is used
    float dmin = 0;      ///< smallest size allowed at the input opening, m; 0 when none
    float dmax = 1e10F;  ///< largest size allowed, m
    double rho = 0;      ///< density of the fluid, kg/m³
    double eta = 0;      ///< dynamic viscosity of the fluid, Pa·s
};

struct RcSizingResult {
    float dn = 0;  ///< nominal size, m
    RcSizingFault fault = RcSizingFault::None;
};

/// The nominal size from the strategy's rows (ascending by size) of which only the sizes in the pipe series are
/// considered: the first size whose velocity (or gradient) lies below its row's design value, unless the size before
/// it overshot its own by less than this one undershoots; by velocity only while that smaller size stays within its
/// `fWMax`. Without mass the first considered size; without a decision the last one tried.
RcSizingResult sizeByStrategy(std::span<const RcStratReihe_t_> rows, const RcPipeSeriesLookup& series,
                              const RcSizingQuery& query);

}  // namespace pipecalc
