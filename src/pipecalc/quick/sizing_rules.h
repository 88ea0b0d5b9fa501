/// What a quick sizing refuses and what it warns of. The sizing sheet and every other caller of the calculation
/// class go by these rules, so that one valve gets the same answer wherever it is sized.
#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace pipecalc {
struct RapidvalInput;
struct RapidvalResult;
}  // namespace pipecalc

namespace pipecalc::quick {

/// Differences up to this are no residual pressure, and a drop may exceed the given pressure by this much, Pa.
inline constexpr float restTolerance = 0.5F;

/// Pa of `given` that the valve's drop `result` leaves; 0 when it takes it all, or more.
float residualPressure(float given, float result);

/// Whether the valve's drop `drop` (Pa) exceeds the pressure `given` to throttle, or the set pressure of a
/// set-pressure valve, by more than it may.
bool dropAboveGivenPressure(float given, float drop);

// Warnings of a sizing, numbered in the quick sizing's own range above the net calculation's messages.

/// Part of the given pressure is left for the net to take.
inline constexpr std::int32_t warnResidualPressure = 1000;
/// The valve takes more than it was given, even fully open.
inline constexpr std::int32_t warnDropAboveGiven = 1001;

struct SizingWarning {
    std::int32_t number;
    QString text;
};

/// The text of warning `number`, empty for a number that is none of the two.
QString warningText(std::int32_t number);
/// The warnings of a sizing that was given `given` Pa and gave `result`.
std::vector<SizingWarning> sizingWarnings(float given, const RapidvalResult& result);

/// An input that no valve can be sized with below 0, and how the user calls it.
struct NonNegativeInput {
    float RapidvalInput::*value;
    const char* what;
};

/// Mass flow, pressure and kv.
std::span<const NonNegativeInput> nonNegativeInputs();
/// "<what> kann nicht negativ sein."
QString negativeRefusal(const QString& what);
/// Refuses a sizing whose mass flow, pressure or kv is below 0, naming the first such input; nothing else.
void refuseNegativeInputs(const RapidvalInput& input);

}  // namespace pipecalc::quick
