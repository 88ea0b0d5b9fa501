/*
 * Decides which inputs a sizing refuses and which warnings its result earns. The checks before a
 * sizing run over one table of inputs, while the warnings are derived afterwards from the given
 * pressure and the finished result. Both pressure comparisons share one tolerance, so rounding
 * alone raises no warning.
 */
#include "pipecalc/quick/sizing_rules.h"

#include "pipecalc/quick/valve_calc.h"
#include "platform/core/error.h"

#include <array>
#include <cmath>

namespace pipecalc::quick {

float residualPressure(float given, float result) {
    // Given 10000 Pa, a drop of 9000 leaves 1000, while a drop of 9999.75 leaves 0.25, which
    // counts as 0.
    const float rest = given - result;
    return rest != 0.0F && std::fabs(rest) > restTolerance && rest > 0 ? rest : 0.0F;
}

bool dropAboveGivenPressure(float given, float drop) {
    // A given pressure of 0 means none, so nothing can exceed it. With 100 Pa given, a drop of
    // 100.5 still passes and 101 does not.
    return given > 0 && drop - restTolerance > given;
}

QString warningText(std::int32_t number) {
    switch (number) {
    case warnResidualPressure: return "Vorgegebener Druck kann vom Ventil nicht vollständig gedrosselt werden.";
    case warnDropAboveGiven: return "Druckabfall des Ventils ist höher als vorgegebener Drosseldruck";
    default: return {};
    }
}

std::vector<SizingWarning> sizingWarnings(float given, const RapidvalResult& result) {
    std::vector<SizingWarning> warnings;
    if (result.fPressRest != 0.0F)
        warnings.push_back({warnResidualPressure, warningText(warnResidualPressure)});
    if (dropAboveGivenPressure(given, result.fPressDropErg))
        warnings.push_back({warnDropAboveGiven, warningText(warnDropAboveGiven)});
    return warnings;
}

std::span<const NonNegativeInput> nonNegativeInputs() {
    // Static, because the returned span only points at the array.
    static constexpr std::array inputs{NonNegativeInput{&RapidvalInput::fMass, "Der Massenstrom"},
                                       NonNegativeInput{&RapidvalInput::pfPressDrop, "Der Druck"},
                                       NonNegativeInput{&RapidvalInput::pfkv, "Der kv-Wert"}};
    return inputs;
}

QString negativeRefusal(const QString& what) {
    return what + " kann nicht negativ sein.";
}

void refuseNegativeInputs(const RapidvalInput& input) {
    // The order of the table decides which input is named if several are negative; 0 is accepted.
    for (const NonNegativeInput& each : nonNegativeInputs())
        if (input.*each.value < 0)
            // The caller's input is refused in the caller's words; the code is the class's one failure code.
            throw core::Refusal(negativeRefusal(QString::fromUtf8(each.what)), core::errc::objectBase);
}

}  // namespace pipecalc::quick
