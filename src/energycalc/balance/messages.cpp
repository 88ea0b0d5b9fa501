/*
 * Hands each finding to the frame with the module and kind that follow from its number; the
 * component form puts variant, facade and row in front of the details and then goes through the
 * general form, so both are classified alike.
 */
#include "energycalc/balance/messages.h"

namespace energycalc {

void report(corelib::ZqFrame_t_& frame, EvCalcError_t_ number, core::Variant::Array fields) {
    // A range test, so the enumerators of the component errors have to stay numbered in one run.
    const bool aboutElements = number >= EVCALC_RW_BAUTEIL_NOT_FOUND && number <= EVCALC_RW_K_WERT_NOT_CALCED;
    const bool isWarning = number == EVCALC_RW_NEIGUNG_HO_WRONG || number == EVCALC_RW_NEIGUNG_WRONG ||
                           number == EVCALC_RW_NO_UWERT || number == EVCALC_RW_A_NEGATIV;
    frame.ZqErrorMsg(aboutElements ? corelib::ZqModulEV : corelib::ZqModulKC, number,
                     isWarning ? corelib::ZqErrKindWarning : corelib::ZqErrKindError, std::move(fields));
}

void report(corelib::ZqFrame_t_& frame, EvCalcError_t_ number, const EvBauteil_t_& component,
            const core::Variant::Array& details) {
    core::Variant::Array fields{component.Variante, component.Fassade, component.Zeile};
    fields.insert(fields.end(), details.begin(), details.end());
    report(frame, number, std::move(fields));
}

}  // namespace energycalc
